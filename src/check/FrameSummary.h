// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckOperation.h"
#include "check/FrameFields.h"
#include "decoders/FieldConversion.h"
#include "decoders/ProgramState.h"

namespace check {

using decoders::Health;

// One line of a frame's description: "Battery voltage", "4.218 [V]", "UpperLimit", Limit.
// Texts are code page 932, like the report. The label is translatable under
// text::panelLabelContext; a channel's line also names its unit as the value shows it
// (" [V]") and as a screen reader says it ("volts", under text::spokenUnitContext).
struct SummaryLine {
    std::string label;
    std::string value;
    std::string state;
    Health health;
    std::string_view unit = {};
    std::string_view spokenUnit = {};
};

// The items of a Check that carry a classification or a named state, in frame order: the
// five power and radio channels, the two temperatures, the memory status and the sun
// sensor. An item whose field was not decoded is NotCopied, with empty texts.
std::vector<SummaryLine> summarizeCheck(const CheckOutcome& outcome);

// How the items of a Check stand: how many are at fault, how many at a limit, how many were
// copied at all.
struct HealthTally {
    int faults = 0;
    int limits = 0;
    int copied = 0;
};
HealthTally healthTally(const CheckRecord& record);

// One field decoded as its box stands, before Check, on a copy of the program state: the
// program state itself does not change. The other boxes count as the Check would count
// them (the solar cell reads H1's battery voltage, the sun sensor B's power flag and both
// C and D). For A and B the lines give the word, for B also its flags.
std::vector<SummaryLine> previewField(const decoders::ProgramState& state, const FrameTexts& boxes,
                                      std::size_t field);

// How a box's text will be read: whether it is a clean number of the field's width, and
// the hexadecimal value the decoders will see ("00" for "zz", "FF" for "1FF").
struct FieldReading {
    bool clean;
    std::string readAs;
};
FieldReading readField(std::size_t field, std::string_view text);
// The first half of that alone: whether the text is a clean number of the field's width.
inline bool isCleanField(std::size_t field, std::string_view text) {
    static_assert(std::all_of(frameFields.begin(), frameFields.end(),
                              [](const FrameField& f) { return f.digits == 2 || f.digits == 4; }));
    const auto digits = static_cast<std::size_t>(frameFields[field].digits);
    if (text.size() != digits) {
        return false;
    }
    // All bytes are looked at, without a branch for each.
    int all = decoders::hexDigit(text[0]) | decoders::hexDigit(text[1]);
    if (digits == 4) {
        all |= decoders::hexDigit(text[2]) | decoders::hexDigit(text[3]);
    }
    return all >= 0;
}

// Whether a field's text is marked as one that will not be read as it stands (the dialog's
// amber box, veskar-decode's warning): a character that is not a hexadecimal digit, too many
// digits, or too few once the operator is no longer typing in it. An empty text is a field
// not copied and is not marked.
inline bool isMarkedField(std::size_t field, std::string_view text, bool beingTyped = false) {
    if (text.empty() || isCleanField(field, text)) {
        return false;
    }
    const auto width = static_cast<std::size_t>(frameFields[field].digits);
    const bool cannotBeClean =
        text.size() > width ||
        !std::all_of(text.begin(), text.end(), [](char c) { return decoders::hexDigit(c) >= 0; });
    return cannotBeClean || !beingTyped;  // else it is short of its last digits
}

}  // namespace check
