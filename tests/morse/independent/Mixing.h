// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

// What a receiver and a channel do to a keyed signal, applied to samples in memory. SNR is the
// carrier power while the key is down over the noise power in 2500 Hz, and it is exact: the
// key-down power is measured on the clean keyed audio before anything is added.
namespace morse::independent {

// The mean power of the key-down stretches of clean keyed audio (5 ms windows above a
// twentieth of the loudest one).
double keyDownPower(const std::vector<float>& samples, double rate);

// The noise's standard deviation per sample that puts white noise at snrDb below a carrier
// of the given key-down power, counted in 2500 Hz.
double noiseSigma(double keyDownPower, double rate, double snrDb);

void addWhiteNoise(std::vector<float>& samples, double sigma, std::mt19937& random);

// A steady carrier of the given power; wobbleHz swings it slowly, as a birdie drifts.
void addCarrier(std::vector<float>& samples, double rate, double hz, double power,
                double wobbleHz = 0);

// Adds other audio of the same rate (another keyed station) scaled to the given key-down
// power.
void addScaled(std::vector<float>& samples, double rate, const std::vector<float>& other,
               double power);

// Clicks: single-sample spikes of the given height, at random, so many a second.
void addImpulses(std::vector<float>& samples, double rate, double perSecond, double height,
                 std::mt19937& random);

// A slow sinusoidal fade of depthDb with the given period, scaled so its mean power is the
// unfaded signal's (for 10 dB, from 3.7 dB above it to 6.3 dB below).
void fade(std::vector<float>& samples, double rate, double depthDb, double periodSeconds);

// A receiver's AGC: fast attack, slow release, so the noise swells after each key-up.
void agc(std::vector<float>& samples, double rate);

// An SSB receiver's filter, 300 to 2700 Hz, then soft clipping into a loud audio stage.
void ssbFilterAndClip(std::vector<float>& samples, double rate);

// Scales to a peak of one half, as a recorder's level would set it.
void normalise(std::vector<float>& samples);

// Writes a 32-bit float WAV file (or 16-bit, as the coders read best), channels copies of the
// samples. Throws std::runtime_error.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, double rate,
              int channels = 1, bool sixteenBits = false);

// Reads a file libsndfile opens (its first channel). Throws std::runtime_error.
std::vector<float> readAudio(const std::filesystem::path& path, double& rate);

// Codes the samples with lame (MP3) or oggenc (Vorbis) at a low rate a recorder might use,
// and decodes them back. Throws std::runtime_error naming the coder when it fails.
enum class Codec { Mp3, Vorbis };
std::vector<float> codedAndDecoded(const std::vector<float>& samples, double rate, Codec codec,
                                   const std::filesystem::path& scratch);

}  // namespace morse::independent
