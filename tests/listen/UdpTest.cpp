// SPDX-License-Identifier: MIT
// The UDP source's edges: what is no audio, ports in use, addresses that are none.
#include <atomic>
#include <thread>

#include "LiveAudio.h"
#include "UdpSender.h"
#include "listen/Listener.h"

namespace listening::testing {
namespace {

// Four datagrams are sent: two of 4800 samples (9600 bytes each), one of 9601 bytes and one of 1
// byte. Only the two even-sized ones count as audio, which gives 9600 samples, and one notice
// counts the other 2.
TEST(UdpSource, LeavesOutDatagramsOfAnOddSizeAndSaysSo) {
    const int port = udp_sender::freePort();
    const std::unique_ptr<Source> source = openUdp("127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(source->name(), "UDP 127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(source->sampleRate(), 48000);
    const std::string tone = threeFrames().bytes(0, 4800);
    ASSERT_TRUE(udp_sender::sendAll(port, {tone, tone + "x", tone, "x"}));

    std::vector<float> samples;
    std::vector<std::string> notices;
    // Up to 20 reads of 50 ms each, stopping once both good datagrams have arrived. Notices are
    // taken after every read, so a second notice would be caught too.
    for (int i = 0; i < 20 && samples.size() < 9600; ++i) {
        source->read(samples, 50);
        if (std::string notice = source->takeNotice(); !notice.empty()) {
            notices.push_back(notice);
        }
    }
    EXPECT_EQ(samples.size(), 9600U);
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(notices[0].find("UDP 127.0.0.1:" + std::to_string(port) +
                              ": 2 datagrams were not "
                              "16-bit audio"),
              std::string::npos)
        << notices[0];
}

TEST(UdpSource, APortInUseIsNamedWithTheReason) {
    const int port = udp_sender::freePort();
    // The holder keeps the port bound, so openUdp must fail with the system's reason for a port in
    // use.
    const udp_sender::PortHolder holder(port);
    ASSERT_TRUE(holder.holding());
    try {
        openUdp(std::to_string(port));
        FAIL() << "no error for a port in use";
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), "UDP 127.0.0.1:" + std::to_string(port) +
                                                 ": cannot listen on port " + std::to_string(port) +
                                                 ": Address already in use");
    }
}

struct BadAddress {
    const char* name;
    const char* given;
    const char* message;
};

// gtest uses this to print a failing case by its name.
void PrintTo(const BadAddress& c, std::ostream* out) {
    *out << c.name;
}

class UdpAddress : public ::testing::TestWithParam<BadAddress> {};

TEST_P(UdpAddress, IsRefusedWithTheReason) {
    try {
        openUdp(GetParam().given);
        FAIL() << "no error for " << GetParam().given;
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The name field becomes each case's test name. The last case binds to an address this machine
// does not have, so bind fails with the reason shown.
INSTANTIATE_TEST_SUITE_P(
    UdpSource, UdpAddress,
    ::testing::Values(
        BadAddress{"NoPort",
                   "127.0.0.1:", "UDP 127.0.0.1:: not [HOST:]PORT with a port from 1 to 65535"},
        BadAddress{"PortTooHigh", "70000",
                   "UDP 70000: not [HOST:]PORT with a port from 1 to 65535"},
        BadAddress{"PortZero", "0", "UDP 0: not [HOST:]PORT with a port from 1 to 65535"},
        BadAddress{"PortNotANumber", "localhost:gqrx",
                   "UDP localhost:gqrx: not [HOST:]PORT with a port from 1 to 65535"},
        BadAddress{"UnclosedBracket", "[::1:7355", "UDP [::1:7355: not [HOST]:PORT"},
        BadAddress{"HostNotHere", "192.0.2.1:7355",
                   "UDP 192.0.2.1:7355: cannot listen on port 7355: Cannot assign requested "
                   "address"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace listening::testing
