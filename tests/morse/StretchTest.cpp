// SPDX-License-Identifier: MIT
// What the Recording window draws and plays: the spectrogram and a stretch of a recording.
#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "Recordings.h"
#include "morse/Decoder.h"
#include "morse/Stretch.h"
#include "morse/Waterfall.h"

namespace morse {
namespace {

using Stretch = testing::ScratchFolder;

// A sine of peak 0.5, so its mean square is about 0.125.
std::vector<float> sine(double hz, double rate, std::size_t count) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
    }
    return samples;
}

// The mean square of the samples, used to compare loudness before and after filtering.
double power(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return sum / static_cast<double>(samples.size());
}

// readStretch takes a start and an end in seconds. From 1.0 to 3.5 is 2.5 s, which is 20000
// samples at 8000 Hz. The stereo file still gives one sample per frame.
TEST_F(Stretch, ReadsTheSecondsAskedForClippedToTheRecording) {
    const std::string path = write("two.wav", quickSignal(), {testing::firstFrame}, SF_FORMAT_WAV,
                                   /*channels=*/2);
    const AudioStretch middle = readStretch(path, 1.0, 3.5);
    EXPECT_EQ(middle.sampleRate, 8000);
    EXPECT_EQ(middle.samples.size(), 20000U);
    // A start before zero is clipped to the recording's start, so only 0 to 1 s (8000 samples) is
    // returned.
    const AudioStretch start = readStretch(path, -2.0, 1.0);
    EXPECT_EQ(start.samples.size(), 8000U);
    // A missing file throws AudioError rather than returning an empty stretch.
    EXPECT_THROW(readStretch((dir / "missing.wav").string(), 0, 1), AudioError);
}

// A NaN or a huge sample in a stretch is played as silence: the rest of it still sounds.
TEST_F(Stretch, SamplesThatAreNoSoundArePlayedAsSilence) {
    // Three bad samples are placed in one second of an 800 Hz tone.
    std::vector<float> samples = sine(800, 8000, 8000);
    samples[100] = NAN;
    samples[200] = 1e6F;
    samples[300] = -INFINITY;
    AudioStretch stretch = readStretch(writeFloats("bad.wav", samples, 8000), 0, 1);
    bandPass(stretch, 800, 100);
    normalise(stretch, 0.5F);
    ASSERT_EQ(stretch.samples.size(), 8000U);
    for (const float s : stretch.samples) {
        ASSERT_TRUE(std::isfinite(s));
    }
    // The NaN, infinity and spike must not swamp the result after normalising. The tone must keep
    // a clear share of the 0.125 that a full 0.5-peak sine has.
    EXPECT_GT(power(stretch.samples), 0.05);
}

// A tone at the centre of a 150 Hz band keeps its power within 10%. A tone 1200 Hz away keeps
// under 1%.
TEST(BandPass, KeepsTheToneAndWeakensTheRest) {
    AudioStretch tone{sine(800, 8000, 8000), 8000};
    AudioStretch far{sine(2000, 8000, 8000), 8000};
    const double before = power(tone.samples);
    bandPass(tone, 800, 150);
    bandPass(far, 800, 150);
    EXPECT_NEAR(power(tone.samples) / before, 1.0, 0.1);
    EXPECT_LT(power(far.samples) / before, 0.01);
}

TEST(Spectrogram, HasAColumnPerStepAndTheToneInItsRow) {
    // At 50 columns a second, the rows span 200 to 3000 Hz.
    Spectrogram spectrogram(8000, 50, 200, 3000);
    const std::vector<float> samples = sine(1000, 8000, 16000);
    spectrogram.push(samples.data(), 7000);  // blocks of any size
    spectrogram.push(samples.data() + 7000, samples.size() - 7000);
    const SpectrogramImage& image = spectrogram.image();
    // A column every 20 ms whose 40 ms window lies inside the two seconds.
    EXPECT_NEAR(static_cast<double>(image.columns()), 2.0 * 50, 3);
    // The first and last rows lie on lowHz and highHz, so the rows are spaced by the range over
    // rows-1. toneRow is the row nearest 1000 Hz.
    const double binHz = (image.highHz - image.lowHz) / static_cast<double>(image.rows - 1);
    const auto toneRow = static_cast<std::size_t>(std::lround((1000 - image.lowHz) / binHz));
    std::size_t loudest = 0;
    for (std::size_t row = 0; row < image.rows; ++row) {
        // Column 10 is about 0.2 s in, well inside the tone.
        if (image.at(10, row) > image.at(10, loudest)) {
            loudest = row;
        }
    }
    EXPECT_EQ(loudest, toneRow);
}

}  // namespace
}  // namespace morse
