// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cw/CombinedOutput.h"
#include "morse/HeardFrame.h"

namespace cw {

// The copies read back from the lines veskar-cw --json wrote. A recording's lines are one copy
// (the first line's file names it, its recording_start dates it); lines of frames combined
// before (--combine --json) are a copy per pass (per recording_start), which stands for the
// copies it was combined from. A line that is no such frame is named on messages,
// "veskar-cw: FILE:LINE: REASON", and left out; the rest is kept. No copy when no line could
// be used.
struct JsonCopyRead {
    std::vector<TimedCopy> copies;
    int badLines = 0;
};
JsonCopyRead readJsonCopies(std::istream& in, const std::string& file,
                            const morse::FrameLayout& layout, std::ostream& messages);

}  // namespace cw
