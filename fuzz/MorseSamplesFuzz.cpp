// SPDX-License-Identifier: MIT
// The Morse decoder fed raw float samples, NaN, infinities and all, at a few sample rates:
// the input's first byte picks the rate and the block size, the rest is read as floats and
// repeated to a few seconds of audio, so that the frame search runs too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace {

constexpr std::size_t mostSamples = 1 << 15;

bool probability(double p) {
    return p >= 0 && p <= 1;
}

void checkFrame(const morse::HeardFrame& frame) {
    if (!std::isfinite(frame.start) || !std::isfinite(frame.end) ||
        !probability(frame.confidence()) || !std::isfinite(frame.margin)) {
        std::abort();
    }
    for (const morse::HeardField& field : frame.fields) {
        for (const morse::HeardCharacter& c : field.characters) {
            if (!probability(c.confidence) || !probability(c.missing)) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + sizeof(float)) {
        return 0;
    }
    constexpr double rates[] = {1000, 2000, 8000, 48000};
    const double rate = rates[data[0] & 3U];
    const std::size_t block = 7 + (data[0] >> 2U) * 97;  // odd sizes, none too slow to push
    std::vector<float> pattern((size - 1) / sizeof(float));
    std::memcpy(pattern.data(), data + 1, pattern.size() * sizeof(float));
    std::vector<float> samples(std::min(mostSamples, static_cast<std::size_t>(rate * 4)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = pattern[i % pattern.size()];
    }
    morse::Decoder decoder(rate, heard::beaconLayout(), checkFrame, {}, checkFrame);
    for (std::size_t at = 0; at < samples.size(); at += block) {
        decoder.push(samples.data() + at, std::min(block, samples.size() - at));
    }
    decoder.finish();
    for (const morse::MissingAudio& stretch : decoder.missing()) {
        if (!(stretch.from >= 0 && stretch.from <= stretch.to)) {
            std::abort();
        }
    }
    return 0;
}
