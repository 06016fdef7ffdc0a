// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "morse/HeardFrame.h"
#include "morse/RecordingTime.h"

namespace cw {

// How a frame heard in a recording is written.
struct FrameContext {
    std::string file;
    std::optional<morse::UtcSeconds> recordingStart;
    double minConfidence = 0;   // fields less likely than this are written as not heard
    morse::FrameLayout layout;  // the word written before the fields, and the fields' names
};

// The comment line "# FILE at SECONDS s: tone HZ Hz, WPM wpm, SNR DB dB, confidence C,
// margin M", then the frame as a line of veskar-decode's log: [TIME] WORD H0 ... F, "-" for
// a field not heard, not heard as hexadecimal digits, or below the minimum confidence.
void writeLogLines(std::ostream& out, const morse::HeardFrame& frame, const FrameContext& context);

// A stretch that looked like a frame but was not decided as one, as a comment line:
// "# FILE from S s to E s, WPM wpm: not a frame: REASON".
void writeNotFrame(std::ostream& out, const morse::HeardFrame& stretch,
                   const FrameContext& context);
std::string reasonNotAFrame(const morse::HeardFrame& stretch);

// Symbols less likely than the best by more than this many nats are left out of a
// character's "log_likelihoods" in JSON; a reader takes them as this far below the best.
constexpr double logLikelihoodSpan = 20;

// A character's log-likelihoods as a JSON object of the symbols within logLikelihoodSpan of
// the best: {"A":-3.20,"B":0.00}.
void writeLogLikelihoods(std::ostream& out, const std::vector<float>& logLikelihoods);

// The frame as one JSON object on one line, every character with its confidence, its
// runner-up and the log-likelihoods of the symbols within logLikelihoodSpan of the best;
// with the recording's start, so that copies written by several runs can be combined.
void writeJson(std::ostream& out, const morse::HeardFrame& frame, const FrameContext& context);

}  // namespace cw
