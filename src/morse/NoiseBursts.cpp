// SPDX-License-Identifier: MIT
#include "morse/NoiseBursts.h"

#include <algorithm>
#include <cmath>

namespace morse {
namespace {

// Four times (6 dB) the usual noise of the band: in steady noise the median of the band's
// bins varies by well under a dB from frame to frame, and a keyed tone moves it by less;
// static 6 dB over the noise already turns characters wrong that would be shown as certain.
constexpr float burstFactor = 4;
// Long enough that a burst of several seconds leaves the median where it was, short enough
// that a band whose noise really changed (the antenna turned, the gain set anew) is judged
// by its new noise within half a minute.
constexpr double windowSeconds = 30;
// Noise this far below the loudest tone cannot pass for a key-down.
constexpr float belowLoudest = 1e-4F;
// Frames after a frame that are looked at before it is judged: a hard-keyed tone's first
// edge splashes over the band in the frame before the one its key-down fills.
constexpr std::size_t lookAhead = 3;
// Loud frames in a row that make a burst: about a tenth of a second.
constexpr std::size_t shortestRun = 4;
// Frames before the first judgement, and between two medians.
constexpr std::size_t firstFrames = 16;
constexpr std::size_t floorEvery = 8;

}  // namespace

NoiseBursts::NoiseBursts(double sampleRate, int hop)
    : hop_(hop),
      windowFrames_(std::max<std::size_t>(
          firstFrames, static_cast<std::size_t>(windowSeconds * sampleRate / hop))) {}

void NoiseBursts::add(const std::vector<ToneTracker::BandNoise>& frames, bool finishing) {
    for (const ToneTracker::BandNoise& frame : frames) {
        ahead_.push_back(frame);
        if (ahead_.size() > lookAhead) {
            judge();
        }
    }
    while (finishing && !ahead_.empty()) {
        judge();
    }
}

// Judges the oldest frame waiting, against the frames before it and the few after it.
void NoiseBursts::judge() {
    const ToneTracker::BandNoise frame = ahead_.front();
    ahead_.pop_front();
    window_.push_back(frame);
    if (window_.size() > windowFrames_) {
        window_.pop_front();
    }
    if (++sinceFloor_ >= floorEvery || window_.size() == firstFrames) {
        refreshFloor();
    }
    // The key-down a frame's click belongs to may only fill the frames after it.
    float loudest = std::max(loudest_, frame.loudest);
    for (const ToneTracker::BandNoise& next : ahead_) {
        loudest = std::max(loudest, next.loudest);
    }
    // A recording without noise has no floor to rise above.
    const bool burst = window_.size() >= firstFrames && floor_ > 0 &&
                       frame.power > burstFactor * floor_ && frame.power > belowLoudest * loudest;
    if (!burst) {
        run_ = 0;
        return;
    }
    // A lossy coder lets the noise of single frames swing by several dB: only a run of
    // loud frames is a burst, and then the whole run is.
    ++run_;
    cover(frame, run_ >= shortestRun ? run_ : 0);
}

void NoiseBursts::cover(const ToneTracker::BandNoise& frame, std::size_t frames) {
    if (frames == 0) {
        return;
    }
    // The whole of the run's frames: the burst may fill only part of the first and last.
    const auto back = static_cast<std::int64_t>(frames - 1) * hop_;
    const Burst covered{frame.sample - back - hop_, frame.sample + hop_};
    if (!bursts_.empty() && bursts_.back().to >= covered.from) {
        bursts_.back().to = covered.to;
    } else {
        bursts_.push_back(covered);
    }
}

void NoiseBursts::refreshFloor() {
    sinceFloor_ = 0;
    std::vector<float> sorted;
    sorted.reserve(window_.size());
    loudest_ = 0;
    for (const ToneTracker::BandNoise& frame : window_) {
        sorted.push_back(frame.power);
        loudest_ = std::max(loudest_, frame.loudest);
    }
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    floor_ = *middle;
}

bool NoiseBursts::covers(std::int64_t sample) {
    while (!bursts_.empty() && bursts_.front().to <= sample) {
        bursts_.pop_front();
    }
    return !bursts_.empty() && bursts_.front().from <= sample;
}

}  // namespace morse
