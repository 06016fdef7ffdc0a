// SPDX-License-Identifier: MIT
#include "Material.h"

#include <cmath>

#include "Mixing.h"

namespace morse::bench {

// fields and texts grow together, so texts[i] is always the text of fields[i]. The same count and
// seed give the same frames.
Material randomFrames(int count, unsigned seed) {
    std::mt19937 random(seed);
    Material material;
    for (int i = 0; i < count; ++i) {
        material.fields.push_back(independent::randomFields(random));
        material.texts.push_back(independent::frameText(material.fields.back()));
    }
    return material;
}

Material ebook2cwFrames(int count, double wpm, int rate, double toneHz, unsigned seed,
                        const std::filesystem::path& scratch) {
    // The same count and seed give the same frames as ownKeyerFrames and soundCardFrames would, so
    // only the keying differs.
    Material material = randomFrames(count, seed);
    independent::Ebook2cwStyle style;
    style.wpm = wpm;
    style.rate = rate;
    style.toneHz = toneHz;
    material.keyed = independent::keyWithEbook2cw(material.texts, style, scratch);
    material.toneHz = toneHz;
    // The key-down power is measured on the keying before any noise, and addNoise later counts the
    // SNR from it.
    material.keyDownPower = independent::keyDownPower(material.keyed.samples, rate);
    return material;
}

Material soundCardFrames(int count, const independent::SoundCardStyle& style, unsigned seed,
                         const std::filesystem::path& scratch) {
    Material material = randomFrames(count, seed);
    material.keyed = independent::keyThroughSoundCard(material.texts, style, scratch);
    material.toneHz = style.toneHz;
    material.keyDownPower = independent::keyDownPower(material.keyed.samples, style.rate);
    return material;
}

Material ownKeyerFrames(int count, const independent::KeyerStyle& style, unsigned seed) {
    Material material = randomFrames(count, seed);
    // The clean keying without fading sets the level the SNR is counted from.
    independent::KeyerStyle steady = style;
    // The steady copy has the fading removed, so fades do not lower the reference power and the
    // noise level stays the same at every depth of fade. The texts are keyed twice for this.
    steady.fadeDb = 0;
    material.keyDownPower =
        independent::keyDownPower(independent::keyText(material.texts, steady).samples, style.rate);
    material.keyed = independent::keyText(material.texts, style);
    const double seconds = static_cast<double>(material.keyed.samples.size()) / style.rate;
    // The tone is the one at half the recording. Example: 700 Hz drifting 0.5 Hz/s over 100 s
    // gives a middle of 725 Hz and a spread of 50 Hz.
    material.toneHz = style.toneHz + style.driftHzPerSecond * seconds / 2;
    material.toneSpreadHz = std::abs(style.driftHzPerSecond) * seconds;
    return material;
}

// Copies the samples and pairs each text with its keyed start and fields as what was sent, so
// keyed.starts needs one entry per text.
Trial trialOf(const Material& material) {
    Trial trial;
    trial.samples = material.keyed.samples;
    trial.rate = material.keyed.rate;
    trial.toneHz = material.toneHz;
    trial.toneSpreadHz = material.toneSpreadHz;
    for (std::size_t t = 0; t < material.texts.size(); ++t) {
        trial.sent.push_back({material.keyed.starts[t], material.texts[t], material.fields[t]});
    }
    return trial;
}

void addNoise(Trial& trial, const Material& material, double snrDb, unsigned seed) {
    // Seeded here, so the same seed adds the same noise to any trial of the same length.
    std::mt19937 random(seed);
    independent::addWhiteNoise(
        trial.samples, independent::noiseSigma(material.keyDownPower, trial.rate, snrDb), random);
}

Trial fiveSignals(int frameCount, double rate, Material& frames) {
    independent::KeyerStyle style;
    style.rate = rate;
    style.toneHz = 900;
    style.jitter = 0.03;
    frames = ownKeyerFrames(frameCount, style, 5);
    Trial trial = trialOf(frames);
    // Ten times the beacon's key-down power, which puts each interferer 10 dB above it.
    const double strong = frames.keyDownPower * 10;
    independent::addScaled(trial.samples, rate,
                           otherStation(trial.samples.size(), rate, 500, 18, 1), strong);
    independent::addScaled(trial.samples, rate,
                           otherStation(trial.samples.size(), rate, 1500, 25, 2), strong);
    independent::addCarrier(trial.samples, rate, 1200, strong);
    independent::addCarrier(trial.samples, rate, 2100, strong);
    // The noise is added last, at -6 dB from the beacon's key-down power, so the interferers do
    // not raise the noise level.
    addNoise(trial, frames, -6, 6);
    return trial;
}

// Another station keying its own text, as long as the recording.
std::vector<float> otherStation(std::size_t length, double rate, double hz, double wpm,
                                unsigned seed) {
    // Keys batches of five texts from otherTexts, one batch after another, until the samples are
    // long enough, then trims to length. The same seed gives the same station.
    std::mt19937 random(seed);
    independent::KeyerStyle style;
    style.rate = rate;
    style.toneHz = hz;
    style.wpm = wpm;
    style.jitter = 0.05;
    style.seed = seed;
    style.leadSeconds = 0.3;
    style.gapSeconds = 0.8;
    std::vector<float> samples;
    while (samples.size() < length) {
        const independent::Keyed keyed =
            independent::keyText(independent::otherTexts(random, 5), style);
        samples.insert(samples.end(), keyed.samples.begin(), keyed.samples.end());
    }
    samples.resize(length);
    return samples;
}

}  // namespace morse::bench
