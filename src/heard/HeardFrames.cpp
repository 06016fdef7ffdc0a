// SPDX-License-Identifier: MIT
#include "heard/HeardFrames.h"

#include <algorithm>
#include <string>

namespace heard {

morse::FrameLayout beaconLayout() {
    morse::FrameLayout layout;
    layout.word = std::string(check::frameWord);
    // One width and one name per engine field, in its order, so heard field f is engine field f.
    for (const check::FrameField& field : check::frameFields) {
        layout.widths.push_back(field.digits);
        layout.names.emplace_back(field.name);
    }
    return layout;
}

std::vector<Doubt> doubtsOf(const morse::HeardFrame& frame, double below) {
    std::vector<Doubt> doubts;
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        const morse::HeardField& field = frame.fields[f];
        // A field that is not hexadecimal gives no doubt, however unsure its characters are.
        if (!field.hexadecimal()) {
            continue;
        }
        for (std::size_t c = 0; c < field.characters.size(); ++c) {
            // Strictly below: with the default, a character at exactly 0.9 is no doubt.
            if (field.characters[c].confidence < below) {
                doubts.push_back({f, c, field.characters[c]});
            }
        }
    }
    return doubts;
}

double leastUncheckedConfidence(const std::vector<Doubt>& doubts,
                                const std::array<bool, check::fieldCount>& checkedByHand) {
    // Starts at 1, so no doubts, or doubts only in fields checked by hand, give 1.
    double least = 1.0;
    for (const Doubt& doubt : doubts) {
        // A doubt in a field beyond the engine's count is skipped, not read out of range.
        if (doubt.field < checkedByHand.size() && !checkedByHand[doubt.field]) {
            least = std::min(least, doubt.character.confidence);
        }
    }
    return least;
}

std::vector<const morse::HeardFrame*> framesToCheck(const std::vector<morse::HeardFrame>& frames) {
    std::vector<const morse::HeardFrame*> decided;
    for (const morse::HeardFrame& frame : frames) {
        // The pointers stay valid only while the caller's vector is unchanged.
        if (frame.decided) {
            decided.push_back(&frame);
        }
    }
    // Equal starts keep the decoder's order.
    std::stable_sort(decided.begin(), decided.end(),
                     [](const auto* a, const auto* b) { return a->start < b->start; });
    return decided;
}

check::FrameTexts boxTexts(const morse::HeardFrame& frame) {
    check::FrameTexts texts;
    // Bounded by both sizes: extra heard fields are dropped and missing ones stay empty.
    for (std::size_t f = 0; f < frame.fields.size() && f < texts.size(); ++f) {
        const morse::HeardField& field = frame.fields[f];
        if (field.heard() && field.hexadecimal()) {
            texts[f] = field.text;
        }
    }
    return texts;
}

std::optional<std::time_t> heardTime(const morse::HeardFrame& frame,
                                     std::optional<morse::UtcSeconds> recordingStart) {
    if (!recordingStart) {
        return std::nullopt;
    }
    const std::optional<morse::UtcSeconds> heard =
        morse::timeInRecording(*recordingStart, frame.start);
    // timeInRecording decides whether the sum is a time; its UTC seconds become time_t directly.
    return heard ? std::optional(static_cast<std::time_t>(*heard)) : std::nullopt;
}

}  // namespace heard
