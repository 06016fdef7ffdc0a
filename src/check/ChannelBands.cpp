// SPDX-License-Identifier: MIT
#include "check/ChannelBands.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "decoders/ProgramState.h"

namespace check {

// Daylight holds only when the built-in mode is 'd'.
BandContext builtInBandContext(double lastBatteryVoltage) {
    return {decoders::builtInDayNightMode == 'd', lastBatteryVoltage};
}

std::vector<ValueBand> channelBands(const decoders::AnalogChannel& channel,
                                    const BandContext& context) {
    const space::SatelliteStatus record;
    const decoders::ChannelMeaning& meaning = channel.meaning;
    // The day/night setting counts only for channels whose meaning reads it.
    const bool daylight = meaning.readsDayNight && context.daylight;
    std::vector<std::pair<double, decoders::Health>> codes;
    codes.reserve(256);
    for (unsigned code = 0; code < 256; ++code) {
        const auto raw = static_cast<std::uint8_t>(code);
        const double value = decoders::channelValue(channel, raw, record);
        const std::uint8_t status =
            meaning.classify({raw, value, daylight, context.lastBatteryVoltage});
        // health.at throws std::out_of_range if classify gives a status beyond the health table.
        codes.emplace_back(value, meaning.health.at(status));
    }
    // Falling conversions give the highest value for code 0.
    std::sort(codes.begin(), codes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ValueBand> bands;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // For example, codes with values 1.0, 2.0 and 3.0 and healths G, G, B give two bands: i=1
        // stretches {1,1,G} to high 2, and at i=2 low is (2+3)/2 = 2.5, so the G band ends at 2.5
        // and {2.5,3,B} starts there.
        const double low = i == 0 ? codes[i].first : (codes[i - 1].first + codes[i].first) / 2;
        if (bands.empty() || bands.back().health != codes[i].second) {
            if (!bands.empty()) {
                bands.back().high = low;
            }
            bands.push_back({low, codes[i].first, codes[i].second});
        } else {
            // A neighbour with the same health only moves the band's top up to its own value.
            bands.back().high = codes[i].first;
        }
    }
    return bands;
}

const std::optional<decoders::ChannelValue>& channelValueIn(const decoders::AnalogChannel& channel,
                                                            const decoders::DecodedFrame& frame) {
    // The channel's member pointer picks its field in the frame, so no per-channel switch is
    // needed.
    return frame.*channel.places.decoded;
}

}  // namespace check
