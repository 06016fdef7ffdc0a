// SPDX-License-Identifier: MIT
#include "morse/PathMeasure.h"

#include <algorithm>
#include <memory>

namespace morse {
namespace {

constexpr double fadingSeconds = 1;  // the signal power is averaged over twice this

// The units a slot takes on a path, its symbol and the gap after it.
int unitsTaken(const Slot& slot, const SlotChoice& choice) {
    return symbols()[static_cast<std::size_t>(choice.symbol)].units + slot.gapAfter;
}

// Slot starts against their place in units, for a straight line through them.
struct LineFit {
    double count = 0;
    double sn = 0;
    double st = 0;
    double snn = 0;
    double snt = 0;
    void add(double n, double start) {
        count += 1;
        sn += n;
        st += start;
        snn += n * n;
        snt += n * start;
    }
    // The sums about the group's own means.
    double spreadN() const { return count > 0 ? snn - sn * sn / count : 0; }
    double spreadNT() const { return count > 0 ? snt - sn * st / count : 0; }
};

// The unit from the slots' starts: one slope through every word, each word with its own
// offset. Inside a word the gaps are the layout's (and any pauses the path took, counted),
// while a keyer's space between words is often longer than seven units by a fraction the
// path's slack hides; a single line through the whole frame would take that for a slower
// speed. The first slot's start comes from the first word's line.
void fitUnit(const std::vector<LineFit>& words, Measured& measured) {
    double spreadN = 0;
    double spreadNT = 0;
    double count = 0;
    for (const LineFit& word : words) {
        if (word.count >= 2) {
            spreadN += word.spreadN();
            spreadNT += word.spreadNT();
            count += word.count;
        }
    }
    if (count < 6 || spreadN <= 0) {
        return;
    }
    const double slope = spreadNT / spreadN;
    if (slope > 0.8 * measured.unit && slope < 1.25 * measured.unit) {
        measured.unit = slope;
        if (words.front().count >= 2) {
            measured.firstStart =
                (words.front().st - slope * words.front().sn) / words.front().count;
        }
    }
}

}  // namespace

LocalSignal::LocalSignal(const std::vector<std::pair<double, double>>& units, double halfWidth,
                         double noise, double floor)
    : halfWidth_(halfWidth), noise_(noise), floor_(floor) {
    prefix_.push_back(0);
    for (const auto& [at, energy] : units) {
        times_.push_back(at);
        prefix_.push_back(prefix_.back() + energy);
    }
}

double LocalSignal::operator()(double at) const {
    const auto from =
        std::lower_bound(times_.begin(), times_.end(), at - halfWidth_) - times_.begin();
    const auto to =
        std::upper_bound(times_.begin(), times_.end(), at + halfWidth_) - times_.begin();
    if (to - from < 4) {
        return floor_ / 0.3;
    }
    const double mean =
        (prefix_[static_cast<std::size_t>(to)] - prefix_[static_cast<std::size_t>(from)]) /
        static_cast<double>(to - from);
    return std::max(mean - noise_, floor_);
}

Measured measure(const Envelope& envelope, const std::vector<Slot>& slots,
                 const std::vector<SlotChoice>& path, bool mirrored, double unit) {
    double n = 0;
    double onSum = 0;
    double offSum = 0;
    double offCount = 0;
    std::vector<LineFit> words(1);
    Measured measured{unit, path.front().start, {}, {}};
    for (std::size_t j = 0; j < path.size(); ++j) {
        const SlotChoice& choice = path[j];
        const Symbol& symbol = symbols()[static_cast<std::size_t>(choice.symbol)];
        if (j > 0 && slots[j - 1].gapAfter >= wordSpace) {
            words.emplace_back();
        }
        n += choice.pauseBefore;
        if (choice.inside && choice.evidence > 0) {
            words.back().add(n, choice.start);
            std::vector<bool> down(static_cast<std::size_t>(symbol.units + slots[j].gapAfter),
                                   false);
            for (const int k : symbol.keyDown) {
                down[static_cast<std::size_t>(mirrored ? symbol.units - 1 - k : k)] = true;
            }
            for (std::size_t k = 0; k < down.size(); ++k) {
                const double at = choice.start + static_cast<double>(k) * unit;
                if (!envelope.covers(at, unit) || envelope.missing(at, unit) > 0) {
                    continue;
                }
                const double energy = envelope.energy(at, unit);
                if (down[k]) {
                    onSum += energy;
                    measured.keyDown.emplace_back(at, energy);
                } else {
                    offSum += energy;
                    offCount += 1;
                }
            }
        }
        n += unitsTaken(slots[j], choice);
    }
    fitUnit(words, measured);
    const auto onCount = static_cast<double>(measured.keyDown.size());
    measured.levels.noise = offCount > 0 ? offSum / offCount : 1;
    const double onMean = onCount > 0 ? onSum / onCount : 2 * measured.levels.noise;
    measured.levels.signal = std::max(onMean - measured.levels.noise, 0.05 * measured.levels.noise);
    return measured;
}

std::function<double(double)> signalAlong(const Measured& measured, double stepRate) {
    auto local = std::make_shared<LocalSignal>(
        measured.keyDown, std::max(fadingSeconds * stepRate, 12 * measured.unit),
        measured.levels.noise, 0.1 * measured.levels.signal);
    return [local](double at) { return (*local)(at); };
}

}  // namespace morse
