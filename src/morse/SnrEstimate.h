// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

namespace morse {

// The SNR of a keyed tone (carrier power while the key is down over the noise power in
// 2500 Hz) from the power of its mixed-down envelope steps over a stretch. Each step is the
// sum of its samples, so a key-down step holds the carrier's power plus the noise's, and a
// key-up step the noise's alone; the ratio of the two per step converts to 2500 Hz by the
// step rate and by the steps' noise over a plain sum's (noiseGain). Which steps are key-down comes
// from the power averaged over a unit, split in two levels; steps near an edge between them are
// left out, so neither the keying's edges nor the averaging blur the levels. None when the stretch
// holds too few of either.
std::optional<double> keyedSnrDb(const std::vector<float>& stepPower, double unitSteps,
                                 double stepRate, double noiseGain);

}  // namespace morse
