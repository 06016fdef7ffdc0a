// SPDX-License-Identifier: MIT
// A frame is reported only when it explains its stretch far better than noise or any other
// Morse text at its speed; every character is weighed against the whole alphabet.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Recordings.h"
#include "morse/Decoder.h"

namespace morse::testing {
namespace {

// frames collects the frames reported; notFrames collects the stretches the decoder weighed and
// rejected, passed in by the constructor's last callback.
struct Heard {
    std::vector<HeardFrame> frames;
    std::vector<HeardFrame> notFrames;
};

// Pushes the samples in blocks of 3000, the last one shorter (10000 samples go as 3000, 3000, 3000
// and 1000), so frames span block boundaries; finish() follows the last block.
Heard decodeAll(const std::vector<float>& samples, double rate) {
    Heard heard;
    Decoder decoder(
        rate, beacon(), [&](const HeardFrame& frame) { heard.frames.push_back(frame); }, {},
        [&](const HeardFrame& stretch) { heard.notFrames.push_back(stretch); });
    constexpr std::size_t block = 3000;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        decoder.push(samples.data() + at, std::min(block, samples.size() - at));
    }
    decoder.finish();
    return heard;
}

// Baseline for these tests: 8000 Hz, 5% jitter, and the given speed, SNR and seed.
generator::Signal keyedAt(double wpm, double snrDb, unsigned seed = 1) {
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.wpm = wpm;
    signal.snrDb = snrDb;
    signal.jitter = 0.05;
    signal.seed = seed;
    return signal;
}

// Builds a frame's keyed text as the word VOKA and each field after a space: {"86", "A6"} gives
// "VOKA 86 A6".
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

// Each text is keyed at two SNRs and two speeds, four recordings in all; any frame is a failure,
// and each rejected stretch must be undecided with at least one of its two margins below its
// threshold.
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

// The cases include another beacon's hex groups under its own word and a frame's fields without
// the word or with "HI" in its place, so field-shaped groups alone never make a frame.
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
    // Four minutes of noise follow two frames at 0 and -8 dB; both frames must be decided with
    // each margin at its threshold or above, and each must start before the last keyed frame ends,
    // so none comes from the tail.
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

// Fifteen minutes with nothing keyed, at either SNR setting, must give no frame.
TEST(FrameDecision, NoiseAloneForALongStretchGivesNoFrame) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    for (const double snrDb : {-5.0, 5.0}) {
        generator::Signal signal = keyedAt(20, snrDb, 11);
        signal.leadSeconds = 900;
        const Heard heard = decodeAll(generator::generate(signal, {}).samples, 8000);
        EXPECT_TRUE(heard.frames.empty()) << snrDb;
    }
}

// Another station's text that matches the word's keying is weighed by its word alone first:
// where the word already loses to other Morse text, the stretch is reported as that word,
// and no field of it is decoded.
TEST(FrameDecision, AWordThatLosesToOtherTextIsRejectedAlone) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    const generator::Recording recording = generator::generateText(
        keyedAt(20, 3), {"DL1ABC DE G4XYZ GM OM TNX FER CALL UR RST 599 599 NAME JOHN QTH LONDON "
                         "HW? AR DL1ABC DE G4XYZ K"});
    const Heard heard = decodeAll(recording.samples, 8000);
    EXPECT_TRUE(heard.frames.empty());
    // A stretch rejected on its word alone has its margin equal to its word margin, below the word
    // threshold, and no field heard.
    const auto rejectedAlone = [](const HeardFrame& stretch) {
        return stretch.margin < wordDecisionMargin && stretch.margin == stretch.wordMargin &&
               std::none_of(stretch.fields.begin(), stretch.fields.end(),
                            [](const HeardField& field) { return field.heard(); });
    };
    EXPECT_TRUE(std::any_of(heard.notFrames.begin(), heard.notFrames.end(), rejectedAlone));
    // The word's length at 20 wpm, at 1.2 / 20 = 0.06 s a unit; a stretch rejected alone must last
    // under 1.2 times that, so no fields were taken into it.
    const double wordSeconds = unitsOf("VOKA") * 1.2 / 20;
    for (const HeardFrame& stretch : heard.notFrames) {
        if (rejectedAlone(stretch)) {
            EXPECT_LT(stretch.end - stretch.start, wordSeconds * 1.2) << stretch.start;
        }
    }
}

// sent holds the fields as keyed, field the index of the one holding a letter, and heard that
// letter.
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
    // Every field must read back as keyed, only the altered field may fail hexadecimal(), and its
    // letter must be heard at a confidence over 0.9.
    const WrongSymbol& c = GetParam();
    const generator::Recording recording =
        generator::generateText(keyedAt(20, 0, 5), {frameText(c.sent)});
    const Heard heard = decodeAll(recording.samples, 8000);
    ASSERT_EQ(heard.frames.size(), 1U);
    const HeardFrame& frame = heard.frames[0];
    for (std::size_t f = 0; f < beacon().widths.size(); ++f) {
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

// The letter is put into a two-digit field, into the four-digit field 5 and into the last field,
// 10.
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

// Of the characters shown as near certain, none is wrong; of those shown at 0.9 or more, at
// least nine in ten are right (the full reliability table is the benchmark's).
TEST(Calibration, ACharacterShownAsSureIsRight) {
    // Four seeds at -7, -9 and -11 dB, with 8% jitter and 6 dB fading over 9 s, key two random
    // frames each; characters above 0.999 must all be right and number more than ten, and those at
    // 0.9 or above must be at least 90% right.
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    int sure = 0, likely = 0, likelyRight = 0;
    for (const unsigned seed : {1U, 2U, 3U, 4U}) {
        for (const double snrDb : {-7.0, -9.0, -11.0}) {
            generator::Signal signal = keyedAt(25, snrDb, seed);
            signal.jitter = 0.08;
            signal.fadeDb = 6;
            signal.fadeSeconds = 9;
            std::mt19937 random(seed);
            const std::vector<generator::FrameText> sent{generator::randomFrame(random),
                                                         generator::randomFrame(random)};
            const generator::Recording recording = generator::generate(signal, sent);
            for (const HeardFrame& frame : decodeAll(recording.samples, 8000).frames) {
                // A decoded frame is compared with the sent frame starting within 3 s of it; a
                // frame with none is skipped, not counted.
                const auto near = std::find_if(recording.sent.begin(), recording.sent.end(),
                                               [&](const generator::SentFrame& s) {
                                                   return std::abs(s.start - frame.start) < 3;
                                               });
                if (near == recording.sent.end()) {
                    continue;
                }
                for (std::size_t f = 0; f < frame.fields.size(); ++f) {
                    const std::vector<HeardCharacter>& heard = frame.fields[f].characters;
                    for (std::size_t c = 0; c < heard.size(); ++c) {
                        // Characters are compared by position within the same field of the matched
                        // sent frame.
                        const bool right = heard[c].symbol == near->fields[f][c];
                        if (heard[c].confidence > 0.999) {
                            ++sure;
                            EXPECT_TRUE(right) << "seed " << seed << ", " << snrDb << " dB, field "
                                               << f << ", digit " << c;
                        }
                        if (heard[c].confidence >= 0.9) {
                            ++likely;
                            likelyRight += right ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(sure, 10);
    EXPECT_GE(likelyRight, 0.9 * likely);
}

struct Layout {
    const char* name;
    FrameLayout layout;
    std::string sent;  // the word and the fields, as keyed
};

class AnyLayout : public ::testing::TestWithParam<Layout> {};

// The decoder knows no frame of its own: it finds frames of the layout it is given, and
// those of no other.
TEST_P(AnyLayout, DecodesItsFramesAndNoOthers) {
    const Layout& c = GetParam();
    generator::Signal signal = keyedAt(20, -3, 9);
    const std::string beaconFrame = frameText(secondFrame);
    const generator::Recording recording =
        generator::generateText(signal, {c.sent, beaconFrame, c.sent});
    std::vector<HeardFrame> frames;
    Decoder decoder(8000, c.layout, [&](const HeardFrame& frame) { frames.push_back(frame); });
    decoder.push(recording.samples.data(), recording.samples.size());
    decoder.finish();

    ASSERT_EQ(frames.size(), 2U);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The text is rebuilt from the layout's word and the decoded fields, joined by spaces, to
        // compare with what was keyed.
        std::string heard = c.layout.word;
        for (const HeardField& field : frames[i].fields) {
            heard += ' ' + field.text;
        }
        EXPECT_EQ(heard, c.sent);
        EXPECT_TRUE(frames[i].wordHeard);
        EXPECT_GE(frames[i].margin, decisionMargin);
        EXPECT_NEAR(frames[i].start, recording.sent[i == 0 ? 0 : 2].start, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WordsAndWidths, AnyLayout,
    ::testing::Values(Layout{"short_word_odd_widths", {"QX", {3, 1, 5}, {}}, "QX 3A0 F 12B4C"},
                      Layout{"long_word_many_fields",
                             {"RS40", {2, 2, 2, 2, 2, 2, 2, 2}, {}},
                             "RS40 01 23 45 67 89 AB CD EF"},
                      Layout{"one_wide_field", {"ZZ", {8}, {"W"}}, "ZZ DEADBEEF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLayout {
    const char* name;
    FrameLayout layout;
};

class UnusableLayout : public ::testing::TestWithParam<BadLayout> {};

// A layout that usable() refuses must also make the Decoder constructor throw invalid_argument;
// the beacon layout stays usable as a control.
TEST_P(UnusableLayout, IsRefused) {
    EXPECT_FALSE(GetParam().layout.usable());
    EXPECT_THROW(Decoder(8000, GetParam().layout, [](const HeardFrame&) {}), std::invalid_argument);
    EXPECT_TRUE(beacon().usable());
}

// Refused layouts: an empty word, a character without Morse code, no fields, a field of width 0, a
// width of 9 where 8 decodes above, and one entry in the third list for two fields.
INSTANTIATE_TEST_SUITE_P(WordsAndWidths, UnusableLayout,
                         ::testing::Values(BadLayout{"no_word", {"", {2}, {}}},
                                           BadLayout{"a_letter_morse_lacks", {"V*KA", {2}, {}}},
                                           BadLayout{"no_field", {"VOKA", {}, {}}},
                                           BadLayout{"a_field_of_no_digit", {"VOKA", {2, 0}, {}}},
                                           BadLayout{"a_field_too_wide", {"VOKA", {9}, {}}},
                                           BadLayout{"names_not_one_a_field",
                                                     {"VOKA", {2, 2}, {"H0"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morse::testing
