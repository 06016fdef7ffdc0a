// SPDX-License-Identifier: MIT
// Recordings that are damaged or made to mislead: samples that are no sound, clipping,
// dropouts, damaged Ogg pages, impossible sample rates. Whatever they hold, a character is
// only given as certain where it was heard, and every frame keeps its true time.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>

#include "Recordings.h"
#include "morse/Decoder.h"
#include "morse/OggPages.h"

namespace morse::testing {
namespace {

constexpr double certain = 0.99;  // what veskar-decode forwards by default

// Two frames at 30 WPM in noise, 8 kHz: short, and decoded exactly when undamaged.
generator::Signal noisySignal() {
    generator::Signal signal;
    signal.sampleRate = 8000;
    signal.wpm = 30;
    signal.toneHz = 900;
    signal.snrDb = 8;
    signal.leadSeconds = 1;
    signal.tailSeconds = 3;
    return signal;
}

struct Damage {
    const char* name;
    bool sixteenBit;  // written as 16-bit PCM (where clipping shows), else as floats
    MissingAudio::Reason reason;
    double at;         // where the damage starts: 0 is the first frame's start, 1 its end,
                       // 2 the end of the recording
    double seconds;    // how long it lasts
    float value;       // what the samples become
    float staticPeak;  // unless this is not 0: static as loud as this at its peaks instead
};

class DamagedSamples : public ScratchFolder, public ::testing::WithParamInterface<Damage> {};

bool covers(const std::vector<MissingAudio>& missing, const Damage& d, double from, double to) {
    for (const MissingAudio& stretch : missing) {
        if (stretch.reason == d.reason && stretch.from <= from + 0.01 && stretch.to >= to - 0.01 &&
            stretch.to - stretch.from < to - from + 0.6) {
            return true;
        }
    }
    return false;
}

TEST_P(DamagedSamples, AreReportedAndNeverHeardAsCertainCharacters) {
    const Damage& d = GetParam();
    const generator::Signal signal = noisySignal();
    generator::Recording recording = generator::generate(signal, {firstFrame, secondFrame});
    const generator::SentFrame& sent = recording.sent[0];
    const double total = static_cast<double>(recording.samples.size()) / signal.sampleRate;
    const double from =
        d.at <= 1 ? sent.start + d.at * (sent.end - sent.start) : total - 0.5 - d.seconds;
    const double to = from + d.seconds;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-d.staticPeak, d.staticPeak);
    const auto first = static_cast<std::size_t>(from * signal.sampleRate);
    const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(d.seconds * 8000));
    for (std::size_t i = first; i < first + count; ++i) {
        recording.samples[i] = d.staticPeak != 0 ? noise(random) : d.value;
    }
    std::string path = (dir / "damaged.wav").string();
    if (d.sixteenBit) {
        generator::writeAudio(path, recording.samples, signal.sampleRate, SF_FORMAT_WAV);
    } else {
        path = writeFloats("damaged.wav", recording.samples, signal.sampleRate);
    }

    const DecodeResult result = decodeFile(path, beaconOptions());
    EXPECT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_TRUE(covers(result.missing, d, from, to))
        << "missing: " << (result.missing.empty() ? "none" : describe(result.missing[0]));
    ASSERT_EQ(result.frames.size(), 2U);
    bool touched = false;
    for (std::size_t n = 0; n < 2; ++n) {
        const HeardFrame& frame = result.frames[n];
        EXPECT_NEAR(frame.start, recording.sent[n].start, 0.2) << "frame " << n;
        for (std::size_t f = 0; f < beacon().widths.size(); ++f) {
            const HeardField& field = frame.fields[f];
            touched = touched || !field.heard();
            for (std::size_t c = 0; c < field.characters.size(); ++c) {
                const HeardCharacter& heard = field.characters[c];
                if (heard.missing > 0) {
                    touched = true;
                    EXPECT_LT(heard.confidence, certain) << "frame " << n << " field " << f;
                }
                if (heard.confidence >= certain) {
                    EXPECT_EQ(heard.symbol, recording.sent[n].fields[f][c])
                        << "frame " << n << " field " << f;
                }
            }
        }
    }
    // Damage inside the first frame must show in it; after both frames it must not.
    EXPECT_EQ(touched, d.at <= 1);
    if (d.at > 1) {
        EXPECT_GT(result.frames[1].confidence(), certain);
    }
}

INSTANTIATE_TEST_SUITE_P(
    NoSoundInside, DamagedSamples,
    ::testing::Values(
        Damage{"one_nan", false, MissingAudio::Reason::NotANumber, 0.5, 0, NAN, 0},
        Damage{"one_infinity", false, MissingAudio::Reason::NotANumber, 0.5, 0, -INFINITY, 0},
        Damage{"one_sample_of_a_million", false, MissingAudio::Reason::FarBeyondFullScale, 0.5, 0,
               1e6F, 0},
        Damage{"nan_after_the_last_frame", false, MissingAudio::Reason::NotANumber, 2, 0, NAN, 0},
        Damage{"a_second_of_full_scale_static", true, MissingAudio::Reason::NoiseBurst, 0.5, 1, 0,
               2},
        // Below full scale, so nothing clips: only its loudness over the noise around it tells.
        Damage{"a_second_of_static_8_db_over_the_noise", false, MissingAudio::Reason::NoiseBurst,
               0.5, 1, 0, 0.4F},
        Damage{"a_dropout_of_5_seconds", true, MissingAudio::Reason::DigitalSilence, 0.3, 5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Loudness {
    const char* name;
    double sampleRate;
    double snrDb;
    float scale;
};

class LoudRecording : public ::testing::TestWithParam<Loudness> {};

// Loud float samples are still sound: noise far over full scale in a wide band, or a whole
// recording written at a 16-bit integer's scale.
TEST_P(LoudRecording, IsDecodedWithNothingMissing) {
    const Loudness& l = GetParam();
    generator::Signal signal = noisySignal();
    signal.sampleRate = l.sampleRate;
    signal.snrDb = l.snrDb;
    generator::Recording recording = generator::generate(signal, {firstFrame});
    for (float& sample : recording.samples) {
        sample *= l.scale;
    }
    std::vector<HeardFrame> frames;
    Decoder decoder(l.sampleRate, beacon(),
                    [&](const HeardFrame& frame) { frames.push_back(frame); });
    decoder.push(recording.samples.data(), recording.samples.size());
    decoder.finish();
    EXPECT_TRUE(decoder.missing().empty()) << describe(decoder.missing().front());
    ASSERT_EQ(frames.size(), 1U);
    for (std::size_t f = 0; f < beacon().widths.size(); ++f) {
        EXPECT_EQ(frames[0].fields[f].text, firstFrame[f]);
    }
}

INSTANTIATE_TEST_SUITE_P(FloatSamples, LoudRecording,
                         ::testing::Values(Loudness{"noise_far_over_full_scale_at_48_khz", 48000, 0,
                                                    1},
                                           Loudness{"written_at_a_16_bit_scale", 8000, 8, 32768}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording made hot, whose noise floor touches full scale all the time, is clipped sound,
// not missing audio: the tone's timing lives through the clipping.
class HotRecording : public ScratchFolder {};

TEST_F(HotRecording, ThatClipsAllTheTimeIsDecodedWithNothingMissing) {
    generator::Signal signal = noisySignal();
    signal.sampleRate = 48000;
    signal.snrDb = -3;  // noise of about 0.8 full scale, so a third of the samples clip
    generator::Recording recording = generator::generate(signal, {firstFrame});
    for (float& sample : recording.samples) {
        sample = std::clamp(sample, -1.0F, 1.0F);
    }
    const std::string path = (dir / "hot.wav").string();
    generator::writeAudio(path, recording.samples, signal.sampleRate, SF_FORMAT_WAV);
    const DecodeResult result = decodeFile(path, beaconOptions());
    EXPECT_TRUE(result.missing.empty()) << describe(result.missing.front());
    ASSERT_EQ(result.frames.size(), 1U);
    for (std::size_t f = 0; f < beacon().widths.size(); ++f) {
        EXPECT_EQ(result.frames[0].fields[f].text, firstFrame[f]);
    }
}

// A dropout in noise is no frame, however silent it is next to the noise around it.
TEST(Dropout, InNoiseGivesNoFrame) {
    for (const unsigned seed : {1U, 2U, 3U}) {
        generator::Signal signal = noisySignal();
        signal.snrDb = -5;
        signal.leadSeconds = 20;
        signal.seed = seed;
        std::vector<float> samples = generator::generate(signal, {}).samples;
        std::fill(samples.begin() + 8000 * 8, samples.begin() + 8000 * 13, 0.0F);
        std::vector<HeardFrame> frames;
        Decoder decoder(8000, beacon(), [&](const HeardFrame& frame) { frames.push_back(frame); });
        decoder.push(samples.data(), samples.size());
        decoder.finish();
        EXPECT_TRUE(frames.empty()) << "seed " << seed;
        ASSERT_EQ(decoder.missing().size(), 1U);
        EXPECT_NEAR(decoder.missing()[0].from, 8, 0.01);
        EXPECT_NEAR(decoder.missing()[0].to, 13, 0.01);
    }
}

// The offsets of an Ogg file's pages.
std::vector<std::size_t> pagesOf(const std::string& bytes) {
    std::vector<std::size_t> pages;
    for (std::size_t at = bytes.find("OggS"); at != std::string::npos;
         at = bytes.find("OggS", at + 1)) {
        pages.push_back(at);
    }
    return pages;
}

struct OggHarm {
    const char* name;
    void (*apply)(std::string& bytes, std::size_t page, std::size_t next);
};

class DamagedOgg : public ScratchFolder, public ::testing::WithParamInterface<OggHarm> {};

TEST_P(DamagedOgg, StopsAtTheDamageAndKeepsTheTimes) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    generator::Signal signal = noisySignal();
    signal.snrDb = 15;
    const std::string path =
        write("pass.ogg", signal, {firstFrame, secondFrame, firstFrame}, SF_FORMAT_OGG);
    std::string bytes = slurp(path);
    const std::vector<std::size_t> pages = pagesOf(bytes);
    ASSERT_GT(pages.size(), 6U);
    // A page in the second half: the first frame lies before it.
    const std::size_t page = pages.size() / 2 + 1;
    GetParam().apply(bytes, pages[page], pages[page + 1]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    std::istringstream in(bytes);
    const std::optional<OggDamage> damage = findOggDamage(in);
    ASSERT_TRUE(damage.has_value());
    EXPECT_EQ(damage->byte, static_cast<std::int64_t>(pages[page]));

    const DecodeResult result = decodeFile(path, beaconOptions());
    EXPECT_EQ(result.problem.rfind("damaged at ", 0), 0U) << result.problem;
    EXPECT_NE(result.problem.find("byte " + std::to_string(pages[page])), std::string::npos)
        << result.problem;
    ASSERT_FALSE(result.frames.empty());
    EXPECT_EQ(result.frames[0].fields[0].text, firstFrame[0]);
    const std::vector<generator::FrameText> sent{firstFrame, secondFrame, firstFrame};
    const generator::Recording recording =
        generator::generate(signal, {firstFrame, secondFrame, firstFrame});
    for (const HeardFrame& frame : result.frames) {
        EXPECT_LE(frame.end, result.seconds + 0.01);
        // Each frame is one that was sent, at the time it was sent, never made of two.
        std::size_t n = 0;
        while (n + 1 < sent.size() && recording.sent[n].end < frame.start) {
            ++n;
        }
        EXPECT_NEAR(frame.start, std::max(recording.sent[n].start, 0.0), 0.2);
        for (std::size_t f = 0; f < beacon().widths.size(); ++f) {
            if (frame.fields[f].heard()) {
                EXPECT_EQ(frame.fields[f].text, sent[n][f]) << "frame at " << frame.start;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DamagedOgg,
    ::testing::Values(
        OggHarm{"zeros_inside_a_page",
                [](std::string& bytes, std::size_t page, std::size_t next) {
                    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page + 40),
                              bytes.begin() + static_cast<std::ptrdiff_t>(next), 0);
                }},
        OggHarm{"a_page_header_overwritten", [](std::string& bytes, std::size_t page,
                                                std::size_t) { bytes.replace(page, 4, "JUNK"); }},
        OggHarm{"a_page_missing", [](std::string& bytes, std::size_t page,
                                     std::size_t next) { bytes.erase(page, next - page); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The Ogg checksum (CRC-32, polynomial 0x04C11DB7, not reflected), for pages made by hand.
std::uint32_t oggCrc(const std::string& page) {
    std::uint32_t crc = 0;
    for (const char c : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 24U;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1U) ^ 0x04C11DB7U : crc << 1U;
        }
    }
    return crc;
}

// Gives the page at the end of bytes (starting at page) another granule position, with its
// checksum made right: the page is whole, only what it says is wrong.
void setLastGranule(std::string& bytes, std::size_t page, std::int64_t granule) {
    auto put = [&bytes](std::size_t at, std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8U * i));
        }
    };
    put(page + 6, static_cast<std::uint64_t>(granule), 8);
    put(page + 22, 0, 4);
    put(page + 22, oggCrc(bytes.substr(page)), 4);
}

struct OggEnd {
    const char* name;
    bool cut;                                  // the file ends at the end of a page in its middle
    std::optional<double> lastGranuleSeconds;  // what the last page left says, when changed
    std::optional<std::int64_t> lastGranule;   // the same as a raw value
    const char* before;                        // what comes before "it ends after <seconds> s"
    const char* says;                          // and what follows
};

void PrintTo(const OggEnd& end, std::ostream* out) {
    *out << end.name;
}

class OggEnding : public ScratchFolder, public ::testing::WithParamInterface<OggEnd> {};

// A length from a damaged last page is never printed: millions of years are no length.
TEST_P(OggEnding, SaysTheFileIsCutShortWithoutAnUnbelievableLength) {
    const OggEnd& end = GetParam();
    const generator::Signal signal = quickSignal();
    const std::string path = write("pass.ogg", signal, {firstFrame}, SF_FORMAT_OGG);
    std::string bytes = slurp(path);
    const std::vector<std::size_t> pages = pagesOf(bytes);
    ASSERT_GT(pages.size(), 4U);
    if (end.cut) {
        bytes.resize(pages[pages.size() / 2 + 1]);
    }
    const std::size_t last = pagesOf(bytes).back();
    if (end.lastGranuleSeconds) {
        setLastGranule(bytes, last, std::llround(*end.lastGranuleSeconds * signal.sampleRate));
    } else if (end.lastGranule) {
        setLastGranule(bytes, last, *end.lastGranule);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const DecodeResult result = decodeFile(path, beaconOptions());
    std::ostringstream read;
    read << std::fixed << std::setprecision(1) << result.seconds;
    EXPECT_EQ(result.problem,
              std::string(end.before) + "it ends after " + read.str() + " s" + end.says);
}

INSTANTIATE_TEST_SUITE_P(
    LastPage, OggEnding,
    ::testing::Values(
        OggEnd{"cut_at_a_pages_end", true, {}, {}, "", "; the file is cut short or damaged"},
        OggEnd{"cut_with_a_garbage_granule",
               true,
               {},
               0x7FFFFFFFFFF00000,
               "",
               "; the file is cut short or damaged"},
        OggEnd{"cut_with_a_granule_of_minus_one",
               true,
               {},
               -1,
               "",
               "; the file is cut short or damaged"},
        OggEnd{"whole_with_a_garbage_granule",
               false,
               {},
               0x7FFFFFFFFFF00000,
               "",
               "; the file is cut short or damaged"},
        // A length to believe is still said.
        OggEnd{"whole_with_a_later_granule",
               false,
               100.0,
               {},
               "truncated: ",
               " of the 100.0 s its header gives"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OggPages, AnUndamagedOrEmptyStreamHasNoDamage) {
    std::istringstream empty("");
    EXPECT_FALSE(findOggDamage(empty).has_value());
    std::istringstream cut("OggS\0\2", std::ios::binary);
    const std::optional<OggDamage> damage = findOggDamage(cut);
    ASSERT_TRUE(damage.has_value());
    EXPECT_EQ(damage->reason, "the file ends inside a page");
}

struct Rate {
    const char* name;
    std::int32_t hz;
    bool usable;
};

class SampleRate : public ScratchFolder, public ::testing::WithParamInterface<Rate> {};

// The header's rate is set by hand in a small WAV file: the rest of the file is what it was.
TEST_P(SampleRate, OutsideOneKilohertzTo768IsRefusedBeforeDecoding) {
    const Rate& r = GetParam();
    const std::string path = (dir / "rate.wav").string();
    generator::writeAudio(path, std::vector<float>(1000, 0.1F), 8000, SF_FORMAT_WAV);
    std::string bytes = slurp(path);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(24 + i)] =
            static_cast<char>((static_cast<std::uint32_t>(r.hz) >> (8U * i)) & 0xFFU);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        const DecodeResult result = decodeFile(path, beaconOptions());
        EXPECT_TRUE(r.usable) << r.hz << " Hz was decoded";
        EXPECT_EQ(result.sampleRate, r.hz);
    } catch (const AudioError& error) {
        EXPECT_FALSE(r.usable) << error.what();
        EXPECT_EQ(error.file(), path);
        EXPECT_EQ(error.reason(), "its header gives a sample rate of " + std::to_string(r.hz) +
                                      " Hz, outside 1 kHz to 768 kHz");
    }
}

INSTANTIATE_TEST_SUITE_P(Header, SampleRate,
                         ::testing::Values(Rate{"lowest", 1000, true}, Rate{"too_low", 999, false},
                                           Rate{"highest", 768000, true},
                                           Rate{"too_high", 768001, false},
                                           Rate{"a_billion", 1000000000, false},
                                           Rate{"largest_int", 2147483647, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleRate, TheDecoderRefusesOneOutsideTheRangeToo) {
    const auto noFrame = [](const HeardFrame&) {};
    EXPECT_THROW(Decoder(999, beacon(), noFrame), std::invalid_argument);
    EXPECT_THROW(Decoder(NAN, beacon(), noFrame), std::invalid_argument);
    EXPECT_THROW(Decoder(1e9, beacon(), noFrame), std::invalid_argument);
    EXPECT_NO_THROW(Decoder(768000, beacon(), noFrame));
}

}  // namespace
}  // namespace morse::testing
