// SPDX-License-Identifier: MIT
// gqrx's stream at real speed: 48 kHz datagrams to 127.0.0.1, a few lost or out of order.
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "LiveAudio.h"
#include "UdpSender.h"
#include "listen/Listener.h"

namespace listening::testing {
namespace {

constexpr std::size_t samplesADatagram = 480;  // 10 ms, as an SDR program sends them
constexpr double secondsADatagram = samplesADatagram / 48000.0;

// The recording cut into datagrams, one in a hundred lost or swapped with the next, as a
// busy network does.
std::vector<std::string> datagramsOf(const ThreeFrames& audio) {
    std::vector<std::string> datagrams;
    for (std::size_t at = 0; at < audio.samples.size(); at += samplesADatagram) {
        datagrams.push_back(audio.bytes(at, std::min(at + samplesADatagram, audio.samples.size())));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<std::string> sent;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        const double draw = chance(random);
        if (draw < 0.005) {
            continue;  // lost
        }
        if (draw < 0.01 && i + 1 < datagrams.size()) {
            std::swap(datagrams[i], datagrams[i + 1]);
        }
        sent.push_back(datagrams[i]);
    }
    return sent;
}

struct Heard {
    std::vector<morse::HeardFrame> frames;
    std::vector<double> when;  // seconds from the first datagram sent to each frame's line
    ListenResult result;
};

Heard listenAtRealSpeed() {
    const ThreeFrames& audio = threeFrames();
    const int port = udp_sender::freePort();
    const std::unique_ptr<Source> source = openUdp(std::to_string(port));
    std::atomic<bool> stop{false};
    Heard heard;
    const auto start = std::chrono::steady_clock::now();
    ListenOptions options;
    options.layout = heard::beaconLayout();
    options.stop = &stop;
    options.frame = [&](const morse::HeardFrame& frame) {
        heard.frames.push_back(frame);
        heard.when.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    std::thread sender([&] {
        EXPECT_TRUE(udp_sender::sendAtRealSpeed(port, datagramsOf(audio), secondsADatagram));
        // The last datagrams reach the listener well within this.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    heard.result = listenTo(*source, options);
    sender.join();
    return heard;
}

// The three frames exact though datagrams are lost or late, each line within 2 s of the end
// of its frame's last element. (One listening at real speed for both: it takes 38 s.)
TEST(ListeningToUdp, GivesTheThreeFramesExactlyEachWithinTwoSecondsOfItsEnd) {
    const Heard heard = listenAtRealSpeed();
    EXPECT_EQ(heard.result.problem, "");
    ASSERT_EQ(textsOf(heard.frames), threeFrames().texts);
    EXPECT_NEAR(heard.result.seconds, static_cast<double>(threeFrames().samples.size()) / 48000,
                0.5);
    for (std::size_t i = 0; i < heard.frames.size(); ++i) {
        EXPECT_LE(heard.when[i] - threeFrames().recording.sent[i].end, 2.0) << "frame " << i;
    }
}

}  // namespace
}  // namespace listening::testing
