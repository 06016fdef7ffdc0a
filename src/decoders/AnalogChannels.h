// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decoders/DecodedFrame.h"
#include "decoders/ProgramState.h"
#include "space/SatelliteStatus.h"
#include "text/Translatable.h"

namespace decoders {

// How a channel's engineering value follows from its raw code. The converter reading x is
// raw / fullScaleCode * fullScaleVoltage.
enum class Conversion {
    ConverterReading,  // x
    DoubledReading,    // x + x
    FallingReading,    // offset - x * slope
    FallingCode,       // offset - raw * slope
};

// What a channel's classification looks at.
struct ChannelReading {
    std::uint8_t raw;
    double value;
    bool daylight;
    double lastBatteryVoltage;
};

using Classification = std::uint8_t (*)(const ChannelReading&);

// How a channel's report line looks: "<label><tabs><value><unit>\t\t<hex><line end>".
struct ReportLayout {
    std::string_view label;
    std::string_view tabs;
    int decimals;
    std::string_view unit;  // code page 932
    std::string_view lineEnd;
};

// How a channel is named where its value leaves the report: the panel's label, the CSV
// column and JSON key, the unit as plain text ("" for a number without unit) and as a screen
// reader says it ("volts"). The label and the spoken unit are translated by the windows
// (VESKAR_TRANSLATABLE: text::panelLabelContext, text::spokenUnitContext).
struct ChannelNames {
    std::string_view panelLabel;
    std::string_view key;
    std::string_view unit;
    std::string_view spokenUnit;
};

// How the engineering value and the state follow from the raw code, and what each state
// code means for the satellite.
struct ChannelMeaning {
    Conversion conversion;
    double offset;
    double slope;
    // Whether the state depends on day or night (and then perhaps on the battery voltage of
    // the frame); a channel's state that does not depends on its code alone.
    bool readsDayNight;
    Classification classify;
    std::array<Health, 4> health;
};

// Where the channel's values live in the program state, the record and the decoded frame.
struct ChannelPlaces {
    std::string ProgramState::*field;
    std::uint8_t ProgramState::*rawSlot;
    std::uint8_t space::SatelliteStatus::*status;
    std::string (space::SatelliteStatus::*statusName)() const;
    std::optional<ChannelValue> DecodedFrame::*decoded;
};

// One analog channel of the frame: everything the program knows of it, in one row of
// analogChannels.
struct AnalogChannel {
    ChannelNames names;
    ChannelMeaning meaning;
    ReportLayout report;
    ChannelPlaces places;
};

// The rows of analogChannels, written in short names of their own, and the classification of
// each channel: its state code from what it reads, in the order of its getter's names.
namespace channelRows {

std::uint8_t sMeterStatus(const ChannelReading& r);
std::uint8_t batteryVoltageStatus(const ChannelReading& r);
std::uint8_t batteryCurrentStatus(const ChannelReading& r);
std::uint8_t bus33VoltageStatus(const ChannelReading& r);
std::uint8_t solarCellVoltageStatus(const ChannelReading& r);
std::uint8_t epsTemperatureStatus(const ChannelReading& r);
std::uint8_t communicationTemperatureStatus(const ChannelReading& r);

using S = space::SatelliteStatus;
using P = ProgramState;
using Fr = DecodedFrame;

inline constexpr std::string_view degreesCelsius = " [\x81\x8E]";  // " [℃]" in code page 932

inline constexpr Health N = Health::Normal, L = Health::Limit, F = Health::Fault;

// Each row: names; conversion, classification and the health of each state code; report
// layout; where the values live.
// clang-format off
inline constexpr auto rows = std::to_array<AnalogChannel>({
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "S meter"), "s_meter", "", ""},
     {Conversion::ConverterReading, 0.0,    0.0,    false, sMeterStatus,                   {L, N, L, F}},
     {"S Meter =",                    "\t\t\t", 3, "",             "\r\n\r\n"},
     {&P::fieldH0, &P::rawH0, &S::sMeterStatus, &S::getSMeterStatus, &Fr::sMeter}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "Battery voltage"), "battery_voltage", "V", VESKAR_TRANSLATABLE("ui::InfoPanel", "volts")},
     {Conversion::DoubledReading,   0.0,    0.0,    false, batteryVoltageStatus,           {N, L, L, F}},
     {"Battery Voltage =",            "\t\t",   3, " [V]",         "\r\n\r\n"},
     {&P::fieldH1, &P::rawH1, &S::batteryVoltageStatus, &S::getBatteryVoltageStatus, &Fr::batteryVoltage}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "Battery current"), "battery_current", "A", VESKAR_TRANSLATABLE("ui::InfoPanel", "amperes")},
     {Conversion::FallingReading,   0.3451, 0.2251, true,  batteryCurrentStatus,           {N, F, N, F}},
     {"Battery Current =",            "\t\t",   3, " [A]",         "\r\n\r\n"},
     {&P::fieldH2, &P::rawH2, &S::batteryCurrentStatus, &S::getBatteryCurrentStatus, &Fr::batteryCurrent}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "3.3 V bus"), "bus_3v3_voltage", "V", VESKAR_TRANSLATABLE("ui::InfoPanel", "volts")},
     {Conversion::DoubledReading,   0.0,    0.0,    false, bus33VoltageStatus,             {N, L, L, F}},
     {"3.3V Bus Voltage =",           "\t\t",   3, " [V]",         "\r\n\r\n"},
     {&P::fieldH3, &P::rawH3, &S::bus33VoltageStatus, &S::getBus33VoltageStatus, &Fr::bus33Voltage}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "Solar cell"), "solar_cell_voltage", "V", VESKAR_TRANSLATABLE("ui::InfoPanel", "volts")},
     {Conversion::DoubledReading,   0.0,    0.0,    true,  solarCellVoltageStatus,         {N, N, F, F}},
     {"Solar Cell Voltage =",         "\t\t",   3, " [V]",         "\r\n"},
     {&P::fieldH4, &P::rawH4, &S::solarCellVoltageStatus, &S::getSolarCellVoltageStatus, &Fr::solarCellVoltage}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "EPS temperature"), "eps_circuit_temperature", "C", VESKAR_TRANSLATABLE("ui::InfoPanel", "degrees Celsius")},
     {Conversion::FallingCode,      84.132, 0.4559, false, epsTemperatureStatus,           {N, L, L, F}},
     {"Temperature of EPS Circuit =", "\t",     1, degreesCelsius, "\r\n\r\n"},
     {&P::fieldE, &P::rawE, &S::batteryTemperatureStatus, &S::getBatteryTemperatureStatus, &Fr::batteryTemperature}},
    {{VESKAR_TRANSLATABLE("check::FrameSummary", "Comm. temperature"), "communication_temperature", "C", VESKAR_TRANSLATABLE("ui::InfoPanel", "degrees Celsius")},
     {Conversion::FallingCode,      86.607, 0.475,  false, communicationTemperatureStatus, {N, L, L, F}},
     {"Communication Temperature =",  "\t",     1, degreesCelsius, "\r\n\r\n"},
     {&P::fieldF, &P::rawF, &S::communicationTemperatureStatus, &S::getCommunicationTemperatureStatus, &Fr::communicationTemperature}},
});
// clang-format on

}  // namespace channelRows

// How many there are; everything sized by channel follows from the rows.
inline constexpr std::size_t analogChannelCount = channelRows::rows.size();

// Every analog channel, in the panel's order: the five power and radio channels (H0 to H4),
// then the two temperatures (E and F). Known at compile time, so that a decoder or writer of
// one channel reads its places and meaning as constants.
inline constexpr const std::array<AnalogChannel, analogChannelCount>& analogChannels =
    channelRows::rows;

// The channel's engineering value for a raw code, with the record's converter constants.
double channelValue(const AnalogChannel& channel, std::uint8_t raw,
                    const space::SatelliteStatus& record);

// A channel's values and texts depend on its raw code alone, so each of its 256 is made once
// per run, by the conversion and formatting above and the record's own getters, whatever
// the caller.

// What every Check reads of a channel's code, side by side, so that a code costs one read
// of the processor's cache.
struct alignas(16) CodeReading {
    double value = 0.0;  // with the record's converter constants
    // Where the code's report line lies in ChannelTexts::reportLines.
    std::uint32_t lineStart = 0;
    std::uint16_t lineSize = 0;
    // The state, for a channel that does not read day or night: its state then follows from
    // its code alone.
    std::uint8_t state = 0;
};

// Everything a channel's raw code gives, for all 256 codes, and the names of its four states.
struct ChannelTexts {
    std::array<CodeReading, 256> reading{};
    // As the report prints it, unit included ("4.218 [V]").
    std::array<std::string, 256> valueText;
    // Each code's whole report line with its line end, side by side, with TextWriter::slack
    // bytes after the last, so that each can be written with TextWriter::addWithSlack:
    // "Battery Voltage =\t\t4.218 [V]\t\tA6\r\n\r\n".
    std::string reportLines;
    std::string_view reportLine(std::uint8_t raw) const {
        return {reportLines.data() + reading[raw].lineStart, reading[raw].lineSize};
    }
    std::array<std::string, 256> tableValue;     // to 6 significant digits ("4.21835")
    std::array<std::string, 256> shortestValue;  // the shortest text that reads back the same
    std::array<std::string, 4> stateName;        // as the record's getter gives each state
};
// Made at first use.
const std::array<ChannelTexts, analogChannelCount>& allChannelTexts();

inline const ChannelTexts& textsOfChannel(const AnalogChannel& channel) {
    static const std::array<ChannelTexts, analogChannelCount>& all = allChannelTexts();
    return all[static_cast<std::size_t>(&channel - analogChannels.data())];
}

inline void DecodedFrame::clear() {
    time = 0;
    for (const AnalogChannel& channel : analogChannels) {
        (this->*channel.places.decoded).reset();
    }
    uplinkCommand.reset(), statusWord.reset(), sunSensor.reset();
}

// Keys name one column each, and a value with a unit has words for a screen reader.
consteval bool rowsAreWhole() {
    for (std::size_t i = 0; i < analogChannels.size(); ++i) {
        const ChannelNames& names = analogChannels[i].names;
        if (names.unit.empty() != names.spokenUnit.empty() ||
            names.unit.empty() != analogChannels[i].report.unit.empty()) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (analogChannels[j].names.key == names.key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(rowsAreWhole(), "a row of analogChannels repeats a key or lacks a spoken unit");

// A channel by its key, found at compile time: a key that no row has does not compile, and a
// row inserted anywhere moves no name to another channel.
consteval const AnalogChannel& channelWithKey(std::string_view key) {
    const auto* found =
        std::find_if(analogChannels.begin(), analogChannels.end(),
                     [key](const AnalogChannel& channel) { return channel.names.key == key; });
    if (found == analogChannels.end()) {
        throw "no analog channel has this key";
    }
    return *found;
}

// The channels by name, for the decoders that the frame's fields call.
inline constexpr const AnalogChannel& sMeterChannel = channelWithKey("s_meter");
inline constexpr const AnalogChannel& batteryVoltageChannel = channelWithKey("battery_voltage");
inline constexpr const AnalogChannel& batteryCurrentChannel = channelWithKey("battery_current");
inline constexpr const AnalogChannel& bus33VoltageChannel = channelWithKey("bus_3v3_voltage");
inline constexpr const AnalogChannel& solarCellVoltageChannel =
    channelWithKey("solar_cell_voltage");
inline constexpr const AnalogChannel& batteryTemperatureChannel =
    channelWithKey("eps_circuit_temperature");
inline constexpr const AnalogChannel& communicationTemperatureChannel =
    channelWithKey("communication_temperature");

}  // namespace decoders
