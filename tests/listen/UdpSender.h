// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The test's side of UDP: datagrams sent to 127.0.0.1.
namespace udp_sender {

// A port on 127.0.0.1 that nothing listens on just now.
int freePort();

// A UDP socket bound to 127.0.0.1:port, held until destroyed, so that port is in use.
class PortHolder {
  public:
    explicit PortHolder(int port);
    ~PortHolder();
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    bool holding() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

// Sends each datagram to 127.0.0.1:port, the i-th at start + i * secondsEach (real speed:
// the samples it holds last that long). False when the socket could not be made.
bool sendAtRealSpeed(int port, const std::vector<std::string>& datagrams, double secondsEach);

// Sends each datagram at once.
bool sendAll(int port, const std::vector<std::string>& datagrams);

}  // namespace udp_sender
