// SPDX-License-Identifier: MIT
// The reliability table and the goals, judged on the figures the tables found.
#include <cmath>
#include <cstdio>
#include <string>

#include "Tables.h"

namespace morse::bench {

namespace {

// Divides part by whole. A whole of zero or below gives 0 instead of dividing, so an empty bin
// reads 0 here, and the table prints "-" for it.
double shareOf(long part, long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

const char* verdict(bool pass) {
    return pass ? "PASS" : "FAIL";
}

}  // namespace

// Prints one row per confidence bin of Reliability::edges, with the bin's character and frame
// counts. Calibration is then judged on the character counts alone, and the verdict and a one-line
// figure go into findings for printGoals to report. names is indexed by bin, so it needs as many
// entries as Reliability::edges has.
void reliabilityTable(const Accumulated& reliability, Findings& findings) {
    std::printf(
        "\n## Reliability (every character and frame decoded by this run)\n\n"
        "| Shown confidence | characters | right | share right | frames | exact | share |\n"
        "|---|---|---|---|---|---|---|\n");
    static constexpr const char* names[] = {"below 0.5", "0.5-0.9", "0.9-0.99", "0.99-0.999",
                                            "above 0.999"};
    bool calibrated = true;
    std::string figure;
    for (std::size_t b = 0; b < Reliability::edges.size(); ++b) {
        const auto& c = reliability.characters;
        const auto& f = reliability.frames;
        const double share = shareOf(c.right[b], c.count[b]);
        std::printf("| %s | %ld | %ld | %s | %ld | %ld | %s |\n", names[b], c.count[b], c.right[b],
                    c.count[b] > 0 ? percent(share).c_str() : "-", f.count[b], f.right[b],
                    f.count[b] > 0 ? percent(shareOf(f.right[b], f.count[b])).c_str() : "-");
        // The bin below the first edge is never judged, and neither is any bin with fewer than 20
        // characters. Both still print a row but leave calibrated and figure untouched.
        if (b == 0 || c.count[b] < 20) {  // too few to say anything of the bin
            continue;
        }
        // A bin is judged with two standard deviations of its count's binomial spread: 3 of 3
        // right says nothing against a 0.99-0.999 bin.
        const double low = Reliability::edges[b];
        // The top bin reaches up to 1.0, and every other bin ends at the next edge.
        const double high = b + 1 < Reliability::edges.size() ? Reliability::edges[b + 1] : 1.0;
        const auto n = static_cast<double>(c.count[b]);
        // Worked example: for the 0.99-0.999 bin with n = 400, spreadLow = 2·sqrt(0.99·0.01/400) +
        // 0.5/400 ≈ 0.00995 + 0.00125 ≈ 0.0112. The bin therefore passes at a share of right
        // characters of about 97.9% or more. The 0.5/n term widens the band more for small counts.
        const double spreadLow = 2 * std::sqrt(low * (1 - low) / n) + 0.5 / n;
        const double spreadHigh = 2 * std::sqrt(high * (1 - high) / n) + 0.5 / n;
        const bool inside = share >= low - spreadLow && share <= high + spreadHigh;
        // A single judged bin outside its band fails calibration for the whole table.
        calibrated = calibrated && inside;
        // Only judged bins are added to the figure, each as its name, its share and its count,
        // with "(outside)" marking a failed one.
        figure += std::string(names[b]) + " " + percent(share) + " of " +
                  std::to_string(c.count[b]) + (inside ? "" : " (outside)") + "; ";
    }
    findings.calibrated = calibrated;
    findings.calibrationFigure = figure;
    // A margin that was never set, because no frame of that kind was seen, prints as "none".
    const auto shown = [](const std::optional<double>& margin) {
        return margin ? std::to_string(*margin) : std::string("none");
    };
    std::printf(
        "\nFrame margin: lowest of a frame decoded exactly %s; highest of a frame "
        "that matches none sent %s.\n",
        shown(reliability.lowestRightMargin).c_str(),
        shown(reliability.highestFalseMargin).c_str());
}

// Prints one line per goal and returns true only when every measured goal passed. A goal whose
// measure is absent prints "not measured" and does not count against the result. Its figure, built
// eagerly with value_or fallbacks, is then simply not shown.
bool printGoals(const Findings& f) {
    std::printf("\n## Goals\n\n");
    bool all = true;
    const auto goal = [&all](const char* name, std::optional<bool> pass,
                             const std::string& figure) {
        // An absent verdict returns before touching all, so goals that were not run cannot fail
        // the bench.
        if (!pass) {
            std::printf("- not measured: %s\n", name);
            return;
        }
        all = all && *pass;
        std::printf("- %s: %s (%s)\n", verdict(*pass), name, figure.c_str());
    };
    // Turns an optional measure into an optional verdict. An absent measure stays absent, and a
    // present one is put through the goal's test.
    const auto opt = [](const auto& value, auto test) -> std::optional<bool> {
        return value ? std::optional<bool>(test(*value)) : std::nullopt;
    };
    // fmt writes into this one buffer and copies the result out at once, so each figure stays
    // valid after the next call. Output longer than 159 characters is cut short by snprintf.
    char text[160];
    const auto fmt = [&text](const char* format, auto... values) {
        std::snprintf(text, sizeof text, format, values...);
        return std::string(text);
    };
    goal("non-VOKA CW (call signs, QSO, another beacon, numbers): no frame",
         opt(f.framesFromOtherTexts, [](int n) { return n == 0; }),
         fmt("%d frames", f.framesFromOtherTexts.value_or(0)));
    goal("noise alone: no frame", opt(f.framesFromNoiseHour, [](int n) { return n == 0; }),
         fmt("%d frames in %.0f minutes", f.framesFromNoiseHour.value_or(0),
             f.noiseMinutes.value_or(0)));
    goal("beside a keyed station 20 dB stronger, 300 Hz away, -3 dB: every frame exact",
         opt(f.besideStrongerExact, [](double s) { return s >= 1; }),
         percent(f.besideStrongerExact.value_or(0)) + " exact");
    goal("independent keying, -6 dB: at least 95% of frames exact",
         opt(f.independentExactAt6, [](double s) { return s >= 0.95; }),
         percent(f.independentExactAt6.value_or(0)));
    goal("independent keying, -10 dB: at least 90% of fields right",
         opt(f.independentFieldsRightAt10, [](double s) { return s >= 0.90; }),
         percent(f.independentFieldsRightAt10.value_or(0)));
    goal("independent keying, 20 WPM, no fading, -11 dB: at most 2% character errors",
         opt(f.independentCerAt11, [](double s) { return s <= 0.02; }),
         percent(f.independentCerAt11.value_or(0)));
    goal("beside a carrier or keyed stations 20 dB stronger, -6 dB: every frame exact",
         opt(f.carrierOrStationExactAt6, [](double s) { return s >= 1; }),
         percent(f.carrierOrStationExactAt6.value_or(0)));
    goal("slow fading 10 dB, -6 dB: at least 95% of frames exact",
         opt(f.fadingExactAt6, [](double s) { return s >= 0.95; }),
         percent(f.fadingExactAt6.value_or(0)));
    // One goal per impairment row that impairmentTable ran, so the count of these lines follows
    // the row filter.
    for (const ImpairmentFinding& i : f.impairments) {
        // A point beyond the table's range is a bound: the lead is at least what it shows.
        const double lead = i.peer.snr - i.ours.snr;
        // Ours above the range means our real point is at or above the shown SNR, and the peer
        // below the range means its real point is at or below its shown SNR. Either one could
        // shrink the true lead, so both fail the goal whatever the lead reads.
        const bool pass = lead >= 6 && i.ours.where != TwoPercentPoint::Where::AboveRange &&
                          i.peer.where != TwoPercentPoint::Where::BelowRange;
        goal(("2% point at least 6 dB below multimon-ng's: " + i.name).c_str(), pass,
             fmt("ours %s, multimon-ng %s dB", i.ours.text().c_str(), i.peer.text().c_str()));
    }
    goal("calibration: each bin's share of right characters inside the bin", f.calibrated,
         f.calibrationFigure);
    goal("at least 200x real time, 48 kHz, five signals",
         opt(f.realTimeFactor, [](double x) { return x >= 200; }),
         fmt("%.0fx", f.realTimeFactor.value_or(0)));
    goal("memory flat over two hours (under 2 MB growth)",
         opt(f.memoryGrowthMb, [](double mb) { return mb < 2; }), f.memoryFigure);
    goal("live: a frame's line at most 2 s after its last key-down",
         opt(f.liveLatencyWorst, [](double s) { return s <= 2; }),
         fmt("median %.2f s, worst %.2f s over %d frames", f.liveLatencyMedian.value_or(0),
             f.liveLatencyWorst.value_or(0), f.liveFrames));
    // The figure reads "different" when the measure is absent as well, but goal prints nothing of
    // it then.
    goal("live: the same frames whatever pieces the audio comes in", f.liveSameFrames,
         f.liveSameFrames.value_or(false) ? "same" : "different");
    goal("live: 48 kHz with five signals in at most 5% of one core",
         opt(f.liveCpuShare, [](double s) { return s <= 0.05; }),
         fmt("%.2f%%", 100 * f.liveCpuShare.value_or(0)));
    goal("three copies at -12 dB combined: at least 90% of frames exact",
         opt(f.combinedExactAt12, [](double s) { return s >= 0.9; }),
         percent(f.combinedExactAt12.value_or(0)) + " (one copy alone " +
             percent(f.singleExactAt12.value_or(0)) + ")");
    goal("no frame combined from copies of different frames",
         opt(f.combinedFromDifferentFrames, [](int n) { return n == 0; }),
         fmt("%d frames", f.combinedFromDifferentFrames.value_or(0)));
    // True also when no goal was measured at all.
    return all;
}

}  // namespace morse::bench
