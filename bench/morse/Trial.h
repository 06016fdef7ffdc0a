// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "morse/HeardFrame.h"

// One recording decoded by the decoder and, beside it, by multimon-ng; and how both did
// against what was sent.
namespace morse::bench {

// A text keyed into a recording; fields is empty for a text that is no VOKA frame.
struct Sent {
    double start = 0;
    std::string text;  // as keyed, "VOKA 1F ..."
    std::vector<std::string> fields;
};

struct Trial {
    std::vector<float> samples;
    double rate = 0;
    int channels = 1;
    double toneHz = 0;        // the beacon's tone, in the middle of its drift
    double toneSpreadHz = 0;  // how far the tone drifts over the recording
    std::vector<Sent> sent;
};

struct Score {
    int frames = 0;  // VOKA frames sent
    int exact = 0;
    int fieldErrors = 0;  // fields sent but wrong or missing
    int characters = 0;
    int characterErrors = 0;  // wrong or missing
    int falseFrames = 0;      // frames reported that match no frame sent
    int neverFound = 0;       // frames sent that no frame reported matches
    // The whole recording's text without spaces, against each decoder's text in time order
    // (ours: VOKA and the fields of each frame reported): edits = the edit distance.
    long textCharacters = 0;
    long ourEdits = 0;
    long peerEdits = -1;  // -1: multimon-ng was not run

    void add(const Score& other);
    double exactShare() const { return frames > 0 ? double(exact) / frames : 0; }
    double fieldsRight() const { return frames > 0 ? 1 - fieldErrors / (11.0 * frames) : 0; }
    double characterErrorRate() const {
        return characters > 0 ? double(characterErrors) / characters : 0;
    }
    double ourTextErrorRate() const {
        return textCharacters > 0 ? double(ourEdits) / textCharacters : 0;
    }
    double peerTextErrorRate() const {
        return textCharacters > 0 && peerEdits >= 0 ? double(peerEdits) / textCharacters : -1;
    }
};

// Characters (or frames) by the confidence shown, and how many of them were right.
struct Reliability {
    static constexpr std::array<double, 5> edges{0, 0.5, 0.9, 0.99, 0.999};
    std::array<long, 5> count{};
    std::array<long, 5> right{};

    void add(double confidence, bool isRight);
};

struct Accumulated {
    Reliability characters;
    Reliability frames;
    // The frame margin, where the decoder reports one: the lowest of a frame decoded exactly
    // and the highest of a frame that matches none sent.
    std::optional<double> lowestRightMargin;
    std::optional<double> highestFalseMargin;
};

struct TrialOptions {
    std::filesystem::path scratch;
    bool peer = true;  // run multimon-ng beside
    // multimon-ng's band-pass filter around the known tone (and its drift), as wide as an
    // operator would set a receiver's CW filter.
    double peerFilterHz = 100;
    bool showMisses = false;
};

// Writes the trial's recording (32-bit float WAV, as many channels as it has), decodes it
// with morse::decodeFile and with multimon-ng, and scores both.
Score runTrial(const Trial& trial, const TrialOptions& options, Accumulated& reliability);

// The frames heard against those sent (a frame heard matches the one sent within 3 s).
Score scoreHeard(const Trial& trial, const std::vector<HeardFrame>& heard, Accumulated& reliability,
                 bool showMisses = false);

// The frames the decoder reports for a recording held in memory (pushed in blocks).
std::vector<HeardFrame> decodeSamples(const std::vector<float>& samples, double rate);

// A share as a percentage with one decimal: "12.5%".
std::string percent(double share);

// Levenshtein distance.
long editDistance(const std::string& a, const std::string& b);

// multimon-ng's text for a recording (uppercase, without blanks; each character it could not
// read as one '*'), through sox to 16-bit mono at 22050 Hz and a band-pass filter from lowHz
// to highHz. Throws std::runtime_error when sox or multimon-ng fails.
std::string peerText(const std::filesystem::path& recording, double lowHz, double highHz,
                     const std::filesystem::path& scratch);

// The frame margin: how far the frame's explanation leads noise and any other Morse text.
inline std::optional<double> frameMargin(const HeardFrame& frame) {
    return frame.margin;
}

}  // namespace morse::bench
