// SPDX-License-Identifier: MIT
// Frames combined from some stations' copies, written as JSON and combined later with other
// stations' copies: the same as combining them all at once, and no copy counted twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "cw/CombineRun.h"
#include "cw/FrameOutput.h"
#include "cw/JsonCopies.h"
#include "morse/Recordings.h"

namespace {

using Json = nlohmann::json;
using morse::testing::firstFrame;
std::vector<Json> jsonLines(const std::string& text) {
    std::vector<Json> lines;
    for (const std::string& line : linesOf(text)) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// What a run printed, and its exit status.
struct Outcome {
    std::string out;
    std::string errors;
    int status = 0;
};

// Three stations' copies of a frame at -10 dB, each on its own clock, tone and noise (alone
// each misses fields), decoded once for every test: each copy's own --json, and copies
// combined.
class CombineAgain : public ::testing::Test {
  protected:
    // Under the sanitizers the decoding runs many times slower: these decodings are left to
    // the plain build there; the fuzz target reads combined lines under the sanitizers.
    static void SetUpTestSuite() {
        if (VESKAR_SHORT_RECORDINGS_ONLY) {
            return;
        }
        dir = std::filesystem::temp_directory_path() /
              ("veskar-cw-combine-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (unsigned i = 0; i < 3; ++i) {
            morse::generator::Signal signal;
            signal.sampleRate = 8000;
            signal.toneHz = 700 + 40 * i;
            signal.snrDb = -10;
            signal.seed = 11 + i;
            signal.leadSeconds = 1 + 0.7 * i;
            const morse::generator::Recording recording =
                morse::generator::generate(signal, {firstFrame});
            morse::generator::writeAudio(path(names[i]), recording.samples, signal.sampleRate,
                                         SF_FORMAT_WAV, 1);
            writeOwnJson(i);
        }
        // Each combination decodes its recordings anew: made once, for every test.
        northAndEast = combinedFile({"north.wav", "east.wav"}, "ab.jsonl");
        combinedFile({"east.wav", "south.wav"}, "bc.jsonl");
        allAtOnce = recordings({"north.wav", "east.wav", "south.wav"}, false);
        allAtOnceJson = recordings({"north.wav", "east.wav", "south.wav"}, true);
    }
    static void TearDownTestSuite() {
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }
    void SetUp() override {
        if (VESKAR_SHORT_RECORDINGS_ONLY) {
            GTEST_SKIP() << "decodes recordings, in the plain build only";
        }
    }

    static std::string path(const std::string& name) { return (dir / name).string(); }

    // A copy's lines as veskar-cw --json writes them.
    static void writeOwnJson(unsigned copy) {
        std::ofstream out(path(names[copy] + ".jsonl"), std::ios::binary);
        const cw::FrameContext context{path(names[copy]), starts[copy], 0.99,
                                       heard::beaconLayout()};
        morse::DecodeOptions options = morse::testing::beaconOptions();
        options.frame = [&](const morse::HeardFrame& frame) { cw::writeJson(out, frame, context); };
        std::ostringstream errors;
        ASSERT_EQ(cw::decodeRecording(path(names[copy]), options, errors), 0) << errors.str();
    }

    static cw::CombineRequest request(const std::vector<std::string>& files, bool json) {
        cw::CombineRequest request;
        for (const std::string& file : files) {
            request.files.push_back(path(file));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            request.starts.perFile[path(names[i])] = starts[i];
        }
        request.json = json;
        return request;
    }

    static Outcome recordings(const std::vector<std::string>& files, bool json) {
        std::ostringstream out;
        std::ostringstream errors;
        const int status = cw::combineRecordings(request(files, json), out, errors);
        return {out.str(), errors.str(), status};
    }

    static Outcome jsonFiles(const std::vector<std::string>& files, bool json) {
        std::ostringstream out;
        std::ostringstream errors;
        const int status = cw::combineJsonFiles(request(files, json), out, errors);
        return {out.str(), errors.str(), status};
    }

    // Copies combined to JSON, kept as a file.
    static Outcome combinedFile(const std::vector<std::string>& files, const std::string& name) {
        Outcome outcome = recordings(files, true);
        std::ofstream(path(name), std::ios::binary) << outcome.out;
        return outcome;
    }

    static inline const std::vector<std::string> names{"north.wav", "east.wav", "south.wav"};
    // Each recording started at 10:02:13 on its own station's clock, the last the earliest.
    static inline const std::vector<morse::UtcSeconds> starts{
        *morse::parseUtc("2026-12-11T10:02:13Z"), *morse::parseUtc("2026-12-11T10:02:12Z"),
        *morse::parseUtc("2026-12-11T10:02:11Z")};
    static inline std::filesystem::path dir;
    static inline Outcome northAndEast;  // as JSON, in ab.jsonl
    static inline Outcome allAtOnce;
    static inline Outcome allAtOnceJson;
};

// Each character's log-likelihoods of the symbols a JSON character gives.
std::map<std::string, double> logLikelihoodsOf(const Json& character) {
    std::map<std::string, double> values;
    for (const auto& [symbol, value] : character.at("log_likelihoods").items()) {
        values[symbol] = value.get<double>();
    }
    return values;
}

// A combined frame's characters in JSON carry the log-likelihoods of the copies added up,
// without the field's prior, as a single copy's JSON carries its own: those two copies'
// summed, less the best of the sum.
TEST_F(CombineAgain, CombinedCharactersCarryTheCopiesSummedLogLikelihoods) {
    const Outcome& combined = northAndEast;
    ASSERT_EQ(combined.status, 0) << combined.errors;
    const std::vector<Json> frames = jsonLines(combined.out);
    ASSERT_EQ(frames.size(), 1U) << combined.out;
    std::vector<Json> copies;
    for (const std::string& name : {names[0], names[1]}) {
        std::ifstream in(path(name + ".jsonl"));
        const std::string own{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(jsonLines(own).size(), 1U) << own;
        copies.push_back(jsonLines(own).front());
    }
    int compared = 0;
    for (std::size_t f = 0; f < frames[0]["fields"].size(); ++f) {
        const Json& characters = frames[0]["fields"][f]["characters"];
        for (std::size_t c = 0; c < characters.size(); ++c) {
            const auto sum = logLikelihoodsOf(characters[c]);
            const auto a = logLikelihoodsOf(copies[0]["fields"][f]["characters"][c]);
            const auto b = logLikelihoodsOf(copies[1]["fields"][f]["characters"][c]);
            std::map<std::string, double> expected;
            double best = -HUGE_VAL;
            for (const auto& [symbol, value] : a) {
                if (b.count(symbol) > 0) {
                    expected[symbol] = value + b.at(symbol);
                    best = std::max(best, expected[symbol]);
                }
            }
            for (const auto& [symbol, value] : expected) {
                if (value - best > -15 && sum.count(symbol) > 0) {
                    EXPECT_NEAR(sum.at(symbol), value - best, 0.03)
                        << "field " << f << " character " << c << " symbol " << symbol;
                    ++compared;
                }
            }
            EXPECT_TRUE(characters[c].contains("alternative")) << characters[c];
        }
    }
    EXPECT_GT(compared, 30);
}

// A+B combined to JSON, then combined with C's own JSON: the frame, the copies named and
// every character as A+B+C combined at once, the probabilities within a hundredth.
TEST_F(CombineAgain, CombinedJsonCombinedWithAnotherCopyIsAllCombinedAtOnce) {
    const std::string ab = "ab.jsonl";
    const Outcome& atOnce = allAtOnce;
    const Outcome later = jsonFiles({ab, "south.wav.jsonl"}, false);
    ASSERT_EQ(atOnce.status, 0) << atOnce.errors;
    ASSERT_EQ(later.status, 0) << later.errors;
    EXPECT_EQ(later.errors, "");
    const std::vector<std::string> expected = linesOf(atOnce.out);
    const std::vector<std::string> lines = linesOf(later.out);
    ASSERT_EQ(lines.size(), 3U) << later.out;
    ASSERT_EQ(expected.size(), 3U) << atOnce.out;
    EXPECT_EQ(lines[0], "# combined from 3 copies: south.wav, east.wav, north.wav; 1 frame");
    EXPECT_EQ(lines[0], expected[0]);
    const std::string heardBy = ": heard by 3 of 3 (south.wav, east.wav, north.wav), ";
    EXPECT_NE(lines[1].find(heardBy), std::string::npos) << lines[1];
    EXPECT_NE(expected[1].find(heardBy), std::string::npos) << expected[1];
    EXPECT_EQ(lines[2], "2026-12-11T10:02:14Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80");
    EXPECT_EQ(lines[2], expected[2]);

    const std::vector<Json> once = jsonLines(allAtOnceJson.out);
    const std::vector<Json> again = jsonLines(jsonFiles({ab, "south.wav.jsonl"}, true).out);
    ASSERT_EQ(once.size(), 1U);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0]["copies"], once[0]["copies"]);
    EXPECT_EQ(again[0]["combined_from"], once[0]["combined_from"]);
    EXPECT_NEAR(again[0]["margin"].get<double>(), once[0]["margin"].get<double>(), 0.05);
    for (std::size_t f = 0; f < once[0]["fields"].size(); ++f) {
        const Json& expectedField = once[0]["fields"][f];
        const Json& field = again[0]["fields"][f];
        EXPECT_EQ(field["text"], expectedField["text"]) << f;
        ASSERT_EQ(field["characters"].size(), expectedField["characters"].size()) << f;
        for (std::size_t c = 0; c < field["characters"].size(); ++c) {
            const Json& character = field["characters"][c];
            const Json& expectedCharacter = expectedField["characters"][c];
            EXPECT_EQ(character["symbol"], expectedCharacter["symbol"]) << f << " " << c;
            EXPECT_NEAR(character["confidence"].get<double>(),
                        expectedCharacter["confidence"].get<double>(), 0.01)
                << f << " " << c;
        }
    }
}

// A combined copy given again with a copy it already holds (or another combined copy that
// shares one) is combined once: the copy that holds more stays, the other is named on
// standard error and left out, and the frames are those of the copy that stayed (of two that
// hold as many, the one that began first).
struct CountedTwice {
    const char* name;
    std::vector<std::string> files;
    std::string kept;
    std::string message;
};

class CopiesCountedTwice : public CombineAgain,
                           public ::testing::WithParamInterface<CountedTwice> {};

TEST_P(CopiesCountedTwice, AreLeftOutAndNamed) {
    const Outcome alone = jsonFiles({GetParam().kept}, false);
    ASSERT_EQ(alone.status, 0) << alone.errors;
    ASSERT_EQ(alone.errors, "");
    const Outcome outcome = jsonFiles(GetParam().files, false);
    EXPECT_EQ(outcome.status, 0);
    std::string errors = outcome.errors;
    for (std::size_t at = errors.find(path("")); at != std::string::npos;
         at = errors.find(path(""))) {
        errors.erase(at, path("").size());
    }
    EXPECT_EQ(errors,
              "veskar-cw: " + GetParam().message + "; left out, so that no copy counts twice\n");
    EXPECT_EQ(outcome.out, alone.out);
    EXPECT_NE(outcome.out.find(": heard by 2 of 2 ("), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    CombineAgain, CopiesCountedTwice,
    ::testing::Values(
        CountedTwice{"OneOfItsCopiesAfterIt",
                     {"ab.jsonl", "north.wav.jsonl"},
                     "ab.jsonl",
                     "north.wav.jsonl: north.wav is already combined in ab.jsonl (east.wav, "
                     "north.wav)"},
        CountedTwice{"OneOfItsCopiesBeforeIt",
                     {"east.wav.jsonl", "ab.jsonl"},
                     "ab.jsonl",
                     "east.wav.jsonl: east.wav is already combined in ab.jsonl (east.wav, "
                     "north.wav)"},
        CountedTwice{"ItselfTwice",
                     {"ab.jsonl", "ab.jsonl"},
                     "ab.jsonl",
                     "ab.jsonl: east.wav, north.wav are already combined in ab.jsonl "
                     "(east.wav, north.wav)"},
        CountedTwice{"AnotherCombinedCopySharingOne",
                     {"ab.jsonl", "bc.jsonl"},
                     "bc.jsonl",
                     "ab.jsonl: east.wav is already combined in bc.jsonl (south.wav, east.wav)"}),
    [](const ::testing::TestParamInfo<CountedTwice>& info) { return info.param.name; });

}  // namespace

// A combined frame's line as --combine --json writes it, with its first field heard.
std::string combinedLine(const std::string& recordingStart, const std::string& heardBy) {
    std::string line = R"({"combined":true,"recording_start":")" + recordingStart +
                       R"(","start":5,"end":25,"origin":5,"margin":40,"decided":true,"copies":)" +
                       heardBy + R"(,"combined_from":["A","B"],"fields":[)";
    line += R"({"text":"86","characters":[{"symbol":"8","confidence":0.9,)"
            R"("log_likelihoods":{"8":0,"3":-2}},{"symbol":"6","confidence":0.9,)"
            R"("log_likelihoods":{"6":0,"B":-2}}]})";
    for (int field = 1; field < 11; ++field) {
        line += R"(,{"text":null,"characters":[]})";
    }
    return line + "]}\n";
}

// A file of frames combined before holds a copy per pass, each standing for the copies it was
// combined from; a frame it gives is heard by those of them that heard it.
TEST(CombinedCopies, ReadBackAsACopyPerPassWithTheirCopiesNames) {
    std::istringstream in(combinedLine("2026-12-11T10:00:00Z", R"(["A"])") +
                          combinedLine("2026-12-11T11:40:00Z", R"(["A","B"])") +
                          combinedLine("2026-12-11T10:00:00Z", R"(["B",7])"));
    std::ostringstream messages;
    cw::JsonCopyRead read = cw::readJsonCopies(in, "ab.jsonl", heard::beaconLayout(), messages);
    EXPECT_EQ(messages.str(),
              "veskar-cw: ab.jsonl:3: \"copies\" holds something other than a name; line left "
              "out\n");
    EXPECT_EQ(read.badLines, 1);
    ASSERT_EQ(read.copies.size(), 2U);
    for (const cw::TimedCopy& copy : read.copies) {
        EXPECT_EQ(copy.copy.name, "A+B");
        EXPECT_EQ(copy.sources, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(copy.file, "ab.jsonl");
        ASSERT_EQ(copy.copy.frames.size(), 1U);
        EXPECT_DOUBLE_EQ(copy.endUtc, copy.copy.startUtc + 25);
    }
    EXPECT_EQ(read.copies[0].frameSources, (std::vector<std::vector<std::string>>{{"A"}}));
    EXPECT_EQ(read.copies[1].frameSources, (std::vector<std::vector<std::string>>{{"A", "B"}}));

    const std::vector<cw::TimedCopy> pass{read.copies[0]};
    std::ostringstream out;
    cw::writeCombined(out, pass, morse::combine({pass[0].copy}, heard::beaconLayout()),
                      cw::CombinedContext{0.5, heard::beaconLayout()});
    EXPECT_EQ(linesOf(out.str()).at(0), "# combined from 2 copies: A, B; 1 frame");
    EXPECT_EQ(linesOf(out.str()).at(1).rfind("# 2026-12-11T10:00:05Z: heard by 1 of 2 (A), ", 0),
              0U)
        << out.str();
}
