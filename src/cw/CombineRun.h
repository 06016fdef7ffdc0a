// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "morse/Decoder.h"
#include "morse/RecordingTime.h"

namespace cw {

// The starts given on the command line: --start FILE=TIME for one file, --start TIME for the
// rest.
struct GivenStarts {
    std::optional<morse::UtcSeconds> all;
    std::map<std::string, morse::UtcSeconds> perFile;

    std::optional<morse::UtcSeconds> of(const std::string& file) const;
};

// Decodes a recording with options, naming on errors each stretch without usable audio and
// why the file was read only in part or not at all. 0, 1 or 2, as veskar-cw's exit status
// has them; the seconds of audio read go to seconds when given.
int decodeRecording(const std::string& file, const morse::DecodeOptions& options,
                    std::ostream& errors, double* seconds = nullptr);

// What a combining run is given: the files, their starts, how its frames are written.
struct CombineRequest {
    std::vector<std::string> files;
    GivenStarts starts;
    bool json = false;
    double minConfidence = 0.99;
};

// veskar-cw --combine: every file decoded as one station's copy, the copies grouped per pass
// and each pass's frames combined and written to out; 0, 1 or 2 as the exit status has them.
int combineRecordings(const CombineRequest& request, std::ostream& out, std::ostream& errors);

// veskar-cw --combine-json: each file the lines of an earlier run's --json (one recording's,
// or frames combined before), combined as combineRecordings does.
int combineJsonFiles(const CombineRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace cw
