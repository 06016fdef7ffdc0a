// SPDX-License-Identifier: MIT
// The decoder on keying it did not make: Debian's ebook2cw, cw and morse key the frames and
// other texts at test time, noise is added at a known SNR, and the decoder must find exactly what
// was sent, and no frame where none was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Keying.h"
#include "Mixing.h"
#include "Recordings.h"
#include "morse/Decoder.h"

namespace {

using morse::testing::ScratchFolder;
namespace independent = morse::independent;

#define SKIP_WITHOUT_EBOOK2CW()                \
    if (!independent::haveProgram("ebook2cw")) \
    GTEST_SKIP() << "ebook2cw is not installed (scripts/setup.sh installs it)"

std::vector<morse::HeardFrame> decode(const std::vector<float>& samples, double rate) {
    std::vector<morse::HeardFrame> heard;
    morse::Decoder decoder(rate, morse::testing::beacon(),
                           [&](const morse::HeardFrame& frame) { heard.push_back(frame); });
    decoder.push(samples.data(), samples.size());
    decoder.finish();
    return heard;
}

// Every frame heard where it was keyed (within half a second), each field as it was sent.
void expectHeardAsSent(const std::vector<morse::HeardFrame>& heard,
                       const std::vector<std::vector<std::string>>& sent,
                       const std::vector<double>& starts) {
    ASSERT_EQ(heard.size(), sent.size());
    for (std::size_t f = 0; f < sent.size(); ++f) {
        EXPECT_NEAR(heard[f].start, starts[f], 0.5) << "frame " << f;
        for (std::size_t field = 0; field < sent[f].size(); ++field) {
            EXPECT_EQ(heard[f].fields[field].text, sent[f][field])
                << "frame " << f << ", field " << field;
        }
    }
}

// White noise at snrDb below a key-down power (the keyed audio's own unless given).
void addNoiseAt(independent::Keyed& keyed, double snrDb, unsigned seed, double power = 0) {
    if (power <= 0) {
        power = independent::keyDownPower(keyed.samples, keyed.rate);
    }
    std::mt19937 random(seed);
    independent::addWhiteNoise(keyed.samples, independent::noiseSigma(power, keyed.rate, snrDb),
                               random);
}

// Frames of random fields, and their texts as keyed.
struct FramesToKey {
    std::vector<std::vector<std::string>> sent;
    std::vector<std::string> texts;
};

FramesToKey framesToKey(unsigned seed, int count) {
    std::mt19937 random(seed);
    FramesToKey frames;
    for (int f = 0; f < count; ++f) {
        frames.sent.push_back(independent::randomFields(random));
        frames.texts.push_back(independent::frameText(frames.sent.back()));
    }
    return frames;
}

// Keys the texts with ebook2cw and adds white noise at snrDb.
independent::Keyed keyedWithNoise(const std::vector<std::string>& texts,
                                  const independent::Ebook2cwStyle& style, double snrDb,
                                  const std::filesystem::path& scratch) {
    independent::Keyed keyed = independent::keyWithEbook2cw(texts, style, scratch);
    addNoiseAt(keyed, snrDb, 17);
    return keyed;
}

struct KeyingCase {
    const char* name;
    double wpm;
    int rate;
    double toneHz;
    double snrDb;
};

class Ebook2cwFrames : public ScratchFolder, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(Ebook2cwFrames, AreDecodedExactly) {
    SKIP_WITHOUT_EBOOK2CW();
    const KeyingCase& c = GetParam();
    if (c.rate > 22050) {
        SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    }
    std::mt19937 random(3);
    const std::vector<std::vector<std::string>> sent{independent::randomFields(random),
                                                     independent::randomFields(random)};
    independent::Ebook2cwStyle style;
    style.wpm = c.wpm;
    style.rate = c.rate;
    style.toneHz = c.toneHz;
    const independent::Keyed keyed = keyedWithNoise(
        {independent::frameText(sent[0]), independent::frameText(sent[1])}, style, c.snrDb, dir);

    expectHeardAsSent(decode(keyed.samples, keyed.rate), sent, keyed.starts);
}

INSTANTIATE_TEST_SUITE_P(ComfortableSnr, Ebook2cwFrames,
                         ::testing::Values(KeyingCase{"TwentyWpmAt22kHz", 20, 22050, 700, 0},
                                           KeyingCase{"TwentyFiveWpmAt8kHz", 25, 8000, 1100, 0},
                                           KeyingCase{"TwelveWpmAt48kHz", 12, 48000, 550, 0}),
                         [](const ::testing::TestParamInfo<KeyingCase>& info) {
                             return std::string(info.param.name);
                         });

// Debian's programs that key to a sound card, recorded through ALSA's file plugin: unixcw's
// cw (also with a heavy weighting, dots and dashes longer than their gaps) and the morse
// trainer, each with its own timing.
struct SoundCardCase {
    const char* name;
    independent::SoundCardKeyer keyer;
    double wpm;
    int weighting;
    int rate;
    double toneHz;
};

class SoundCardFrames : public ScratchFolder,
                        public ::testing::WithParamInterface<SoundCardCase> {};

TEST_P(SoundCardFrames, AreDecodedExactly) {
    const SoundCardCase& c = GetParam();
    if (!independent::haveProgram(independent::programOf(c.keyer))) {
        GTEST_SKIP() << independent::programOf(c.keyer)
                     << " is not installed (scripts/setup.sh installs it)";
    }
    std::mt19937 random(5);
    const std::vector<std::vector<std::string>> sent{independent::randomFields(random),
                                                     independent::randomFields(random)};
    independent::SoundCardStyle style;
    style.keyer = c.keyer;
    style.wpm = c.wpm;
    style.weighting = c.weighting;
    style.rate = c.rate;
    style.toneHz = c.toneHz;
    independent::Keyed keyed = independent::keyThroughSoundCard(
        {independent::frameText(sent[0]), independent::frameText(sent[1])}, style, dir);
    addNoiseAt(keyed, 0, 23);

    expectHeardAsSent(decode(keyed.samples, keyed.rate), sent, keyed.starts);
}

INSTANTIATE_TEST_SUITE_P(
    ComfortableSnr, SoundCardFrames,
    ::testing::Values(
        SoundCardCase{"UnixcwAt20Wpm", independent::SoundCardKeyer::Unixcw, 20, 50, 22050, 700},
        SoundCardCase{"UnixcwHeavyAt25Wpm", independent::SoundCardKeyer::Unixcw, 25, 65, 8000, 900},
        SoundCardCase{"MorseTrainerAt20Wpm", independent::SoundCardKeyer::Morse, 20, 50, 22050,
                      700},
        SoundCardCase{"MorseTrainerAt12Wpm", independent::SoundCardKeyer::Morse, 12, 50, 11025,
                      600}),
    [](const ::testing::TestParamInfo<SoundCardCase>& info) {
        return std::string(info.param.name);
    });

// The bench's own keyer: every element and gap stretched by its own amount (a hand or a
// keyer that does not keep time), slow fades and drift, noise at a known SNR. Each case
// sends three frames, and each must come out exactly.
struct KeyerCase {
    const char* name;
    double wpm;
    double jitter;
    double fadeDb;
    double snrDb;
    double rate;
    unsigned seed;
};

class OwnKeyerFrames : public ::testing::TestWithParam<KeyerCase> {};

TEST_P(OwnKeyerFrames, AreDecodedExactly) {
    const KeyerCase& c = GetParam();
    const FramesToKey frames = framesToKey(c.seed, 3);
    const std::vector<std::vector<std::string>>& sent = frames.sent;
    const std::vector<std::string>& texts = frames.texts;
    independent::KeyerStyle style;
    style.wpm = c.wpm;
    style.rate = c.rate;
    style.toneHz = 730;
    style.jitter = c.jitter;
    style.fadeDb = c.fadeDb;
    style.fadeSeconds = 11;
    style.driftHzPerSecond = 0.3;
    style.seed = c.seed;
    independent::Keyed keyed = independent::keyText(texts, style);
    addNoiseAt(keyed, c.snrDb, c.seed + 1);

    expectHeardAsSent(decode(keyed.samples, keyed.rate), sent, keyed.starts);
}

INSTANTIATE_TEST_SUITE_P(
    JitterAndFading, OwnKeyerFrames,
    ::testing::Values(KeyerCase{"Jitter8PercentAt20WpmClean", 20, 0.08, 0, 12, 8000, 5},
                      KeyerCase{"Jitter8PercentAt12WpmClean", 12, 0.08, 0, 12, 8000, 6},
                      KeyerCase{"Jitter8PercentAt25WpmWeak", 25, 0.08, 0, -6, 11025, 7},
                      KeyerCase{"Jitter8PercentFading6Db", 20, 0.08, 6, 0, 16000, 10},
                      KeyerCase{"Jitter6PercentFading10Db", 16, 0.06, 10, 3, 11025, 11}),
    [](const ::testing::TestParamInfo<KeyerCase>& info) { return std::string(info.param.name); });

// A weak beacon with a slow fade, believed only seconds after its transmission began: the
// first frame must be heard as the later ones are, from its first element. The styles are
// those of morse_bench's independent table at the SNRs where its first frame was lost to a
// track born too late (8 to 17 s after the first key-down).
struct LateBirthCase {
    const char* name;
    double wpm;
    double rate;
    double jitter;
    double fadeDb;
    double fadeSeconds;
    double driftHzPerSecond;
    double toneHz;
    double snrDb;
    unsigned seed;
};

class WeakTransmissionStart : public ::testing::TestWithParam<LateBirthCase> {};

TEST_P(WeakTransmissionStart, GivesItsFirstFrame) {
    const LateBirthCase& c = GetParam();
    if (c.wpm < 20) {
        SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    }
    const FramesToKey frames = framesToKey(c.seed, 2);
    const std::vector<std::vector<std::string>>& sent = frames.sent;
    const std::vector<std::string>& texts = frames.texts;
    independent::KeyerStyle style;
    style.wpm = c.wpm;
    style.rate = c.rate;
    style.jitter = c.jitter;
    style.driftHzPerSecond = c.driftHzPerSecond;
    style.toneHz = c.toneHz;
    style.fadeSeconds = c.fadeSeconds;
    style.seed = c.seed;
    // The SNR is that of the keying without its fade.
    const double power =
        independent::keyDownPower(independent::keyText(texts, style).samples, c.rate);
    style.fadeDb = c.fadeDb;
    independent::Keyed keyed = independent::keyText(texts, style);
    addNoiseAt(keyed, c.snrDb, c.seed + static_cast<unsigned>(100 * (20 - c.snrDb)), power);

    const std::vector<morse::HeardFrame> heard = decode(keyed.samples, keyed.rate);
    const auto first = std::find_if(heard.begin(), heard.end(), [&](const morse::HeardFrame& f) {
        return std::abs(f.start - keyed.starts[0]) < 0.5;
    });
    ASSERT_NE(first, heard.end()) << "no frame heard at " << keyed.starts[0] << " s";
    EXPECT_TRUE(first->wordHeard);
    // At these SNRs some fields of any frame are misread; most must be the frame's own.
    int right = 0;
    for (std::size_t field = 0; field < sent[0].size(); ++field) {
        right += first->fields[field].text == sent[0][field] ? 1 : 0;
    }
    EXPECT_GE(right, 6) << "fields of 11 right in the first frame";
}

INSTANTIATE_TEST_SUITE_P(
    BornLate, WeakTransmissionStart,
    ::testing::Values(LateBirthCase{"At12WpmMinus12Db", 12, 16000, 0.0463, 1.303, 9.541, 0.2481,
                                    932.79, -12, 914},
                      LateBirthCase{"At20WpmMinus12Db", 20, 11025, 0.0686, 0.440, 13.047, 0.0522,
                                    835.94, -12, 921},
                      LateBirthCase{"At25WpmMinus12Db", 25, 11025, 0.0565, 0.785, 7.071, -0.4803,
                                    1021.63, -12, 925},
                      LateBirthCase{"Fading6DbAt25WpmMinus10Db", 25, 16000, 0.0455, 5.758, 13.920,
                                    0.1765, 617.68, -10, 926},
                      LateBirthCase{"Fading4DbAt20WpmMinus12Db", 20, 16000, 0.0489, 4.091, 8.983,
                                    0.1405, 524.79, -12, 922},
                      LateBirthCase{"Fading4DbAt25WpmMinus12Db", 25, 22050, 0.0260, 4.147, 13.597,
                                    -0.4210, 1267.38, -12, 927}),
    [](const ::testing::TestParamInfo<LateBirthCase>& info) {
        return std::string(info.param.name);
    });

// Call signs, a QSO, another satellite's beacon of hexadecimal groups behind another word,
// numbers: clean Morse that holds no VOKA frame. Weighed against any other Morse text at the
// same speed, none of it is a frame.
using Ebook2cwText = ScratchFolder;

TEST_F(Ebook2cwText, WithoutVokaYieldsNoFrame) {
    SKIP_WITHOUT_EBOOK2CW();
    std::mt19937 random(11);
    independent::Ebook2cwStyle style;
    style.wpm = 24;
    const independent::Keyed keyed =
        keyedWithNoise(independent::otherTexts(random, 5), style, 10, dir);

    const std::vector<morse::HeardFrame> heard = decode(keyed.samples, keyed.rate);
    for (const morse::HeardFrame& frame : heard) {
        std::string fields;
        for (const morse::HeardField& field : frame.fields) {
            fields += " " + (field.heard() ? field.text : std::string("-"));
        }
        ADD_FAILURE() << "a frame at " << frame.start << " s:" << fields;
    }
}

}  // namespace
