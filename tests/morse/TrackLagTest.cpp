// SPDX-License-Identifier: MIT
// How far behind the audio each track is known: a track already followed is decided within
// half a second of the newest samples, so a frame's last element reaches the decoder at once,
// while a track born late still starts where its tone began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "BeaconSignal.h"
#include "Recordings.h"
#include "morse/Decoder.h"
#include "morse/FrontEnd.h"
#include "morse/ToneTracker.h"

namespace morse::testing {
namespace {

// A station keying the same words over and over, as a beacon keys its frames.
std::vector<float> keyedStation(double rate, double snrDb, double seconds,
                                double leadSeconds = 0.5) {
    generator::Signal signal;
    signal.sampleRate = rate;
    signal.snrDb = snrDb;
    signal.toneHz = 700;
    signal.leadSeconds = leadSeconds;
    // Each text lasts about nine seconds.
    const std::vector<std::string> texts(static_cast<std::size_t>(seconds / 4) + 2,
                                         "VVV DE VOKA 5A 3C 7F");
    std::vector<float> samples = generator::generateText(signal, texts).samples;
    EXPECT_GE(samples.size(), static_cast<std::size_t>(seconds * rate));
    samples.resize(static_cast<std::size_t>(seconds * rate));
    return samples;
}

struct LagCase {
    const char* name;
    double rate;
    double snrDb;
    double pieceSeconds;  // how much audio each push brings
};

class TrackLag : public ::testing::TestWithParam<LagCase> {};

constexpr double longestLagSeconds = 0.5;

// Once its track is born, every push brings its tone up to half a second before the newest
// sample.
TEST_P(TrackLag, ToneOfAFollowedTrackIsDecidedWithinHalfASecond) {
    const LagCase& c = GetParam();
    if (c.rate > 16000) {
        SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    }
    const std::vector<float> samples = keyedStation(c.rate, c.snrDb, 15);
    ToneTracker tracker(c.rate, 200, 3000);
    const auto piece = static_cast<std::size_t>(c.pieceSeconds * c.rate);
    std::int64_t born = -1;   // the samples pushed when the track was first decided
    std::int64_t newest = 0;  // the centre of the latest frame decided
    double worst = 0;
    for (std::size_t at = 0; at < samples.size(); at += piece) {
        const std::size_t count = std::min(piece, samples.size() - at);
        tracker.push(samples.data() + at, count);
        const auto pushed = static_cast<std::int64_t>(at + count);
        const std::vector<ToneColumn> columns = tracker.take();
        for (const ToneColumn& column : columns) {
            if (born >= 0 || !column.tones.empty()) {
                ASSERT_EQ(column.tones.size(), 1U)
                    << "at " << static_cast<double>(column.sample) / c.rate << " s";
            }
            newest = column.traced ? newest : column.sample;
        }
        if (born < 0) {
            born = columns.empty() || columns.back().tones.empty() ? born : pushed;
            continue;
        }
        worst = std::max(worst, static_cast<double>(pushed - newest) / c.rate);
    }
    ASSERT_GE(born, 0) << "the station was never tracked";
    EXPECT_LT(static_cast<double>(born) / c.rate, 5) << "born late";
    EXPECT_LE(worst, longestLagSeconds) << "seconds behind the newest sample";
    RecordProperty("worstLagMs", static_cast<int>(std::lround(worst * 1000)));
}

// The track's envelope, after its channel filter, reaches as close to the newest sample.
TEST_P(TrackLag, EnvelopeOfAFollowedTrackReachesWithinHalfASecond) {
    const LagCase& c = GetParam();
    if (c.rate > 16000) {
        SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    }
    const std::vector<float> samples = keyedStation(c.rate, c.snrDb, 15);
    FrontEnd frontEnd(c.rate);
    const auto piece = static_cast<std::size_t>(c.pieceSeconds * c.rate);
    std::map<int, std::int64_t> reach;  // per track, the step after its last one
    double worst = 0;
    for (std::size_t at = 0; at < samples.size(); at += piece) {
        const std::size_t count = std::min(piece, samples.size() - at);
        frontEnd.push(samples.data() + at, count);
        const double pushed = static_cast<double>(at + count) / c.rate;
        for (const TrackChunk& chunk : frontEnd.takeTracks()) {
            auto [it, first] = reach.try_emplace(chunk.track, chunk.firstStep);
            it->second += static_cast<std::int64_t>(chunk.steps.size());
            if (first) {
                continue;  // a newborn track's past comes at once
            }
            const double lag = pushed - static_cast<double>(it->second) / frontEnd.basebandRate();
            worst = std::max(worst, lag);
        }
    }
    ASSERT_EQ(reach.size(), 1U) << "one station, one track";
    EXPECT_LE(worst, longestLagSeconds) << "seconds behind the newest sample";
    RecordProperty("worstLagMs", static_cast<int>(std::lround(worst * 1000)));
}

INSTANTIATE_TEST_SUITE_P(Rates, TrackLag,
                         ::testing::Values(LagCase{"Strong8kHzIn20msPieces", 8000, 10, 0.02},
                                           LagCase{"Weak11kHzIn100msPieces", 11025, -6, 0.1},
                                           LagCase{"Strong48kHzIn10msPieces", 48000, 10, 0.01},
                                           LagCase{"Weak48kHzIn170msPieces", 48000, -6, 0.17}),
                         [](const ::testing::TestParamInfo<LagCase>& info) {
                             return std::string(info.param.name);
                         });

// Each track's envelope, its steps in order, from a front end fed in pieces of the given
// length (all at once when 0); and how far before the newest sample each track's first
// chunk began, at most.
struct Envelopes {
    std::map<int, std::vector<std::complex<float>>> steps;
    std::map<int, std::int64_t> firstStep;
    double reachedBack = 0;
};

Envelopes envelopes(const std::vector<float>& samples, double rate, double pieceSeconds) {
    FrontEnd frontEnd(rate);
    const std::size_t piece =
        pieceSeconds > 0 ? static_cast<std::size_t>(pieceSeconds * rate) : samples.size();
    Envelopes out;
    const auto take = [&](double pushed) {
        for (const TrackChunk& chunk : frontEnd.takeTracks()) {
            auto [it, first] = out.steps.try_emplace(chunk.track);
            if (first) {
                out.firstStep[chunk.track] = chunk.firstStep;
                out.reachedBack =
                    std::max(out.reachedBack, pushed - static_cast<double>(chunk.firstStep) /
                                                           frontEnd.basebandRate());
            }
            it->second.insert(it->second.end(), chunk.steps.begin(), chunk.steps.end());
        }
    };
    for (std::size_t at = 0; at < samples.size(); at += piece) {
        const std::size_t count = std::min(piece, samples.size() - at);
        frontEnd.push(samples.data() + at, count);
        take(static_cast<double>(at + count) / rate);
    }
    frontEnd.finish();
    take(static_cast<double>(samples.size()) / rate);
    return out;
}

// A weak station believed only seconds after it began, beside a strong one followed from the
// start: fed in small pieces, its past is mixed at its birth from the samples kept, and its
// envelope is the one it has when the whole recording comes at once.
TEST(TrackBirth, PastOfATrackBornLateIsMixedAsIfAllAudioCameAtOnce) {
    constexpr double rate = 8000;
    std::vector<float> samples = keyedStation(rate, -13, 25, 8);
    generator::Signal strong;
    strong.sampleRate = rate;
    strong.toneHz = 700;
    generator::addInterferers(samples, strong, {{1500, 16, "CQ CQ DE DL1ABC K", 18, 0, 0, 9}});
    const Envelopes whole = envelopes(samples, rate, 0);
    const Envelopes pieces = envelopes(samples, rate, 0.05);
    EXPECT_GT(pieces.reachedBack, 2) << "seconds: no track was born late";
    ASSERT_EQ(pieces.firstStep, whole.firstStep);
    for (const auto& [track, steps] : whole.steps) {
        const std::vector<std::complex<float>>& other = pieces.steps.at(track);
        ASSERT_EQ(other.size(), steps.size()) << "track " << track;
        float largest = 0;
        float difference = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            largest = std::max(largest, std::abs(steps[i]));
            difference = std::max(difference, std::abs(steps[i] - other[i]));
        }
        EXPECT_LE(difference, 1e-4F * largest) << "track " << track;
    }
}

// The frames of a decoder fed in pieces of the given size, and how far before the newest
// sample each track's first tone point came, at most.
struct Decoded {
    std::vector<HeardFrame> frames;
    double reachedBack = 0;
};

Decoded decodeInPieces(const std::vector<float>& samples, double rate, std::size_t piece) {
    Decoded out;
    double pushed = 0;
    std::set<int> seen;
    Decoder decoder(
        rate, beacon(), [&](const HeardFrame& frame) { out.frames.push_back(frame); },
        [&](const TonePoint& point) {
            if (seen.insert(point.track).second) {
                out.reachedBack = std::max(out.reachedBack, pushed - point.seconds);
            }
        });
    for (std::size_t at = 0; at < samples.size(); at += piece) {
        const std::size_t count = std::min(piece, samples.size() - at);
        pushed = static_cast<double>(at + count) / rate;
        decoder.push(samples.data() + at, count);
    }
    decoder.finish();
    return out;
}

// A weak beacon believed only seconds after its first frame began, pushed as a receiver's
// audio comes: its track's past reaches the frame finder at its birth, and its first frame
// is heard from its start, as when the whole recording comes at once.
TEST(TrackBirth, WeakBeaconBornLateGivesItsFirstFrameInPieces) {
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.snrDb = -12;
    signal.leadSeconds = 5;
    signal.toneHz = 900;
    signal.seed = 7;
    const generator::Recording recording = generator::generate(signal, {firstFrame, secondFrame});
    const Decoded pieces = decodeInPieces(recording.samples, signal.sampleRate, 3000);
    const Decoded whole =
        decodeInPieces(recording.samples, signal.sampleRate, recording.samples.size());
    EXPECT_GT(pieces.reachedBack, 2) << "seconds: the beacon's track was not born late";
    ASSERT_EQ(pieces.frames.size(), 2U);
    ASSERT_EQ(whole.frames.size(), 2U);
    for (std::size_t f = 0; f < 2; ++f) {
        int right = 0;
        for (std::size_t field = 0; field < recording.sent[f].fields.size(); ++field) {
            right += pieces.frames[f].fields[field].text == recording.sent[f].fields[field] ? 1 : 0;
            EXPECT_EQ(pieces.frames[f].fields[field].text, whole.frames[f].fields[field].text)
                << "frame " << f << ", field " << field;
        }
        EXPECT_GE(right, 9) << "fields of 11 right in frame " << f;
    }
    EXPECT_NEAR(pieces.frames[0].start, recording.sent[0].start, 0.5);
}

}  // namespace
}  // namespace morse::testing
