// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace listening {

// A signed 16-bit sample as the decoder takes it: k / 32768, which a float holds exactly, so
// that the recording gets back the very sample heard (toSample16).
inline float fromSample16(std::int16_t sample) {
    return static_cast<float>(sample) / 32768.0F;
}

// The 16-bit sample nearest to a float of that scale, clipped to the 16-bit range.
std::int16_t toSample16(float sample);

// Appends the little-endian 16-bit samples of bytes (an even count) to out.
void appendSamples16(const unsigned char* bytes, std::size_t count, std::vector<float>& out);

}  // namespace listening
