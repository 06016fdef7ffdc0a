// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "morse/Envelope.h"
#include "morse/MorseCode.h"
#include "morse/SlotDecoder.h"

namespace morse {

// The signal's power around each moment, from the key-down units of a first decoding, so a
// fade does not make key-down units look like noise.
class LocalSignal {
  public:
    LocalSignal(const std::vector<std::pair<double, double>>& units, double halfWidth, double noise,
                double floor);
    double operator()(double at) const;

  private:
    double halfWidth_, noise_, floor_;
    std::vector<double> times_;
    std::vector<double> prefix_;
};

// What a decoded path says of its recording.
struct Measured {
    double unit;
    double firstStart;
    Levels levels;
    std::vector<std::pair<double, double>> keyDown;  // start and energy of key-down units
};

// The unit length and the first slot's start that fit the path's slot starts best, and the
// noise and signal powers the path's key-down and key-up units show.
Measured measure(const Envelope& envelope, const std::vector<Slot>& slots,
                 const std::vector<SlotChoice>& path, bool mirrored, double unit);

// The signal's power around each step of a measured path (a LocalSignal over a second or
// twelve units either way), for SlotRequest::signalAt.
std::function<double(double)> signalAlong(const Measured& measured, double stepRate);

}  // namespace morse
