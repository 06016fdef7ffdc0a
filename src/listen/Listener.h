// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "listen/Source.h"
#include "morse/Decoder.h"
#include "morse/RecordingTime.h"

namespace listening {

struct ListenOptions {
    morse::FrameLayout layout;
    // The sinks of morse::DecodeOptions: times are seconds from the listening's start.
    morse::Decoder::FrameSink frame;  // each frame as soon as it is decided
    morse::Decoder::FrameSink notFrame;
    morse::Decoder::ToneSink tone;
    std::function<void(const float*, std::size_t, double)> samples;  // with the sample rate
    // The loudest sample of each tenth of a second, 0 to 1, for a level meter.
    std::function<void(float)> level;
    // Where the audio is kept as heard: a FLAC file, or a folder with one FLAC a pass named
    // with its UTC start. Neither when both are empty.
    std::string recordFile;
    std::string recordDirectory;
    // A pass ends when the source was absent for this long (gqrx's stream stopped, the
    // receiver gone), or sent only exact zeros (a squelch closed): its last frames are decided
    // and its file in the folder closed; silence after it is not recorded.
    double passGapSeconds = 10;
    // A file in the folder holds at most this much: a low orbit's pass lasts about a quarter
    // of an hour, and a stream that never stops (a receiver left on) still gives files of a
    // size to open. The decoder goes on across a new file.
    double longestFileSeconds = 20 * 60;
    const std::atomic<bool>* stop = nullptr;  // set from any thread (or a signal handler)
    // The wall clock at the first sample, once it came: the start of the times above.
    std::function<void(morse::UtcSeconds)> started;
    // What the user should know that did not end the listening (datagrams that were no
    // audio), in words naming the source.
    std::function<void(const std::string&)> notice;
};

struct ListenResult {
    morse::UtcSeconds start = 0;          // the wall clock at the first sample
    double seconds = 0;                   // of audio heard
    std::vector<std::string> recordings;  // the files written, closed and readable
    std::string problem;  // why listening ended early (the source failed), else empty
    std::vector<morse::MissingAudio> missing;
};

// Decodes the source as it is heard until it ends, fails or stop is set; the last frames are
// decided and the recording is closed either way. Each stretch of audio without a pause of
// ListenOptions::passGapSeconds is a pass with a decoder of its own, so a source away for an
// hour does not shift the times of the frames after it; a pass's times are its start on the
// wall clock from the listening's start, plus the seconds into it. Throws SourceError only when
// nothing could be started (the recording cannot be created).
ListenResult listenTo(Source& source, const ListenOptions& options);

}  // namespace listening
