// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/LocalHttpServer.h"
#include "common/ScratchFolder.h"
#include "satnogs/Fetch.h"
#include "satnogs/Observation.h"

namespace satnogs {
namespace {

namespace fs = std::filesystem;
using Reply = LocalHttpServer::Reply;
using nlohmann::json;

// An observation as the network lists it.
json listed(std::int64_t id, const std::string& start, const std::string& station,
            const std::string& payload) {
    // Builds one listing entry as the JSON the fetcher reads. An empty payload becomes JSON null,
    // which the fetcher counts as an observation without audio (observation 13 below). The ground
    // station number is derived from the id, for example 11 gives 1011, so every entry differs.
    return json{{"id", id},
                {"start", start},
                {"end", "2026-12-11T10:10:00Z"},
                {"ground_station", 1000 + id},
                {"station_name", station},
                {"station_lat", 59.9},
                {"station_lng", 10.7},
                {"payload", payload.empty() ? json() : json(payload)},
                {"status", "good"}};
}

// Makes a body of the given size whose first four bytes read "OggS". The fill character differs
// per observation, so each saved file can be matched to the reply it came from.
std::string audioBytes(char fill, std::size_t size) {
    std::string bytes(size, fill);
    bytes.replace(0, 4, "OggS");
    return bytes;
}

// Each test gets a fresh "cache" folder inside a new scratch folder. TearDown removes the parent
// folder, so files written beside the cache, such as the pace file, go with it.
class Fetching : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-satnogs") / "cache"; }
    void TearDown() override { fs::remove_all(dir.parent_path()); }

    // The window is one hour for NORAD 99999 on the local server. Sleeping is replaced by a
    // recorder, so a Retry-After of 1 adds 1.0 to waits and the test never really pauses.
    FetchOptions options() {
        FetchOptions options;
        options.norad = 99999;
        options.from = *morse::parseUtc("2026-12-11T10:00:00Z");
        options.to = *morse::parseUtc("2026-12-11T11:00:00Z");
        options.dir = dir;
        options.network = server.url("/");
        options.sleep = [this](std::chrono::steady_clock::duration wait) {
            waits.push_back(std::chrono::duration<double>(wait).count());
        };
        return options;
    }

    // Every call builds a new Http and a new stream. messages therefore holds only the latest
    // run's output, while waits keeps growing across runs in one test.
    FetchSummary run() {
        Http http;
        std::ostringstream out;
        const FetchSummary summary = fetch(options(), http, out);
        messages = out.str();
        return summary;
    }

    // Builds the audio URL that a listing entry points at on the local server.
    std::string media(const std::string& name) const { return server.url("/media/" + name); }

    LocalHttpServer server;
    fs::path dir;
    std::vector<double> waits;
    std::string messages;
};

// Two pages joined by a Link header, a 429 between them, a download cut off and continued
// with a Range request, an observation without audio, and a station whose name and payload
// URL are hostile: every audio file lands once, under the name built from its id and start.
TEST_F(Fetching, FetchesEveryObservationOnceAcrossPagesAndBreaks) {
    // The three bodies have different sizes and fills, so a body saved under the wrong name, or
    // only partly saved, fails the byte comparison.
    const std::string first = audioBytes('a', 6000);
    const std::string second = audioBytes('b', 3000);
    const std::string hostile = audioBytes('c', 2000);
    const std::string pageOne =
        json::array({listed(11, "2026-12-11T10:02:13Z", "STATION-A", media("a.ogg")),
                     listed(12, "2026-12-11T10:02:15Z", "STATION-B", media("b.ogg"))})
            .dump();
    // Observation 13 has no payload. Observation 14 carries a terminal escape and a newline in its
    // station name, and a payload path that climbs out of the media folder.
    const std::string pageTwo = json::array({listed(13, "2026-12-11T10:02:20Z", "STATION-C", ""),
                                             listed(14, "2026-12-11T10:02:30Z", "EVIL\x1b[2J\nNAME",
                                                    media("../../../../tmp/escape.ogg"))})
                                    .dump();
    const std::string next = server.url("/api/observations/?page=2");
    // This reply promises 6000 bytes but sends only 2500, so the download ends short. The next
    // scripted reply answers the continuation with bytes 2500 to 5999 of 6000.
    Reply cut(200, first.substr(0, 2500));
    cut.announcedLength = first.size();
    // Replies are served in request order: page one, a 429 on the first request for page two, page
    // two on the retry, then audio for 11 (cut, then its 206 rest), 12 and 14. Page two's Link
    // names only "prev", so the listing stops there.
    server.script({
        Reply(200, pageOne, 0, "Link: <" + next + ">; rel=\"next\"\r\n"),
        Reply(429, "slow down", 0, "Retry-After: 1\r\n"),
        Reply(200, pageTwo, 0,
              "Link: <" + server.url("/api/observations/") + ">; rel=\"prev\"\r\n"),
        cut,
        Reply(206, first.substr(2500), 0, "Content-Range: bytes 2500-5999/6000\r\n"),
        Reply(200, second),
        Reply(200, hostile),
    });
    const FetchSummary summary = run();

    // Four are listed and three fetched. Observation 13 counts only as without audio, not as
    // failed.
    EXPECT_EQ(summary.listed, 4) << messages;
    EXPECT_EQ(summary.fetched, 3) << messages;
    EXPECT_EQ(summary.withoutAudio, 1);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_FALSE(summary.listingFailed);
    // The single recorded wait is the 429's Retry-After of 1 second. The few listing requests stay
    // far under the hourly pace, so they add no wait.
    EXPECT_EQ(waits, std::vector<double>{1.0});
    const std::vector<LocalHttpServer::Request> requests = server.requests();
    // The seven requests are three listing requests (one refused with 429), two for the cut file
    // and one each for 12 and 14. None goes to 13.
    ASSERT_EQ(requests.size(), 7U);
    // The first listing request carries the NORAD id and the window from options() as query
    // parameters.
    EXPECT_EQ(requests[0].target,
              "/api/observations/?norad_cat_id=99999&start=2026-12-11T10:00:00Z"
              "&end=2026-12-11T11:00:00Z");
    EXPECT_EQ(requests[2].target, "/api/observations/?page=2");
    // Recorded header names are lower case. The first audio request asks for the whole file; the
    // continuation asks from byte 2500, the count already on disk.
    EXPECT_EQ(requests[3].headers.find("range:"), std::string::npos);
    EXPECT_NE(requests[4].headers.find("range: bytes=2500-"), std::string::npos);

    // Files are named from the id and the start time, with colons turned into dashes. The
    // payload's path takes no part in the name, so 14 lands in the cache and nothing escapes.
    EXPECT_EQ(slurp(dir / "satnogs_11_2026-12-11T10-02-13.ogg"), first);
    EXPECT_EQ(slurp(dir / "satnogs_12_2026-12-11T10-02-15.ogg"), second);
    EXPECT_EQ(slurp(dir / "satnogs_14_2026-12-11T10-02-30.ogg"), hostile);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.ogg"));
    EXPECT_FALSE(fs::exists("/tmp/escape.ogg"));
    // The folder holds exactly one .ogg and one .json per fetched observation: no partial file
    // remains from the cut download, and nothing exists for 13.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "satnogs_11_2026-12-11T10-02-13.json", "satnogs_11_2026-12-11T10-02-13.ogg",
                  "satnogs_12_2026-12-11T10-02-15.json", "satnogs_12_2026-12-11T10-02-15.ogg",
                  "satnogs_14_2026-12-11T10-02-30.json", "satnogs_14_2026-12-11T10-02-30.ogg"}));

    // The sidecar JSON reads back into the same station, position and start that the listing gave.
    const Observation kept = readMetadata(slurp(dir / "satnogs_11_2026-12-11T10-02-13.json"));
    EXPECT_EQ(kept.id, 11);
    EXPECT_EQ(kept.stationName, "STATION-A");
    EXPECT_EQ(kept.latitude, 59.9);
    EXPECT_EQ(kept.longitude, 10.7);
    EXPECT_EQ(morse::formatUtc(kept.start), "2026-12-11T10:02:13Z");

    EXPECT_NE(messages.find("observation 13 (STATION-C) has no audio; skipped"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("too many requests; waiting 1 s as the server asks"), std::string::npos)
        << messages;
    // The count "1 of 4" runs over every listed observation, including the one without audio.
    EXPECT_NE(messages.find("observation 1 of 4: satnogs_11_2026-12-11T10-02-13.ogg 100%"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("continuing where it stopped"), std::string::npos) << messages;
    // The hostile name reaches the terminal only as visible escapes.
    EXPECT_EQ(messages.find('\x1b'), std::string::npos) << messages;
    EXPECT_EQ(messages.find("EVIL\n"), std::string::npos) << messages;

    // Again: the list is read, nothing is downloaded.
    server.script(
        {Reply(200, pageOne, 0, "Link: <" + next + ">; rel=\"next\"\r\n"), Reply(200, pageTwo)});
    // Only the two listing pages are scripted, and the total rises from 7 to 9 requests. Both of
    // the new requests are listings, so the files already on disk stop every download.
    const FetchSummary again = run();
    EXPECT_EQ(again.fetched, 0) << messages;
    EXPECT_EQ(again.alreadyHere, 3);
    EXPECT_EQ(server.requests().size(), 9U);
    EXPECT_NE(messages.find("observation 2 of 4: satnogs_12_2026-12-11T10-02-15.ogg already here"),
              std::string::npos)
        << messages;
}

// One failure case. name becomes the test name, replies are served in order, and message is
// searched for as a part of the output after placeholders are filled in.
struct Failure {
    const char* name;
    std::vector<Reply> replies;
    std::string message;  // a part of what the operator is told
    bool listingFailed;
    int failed;
};

// Reuses the Fetching fixture, so every case runs against a fresh folder and server.
class FetchFailures : public Fetching, public ::testing::WithParamInterface<Failure> {};

// Each failure is told in words with the URL, and the rest of the run goes on.
TEST_P(FetchFailures, AreToldWithTheUrlAndTheReason) {
    // The parameter is const, so the replies are copied before the placeholders are filled. The
    // server's address is known only once the fixture exists, while the cases are built before
    // that.
    std::vector<Reply> replies = GetParam().replies;
    for (Reply& reply : replies) {
        const std::string marker = "@SERVER@";
        for (std::string* text : {&reply.body, &reply.headers}) {
            // Replaces every "@SERVER@" in the body and the headers. The server URL never contains
            // the marker, so the loop ends.
            for (std::size_t at; (at = text->find(marker)) != std::string::npos;) {
                text->replace(at, marker.size(), server.url(""));
            }
        }
    }
    server.script(replies);
    const FetchSummary summary = run();
    std::string expected = GetParam().message;
    // Fills the same placeholder in the expected message; 8 is the length of "@SERVER@".
    for (std::size_t at; (at = expected.find("@SERVER@")) != std::string::npos;) {
        expected.replace(at, 8, server.url(""));
    }
    EXPECT_NE(messages.find(expected), std::string::npos) << messages;
    EXPECT_EQ(summary.listingFailed, GetParam().listingFailed) << messages;
    EXPECT_EQ(summary.failed, GetParam().failed) << messages;
}

// One listing entry whose audio sits on the local server once "@SERVER@" is replaced.
const std::string oneObservation =
    json::array({listed(21, "2026-12-11T10:02:13Z", "S", "@SERVER@/media/x.ogg")}).dump();

// In the first six cases the listing itself fails: listingFailed is true and nothing counts as
// failed. In the audio cases the listing succeeds and the one observation counts as failed. A next
// link to another host stops the listing, whether it is written with a scheme or starts with "//".
// A Retry-After dated far in the future ends the listing rather than waiting. A string id is left
// out without counting as a failure.
INSTANTIATE_TEST_SUITE_P(
    Answers, FetchFailures,
    ::testing::Values(
        Failure{"listing_answers_500",
                {Reply(500, "oops")},
                "cannot list observations at @SERVER@/api/observations/?norad_cat_id=99999&"
                "start=2026-12-11T10:00:00Z&end=2026-12-11T11:00:00Z: the server answered HTTP 500",
                true,
                0},
        Failure{"listing_is_no_json", {Reply(200, "<html>")}, "not JSON: ", true, 0},
        Failure{"listing_is_no_list",
                {Reply(200, R"({"detail":"x"})")},
                "the answer has no list of observations",
                true,
                0},
        Failure{"next_page_elsewhere",
                {Reply(200, "[]", 0,
                       "Link: <http://192.0.2.1/api/observations/?page=2>; "
                       "rel=\"next\"\r\n")},
                "the next page is on another server (http://192.0.2.1/api/observations/?page=2)",
                true,
                0},
        Failure{
            "next_page_relative_to_another_server",
            {Reply(200, "[]", 0, "Link: <//192.0.2.1/api/observations/?page=2>; rel=\"next\"\r\n")},
            "the next page is on another server (//192.0.2.1/api/observations/?page=2)",
            true,
            0},
        Failure{"wait_too_long",
                {Reply(429, "", 0, "Retry-After: Fri, 31 Dec 9999 23:59:59 GMT\r\n")},
                "before the next request; try again later",
                true,
                0},
        Failure{"audio_missing",
                {Reply(200, oneObservation), Reply(404, "gone")},
                "observation 21 (S): cannot download @SERVER@/media/x.ogg: the server "
                "answered HTTP 404",
                false,
                1},
        Failure{
            "audio_not_http",
            {Reply(200, json::array({listed(22, "2026-12-11T10:02:13Z", "S", "file:///etc/passwd")})
                            .dump())},
            "observation 22 (S): cannot download file:///etc/passwd: ",
            false,
            1},
        Failure{"audio_other_range",
                {Reply(200, oneObservation),
                 [] {
                     // The reply promises 20 bytes but sends 8, so the fetcher asks for the rest.
                     // Every scripted 206 answers bytes 0 to 7, not the range from byte 8, so none
                     // can be appended and the 8 bytes already held are kept.
                     Reply cut(200, "OggS0123");
                     cut.announcedLength = 20;
                     return cut;
                 }(),
                 Reply(206, "whatever", 0, "Content-Range: bytes 0-7/20\r\n"),
                 Reply(206, "whatever", 0, "Content-Range: bytes 0-7/20\r\n"),
                 Reply(206, "whatever", 0, "Content-Range: bytes 0-7/20\r\n"),
                 Reply(206, "whatever", 0, "Content-Range: bytes 0-7/20\r\n")},
                "another part of the file than the one asked for; the part fetched is kept",
                false,
                1},
        Failure{"observation_without_id",
                {Reply(200, R"([{"id":"../x","start":"2026-12-11T10:02:13Z"}])")},
                "an observation has no id; left out",
                false,
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// A next page named relative to the server, or in a JSON object's "next", is followed there.
TEST_F(Fetching, FollowsNextPagesGivenRelativeOrInTheAnswer) {
    // A page in object form. An empty next becomes JSON null, which ends the listing.
    const auto page = [](std::int64_t id, const std::string& next) {
        return json{{"next", next.empty() ? json() : json(next)},
                    {"results", json::array({listed(id, "2026-12-11T10:02:13Z", "S", "")})}}
            .dump();
    };
    // The first page is an empty array whose Link holds only a path, resolved against the same
    // server. Page two names page three absolutely in its body, and page three has no next. The
    // listed count of 2 comes from pages two and three.
    server.script({Reply(200, "[]", 0, "Link: </api/observations/?page=2>; rel=\"next\"\r\n"),
                   Reply(200, page(31, server.url("/api/observations/?page=3"))),
                   Reply(200, page(32, ""))});
    const FetchSummary summary = run();
    EXPECT_FALSE(summary.listingFailed) << messages;
    EXPECT_EQ(summary.listed, 2);
    const std::vector<LocalHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[1].target, "/api/observations/?page=2");
    EXPECT_EQ(requests[2].target, "/api/observations/?page=3");
}

// Whitespace around a number of seconds is ignored. A date counts from now: 10:00:30 minus
// 10:00:00 is 30. A date in the past gives 0, and words or negative numbers give no value.
TEST(RetryAfter, IsSecondsOrAnHttpDate) {
    const std::int64_t now = *morse::parseUtc("2026-12-11T10:00:00Z");
    EXPECT_EQ(retryAfterSeconds("1", now), 1.0);
    EXPECT_EQ(retryAfterSeconds(" 120 ", now), 120.0);
    EXPECT_EQ(retryAfterSeconds("Fri, 11 Dec 2026 10:00:30 GMT", now), 30.0);
    EXPECT_EQ(retryAfterSeconds("Fri, 11 Dec 2026 09:00:00 GMT", now), 0.0);
    EXPECT_EQ(retryAfterSeconds("soon", now), std::nullopt);
    EXPECT_EQ(retryAfterSeconds("-5", now), std::nullopt);
}

// The "next" link is found wherever it stands in the header. No "next", or an unclosed "<", gives
// an empty string.
TEST(LinkHeader, GivesTheNextPage) {
    EXPECT_EQ(nextLink(R"(<https://h/a?page=3>; rel="next", <https://h/a?page=1>; rel="prev")"),
              "https://h/a?page=3");
    EXPECT_EQ(nextLink(R"(<https://h/a?page=1>; rel="prev", <https://h/a?page=3>; rel="next")"),
              "https://h/a?page=3");
    EXPECT_EQ(nextLink(R"(<https://h/a?page=1>; rel="prev")"), "");
    EXPECT_EQ(nextLink("<https://h/a?page=1"), "");
}

// A start with fractional seconds and a "+00:00" offset still yields whole seconds in the name:
// 10:02:13.512 gives "10-02-13".
TEST(ObservationPages, AlsoComeAsResultsAndNext) {
    const ObservationPage page = readObservationPage(json{
        {"next", "https://h/api/observations/?page=2"},
        {"results", json::array({listed(5, "2026-12-11T10:02:13.512+00:00", "S",
                                        "")})}}.dump());
    EXPECT_EQ(page.next, "https://h/api/observations/?page=2");
    ASSERT_EQ(page.observations.size(), 1U);
    EXPECT_EQ(audioName(page.observations[0]), "satnogs_5_2026-12-11T10-02-13.ogg");
}

// The network's anonymous rate: 60 listing requests in any hour, the 61st waits for the
// hour since the first to pass.
TEST(ListingPace, KeepsToSixtyAnHour) {
    // Sends at seconds 0 through 59 fill the hour. At second 60 the next must wait until an hour
    // after the first, 3600 - 60 = 3540 s; at exactly one hour it may go at once.
    ListingPace pace;
    const auto start = ListingPace::Clock::time_point{};
    for (int i = 0; i < listingRequestsAnHour; ++i) {
        const auto now = start + std::chrono::seconds(i);
        EXPECT_EQ(pace.waitBefore(now), ListingPace::Clock::duration::zero());
        pace.sent(now);
    }
    const auto now = start + std::chrono::seconds(60);
    EXPECT_EQ(pace.waitBefore(now), std::chrono::seconds(3540));
    EXPECT_EQ(pace.waitBefore(start + std::chrono::hours(1)), ListingPace::Clock::duration::zero());
}

// Runs one after another keep to the rate together: the requests of the last hour are kept
// in a file, and a run after sixty of them waits before it lists.
TEST_F(Fetching, KeepsToTheRateAcrossRuns) {
    // The pace file sits beside the cache, so TearDown removes it.
    const fs::path paceFile = dir.parent_path() / "listing-requests";
    {
        // Sixty timestamps in whole epoch seconds, the oldest 600 s ago, plus one unreadable line.
        // The run should wait 3600 - 600 = 3000 s, give or take the seconds the test itself takes.
        std::ofstream file(paceFile);
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             ListingPace::Clock::now().time_since_epoch())
                             .count();
        file << "not a time\n";
        for (int i = 0; i < listingRequestsAnHour; ++i) {
            file << now - 600 + i << "\n";
        }
    }
    // fetch is called directly, not through run(), because run() builds its own options without
    // the pace file.
    FetchOptions given = options();
    given.paceFile = paceFile;
    server.script({Reply(200, "[]")});
    Http http;
    std::ostringstream out;
    fetch(given, http, out);
    ASSERT_EQ(waits.size(), 1U) << out.str();
    EXPECT_NEAR(waits[0], 3000, 5);
    EXPECT_NE(out.str().find("the network answers 60 listing requests an hour"), std::string::npos)
        << out.str();
    // The file now holds the latest sixty, this run's among them.
    std::ifstream file(paceFile);
    // The sixty old times plus this run's request make 61. Keeping sixty lines means the oldest
    // and the unreadable line were dropped.
    int lines = 0;
    for (std::string line; std::getline(file, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, listingRequestsAnHour);
}

}  // namespace
}  // namespace satnogs
