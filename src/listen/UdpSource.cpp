// SPDX-License-Identifier: MIT
// gqrx's and SDR++'s audio over UDP: 48 kHz signed 16-bit little-endian mono, one datagram
// after another.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "listen/Samples16.h"
#include "listen/Source.h"
#include "listen/UdpSocket.h"

namespace listening {
namespace {

constexpr double udpSampleRate = 48000;
// A datagram of audio is at most 64 KiB: anything longer is not the stream we listen to.
constexpr std::size_t largestDatagram = 65536;
// Half a second of audio waits in the socket while the decoder catches up.
constexpr int receiveBufferBytes = 1 << 20;
constexpr int maxDatagramsARead = 256;

struct HostPort {
    std::string host = "127.0.0.1";
    std::string port;
};

HostPort split(const std::string& hostPort) {
    HostPort parts;
    std::string rest = hostPort;
    if (!rest.empty() && rest.front() == '[') {  // [::1]:7355
        const std::size_t close = rest.find(']');
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            throw SourceError("UDP " + hostPort + ": not [HOST]:PORT");
        }
        parts.host = rest.substr(1, close - 1);
        rest = rest.substr(close + 2);
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string::npos) {
        parts.host = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
    }
    const bool digits = !rest.empty() && rest.size() <= 5 &&
                        rest.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(rest) < 1 || std::stoi(rest) > 65535 || parts.host.empty()) {
        throw SourceError("UDP " + hostPort + ": not [HOST:]PORT with a port from 1 to 65535");
    }
    parts.port = rest;
    return parts;
}

class Socket {
  public:
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    ~Socket() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

class UdpSource : public Source {
  public:
    explicit UdpSource(const std::string& hostPort) {
        const HostPort parts = split(hostPort);
        name_ = "UDP " +
                (parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host) +
                ":" + parts.port;
        std::string reason;
        socket_ = std::make_unique<Socket>(udp_socket::bind(parts.host, parts.port, reason));
        if (socket_->get() < 0) {
            throw SourceError(name_ + ": cannot listen on port " + parts.port + ": " + reason);
        }
        // A larger buffer only lowers the loss while the decoder is busy.
        udp_socket::enlargeBuffer(socket_->get(), receiveBufferBytes);
    }

    double sampleRate() const override { return udpSampleRate; }
    std::string name() const override { return name_; }

    bool read(std::vector<float>& out, int timeoutMs) override {
        pollfd wanted{socket_->get(), POLLIN, 0};
        const int ready = ::poll(&wanted, 1, timeoutMs);
        if (ready < 0) {
            check(errno);
            return true;
        }
        // A bounded number at a time, so that stop is still seen under a flood.
        for (int taken = 0; ready > 0 && taken < maxDatagramsARead; ++taken) {
            const long length =
                udp_socket::receive(socket_->get(), datagram_.data(), datagram_.size());
            if (length < 0) {
                check(errno);
                break;
            }
            const auto bytes = static_cast<std::size_t>(length);
            if (bytes % 2 != 0 || bytes > largestDatagram) {
                ++notAudio_;
                continue;
            }
            appendSamples16(datagram_.data(), bytes, out);
        }
        return true;
    }

    std::string takeNotice() override {
        const auto now = std::chrono::steady_clock::now();
        // Told at once, then at most once a minute, so a stream of wrong datagrams does not
        // drown the frames' lines.
        if (notAudio_ == told_ || (told_ != 0 && now - lastNotice_ < std::chrono::minutes(1))) {
            return {};
        }
        told_ = notAudio_;
        lastNotice_ = now;
        return name_ + ": " + std::to_string(told_) +
               (told_ == 1 ? " datagram was" : " datagrams were") +
               " not 16-bit audio (an odd number of bytes, or more than 64 KiB) and "
               "left out";
    }

  private:
    void check(int error) const {
        if (error != EINTR && error != EAGAIN && error != EWOULDBLOCK) {
            throw SourceError(name_ + ": cannot receive: " + std::strerror(error));
        }
    }

    std::string name_;
    std::unique_ptr<Socket> socket_;
    // One byte more than the largest datagram of audio, so a longer one is seen as such.
    std::vector<unsigned char> datagram_ = std::vector<unsigned char>(largestDatagram + 1);
    std::size_t notAudio_ = 0;
    std::size_t told_ = 0;
    std::chrono::steady_clock::time_point lastNotice_;
};

}  // namespace

std::unique_ptr<Source> openUdp(const std::string& hostPort) {
    return std::make_unique<UdpSource>(hostPort);
}

}  // namespace listening
