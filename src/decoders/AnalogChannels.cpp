// SPDX-License-Identifier: MIT
#include "decoders/AnalogChannels.h"

#include <array>

#include "decoders/Formatting.h"
#include "decoders/TextWriter.h"

namespace decoders::channelRows {

std::uint8_t sMeterStatus(const ChannelReading& r) {  // Low, Nominal, High
    // Codes up to 134 give 0, codes 135 to 140 give 1, and codes from 141 give 2; the row's health
    // array maps these codes to L, N and L.
    return r.raw <= 134 ? 0 : r.raw <= 140 ? 1 : 2;
}

std::uint8_t batteryVoltageStatus(const ChannelReading& r) {  // Normal, UpperLimit, LowerLimit
    // Both bounds are strict, so a value of exactly 3.5 falls through to 2, and exactly 4.2 gives
    // 1.
    if (3.5 < r.value && r.value < 4.2) {
        return 0;
    }
    return r.value >= 4.2 ? 1 : 2;
}

// ChargeNormal, ChargeFault, DischargeNormal, DischargeFault: in daylight the battery should
// charge, in eclipse it should discharge.
std::uint8_t batteryCurrentStatus(const ChannelReading& r) {
    // In daylight a zero current is not positive and gives 2; in eclipse zero is not negative and
    // gives 3.
    if (r.daylight) {
        return r.value > 0.0 ? 0 : 2;
    }
    return r.value < 0.0 ? 1 : 3;
}

std::uint8_t bus33VoltageStatus(const ChannelReading& r) {  // Normal, UpperLimit, LowerLimit
    // Codes 127 to 140 give 0, codes from 141 give 1, and codes 126 and below give 2.
    return (r.raw >= 127 && r.raw <= 140) ? 0 : r.raw >= 141 ? 1 : 2;
}

// DaylightNormal, EclipseNormal, DaylightFault, EclipseFault: in eclipse the cells must stay
// below the battery.
std::uint8_t solarCellVoltageStatus(const ChannelReading& r) {
    if (r.daylight) {
        return (r.raw > 188 && r.raw < 193) ? 0 : 2;
    }
    // At night the test compares against the battery voltage in the reading, which the caller
    // fills from the latest decoded battery channel.
    return r.value < r.lastBatteryVoltage ? 1 : 3;
}

std::uint8_t epsTemperatureStatus(const ChannelReading& r) {  // Normal, Upper, Lower, Fault
    if (r.value >= -30.0 && r.value <= 60.0) {
        return 0;
    }
    if (r.value > 60.0) {
        return 1;
    }
    // The ranges leave a gap: -35 gives 3, while -40 (not below -40) also gives 3 and -45 gives 2.
    return r.value < -40.0 ? 2 : 3;
}

std::uint8_t communicationTemperatureStatus(const ChannelReading& r) {  // Normal, Upper, Lower
    // Unlike the EPS channel, everything below -40 gives 2, with no separate fourth code.
    if (r.value >= -40.0 && r.value <= 60.0) {
        return 0;
    }
    return r.value > 60.0 ? 1 : 2;
}

}  // namespace decoders::channelRows

namespace decoders {

// FallingCode works on the raw code alone, so only the other three conversions depend on the
// record's converter constants.
double channelValue(const AnalogChannel& channel, std::uint8_t raw,
                    const space::SatelliteStatus& record) {
    // Division first, then multiplication, as the converter's calibration was made.
    const double x = raw / record.fullScaleCode * record.fullScaleVoltage;
    const ChannelMeaning& meaning = channel.meaning;
    switch (meaning.conversion) {
        case Conversion::ConverterReading:
            return x;
        case Conversion::DoubledReading:
            return x + x;
        case Conversion::FallingReading:
            return meaning.offset - x * meaning.slope;
        case Conversion::FallingCode:
            return meaning.offset - static_cast<double>(raw) * meaning.slope;
    }
    // Reached only for a conversion value outside the four enumerators.
    return x;
}

namespace {

ChannelTexts textsOf(const AnalogChannel& channel) {
    ChannelTexts texts;
    // A default-built record supplies the converter constants, and later serves as scratch for the
    // status getters.
    space::SatelliteStatus record;
    const ReportLayout& report = channel.report;
    for (std::size_t code = 0; code < 256; ++code) {
        const auto raw = static_cast<std::uint8_t>(code);
        const double value = channelValue(channel, raw, record);
        texts.reading[code].value = value;
        texts.valueText[code] = formatFixed(value, report.decimals) + std::string(report.unit);
        std::string& lines = texts.reportLines;
        // The offset is taken before appending, so reportLine can slice this code's line out of
        // the shared buffer.
        texts.reading[code].lineStart = static_cast<std::uint32_t>(lines.size());
        lines.append(report.label).append(report.tabs).append(texts.valueText[code]).append("\t\t");
        appendHex(lines, raw, 2);
        lines.append(report.lineEnd);
        texts.reading[code].lineSize =
            static_cast<std::uint16_t>(lines.size() - texts.reading[code].lineStart);
        texts.tableValue[code] = formatSignificant(value, 6);
        texts.shortestValue[code] = formatShortest(value);
        // Day/night channels keep state 0 here, because the caller classifies them per frame.
        if (!channel.meaning.readsDayNight) {
            texts.reading[code].state = channel.meaning.classify({raw, value, false, 0.0});
        }
    }
    // These trailing bytes let addWithSlack copy the last line as one fixed-size block without
    // reading past the buffer.
    texts.reportLines.append(TextWriter::slack, '\0');
    for (std::size_t status = 0; status < texts.stateName.size(); ++status) {
        // Each state code is written into the record through its member pointer, so the name comes
        // from the record's own getter.
        record.*channel.places.status = static_cast<std::uint8_t>(status);
        texts.stateName[status] = (record.*channel.places.statusName)();
    }
    return texts;
}

}  // namespace

const std::array<ChannelTexts, analogChannelCount>& allChannelTexts() {
    // A function-local static is built once, on the first call.
    static const std::array<ChannelTexts, analogChannelCount> all = [] {
        std::array<ChannelTexts, analogChannelCount> texts;
        for (std::size_t c = 0; c < analogChannelCount; ++c) {
            // The index follows analogChannels, which lets textsOfChannel find a row by pointer
            // difference.
            texts[c] = textsOf(analogChannels[c]);
        }
        return texts;
    }();
    return all;
}

}  // namespace decoders
