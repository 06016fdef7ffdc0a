// SPDX-License-Identifier: MIT
#include "satnogs/Observation.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace satnogs {
namespace {

using nlohmann::json;

// A page holds a few hundred observations at most; more is no page of the network.
constexpr std::size_t mostObservationsAPage = 10000;
// Station names are short; a longer one is cut, since it only names a station to people.
constexpr std::size_t longestName = 200;
// A payload longer than this drops the whole observation (observationOf throws), unlike names and
// status, which are only cut to longestName.
constexpr std::size_t longestUrl = 4096;

// The string at key, or empty when the key is missing or holds anything else, such as null or a
// number.
std::string textOr(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Any JSON number, integer or floating, as a double; nothing when the key is absent, null or
// another type, so a quoted "45.1" counts as absent.
std::optional<double> numberOr(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

// Only a JSON integer counts: 7.0 or "7" give nothing, which for id makes observationOf throw.
std::optional<std::int64_t> integerOr(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

// The network writes times as 2026-12-11T10:02:13Z, sometimes with fractions of a second
// or +00:00 instead of Z: those are taken to the whole second.
std::optional<morse::UtcSeconds> timeOf(const std::string& text) {
    // Text shorter than YYYY-MM-DDTHH:MM:SS cannot hold a time; the empty text that textOr gives
    // for a missing key ends here too.
    if (text.size() < 19) {
        return std::nullopt;
    }
    // After the first 19 characters come an optional fraction, then the zone. Example:
    // YYYY-MM-DDTHH:MM:SS.250+00:00 skips .250, leaves +00:00, and parses YYYY-MM-DDTHH:MM:SSZ, so
    // the fraction is dropped, not rounded.
    const std::string rest = text.substr(19);
    std::size_t at = 0;
    if (at < rest.size() && rest[at] == '.') {
        ++at;
        while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') {
            ++at;
        }
    }
    const std::string zone = rest.substr(at);
    // An empty zone is taken as UTC as well; any other offset, such as +02:00, is refused rather
    // than converted.
    if (zone != "Z" && zone != "+00:00" && !zone.empty()) {
        return std::nullopt;
    }
    return morse::parseUtc(text.substr(0, 19) + "Z");
}

// An absent value passes; a present one outside [-limit, limit] throws. The negated test also
// throws for NaN, which fails both comparisons.
void check(const std::optional<double>& degrees, double limit, const char* what) {
    if (degrees && !(*degrees >= -limit && *degrees <= limit)) {
        throw std::runtime_error(std::string(what) + " is not a number of degrees");
    }
}

// Throws std::runtime_error for an item that cannot be used at all: no positive integer id, no
// start or one after morse::latestStart, a coordinate out of range, or an over-long payload. A
// missing or malformed end only leaves end empty, and missing texts become empty strings.
Observation observationOf(const json& item) {
    if (!item.is_object()) {
        throw std::runtime_error("an observation is not a JSON object");
    }
    Observation observation;
    const std::optional<std::int64_t> id = integerOr(item, "id");
    if (!id || *id <= 0) {
        throw std::runtime_error("an observation has no id");
    }
    observation.id = *id;
    const std::optional<morse::UtcSeconds> start = timeOf(textOr(item, "start"));
    if (!start || *start > morse::latestStart) {
        throw std::runtime_error("observation " + std::to_string(*id) +
                                 " has no start time YYYY-MM-DDTHH:MM:SSZ");
    }
    observation.start = *start;
    observation.end = timeOf(textOr(item, "end"));
    // substr counts bytes, so the cut can fall inside a multi-byte UTF-8 character; metadataJson
    // replaces such bytes when it writes.
    observation.stationName = textOr(item, "station_name").substr(0, longestName);
    observation.groundStation = integerOr(item, "ground_station");
    observation.latitude = numberOr(item, "station_lat");
    observation.longitude = numberOr(item, "station_lng");
    check(observation.latitude, 90, "station_lat");
    check(observation.longitude, 180, "station_lng");
    observation.payload = textOr(item, "payload");
    if (observation.payload.size() > longestUrl) {
        throw std::runtime_error("observation " + std::to_string(*id) +
                                 " has a payload URL longer than " + std::to_string(longestUrl));
    }
    observation.status = textOr(item, "status").substr(0, longestName);
    return observation;
}

// JSON errors become std::runtime_error so that callers handle one exception type whatever the
// reason.
json parsed(const std::string& body) {
    try {
        return json::parse(body);
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
}

// Fits the start into a file name: the trailing Z is removed and colons become dashes, so
// HH:MM:SSZ ends as HH-MM-SS.
std::string compactTime(morse::UtcSeconds seconds) {
    std::string text = morse::formatUtc(seconds);  // YYYY-MM-DDTHH:MM:SSZ
    text.pop_back();
    for (char& c : text) {
        c = c == ':' ? '-' : c;
    }
    return text;
}

}  // namespace

ObservationPage readObservationPage(const std::string& body) {
    // A body that is not JSON throws here and fails the whole page, while a bad item in the loop
    // below is only skipped.
    const json page = parsed(body);
    const json* list = &page;
    ObservationPage result;
    // For a bare array, result.next stays empty.
    if (page.is_object()) {
        const auto results = page.find("results");
        if (results == page.end()) {
            throw std::runtime_error("the answer has no list of observations");
        }
        list = &*results;
        result.next = textOr(page, "next");
    }
    if (!list->is_array()) {
        throw std::runtime_error("the answer has no list of observations");
    }
    // The size limit refuses the whole page before any item is read.
    if (list->size() > mostObservationsAPage) {
        throw std::runtime_error("the answer lists more than " +
                                 std::to_string(mostObservationsAPage) + " observations");
    }
    for (const json& item : *list) {
        // Each bad item costs only itself: its reason, which names the id once one was read, goes
        // to skipped.
        try {
            result.observations.push_back(observationOf(item));
        } catch (const std::runtime_error& error) {
            result.skipped.emplace_back(error.what());
        }
    }
    return result;
}

// Looks at each <URL> in turn and at the parameters between its > and the next comma, or the end.
// Example: <A>; rel="prev", <B>; rel="next" first gives ; rel="prev", which does not match, then
// returns B. The relation may be quoted or bare; a < without a later > gives empty.
std::string nextLink(const std::string& link) {
    std::size_t at = 0;
    while ((at = link.find('<', at)) != std::string::npos) {
        const std::size_t close = link.find('>', at);
        if (close == std::string::npos) {
            return {};
        }
        const std::size_t end = link.find(',', close);
        // When no comma follows, end is npos and the unsigned count wraps to a huge number, which
        // substr clamps to the rest of the header.
        const std::string parameters = link.substr(close + 1, end - close - 1);
        if (parameters.find("rel=\"next\"") != std::string::npos ||
            parameters.find("rel=next") != std::string::npos) {
            return link.substr(at + 1, close - at - 1);
        }
        // Resumes after this entry's > so that the next find reaches the following <.
        at = close;
    }
    return {};
}

// Example: id 42 gives satnogs_42_YYYY-MM-DDTHH-MM-SS.ogg; only the id's digits and the formatted
// time enter the name.
std::string audioName(const Observation& observation) {
    return "satnogs_" + std::to_string(observation.id) + "_" + compactTime(observation.start) +
           ".ogg";
}

// Removes the four characters of .ogg that audioName always ends with and puts .json in their
// place.
std::string metadataName(const Observation& observation) {
    std::string name = audioName(observation);
    return name.substr(0, name.size() - 4) + ".json";
}

// Absent optionals are written as null, which observationOf reads back as absent, and start is
// written in the form timeOf accepts, so readMetadata gives the same observation; norad_cat_id is
// written but observationOf does not read it.
std::string metadataJson(const Observation& observation, std::int64_t norad) {
    json object;
    object["id"] = observation.id;
    object["norad_cat_id"] = norad;
    object["start"] = morse::formatUtc(observation.start);
    object["end"] = observation.end ? json(morse::formatUtc(*observation.end)) : json();
    object["station_name"] = observation.stationName;
    object["ground_station"] =
        observation.groundStation ? json(*observation.groundStation) : json();
    object["station_lat"] = observation.latitude ? json(*observation.latitude) : json();
    object["station_lng"] = observation.longitude ? json(*observation.longitude) : json();
    object["payload"] = observation.payload;
    object["status"] = observation.status;
    // Invalid UTF-8 from the server is replaced rather than refused: the name is for people.
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Applies the same checks as a page item, so a cached file with a bad id or start throws just as a
// bad server answer does.
Observation readMetadata(const std::string& text) {
    return observationOf(parsed(text));
}

}  // namespace satnogs
