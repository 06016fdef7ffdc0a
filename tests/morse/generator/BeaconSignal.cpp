// SPDX-License-Identifier: MIT
#include "BeaconSignal.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "heard/HeardFrames.h"
#include "morse/MorseCode.h"

namespace morse::generator {
namespace {

// A key-down interval in seconds. Keyer and keyText both append these in increasing time, and
// Envelope depends on that order.
struct KeyDown {
    double from, to;
};

// Keys the frames: a list of key-down intervals, element by element, with the speed's
// drift and each element's and gap's own jitter.
class Keyer {
  public:
    // Holds references to the signal and the generator, so both must outlive the keyer.
    // generateText later draws noise and clicks from the same generator, so every jitter draw
    // shifts the random values that follow it.
    Keyer(const Signal& signal, std::mt19937& random) : signal_(signal), random_(random) {}

    void element(int units, bool down) {
        // The unit is 1.2 / wpm, scaled by how far the speed has drifted by now. At 20 wpm it is
        // 0.06 s. With wpmChangePerMinute 0.1, after 60 s the speed is 22 wpm and the unit is
        // about 0.0545 s.
        const double unit = 1.2 / (signal_.wpm * (1 + signal_.wpmChangePerMinute * now_ / 60));
        std::normal_distribution<double> spread(0, signal_.jitter);
        // Jitter is added in units and drawn only when it is positive, so a zero jitter uses no
        // random numbers. The floor of 0.3 units keeps a large negative draw from giving a zero or
        // negative length.
        const double length =
            std::max(0.3, units + (signal_.jitter > 0 ? spread(random_) : 0)) * unit;
        if (down) {
            keyDown.push_back({now_, now_ + length});
        }
        now_ += length;
    }
    // Pauses are exact seconds, untouched by jitter or speed drift, for the lead, the gaps between
    // frames and the tail.
    void pause(double seconds) { now_ += seconds; }
    double now() const { return now_; }

    // A space keys a wordSpace-unit gap and clears afterCharacter, so no character gap is added on
    // top of it. Otherwise a characterGap-unit gap separates consecutive characters.
    void text(const std::string& text) {
        bool afterCharacter = false;
        for (const char c : text) {
            if (c == ' ') {
                element(wordSpace, false);
                afterCharacter = false;
                continue;
            }
            if (afterCharacter) {
                element(characterGap, false);
            }
            // A symbol is its length in units plus the list of units where the key is down. The
            // loop below groups consecutive down units into single elements.
            const Symbol& symbol = symbols()[static_cast<std::size_t>(symbolIndex(c))];
            int unit = 0;
            bool firstElement = true;
            while (unit < symbol.units) {
                int length = 0;
                // Counts the run of down units starting at unit. For a dash on units 0, 1 and 2
                // the run is 3, and unit then moves to 4, past the one-unit gap.
                while (std::find(symbol.keyDown.begin(), symbol.keyDown.end(), unit + length) !=
                       symbol.keyDown.end()) {
                    ++length;
                }
                // The one-unit gap between elements is keyed as its own element, so it gets its
                // own jitter draw.
                if (!firstElement) {
                    element(1, false);
                }
                element(length, true);
                firstElement = false;
                unit += length + 1;
            }
            afterCharacter = true;
        }
    }

    std::vector<KeyDown> keyDown;

  private:
    const Signal& signal_;
    std::mt19937& random_;
    double now_ = 0;
};

// The key's envelope at a moment: raised-cosine edges of 4 ms, as a transmitter shapes them.
class Envelope {
  public:
    explicit Envelope(const std::vector<KeyDown>& keyDown) : keyDown_(keyDown) {}
    // next_ only moves forward, so calls must come with non-decreasing t and keyDown_ must be
    // sorted. A whole recording then costs one pass over the intervals.
    double at(double t) {
        constexpr double edge = 0.004;
        // An interval stays current until one edge after its end, because its fall takes the 4 ms
        // after `to`.
        while (next_ < keyDown_.size() && keyDown_[next_].to + edge < t) {
            ++next_;
        }
        if (next_ == keyDown_.size() || t < keyDown_[next_].from) {
            return 0;
        }
        const KeyDown& k = keyDown_[next_];
        // rise goes from 0 at `from` to 1 four ms later; fall goes from 1 at `to` to 0 four ms
        // after. The smaller one passes through a raised cosine, so t = from + 2 ms gives shape
        // 0.5 and level 0.5.
        const double rise = std::min(1.0, (t - k.from) / edge);
        const double fall = std::clamp((k.to + edge - t) / edge, 0.0, 1.0);
        const double shape = std::min(rise, fall);
        return 0.5 - 0.5 * std::cos(std::numbers::pi * shape);
    }

  private:
    // A reference: the key-down vector must outlive the envelope.
    const std::vector<KeyDown>& keyDown_;
    std::size_t next_ = 0;
};

// The Morse code of the characters other stations send, dot and dash, for interferers.
const char* codeOf(char c) {
    // A linear search for an exact match. Lowercase letters and any character missing from the
    // table reach the throw below.
    static constexpr std::pair<char, const char*> table[] = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},  {'G', "--."},   {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},   {'V', "...-"},  {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
        {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"},
        {'=', "-...-"}};
    for (const auto& [letter, code] : table) {
        if (letter == c) {
            return code;
        }
    }
    throw std::invalid_argument(std::string("no Morse code for '") + c + "'");
}

// The key-down intervals of a text repeated from 0 to the end, a word space between.
std::vector<KeyDown> keyText(const std::string& text, double wpm, double end) {
    // Gaps come from time already elapsed. Each element is followed by one unit, a character adds
    // characterGap - 1 more, and a space adds wordSpace - characterGap more. Character and word
    // spacing therefore total characterGap and wordSpace units. This keying has no jitter or speed
    // drift.
    const double unit = 1.2 / wpm;
    std::vector<KeyDown> keyDown;
    double now = 0;
    // The text repeats whole until end is passed, so the last repeat can run past the recording.
    // Those intervals are never reached by the sample loop.
    while (now < end) {
        for (const char c : text) {
            if (c == ' ') {
                now += (wordSpace - characterGap) * unit;
                continue;
            }
            for (const char* e = codeOf(c); *e != 0; ++e) {
                const double length = (*e == '-' ? 3 : 1) * unit;
                keyDown.push_back({now, now + length});
                now += length + unit;
            }
            now += (characterGap - 1) * unit;
        }
        now += (wordSpace - characterGap) * unit;
    }
    return keyDown;
}

}  // namespace

void addInterferers(std::vector<float>& samples, const Signal& beacon,
                    const std::vector<Interferer>& others) {
    const double rate = beacon.sampleRate;
    const double end = static_cast<double>(samples.size()) / rate;
    for (const Interferer& other : others) {
        // levelDb is an amplitude ratio to the beacon. 20 dB gives ten times the beacon's
        // amplitude, so 0.02 becomes 0.2.
        const double a = beacon.amplitude * std::pow(10, other.levelDb / 20);
        // A carrier gets one key-down from -1 s to end + 1 s. Its edges fall outside the
        // recording, so it is at full level throughout.
        const std::vector<KeyDown> keyDown = other.text.empty()
                                                 ? std::vector<KeyDown>{{-1, end + 1}}
                                                 : keyText(other.text, other.wpm, end);
        Envelope envelope(keyDown);
        double phase = 0;
        for (std::size_t n = 0; n < samples.size(); ++n) {
            const double t = static_cast<double>(n) / rate;
            // Phase is accumulated from the instantaneous frequency each sample, so drift bends
            // the tone without phase jumps. Each interferer starts at phase 0.
            phase += 2 * std::numbers::pi * (other.toneHz + other.driftHzPerSecond * t) / rate;
            if (phase > 2 * std::numbers::pi) {
                phase -= 2 * std::numbers::pi;
            }
            // The fade factor is 1 at t = 0 and reaches -fadeDb at half of fadeSeconds. A fadeDb
            // of 0 gives 1 throughout.
            const double fade = std::pow(
                10, -other.fadeDb / 20 *
                        (0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / other.fadeSeconds)));
            // Added onto the existing samples with no limit, so sums may exceed ±1.
            samples[n] += static_cast<float>(a * fade * envelope.at(t) * std::sin(phase));
        }
    }
}

FrameText randomFrame(std::mt19937& random) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::uniform_int_distribution<int> digit(0, 15);
    // The layout is fetched once and gives each field's width. The frame always has 11 fields,
    // each filled with uppercase hexadecimal digits.
    static const morse::FrameLayout layout = heard::beaconLayout();
    FrameText frame;
    for (std::size_t f = 0; f < frame.size(); ++f) {
        for (int i = 0; i < layout.widths[f]; ++i) {
            frame[f] += digits[digit(random)];
        }
    }
    return frame;
}

Recording generate(const Signal& signal, const std::vector<FrameText>& frames) {
    std::vector<std::string> texts;
    for (const FrameText& frame : frames) {
        std::string text = heard::beaconLayout().word;
        for (const std::string& field : frame) {
            text += ' ' + field;
        }
        texts.push_back(std::move(text));
    }
    // generateText returns one SentFrame per text, in order, which is what lets the loop below
    // pair each frame's fields with its SentFrame.
    Recording recording = generateText(signal, texts);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        recording.sent[i].fields = frames[i];
    }
    return recording;
}

Recording generateText(const Signal& signal, const std::vector<std::string>& texts) {
    // One seeded generator feeds jitter, noise and clicks in that order, so the same seed and
    // signal reproduce the same samples.
    std::mt19937 random(signal.seed);
    Keyer keyer(signal, random);
    Recording recording;
    keyer.pause(signal.leadSeconds);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            keyer.pause(signal.gapSeconds);
        }
        const double start = keyer.now();
        keyer.text(texts[i]);
        // Times are shifted by the cut so they count from the first kept sample. A frame begun
        // before the cut gets a negative start.
        recording.sent.push_back(
            {start - signal.cutStartSeconds, keyer.now() - signal.cutStartSeconds, {}});
    }
    keyer.pause(signal.tailSeconds);

    const double rate = signal.sampleRate;
    const auto first = static_cast<std::size_t>(signal.cutStartSeconds * rate);
    // The loop below still runs from sample 0 and only stores samples from first on. The random
    // draws and the phase therefore do not depend on the cut.
    const auto count = static_cast<std::size_t>(keyer.now() * rate);
    recording.samples.resize(count > first ? count - first : 0);
    const double a = signal.amplitude;
    double noiseSigma = 0;
    // Tests whether the optional holds a value, so an snrDb of 0 still adds noise.
    if (signal.snrDb) {
        // Noise of one-sided density N0 over 0 to rate/2: variance N0 rate / 2.
        const double n0 = a * a / 2 / (2500 * std::pow(10, *signal.snrDb / 10));
        noiseSigma = std::sqrt(n0 * rate / 2);
    }
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> uniform(0, 1);
    Envelope envelope(keyer.keyDown);
    double phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double hz = signal.toneHz + signal.driftHzPerSecond * t +
                          signal.swingHz * std::sin(2 * std::numbers::pi * t / signal.swingSeconds);
        phase += 2 * std::numbers::pi * hz / rate;
        if (phase > 2 * std::numbers::pi) {
            phase -= 2 * std::numbers::pi;
        }
        const double fade =
            std::pow(10, -signal.fadeDb / 20 *
                             (0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / signal.fadeSeconds)));
        double x = a * fade * envelope.at(t) * std::sin(phase);
        if (noiseSigma > 0) {
            x += noiseSigma * noise(random);
        }
        // The comparison short-circuits, so uniform is drawn only when clicks are enabled. Each
        // sample has probability clicksPerSecond / rate of a spike of ±3a.
        if (signal.clicksPerSecond > 0 && uniform(random) < signal.clicksPerSecond / rate) {
            x += (uniform(random) < 0.5 ? -1 : 1) * 3 * a;
        }
        // The DC offset and clipping are applied after noise and clicks, so the clip level bounds
        // the final sample.
        x += signal.dcOffset;
        if (signal.clipLevel > 0) {
            x = std::clamp(x, -signal.clipLevel, signal.clipLevel);
        }
        if (n >= first) {
            recording.samples[n - first] = static_cast<float>(x);
        }
    }
    return recording;
}

void writeAudio(const std::string& path, const std::vector<float>& samples, double sampleRate,
                int format, int channels) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    // Vorbis is the only subtype for OGG; every other major format gets 16-bit PCM.
    info.format = format | (format == SF_FORMAT_OGG ? SF_FORMAT_VORBIS : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // sf_strerror(nullptr) reports the error left by the failed open.
        throw std::runtime_error(path + ": " + sf_strerror(nullptr));
    }
    // With clipping on, floats beyond ±1 saturate when converted to integer samples instead of
    // wrapping around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames;
    frames.reserve(samples.size() * static_cast<std::size_t>(channels));
    // The other channels carry loud noise, so that only the first one decodes.
    std::uint32_t state = 12345;
    for (const float s : samples) {
        frames.push_back(s);
        for (int c = 1; c < channels; ++c) {
            // A fixed-seed linear congruential step. Its top 24 bits, divided by 2^24, give [0,
            // 1), then are shifted to [-0.5, 0.5). The noise is the same on every run.
            state = state * 1664525U + 1013904223U;
            frames.push_back(static_cast<float>(state >> 8) / 16777216.0F - 0.5F);
        }
    }
    // In blocks: the Vorbis encoder fails on very large writes.
    constexpr std::size_t block = 4096;
    sf_count_t written = 0;
    // at counts sample frames, so the float offset into the interleaved buffer is at × channels.
    for (std::size_t at = 0; at < samples.size(); at += block) {
        const std::size_t count = std::min(block, samples.size() - at);
        written += sf_writef_float(file, frames.data() + at * static_cast<std::size_t>(channels),
                                   static_cast<sf_count_t>(count));
    }
    // The file is closed before the check, so a short write still releases the handle before the
    // throw.
    sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size())) {
        throw std::runtime_error(path + ": write failed");
    }
}

}  // namespace morse::generator
