// SPDX-License-Identifier: MIT
// Raw samples through a pipe, as rtl_fm gives them, faster than real time.
#include <sndfile.h>
#include <unistd.h>

#include <thread>

#include "LiveAudio.h"
#include "listen/Listener.h"

namespace listen::testing {
namespace {

// Writes bytes into a pipe from a thread of its own, then closes it.
class PipeWriter {
  public:
    explicit PipeWriter(std::string bytes) : bytes_(std::move(bytes)) {
        EXPECT_EQ(::pipe(ends_), 0);
        writer_ = std::thread([this] {
            std::size_t at = 0;
            while (at < bytes_.size()) {
                // Odd sizes, so a sample split between two reads is put back together.
                const std::size_t piece = std::min<std::size_t>(4097, bytes_.size() - at);
                const ssize_t wrote = ::write(ends_[1], bytes_.data() + at, piece);
                if (wrote <= 0) {
                    break;
                }
                at += static_cast<std::size_t>(wrote);
            }
            ::close(ends_[1]);
        });
    }
    ~PipeWriter() {
        writer_.join();
        ::close(ends_[0]);
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    int readEnd() const { return ends_[0]; }

  private:
    std::string bytes_;
    int ends_[2]{-1, -1};
    std::thread writer_;
};

std::vector<std::int16_t> readFlac(const std::string& path, SF_INFO& info) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    std::vector<std::int16_t> samples;
    if (file == nullptr) {
        return samples;
    }
    std::vector<std::int16_t> block(4096);
    for (sf_count_t got = 0; (got = sf_read_short(file, block.data(), 4096)) > 0;) {
        samples.insert(samples.end(), block.begin(), block.begin() + got);
    }
    sf_close(file);
    return samples;
}

class ListeningToAPipe : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-listen"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ListeningToAPipe, GivesTheFramesAndKeepsEverySampleExactly) {
    const ThreeFrames& audio = threeFrames();
    PipeWriter pipe(audio.bytes());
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
    EXPECT_DOUBLE_EQ(result.seconds, static_cast<double>(audio.samples.size()) / 48000);
    ASSERT_EQ(result.recordings, std::vector<std::string>{options.recordFile});
    SF_INFO info{};
    EXPECT_EQ(readFlac(options.recordFile, info), audio.samples);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

}  // namespace
}  // namespace listen::testing
