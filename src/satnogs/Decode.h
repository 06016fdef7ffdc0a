// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cw/CombinedOutput.h"
#include "morse/Combine.h"
#include "morse/HeardFrame.h"
#include "morse/RecordingTime.h"

namespace satnogs {

// A recording of the cache folder and what its metadata says of it.
struct Recording {
    std::filesystem::path audio;
    std::string station;  // the station's name, or the file's when there is no metadata
    std::optional<morse::UtcSeconds> start;
    std::optional<morse::UtcSeconds> end;
};

// The recordings of a folder (every file but the metadata and unfinished downloads), in
// order of start; a metadata file that cannot be read is named on messages, and its
// recording goes by its file name.
std::vector<Recording> recordingsIn(const std::filesystem::path& dir, std::ostream& messages);

// What one recording gave.
struct Decoded {
    Recording recording;
    std::vector<morse::HeardFrame> frames;  // decided or not, in the order heard
    double seconds = 0;                     // of audio read
};

// The recordings of one pass: those whose times overlap, directly or through another.
// A recording without a start is a pass of its own.
std::vector<std::vector<Decoded>> passesOf(std::vector<Decoded> decoded);

// Combined frames are written as veskar-cw writes them.
using cw::CombinedContext;
using cw::writeCombined;

struct DecodeFolderOptions {
    std::filesystem::path dir;
    bool combine = false;
    double minConfidence = 0.99;
};

// Decodes every recording of the folder and writes the frames to out, warnings and failures
// to messages. The exit status: 0, 1 for a recording only partly readable, 2 for one that
// could not be read as audio or a folder that could not be read.
int decodeFolder(const DecodeFolderOptions& options, std::ostream& out, std::ostream& messages);

}  // namespace satnogs
