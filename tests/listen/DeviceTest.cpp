// SPDX-License-Identifier: MIT
// veskar-cw on a capture device: the monitor of a null sink of a sound server the test
// starts, into which a recording is played.
#include <sndfile.h>

#include <chrono>
#include <thread>

#include "Child.h"
#include "LiveAudio.h"
#include "SoundServer.h"
#include "listen/Source.h"

namespace listening::testing {
namespace {

// What is played into the null sink veskar_test comes out of its monitor, which the program
// captures.
constexpr const char* monitor = "veskar_test.monitor";

class CaptureDevice : public ::testing::Test {
  protected:
    // Without a sound server the tests are skipped with the reason the server gives.
    void SetUp() override {
        dir = freshScratchFolder("veskar-device");
        server = std::make_unique<SoundServer>(dir);
        if (!server->whyNot().empty()) {
            GTEST_SKIP() << server->whyNot();
        }
    }
    void TearDown() override {
        // The server, started in the scratch folder, is stopped before the folder goes.
        server.reset();
        std::filesystem::remove_all(dir);
    }

    std::unique_ptr<Child> start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), VESKAR_CW);
        // The server's environment lets the program reach the test's sound server and not another.
        return std::make_unique<Child>(arguments, path("out"), path("err"),
                                       std::vector<std::string>{server->environment()});
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string out() const { return slurp(dir / "out"); }
    std::string err() const { return slurp(dir / "err"); }

    // Waits until a program captures from the server.
    bool capturing() const { return listed("source-outputs"); }
    // Waits until a program plays into the sink.
    bool playing() const { return listed("sink-inputs"); }
    // Polls every 100 ms for up to 10 s until pactl lists at least one stream of the kind asked
    // for; grep -q . succeeds on any line.
    bool listed(const std::string& streams) const {
        for (int tries = 0; tries < 100; ++tries) {
            if (server->run("sh -c 'pactl list short " + streams + " | grep -q .'") == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The first frame of the three and a second after it, as a WAV file to play.
    std::string firstFrame() const {
        const ThreeFrames& audio = threeFrames();
        // The first frame's end plus one second, in samples at 48 kHz: an end at 10 s gives 11 *
        // 48000 = 528000 samples.
        const auto end = static_cast<std::size_t>((audio.recording.sent[0].end + 1) * 48000);
        std::vector<float> samples(audio.recording.samples.begin(),
                                   audio.recording.samples.begin() + static_cast<long>(end));
        const std::string file = path("frame.wav");
        generator::writeAudio(file, samples, 48000, SF_FORMAT_WAV);
        return file;
    }

    std::filesystem::path dir;
    std::unique_ptr<SoundServer> server;
};

TEST_F(CaptureDevice, HearsTheFramePlayedIntoTheSink) {
    const std::string frame = firstFrame();
    const auto live = start({"--device", monitor, "--record", path("heard.flac")});
    // Capture must have begun before playing, or the start of the frame would be lost.
    ASSERT_TRUE(capturing()) << err();
    ASSERT_EQ(server->run("paplay -d veskar_test '" + frame + "'"), 0)
        << slurp(dir / "commands.log");
    // paplay returns once it has sent its samples; the wait lets them reach the monitor before
    // SIGTERM.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the sink's latency
    live->signal(SIGTERM);
    EXPECT_EQ(live->wait(), 0) << err();
    const std::string lines = out();
    EXPECT_NE(lines.find("# capture device veskar_test.monitor at "), std::string::npos) << lines;
    // The first frame's texts as ThreeFrames gives them, one space apart after VOKA.
    EXPECT_NE(lines.find(" VOKA E6 AE E0 7E CE 1EE4 2BEE 9E 8F EA EE\n"), std::string::npos)
        << lines << err();
    SF_INFO info{};
    SNDFILE* heard = sf_open(path("heard.flac").c_str(), SFM_READ, &info);
    ASSERT_NE(heard, nullptr) << sf_strerror(nullptr);
    // The recording lasts at least until the first frame's end, so the whole frame was kept.
    EXPECT_GE(static_cast<double>(info.frames) / info.samplerate,
              threeFrames().recording.sent[0].end);
    sf_close(heard);
}

TEST_F(CaptureDevice, ADeviceThatVanishesEndsTheListeningAndKeepsTheRecording) {
    const std::string frame = firstFrame();
    const auto live = start({"--device", monitor, "--record", path("heard.flac")});
    ASSERT_TRUE(capturing()) << err();
    // The monitor of a sink that plays nothing gives nothing.
    std::thread player([&] { server->run("paplay -d veskar_test '" + frame + "'"); });
    EXPECT_TRUE(playing());
    // Until the encoder wrote its first block of what was heard.
    for (int tries = 0; tries < 100 && std::filesystem::file_size(path("heard.flac")) == 0;
         ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Unloading the null sink takes its monitor away in the middle of the capture: the program
    // ends with status 1 and says why, and the recording keeps what was heard.
    ASSERT_EQ(server->run("pactl unload-module module-null-sink"), 0);
    player.join();
    EXPECT_EQ(live->wait(), 1);
    EXPECT_EQ(err().rfind("veskar-cw: capture device veskar_test.monitor: capture ended: ", 0), 0U)
        << err() << slurp(dir / "commands.log");
    SF_INFO info{};
    SNDFILE* heard = sf_open(path("heard.flac").c_str(), SFM_READ, &info);
    ASSERT_NE(heard, nullptr) << sf_strerror(nullptr);
    EXPECT_GT(info.frames, 0);
    sf_close(heard);
}

TEST_F(CaptureDevice, AnUnknownDeviceIsAnError) {
    const auto live = start({"--device", "veskar_no_such_device"});
    // An unknown device is refused with status 2 and a hint to list the devices.
    EXPECT_EQ(live->wait(), 2);
    EXPECT_EQ(err(),
              "veskar-cw: capture device veskar_no_such_device: cannot capture: there is no "
              "such device (veskar-cw --list-devices names them)\n");
}

TEST_F(CaptureDevice, TheMonitorIsListed) {
    const auto list = start({"--list-devices"});
    EXPECT_EQ(list->wait(), 0) << err();
    // Each device is listed by name, followed by a tab.
    EXPECT_NE(out().find(std::string(monitor) + "\t"), std::string::npos) << out();
    bool found = false;
    for (const Device& device : listDevices()) {
        found = found || device.name == monitor;
    }
    EXPECT_TRUE(found);
}

// PULSE_SERVER points at a socket that does not exist in a fresh folder, so no server answers and
// the program ends with status 2.
TEST(CaptureWithoutServer, SaysNoSoundServerAnswers) {
    const std::filesystem::path dir = freshScratchFolder("veskar-no-server");
    Child live({VESKAR_CW, "--device", "x"}, (dir / "out").string(), (dir / "err").string(),
               {"PULSE_SERVER=unix:" + (dir / "none").string()});
    EXPECT_EQ(live.wait(), 2);
    EXPECT_EQ(slurp(dir / "err"),
              "veskar-cw: capture device x: cannot capture: no sound server "
              "answers (PulseAudio, or PipeWire with pipewire-pulse)\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace listening::testing
