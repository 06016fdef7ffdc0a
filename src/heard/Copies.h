// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "morse/Combine.h"
#include "morse/HeardFrame.h"
#include "morse/RecordingTime.h"

// Several stations' recordings of a pass, for the Recording window: each recording described
// before it is decoded (the station and the start its metadata or its name gives), the copies
// grouped into passes and combined, and each combined frame's place in every copy that heard
// it. Plain C++: the window only shows what comes out.
namespace heard {

// A recording and what is known of it before it is decoded.
struct RecordingInfo {
    std::string path;
    std::string station;  // from the metadata beside it; else the file's name
    std::optional<morse::UtcSeconds> start;
    std::optional<morse::UtcSeconds> end;
    // Why the metadata was not read, or why the time in the name is none; empty when all is
    // well, and for a name that gives no start (not satnogs_ID_TIME or veskar_TIME).
    std::string problem;
};

// What a recording's metadata (FILE.json beside it, as veskar-satnogs fetch writes it: "start",
// "end" and "station_name") or, failing that, its name (satnogs_ID_TIME or veskar_TIME) says.
RecordingInfo describeRecording(const std::string& path);

// The recordings of a folder: every regular file but metadata (.json) and unfinished downloads
// (.part), sorted by name. Throws std::filesystem::filesystem_error when the folder cannot be
// read.
std::vector<std::string> recordingsInFolder(const std::string& folder);

// A frame combined from the copies of its pass, with the copies named as the caller gave them.
struct FrameHeardTogether {
    // Its copies and the copies of each character's contributions are indices into the
    // caller's copies, not the pass's.
    morse::CombinedFrame combined;
    int copiesOfPass = 0;  // the N of "heard by K of N"
    // Per copy of the caller's, the index of its frame in this one; -1 where it did not hear it.
    std::vector<int> frameOfCopy;
};

// The copies grouped into passes (those whose recordings overlap, directly or through
// another; endsUtc[i] is when copy i ended) and each pass combined by morse::combine, in time
// order.
std::vector<FrameHeardTogether> combinePasses(const std::vector<morse::Copy>& copies,
                                              const std::vector<double>& endsUtc,
                                              const morse::FrameLayout& layout);

// "heard by 2 of 3 (A, B)", as veskar-cw writes it before a combined frame.
std::string heardByText(const FrameHeardTogether& frame, const std::vector<morse::Copy>& copies);

}  // namespace heard
