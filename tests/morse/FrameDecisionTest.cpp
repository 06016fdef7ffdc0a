// SPDX-License-Identifier: MIT
// A frame is reported only when it explains its stretch far better than noise or any other
// Morse text at its speed; every character is weighed against the whole alphabet.
#include <string>
#include <vector>

#include "Recordings.h"
#include "morse/Decoder.h"

namespace morse::testing {
namespace {

struct Heard {
    std::vector<HeardFrame> frames;
    std::vector<HeardFrame> notFrames;
};

Heard decodeAll(const std::vector<float>& samples, double rate) {
    Heard heard;
    Decoder decoder(
        rate, [&](const HeardFrame& frame) { heard.frames.push_back(frame); }, {},
        [&](const HeardFrame& stretch) { heard.notFrames.push_back(stretch); });
    constexpr std::size_t block = 3000;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        decoder.push(samples.data() + at, std::min(block, samples.size() - at));
    }
    decoder.finish();
    return heard;
}

generator::Signal keyedAt(double wpm, double snrDb, unsigned seed = 1) {
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.wpm = wpm;
    signal.snrDb = snrDb;
    signal.jitter = 0.05;
    signal.seed = seed;
    return signal;
}

std::string frameText(const generator::FrameText& fields) {
    std::string text = "VOKA";
    for (const std::string& field : fields) {
        text += ' ' + field;
    }
    return text;
}

struct OtherText {
    const char* name;
    std::vector<std::string> texts;
};

class OtherMorseText : public ::testing::TestWithParam<OtherText> {};

TEST_P(OtherMorseText, IsNoFrame) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    for (const double snrDb : {3.0, -6.0}) {
        for (const double wpm : {15.0, 24.0}) {
            const generator::Recording recording =
                generator::generateText(keyedAt(wpm, snrDb), GetParam().texts);
            const Heard heard = decodeAll(recording.samples, 8000);
            for (const HeardFrame& frame : heard.frames) {
                ADD_FAILURE() << "a frame at " << frame.start << " s, margin " << frame.margin
                              << ", at " << snrDb << " dB, " << wpm << " wpm";
            }
            for (const HeardFrame& stretch : heard.notFrames) {
                EXPECT_FALSE(stretch.decided);
                EXPECT_TRUE(stretch.margin < decisionMargin ||
                            stretch.wordMargin < wordDecisionMargin);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    CallSignsQsoNumbersAndOtherBeacons, OtherMorseText,
    ::testing::Values(
        OtherText{"call_signs", {"CQ CQ CQ DE DL1ABC DL1ABC K", "VVV DE OK1KA OK1KA 73 SK"}},
        OtherText{"qso",
                  {"DL1ABC DE G4XYZ GM OM TNX FER CALL UR RST 599 599 NAME JOHN QTH LONDON "
                   "HW? AR DL1ABC DE G4XYZ K"}},
        // Another satellite's beacon: hexadecimal groups after its own word.
        OtherText{"other_beacon_hex",
                  {"RS40 4C 0A 4E AE 39 BE11 DE17 EA 97 99 EB",
                   "RS40 1F 22 0E A3 39 BE11 DE17 EA 97 99 EB"}},
        // The same groups as a frame's fields, and the word missing or another in its place.
        OtherText{
            "fields_without_the_word",
            {"HI 12 34 56 78 90 1234 5678 AB CD EF 00", "12 34 56 78 90 1234 5678 AB CD EF 00"}},
        OtherText{"numbers", {"599 73 88 1234 5678 90 12 = 2026/12/13 14:05"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames of a pass are decided, each with its margin, and the long stretch of noise
// after the pass gives none.
TEST(FrameDecision, APassIsDecidedAndTheNoiseAfterItIsNot) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    for (const double snrDb : {0.0, -8.0}) {
        generator::Signal signal = keyedAt(20, snrDb, 3);
        signal.tailSeconds = 240;
        const generator::Recording recording =
            generator::generate(signal, {firstFrame, secondFrame});
        const Heard heard = decodeAll(recording.samples, 8000);
        ASSERT_EQ(heard.frames.size(), 2U) << snrDb;
        for (const HeardFrame& frame : heard.frames) {
            EXPECT_TRUE(frame.decided);
            EXPECT_GE(frame.margin, decisionMargin);
            EXPECT_GE(frame.wordMargin, wordDecisionMargin);
            EXPECT_LT(frame.start, recording.sent.back().end);
        }
    }
}

TEST(FrameDecision, NoiseAloneForALongStretchGivesNoFrame) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    for (const double snrDb : {-5.0, 5.0}) {
        generator::Signal signal = keyedAt(20, snrDb, 11);
        signal.leadSeconds = 900;
        const Heard heard = decodeAll(generator::generate(signal, {}).samples, 8000);
        EXPECT_TRUE(heard.frames.empty()) << snrDb;
    }
}

struct WrongSymbol {
    const char* name;
    generator::FrameText sent;
    std::size_t field;
    char heard;
};

class NotADigit : public ::testing::TestWithParam<WrongSymbol> {};

// A letter keyed where a digit belongs is heard as that letter, and the field holds no
// number; the other fields are as sent.
TEST_P(NotADigit, LeavesItsFieldWithoutANumber) {
    const WrongSymbol& c = GetParam();
    const generator::Recording recording =
        generator::generateText(keyedAt(20, 0, 5), {frameText(c.sent)});
    const Heard heard = decodeAll(recording.samples, 8000);
    ASSERT_EQ(heard.frames.size(), 1U);
    const HeardFrame& frame = heard.frames[0];
    for (std::size_t f = 0; f < fieldCount; ++f) {
        EXPECT_EQ(frame.fields[f].text, c.sent[f]) << f;
        EXPECT_EQ(frame.fields[f].hexadecimal(), f != c.field) << f;
    }
    bool found = false;
    for (const HeardCharacter& character : frame.fields[c.field].characters) {
        if (character.symbol == c.heard) {
            found = true;
            EXPECT_GT(character.confidence, 0.9);
        }
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    LettersAmongDigits, NotADigit,
    ::testing::Values(
        WrongSymbol{"t_for_a_digit",
                    {"86", "AT", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"},
                    1,
                    'T'},
        WrongSymbol{"n_in_a_long_field",
                    {"86", "A6", "00", "7F", "C0", "12N4", "2B75", "90", "8F", "80", "80"},
                    5,
                    'N'},
        WrongSymbol{"i_in_the_last_field",
                    {"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "I0"},
                    10,
                    'I'}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morse::testing
