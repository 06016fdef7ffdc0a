// SPDX-License-Identifier: MIT
#include "morse/PathFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morse {
namespace {

constexpr double fieldMissingAllowed = 0.5;  // a field missing more than this is not heard

}  // namespace

// The frame as heard: fields are taken from where the decoding began (the VOKA, or the end
// when decoding backwards) until the first one that lies outside the recording or shows no
// signal.
std::optional<HeardFrame> frameOfPath(const DecodedPath& decoded, bool backwards) {
    const std::vector<Slot>& slots = decoded.slots;
    const std::vector<SlotChoice>& choices = decoded.choices;
    const std::size_t wordLength = decoded.layout.word.size();
    const std::size_t fieldCount = decoded.layout.widths.size();
    HeardFrame frame;
    frame.fields.resize(fieldCount);
    double first = std::numeric_limits<double>::infinity();
    double last = 0;
    const auto cover = [&](std::size_t j) {
        first = std::min(first, choices[j].start);
        last = std::max(
            last, choices[j].start +
                      symbols()[static_cast<std::size_t>(choices[j].symbol)].units * decoded.unit);
    };
    double wordEvidence = 0;
    frame.wordHeard = true;
    for (std::size_t j = 0; j < wordLength; ++j) {
        frame.wordHeard = frame.wordHeard && choices[j].inside;
        wordEvidence += choices[j].evidence;
    }
    frame.wordHeard = frame.wordHeard && wordEvidence > 0;
    bool anyField = false;
    // The slot heard furthest from where the decoding began: the frame's evidence is weighed
    // against other explanations of the stretch up to it.
    std::optional<std::size_t> furthest;
    const auto reach = [&](std::size_t j) {
        if (!furthest || (backwards ? j < *furthest : j > *furthest)) {
            furthest = j;
        }
    };
    for (std::size_t n = 0; n < fieldCount; ++n) {
        const std::size_t f = backwards ? fieldCount - 1 - n : n;
        std::vector<std::size_t> members;
        double evidence = 0;
        double missing = 0;
        bool inside = true;
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (slots[j].field == static_cast<int>(f)) {
                members.push_back(j);
                evidence += choices[j].evidence;
                missing += choices[j].missing;
                inside = inside && choices[j].inside;
            }
        }
        if (!inside) {
            break;
        }
        // A field lost in missing audio is not heard, but the fields after it may be.
        if (missing > fieldMissingAllowed * static_cast<double>(members.size())) {
            continue;
        }
        if (evidence <= 0) {
            break;
        }
        HeardField& field = frame.fields[f];
        for (const std::size_t j : members) {
            const SlotChoice& c = choices[j];
            const char alternative = c.alternative >= 0
                                         ? symbols()[static_cast<std::size_t>(c.alternative)].letter
                                         : '?';
            field.characters.push_back({symbols()[static_cast<std::size_t>(c.symbol)].letter,
                                        c.confidence, alternative, c.alternativeConfidence,
                                        c.missing, c.logLikelihoods});
            field.text += symbols()[static_cast<std::size_t>(c.symbol)].letter;
            cover(j);
            reach(j);
        }
        anyField = true;
    }
    // Noise alone, searched at every speed and start, now and then lines up with some
    // frame's layout; it shows as a key-down unit barely above the noise.
    const double unitSnr = 10 * std::log10(decoded.levels.signal / decoded.levels.noise);
    if (!anyField || unitSnr < leastUnitSnrDb) {
        return std::nullopt;
    }
    if (frame.wordHeard) {
        for (std::size_t j = 0; j < wordLength; ++j) {
            cover(j);
            reach(j);
        }
    }
    const SlotChoice& end = choices[*furthest];
    frame.margin = end.pathScore - end.otherText;
    // Decoded forwards, the word comes first: it must be heard as the word, not only carried
    // by fields that happen to fit the layout.
    if (!backwards) {
        const SlotChoice& wordEnd = choices[wordLength - 1];
        frame.wordMargin = wordEnd.pathScore - wordEnd.otherText;
    }
    frame.decided =
        frame.margin >= decisionMargin && (backwards || frame.wordMargin >= wordDecisionMargin);
    frame.start = first / decoded.stepRate;
    frame.end = last / decoded.stepRate;
    frame.origin = choices.front().start / decoded.stepRate;
    const double unitSeconds = decoded.unit / decoded.stepRate;
    frame.wpm = 1.2 / unitSeconds;
    frame.snrDb = 10 * std::log10(decoded.levels.signal / decoded.levels.noise) -
                  10 * std::log10(2500 * unitSeconds);
    return frame;
}

}  // namespace morse
