// SPDX-License-Identifier: MIT
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "morse/RecordingTime.h"

namespace listening {

// "veskar_<YYYY-MM-DDTHH-MM-SS>.flac" for a recording that started at start (UTC), as
// morse::recordingStart reads it back; "veskar_<...>_<n>.flac" for the n-th of the same second.
std::string recordingName(morse::UtcSeconds start, int sameSecond = 1);

// Keeps the audio as heard in FLAC files of 16-bit samples: one file, or one a pass in a
// folder. Each block is handed to the encoder at once, which writes it out frame by frame
// (a tenth of a second at 48 kHz), so a crash loses little.
class Recorder {
  public:
    // Neither path: records nothing. Throws SourceError when the file cannot be created or
    // the folder cannot be made.
    Recorder(std::string file, std::string directory, double sampleRate, double longestFileSeconds);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Samples heard at the wall clock now (UTC seconds); throws SourceError when they cannot
    // be written.
    void write(const float* samples, std::size_t count, double now);
    // Ends the folder's file: the source went away for a while.
    void endPass();
    // Closes the file; the recordings written, each closed and readable. A file that got no
    // sample is removed: nothing was heard.
    const std::vector<std::string>& close();
    // Why a file could not be closed whole, else empty.
    const std::string& problem() const { return problem_; }

  private:
    void open(const std::string& path);
    void closeFile();

    std::string file_;
    std::string directory_;
    double sampleRate_;
    double longestFileSeconds_;
    SNDFILE* handle_ = nullptr;
    std::string path_;
    std::int64_t samplesInFile_ = 0;
    std::vector<std::int16_t> block_;
    std::vector<std::string> written_;
    std::string problem_;
};

}  // namespace listening
