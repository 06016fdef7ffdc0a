// SPDX-License-Identifier: MIT
// Raw samples through a pipe, as rtl_fm gives them, faster than real time.
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <thread>

#include "LiveAudio.h"
#include "listen/Listener.h"

namespace listening::testing {
namespace {

// Writes bytes into a pipe from a thread of its own, then closes it.
class PipeWriter {
  public:
    // The writer thread starts at once, so the test's reader drains the pipe while it fills; a
    // pipe holds only a bounded amount, so writing everything first would block on large inputs,
    // such as the 57.6 MB of the noise test. Closing the write end at the end is what gives the
    // reader end of file; without it, listenTo would wait for more samples forever.
    explicit PipeWriter(std::string bytes) : bytes_(std::move(bytes)) {
        EXPECT_EQ(::pipe(ends_), 0);
        writer_ = std::thread([this] {
            std::size_t at = 0;
            while (at < bytes_.size()) {
                // Odd sizes, so a sample split between two reads is put back together.
                const std::size_t piece = std::min<std::size_t>(4097, bytes_.size() - at);
                // write may take fewer bytes than asked, so the loop advances by what it returns.
                // For example, if 4097 bytes are offered and 4096 are written, the next piece
                // starts one byte later.
                const ssize_t wrote = ::write(ends_[1], bytes_.data() + at, piece);
                // On a failed write, such as to -1 after pipe() failed, the loop stops and the
                // read end sees end of file early instead of hanging.
                if (wrote <= 0) {
                    break;
                }
                at += static_cast<std::size_t>(wrote);
            }
            ::close(ends_[1]);
        });
    }
    // Each test declares the pipe before the source, so the source is destroyed first. Only then
    // does this join the writer and close the read end.
    ~PipeWriter() {
        writer_.join();
        ::close(ends_[0]);
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    int readEnd() const { return ends_[0]; }

  private:
    std::string bytes_;
    // Both ends stay -1 until pipe() fills them in the constructor.
    int ends_[2]{-1, -1};
    std::thread writer_;
};

// Reads a whole sound file as 16-bit samples and fills info with its rate and format. When the
// file cannot be opened, it records a test failure and returns an empty vector.
std::vector<std::int16_t> readFlac(const std::string& path, SF_INFO& info) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    std::vector<std::int16_t> samples;
    if (file == nullptr) {
        return samples;
    }
    std::vector<std::int16_t> block(4096);
    // sf_read_short counts items, not bytes, and returns 0 at the end. For example, 10000 samples
    // are read as 4096, 4096 and 1808.
    for (sf_count_t got = 0; (got = sf_read_short(file, block.data(), 4096)) > 0;) {
        // Only the first got entries are kept, because the last block is usually only partly
        // filled.
        samples.insert(samples.end(), block.begin(), block.begin() + got);
    }
    sf_close(file);
    return samples;
}

// Each test gets a new scratch folder, which is removed after it.
class ListeningToAPipe : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-listen"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ListeningToAPipe, GivesTheFramesAndKeepsEverySampleExactly) {
    const ThreeFrames& audio = threeFrames();
    PipeWriter pipe(audio.bytes());
    // The read end is treated as raw samples at 48000 Hz, named as standard input would be.
    const std::unique_ptr<Source> source = openRaw(pipe.readEnd(), 48000, "standard input");
    std::vector<morse::HeardFrame> frames;
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.frame = [&](const morse::HeardFrame& frame) { frames.push_back(frame); };
    options.recordFile = (dir / "heard.flac").string();
    const ListenResult result = listenTo(*source, options);

    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(textsOf(frames), audio.texts);
    ASSERT_EQ(frames.size(), audio.recording.sent.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_NEAR(frames[i].start, audio.recording.sent[i].start, 0.1);
    }
    // An exact equality, so not one sample may be dropped or counted twice on the way through the
    // pipe.
    EXPECT_DOUBLE_EQ(result.seconds, static_cast<double>(audio.samples.size()) / 48000);
    ASSERT_EQ(result.recordings, std::vector<std::string>{options.recordFile});
    SF_INFO info{};
    // FLAC at 16 bits is lossless, so the recording must equal the piped samples one for one.
    EXPECT_EQ(readFlac(options.recordFile, info), audio.samples);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

// The memory in use now (VmRSS), in MB.
double residentMb() {
    // The VmRSS line is in kB, so "VmRSS:   51200 kB" gives 50 MB. The function returns 0 when the
    // line is not found.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A prefix test: rfind from position 0 can only match at the start.
        if (line.rfind("VmRSS:", 0) == 0) {
            // strtod skips the spaces after the colon and stops at " kB".
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

// Ten minutes of a receiver's noise (six hours in listen_bench): no frame, every sample
// counted, and the memory flat once the decoder's buffers have filled.
TEST_F(ListeningToAPipe, TenMinutesOfNoiseGiveNoFrameInFlatMemory) {
    if (VESKAR_SHORT_RECORDINGS_ONLY) {
        GTEST_SKIP() << "long recording, in the plain build only";
    }
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0, 3000);
    // 2 bytes a sample × 48000 samples a second × 600 seconds = 57,600,000 bytes.
    std::string bytes(2 * 48000 * 600, '\0');
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Clamping keeps the cast within the range of int16. With a spread of 3000, clamping is
        // rarely needed.
        const auto bits = static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::clamp(noise(random), -32768.0F, 32767.0F)));
        // The low byte comes first, so the samples are little-endian.
        bytes[i] = static_cast<char>(bits & 0xFFU);
        bytes[i + 1] = static_cast<char>(bits >> 8U);
    }
    PipeWriter pipe(std::move(bytes));
    const std::unique_ptr<Source> source = openRaw(pipe.readEnd(), 48000, "standard input");
    long frames = 0;
    long tenths = 0;
    double afterTwoMinutes = 0;
    double highest = 0;
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.frame = [&](const morse::HeardFrame&) { ++frames; };
    // The test expects 6000 calls in 600 s, so this is called once for each tenth of a second of
    // audio, and 600 calls make one minute.
    options.level = [&](float) {
        if (++tenths % 600 == 0) {  // each minute of audio
            highest = std::max(highest, residentMb());
            // This is set once, at tenth 1200, to the highest reading up to two minutes; later
            // minutes only raise highest.
            afterTwoMinutes = tenths == 1200 ? highest : afterTwoMinutes;
        }
    };
    const ListenResult result = listenTo(*source, options);
    EXPECT_EQ(frames, 0);
    // 28,800,000 samples / 48000 is exactly 600.
    EXPECT_EQ(result.seconds, 600);
    EXPECT_EQ(tenths, 6000);
    // The memory may grow by less than 2 MB after the first two minutes.
    EXPECT_LT(highest - afterTwoMinutes, 2.0) << afterTwoMinutes << " MB after two minutes";
}

}  // namespace
}  // namespace listening::testing
