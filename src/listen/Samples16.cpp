// SPDX-License-Identifier: MIT
#include "listen/Samples16.h"

#include <algorithm>
#include <cmath>

namespace listening {

std::int16_t toSample16(float sample) {
    // NaN is the only value unequal to itself.
    if (!(sample == sample)) {
        return 0;  // not a number: no sound
    }
    // Scaling by 32768 maps +1.0 to 32768, one above the 16-bit range, so it is clipped to 32767.
    const float scaled = std::clamp(sample * 32768.0F, -32768.0F, 32767.0F);
    return static_cast<std::int16_t>(std::lround(scaled));
}

void appendSamples16(const unsigned char* bytes, std::size_t count, std::vector<float>& out) {
    out.reserve(out.size() + count / 2);
    // An odd last byte is skipped, as the loop needs both bytes of a sample.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const auto bits = static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8U));
        out.push_back(fromSample16(static_cast<std::int16_t>(bits)));
    }
}

}  // namespace listening
