// SPDX-License-Identifier: MIT
// Fields C and D: the sun sensor's two bytes, read with the power flag of the status word.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "decoders/Analyzer.h"
#include "decoders/FieldConversion.h"
#include "decoders/Formatting.h"
#include "space/SatelliteStatus.h"

namespace decoders {
namespace {

// The byte pairs that a blank image shows, one per blank level. C and D match a level when
// each is either value of its pair.
constexpr std::array<std::array<std::uint8_t, 2>, 4> blankPairs{{
    {0x8F, 0x90},
    {0xA6, 0xA7},
    {0xBF, 0xC0},
    {0xD8, 0xD9},
}};

constexpr std::uint8_t imageBlank = 0;
constexpr std::uint8_t imageAcquiring = 1;
constexpr std::uint8_t sensorOff = 2;

char* put(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

bool inPair(std::uint8_t byte, const std::array<std::uint8_t, 2>& pair) {
    return byte == pair[0] || byte == pair[1];
}

// The sensor's state from the power flag and its two bytes: off, a blank image, or an image
// being acquired.
std::uint8_t sunSensorState(bool powered, std::uint8_t c, std::uint8_t d) {
    if (!powered) {
        return sensorOff;
    }
    const bool blank = std::any_of(blankPairs.begin(), blankPairs.end(), [c, d](const auto& pair) {
        return inPair(c, pair) && inPair(d, pair);
    });
    return blank ? imageBlank : imageAcquiring;
}

// The record's name of each state, made once.
std::string_view stateName(std::uint8_t status) {
    static const std::array<std::string, 3> names = [] {
        std::array<std::string, 3> all;
        space::SatelliteStatus record;
        for (std::size_t code = 0; code < all.size(); ++code) {
            record.sunSensorStatus = static_cast<std::uint8_t>(code);
            all[code] = record.getSunSensorStatus();
        }
        return all;
    }();
    return names.at(status);
}

}  // namespace

void Analyzer::analyzeSunSensor() {
    const std::int32_t c = convertField(state.fieldC);
    const std::int32_t d = convertField(state.fieldD);
    const auto rawC = static_cast<std::uint8_t>(c);
    const auto rawD = static_cast<std::uint8_t>(d);
    const std::uint8_t status = sunSensorState(state.lastSunSensorPower != 0, rawC, rawD);
    const std::string_view name = stateName(status);

    state.rawC = rawC;
    state.rawD = rawD;
    // The values are shown whole and signed, not reduced to their low byte.
    reportWritten(64 + name.size(), [&](char* to) {
        to = put(to, "Sun Sensor Status =\t\t");
        to = put(put(to, name), "\t\t");
        to = put(writeDecimal(to, c), ", ");
        return put(writeDecimal(to, d), "\r\n\r\n");
    });
    if (decoded != nullptr) {
        // Written member by member into the frame: a whole value made first and copied in
        // would be read back as wide words right after its narrow writes, which stalls.
        SunSensorValue& value = decoded->sunSensor.emplace();
        value.status = status;
        value.statusName = name;
        value.c = c;
        value.d = d;
        value.rawC = rawC;
        value.rawD = rawD;
    }
}

}  // namespace decoders
