// SPDX-License-Identifier: MIT
// The beacon among other signals of the band: steady carriers and keyed stations far
// stronger than it, each on its own track; and the SNR each frame reports.
#include <algorithm>
#include <cmath>
#include <set>

#include "Recordings.h"
#include "morse/Decoder.h"

namespace morse::testing {
namespace {

// Other stations' words: call signs, a QSO's phrases and numbers, nothing like a frame.
const std::string qso = "CQ CQ DE DL1ABC DL1ABC K";
const std::string report = "R TNX UR 599 599 NAME HANS QTH BERLIN BK";

generator::Interferer carrier(double hz, double levelDb) {
    generator::Interferer other;
    other.toneHz = hz;
    other.levelDb = levelDb;
    return other;
}

generator::Interferer station(double hz, double levelDb, const std::string& text, double wpm) {
    generator::Interferer other = carrier(hz, levelDb);
    other.text = text;
    other.wpm = wpm;
    return other;
}

struct Crowd {
    const char* name;
    double beaconHz;
    double driftHzPerSecond;
    std::vector<generator::Interferer> others;
};

class CrowdedBand : public ::testing::TestWithParam<Crowd> {};

// At -6 dB, every frame is heard exactly, once, on the beacon's own tone, as if the others
// were not there. (Whether another station's keying read as a frame is one is the frame
// decision's to say: frames on the others' tracks are left alone here.)
TEST_P(CrowdedBand, EveryFrameExactOnItsOwnTrack) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    const Crowd& crowd = GetParam();
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.wpm = 20;
    signal.snrDb = -6;
    signal.toneHz = crowd.beaconHz;
    signal.driftHzPerSecond = crowd.driftHzPerSecond;
    signal.jitter = 0.03;
    signal.amplitude = 0.02;  // room for signals 20 dB stronger below full scale
    generator::Recording recording =
        generator::generate(signal, {firstFrame, secondFrame, firstFrame});
    generator::addInterferers(recording.samples, signal, crowd.others);

    std::set<int> tracks;
    const std::vector<HeardFrame> frames =
        decodeSamples(recording.samples, signal.sampleRate, &tracks);

    EXPECT_GT(tracks.size(), crowd.others.size()) << "every signal has its track";
    std::set<int> beaconTracks;
    for (std::size_t n = 0; n < recording.sent.size(); ++n) {
        const generator::SentFrame& sent = recording.sent[n];
        const double middle = (sent.start + sent.end) / 2;
        const double hz = crowd.beaconHz + crowd.driftHzPerSecond * middle;
        const auto heard = std::find_if(frames.begin(), frames.end(), [&](const HeardFrame& f) {
            return std::abs(f.start - sent.start) < 0.2 && std::abs(f.toneHz - hz) < 50;
        });
        ASSERT_NE(heard, frames.end()) << "frame " << n;
        EXPECT_EQ(textsOf(*heard), sent.fields) << "frame " << n;
        // No bending: the track stays on the beacon's tone beside the stronger one.
        EXPECT_NEAR(heard->toneHz, hz, 5) << "frame " << n;
        beaconTracks.insert(heard->track);
        const auto copies = std::count_if(frames.begin(), frames.end(), [&](const HeardFrame& f) {
            return std::abs(f.start - sent.start) < 0.2;
        });
        EXPECT_EQ(copies, 1) << "frame " << n;
    }
    EXPECT_EQ(beaconTracks.size(), 1U) << "the beacon keeps one track";
    EXPECT_EQ(beaconTracks.count(0), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Interference, CrowdedBand,
    ::testing::Values(
        Crowd{"carrier_20_db_stronger_150_hz_above", 800, 0, {carrier(950, 20)}},
        Crowd{"carrier_20_db_stronger_150_hz_below", 800, 0, {carrier(650, 20)}},
        Crowd{"carrier_20_db_stronger_1000_hz_above", 1200, 0, {carrier(2200, 20)}},
        Crowd{"station_20_db_stronger_400_hz_above", 800, 0, {station(1200, 20, qso, 22)}},
        Crowd{"two_stations_20_db_stronger",
              1000,
              0,
              {station(1400, 20, qso, 22), station(600, 20, report, 16)}},
        Crowd{"station_and_carrier_20_db_stronger",
              1000,
              0,
              {station(1500, 20, report, 25), carrier(800, 20)}},
        Crowd{"beacon_drifting_300_hz_beside_a_still_carrier", 700, 3.4, {carrier(1350, 20)}}),
    [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

struct Level {
    const char* name;
    double sampleRate;
    double wpm;
    double snrDb;
};

class SteadySignal : public ::testing::TestWithParam<Level> {};

// The SNR a frame reports is the carrier's power while the key is down over the noise in
// 2500 Hz, within 1 dB, whatever the speed and the sample rate.
TEST_P(SteadySignal, SnrIsWithinOneDecibel) {
    const Level& level = GetParam();
    generator::Signal signal;
    signal.sampleRate = level.sampleRate;
    signal.wpm = level.wpm;
    signal.snrDb = level.snrDb;
    signal.toneHz = 1100;
    const generator::Recording recording = generator::generate(signal, {firstFrame, secondFrame});
    const std::vector<HeardFrame> frames = decodeSamples(recording.samples, signal.sampleRate);
    ASSERT_EQ(frames.size(), 2U);
    for (const HeardFrame& frame : frames) {
        EXPECT_NEAR(frame.snrDb, level.snrDb, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadySignal,
                         ::testing::Values(Level{"weak_at_12_wpm", 8000, 12, -8},
                                           Level{"weak_at_25_wpm", 8000, 25, -8},
                                           Level{"fair_at_20_wpm", 11025, 20, 0},
                                           Level{"strong_at_20_wpm", 8000, 20, 10},
                                           Level{"strong_at_30_wpm_48_khz", 48000, 30, 15}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace morse::testing
