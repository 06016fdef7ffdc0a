// SPDX-License-Identifier: MIT
#include "heard/HeardFrames.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace heard {
namespace {

// Each character is heard at the given confidence, with 8 as the alternative of a 0 and 0 as that
// of any other character, at the remaining confidence; the default 0.9999 keeps the characters out
// of the doubts.
morse::HeardField fieldOf(const std::string& text, double confidence = 0.9999) {
    morse::HeardField field;
    field.text = text;
    for (const char c : text) {
        field.characters.push_back({c, confidence, c == '0' ? '8' : '0', 1 - confidence, 0, {}});
    }
    return field;
}

morse::HeardFrame frameOf(const std::vector<morse::HeardField>& fields) {
    morse::HeardFrame frame;
    frame.fields = fields;
    // Fields not given are padded as unheard, up to the frame's field count.
    frame.fields.resize(check::fieldCount);
    // The start of 12.6 s is the offset HeardTime checks.
    frame.start = 12.6;
    return frame;
}

// The layout the frames are read with must match the checker's frame field by field: its word,
// each width from the field's digit count, each name.
TEST(BeaconLayout, IsTheEnginesFrame) {
    const morse::FrameLayout layout = beaconLayout();
    EXPECT_EQ(layout.word, check::frameWord);
    ASSERT_EQ(layout.widths.size(), check::fieldCount);
    ASSERT_EQ(layout.names.size(), check::fieldCount);
    for (std::size_t f = 0; f < check::fieldCount; ++f) {
        EXPECT_EQ(layout.widths[f], check::frameFields[f].digits);
        EXPECT_EQ(layout.names[f], check::frameFields[f].name);
    }
    EXPECT_TRUE(layout.usable());
}

struct BoxCase {
    const char* name;
    morse::HeardField field;
    std::string box;
};

class BoxTexts : public ::testing::TestWithParam<BoxCase> {};

// Three fields are given, so the fourth stays unheard; only the second changes from case to case.
TEST_P(BoxTexts, HoldOnlyNumbersHeard) {
    const morse::HeardFrame frame = frameOf({fieldOf("86"), GetParam().field, fieldOf("00")});
    const check::FrameTexts texts = boxTexts(frame);
    EXPECT_EQ(texts[0], "86");
    EXPECT_EQ(texts[1], GetParam().box);
    EXPECT_EQ(texts[2], "00");
    EXPECT_EQ(texts[3], "");  // not heard
}

// A6 is hexadecimal and is kept even when each character is heard at only 0.6; AT holds T, which
// is no hex digit, so its box stays empty, as does an unheard field.
INSTANTIATE_TEST_SUITE_P(Fields, BoxTexts,
                         ::testing::Values(BoxCase{"hexadecimal", fieldOf("A6"), "A6"},
                                           BoxCase{"doubtful_but_hexadecimal", fieldOf("A6", 0.6),
                                                   "A6"},
                                           BoxCase{"a_letter_for_a_digit", fieldOf("AT"), ""},
                                           BoxCase{"not_heard", morse::HeardField{}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the default mark, fieldOf's 0.9999 is not a doubt; AT at 0.5 is below it but holds no number,
// so it is left out; only the 3 of 1234, at 0.7, counts, as field 2, digit 2, keeping its
// alternative B.
TEST(Doubts, AreTheCharactersBelowTheMarkInFieldsThatHoldANumber) {
    morse::HeardField mixed = fieldOf("1234");
    mixed.characters[2].confidence = 0.7;
    mixed.characters[2].alternative = 'B';
    mixed.characters[2].alternativeConfidence = 0.25;
    const morse::HeardFrame frame = frameOf({fieldOf("86"), fieldOf("AT", 0.5), mixed});
    const std::vector<Doubt> doubts = doubtsOf(frame);
    ASSERT_EQ(doubts.size(), 1U);
    EXPECT_EQ(doubts[0].field, 2U);
    EXPECT_EQ(doubts[0].digit, 2U);
    EXPECT_EQ(doubts[0].character.symbol, '3');
    EXPECT_EQ(doubts[0].character.alternative, 'B');
}

// At 0.99, 86 (0.995) and 00 (1.0) are above, so only the two characters of A6 (0.98) count; at
// 1.0 the four of 86 and A6 count but 00, at exactly 1.0, does not, so a doubt is strictly under
// the floor.
TEST(Doubts, BelowAFloorTakeEveryCharacterUnderIt) {
    const morse::HeardFrame frame =
        frameOf({fieldOf("86", 0.995), fieldOf("A6", 0.98), fieldOf("00", 1.0)});
    EXPECT_EQ(doubtsOf(frame, 0.99).size(), 2U);  // A and 6 of the second box
    EXPECT_EQ(doubtsOf(frame, 1.0).size(), 4U);   // all but the sure ones
}

struct UncheckedCase {
    const char* name;
    std::array<bool, check::fieldCount> checkedByHand;
    double least;
};

class LeastUnchecked : public ::testing::TestWithParam<UncheckedCase> {};

// At floor 1.0 every character of the three boxes is a doubt: 0.995, 0.62 and 0.97; the result is
// the least of those in boxes not checked by hand.
TEST_P(LeastUnchecked, LeavesOutTheBoxesTheOperatorChecked) {
    const morse::HeardFrame frame =
        frameOf({fieldOf("86", 0.995), fieldOf("A6", 0.62), fieldOf("00", 0.97)});
    EXPECT_DOUBLE_EQ(leastUncheckedConfidence(doubtsOf(frame, 1.0), GetParam().checkedByHand),
                     GetParam().least);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LeastUnchecked,
    ::testing::Values(UncheckedCase{"none_checked", {}, 0.62},
                      UncheckedCase{"doubtful_box_checked", {false, true}, 0.97},
                      UncheckedCase{"all_doubtful_checked", {false, true, true}, 0.995},
                      UncheckedCase{"all_checked", {true, true, true}, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts 30, 10, 20 and 5 with frame 2 undecided give frames 3, 1 and 0, ordered by start (5, 10,
// 30), as pointers into the vector itself; an empty list gives an empty one.
TEST(FramesToCheck, AreTheDecidedOnesInTimeOrder) {
    std::vector<morse::HeardFrame> frames(4, frameOf({fieldOf("86")}));
    const std::array<double, 4> starts{30, 10, 20, 5};
    const std::array<bool, 4> decided{true, true, false, true};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].start = starts[i];
        frames[i].decided = decided[i];
    }
    const std::vector<const morse::HeardFrame*> checked = framesToCheck(frames);
    ASSERT_EQ(checked.size(), 3U);
    EXPECT_EQ(checked[0], &frames[3]);
    EXPECT_EQ(checked[1], &frames[1]);
    EXPECT_EQ(checked[2], &frames[0]);
    EXPECT_TRUE(framesToCheck({}).empty());
}

// Without a recording start there is no time; with one, the 12.6 s offset goes through
// timeInRecording and is cut to whole seconds, so it falls from start + 12 to start + 13.
TEST(HeardTime, IsTheRecordingsStartPlusTheFramesOffset) {
    const morse::HeardFrame frame = frameOf({fieldOf("86")});
    EXPECT_FALSE(heardTime(frame, std::nullopt));
    const morse::UtcSeconds start = 1'797'000'000;
    const std::optional<std::time_t> time = heardTime(frame, start);
    ASSERT_TRUE(time);
    EXPECT_EQ(*time, static_cast<std::time_t>(*morse::timeInRecording(start, 12.6)));
    EXPECT_GE(*time, start + 12);
    EXPECT_LE(*time, start + 13);
}

}  // namespace
}  // namespace heard
