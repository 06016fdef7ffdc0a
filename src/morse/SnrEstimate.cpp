// SPDX-License-Identifier: MIT
#include "morse/SnrEstimate.h"

#include <algorithm>
#include <cmath>

namespace morse {
namespace {

constexpr std::size_t leastSteps = 20;  // of each level, for a mean to be worth reporting

std::vector<double> movingMean(const std::vector<float>& values, std::size_t width) {
    std::vector<double> prefix(values.size() + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        prefix[i + 1] = prefix[i] + values[i];
    }
    std::vector<double> mean(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t from = i >= width / 2 ? i - width / 2 : 0;
        const std::size_t to = std::min(values.size(), from + width);
        mean[i] = (prefix[to] - prefix[from]) / static_cast<double>(to - from);
    }
    return mean;
}

// The threshold between the two levels of the averaged power: the middle of the means on
// either side, found by iterating from the middle of a low and a high quantile.
double splitLevel(const std::vector<double>& smoothed) {
    std::vector<double> sorted = smoothed;
    std::sort(sorted.begin(), sorted.end());
    double threshold = (sorted[sorted.size() / 5] + sorted[sorted.size() * 9 / 10]) / 2;
    for (int round = 0; round < 20; ++round) {
        double low = 0;
        double high = 0;
        std::size_t lows = 0;
        std::size_t highs = 0;
        for (const double v : sorted) {
            if (v < threshold) {
                low += v;
                ++lows;
            } else {
                high += v;
                ++highs;
            }
        }
        if (lows == 0 || highs == 0) {
            break;
        }
        threshold = (low / static_cast<double>(lows) + high / static_cast<double>(highs)) / 2;
    }
    return threshold;
}

}  // namespace

std::optional<double> keyedSnrDb(const std::vector<float>& stepPower, double unitSteps,
                                 double stepRate, double noiseGain) {
    const auto width = static_cast<std::size_t>(std::max(1.0, std::round(unitSteps)));
    if (stepPower.size() < 4 * width) {
        return std::nullopt;
    }
    const std::vector<double> smoothed = movingMean(stepPower, width);
    const double threshold = splitLevel(smoothed);
    // A step is taken for a level when the averages a unit before and after it agree.
    double down = 0;
    double up = 0;
    std::size_t downs = 0;
    std::size_t ups = 0;
    for (std::size_t i = width; i + width < stepPower.size(); ++i) {
        const bool before = smoothed[i - width / 2] >= threshold;
        const bool here = smoothed[i] >= threshold;
        const bool after = smoothed[i + width / 2] >= threshold;
        if (before != here || here != after) {
            continue;
        }
        if (here) {
            down += stepPower[i];
            ++downs;
        } else {
            up += stepPower[i];
            ++ups;
        }
    }
    if (downs < leastSteps || ups < leastSteps) {
        return std::nullopt;
    }
    const double noise = up / static_cast<double>(ups);
    const double carrier = down / static_cast<double>(downs) - noise;
    if (!(noise > 0) || !(carrier > 0)) {
        return std::nullopt;
    }
    return 10 * std::log10(carrier / noise * noiseGain * stepRate / 2500);
}

}  // namespace morse
