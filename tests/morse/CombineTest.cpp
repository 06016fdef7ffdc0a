// SPDX-License-Identifier: MIT
// Copies of one pass from several stations, combined character by character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recordings.h"
#include "morse/Combine.h"

namespace morse::testing {
namespace {

constexpr double passStart = 1.8e9;  // a moment in 2027 on the common clock

struct Station {
    const char* name;
    double clockError;  // seconds the station's clock is ahead
    double toneHz;
    unsigned seed;
    double cutStartSeconds = 0;  // the recording began this late into the pass
};

// A station's copy of the pass: every frame it heard, decided or not.
Copy copyOf(const Station& station, double snrDb, const std::vector<generator::FrameText>& sent) {
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.wpm = 20;
    signal.snrDb = snrDb;
    signal.jitter = 0.03;
    signal.toneHz = station.toneHz;
    signal.seed = station.seed;
    signal.cutStartSeconds = station.cutStartSeconds;
    const generator::Recording recording = generator::generate(signal, sent);
    Copy copy;
    copy.name = station.name;
    copy.startUtc = passStart + station.cutStartSeconds + station.clockError;
    const auto keep = [&copy](const HeardFrame& frame) { copy.frames.push_back(frame); };
    Decoder decoder(signal.sampleRate, beacon(), keep, {}, keep);
    decoder.push(recording.samples.data(), recording.samples.size());
    decoder.finish();
    return copy;
}

std::vector<generator::FrameText> textsOf(const std::vector<CombinedFrame>& combined) {
    std::vector<generator::FrameText> texts;
    texts.reserve(combined.size());
    for (const CombinedFrame& c : combined) {
        texts.push_back(testing::textsOf(c.frame));
    }
    return texts;
}

// Three stations, each too weak alone to be sure of its frames (a few characters wrong, a
// frame's confidence 0.05 to 0.5), clocks up to 2 s off either way: the frames come out
// exact, far surer than any copy, each character heard by all three.
TEST(Combine, WeakCopiesAddUpToExactFrames) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    const std::vector<generator::FrameText> sent{firstFrame, secondFrame};
    const std::vector<Copy> copies{copyOf({"A", -2, 700, 11}, -11, sent),
                                   copyOf({"B", 0, 900, 12}, -11, sent),
                                   copyOf({"C", 1.8, 1100, 13}, -11, sent)};
    const std::vector<CombinedFrame> combined = combine(copies, beacon());
    ASSERT_EQ(combined.size(), 2U);
    EXPECT_EQ(textsOf(combined), sent);
    for (const CombinedFrame& c : combined) {
        EXPECT_TRUE(c.frame.decided);
        EXPECT_EQ(c.copies, (std::vector<int>{0, 1, 2}));
        EXPECT_GT(c.frame.confidence(), 0.9);
        for (const Copy& copy : copies) {
            for (const HeardFrame& frame : copy.frames) {
                EXPECT_GT(c.frame.confidence(), frame.confidence());
            }
        }
        EXPECT_EQ(c.heardBy[5][3].size(), 3U);
    }
    EXPECT_NEAR(combined[0].startUtc, passStart + 1, 2);
}

struct Apart {
    const char* name;
    std::vector<generator::FrameText> second;  // what the second station heard
    double secondLate;                         // and how much later its recording began
};

class FramesApart : public ::testing::TestWithParam<Apart> {};

// Copies of different frames are never one frame: not when the same moment holds other
// fields, nor when the same fields come 30 s apart.
TEST_P(FramesApart, StayApart) {
    const Apart& apart = GetParam();
    Station second{"B", apart.secondLate, 900, 22};
    const std::vector<Copy> copies{copyOf({"A", 0, 700, 21}, 0, {firstFrame, secondFrame}),
                                   copyOf(second, 0, apart.second)};
    const std::vector<CombinedFrame> combined = combine(copies, beacon());
    ASSERT_EQ(combined.size(), 4U);
    for (const CombinedFrame& c : combined) {
        EXPECT_EQ(c.copies.size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Combine, FramesApart,
    ::testing::Values(Apart{"other_fields_at_the_same_moment", {secondFrame, firstFrame}, 0},
                      Apart{"the_same_fields_30_s_later", {firstFrame, secondFrame}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// A station whose recording began late heard the first fields of the first frame not at
// all: they come from the other station alone, the rest from both.
TEST(Combine, ACharacterHeardByOneCopyIsThatCopysAlone) {
    const std::vector<generator::FrameText> sent{firstFrame, secondFrame};
    const std::vector<Copy> copies{copyOf({"A", 0, 700, 31}, 0, sent),
                                   copyOf({"B", 1, 900, 32, 6}, 0, sent)};
    const std::vector<CombinedFrame> combined = combine(copies, beacon());
    ASSERT_EQ(combined.size(), 2U);
    EXPECT_EQ(textsOf(combined), sent);
    const CombinedFrame& first = combined[0];
    EXPECT_EQ(first.copies, (std::vector<int>{0, 1}));
    ASSERT_EQ(first.heardBy[0][0].size(), 1U);
    EXPECT_EQ(first.heardBy[0][0][0].copy, 0);
    EXPECT_EQ(first.heardBy[10][1].size(), 2U);
}

}  // namespace
}  // namespace morse::testing
