// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "morse/HeardFrame.h"

namespace morse {

// One station's copy of a pass: what its recording gave, and when the recording began on
// the common clock.
struct Copy {
    std::string name;     // for people: the file, or the station
    double startUtc = 0;  // seconds since 1970-01-01 UTC of the recording's first sample
    // Every frame heard, decided or not: a frame too weak to be decided alone may be decided
    // with the other copies of it.
    std::vector<HeardFrame> frames;
};

// What one copy heard of a character.
struct Contribution {
    int copy = 0;  // index into the copies combined
    HeardCharacter heard;
};

// A frame heard by several copies. Each character's likelihoods are the sum of those of the
// copies that heard it; a copy that did not hear it adds nothing.
struct CombinedFrame {
    // The frame as if one station had heard it: times in seconds from startUtc, its margin
    // the sum of the copies' margins, decided when that reaches decisionMargin.
    HeardFrame frame;
    double startUtc = 0;      // of the frame's first character, on the earliest copy's clock
    std::vector<int> copies;  // the copies that heard it, by index
    // Per field and character of frame.fields: who heard what.
    std::vector<std::vector<std::vector<Contribution>>> heardBy;
};

// Matches the frames of the copies that were heard within clockSlack seconds of each other
// and agree where they are sure, and combines each match. Stations' clocks are off by up to
// 2 s either way, so two copies of a frame may differ by 4 s; frames follow each other 20 s
// or more apart. Frames heard by one copy alone come out as they are. In time order.
// layout is the copies' frames' layout (its fields' priors weigh each character once).
std::vector<CombinedFrame> combine(const std::vector<Copy>& copies, const FrameLayout& layout,
                                   double clockSlack = 4.5);

}  // namespace morse
