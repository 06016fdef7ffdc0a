// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <vector>

#include "check/FrameFields.h"
#include "morse/HeardFrame.h"
#include "morse/RecordingTime.h"

// Where the Morse decoder meets the engine: the beacon's frame as the decoder is told to look
// for it, and a heard frame as the engine takes it. Plain C++, for veskar-cw and the
// Recording window alike.
namespace heard {

// The beacon's layout, from the engine's own description of its frame (check::frameWord and
// the widths and names of check::frameFields).
morse::FrameLayout beaconLayout();

// A character heard with less than this probability is doubtful: shown marked, with its
// runner-up.
constexpr double doubtfulBelow = 0.9;

// One doubtful character: where it stands and what else it may be.
struct Doubt {
    std::size_t field = 0;
    std::size_t digit = 0;  // from 0
    morse::HeardCharacter character;
};

// The doubtful characters of a frame's fields that hold a number, in frame order: those heard
// with less probability than below.
std::vector<Doubt> doubtsOf(const morse::HeardFrame& frame, double below = doubtfulBelow);

// The least probability among the doubts in boxes the operator has not checked by hand (typed
// in or over); 1 when there is none. A frame heard in a recording is forwarded on its own only
// when this reaches the station's floor.
double leastUncheckedConfidence(const std::vector<Doubt>& doubts,
                                const std::array<bool, check::fieldCount>& checkedByHand);

// The frames a Check may take, in time order: the decided ones alone. A stretch that is not
// decided against other Morse text and noise is no frame of the beacon, however it reads.
std::vector<const morse::HeardFrame*> framesToCheck(const std::vector<morse::HeardFrame>& frames);

// The texts the engine checks: each field as heard, empty where it was not heard or not
// heard as hexadecimal digits (a letter keyed where a digit belongs). A frame of another
// layout than the beacon's gives empty texts beyond its fields.
check::FrameTexts boxTexts(const morse::HeardFrame& frame);

// The frame's UTC time, when the recording's start is known and the sum is a time.
std::optional<std::time_t> heardTime(const morse::HeardFrame& frame,
                                     std::optional<morse::UtcSeconds> recordingStart);

}  // namespace heard
