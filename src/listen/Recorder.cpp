// SPDX-License-Identifier: MIT
#include "listen/Recorder.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "listen/Samples16.h"
#include "listen/Source.h"

namespace listening {

// Turns the UTC text into a file name: the trailing Z is dropped and each colon becomes a dash, so
// the name holds no colon; sameSecond 1 adds nothing, 2 adds "_2".
std::string recordingName(morse::UtcSeconds start, int sameSecond) {
    std::string time = morse::formatUtc(start);  // YYYY-MM-DDTHH:MM:SSZ
    time.pop_back();
    for (char& c : time) {
        c = c == ':' ? '-' : c;
    }
    return "veskar_" + time + (sameSecond > 1 ? "_" + std::to_string(sameSecond) : "") + ".flac";
}

Recorder::Recorder(std::string file, std::string directory, double sampleRate,
                   double longestFileSeconds)
    : file_(std::move(file)),
      directory_(std::move(directory)),
      sampleRate_(sampleRate),
      longestFileSeconds_(longestFileSeconds) {
    // A single file is opened here, so a path that cannot be written throws at once; a folder is
    // only made, and its files are opened by write.
    if (!file_.empty()) {
        open(file_);
    } else if (!directory_.empty()) {
        std::error_code error;
        std::filesystem::create_directories(directory_, error);
        if (error || !std::filesystem::is_directory(directory_)) {
            throw SourceError("cannot make the recording folder " + directory_ + ": " +
                              (error ? error.message() : "a file of that name is in the way"));
        }
    }
}

Recorder::~Recorder() {
    closeFile();
}

void Recorder::open(const std::string& path) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(sampleRate_));
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    handle_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (handle_ == nullptr) {
        throw SourceError("cannot create the recording " + path + ": " + sf_strerror(nullptr));
    }
    path_ = path;
    samplesInFile_ = 0;
}

void Recorder::write(const float* samples, std::size_t count, double now) {
    if (file_.empty() && directory_.empty()) {
        return;
    }
    // A file is opened when none is open (the first block, or after endPass) or, in a folder, when
    // the current one reached the limit; 20 minutes at 48 kHz is 57,600,000 samples. The limit is
    // checked before the block is written, so a file can pass it by one block.
    if (handle_ == nullptr || (file_.empty() && static_cast<double>(samplesInFile_) >=
                                                    longestFileSeconds_ * sampleRate_)) {
        closeFile();
        // The file is named after the wall clock at its first sample, to the nearest second as
        // the listening's own lines are dated, so the pass decoded again gives the same times.
        const auto start = static_cast<morse::UtcSeconds>(
            std::llround(now - static_cast<double>(count) / sampleRate_));
        std::filesystem::path path;
        // The empty path forces the first try; n then counts up until a name not yet on disk is
        // found, so a second file in the same second gets "_2".
        for (int n = 1; path.empty() || std::filesystem::exists(path); ++n) {
            path = std::filesystem::path(directory_) / recordingName(start, n);
        }
        open(path.string());
    }
    // One buffer is reused for every block, so its size only grows to the largest block.
    block_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        block_[i] = toSample16(samples[i]);
    }
    const auto wanted = static_cast<sf_count_t>(count);
    if (sf_write_short(handle_, block_.data(), wanted) != wanted) {
        throw SourceError("cannot write the recording " + path_ + ": " + sf_strerror(handle_));
    }
    // The count drives both the length limit above and closeFile's removal of a file that got no
    // sample.
    samplesInFile_ += wanted;
}

void Recorder::endPass() {
    // A single file is kept across passes; only a folder starts a new file for the next one.
    if (file_.empty()) {
        closeFile();
    }
}

const std::vector<std::string>& Recorder::close() {
    closeFile();
    return written_;
}

void Recorder::closeFile() {
    if (handle_ == nullptr) {
        return;
    }
    // The handle is cleared before anything else, so a second call returns at once and the same
    // path is never listed twice.
    const bool closed = sf_close(handle_) == 0;
    handle_ = nullptr;
    if (samplesInFile_ == 0) {
        // The encoder writes nothing before the first sample: an empty file is no FLAC.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        return;
    }
    // Only the first failure is kept; the file is still listed, since the samples handed over are
    // in it.
    if (!closed && problem_.empty()) {
        problem_ = "cannot finish the recording " + path_ + ": " + sf_strerror(nullptr);
    }
    written_.push_back(path_);
}

}  // namespace listening
