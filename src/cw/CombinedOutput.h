// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <vector>

#include "morse/Combine.h"
#include "morse/HeardFrame.h"

namespace cw {

// How combined frames are written.
struct CombinedContext {
    double minConfidence = 0.99;
    morse::FrameLayout layout;
};

// The comment "# combined from N copies: A, B, C" naming a pass's copies, then for each
// combined frame a comment "# TIME: heard by K of N (A, C), ..." naming the copies that heard
// it, and, for a decided frame, the frame as a line of veskar-decode's log. The "heard by"
// comment is what tells veskar-decode that the line after it is no reception of one station.
void writeCombined(std::ostream& out, const std::vector<morse::Copy>& copies,
                   const std::vector<morse::CombinedFrame>& frames, const CombinedContext& context);

// Each combined frame as one JSON object on one line: the copies that heard it and, per
// character, the symbol combined and what each copy heard (copy name, symbol, confidence).
void writeCombinedJson(std::ostream& out, const std::vector<morse::Copy>& copies,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context);

// A copy and when its recording ended, for grouping copies into passes.
struct TimedCopy {
    morse::Copy copy;
    double endUtc = 0;
};

// The copies of one pass each: those whose times overlap, directly or through another.
std::vector<std::vector<morse::Copy>> passesOf(std::vector<TimedCopy> copies);

}  // namespace cw
