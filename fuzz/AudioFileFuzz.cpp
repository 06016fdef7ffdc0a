// SPDX-License-Identifier: MIT
// Whatever bytes a recording holds, decoding it as a file ends in frames, a problem named or
// an AudioError; never a crash, a hang or figures that are not numbers. Each input is
// decoded for a few seconds of audio at most, so that a run stays short.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "heard/HeardFrames.h"
#include "morse/Decoder.h"

namespace {

constexpr std::size_t mostSamples = 1 << 16;

const std::string& scratchPath() {
    static const std::string path = "/tmp/veskar-audio-fuzz-" + std::to_string(::getpid());
    return path;
}

bool probability(double p) {
    return p >= 0 && p <= 1;
}

void checkResult(const morse::DecodeResult& result) {
    if (!std::isfinite(result.seconds) || result.seconds < 0) {
        std::abort();
    }
    for (const morse::HeardFrame& frame : result.frames) {
        if (!std::isfinite(frame.start) || !(frame.start <= frame.end + 1e-9) ||
            !probability(frame.confidence())) {
            std::abort();
        }
        for (const morse::HeardField& field : frame.fields) {
            for (const morse::HeardCharacter& c : field.characters) {
                if (!probability(c.confidence) || !probability(c.alternativeConfidence) ||
                    !probability(c.missing)) {
                    std::abort();
                }
            }
        }
    }
    for (const morse::MissingAudio& stretch : result.missing) {
        if (!(stretch.from >= 0 && stretch.from <= stretch.to)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(scratchPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::atomic<bool> cancel{false};
    std::size_t samples = 0;
    morse::DecodeOptions options;
    options.layout = heard::beaconLayout();
    options.cancel = &cancel;
    options.samples = [&](const float* block, std::size_t count, double) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!(std::abs(block[i]) <= morse::beyondAnyScale)) {
                std::abort();  // a view must never be handed a sample that is no sound
            }
        }
        samples += count;
        cancel = samples >= mostSamples;
    };
    try {
        checkResult(morse::decodeFile(scratchPath(), options));
    } catch (const morse::AudioError& error) {
        if (error.reason().empty()) {
            std::abort();  // every refusal says why
        }
    }
    return 0;
}
