// SPDX-License-Identifier: MIT
// The decoder fed as a live source feeds it: 48 kHz, a hundredth of a second at a time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Keying.h"
#include "Material.h"
#include "Mixing.h"
#include "Tables.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace morse::bench {

namespace {

// Rate of the live audio. Both the sample positions of starts and the latency in seconds are
// counted in it.
constexpr double liveRate = 48000;
// At liveRate, 480 samples make one 10 ms piece.
constexpr std::size_t datagram = 480;  // 10 ms, as an SDR program sends them

// Where each text's last key-down ends, in seconds, from the keying before any noise.
std::vector<double> lastKeyDowns(const Material& material) {
    const std::vector<float>& samples = material.keyed.samples;
    // The peak is taken over the whole recording, so the 30%-of-peak threshold below is one level
    // for every text.
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    std::vector<double> ends;
    const std::vector<double>& starts = material.keyed.starts;
    for (std::size_t t = 0; t < starts.size(); ++t) {
        // Each text's span runs from its start to the next text's start, or to the end of the
        // samples for the last text.
        const auto from = static_cast<std::size_t>(starts[t] * liveRate);
        const std::size_t to = t + 1 < starts.size()
                                   ? static_cast<std::size_t>(starts[t + 1] * liveRate)
                                   : samples.size();
        // If no sample in the span exceeds the threshold, the end stays at the span's first
        // sample.
        std::size_t last = from;
        for (std::size_t i = from; i < to; ++i) {
            if (std::abs(samples[i]) > 0.3F * peak) {
                last = i;
            }
        }
        ends.push_back(static_cast<double>(last) / liveRate);
    }
    return ends;
}

// What one run of the decoder over pushed pieces produced. frames and heardAt are parallel:
// heardAt[i] belongs to frames[i].
struct Pushed {
    std::vector<HeardFrame> frames;
    std::vector<double> heardAt;  // seconds of audio pushed when each frame came out
    // CPU seconds (user and system, per cpuSeconds) spent pushing every piece and finishing.
    double cpu = 0;
};

// Pushes the samples in pieces of the sizes given in turn.
Pushed push(const std::vector<float>& samples, const std::vector<std::size_t>& pieces) {
    Pushed out;
    std::size_t at = 0;
    // The callback reads at by reference. Because at is advanced before each push, a frame
    // reported during a push counts the whole piece as already heard, and a frame reported in
    // finish gets the full length.
    Decoder decoder(liveRate, heard::beaconLayout(), [&](const HeardFrame& frame) {
        out.frames.push_back(frame);
        out.heardAt.push_back(static_cast<double>(at) / liveRate);
    });
    const double began = cpuSeconds();
    for (std::size_t n = 0; at < samples.size(); ++n) {
        // Piece sizes cycle through pieces, and the last piece is cut to what remains, so pieces
        // must not be empty. Example: 1000 samples in {480} go as 480, 480, 40.
        const std::size_t count = std::min(pieces[n % pieces.size()], samples.size() - at);
        at += count;
        decoder.push(samples.data() + at - count, count);
    }
    decoder.finish();
    out.cpu = cpuSeconds() - began;
    return out;
}

// Two frame lists are the same when they have equal length and each pair in order has equal start,
// end and field count and equal text in every field. Confidence and any other member are not
// compared.
bool sameFrames(const std::vector<HeardFrame>& a, const std::vector<HeardFrame>& b) {
    const auto same = [](const HeardFrame& x, const HeardFrame& y) {
        if (x.start != y.start || x.end != y.end || x.fields.size() != y.fields.size()) {
            return false;
        }
        for (std::size_t f = 0; f < x.fields.size(); ++f) {
            if (x.fields[f].text != y.fields[f].text) {
                return false;
            }
        }
        return true;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// Takes the upper of the two middle values for an even count: {1, 2, 3, 4} gives 3. An empty list
// gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

void liveTable(const Settings& settings, Findings& findings) {
    // An explicit framesPerCell wins; otherwise quick runs use 4 frames a row and full runs 17.
    const int perRow = settings.framesPerCell > 0 ? settings.framesPerCell
                       : settings.quick           ? 4
                                                  : 17;
    std::printf(
        "\n## Live: 48 kHz pushed 10 ms at a time (independent keyer, -6 dB, %d frames a row)\n\n"
        "Latency is the audio pushed after a frame's last key-down before the frame came out.\n\n"
        "| WPM | frames out | latency median | worst | same frames in 8192-sample and random "
        "pieces |\n"
        "|---|---|---|---|---|\n",
        perRow);
    std::vector<double> latencies;
    bool allSame = true;
    // A fixed seed, so the random piece sizes repeat from run to run while still differing between
    // speeds.
    std::mt19937 random(7);
    for (const double wpm : {12.0, 20.0, 25.0}) {
        independent::KeyerStyle style;
        style.rate = liveRate;
        style.wpm = wpm;
        style.jitter = 0.03;
        // The seed is the speed, so each row keys different frames.
        const Material material = ownKeyerFrames(perRow, style, static_cast<unsigned>(wpm));
        Trial trial = trialOf(material);
        addNoise(trial, material, -6, 3);
        const std::vector<double> ends = lastKeyDowns(material);
        // Pushing in 10 ms pieces is the reference run: the latencies come from it, and the other
        // piece sizes are compared against its frames.
        const Pushed live = push(trial.samples, {datagram});
        std::vector<double> row;
        // Each frame out is tied to every sent text whose start lies within 1 s of the frame's
        // start. Its latency is the audio pushed when it was reported, minus that text's last
        // key-down.
        for (std::size_t i = 0; i < live.frames.size(); ++i) {
            for (std::size_t t = 0; t < ends.size(); ++t) {
                if (std::abs(live.frames[i].start - material.keyed.starts[t]) < 1) {
                    row.push_back(live.heardAt[i] - ends[t]);
                }
            }
        }
        // 997 random piece sizes from 1 to 20000 samples, cycled by push, so the pieces fall
        // across frames and elements at unrelated points.
        std::uniform_int_distribution<std::size_t> size(1, 20000);
        std::vector<std::size_t> randomPieces(997);
        for (std::size_t& piece : randomPieces) {
            piece = size(random);
        }
        // A row reports "same" only when both the 8192-sample pieces and the random pieces give
        // exactly the reference frames.
        const bool same = sameFrames(live.frames, push(trial.samples, {8192}).frames) &&
                          sameFrames(live.frames, push(trial.samples, randomPieces).frames);
        allSame = allSame && same;
        // Sorted so that row.back() is the worst latency of the row.
        std::sort(row.begin(), row.end());
        std::printf("| %.0f | %zu of %d | %.2f s | %.2f s | %s |\n", wpm, live.frames.size(),
                    perRow, median(row), row.empty() ? 0 : row.back(), same ? "yes" : "NO");
        latencies.insert(latencies.end(), row.begin(), row.end());
    }
    // The goals are judged on latencies pooled over all three speeds and sorted, so back() is the
    // overall worst.
    std::sort(latencies.begin(), latencies.end());
    findings.liveLatencyMedian = median(latencies);
    findings.liveLatencyWorst = latencies.empty() ? 0 : latencies.back();
    findings.liveFrames = static_cast<int>(latencies.size());
    findings.liveSameFrames = allSame;

    // Five signals, as the speed table has them.
    Material material;
    // The speed table's band, with fewer frames in quick runs; material receives the sent frames
    // for the count printed below.
    const Trial trial = fiveSignals(settings.quick ? 2 : 8, liveRate, material);
    const Pushed five = push(trial.samples, {datagram});
    const double seconds = static_cast<double>(trial.samples.size()) / liveRate;
    // CPU seconds over audio seconds. For example, 0.5 s of CPU for 100 s of audio gives 0.005,
    // which prints as 0.50%.
    findings.liveCpuShare = five.cpu / seconds;
    std::printf(
        "\nFive signals (the speed table's) pushed 10 ms at a time: %.2f%% of one core "
        "(%.0f s of audio in %.2f s of CPU), %zu frames of %zu.\n",
        100 * *findings.liveCpuShare, seconds, five.cpu, five.frames.size(), material.texts.size());
}

}  // namespace morse::bench
