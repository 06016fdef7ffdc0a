// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Keying.h"
#include "Trial.h"

// The keyed material of morse_bench's tables: VOKA frames of random fields keyed by ebook2cw
// cw, morse or by the independent keyer, with the key-down power their SNR is counted from.
namespace morse::bench {

struct Material {
    independent::Keyed keyed;
    std::vector<std::vector<std::string>> fields;  // per text; empty for a text not a frame
    std::vector<std::string> texts;
    double toneHz = 0;        // in the middle of the drift
    double toneSpreadHz = 0;  // the drift over the recording
    double keyDownPower = 0;
};

// Frames of random fields, not yet keyed.
Material randomFrames(int count, unsigned seed);

// Keyed by ebook2cw in the scratch folder. Throws std::runtime_error when ebook2cw fails.
Material ebook2cwFrames(int count, double wpm, int rate, double toneHz, unsigned seed,
                        const std::filesystem::path& scratch);

// Keyed by Debian's cw or morse through ALSA's file plugin in the scratch folder. Throws
// std::runtime_error when the program fails.
Material soundCardFrames(int count, const independent::SoundCardStyle& style, unsigned seed,
                         const std::filesystem::path& scratch);

// Keyed by the independent keyer; the SNR is counted from the keying without its fading.
Material ownKeyerFrames(int count, const independent::KeyerStyle& style, unsigned seed);

// The material as a trial, before anything is added.
Trial trialOf(const Material& material);

// White noise at snrDb below the material's key-down power.
void addNoise(Trial& trial, const Material& material, double snrDb, unsigned seed);

// A busy band at rate: frameCount frames of the bench's keyer at 900 Hz, -6 dB, beside two
// keyed stations (500 Hz at 18 WPM, 1500 Hz at 25 WPM) and two carriers (1200 and 2100 Hz),
// each 10 dB stronger. frames gets the frames' material (what was sent).
Trial fiveSignals(int frameCount, double rate, Material& frames);

// Another station keying texts that are not frames (otherTexts), as long as the recording.
std::vector<float> otherStation(std::size_t length, double rate, double hz, double wpm,
                                unsigned seed);

}  // namespace morse::bench
