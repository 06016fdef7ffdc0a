// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BeaconSignal.h"
#include "common/LocalHttpServer.h"
#include "common/ScratchFolder.h"
#include "common/TextLines.h"
#include "heard/HeardFrames.h"
#include "satnogs/Decode.h"

namespace satnogs {
// Under the sanitizers the signal processing runs ten times slower: the runs that decode many
// recordings are left to the plain build there, the shorter ones cover the same code.
#define SKIP_DECODING_MANY_RECORDINGS_WHEN_SANITIZED() \
    if (VESKAR_SHORT_RECORDINGS_ONLY)                  \
    GTEST_SKIP() << "many recordings, in the plain build only"

namespace {

namespace fs = std::filesystem;
using Reply = LocalHttpServer::Reply;

// The eleven fields every generated recording in this file keys, and what a whole combined log
// line must show after "VOKA".
const morse::generator::FrameText sentFrame{"86",   "A6", "00", "7F", "C0", "1234",
                                            "2B75", "90", "8F", "80", "80"};

// Fills only what passesOf reads: the station, the start and optional end, and the decoded length.
// An end, where given, lets a recording reach past start plus seconds.
Decoded recordingAt(const std::string& station, std::optional<morse::UtcSeconds> start,
                    double seconds, std::optional<morse::UtcSeconds> end = std::nullopt) {
    Decoded decoded;
    decoded.recording.station = station;
    decoded.recording.start = start;
    decoded.recording.end = end;
    decoded.seconds = seconds;
    return decoded;
}

// passes lists the expected station names pass by pass, in the order passesOf returns them.
struct Grouping {
    const char* name;
    std::vector<Decoded> recordings;
    std::vector<std::vector<std::string>> passes;  // the stations of each pass
};

class Passes : public ::testing::TestWithParam<Grouping> {};

// Recordings whose times overlap, directly or through another, are one pass.
TEST_P(Passes, AreTheRecordingsThatOverlap) {
    // Reduced to station names, so the comparison checks both the order of the passes and the
    // order of recordings within each.
    std::vector<std::vector<std::string>> stations;
    for (const std::vector<Decoded>& pass : passesOf(GetParam().recordings)) {
        stations.emplace_back();
        for (const Decoded& recording : pass) {
            stations.back().push_back(recording.recording.station);
        }
    }
    EXPECT_EQ(stations, GetParam().passes);
}

// In one_pass, B is given first yet comes second, so recordings are ordered by start. In
// joined_through_a_third, A (1000–1100) and C (1180–1280) do not meet, but each overlaps B
// (1090–1190). In metadata_end_counts, A's end of 1200 reaches B at 1100 despite A lasting only 10
// s. A recording with no start cannot be placed in time and stands alone.
INSTANTIATE_TEST_SUITE_P(
    Recordings, Passes,
    ::testing::Values(Grouping{"one_pass",
                               {recordingAt("B", 1010, 600), recordingAt("A", 1000, 600)},
                               {{"A", "B"}}},
                      Grouping{"two_passes",
                               {recordingAt("A", 1000, 600), recordingAt("B", 7000, 600),
                                recordingAt("C", 1500, 600)},
                               {{"A", "C"}, {"B"}}},
                      Grouping{"joined_through_a_third",
                               {recordingAt("A", 1000, 100), recordingAt("B", 1090, 100),
                                recordingAt("C", 1180, 100)},
                               {{"A", "B", "C"}}},
                      Grouping{"metadata_end_counts",
                               {recordingAt("A", 1000, 10, 1200), recordingAt("B", 1100, 10)},
                               {{"A", "B"}}},
                      Grouping{"without_a_start_alone",
                               {recordingAt("A", 1000, 600), recordingAt("B", std::nullopt, 600)},
                               {{"A"}, {"B"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character has confidence 1 and alternative 'E'. A decided frame has margin 250, an
// undecided one 3; the 30 wpm shows up in the comment as "30.0 wpm".
morse::HeardFrame heardFrame(bool decided) {
    morse::HeardFrame frame;
    frame.wpm = 30;
    frame.margin = decided ? 250 : 3;
    frame.decided = decided;
    for (const std::string& text : sentFrame) {
        morse::HeardField field;
        field.text = text;
        for (const char c : text) {
            morse::HeardCharacter heard;
            heard.symbol = c;
            heard.confidence = 1.0;
            heard.alternative = 'E';
            field.characters.push_back(heard);
        }
        frame.fields.push_back(field);
    }
    return frame;
}

// A combined frame: a comment naming who heard it, then the frame as a log line; stations'
// names reach the output only as visible escapes.
TEST(CombinedOutput, NamesTheCopiesBeforeEachFrame) {
    // The second name carries a terminal escape sequence and a newline. The expected lines show
    // them as the text \x1B and \n, so no raw control byte reaches the output.
    const std::vector<morse::Copy> copies{
        {"STATION-A", 1000, {}}, {"EVIL\x1b[2J\nNAME", 1001, {}}, {"STATION-C", 999, {}}};
    morse::CombinedFrame decided;
    decided.frame = heardFrame(true);
    // This one character of field 3 ("7F") becomes the frame's reported confidence, 0.50, and with
    // 0.99 in the context that field is written as "-".
    decided.frame.fields[3].characters[0].confidence = 0.5;
    // The 0.4 s fraction is dropped when printed: 10:02:13Z here, and 10:02:53Z for the undecided
    // frame 40 s later.
    decided.startUtc = *morse::parseUtc("2026-12-11T10:02:13Z") + 0.4;
    decided.copies = {0, 1};
    morse::CombinedFrame undecided;
    undecided.frame = heardFrame(false);
    undecided.startUtc = decided.startUtc + 40;
    undecided.copies = {2};
    std::ostringstream out;
    writeCombined(out, copies, {decided, undecided}, CombinedContext{0.99, heard::beaconLayout()});
    const std::vector<std::string> lines = linesOf(out.str());
    // One header, then a comment and a log line for the decided frame, but only a comment for the
    // undecided one.
    ASSERT_EQ(lines.size(), 4U) << out.str();
    EXPECT_EQ(lines[0],
              "# combined from 3 copies: STATION-A, EVIL\\x1B[2J\\nNAME, STATION-C; 2 frames");
    EXPECT_EQ(lines[1],
              "# 2026-12-11T10:02:13Z: heard by 2 of 3 (STATION-A, EVIL\\x1B[2J\\nNAME), 30.0 wpm, "
              "confidence 0.50, margin 250.0");
    EXPECT_EQ(lines[2], "2026-12-11T10:02:13Z VOKA 86 A6 00 - C0 1234 2B75 90 8F 80 80");
    EXPECT_EQ(lines[3].rfind("# 2026-12-11T10:02:53Z: heard by 1 of 3 (STATION-C), 30.0 wpm, "
                             "not a frame: ",
                             0),
              0U)
        << lines[3];
}

// The whole path as an operator runs it: twenty observations of one pass listed over two
// pages, fetched with a progress line, decoded and combined, in one command.
class SatnogsCommand : public ::testing::Test {
  protected:
    // Each test gets a fresh folder, removed in TearDown, so files and the cache never carry over.
    void SetUp() override { dir = freshScratchFolder("veskar-satnogs"); }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& command) {
        // The command runs in the scratch folder through the shell, with standard output and error
        // going to files that are read back. A command killed by a signal returns -1.
        const std::string line = "cd '" + dir.string() + "' && " + command + " >out 2>err";
        const int status = std::system(line.c_str());
        out = slurp(dir / "out");
        errors = slurp(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // With a cache of the test's own: the listing requests are kept there.
    int satnogs(const std::string& arguments) {
        // VESKAR_SATNOGS is a string literal joined to its neighbours at compile time; the cache
        // lands in the test's own xdg folder.
        return run("XDG_CACHE_HOME='" + (dir / "xdg").string() + "' " VESKAR_SATNOGS " " +
                   arguments);
    }

    // A short recording of one frame at 8 kHz and a fast speed, as each station heard it.
    static std::string recording(const fs::path& path, unsigned seed) {
        // Seed 1 gives a 720 Hz tone and a 0.6 s lead, and each further seed adds 20 Hz and 0.1 s,
        // so every station's copy differs. The file's bytes are returned so they can be served.
        morse::generator::Signal signal;
        signal.sampleRate = 8000;
        signal.wpm = 30;
        signal.toneHz = 700 + 20 * seed;
        signal.snrDb = 6;
        signal.seed = seed;
        signal.leadSeconds = 0.5 + 0.1 * seed;
        signal.tailSeconds = 0.5;
        const morse::generator::Recording made = morse::generator::generate(signal, {sentFrame});
        morse::generator::writeAudio(path.string(), made.samples, signal.sampleRate, SF_FORMAT_OGG);
        return slurp(path);
    }

    LocalHttpServer server;
    fs::path dir;
    std::string out, errors;
};

TEST_F(SatnogsCommand, FetchesAndCombinesTwentyObservationsInOneCommand) {
    SKIP_DECODING_MANY_RECORDINGS_WHEN_SANITIZED();
    constexpr int count = 20;
    nlohmann::json pages[2] = {nlohmann::json::array(), nlohmann::json::array()};
    std::vector<Reply> downloads;
    for (int i = 0; i < count; ++i) {
        const int id = 500 + i;
        // Each station's recording begins a second or two apart from the others.
        const std::string start = "2026-12-11T10:02:1" + std::to_string(i % 3) + "Z";
        pages[i / 10].push_back({{"id", id},
                                 {"start", start},
                                 {"end", "2026-12-11T10:12:00Z"},
                                 {"station_name", "STATION-" + std::to_string(i + 1)},
                                 {"station_lat", 10.0 + i},
                                 {"station_lng", 20.0 + i},
                                 {"payload", server.url("/media/" + std::to_string(id) + ".ogg")}});
        downloads.emplace_back(200, recording(dir / ("made" + std::to_string(i) + ".ogg"),
                                              static_cast<unsigned>(i + 1)));
        // Only the bytes are kept, so the folder holds nothing but what the command fetches.
        fs::remove(dir / ("made" + std::to_string(i) + ".ogg"));
    }
    // Scripted replies: the first listing page, with a Link header whose rel="next" points at page
    // 2; the second page; then the twenty recordings in listing order.
    std::vector<Reply> replies{
        Reply(200, pages[0].dump(), 0,
              "Link: <" + server.url("/api/observations/?page=2") + ">; rel=\"next\"\r\n"),
        Reply(200, pages[1].dump())};
    replies.insert(replies.end(), downloads.begin(), downloads.end());
    server.script(replies);

    ASSERT_EQ(satnogs("fetch --norad 99999 --from 2026-12-11T10:00:00Z --to 2026-12-11T11:00:00Z "
                      "--dir cache --network " +
                      server.url("") + " --decode --combine"),
              0)
        << errors;
    for (int i = 1; i <= count; ++i) {
        // Observation i, counted from 1, has id 499 + i, and its file name carries the id and the
        // start with dashes in the time.
        EXPECT_NE(errors.find("observation " + std::to_string(i) + " of 20: satnogs_" +
                              std::to_string(499 + i) + "_2026-12-11T10-02-1"),
                  std::string::npos)
            << errors;
    }
    EXPECT_NE(errors.find("20 observations listed, 20 fetched"), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_regular_file(dir / "xdg" / "veskar" / "satnogs" / "listing-requests"));
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_FALSE(lines.empty()) << out;
    // STATION-1 (i = 0) and STATION-4 (i = 3) both start at 10:02:10, so copies are ordered by
    // start, and equal starts keep listing order.
    EXPECT_EQ(lines[0].rfind("# combined from 20 copies: STATION-1, STATION-4, ", 0), 0U) << out;
    // One frame, heard by every station: one comment naming them all, one line of the log.
    ASSERT_EQ(lines.size(), 3U) << out;
    // Offset 22 is "# " followed by the 20 characters of the frame's time.
    EXPECT_EQ(lines[1].find(": heard by 20 of 20 (STATION-1, STATION-4, "), 22U) << lines[1];
    EXPECT_EQ(lines[2].rfind("2026-12-11T10:02:1", 0), 0U) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].find(" VOKA")),
              " VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80");
}

// Without --combine, each recording's frames are written exactly as veskar-cw writes them.
TEST_F(SatnogsCommand, DecodesEachRecordingAsVeskarCwDoes) {
    fs::create_directories(dir / "pass");
    const std::vector<std::string> names{"satnogs_7_2026-12-11T10-02-10.ogg",
                                         "satnogs_8_2026-12-11T10-02-11.ogg"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        recording(dir / "pass" / names[i], static_cast<unsigned>(i + 3));
    }
    ASSERT_EQ(satnogs("decode pass"), 0) << errors;
    const std::string decoded = out;
    // The same two files decoded by veskar-cw must give byte-for-byte the same output.
    ASSERT_EQ(run(VESKAR_CW " pass/" + names[0] + " pass/" + names[1]), 0) << errors;
    EXPECT_EQ(decoded, out);
    EXPECT_NE(decoded.find("2026-12-11T10:02:1"), std::string::npos) << decoded;
}

// Three stations heard a frame at -10 dB, each missing some of its fields; combined, the
// frame is whole. The copies are told apart by their file names when they have no metadata.
TEST_F(SatnogsCommand, CombinesCopiesNoneOfWhichHeardTheFrameWhole) {
    SKIP_DECODING_MANY_RECORDINGS_WHEN_SANITIZED();
    fs::create_directories(dir / "pass");
    // At -10 dB, the tones 700, 740 and 780 Hz and the seeds 11 to 13 make each station lose
    // different fields.
    for (unsigned i = 0; i < 3; ++i) {
        morse::generator::Signal signal;
        signal.sampleRate = 8000;
        signal.toneHz = 700 + 40 * i;
        signal.snrDb = -10;
        signal.seed = 11 + i;
        signal.leadSeconds = 1 + 0.7 * i;  // the stations' clocks differ by up to 2 s
        const morse::generator::Recording made = morse::generator::generate(signal, {sentFrame});
        // Station 1 is named 10:02:13, station 2 :12 and station 3 :11. With no metadata these
        // starts come only from the names, and they set the order of the combined header.
        const std::string name = "satnogs_" + std::to_string(i + 1) + "_2026-12-11T10-02-1" +
                                 std::to_string(3 - i) + ".ogg";
        morse::generator::writeAudio((dir / "pass" / name).string(), made.samples,
                                     signal.sampleRate, SF_FORMAT_OGG);
    }
    const std::string whole = " VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";
    ASSERT_EQ(satnogs("decode pass"), 0) << errors;
    int singles = 0;
    for (const std::string& line : linesOf(out)) {
        // Lines not starting with '#' are log lines. Each must show a missing field as " - ", and
        // there must be exactly one per station.
        if (line.rfind('#', 0) != 0) {
            ++singles;
            EXPECT_NE(line.find(" - "), std::string::npos) << out;
        }
    }
    EXPECT_EQ(singles, 3) << out;
    ASSERT_EQ(satnogs("decode --combine pass"), 0) << errors;
    const std::vector<std::string> lines = linesOf(out);
    // Combined: the header, one comment naming all three copies, and the whole frame.
    ASSERT_EQ(lines.size(), 3U) << out;
    EXPECT_EQ(lines[0],
              "# combined from 3 copies: satnogs_3_2026-12-11T10-02-11.ogg, "
              "satnogs_2_2026-12-11T10-02-12.ogg, satnogs_1_2026-12-11T10-02-13.ogg; 1 frame");
    EXPECT_NE(lines[1].find(": heard by 3 of 3 ("), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "2026-12-11T10:02:14Z" + whole);
}

struct FolderCase {
    const char* name;
    // An empty contents string means a generated recording is written instead of text.
    std::vector<std::pair<std::string, std::string>> files;  // name, contents ("" a recording)
    int status;
    std::string message;  // a part of standard error
};

class DecodeFolders : public SatnogsCommand, public ::testing::WithParamInterface<FolderCase> {};

// What cannot be decoded is named with its file and reason; a metadata file that cannot be
// read leaves its recording to its file name.
TEST_P(DecodeFolders, NameWhatCannotBeRead) {
    fs::create_directories(dir / "pass");
    for (const auto& [name, contents] : GetParam().files) {
        if (contents.empty()) {
            recording(dir / "pass" / name, 3);
        } else {
            std::ofstream(dir / "pass" / name) << contents;
        }
    }
    // A folder with nothing decodable exits with 2. Bad metadata only warns and exits with 0, and
    // its recording is still decoded.
    EXPECT_EQ(satnogs("decode --combine pass"), GetParam().status) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
    // Even where a metadata file holds an escape sequence, no raw escape byte may reach standard
    // error.
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
}

// metadata_not_json writes an escape sequence into the JSON file, so the message must name the
// file without echoing it.
INSTANTIATE_TEST_SUITE_P(
    Folders, DecodeFolders,
    ::testing::Values(
        FolderCase{"empty", {}, 2, "veskar-satnogs: pass: no recordings in the folder"},
        FolderCase{"not_audio",
                   {{"notes.txt", "not audio"}},
                   2,
                   "veskar-satnogs: cannot read pass/notes.txt: "},
        FolderCase{"metadata_not_json",
                   {{"satnogs_7_2026-12-11T10-02-10.ogg", ""},
                    {"satnogs_7_2026-12-11T10-02-10.json", "{\x1b]0;title\x07"}},
                   0,
                   "veskar-satnogs: pass/satnogs_7_2026-12-11T10-02-10.json: warning: not read: "
                   "not JSON: "},
        FolderCase{"metadata_without_start",
                   {{"satnogs_7_2026-12-11T10-02-10.ogg", ""},
                    {"satnogs_7_2026-12-11T10-02-10.json", R"({"id":7,"station_name":"S"})"}},
                   0,
                   "warning: not read: observation 7 has no start time"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Usage {
    const char* name;
    std::string arguments;
    std::string message;
};

class UsageErrors : public SatnogsCommand, public ::testing::WithParamInterface<Usage> {};

// A command line that cannot be used is named, exit status 2, and nothing is asked of any
// server.
TEST_P(UsageErrors, AreNamedWithExitStatusTwo) {
    // Standard error must be exactly the message and the help hint, with nothing else around them.
    EXPECT_EQ(satnogs(GetParam().arguments), 2);
    EXPECT_EQ(errors, "veskar-satnogs: " + GetParam().message + "\nTry 'veskar-satnogs --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrors,
    ::testing::Values(
        Usage{"no_command", "", "no command given: fetch or decode"},
        Usage{"unknown_command", "get", "unknown command get"},
        Usage{"no_window", "fetch --norad 5", "fetch needs --norad, --from and --to"},
        Usage{"bad_norad", "fetch --norad 5x", "--norad needs a catalogue number"},
        Usage{"bad_time", "fetch --norad 5 --from 2026-12-11",
              "--from needs a time YYYY-MM-DDTHH:MM:SSZ: the time is not of the form "
              "YYYY-MM-DDTHH:MM:SSZ"},
        Usage{"window_backwards",
              "fetch --norad 5 --from 2026-12-11T11:00:00Z --to 2026-12-11T10:00:00Z",
              "--to is before --from"},
        Usage{"network_not_http",
              "fetch --norad 5 --from 2026-12-11T10:00:00Z --to 2026-12-11T11:00:00Z "
              "--network file:///etc",
              "--network needs an http:// or https:// URL"},
        Usage{"combine_without_decode",
              "fetch --norad 5 --from 2026-12-11T10:00:00Z --to 2026-12-11T11:00:00Z --combine",
              "--combine and --min-confidence go with --decode"},
        Usage{"decode_without_folder", "decode --combine", "decode needs a folder"},
        Usage{"decode_two_folders", "decode a b", "unexpected b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace satnogs
