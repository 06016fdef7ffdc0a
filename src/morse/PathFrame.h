// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "morse/HeardFrame.h"
#include "morse/SlotDecoder.h"

namespace morse {

// Key-down energy of a unit over the noise (E1/N0) below which a decoding is no frame: noise
// alone, searched at every speed and start, now and then lines up with some frame's layout,
// and it shows as a key-down unit barely above the noise.
inline constexpr double leastUnitSnrDb = 5.5;

// A decoding of a frame's slots, in frame order, with its starts in steps.
struct DecodedPath {
    const FrameLayout& layout;
    const std::vector<Slot>& slots;  // the layout's slots, forwards
    const std::vector<SlotChoice>& choices;
    double unit = 0;  // in steps
    Levels levels;
    double stepRate = 0;
};

// The frame a path heard (its tone left unset), or none where it heard no field or its
// key-down units barely rise above the noise. backwards: the decoding ran from the frame's end.
std::optional<HeardFrame> frameOfPath(const DecodedPath& decoded, bool backwards);

}  // namespace morse
