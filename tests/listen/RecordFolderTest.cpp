// SPDX-License-Identifier: MIT
// Listening with a recording folder: one FLAC a pass, a new pass after the source was away,
// files of bounded length, each dated by its name.
#include <sndfile.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "LiveAudio.h"
#include "listen/Listener.h"
#include "morse/RecordingTime.h"

namespace listening::testing {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Hands out stretches of samples as fast as asked, with pauses in which nothing comes.
class ScriptedSource : public Source {
  public:
    struct Step {
        std::size_t from = 0, to = 0;  // samples of the recording
        double pauseSeconds = 0;       // nothing for this long, before them
    };
    ScriptedSource(const std::vector<float>& samples, std::vector<Step> steps)
        : samples_(samples), steps_(std::move(steps)) {}

    double sampleRate() const override { return 48000; }
    std::string name() const override { return "script"; }
    bool read(std::vector<float>& out, int timeoutMs) override {
        if (step_ == steps_.size()) {
            return false;
        }
        Step& step = steps_[step_];
        if (step.pauseSeconds > 0) {
            if (pauseEnds_ == 0) {
                pauseEnds_ = steadySeconds() + step.pauseSeconds;
            }
            if (steadySeconds() < pauseEnds_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
                return true;
            }
        }
        if (began_.size() == step_) {
            began_.push_back(steadySeconds());
        }
        const std::size_t to = std::min(step.to, step.from + 4800);
        out.insert(out.end(), samples_.begin() + static_cast<long>(step.from),
                   samples_.begin() + static_cast<long>(to));
        step.from = to;
        if (step.from == step.to) {
            ++step_;
            pauseEnds_ = 0;
        }
        return true;
    }
    // The steady clock when each step's first samples were handed out.
    const std::vector<double>& began() const { return began_; }

  private:
    const std::vector<float>& samples_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    double pauseEnds_ = 0;
    std::vector<double> began_;
};

sf_count_t lengthOf(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    if (file != nullptr) {
        sf_close(file);
    }
    return info.frames;
}

class RecordFolder : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-record-dir"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(RecordFolder, APauseEndsThePassAndAFileEndsAtItsLongestLength) {
    const ThreeFrames& audio = threeFrames();
    // The first frame, half a second of nothing, then the other two.
    const auto cut = static_cast<std::size_t>((audio.recording.sent[0].end + 0.5) * 48000);
    ScriptedSource source(audio.recording.samples,
                          {{0, cut, 0}, {cut, audio.recording.samples.size(), 0.5}});
    std::vector<morse::HeardFrame> frames;
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.frame = [&](const morse::HeardFrame& frame) { frames.push_back(frame); };
    options.recordDirectory = (dir / "passes").string();
    options.passGapSeconds = 0.3;
    options.longestFileSeconds = 15;
    const double before = steadySeconds();
    const auto wallBefore = std::chrono::system_clock::now();
    const ListenResult result = listenTo(source, options);
    const auto wallAfter = std::chrono::system_clock::now();

    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(textsOf(frames), audio.texts);
    // The second pass's frames are timed from its start on the clock, not from the samples
    // before it.
    ASSERT_EQ(frames.size(), 3U);
    ASSERT_EQ(source.began().size(), 2U);
    const double secondPass = source.began()[1] - before;
    EXPECT_NEAR(frames[1].start, secondPass + audio.recording.sent[1].start - cut / 48000.0, 0.3);
    EXPECT_NE(frames[1].track, frames[0].track);

    // The first pass in one file, the second (23 s) in a file of 15 s and one of the rest.
    ASSERT_EQ(result.recordings.size(), 3U);
    EXPECT_EQ(lengthOf(result.recordings[0]), static_cast<sf_count_t>(cut));
    EXPECT_EQ(lengthOf(result.recordings[1]), 15 * 48000);
    EXPECT_EQ(lengthOf(result.recordings[2]),
              static_cast<sf_count_t>(audio.samples.size() - cut) - 15 * 48000);
    const auto earliest = std::chrono::system_clock::to_time_t(wallBefore);
    // A file is named by its start to the nearest second: up to half a second past the end.
    const auto latest =
        std::chrono::system_clock::to_time_t(wallAfter + std::chrono::milliseconds(500));
    for (const std::string& file : result.recordings) {
        EXPECT_EQ(std::filesystem::path(file).parent_path(), dir / "passes");
        const std::optional<morse::UtcSeconds> start = morse::startFromFileName(file);
        ASSERT_TRUE(start) << file;
        EXPECT_GE(*start, earliest - 1) << file;
        EXPECT_LE(*start, latest) << file;
    }
}

// gqrx sends exact zeros while its squelch is closed: a pass's gap of them ends the pass as
// an absent source does, and the rest of them is not kept.
TEST_F(RecordFolder, SilenceEndsThePassAndIsNotKept) {
    const ThreeFrames& audio = threeFrames();
    const auto first = static_cast<std::size_t>((audio.recording.sent[0].end + 0.5) * 48000);
    std::vector<float> samples(audio.recording.samples.begin(),
                               audio.recording.samples.begin() + static_cast<long>(first));
    samples.resize(first + 48000 * 2);  // two seconds of squelch
    samples.insert(samples.end(), audio.recording.samples.begin() + static_cast<long>(first),
                   audio.recording.samples.end());
    ScriptedSource source(samples, {{0, samples.size(), 0}});
    std::vector<morse::HeardFrame> frames;
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.frame = [&](const morse::HeardFrame& frame) { frames.push_back(frame); };
    options.recordDirectory = (dir / "passes").string();
    options.passGapSeconds = 0.5;
    const ListenResult result = listenTo(source, options);

    EXPECT_EQ(textsOf(frames), audio.texts);
    ASSERT_EQ(result.recordings.size(), 2U);
    // The first pass keeps the zeros up to the gap; the second begins with the block in which
    // the sound comes again (the scripted source hands out blocks of 0.1 s).
    EXPECT_NEAR(static_cast<double>(lengthOf(result.recordings[0])), first + 0.5 * 48000, 4800);
    EXPECT_NEAR(static_cast<double>(lengthOf(result.recordings[1])),
                static_cast<double>(audio.recording.samples.size() - first), 4800);
    EXPECT_DOUBLE_EQ(result.seconds, static_cast<double>(samples.size()) / 48000);
}

TEST_F(RecordFolder, AFolderThatCannotBeMadeStopsListeningBeforeItStarts) {
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "file") << "x"; }
    ScriptedSource source(threeFrames().recording.samples, {});
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.recordDirectory = (dir / "file" / "passes").string();
    try {
        listenTo(source, options);
        FAIL() << "listened without its folder";
    } catch (const SourceError& error) {
        EXPECT_EQ(
            std::string(error.what())
                .rfind("cannot make the recording folder " + options.recordDirectory + ": ", 0),
            0U)
            << error.what();
    }
}

}  // namespace
}  // namespace listening::testing
