// SPDX-License-Identifier: MIT
#include "Mixing.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Keying.h"

namespace morse::independent {

namespace {

// A second-order section of the audio EQ cookbook.
class Biquad {
  public:
    // Both factories share make, so a high-pass and a low-pass at one corner have the same
    // denominator and differ only in their numerator.
    static Biquad highPass(double rate, double hz) { return make(rate, hz, true); }
    static Biquad lowPass(double rate, double hz) { return make(rate, hz, false); }

    // Direct form I: the coefficients are already divided by a0, and a_ holds a1 and a2 with their
    // signs, so they are subtracted here. Each Biquad keeps its own two inputs and two outputs, so
    // a cascade needs one object per stage.
    float step(float x) {
        const double y = b_[0] * x + b_[1] * x1_ + b_[2] * x2_ - a_[0] * y1_ - a_[1] * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

  private:
    // w is the corner as an angle per sample: at rate 8000 and 300 Hz, w is about 0.236 rad,
    // sin(w) about 0.233, and alpha about 0.165.
    static Biquad make(double rate, double hz, bool high) {
        const double w = 2 * std::numbers::pi * hz / rate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q of 1/sqrt(2): Butterworth
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad q;
        if (high) {
            q.b_ = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0};
        } else {
            q.b_ = {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0};
        }
        // The leading denominator coefficient a0/a0 is 1 and is left out, which is why a_ has two
        // entries.
        q.a_ = {-2 * c / a0, (1 - alpha) / a0};
        return q;
    }

    // b_ is the numerator and a_ the rest of the denominator; the four state values start at zero,
    // so the filter starts at rest.
    std::array<double, 3> b_{};
    std::array<double, 2> a_{};
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

// Mean squares over consecutive 5 ms windows: 40 samples at 8000 Hz. A trailing partial window is
// dropped. Fewer samples than one window, or all silence, give 0.
double keyDownPower(const std::vector<float>& samples, double rate) {
    // The floor of one sample keeps the loop advancing for rates below 200 Hz.
    const auto window = static_cast<std::size_t>(std::max(1.0, 0.005 * rate));
    std::vector<double> powers;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        powers.push_back(sum / static_cast<double>(window));
    }
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int count = 0;
    for (const double p : powers) {
        // A twentieth of the loudest window is 13 dB below it. Windows under that count as key-up
        // and are left out of the mean; windows that straddle an element's edge are counted if
        // they are above it.
        if (p > loudest / 20) {
            sum += p;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

// n0 is the noise density per hertz that puts carrier power over n0 times 2500 at the SNR. Real
// white noise spreads over rate/2 hertz. Example: power 0.5, 0 dB, rate 8000 gives n0 = 2e-4,
// variance 0.8, sigma about 0.894.
double noiseSigma(double keyDownPower, double rate, double snrDb) {
    const double n0 = keyDownPower / (2500 * std::pow(10, snrDb / 10));
    return std::sqrt(n0 * rate / 2);
}

void addWhiteNoise(std::vector<float>& samples, double sigma, std::mt19937& random) {
    std::normal_distribution<double> noise(0, sigma);
    std::transform(samples.begin(), samples.end(), samples.begin(),
                   [&](float x) { return x + static_cast<float>(noise(random)); });
}

// A sine's mean power is its amplitude squared over two, so power 0.02 gives amplitude 0.2. The
// frequency swings by wobbleHz on a 13 s cycle.
void addCarrier(std::vector<float>& samples, double rate, double hz, double power,
                double wobbleHz) {
    const double amplitude = std::sqrt(2 * power);
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Phase is accumulated sample by sample rather than computed from t, so the changing
        // frequency never makes the phase jump.
        phase +=
            2 * std::numbers::pi * (hz + wobbleHz * std::sin(2 * std::numbers::pi * t / 13)) / rate;
        samples[i] += static_cast<float>(amplitude * std::sin(phase));
    }
}

// The gain brings other's own key-down power to power: own 0.5 and power 0.125 give a gain of 0.5.
// Silent other adds nothing. Only the overlap is added, and samples keeps its length.
void addScaled(std::vector<float>& samples, double rate, const std::vector<float>& other,
               double power) {
    const double own = keyDownPower(other, rate);
    const double gain = own > 0 ? std::sqrt(power / own) : 0;
    for (std::size_t i = 0; i < samples.size() && i < other.size(); ++i) {
        samples[i] += static_cast<float>(gain * other[i]);
    }
}

void addImpulses(std::vector<float>& samples, double rate, double perSecond, double height,
                 std::mt19937& random) {
    std::uniform_real_distribution<double> uniform(0, 1);
    // The chance of a click per sample: 5 a second at 8000 Hz is 1 in 1600. A second draw, made
    // only on a hit, picks the sign.
    const double chance = perSecond / rate;
    for (float& x : samples) {
        if (uniform(random) < chance) {
            x += static_cast<float>(uniform(random) < 0.5 ? height : -height);
        }
    }
}

// gainDb is 0 dB at phase 0 and falls to -depthDb at half a period. The mean linear power is found
// by the midpoint rule over 1000 points. For 10 dB it is about 0.43, so amplitudes are multiplied
// by about 1.53.
void fade(std::vector<float>& samples, double rate, double depthDb, double periodSeconds) {
    const auto gainDb = [depthDb](double phase) {
        return -depthDb * 0.5 * (1 - std::cos(2 * std::numbers::pi * phase));
    };
    // The fade's mean power over a period, so the fading signal keeps the unfaded one's mean:
    // an SNR quoted for a fading signal is its mean, as a channel's is.
    constexpr int points = 1000;
    double meanPower = 0;
    for (int i = 0; i < points; ++i) {
        meanPower += std::pow(10, gainDb((i + 0.5) / points) / 10) / points;
    }
    const double scale = 1 / std::sqrt(meanPower);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Power uses dB/10 above and amplitude uses dB/20 here. At t = 0 the fade is at its
        // loudest.
        samples[i] *= static_cast<float>(scale * std::pow(10, gainDb(t / periodSeconds) / 20));
    }
}

// A one-pole follower of the magnitude with time constants of 2 ms up and 400 ms down. At 8000 Hz
// the steps are about 0.061 and 0.0003. Each sample is scaled so the level maps to 0.3. The 1e-4
// floor caps the gain at 3000. Because level starts at 1e-3, the first samples get a gain of 300
// until the follower catches up.
void agc(std::vector<float>& samples, double rate) {
    const double attack = 1 - std::exp(-1 / (0.002 * rate));
    const double release = 1 - std::exp(-1 / (0.4 * rate));
    double level = 1e-3;
    for (float& x : samples) {
        const double magnitude = std::abs(x);
        level += (magnitude > level ? attack : release) * (magnitude - level);
        x = static_cast<float>(x * 0.3 / std::max(level, 1e-4));
    }
}

void ssbFilterAndClip(std::vector<float>& samples, double rate) {
    // Two identical stages on each side give a steeper skirt than one. The low-pass corner is
    // capped at 0.45 of the rate to keep it below Nyquist: 2700 Hz at 8000, 2250 Hz at 5000.
    std::array<Biquad, 4> stages{Biquad::highPass(rate, 300), Biquad::highPass(rate, 300),
                                 Biquad::lowPass(rate, std::min(2700.0, rate * 0.45)),
                                 Biquad::lowPass(rate, std::min(2700.0, rate * 0.45))};
    float peak = 0;
    for (float& x : samples) {
        for (Biquad& stage : stages) {
            x = stage.step(x);
        }
        peak = std::max(peak, std::abs(x));
    }
    // Driven so that the loudest tenth of the range is squashed.
    const double drive = peak > 0 ? 3 / peak : 1;
    for (float& x : samples) {
        x = static_cast<float>(std::tanh(drive * x) / drive);
    }
}

// All-zero input is left as it is, since it has no peak to scale.
void normalise(std::vector<float>& samples) {
    float peak = 0;
    for (const float x : samples) {
        peak = std::max(peak, std::abs(x));
    }
    if (peak > 0) {
        std::transform(samples.begin(), samples.end(), samples.begin(),
                       [peak](float x) { return x * 0.5F / peak; });
    }
}

// The rate is rounded to an integer. Each sample is repeated once per channel to form an
// interleaved frame, so sf_writef_float counts samples.size() frames. The file is closed before
// the count is checked.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, double rate,
              int channels, bool sixteenBits) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(rate));
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (sixteenBits ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
    }
    std::vector<float> frames;
    frames.reserve(samples.size() * static_cast<std::size_t>(channels));
    for (const float x : samples) {
        frames.insert(frames.end(), static_cast<std::size_t>(channels), x);
    }
    const auto written =
        sf_writef_float(file, frames.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size())) {
        throw std::runtime_error(path.string() + ": could not write every sample");
    }
}

// Reads every interleaved frame, then keeps every channels-th value, which is the first channel.
// If fewer frames are read than the header gives, only those are returned. rate is set only after
// the file opens.
std::vector<float> readAudio(const std::filesystem::path& path, double& rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
    }
    rate = info.samplerate;
    std::vector<float> frames(static_cast<std::size_t>(info.frames) *
                              static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    std::vector<float> first;
    first.reserve(static_cast<std::size_t>(read));
    for (sf_count_t i = 0; i < read; ++i) {
        first.push_back(frames[static_cast<std::size_t>(i * info.channels)]);
    }
    return first;
}

// The caller's samples are copied and brought to a peak of one half, so the 16-bit file cannot
// clip. Every call reuses the same three file names in scratch, overwriting them.
std::vector<float> codedAndDecoded(const std::vector<float>& samples, double rate, Codec codec,
                                   const std::filesystem::path& scratch) {
    const std::filesystem::path plain = scratch / "to-code.wav";
    std::vector<float> level = samples;
    normalise(level);
    writeWav(plain, level, rate, 1, true);
    const std::filesystem::path back = scratch / "decoded.wav";
    if (codec == Codec::Mp3) {
        const std::filesystem::path coded = scratch / "coded.mp3";
        // -b 32 is a 32 kbit/s constant rate, and -q 0 is oggenc's lowest quality.
        runCommand("lame --quiet -b 32 " + shellQuoted(plain.string()) + " " +
                   shellQuoted(coded.string()));
        runCommand("lame --quiet --decode " + shellQuoted(coded.string()) + " " +
                   shellQuoted(back.string()));
    } else {
        const std::filesystem::path coded = scratch / "coded.ogg";
        runCommand("oggenc -Q -q 0 -o " + shellQuoted(coded.string()) + " " +
                   shellQuoted(plain.string()));
        runCommand("oggdec -Q -o " + shellQuoted(back.string()) + " " +
                   shellQuoted(coded.string()));
    }
    double backRate = 0;
    std::vector<float> decoded = readAudio(back, backRate);
    // A coder that resampled would shift every sample offset, and with it each text's start, so
    // this is an error rather than a silent mismatch.
    if (std::lround(backRate) != std::lround(rate)) {
        throw std::runtime_error(back.string() + ": the coder changed the sample rate to " +
                                 std::to_string(backRate) + " Hz");
    }
    return decoded;
}

}  // namespace morse::independent
