// SPDX-License-Identifier: MIT
#include "UdpSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace udp_sender {
namespace {

// The port goes into network byte order. Port 0 lets the kernel choose one at bind.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Each send time is measured from one start, so delays do not add up. With 10 ms each, datagram
// 100 goes at 1.0 s. The results of sendto are not checked, so false comes only from a socket that
// could not be made.
bool send(const std::vector<std::string>& datagrams, int port, double secondsEach) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const sockaddr_in to = loopback(port);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        if (secondsEach > 0) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(i) * secondsEach)));
        }
        ::sendto(socket, datagrams[i].data(), datagrams[i].size(), 0,
                 reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ::close(socket);
    return true;
}

}  // namespace

// Binds to port 0, reads back the port the kernel chose, then closes the socket. Returns -1 on any
// failure. The port stays free only until something else takes it.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = -1;
    if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (socket >= 0) {
        ::close(socket);
    }
    return port;
}

// On a failed bind, the descriptor goes back to -1, so holding() reports false.
PortHolder::PortHolder(int port) {
    descriptor_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (descriptor_ >= 0 &&
        ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

PortHolder::~PortHolder() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool sendAtRealSpeed(int port, const std::vector<std::string>& datagrams, double secondsEach) {
    return send(datagrams, port, secondsEach);
}

// A secondsEach of 0 skips every sleep.
bool sendAll(int port, const std::vector<std::string>& datagrams) {
    return send(datagrams, port, 0);
}

}  // namespace udp_sender
