// SPDX-License-Identifier: MIT
#include "check/ChannelBands.h"

#include <gtest/gtest.h>

#include "decoders/ProgramState.h"

namespace {

// The pass view shades the bands as a run classifies them: at the day/night setting that
// every run starts with.
TEST(ChannelBands, TheBuiltInContextIsTheRunsDayNightSetting) {
    const decoders::ProgramState run;
    for (const double voltage : {0.0, 3.9, 4.2}) {
        const check::BandContext context = check::builtInBandContext(voltage);
        EXPECT_EQ(context.daylight, run.dayNightMode == 'd');
        EXPECT_EQ(context.lastBatteryVoltage, voltage);
    }
    for (const decoders::AnalogChannel& channel : decoders::analogChannels) {
        const std::vector<check::ValueBand> bands =
            check::channelBands(channel, check::builtInBandContext(4.0));
        const std::vector<check::ValueBand> asRun =
            check::channelBands(channel, {run.dayNightMode == 'd', 4.0});
        ASSERT_EQ(bands.size(), asRun.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].low, asRun[i].low);
            EXPECT_EQ(bands[i].high, asRun[i].high);
            EXPECT_EQ(bands[i].health, asRun[i].health);
        }
    }
}

}  // namespace
