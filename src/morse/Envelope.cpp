// SPDX-License-Identifier: MIT
#include "morse/Envelope.h"

#include <algorithm>
#include <cmath>

namespace morse {

// Builds the running sums in reading order: when reversed, index i reads step count-1-i. Both
// prefix arrays start with a zero, so a sum over [from, end) is prefix[end] - prefix[from].
Envelope::Envelope(const std::complex<float>* steps, const std::uint8_t* missing, std::size_t count,
                   bool reversed) {
    prefix_.reserve(count + 1);
    power_.reserve(count);
    missingPrefix_.reserve(count + 1);
    prefix_.emplace_back(0, 0);
    missingPrefix_.push_back(0);
    const auto missingAt = [&](std::size_t i) {
        return missing != nullptr && i < count && missing[reversed ? count - 1 - i : i] != 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::complex<float> step = steps[reversed ? count - 1 - i : i];
        prefix_.push_back(prefix_.back() + std::complex<double>(step));
        // A step counts as missing if it or either neighbour is flagged: a flag at step 5 marks
        // steps 4, 5 and 6. Those steps stay out of power_, so a dropout does not skew the noise
        // estimate.
        const bool gone = missingAt(i) || (i > 0 && missingAt(i - 1)) || missingAt(i + 1);
        missingPrefix_.push_back(missingPrefix_.back() + (gone ? 1 : 0));
        if (!gone) {
            power_.push_back(std::norm(step));
        }
    }
}

double Envelope::missing(double start, double length) const {
    if (length <= 0 || !anyMissing()) {
        return 0;
    }
    const auto clampStep = [&](double at) {
        return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(size())));
    };
    const std::size_t from = clampStep(std::floor(start));
    // `to` lies at least one step past `from`, so a stretch shorter than a step still counts the
    // step it starts in: start 3.4, length 0.2 looks at step 3 only.
    const std::size_t to = std::max(from + 1, clampStep(std::ceil(start + length)));
    if (from >= size()) {
        return 0;
    }
    const std::size_t end = std::min(to, size());
    return static_cast<double>(missingPrefix_[end] - missingPrefix_[from]) /
           static_cast<double>(end - from);
}

std::complex<double> Envelope::sumTo(double at) const {
    const auto whole = static_cast<std::size_t>(at);
    if (whole + 1 >= prefix_.size()) {
        return prefix_.back();
    }
    const double part = at - static_cast<double>(whole);
    // Interpolates linearly within a step, so 2.5 adds half of step 2; at or past the end it
    // returns the whole total.
    return prefix_[whole] + part * (prefix_[whole + 1] - prefix_[whole]);
}

double Envelope::energy(double start, double length) const {
    if (!covers(start, length)) {
        return 0;
    }
    return std::norm(sumTo(start + length) - sumTo(start));
}

double Envelope::stepNoise() const {
    // With no usable step the noise is 1, and the 1e-30 floor below keeps it above zero, so
    // callers dividing by it stay finite.
    if (power_.empty()) {
        return 1;
    }
    std::vector<float> sorted = power_;
    const std::size_t at = sorted.size() / 5;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.end());
    // The 20th percentile of an exponential distribution is 0.223 times its mean.
    return std::max(static_cast<double>(sorted[at]) / 0.223, 1e-30);
}

}  // namespace morse
