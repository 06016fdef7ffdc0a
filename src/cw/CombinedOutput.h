// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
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

// Each combined frame as one JSON object on one line: the copies that heard it, every copy
// of the pass ("combined_from") and, per character, the symbol combined, its runner-up, what
// each copy heard (copy name, symbol, confidence) and the log-likelihoods added up over the
// copies, without the field's prior, as --json writes a single copy's. With the frame's
// times counted from the pass's earliest whole second ("recording_start"), a line reads back
// as a copy of its own (readJsonCopies), to be combined with other stations' later.
void writeCombinedJson(std::ostream& out, const std::vector<morse::Copy>& copies,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context);

// A copy and when its recording ended, for grouping copies into passes. A copy combined
// earlier from several (read back from --combine --json) stands for the copies it was combined
// from, and each of its frames for those that heard it: a frame it gives is said to be heard
// by them, and none of them is combined with it a second time.
struct TimedCopy {
    morse::Copy copy;
    double endUtc = 0;
    std::string file;                                    // where it was read, for messages
    std::vector<std::string> sources;                    // empty for a station's own copy
    std::vector<std::vector<std::string>> frameSources;  // per frame of copy.frames

    bool combined() const { return !sources.empty(); }
};

// The copies of one pass each: those whose times overlap, directly or through another.
std::vector<std::vector<TimedCopy>> passesOf(std::vector<TimedCopy> copies);

// A pass's copies without those that would count a copy twice: a copy combined before and
// one of the copies it holds (or two combined copies that hold the same one). The copy that
// holds more stays; each one left out is named on messages with the copy that holds it.
std::vector<TimedCopy> withoutCopiesCountedTwice(std::vector<TimedCopy> pass,
                                                 std::ostream& messages);

// The same writers for a pass whose copies may have been combined before: the names are
// those of the copies they stand for.
void writeCombined(std::ostream& out, const std::vector<TimedCopy>& pass,
                   const std::vector<morse::CombinedFrame>& frames, const CombinedContext& context);
void writeCombinedJson(std::ostream& out, const std::vector<TimedCopy>& pass,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context);

}  // namespace cw
