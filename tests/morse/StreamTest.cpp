// SPDX-License-Identifier: MIT
// The decoder as a live source feeds it: audio in pieces of any size as it is heard.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Recordings.h"

namespace morse::testing {
namespace {

// A band with the beacon at -3 dB and a keyed station beside it, at 8 kHz.
generator::Recording busyBand(generator::Signal& signal) {
    signal.sampleRate = 8000;
    signal.wpm = 25;
    signal.snrDb = -3;
    signal.jitter = 0.03;
    signal.amplitude = 0.05;
    signal.gapSeconds = 4;
    signal.tailSeconds = 12;
    generator::Recording recording = generator::generate(signal, {firstFrame, secondFrame});
    generator::Interferer station;
    station.toneHz = 1300;
    station.levelDb = 10;
    station.text = "CQ CQ DE DL1ABC DL1ABC K";
    station.wpm = 18;
    generator::addInterferers(recording.samples, signal, {station});
    return recording;
}

struct Pushed {
    std::vector<HeardFrame> frames;
    std::vector<double> heardAt;  // seconds of audio pushed when each frame came out
};

Pushed pushInPieces(const std::vector<float>& samples, double rate, unsigned seed) {
    Pushed out;
    std::size_t at = 0;
    Decoder decoder(rate, beacon(), [&](const HeardFrame& frame) {
        out.frames.push_back(frame);
        out.heardAt.push_back(static_cast<double>(at) / rate);
    });
    std::mt19937 random(seed);
    // From a single sample to more than a second.
    std::uniform_int_distribution<std::size_t> size(1, 12000);
    while (at < samples.size()) {
        const std::size_t count = std::min(size(random), samples.size() - at);
        decoder.push(samples.data() + at, count);
        at += count;
    }
    decoder.finish();
    return out;
}

class Stream : public ScratchFolder {};

// Whatever pieces the audio comes in, the frames are those of the whole recording, to the
// last digit of every confidence.
TEST_F(Stream, PiecesOfAnySizeGiveTheFramesOfTheWholeFile) {
    generator::Signal signal;
    const generator::Recording recording = busyBand(signal);
    const DecodeResult whole =
        decodeFile(writeFloats("band.wav", recording.samples, signal.sampleRate), beaconOptions());
    ASSERT_EQ(whole.frames.size(), 2U);
    for (const unsigned seed : {1U, 2U, 3U}) {
        const std::vector<HeardFrame> frames =
            pushInPieces(recording.samples, signal.sampleRate, seed).frames;
        ASSERT_EQ(frames.size(), whole.frames.size()) << "seed " << seed;
        for (std::size_t n = 0; n < frames.size(); ++n) {
            EXPECT_EQ(frames[n].start, whole.frames[n].start) << "seed " << seed;
            EXPECT_EQ(frames[n].end, whole.frames[n].end) << "seed " << seed;
            EXPECT_EQ(frames[n].confidence(), whole.frames[n].confidence()) << "seed " << seed;
            EXPECT_EQ(textsOf(frames[n]), textsOf(whole.frames[n])) << "seed " << seed;
        }
    }
}

// A frame comes out a moment after its last element, not when a frame of the longest kind
// would have ended, nor when the recording ends.
TEST(StreamLatency, AFrameComesOutSoonAfterItsLastElement) {
    generator::Signal signal;
    const generator::Recording recording = busyBand(signal);
    const Pushed pushed = pushInPieces(recording.samples, signal.sampleRate, 4);
    ASSERT_EQ(pushed.frames.size(), 2U);
    for (std::size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(textsOf(pushed.frames[n]), recording.sent[n].fields);
        EXPECT_LT(pushed.heardAt[n] - recording.sent[n].end, 2.5) << "frame " << n;
    }
}

}  // namespace
}  // namespace morse::testing
