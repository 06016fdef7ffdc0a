// SPDX-License-Identifier: MIT
#include "Tables.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "Keying.h"
#include "Material.h"
#include "Mixing.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace morse::bench {

namespace {

using independent::Keyed;

// A negative peer rate marks a trial without a peer result and shows "-". Any other rate is capped
// at 100%.
std::string peerPercent(const Score& score) {
    return score.peerTextErrorRate() < 0 ? "-" : percent(std::min(1.0, score.peerTextErrorRate()));
}

// Ordered from high to low SNR, which twoPercentPoint expects. Both lists include -6 and -10, the
// SNRs independentGrid reads its findings at.
std::vector<double> gridSnrs(const Settings& settings) {
    if (settings.quick) {
        return {-6, -10};
    }
    return {-4, -6, -8, -10, -11, -12, -14};
}

// An explicit frames-per-cell setting wins; otherwise quick runs use 2 and full runs use the
// grid's own normal count.
int framesPerCell(const Settings& settings, int normal) {
    if (settings.framesPerCell > 0) {
        return settings.framesPerCell;
    }
    return settings.quick ? 2 : normal;
}

TrialOptions trialOptions(const Settings& settings) {
    // Aggregate initialization, so the order must follow the order of TrialOptions' members.
    return {settings.scratch, settings.peer, settings.peerFilterHz, settings.showMisses};
}

// Prints one grid's table: per SNR and column, exact frames, field errors, character
// errors, false frames, and the text error rates of both decoders; returns the cells by SNR
// and column.
std::map<std::pair<double, std::size_t>, Score> printColumns(
    const std::vector<double>& snrs, const std::vector<std::string>& columns,
    const std::function<Score(double snr, std::size_t column)>& cell) {
    std::printf("| SNR dB |");
    for (const std::string& column : columns) {
        std::printf(" %s exact | field err | CER | text CER | multimon-ng | false |",
                    column.c_str());
    }
    std::printf("\n|---|");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::printf("---|---|---|---|---|---|");
    }
    std::printf("\n");
    // Keyed by SNR and column index, so the summary lines below can gather cells across columns or
    // down one column.
    std::map<std::pair<double, std::size_t>, Score> cells;
    for (const double snr : snrs) {
        std::printf("| %.0f |", snr);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Score s = cell(snr, c);
            cells[{snr, c}] = s;
            std::printf(
                " %s | %s | %s | %s | %s | %d |", percent(s.exactShare()).c_str(),
                percent(1 - s.fieldsRight()).c_str(), percent(s.characterErrorRate()).c_str(),
                percent(s.ourTextErrorRate()).c_str(), peerPercent(s).c_str(), s.falseFrames);
            // Flushed after each cell, so a long grid shows progress as it goes.
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    // A frame never found is most often one whose track was born too late for it.
    std::printf("\nFrames never found (no frame reported within 3 s of its start), all columns:");
    for (const double snr : snrs) {
        // The cells of all columns are summed per SNR for the never-found count.
        Score row;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            row.add(cells[{snr, c}]);
        }
        std::printf(" %.0f dB %d of %d;", snr, row.neverFound, row.frames);
    }
    std::printf("\n2%% character-error SNR (text CER), ours / multimon-ng:");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Each column's pairs are built in the order of snrs, high to low, which twoPercentPoint
        // reads from the end.
        std::vector<std::pair<double, double>> ours;
        std::vector<std::pair<double, double>> peer;
        for (const double snr : snrs) {
            ours.emplace_back(snr, cells[{snr, c}].ourTextErrorRate());
            peer.emplace_back(snr, cells[{snr, c}].peerTextErrorRate());
        }
        std::printf(" %s %s / %s;", columns[c].c_str(), twoPercentPoint(ours).text().c_str(),
                    twoPercentPoint(peer).text().c_str());
    }
    std::printf("\n");
    return cells;
}

// A grid whose columns are speeds; its cells by SNR and speed.
std::map<std::pair<double, double>, Score> printGrid(
    const std::vector<double>& snrs, const std::vector<double>& speeds,
    const std::function<Score(double snr, double wpm)>& cell) {
    std::vector<std::string> columns;
    for (const double wpm : speeds) {
        char name[16];
        // For example, 12 becomes "12 WPM" and 8 becomes " 8 WPM".
        std::snprintf(name, sizeof name, "%2.0f WPM", wpm);
        columns.emplace_back(name);
    }
    const auto byColumn = printColumns(
        snrs, columns, [&](double snr, std::size_t column) { return cell(snr, speeds[column]); });
    std::map<std::pair<double, double>, Score> cells;
    // Re-keys the cells from column index to speed, so callers look them up as {snr, wpm}.
    for (const auto& [at, score] : byColumn) {
        cells[{at.first, speeds[at.second]}] = score;
    }
    return cells;
}

// Frames a cell of the impairments: each row keys its own material, so fewer than elsewhere.
int impairmentFrames(const Settings& settings) {
    if (settings.framesPerCell > 0) {
        return settings.framesPerCell;
    }
    return settings.quick ? 1 : 4;
}

// One row of the impairment table. material is called once per row, and impair is applied to a
// fresh trialOf copy at each SNR with that SNR's seed.
struct Impairment {
    const char* name;
    // Makes the recording at an SNR; the material's clean keying is made once per row.
    std::function<Material()> material;
    std::function<void(Trial&, const Material&, double snr, unsigned seed)> impair;
};

void noiseOnly(Trial& trial, const Material& m, double snr, unsigned seed) {
    addNoise(trial, m, snr, seed);
}

std::vector<Impairment> impairments(const Settings& settings) {
    const int count = impairmentFrames(settings);
    // Returns a maker of material rather than material, so keying happens only for rows that pass
    // the filter. Every ebook2cw row uses 20 WPM, 700 Hz and seed 77, so rows at one rate key the
    // same frames. settings is held by reference and must outlive the rows.
    const auto ebook = [count, &settings](int rate) {
        return [count, rate, &settings] {
            return ebook2cwFrames(count, 20, rate, 700, 77, settings.scratch);
        };
    };
    // The level in dB is taken from the beacon's key-down power: 20 dB means 100 times that power.
    const auto station = [](Trial& t, const Material& m, double hz, double db, unsigned seed) {
        independent::addScaled(t.samples, t.rate,
                               otherStation(t.samples.size(), t.rate, hz, 22, seed),
                               m.keyDownPower * std::pow(10, db / 10));
    };
    const auto carrier = [](Trial& t, const Material& m, double hz, double db) {
        independent::addCarrier(t.samples, t.rate, hz, m.keyDownPower * std::pow(10, db / 10));
    };
    // Rows from the own keyer use 22050 Hz, 700 Hz and seed 78, and differ only in drift and
    // jitter.
    const auto ownKeyer = [count](double driftHzPerSecond, double jitter) {
        return [count, driftHzPerSecond, jitter] {
            independent::KeyerStyle style;
            style.rate = 22050;
            style.toneHz = 700;
            style.jitter = jitter;
            style.driftHzPerSecond = driftHzPerSecond;
            return ownKeyerFrames(count, style, 78);
        };
    };
    return {
        {"white noise", ebook(22050), noiseOnly},
        {"carrier +20 dB, 150 Hz away", ebook(22050),
         [=](Trial& t, const Material& m, double snr, unsigned seed) {
             // 850 Hz is 150 Hz above the 700 Hz tone.
             carrier(t, m, 850, 20);
             noiseOnly(t, m, snr, seed);
         }},
        {"carrier +20 dB, 1500 Hz away", ebook(22050),
         [=](Trial& t, const Material& m, double snr, unsigned seed) {
             carrier(t, m, 2200, 20);
             noiseOnly(t, m, snr, seed);
         }},
        {"keyed station +20 dB, 300 Hz away", ebook(22050),
         [=](Trial& t, const Material& m, double snr, unsigned seed) {
             // 1000 Hz is 300 Hz from the tone. With seed passed on, the station's text changes
             // with the SNR.
             station(t, m, 1000, 20, seed);
             noiseOnly(t, m, snr, seed);
         }},
        {"two stations and a carrier +20 dB, 150-600 Hz", ebook(22050),
         [=](Trial& t, const Material& m, double snr, unsigned seed) {
             station(t, m, 400, 20, seed);
             // The second station takes seed + 1, so it keys different texts from the first.
             station(t, m, 1300, 20, seed + 1);
             carrier(t, m, 850, 20);
             noiseOnly(t, m, snr, seed);
         }},
        {"birdies (three carriers at beacon level)", ebook(22050),
         [](Trial& t, const Material& m, double snr, unsigned seed) {
             for (const double hz : {520.0, 910.0, 1400.0}) {
                 independent::addCarrier(t.samples, t.rate, hz, m.keyDownPower, 4);
             }
             noiseOnly(t, m, snr, seed);
         }},
        {"impulse noise (20 clicks/s)", ebook(22050),
         [](Trial& t, const Material& m, double snr, unsigned seed) {
             // The clicks are added after the white noise, 20 a second, with their own generator
             // seeded like the noise.
             noiseOnly(t, m, snr, seed);
             std::mt19937 random(seed);
             independent::addImpulses(t.samples, t.rate, 20, 20 * std::sqrt(2 * m.keyDownPower),
                                      random);
         }},
        {"AGC pumping (station +10 dB, 400 Hz away)", ebook(22050),
         [=](Trial& t, const Material& m, double snr, unsigned seed) {
             // The AGC runs last, so it reacts to the station and the noise together.
             station(t, m, 1100, 10, seed);
             noiseOnly(t, m, snr, seed);
             independent::agc(t.samples, t.rate);
         }},
        {"SSB filter 300-2700 Hz, soft clipping", ebook(22050),
         [](Trial& t, const Material& m, double snr, unsigned seed) {
             noiseOnly(t, m, snr, seed);
             // Filtering and clipping come after the noise, as a receiver would apply them to
             // everything.
             independent::ssbFilterAndClip(t.samples, t.rate);
         }},
        {"slow fading 10 dB", ebook(22050),
         [](Trial& t, const Material& m, double snr, unsigned seed) {
             // Fading comes before the noise, so only the keyed signal fades while the noise stays
             // level.
             independent::fade(t.samples, t.rate, 10, 11);
             noiseOnly(t, m, snr, seed);
         }},
        {"drift 300 Hz (own keyer)", ownKeyer(300.0 / (count * 34.0), 0.02), noiseOnly},
        {"keyer jitter 8% (own keyer)", ownKeyer(0, 0.08), noiseOnly},
        {"MP3 32 kb/s", ebook(22050),
         [&settings](Trial& t, const Material& m, double snr, unsigned seed) {
             noiseOnly(t, m, snr, seed);
             t.samples = independent::codedAndDecoded(t.samples, t.rate, independent::Codec::Mp3,
                                                      settings.scratch);
         }},
        {"Vorbis q0", ebook(22050),
         [&settings](Trial& t, const Material& m, double snr, unsigned seed) {
             noiseOnly(t, m, snr, seed);
             t.samples = independent::codedAndDecoded(t.samples, t.rate, independent::Codec::Vorbis,
                                                      settings.scratch);
         }},
        {"8 kHz", ebook(8000), noiseOnly},
        {"48 kHz", ebook(48000), noiseOnly},
        {"stereo", ebook(22050),
         [](Trial& t, const Material& m, double snr, unsigned seed) {
             noiseOnly(t, m, snr, seed);
             // Only the channel count is set; the samples are left as they are.
             t.channels = 2;
         }},
    };
}

// Matches rows by name prefix, so these prefixes must stay in step with the names in impairments.
// The matching rows are pooled into carrierOrStationExactAt6.
bool isCarrierOrStationRow(const std::string& name) {
    return name.starts_with("carrier +20") || name.starts_with("keyed station +20") ||
           name.starts_with("two stations");
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kilobytes.
    return usage.ru_maxrss;
}

// The memory in use now: the peak alone would hide the decoder's growth under the bench's
// own recording, made before.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // statm's second field is resident pages; pages times page size in KB gives kilobytes.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

double megabytes(long kilobytes) {
    return static_cast<double>(kilobytes) / 1024;
}

}  // namespace

TwoPercentPoint twoPercentPoint(const std::vector<std::pair<double, double>>& snrAndCer) {
    // From the lowest SNR up (the table runs from high to low): the first step at or below
    // 2%, interpolated in log(CER) with the step below it. A stray error at a high SNR shows
    // in the table but does not move the point.
    if (snrAndCer.empty()) {
        return {};
    }
    // Scans from the last entry, the lowest SNR, upward.
    for (std::size_t i = snrAndCer.size(); i-- > 0;) {
        const auto [snr, cer] = snrAndCer[i];
        // Worked example: SNRs -4, -6, -8 with CERs 0, 0.01, 0.1. -8 fails, and -6 passes with -8
        // below it. share = (ln 0.02 − ln 0.01)/(ln 0.1 − ln 0.01) ≈ 0.301, so the point is −6 +
        // 0.301·(−2) ≈ −6.6.
        if (cer <= 0.02) {
            // When even the lowest SNR is at or below 2%, the point is only known to lie below it.
            if (i + 1 == snrAndCer.size()) {
                return {TwoPercentPoint::Where::BelowRange, snr};
            }
            const auto [lowerSnr, lowerCer] = snrAndCer[i + 1];
            // CERs under 1e-4, zero among them, count as 1e-4, so the logarithm stays finite.
            const double at = std::log(std::max(cer, 1e-4));
            const double share = (std::log(0.02) - at) / (std::log(lowerCer) - at);
            return {TwoPercentPoint::Where::Inside, snr + share * (lowerSnr - snr)};
        }
    }
    // No SNR reached 2%, so the point is only known to lie above the highest SNR, the first entry.
    return {TwoPercentPoint::Where::AboveRange, snrAndCer.front().first};
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    // User plus system time of the whole process, including the bench's own work.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Bounds print as whole dB with a sign, for example "above +6", and inside points to one decimal,
// for example "-6.6".
std::string TwoPercentPoint::text() const {
    char out[24];
    switch (where) {
        case Where::AboveRange:
            std::snprintf(out, sizeof out, "above %+.0f", snr);
            break;
        case Where::BelowRange:
            std::snprintf(out, sizeof out, "below %+.0f", snr);
            break;
        default:
            std::snprintf(out, sizeof out, "%+.1f", snr);
    }
    return out;
}

void ebook2cwGrid(const Settings& settings, Accumulated& reliability, Findings& /*findings*/) {
    const int count = framesPerCell(settings, 5);
    std::printf(
        "\n## ebook2cw keying (Debian's ebook2cw, Ogg at 22050 Hz, 700 Hz, no Farnsworth "
        "spacing)\n\n%d frames a cell, white noise at the SNR measured on the clean keying. "
        "text CER: edit distance over the whole text (VOKA and fields), the measure used for "
        "multimon-ng beside (given a band-pass filter at the known tone).\n\n",
        count);
    const std::vector<double> speeds =
        settings.quick ? std::vector<double>{20} : std::vector<double>{12, 20, 25};
    // Each speed is keyed once, seeded by its speed, and every SNR row adds noise to a copy of it.
    std::map<double, Material> keyings;
    for (const double wpm : speeds) {
        keyings[wpm] =
            ebook2cwFrames(count, wpm, 22050, 700, static_cast<unsigned>(wpm), settings.scratch);
    }
    printGrid(gridSnrs(settings), speeds, [&](double snr, double wpm) {
        Trial trial = trialOf(keyings[wpm]);
        // The noise seed varies with SNR and speed: at -6 dB and 20 WPM it is 500 − 60 + 20 = 460.
        addNoise(trial, keyings[wpm], snr, static_cast<unsigned>(500 + snr * 10 + wpm));
        return runTrial(trial, trialOptions(settings), reliability);
    });
}

void soundCardGrid(const Settings& settings, Accumulated& reliability, Findings& /*findings*/) {
    const int count = framesPerCell(settings, 5);
    std::printf(
        "\n## cw and morse keying (Debian's cw from unixcw and the morse trainer, recorded "
        "through ALSA's file plugin at 22050 Hz; both key ten units between words)\n\n%d "
        "frames a cell, white noise at the SNR measured on the clean keying. The heavy column: "
        "cw's weighting 65, a dot's key-down 30%% longer than its gap.\n\n",
        count);
    struct Column {
        const char* name;
        independent::SoundCardKeyer keyer;
        double wpm;
        int weighting;
        double toneHz;
    };
    static constexpr Column columns[] = {
        {"cw 20 WPM", independent::SoundCardKeyer::Unixcw, 20, 50, 700},
        {"cw heavy 25 WPM", independent::SoundCardKeyer::Unixcw, 25, 65, 850},
        {"morse 20 WPM", independent::SoundCardKeyer::Morse, 20, 50, 600},
    };
    // names and keyings grow together only for installed programs, so column index c selects the
    // same entry in both.
    std::vector<std::string> names;
    std::vector<Material> keyings;
    for (const Column& column : columns) {
        if (!independent::haveProgram(independent::programOf(column.keyer))) {
            std::printf("(%s is not installed: scripts/setup.sh installs it)\n",
                        independent::programOf(column.keyer));
            continue;
        }
        independent::SoundCardStyle style;
        style.keyer = column.keyer;
        style.wpm = column.wpm;
        style.weighting = column.weighting;
        style.toneHz = column.toneHz;
        names.emplace_back(column.name);
        // The seed counts the keyings made so far, so a skipped program shifts the seeds of the
        // columns after it.
        keyings.push_back(soundCardFrames(count, style, static_cast<unsigned>(60 + keyings.size()),
                                          settings.scratch));
    }
    printColumns(gridSnrs(settings), names, [&](double snr, std::size_t c) {
        Trial trial = trialOf(keyings[c]);
        // The noise seed varies with SNR and column: at -6 dB in column 1 it is 700 − 60 + 1 =
        // 641.
        addNoise(trial, keyings[c], snr, static_cast<unsigned>(700 + snr * 10 + c));
        return runTrial(trial, trialOptions(settings), reliability);
    });
}

void independentGrid(const Settings& settings, Accumulated& reliability, Findings& findings) {
    const int count = framesPerCell(settings, 6);
    std::printf(
        "\n## Independent keying (own keyer and Morse table: jitter 2-8%% of each element, "
        "fading up to 6 dB, drift up to 0.5 Hz/s, 8-22 kHz, tone 500-1500 Hz)\n\n%d frames a "
        "cell, in three recordings of three styles.\n\n",
        std::max(1, count / 3) * 3);
    // Every style value is drawn from a generator seeded by seed, in a fixed order, so the same
    // seed always gives the same style. The rate is chosen by seed % 4.
    const auto makeStyle = [](double wpm, unsigned seed, bool fading) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> uniform(0, 1);
        static constexpr double rates[] = {8000, 11025, 16000, 22050};
        independent::KeyerStyle style;
        style.wpm = wpm;
        style.rate = rates[seed % 4];
        style.jitter = 0.02 + 0.06 * uniform(random);
        style.fadeDb = fading ? 6 * uniform(random) : 0;
        style.fadeSeconds = 5 + 10 * uniform(random);
        style.driftHzPerSecond = uniform(random) - 0.5;
        style.toneHz = 500 + 1000 * uniform(random);
        style.seed = seed;
        return style;
    };
    // Each cell is three recordings of three styles (rate, jitter, fading, drift, tone),
    // the same styles on every row, so that the rows differ by the SNR alone.
    const auto cell = [&](double snr, double wpm, bool fading) {
        Score score;
        for (unsigned style = 0; style < 3; ++style) {
            // The style seed depends on speed and style only, not on SNR; the noise seed adds
            // 100·(20 − snr), so that changes per row.
            const auto seed = static_cast<unsigned>(900 + wpm) + style;
            const Material material =
                ownKeyerFrames(std::max(1, count / 3), makeStyle(wpm, seed, fading), seed);
            Trial trial = trialOf(material);
            addNoise(trial, material, snr, seed + static_cast<unsigned>(100 * (20 - snr)));
            score.add(runTrial(trial, trialOptions(settings), reliability));
        }
        return score;
    };
    const std::vector<double> speeds{12, 20, 25};
    const std::vector<double> snrs = gridSnrs(settings);
    auto cells =
        printGrid(snrs, speeds, [&](double snr, double wpm) { return cell(snr, wpm, true); });
    Score at6;
    Score at10;
    for (const double wpm : speeds) {
        // -6 and -10 are in both the quick and the full SNR lists, so these cells are always
        // filled.
        at6.add(cells[{-6.0, wpm}]);
        at10.add(cells[{-10.0, wpm}]);
    }
    findings.independentExactAt6 = at6.exactShare();
    findings.independentFieldsRightAt10 = at10.fieldsRight();

    std::printf("\n20 WPM without fading:\n\n");
    auto steady =
        printGrid(settings.quick ? std::vector<double>{-11} : std::vector<double>{-10, -11, -12},
                  {20}, [&](double snr, double wpm) { return cell(snr, wpm, false); });
    // -11 is in both lists of the steady grid.
    findings.independentCerAt11 = steady[{-11.0, 20.0}].characterErrorRate();
}

void impairmentTable(const Settings& settings, Accumulated& reliability, Findings& findings) {
    const std::vector<double> snrs = settings.quick
                                         ? std::vector<double>{6, -3, -6, -11}
                                         : std::vector<double>{12, 6, 0, -3, -6, -8, -11};
    std::printf(
        "\n## Impairments (ebook2cw at 20 WPM, 700 Hz, unless marked)\n\n"
        "Each cell: our text CER / multimon-ng's text CER, exact frames of %d, false frames.\n\n"
        "| Impairment |",
        impairmentFrames(settings));
    for (const double snr : snrs) {
        std::printf(" %+.0f dB |", snr);
    }
    std::printf(" ours 2%% | multimon-ng 2%% |\n|---|");
    for (std::size_t i = 0; i < snrs.size() + 2; ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    Score carrierOrStation;
    for (const Impairment& row : impairments(settings)) {
        // Only rows whose name contains the impairment setting are run.
        if (std::string(row.name).find(settings.impairment) == std::string::npos) {
            continue;
        }
        // Keyed once per row; every SNR gets a fresh copy, so impairments never stack.
        const Material material = row.material();
        std::printf("| %s |", row.name);
        std::vector<std::pair<double, double>> ours;
        std::vector<std::pair<double, double>> peer;
        for (const double snr : snrs) {
            Trial trial = trialOf(material);
            // The seed depends on SNR only, so rows at the same SNR share their noise seed.
            row.impair(trial, material, snr, static_cast<unsigned>(700 + snr * 10));
            const Score s = runTrial(trial, trialOptions(settings), reliability);
            ours.emplace_back(snr, s.ourTextErrorRate());
            peer.emplace_back(snr, s.peerTextErrorRate());
            std::printf(" %s / %s, %d/%d, %d |", percent(s.ourTextErrorRate()).c_str(),
                        peerPercent(s).c_str(), s.exact, s.frames, s.falseFrames);
            std::fflush(stdout);
            // -6 and -3 are in both the quick and the full SNR lists, so these findings are filled
            // whenever their rows pass the filter.
            if (snr == -6 && isCarrierOrStationRow(row.name)) {
                carrierOrStation.add(s);
            }
            if (snr == -6 && std::string(row.name).starts_with("slow fading")) {
                findings.fadingExactAt6 = s.exactShare();
            }
            if (snr == -3 && std::string(row.name).starts_with("keyed station +20")) {
                findings.besideStrongerExact = s.exactShare();
            }
        }
        const ImpairmentFinding finding{row.name, twoPercentPoint(ours), twoPercentPoint(peer)};
        std::printf(" %s | %s |\n", finding.ours.text().c_str(),
                    settings.peer ? finding.peer.text().c_str() : "-");
        findings.impairments.push_back(finding);
    }
    // Pools the -6 dB cells of every carrier or station row, so its share counts exact frames over
    // all of them.
    findings.carrierOrStationExactAt6 = carrierOrStation.exactShare();
}

namespace {

// The lines a program prints, joined into one text.
std::string programText(const std::string& command, const std::filesystem::path& file) {
    // The program's output goes to file, and is then read back line by line, with each line
    // followed by a space.
    independent::runCommand(command + " > " + independent::shellQuoted(file.string()));
    std::ifstream in(file);
    std::string line;
    std::string all;
    while (std::getline(in, line)) {
        all += line + " ";
    }
    return all;
}

std::string fmtText(const char* format, auto... values) {
    char text[256];
    // Output longer than 255 characters is cut short by snprintf.
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The frames heard in keyed texts with white noise at snrDb below their key-down.
std::vector<HeardFrame> decodeWithNoise(const Keyed& keyed, double snrDb, unsigned seed) {
    std::vector<float> samples = keyed.samples;
    std::mt19937 noise(seed);
    // The power is measured on these samples themselves, so the SNR is counted from the keyed
    // texts before the noise.
    independent::addWhiteNoise(
        samples,
        independent::noiseSigma(independent::keyDownPower(samples, keyed.rate), keyed.rate, snrDb),
        noise);
    return decodeSamples(samples, keyed.rate);
}

// A line for texts that hold no frame, and one for each frame heard in them all the same.
int reportFalseFrames(const std::string& what, const std::vector<HeardFrame>& heard) {
    std::printf("- %s: %zu frames\n", what.c_str(), heard.size());
    for (const HeardFrame& frame : heard) {
        std::printf("  - at %.1f s, confidence %.3f:", frame.start, frame.confidence());
        for (const HeardField& field : frame.fields) {
            // A field that was not heard prints as "-".
            std::printf(" %s", field.heard() ? field.text.c_str() : "-");
        }
        std::printf("\n");
    }
    return static_cast<int>(heard.size());
}

}  // namespace

void falseFrameTable(const Settings& settings, Findings& findings) {
    std::printf("\n## Frames reported where no VOKA frame was sent\n\n");
    // The number of minutes of pure noise decoded: 5 in quick runs, 60 in full runs.
    const double minutes = settings.quick ? 5 : 60;
    {
        constexpr double rate = 8000;
        std::mt19937 random(4242);
        // There is no signal, so the noise level is fixed and no SNR applies.
        std::normal_distribution<float> noise(0, 0.05F);
        int reported = 0;
        Decoder decoder(rate, heard::beaconLayout(), [&](const HeardFrame&) { ++reported; });
        // Ten-second blocks at 8 kHz, six a minute: 60 minutes make 360 blocks, each filled with
        // fresh noise.
        std::vector<float> block(static_cast<std::size_t>(rate) * 10);
        const auto begin = std::chrono::steady_clock::now();
        const auto blocks = static_cast<int>(minutes * 6);
        for (int b = 0; b < blocks; ++b) {
            std::generate(block.begin(), block.end(), [&] { return noise(random); });
            decoder.push(block.data(), block.size());
        }
        decoder.finish();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("- white noise alone, %.0f minutes at 8 kHz: %d frames (%.1f s)\n", minutes,
                    reported, took);
        findings.framesFromNoiseHour = reported;
        findings.noiseMinutes = minutes;
    }
    std::mt19937 random(99);
    // A fixed seed, so the same non-frame texts are keyed each run.
    std::vector<std::string> texts = independent::otherTexts(random, settings.quick ? 5 : 10);
    if (independent::haveProgram("cwgen")) {
        // unixcw's random groups of letters and digits, as a Morse course sends them.
        texts.push_back(programText("cwgen -g 12 -n 5", settings.scratch / "cwgen.txt"));
    }
    int total = 0;
    // The same texts keyed once per SNR and decoded with noise seed 31 each time.
    for (const double snr : {10.0, -3.0}) {
        independent::Ebook2cwStyle style;
        style.wpm = 24;
        const Keyed keyed = independent::keyWithEbook2cw(texts, style, settings.scratch);
        total += reportFalseFrames(
            fmtText("%zu non-VOKA texts (call signs, QSO, another beacon, numbers, cwgen groups) "
                    "keyed by ebook2cw at 24 WPM, %+.0f dB",
                    texts.size(), snr),
            decodeWithNoise(keyed, snr, 31));
    }
    // The QSO text is appended after the ebook2cw runs, so only the sound-card and own-keyer runs
    // include it.
    if (independent::haveProgram("QSO")) {
        // The morse trainer's QSO generator: call signs, reports, names, rigs, the weather.
        texts.push_back(programText("QSO", settings.scratch / "qso.txt"));
    }
    for (const auto keyer :
         {independent::SoundCardKeyer::Unixcw, independent::SoundCardKeyer::Morse}) {
        if (!independent::haveProgram(independent::programOf(keyer))) {
            continue;
        }
        independent::SoundCardStyle style;
        style.keyer = keyer;
        // cw keys at 22 WPM and morse at 18 WPM.
        style.wpm = keyer == independent::SoundCardKeyer::Unixcw ? 22 : 18;
        total += reportFalseFrames(
            fmtText("the same texts and a QSO of the morse trainer's QSO, by %s at %.0f WPM, 0 dB",
                    independent::programOf(keyer), style.wpm),
            decodeWithNoise(independent::keyThroughSoundCard(texts, style, settings.scratch), 0,
                            7));
    }
    independent::KeyerStyle style;
    style.wpm = 18;
    style.jitter = 0.05;
    style.rate = 11025;
    total += reportFalseFrames("the same texts by the own keyer at 18 WPM, 0 dB",
                               decodeWithNoise(independent::keyText(texts, style), 0, 5));
    // Frames from all keyed non-frame texts; the noise-only count is kept apart.
    findings.framesFromOtherTexts = total;
}

void speedAndMemory(const Settings& settings, Findings& findings) {
    constexpr double rate = 48000;
    const int frameCount = settings.quick ? 2 : 8;
    std::printf(
        "\n## Speed and memory (48 kHz: one beacon at -6 dB, two keyed stations and two "
        "carriers at +10 dB)\n\n");
    Material material;
    const Trial trial = fiveSignals(frameCount, rate, material);
    const double seconds = static_cast<double>(trial.samples.size()) / rate;

    // Measured after the recording is built, so the figure holds the bench's own samples.
    const long before = residentKb();
    // Enough copies to cover two hours, rounded up: 100 s of audio gives 72 copies. Quick runs use
    // 4.
    const int copies = settings.quick ? 4 : static_cast<int>(std::ceil(7200 / seconds));
    int found = 0;
    double firstTook = 0;
    long afterFirst = 0;
    // One decoder runs through every copy, so its state carries from copy to copy as in a long
    // live session.
    Decoder decoder(rate, heard::beaconLayout(), [&](const HeardFrame&) { ++found; });
    const double begin = cpuSeconds();
    for (int copy = 0; copy < copies; ++copy) {
        constexpr std::size_t block = 8192;
        for (std::size_t at = 0; at < trial.samples.size(); at += block) {
            decoder.push(trial.samples.data() + at, std::min(block, trial.samples.size() - at));
        }
        // The first copy's time and memory are taken once, so growth is measured from after the
        // decoder's start-up.
        if (copy == 0) {
            firstTook = cpuSeconds() - begin;
            afterFirst = residentKb();
        }
    }
    decoder.finish();
    const double took = cpuSeconds() - begin;
    const long after = residentKb();
    // Audio seconds over CPU seconds: 800 s of audio in 2 s of CPU is 400x.
    const double factor = seconds * copies / took;
    std::printf(
        "- %.0f s decoded in %.2f s of CPU: %.0fx real time (first copy alone %.0fx); %d frames "
        "of %d sent\n",
        seconds * copies, took, factor, seconds / firstTook, found, frameCount * copies);
    std::printf(
        "- memory in use: %.1f MB before decoding (the bench's own recording), "
        "%.1f MB after %.0f s, %.1f MB after %.0f minutes; peak (getrusage) %.1f MB\n",
        megabytes(before), megabytes(afterFirst), seconds, megabytes(after), seconds * copies / 60,
        megabytes(peakMemoryKb()));
    findings.realTimeFactor = factor;
    // Growth counts only the copies after the first, so start-up allocations do not count as
    // growth.
    findings.memoryGrowthMb = megabytes(after - afterFirst);
    char figure[96];
    std::snprintf(figure, sizeof figure, "%+.1f MB from %.0f s to %.0f minutes",
                  *findings.memoryGrowthMb, seconds, seconds * copies / 60);
    findings.memoryFigure = figure;
}

}  // namespace morse::bench
