// SPDX-License-Identifier: MIT
#include "check/FrameSummary.h"

#include <array>
#include <optional>

#include "check/DecodePlan.h"
#include "check/MessageHandler.h"
#include "decoders/AnalogChannels.h"
#include "decoders/Analyzer.h"
#include "decoders/FieldConversion.h"
#include "decoders/Formatting.h"
#include "decoders/StatusItems.h"
#include "space/Exception.h"
#include "text/Translatable.h"

namespace check {
namespace {

using decoders::AnalogChannel;
using decoders::DecodedFrame;

// The labels of the items that have no row of their own.
constexpr const char* sunSensorLabel = VESKAR_TRANSLATABLE("check::FrameSummary", "Sun sensor");
constexpr const char* uplinkCommandLabel =
    VESKAR_TRANSLATABLE("check::FrameSummary", "Uplink command");
constexpr const char* statusWordLabel = VESKAR_TRANSLATABLE("check::FrameSummary", "Status word");

// Gives empty value and state texts; healthTally leaves NotCopied lines out of its copied count.
SummaryLine notCopied(std::string_view label) {
    return {std::string(label), "", "", Health::NotCopied};
}

// The raw value indexes the channel's precomputed value texts, and the decoded status indexes the
// channel's health table, so both must lie within those tables.
SummaryLine channelLine(const AnalogChannel& channel, const DecodedFrame& frame) {
    const auto& value = frame.*channel.places.decoded;
    if (!value) {
        return notCopied(channel.names.panelLabel);
    }
    return {std::string(channel.names.panelLabel),
            decoders::textsOfChannel(channel).valueText[value->raw],
            std::string(value->statusName),
            channel.meaning.health[value->status],
            channel.report.unit,
            channel.names.spokenUnit};
}

// Bound once, at static initialization, to the memory status row of the status items table.
const decoders::StatusItem& memoryStatus = decoders::statusItems[decoders::memoryStatusItem];

// The memory status's code 3 has no name: the status word could not be decoded.
SummaryLine unnamedMemoryStatus() {
    return {std::string(memoryStatus.panelLabel), "code 3", "no name", Health::Fault};
}

// A missing status word is tested before the error, so an error from a frame with no status word
// still shows the line as not copied.
SummaryLine memoryStatusLine(const DecodedFrame& frame, const std::optional<std::string>& error) {
    if (!frame.statusWord) {
        return notCopied(memoryStatus.panelLabel);
    }
    if (error) {
        return unnamedMemoryStatus();
    }
    return {std::string(memoryStatus.panelLabel), "",
            frame.statusWord->items[decoders::memoryStatusItem].printed(), Health::Normal};
}

// Shows C and D as two decimal numbers joined by a comma, such as "12, 34". The health is Normal
// whenever the sun sensor was decoded.
SummaryLine sunSensorLine(const DecodedFrame& frame) {
    if (!frame.sunSensor) {
        return notCopied(sunSensorLabel);
    }
    const auto& sun = *frame.sunSensor;
    return {sunSensorLabel, std::to_string(sun.c) + ", " + std::to_string(sun.d),
            std::string(sun.statusName), Health::Normal};
}

// The command is shown as four hexadecimal digits.
SummaryLine uplinkLine(const DecodedFrame& frame) {
    if (!frame.uplinkCommand) {
        return notCopied(uplinkCommandLabel);
    }
    return {uplinkCommandLabel, decoders::formatHex(*frame.uplinkCommand, 4), "", Health::Normal};
}

// The status word and its flags, as far as they could be named.
std::vector<SummaryLine> statusWordLines(const DecodedFrame& frame,
                                         const std::optional<std::string>& error) {
    if (!frame.statusWord) {
        return {notCopied(statusWordLabel)};
    }
    // The heading line shows the whole word; its health is Fault when decoding raised an error.
    std::vector<SummaryLine> lines{{statusWordLabel, decoders::formatHex(frame.statusWord->word, 4),
                                    "", error ? Health::Fault : Health::Normal}};
    const auto& items = frame.statusWord->items;
    // Each decoded item takes its label from statusItems at the same index.
    for (std::size_t i = 0; i < items.size(); ++i) {
        lines.push_back({std::string(decoders::statusItems[i].panelLabel), items[i].printed(), "",
                         Health::Normal});
    }
    // With an error, the memory status line is added as the one that could not be named.
    if (error) {
        lines.push_back(unnamedMemoryStatus());
    }
    return lines;
}

// Runs the steps of the plan that a Check would run for one field, on a copy of the state.
CheckOutcome decodeAlone(decoders::ProgramState scratch, const FrameTexts& boxes,
                         const DecodeStep& step) {
    // The state arrives by value, so copying the boxes into it and running the decoders leaves the
    // caller's state unchanged.
    CheckOutcome preview;
    const unsigned filled = filledFields(boxes);
    // If a field the step needs is empty, the preview stays empty and its lines come out
    // NotCopied. For example, a sun sensor preview with C typed but D empty shows only "not
    // copied".
    if (!isFilled(step, filled)) {
        return preview;
    }
    // All boxes are copied, not just the step's own fields, because the step it reads takes its
    // input from other fields.
    for (std::size_t i = 0; i < fieldCount; ++i) {
        scratch.*frameFields[i].copy = boxes[i];
    }
    std::string ignored;
    MessageHandler quiet;  // the Check shows it
    decoders::Analyzer analyzer(scratch, ignored, quiet, &preview.decoded);
    try {
        // The step being read runs first, and only when its own fields are filled. Previewing H4
        // decodes H1's battery voltage first when H1 holds text; with H1 empty, the solar cell
        // decoder runs without it.
        if (step.reads && isFilled(decodePlan[*step.reads], filled)) {
            (analyzer.*decodePlan[*step.reads].decode)();
        }
        (analyzer.*step.decode)();
    } catch (const space::Exception& error) {
        preview.decodingError = error.message;
    }
    return preview;
}

}  // namespace

std::vector<SummaryLine> summarizeCheck(const CheckOutcome& outcome) {
    std::vector<SummaryLine> lines;
    // Space for one line per analog channel, plus the memory status line and the sun sensor line.
    lines.reserve(decoders::analogChannelCount + 2);
    for (const AnalogChannel& channel : decoders::analogChannels) {
        lines.push_back(channelLine(channel, outcome.decoded));
    }
    lines.push_back(memoryStatusLine(outcome.decoded, outcome.decodingError));
    lines.push_back(sunSensorLine(outcome.decoded));
    return lines;
}

// C and D both map to the sun sensor step, so previewing either one gives the same single line.
std::vector<SummaryLine> previewField(const decoders::ProgramState& state, const FrameTexts& boxes,
                                      std::size_t field) {
    const DecodeStep& step = decodePlan[stepOf(field)];
    const CheckOutcome preview = decodeAlone(state, boxes, step);
    switch (step.kind) {
        case ItemKind::Channel:
            return {channelLine(*step.channel, preview.decoded)};
        case ItemKind::UplinkCommand:
            return {uplinkLine(preview.decoded)};
        case ItemKind::StatusWord:
            return statusWordLines(preview.decoded, preview.decodingError);
        case ItemKind::SunSensor:
            return {sunSensorLine(preview.decoded)};
    }
    // Reached only for a kind value outside the four the enum names.
    return {};
}

// Counts only the lines that summarizeCheck produces, so the uplink command and the status word's
// own line never add to any of the three counts.
HealthTally healthTally(const CheckRecord& record) {
    HealthTally tally;
    for (const SummaryLine& line : summarizeCheck(record)) {
        tally.faults += line.health == Health::Fault ? 1 : 0;
        tally.limits += line.health == Health::Limit ? 1 : 0;
        tally.copied += line.health != Health::NotCopied ? 1 : 0;
    }
    return tally;
}

FieldReading readField(std::size_t field, std::string_view text) {
    const auto digits = static_cast<std::size_t>(frameFields[field].digits);
    const bool clean = isCleanField(field, text);
    // Converted whether the text is clean or not, so a marked box still shows the value the
    // decoders will use.
    const auto value = static_cast<std::uint32_t>(decoders::convertField(text));
    // Keeps the low byte for a two-digit field and the low 16 bits for a four-digit one. For
    // example, "12345" in A reads 0x12345, which the mask turns into "2345".
    const std::uint32_t mask = digits == 4 ? 0xFFFF : 0xFF;
    return {clean, decoders::formatHex(value & mask, static_cast<int>(digits))};
}

}  // namespace check
