// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "check/FrameFields.h"
#include "decoders/AnalogChannels.h"
#include "decoders/Analyzer.h"
#include "decoders/DecodedFrame.h"

namespace check {

// What a step of the plan decodes.
enum class ItemKind { Channel, UplinkCommand, StatusWord, SunSensor };

// An item of the frame: its kind, and its row for an analog channel.
struct Item {
    ItemKind kind;
    const decoders::AnalogChannel* channel = nullptr;
};

// One decoder of the Check: the fields it needs filled in, the step whose values it reads
// (it runs after that one, and not at all when that one failed), and the decoder itself.
struct DecodeStep {
    ItemKind kind;
    const decoders::AnalogChannel* channel;  // the channel of a Channel step
    unsigned needs;                          // bit 1 << field of each field it needs
    std::optional<std::size_t> reads;        // index of the step it reads in decodePlan
    void (decoders::Analyzer::*decode)();
};

// The plan's rows, written in the short names of its own namespace. A row names the item it
// reads, never a step's place, so that a step inserted anywhere shifts nothing; decodePlan
// finds the place, and a row that reads an item decoded by no earlier step does not compile.
namespace plan {

using K = ItemKind;
using A = decoders::Analyzer;

constexpr unsigned bit(std::size_t field) {
    return 1U << field;
}

struct Row {
    ItemKind kind;
    const decoders::AnalogChannel* channel;
    unsigned needs;
    std::optional<Item> reads;
    void (decoders::Analyzer::*decode)();
};

constexpr Item channel(const decoders::AnalogChannel& row) {
    return {ItemKind::Channel, &row};
}

// clang-format off
inline constexpr auto rows = std::to_array<Row>({
    {K::Channel,       &decoders::sMeterChannel,                   bit(field::H0), {},                                         &A::analyzeSMeter},
    {K::Channel,       &decoders::batteryVoltageChannel,           bit(field::H1), {},                                         &A::analyzeBatteryVoltage},
    {K::Channel,       &decoders::batteryCurrentChannel,           bit(field::H2), {},                                         &A::analyzeBatteryCurrent},
    {K::Channel,       &decoders::bus33VoltageChannel,             bit(field::H3), {},                                         &A::analyzeBus33Voltage},
    // The solar cell compares with the battery voltage decoded before it.
    {K::Channel,       &decoders::solarCellVoltageChannel,         bit(field::H4), channel(decoders::batteryVoltageChannel),   &A::analyzeSolarCellVoltage},
    {K::UplinkCommand, nullptr,                                    bit(field::A),  {},                                         &A::analyzeUplinkCommand},
    {K::StatusWord,    nullptr,                                    bit(field::B),  {},                                         &A::analyzeStatusWord},
    // The sun sensor needs this frame's power flag, from the status word.
    {K::SunSensor,     nullptr,                                    bit(field::B) | bit(field::C) | bit(field::D), Item{K::StatusWord}, &A::analyzeSunSensor},
    {K::Channel,       &decoders::batteryTemperatureChannel,       bit(field::E),  {},                                         &A::analyzeBatteryTemperature},
    {K::Channel,       &decoders::communicationTemperatureChannel, bit(field::F),  {},                                         &A::analyzeCommunicationTemperature},
});
// clang-format on

// The place of the earlier row that decodes the item.
consteval std::size_t placeOf(const Item& item, std::size_t before) {
    for (std::size_t i = 0; i < before; ++i) {
        if (rows[i].kind == item.kind && rows[i].channel == item.channel) {
            return i;
        }
    }
    throw "a step reads an item that no earlier step decodes";
}

template <std::size_t... I>
consteval auto stepsOf(std::index_sequence<I...> /*places*/) {
    return std::array<DecodeStep, sizeof...(I)>{DecodeStep{
        rows[I].kind, rows[I].channel, rows[I].needs,
        rows[I].reads ? std::optional<std::size_t>(placeOf(*rows[I].reads, I)) : std::nullopt,
        rows[I].decode}...};
}

inline constexpr auto steps = stepsOf(std::make_index_sequence<rows.size()>());

// Every analog channel is decoded by exactly one step.
consteval bool eachChannelHasOneStep() {
    for (const decoders::AnalogChannel& row : decoders::analogChannels) {
        const auto decodesRow = [&row](const Row& step) { return step.channel == &row; };
        if (std::count_if(rows.begin(), rows.end(), decodesRow) != 1) {
            return false;
        }
    }
    return true;
}
static_assert(eachChannelHasOneStep(), "each row of analogChannels needs one step in the plan");

}  // namespace plan

constexpr std::size_t decodeStepCount = plan::steps.size();

// The decoders in frame order, as both the Check and the preview of one box run them. It is
// known at compile time, so that the Check calls each step's decoder directly.
inline constexpr const std::array<DecodeStep, decodeStepCount>& decodePlan = plan::steps;

// The index in decodePlan of the step that decodes each field (C and D share one). B is
// needed by the sun sensor too, but decoded by the status word, which comes first.
inline constexpr std::array<std::size_t, fieldCount> fieldSteps = [] {
    std::array<std::size_t, fieldCount> first{};
    for (std::size_t field = 0; field < fieldCount; ++field) {
        while ((decodePlan[first[field]].needs & plan::bit(field)) == 0) {
            ++first[field];
        }
    }
    return first;
}();

constexpr std::size_t stepOf(std::size_t field) {
    return fieldSteps[field];
}

// The fields filled in, as bits 1 << field.
inline unsigned filledFields(const FrameTexts& texts) {
    unsigned filled = 0;
#pragma GCC unroll 11
    for (std::size_t field = 0; field < fieldCount; ++field) {
        filled |= static_cast<unsigned>(!texts[field].empty()) << field;
    }
    return filled;
}

// Whether every field the step needs is filled in.
inline bool isFilled(const DecodeStep& step, unsigned filled) {
    return (step.needs & ~filled) == 0;
}

// A field's raw value as the frame echo shows it, when the field was decoded in the frame
// (B whole, not masked; C and D their low bytes).
inline std::optional<std::uint32_t> rawValue(const decoders::DecodedFrame& frame,
                                             std::size_t field) {
    switch (field) {
        case field::A:
            return frame.uplinkCommand;
        case field::B:
            if (frame.statusWord) {
                return static_cast<std::uint32_t>(frame.statusWord->field);
            }
            return std::nullopt;
        case field::C:
        case field::D:
            if (frame.sunSensor) {
                return field == field::C ? frame.sunSensor->rawC : frame.sunSensor->rawD;
            }
            return std::nullopt;
        default: {
            const auto& value = frame.*decodePlan[stepOf(field)].channel->places.decoded;
            return value ? std::optional<std::uint32_t>(value->raw) : std::nullopt;
        }
    }
}

}  // namespace check
