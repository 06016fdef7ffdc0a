// SPDX-License-Identifier: MIT
#include "Trial.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Keying.h"
#include "Mixing.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace morse::bench {

namespace {

// multimon-ng prints an element pattern it cannot read as "<.-..->" and a fault as
// "<ERR_7>": each stands for one character it did not read, and counts as one.
std::string unreadAsOne(const std::string& text) {
    // Each marker from '<' to the next '>' becomes a single '*', so "AB<ERR_7>C" gives "AB*C"; a
    // '>' outside a marker is kept, and a '<' that is never closed drops the rest of the text.
    std::string out;
    bool inside = false;
    for (const char c : text) {
        if (c == '<') {
            inside = true;
            out += '*';
        } else if (c == '>' && inside) {
            inside = false;
        } else if (!inside) {
            out += c;
        }
    }
    return out;
}

// Drops all whitespace and upper-cases the rest, so "ab c\n" gives "ABC", letting texts be
// compared whatever their spacing or case.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Joins every heard frame as the literal "VOKA" followed by its field texts, with nothing between,
// in the same blank-free form as the sent text it is measured against.
std::string ourText(const std::vector<HeardFrame>& frames) {
    std::string text;
    for (const HeardFrame& frame : frames) {
        text += "VOKA";
        for (const HeardField& field : frame.fields) {
            text += field.text;
        }
    }
    return text;
}

// Scores one sent frame against the frame heard for it (or none).
void scoreFrame(const Sent& sent, const HeardFrame* heard, Score& score, Accumulated& reliability,
                bool showMisses) {
    // With no heard frame, every field reads as empty, so each field and each character of the
    // sent frame counts as an error.
    ++score.frames;
    score.neverFound += heard == nullptr ? 1 : 0;
    bool exact = heard != nullptr;
    for (std::size_t f = 0; f < sent.fields.size(); ++f) {
        // Heard fields are indexed by the sent field's position, so a heard frame is expected to
        // carry at least as many fields as the sent one.
        const HeardField* field = heard != nullptr ? &heard->fields[f] : nullptr;
        const std::string got = field != nullptr ? field->text : "";
        if (got != sent.fields[f]) {
            ++score.fieldErrors;
            exact = false;
        }
        for (std::size_t c = 0; c < sent.fields[f].size(); ++c) {
            ++score.characters;
            // Characters are compared by position: one dropped character makes every later one in
            // that field wrong, and extra heard characters past the sent length are not counted.
            const bool right = c < got.size() && got[c] == sent.fields[f][c];
            score.characterErrors += right ? 0 : 1;
            // Confidence is only recorded for positions where the decoder actually produced a
            // character.
            if (field != nullptr && c < field->characters.size()) {
                reliability.characters.add(field->characters[c].confidence, right);
            }
        }
    }
    score.exact += exact ? 1 : 0;
    if (heard != nullptr) {
        reliability.frames.add(heard->confidence(), exact);
        // Keeps the smallest margin seen on an exact frame; value_or seeds the minimum with the
        // first margin.
        if (const auto margin = frameMargin(*heard); margin && exact) {
            reliability.lowestRightMargin =
                std::min(reliability.lowestRightMargin.value_or(*margin), *margin);
        }
    }
    if (!exact && showMisses) {
        std::fprintf(stderr, "missed frame at %.2f s:", sent.start);
        for (std::size_t f = 0; f < sent.fields.size(); ++f) {
            std::fprintf(stderr, " %s/%s", sent.fields[f].c_str(),
                         heard != nullptr ? heard->fields[f].text.c_str() : "");
        }
        std::fprintf(stderr, "\n");
    }
}

// Matching is greedy in the order of trial.sent: each sent frame claims the first unclaimed heard
// frame starting within 3 s of it.
void scoreFrames(const Trial& trial, const std::vector<HeardFrame>& heard, Score& score,
                 Accumulated& reliability, bool showMisses) {
    std::vector<bool> matched(heard.size(), false);
    for (const Sent& sent : trial.sent) {
        const HeardFrame* found = nullptr;
        for (std::size_t h = 0; h < heard.size(); ++h) {
            if (!matched[h] && std::abs(heard[h].start - sent.start) < 3.0) {
                matched[h] = true;
                found = &heard[h];
                break;
            }
        }
        // A sent entry with no fields is not scored, and the heard frame it claimed is released,
        // so it can be claimed by a later sent frame or else counts as false.
        if (!sent.fields.empty()) {
            scoreFrame(sent, found, score, reliability, showMisses);
        } else if (found != nullptr) {
            matched[static_cast<std::size_t>(found - heard.data())] = false;
        }
    }
    // Every heard frame left unclaimed is false: it is recorded as wrong in the reliability table,
    // and the largest margin among false frames is kept.
    for (std::size_t h = 0; h < heard.size(); ++h) {
        if (!matched[h]) {
            ++score.falseFrames;
            reliability.frames.add(heard[h].confidence(), false);
            if (const auto margin = frameMargin(heard[h])) {
                reliability.highestFalseMargin =
                    std::max(reliability.highestFalseMargin.value_or(*margin), *margin);
            }
        }
    }
}

}  // namespace

// Scores frames decoded elsewhere; the text-level counts (textCharacters, ourEdits, peerEdits)
// stay at their defaults.
Score scoreHeard(const Trial& trial, const std::vector<HeardFrame>& heard, Accumulated& reliability,
                 bool showMisses) {
    Score score;
    scoreFrames(trial, heard, score, reliability, showMisses);
    return score;
}

void Score::add(const Score& other) {
    frames += other.frames;
    exact += other.exact;
    fieldErrors += other.fieldErrors;
    characters += other.characters;
    characterErrors += other.characterErrors;
    falseFrames += other.falseFrames;
    neverFound += other.neverFound;
    textCharacters += other.textCharacters;
    ourEdits += other.ourEdits;
    // A negative peerEdits means the peer was not run; a measured figure is added with our own
    // negative treated as zero, so -1 plus 5 gives 5.
    if (other.peerEdits >= 0) {
        peerEdits = std::max(0L, peerEdits) + other.peerEdits;
    }
}

// The bin is the last edge at or below the confidence; with edges {0, 0.5, 0.9}, 0.7 lands in bin
// 1, anything under 0.5 in bin 0 and anything from 0.9 up in bin 2.
void Reliability::add(double confidence, bool isRight) {
    std::size_t bin = 0;
    while (bin + 1 < edges.size() && confidence >= edges[bin + 1]) {
        ++bin;
    }
    ++count[bin];
    right[bin] += isRight ? 1 : 0;
}

// Feeds the decoder 8192 samples at a time (the last block may be shorter); finish() flushes what
// is still pending, and frames are collected in the order the callback delivers them.
std::vector<HeardFrame> decodeSamples(const std::vector<float>& samples, double rate) {
    std::vector<HeardFrame> frames;
    Decoder decoder(rate, heard::beaconLayout(),
                    [&](const HeardFrame& frame) { frames.push_back(frame); });
    constexpr std::size_t block = 8192;
    for (std::size_t at = 0; at < samples.size(); at += block) {
        decoder.push(samples.data() + at, std::min(block, samples.size() - at));
    }
    decoder.finish();
    return frames;
}

// A share of 0.123 prints as "12.3%".
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

// Levenshtein distance kept in a single row; diagonal holds the previous row's value at j-1 before
// it is overwritten. "AB" against "AC" gives 1, and an empty a gives b's length.
long editDistance(const std::string& a, const std::string& b) {
    std::vector<long> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = static_cast<long>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        long diagonal = row[0];
        row[0] = static_cast<long>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const long above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Converts the recording to raw 16-bit mono at 22050 Hz, band-passed from lowHz (never under 50)
// to highHz and normalised to -6 dB, then decodes it with multimon-ng. Both files reuse fixed
// names in scratch, so each call overwrites the last.
std::string peerText(const std::filesystem::path& recording, double lowHz, double highHz,
                     const std::filesystem::path& scratch) {
    const std::filesystem::path raw = scratch / "peer.raw";
    const std::filesystem::path out = scratch / "peer.txt";
    std::ostringstream sox;
    sox << "sox -V1 " << independent::shellQuoted(recording.string())
        << " -t raw -e signed -b 16 -c 1 -r 22050 " << independent::shellQuoted(raw.string())
        << " remix 1 sinc " << std::max(50.0, lowHz) << "-" << highHz << " gain -n -6";
    independent::runCommand(sox.str());
    independent::runCommand("multimon-ng -q -t raw -a MORSE_CW " +
                            independent::shellQuoted(raw.string()) + " > " +
                            independent::shellQuoted(out.string()));
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return withoutBlanks(unreadAsOne(text));
}

// Writes the trial to a WAV file and decodes that file, so our decoder and multimon-ng hear the
// same audio. A decode problem throws rather than scoring an empty result.
Score runTrial(const Trial& trial, const TrialOptions& options, Accumulated& reliability) {
    const std::filesystem::path path = options.scratch / "trial.wav";
    // At a recorder's level: white noise at -10 dB in 22 kHz is many times the carrier, and
    // 16-bit audio for multimon-ng must not clip.
    std::vector<float> level = trial.samples;
    independent::normalise(level);
    independent::writeWav(path, level, trial.rate, trial.channels);
    DecodeOptions decoding;
    decoding.layout = heard::beaconLayout();
    const DecodeResult result = decodeFile(path.string(), decoding);
    if (!result.problem.empty()) {
        throw std::runtime_error(path.string() + ": " + result.problem);
    }
    Score score;
    scoreFrames(trial, result.frames, score, reliability, options.showMisses);
    std::string sentText;
    // Only sent entries with fields make up the reference text; textCharacters is then the length
    // both edit counts are measured against.
    for (const Sent& sent : trial.sent) {
        if (!sent.fields.empty()) {
            sentText += withoutBlanks(sent.text);
        }
    }
    score.textCharacters = static_cast<long>(sentText.size());
    score.ourEdits = editDistance(sentText, ourText(result.frames));
    if (options.peer) {
        // The filter is centred on the tone and widened by half the tone spread plus half the peer
        // filter; for a 700 Hz tone, a 40 Hz spread and a 100 Hz filter, it passes 630 to 770 Hz.
        const double half = trial.toneSpreadHz / 2 + options.peerFilterHz / 2;
        const std::string peer =
            peerText(path, trial.toneHz - half, trial.toneHz + half, options.scratch);
        if (options.showMisses) {
            std::fprintf(stderr, "multimon-ng: %s\n  sent: %s\n", peer.c_str(), sentText.c_str());
        }
        score.peerEdits = editDistance(sentText, peer);
    }
    return score;
}

}  // namespace morse::bench
