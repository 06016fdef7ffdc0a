// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "morse/ToneTracker.h"

namespace morse {

// Finds bursts of broadband noise above the recording's own: static, a motor starting, a
// squelch opening. The band's noise in each FFT frame (the median power of its bins, which
// keyed tones leave alone) is compared with its median over the last half minute; a frame
// four times (6 dB) above it is a burst. Inside a burst the tone's channel is filled with noise as
// loud as a key-down, so nothing heard there is evidence of the beacon.
class NoiseBursts {
  public:
    NoiseBursts(double sampleRate, int hop);

    // The frames measured since the last call; finishing: no more will come, so the last
    // few, kept to look ahead, are judged too.
    void add(const std::vector<ToneTracker::BandNoise>& frames, bool finishing);
    // Whether the sample lies in a burst. Samples are asked in increasing order: bursts
    // before the sample asked are forgotten.
    bool covers(std::int64_t sample);

  private:
    void judge();
    // Covers the frames from frames - 1 before this one up to it; none when frames is 0.
    void cover(const ToneTracker::BandNoise& frame, std::size_t frames);
    void refreshFloor();

    int hop_;
    std::size_t windowFrames_;
    std::deque<ToneTracker::BandNoise> ahead_;   // frames not yet judged
    std::size_t run_ = 0;                        // loud frames in a row just judged
    std::deque<ToneTracker::BandNoise> window_;  // the latest frames judged
    float floor_ = 0;
    float loudest_ = 0;  // the loudest bin of the window
    std::size_t sinceFloor_ = 0;
    struct Burst {
        std::int64_t from;  // samples, the end excluded
        std::int64_t to;
    };
    std::deque<Burst> bursts_;
};

}  // namespace morse
