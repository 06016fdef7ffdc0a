// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BeaconSignal.h"
#include "common/ScratchFolder.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace morse::testing {

// Skips a test whose recordings take long to decode, in the sanitized build.
#define SKIP_LONG_RECORDINGS_WHEN_SANITIZED() \
    if (VESKAR_SHORT_RECORDINGS_ONLY)         \
    GTEST_SKIP() << "long recording, in the plain build only"

// The beacon's layout, the one the decoder is told to look for.
inline const FrameLayout& beacon() {
    static const FrameLayout layout = heard::beaconLayout();
    return layout;
}

// Decoding options that look for the beacon's frames.
// Decodes samples pushed in blocks, as a reader of a file would; each track heard goes into
// tracks when given.
inline std::vector<HeardFrame> decodeSamples(const std::vector<float>& samples, double rate,
                                             std::set<int>* tracks = nullptr) {
    std::vector<HeardFrame> frames;
    Decoder decoder(
        rate, beacon(), [&](const HeardFrame& frame) { frames.push_back(frame); },
        [&](const TonePoint& point) {
            if (tracks != nullptr) {
                tracks->insert(point.track);
            }
        });
    constexpr std::size_t block = 3000;  // an odd size, so no stage relies on a power of two
    for (std::size_t at = 0; at < samples.size(); at += block) {
        decoder.push(samples.data() + at, std::min(block, samples.size() - at));
    }
    decoder.finish();
    return frames;
}

// The texts of a heard frame's fields, as the generator keyed them.
inline generator::FrameText textsOf(const HeardFrame& frame) {
    generator::FrameText texts;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        texts[f] = frame.fields[f].text;
    }
    return texts;
}

inline DecodeOptions beaconOptions() {
    DecodeOptions options;
    options.layout = beacon();
    return options;
}

// Two known frames, used across the tests.
inline const generator::FrameText firstFrame{"86",   "A6", "00", "7F", "C0", "1234",
                                             "2B75", "90", "8F", "80", "80"};
inline const generator::FrameText secondFrame{"3C",   "5E", "F1", "09", "DA", "0B7E",
                                              "C3A4", "6D", "21", "E8", "4F"};

// A scratch folder per test, removed afterwards.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-morse"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A short, clean recording of the frames at 8 kHz, fast to make and to decode.
    static generator::Signal quickSignal() {
        generator::Signal signal;
        signal.sampleRate = 8000;
        signal.wpm = 30;
        signal.toneHz = 900;
        signal.leadSeconds = 0.5;
        signal.tailSeconds = 0.5;
        return signal;
    }

    std::string write(const std::string& name, const generator::Signal& signal,
                      const std::vector<generator::FrameText>& frames, int format,
                      int channels = 1) {
        const generator::Recording recording = generator::generate(signal, frames);
        const std::string path = (dir / name).string();
        generator::writeAudio(path, recording.samples, signal.sampleRate, format, channels);
        return path;
    }

    // Samples as they are, in a 32-bit float WAV file: NaN, infinities and all.
    std::string writeFloats(const std::string& name, const std::vector<float>& samples,
                            double rate) {
        const std::string path = (dir / name).string();
        SF_INFO info{};
        info.samplerate = static_cast<int>(rate);
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        if (file != nullptr) {
            sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
            sf_close(file);
        }
        return path;
    }

    std::filesystem::path dir;
};

}  // namespace morse::testing
