// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cw/CombinedOutput.h"
#include "morse/HeardFrame.h"

namespace cw {

// One copy read back from the lines veskar-cw --json wrote: the frames of one recording (the
// first line's file names the copy, its recording_start dates it). A line that is no such
// frame is named on messages, "veskar-cw: FILE:LINE: REASON", and left out; the rest is kept.
// Nothing when no line could be used.
struct JsonCopyRead {
    std::optional<TimedCopy> copy;
    int badLines = 0;
};
JsonCopyRead readJsonCopy(std::istream& in, const std::string& file,
                          const morse::FrameLayout& layout, std::ostream& messages);

}  // namespace cw
