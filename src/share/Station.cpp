// SPDX-License-Identifier: MIT
#include "share/Station.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "share/Text.h"

namespace share {
namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "35.6", "-35.6", or with a hemisphere letter: "35.6N", "35.6S" (negative, like "-35.6").
std::optional<double> degreesOf(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    double sign = 1.0;
    // Only the last character is examined, and it is upper-cased, so "35.6s" counts as "35.6S" and
    // gives -35.6.
    const char last = text.empty() ? '\0' : upperCase(text.substr(text.size() - 1))[0];
    if (last == positive || last == negative) {
        sign = last == negative ? -1.0 : 1.0;
        text.remove_suffix(1);
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            return std::nullopt;  // "-35N" says it twice
        }
    }
    // from_chars accepts no leading '+', so it is dropped here; a '-' is left for from_chars to
    // read.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses an empty text, trailing text such as "35.6x", an out-of-range number, and "inf" or
    // "nan", which from_chars accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return sign * value;
}

Checked<double> checkDegrees(std::string_view text, char positive, char negative, double limit,
                             const char* what) {
    const std::optional<double> degrees = degreesOf(text, positive, negative);
    // The range as shown in messages: "-90 to 90" for latitude, "-180 to 180" for longitude.
    const std::string range = "-" + degreesText(limit) + " to " + degreesText(limit);
    if (!degrees) {
        return {std::nullopt, std::string("Give the ") + what + " in decimal degrees, " + range +
                                  " (for example 35.6 or 35.6" + positive + ")."};
    }
    // The limit itself is allowed: 90S is -90 and passes.
    if (std::fabs(*degrees) > limit) {
        return {std::nullopt, std::string("The ") + what + " must lie between " + range + "."};
    }
    return {*degrees, {}};
}

template <class T>
void take(const Checked<T>& checked, const char* field, std::vector<Problem>& problems) {
    // Records only a missing value, under the field's label as the form shows it.
    if (!checked.value) {
        problems.push_back({field, checked.problem});
    }
}

// The position from the latitude and longitude, or from the locator when both are empty.
std::optional<Position> positionOf(const StationForm& form, const Checked<std::string>& locator,
                                   std::vector<Problem>& problems) {
    // When both fields are blank, the locator's centre becomes the position. A locator that was
    // typed but is invalid already has its problem from checkStation, so nothing is added here.
    // Only when the locator is blank too is the position reported missing.
    if (trimmed(form.latitude).empty() && trimmed(form.longitude).empty()) {
        if (locator.value) {
            return centreOf(*locator.value);
        }
        if (trimmed(form.locator).empty()) {
            problems.push_back({"Position", "Give the locator or the latitude and longitude."});
        }
        return std::nullopt;
    }
    const Checked<double> latitude = checkLatitude(form.latitude);
    const Checked<double> longitude = checkLongitude(form.longitude);
    // Both coordinates are checked before returning, so each bad field gets its own problem.
    take(latitude, "Latitude", problems);
    take(longitude, "Longitude", problems);
    if (!latitude.value || !longitude.value) {
        return std::nullopt;
    }
    const Position position{*latitude.value, *longitude.value};
    // A valid locator must contain the typed point. The message names the point's own
    // six-character locator, and the position is still returned.
    if (locator.value && !contains(*locator.value, position)) {
        problems.push_back({"Locator", "The locator " + *locator.value + " does not contain " +
                                           degreesText(position.latitude) + ", " +
                                           degreesText(position.longitude) + " (that is " +
                                           locatorOf(position, 6) + ")."});
    }
    return position;
}

bool isCentreOfLocator(const Station& station) {
    // The comparison is exact: only a position that equals the centre bit for bit counts as coming
    // from the locator.
    const std::optional<Position> centre = centreOf(station.locator);
    return centre && centre->latitude == station.position.latitude &&
           centre->longitude == station.position.longitude;
}

// The decimals written after the point of a typed number ("35.60" two), or nothing for a
// number written with an exponent.
std::optional<int> decimalsTyped(std::string_view text) {
    // An exponent, as in "3.56e1", says nothing about the decimals wanted, so callers fall back to
    // the shortest text.
    if (text.find_first_of("eE") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        return 0;
    }
    int decimals = 0;
    // Counting stops at the first non-digit, so "35.60N" gives 2. The count is capped at 15.
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i) {
        ++decimals;
    }
    return std::min(decimals, 15);
}

// "35.60N", "33.9S": the degrees to so many decimals, and the hemisphere.
std::string hemisphereDegrees(double degrees, int decimals, char positive, char negative) {
    std::array<char, 48> text{};
    // printf rounds to the given decimals, so 35.6049 with 2 gives "35.60". The letter follows the
    // sign of the unrounded value.
    std::snprintf(text.data(), text.size(), "%.*f", decimals, std::fabs(degrees));
    return text.data() + std::string(1, degrees < 0 ? negative : positive);
}

std::string typedOrSix(const std::string& typed, double degrees, char positive, char negative) {
    const std::optional<int> decimals = decimalsTyped(typed);
    // With nothing typed, or an exponent, the shortest text is used, to six places at most. "0"
    // takes the positive letter even for a tiny negative value.
    if (typed.empty() || !decimals) {
        const std::string shortest = degreesText(std::fabs(degrees));
        return shortest + std::string(1, degrees < 0 && shortest != "0" ? negative : positive);
    }
    // Otherwise the stored value is printed with as many decimals as were typed, so "35.60" stays
    // "35.60N" instead of "35.6N".
    return hemisphereDegrees(degrees, *decimals, positive, negative);
}

void checkServers(const std::vector<Server>& servers, std::vector<Problem>& problems) {
    // Labels count from 1, so the first server is "Server 1"; each bad address is a separate
    // problem.
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const Checked<std::string> url = checkUrl(servers[i].url);
        if (!url.value) {
            problems.push_back({"Server " + std::to_string(i + 1), url.problem});
        }
    }
}

}  // namespace

// Keeps list order and skips disabled servers; duplicates are not removed here.
std::vector<std::string> Station::enabledUrls() const {
    std::vector<std::string> urls;
    for (const Server& server : servers) {
        if (server.enabled) {
            urls.push_back(server.url);
        }
    }
    return urls;
}

// Letters and digits with at least one of each, and an optional suffix: "JA1ABC",
// "JA1ABC/P", "JA1ABC/1".
Checked<std::string> checkCallSign(std::string_view text) {
    // Upper-cased first, so "ja1abc/p" is kept as "JA1ABC/P".
    const std::string sign = upperCase(trimmed(text));
    const std::size_t slash = sign.find('/');
    // The base runs up to the first slash; with no slash, substr(0, npos) is the whole sign.
    const std::string_view base = std::string_view(sign).substr(0, slash);
    const std::string_view suffix =
        slash == std::string::npos ? std::string_view() : std::string_view(sign).substr(slash + 1);
    bool letter = false;
    bool digit = false;
    bool clean = true;
    for (const char c : base) {
        letter = letter || isLetter(c);
        digit = digit || isDigit(c);
        clean = clean && (isLetter(c) || isDigit(c));
    }
    // A second slash falls inside the suffix and makes it unclean, so "JA1ABC/P/1" is refused.
    for (const char c : suffix) {
        clean = clean && (isLetter(c) || isDigit(c));
    }
    // A slash needs one to four characters after it, so "JA1ABC/" is refused. The base needs 3 to
    // 10 characters with at least one letter and one digit, so "ABC" and "123" fail.
    const bool suffixFits = slash == std::string::npos || (!suffix.empty() && suffix.size() <= 4);
    if (base.size() < 3 || base.size() > 10 || !letter || !digit || !clean || !suffixFits) {
        return {std::nullopt,
                "A call sign is letters and digits (with at least one of each), with an "
                "optional suffix after a slash, for example JA1ABC or JA1ABC/P."};
    }
    return {sign, {}};
}

Checked<std::string> checkLocator(std::string_view text) {
    text = trimmed(text);
    if (!isLocator(text)) {
        return {std::nullopt,
                "A Maidenhead locator has 4, 6 or 8 characters: two letters A to R, two digits, "
                "then optionally two letters a to x and two digits (for example PM95vq)."};
    }
    // The locator is kept in its normalLocator form, not as typed.
    return {normalLocator(text), {}};
}

Checked<double> checkLatitude(std::string_view text) {
    return checkDegrees(text, 'N', 'S', 90.0, "latitude");
}

Checked<double> checkLongitude(std::string_view text) {
    return checkDegrees(text, 'E', 'W', 180.0, "longitude");
}

Checked<long> checkNoradId(std::string_view text) {
    text = trimmed(text);
    long number = 0;
    // from_chars accepts no '+' and no inner blanks, so "+25544" and "25 544" are both refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1 ||
        number > 99999) {
        return {std::nullopt,
                "Give the satellite's NORAD catalogue number, a whole number from 1 to 99999."};
    }
    return {number, {}};
}

Checked<std::string> checkFrequency(std::string_view text) {
    text = trimmed(text);
    // An empty frequency is allowed and kept as empty text. Its value is present, so take records
    // nothing.
    if (text.empty()) {
        return {std::string(), {}};
    }
    double megahertz = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megahertz);
    // The test !(megahertz > 0.0) also refuses "nan". The text is kept as typed, not reformatted,
    // so "437.3750" stays as it is.
    if (error != std::errc() || end != text.data() + text.size() || !(megahertz > 0.0) ||
        megahertz > 300000.0 || text[0] == '-') {
        return {std::nullopt,
                "Give the receiving frequency in MHz (for example 437.375), or "
                "leave it empty."};
    }
    return {std::string(text), {}};
}

// http:// or https://, a host, and only printable ASCII without blanks (an international
// name in its xn-- form), at most longestUrl bytes.
Checked<std::string> checkUrl(std::string_view text) {
    text = trimmed(text);
    // Length is checked on the trimmed text before any other rule, and the message gives the
    // actual count.
    if (text.size() > longestUrl) {
        return {std::nullopt, "A server's address is at most " + std::to_string(longestUrl) +
                                  " characters long; this one has " + std::to_string(text.size()) +
                                  "."};
    }
    const std::string scheme = upperCase(text.substr(0, 8));
    const std::size_t schemeEnd = scheme.rfind("HTTP://", 0) == 0    ? 7
                                  : scheme.rfind("HTTPS://", 0) == 0 ? 8
                                                                     : 0;
    // Bytes above 0x7E fail either way: they are negative when char is signed, and at least 0x7F
    // when it is not.
    const bool clean = std::all_of(text.begin(), text.end(), [](char c) {
        return c > 0x20 && c < 0x7F;  // printable ASCII: the settings file keeps it as it is
    });
    const bool hasHost = schemeEnd > 0 && text.size() > schemeEnd && text[schemeEnd] != '/';
    if (!hasHost || !clean) {
        return {std::nullopt,
                "A server's address is an http:// or https:// URL with a host and "
                "no blanks, for example https://example.org/api/telemetry/."};
    }
    return {std::string(text), {}};
}

Checked<double> checkMinConfidence(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        // An empty field means defaultConfidenceFloor. 0 and 1 themselves are allowed, and "nan"
        // fails !(floor >= 0.0).
        return {defaultConfidenceFloor, {}};
    }
    double floor = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), floor);
    if (error != std::errc() || end != text.data() + text.size() || !(floor >= 0.0) ||
        floor > 1.0) {
        return {std::nullopt,
                "Give the confidence from which heard frames are forwarded as a number from 0 "
                "to 1 (for example 0.99), or leave it empty for 0.99."};
    }
    return {floor, {}};
}

CheckedStation checkStation(const StationForm& form) {
    // Every field is checked even after one fails, so all problems are reported together. A
    // station is built only when there are none.
    CheckedStation result;
    std::vector<Problem>& problems = result.problems;
    const Checked<std::string> callSign = checkCallSign(form.callSign);
    take(callSign, "Call sign", problems);
    // Stays without a value when no locator was typed, and positionOf then takes the position from
    // the latitude and longitude.
    Checked<std::string> locator;
    if (!trimmed(form.locator).empty()) {
        locator = checkLocator(form.locator);
        take(locator, "Locator", problems);
    }
    const std::optional<Position> position = positionOf(form, locator, problems);
    const Checked<long> norad = checkNoradId(form.noradId);
    take(norad, "NORAD number", problems);
    const Checked<std::string> frequency = checkFrequency(form.frequencyMHz);
    take(frequency, "Frequency", problems);
    const Checked<double> floor = checkMinConfidence(form.minConfidence);
    take(floor, "Forward heard frames from confidence", problems);
    checkServers(form.servers, problems);
    if (!problems.empty()) {
        return result;
    }
    Station station;
    station.callSign = *callSign.value;
    // position holds a value here, because every path in positionOf that gives none also adds a
    // problem.
    station.position = *position;
    // Without a typed locator, the position's six-character locator is used.
    station.locator = locator.value ? *locator.value : locatorOf(*position, 6);
    // A position that is exactly the locator's centre came from the locator (files of
    // earlier releases kept it so): it is no more precise than the locator.
    if (!isCentreOfLocator(station)) {
        station.typedLatitude = trimmed(form.latitude);
        station.typedLongitude = trimmed(form.longitude);
    }
    station.noradId = *norad.value;
    station.frequencyMHz = *frequency.value;
    for (const Server& server : form.servers) {
        // Addresses are stored trimmed, the same text checkUrl accepted.
        station.servers.push_back({std::string(trimmed(server.url)), server.enabled});
    }
    station.sendEveryCheck = form.sendEveryCheck;
    station.minConfidence = *floor.value;
    result.station = std::move(station);
    return result;
}

namespace {

// The position as it is kept: exactly, so that it reads back into the same locator square
// (rounded to six decimals, a point on a square's edge could move into the next one).
std::string exactDegreesText(double degrees) {
    std::array<char, 32> text{};
    // With no precision given, to_chars writes the shortest text that reads back to the same
    // double; 0.99 gives "0.99".
    const auto written = std::to_chars(text.data(), text.data() + text.size(), degrees);
    return {text.data(), written.ptr};
}

// What the form holds for a position: as typed; nothing when the locator gives it; exactly,
// for a station made otherwise.
std::string positionField(const Station& station, const std::string& typed, double degrees) {
    // The typed text wins. A locator-centre position gives an empty field, so the locator supplies
    // it again; any other position gives the exact text.
    if (!typed.empty()) {
        return typed;
    }
    return isCentreOfLocator(station) ? std::string() : exactDegreesText(degrees);
}

}  // namespace

StationForm formOf(const Station& station) {
    return {station.callSign,
            station.locator,
            positionField(station, station.typedLatitude, station.position.latitude),
            positionField(station, station.typedLongitude, station.position.longitude),
            std::to_string(station.noradId),
            station.frequencyMHz,
            station.servers,
            station.sendEveryCheck,
            exactDegreesText(station.minConfidence)};
}

std::vector<Server> offeredServers() {
    // The one offered server starts disabled.
    return {{std::string(satnogsTelemetryUrl), false}};
}

std::string degreesText(double degrees) {
    std::array<char, 32> text{};
    // "%.6f" always writes a point, so the zero stripping stops there: 35.600000 gives "35.6" and
    // 100.000000 gives "100". A tiny negative such as -0.0000001 ends as "-0" and is shown as "0".
    std::snprintf(text.data(), text.size(), "%.6f", degrees);
    std::string result = text.data();
    while (result.back() == '0') {
        result.pop_back();
    }
    if (result.back() == '.') {
        result.pop_back();
    }
    return result == "-0" ? "0" : result;
}

PositionTexts positionTexts(const Station& station) {
    const Position& at = station.position;
    // A locator-centre position with nothing typed is shown to the decimals decimalsOfLocator
    // gives for the locator's length. Any other position goes through typedOrSix, one coordinate
    // at a time.
    if (station.typedLatitude.empty() && station.typedLongitude.empty() &&
        isCentreOfLocator(station)) {
        const int decimals = decimalsOfLocator(station.locator.size());
        return {hemisphereDegrees(at.latitude, decimals, 'N', 'S'),
                hemisphereDegrees(at.longitude, decimals, 'E', 'W')};
    }
    return {typedOrSix(station.typedLatitude, at.latitude, 'N', 'S'),
            typedOrSix(station.typedLongitude, at.longitude, 'E', 'W')};
}

PositionTexts centreTexts(std::string_view locator) {
    const std::optional<Position> centre = centreOf(locator);
    // An invalid locator gives both texts empty.
    if (!centre) {
        return {};
    }
    const int decimals = decimalsOfLocator(locator.size());
    std::array<char, 48> latitude{};
    std::array<char, 48> longitude{};
    // These are signed numbers without a hemisphere letter, unlike positionTexts.
    std::snprintf(latitude.data(), latitude.size(), "%.*f", decimals, centre->latitude);
    std::snprintf(longitude.data(), longitude.size(), "%.*f", decimals, centre->longitude);
    return {latitude.data(), longitude.data()};
}

}  // namespace share
