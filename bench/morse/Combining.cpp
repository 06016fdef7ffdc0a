// SPDX-License-Identifier: MIT
// Copies of one pass from three stations: each alone, and combined two and three at a time.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Keying.h"
#include "Material.h"
#include "Tables.h"
#include "heard/HeardFrames.h"
#include "morse/Combine.h"
#include "morse/Decoder.h"

namespace morse::bench {

namespace {

constexpr double passUtc = 1.8e9;  // the pass's true start on the common clock
constexpr int stations = 3;

// How each station hears the beacon: its own tone, drift and fading.
independent::KeyerStyle stationStyle(int station, unsigned passSeed) {
    independent::KeyerStyle style;
    style.rate = 8000;
    style.wpm = 20;
    style.jitter = 0.03;
    style.seed = passSeed;  // one keying, heard by every station
    style.toneHz = std::array{700.0, 950.0, 1200.0}[static_cast<std::size_t>(station)];
    style.driftHzPerSecond = std::array{0.2, -0.3, 0.1}[static_cast<std::size_t>(station)];
    style.fadeDb = 6;
    style.fadeSeconds = std::array{7.0, 11.0, 15.0}[static_cast<std::size_t>(station)];
    return style;
}

struct Heard {
    Trial trial;  // what was sent, in the recording's time
    Copy copy;
};

// One station's copy of the pass: its recording decoded, every frame kept, decided or not.
Heard hearMaterial(const Material& material, int station, unsigned passSeed, double snrDb,
                   double clockError) {
    Heard heard{trialOf(material), {}};
    addNoise(heard.trial, material, snrDb, passSeed * 10 + static_cast<unsigned>(station));
    heard.copy.name = "station " + std::to_string(station + 1);
    heard.copy.startUtc = passUtc + clockError;
    const auto keep = [&heard](const HeardFrame& frame) { heard.copy.frames.push_back(frame); };
    Decoder decoder(heard.trial.rate, heard::beaconLayout(), keep, {}, keep);
    decoder.push(heard.trial.samples.data(), heard.trial.samples.size());
    decoder.finish();
    return heard;
}

Heard hear(int station, unsigned passSeed, int frames, double snrDb, double clockError) {
    return hearMaterial(ownKeyerFrames(frames, stationStyle(station, passSeed), passSeed), station,
                        passSeed, snrDb, clockError);
}

std::vector<HeardFrame> decided(const std::vector<HeardFrame>& frames) {
    std::vector<HeardFrame> out;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(out),
                 [](const HeardFrame& f) { return f.decided; });
    return out;
}

// The decided combined frames, placed on the pass's true clock.
std::vector<HeardFrame> combinedFrames(const std::vector<Copy>& copies) {
    std::vector<HeardFrame> out;
    for (const CombinedFrame& c : combine(copies, heard::beaconLayout())) {
        if (c.frame.decided) {
            HeardFrame frame = c.frame;
            frame.start += c.startUtc - passUtc;
            frame.end += c.startUtc - passUtc;
            out.push_back(frame);
        }
    }
    return out;
}

struct Row {
    double snr = 0;
    std::array<Score, stations> score;  // one, two and three copies
};

// How station s hears the pass keyed with seed passSeed at snr, its clock off by clockError.
using Hearing = std::function<Heard(int s, unsigned passSeed, double snr, double clockError)>;

Row runRow(double snr, const Hearing& hearing, std::mt19937& random, bool showMisses) {
    Row row{snr, {}};
    std::uniform_real_distribution<double> clock(-2, 2);
    Accumulated unused;
    const unsigned passSeed = 100 + static_cast<unsigned>(-snr * 10);
    std::vector<Heard> heard;
    heard.reserve(stations);
    for (int s = 0; s < stations; ++s) {
        heard.push_back(hearing(s, passSeed, snr, clock(random)));
    }
    for (const Heard& h : heard) {
        row.score[0].add(scoreHeard(h.trial, decided(h.copy.frames), unused));
    }
    for (int n = 2; n <= stations; ++n) {
        std::vector<Copy> copies;
        copies.reserve(static_cast<std::size_t>(n));
        for (int s = 0; s < n; ++s) {
            copies.push_back(heard[static_cast<std::size_t>(s)].copy);
        }
        row.score[static_cast<std::size_t>(n - 1)] =
            scoreHeard(heard[0].trial, combinedFrames(copies), unused, showMisses && n == stations);
    }
    return row;
}

// Copies of different passes heard at the same moments, and 30 s apart: no frame may come
// out of two of them.
int combinedAcrossPasses(int frames) {
    int across = 0;
    for (const double snr : {-6.0, -12.0}) {
        for (const double shift : {0.0, 30.0}) {
            const Heard a = hear(0, 501, frames, snr, 0);
            const Heard b = hear(1, 502, frames, snr, shift);
            for (const CombinedFrame& c : combine({a.copy, b.copy}, heard::beaconLayout())) {
                across += c.copies.size() > 1 ? 1 : 0;
            }
        }
    }
    return across;
}

}  // namespace

namespace {

// One table over SNR: one copy, two and three combined; the three copies' row at -12 dB.
Row printTable(const std::vector<double>& snrs, const Hearing& hearing, bool showMisses) {
    std::printf(
        "| SNR dB | one: exact | CER | two: exact | CER | three: exact | CER |\n"
        "|---|---|---|---|---|---|---|\n");
    std::mt19937 random(5);
    std::array<std::vector<std::pair<double, double>>, stations> cer;
    Row at12;
    for (const double snr : snrs) {
        const Row row = runRow(snr, hearing, random, showMisses);
        std::printf("| %.0f |", snr);
        for (std::size_t n = 0; n < stations; ++n) {
            std::printf(" %s | %s |", percent(row.score[n].exactShare()).c_str(),
                        percent(row.score[n].characterErrorRate()).c_str());
            cer[n].emplace_back(snr, row.score[n].characterErrorRate());
        }
        std::printf("\n");
        if (snr == -12) {
            at12 = row;
        }
    }
    if (snrs.size() > 1) {
        const TwoPercentPoint one = twoPercentPoint(cer[0]);
        std::printf("\n2%% CER point: one copy %s dB, two %s dB, three %s dB", one.text().c_str(),
                    twoPercentPoint(cer[1]).text().c_str(), twoPercentPoint(cer[2]).text().c_str());
        if (one.where == TwoPercentPoint::Where::Inside) {
            std::printf(" (gains %.1f and %.1f dB)", one.snr - twoPercentPoint(cer[1]).snr,
                        one.snr - twoPercentPoint(cer[2]).snr);
        }
        std::printf(".\n");
    }
    return at12;
}

// The same pass keyed by ebook2cw, which the decoder was not tuned on: steady keying, no
// fading or drift, each station its own tone and noise.
void ebook2cwTable(const Settings& settings, int frames, const std::vector<double>& snrs) {
    std::printf(
        "\n## Copies combined, keyed by ebook2cw (20 WPM, 8 kHz, tones 700, 950 and 1200 Hz, "
        "no fading, clocks off by up to 2 s either way; %d frames a cell)\n\n",
        frames);
    const Hearing hearing = [&](int s, unsigned passSeed, double snr, double clockError) {
        const double tone = std::array{700.0, 950.0, 1200.0}[static_cast<std::size_t>(s)];
        return hearMaterial(ebook2cwFrames(frames, 20, 8000, tone, passSeed, settings.scratch), s,
                            passSeed, snr, clockError);
    };
    try {
        printTable(snrs, hearing, settings.showMisses);
    } catch (const std::runtime_error& e) {
        std::printf("not measured: %s\n", e.what());
    }
}

}  // namespace

void combiningTable(const Settings& settings, Findings& findings) {
    const int frames = settings.framesPerCell > 0 ? settings.framesPerCell
                       : settings.quick           ? 4
                                                  : 12;
    const std::vector<double> snrs = settings.quick
                                         ? std::vector<double>{-12}
                                         : std::vector<double>{-8, -10, -11, -12, -13, -14, -16};
    std::printf(
        "\n## Copies combined (the bench's keyer at 20 WPM, 8 kHz, heard by three stations: "
        "tones 700, 950 and 1200 Hz, drift -0.3 to 0.2 Hz/s, fading 6 dB over 7, 11 and 15 s, "
        "clocks off by up to 2 s either way; %d frames a cell)\n\n"
        "One copy is each station alone (all three counted); two and three are combined.\n\n",
        frames);
    const Hearing ownKeyer = [frames](int s, unsigned passSeed, double snr, double clockError) {
        return hear(s, passSeed, frames, snr, clockError);
    };
    const Row at12 = printTable(snrs, ownKeyer, settings.showMisses);
    findings.singleExactAt12 = at12.score[0].exactShare();
    findings.combinedExactAt12 = at12.score[2].exactShare();
    findings.combinedFromDifferentFrames = combinedAcrossPasses(frames);
    std::printf(
        "Copies of different passes at -6 and -12 dB, at the same moments and 30 s apart: %d "
        "frames combined from two of them.\n",
        *findings.combinedFromDifferentFrames);
    if (!settings.quick) {
        ebook2cwTable(settings, frames, {-10, -12, -13, -14, -15, -16, -18});
    }
}

}  // namespace morse::bench
