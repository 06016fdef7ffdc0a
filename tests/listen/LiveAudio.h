// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BeaconSignal.h"
#include "common/ScratchFolder.h"
#include "heard/HeardFrames.h"
#include "listen/Samples16.h"
#include "morse/Decoder.h"

namespace listening::testing {

namespace generator = morse::generator;

// Three frames keyed at the fastest speed the decoder takes, with short gaps and mostly the
// shortest digits (E is one dot), at gqrx's 48 kHz: about 30 s of audio, so the test that
// plays it at real speed stays short. Every digit is there at least once.
struct ThreeFrames {
    std::vector<generator::FrameText> texts{
        {"E6", "AE", "E0", "7E", "CE", "1EE4", "2BEE", "9E", "8F", "EA", "EE"},
        {"3E", "5E", "FE", "E9", "DA", "EB7E", "CEA4", "6D", "2E", "E8", "4F"},
        {"EA", "E3", "E5", "6E", "E9", "ABCD", "EEE1", "AE", "EE", "EA", "E8"}};
    generator::Recording recording;
    std::vector<std::int16_t> samples;  // as 16-bit samples go over a pipe or the network

    ThreeFrames() {
        generator::Signal signal;
        signal.sampleRate = 48000;
        signal.wpm = 35;
        signal.toneHz = 900;
        signal.snrDb = 15;
        signal.leadSeconds = 0.5;
        signal.gapSeconds = 1;
        signal.tailSeconds = 1;
        recording = generator::generate(signal, texts);
        samples.reserve(recording.samples.size());
        for (const float sample : recording.samples) {
            samples.push_back(toSample16(sample));
        }
    }

    // The little-endian bytes of samples [from, to).
    std::string bytes(std::size_t from, std::size_t to) const {
        std::string out;
        out.reserve(2 * (to - from));
        for (std::size_t i = from; i < to; ++i) {
            const auto bits = static_cast<std::uint16_t>(samples[i]);
            out.push_back(static_cast<char>(bits & 0xFFU));
            out.push_back(static_cast<char>(bits >> 8U));
        }
        return out;
    }
    std::string bytes() const { return bytes(0, samples.size()); }
};

inline const ThreeFrames& threeFrames() {
    static const ThreeFrames made;
    return made;
}

inline generator::FrameText textsOf(const morse::HeardFrame& frame) {
    generator::FrameText texts;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        texts[f] = frame.fields[f].text;
    }
    return texts;
}

inline std::vector<generator::FrameText> textsOf(const std::vector<morse::HeardFrame>& frames) {
    std::vector<generator::FrameText> texts;
    for (const morse::HeardFrame& frame : frames) {
        texts.push_back(textsOf(frame));
    }
    return texts;
}

}  // namespace listening::testing
