// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace listening {

// A source that failed (a port already taken, a device unplugged, a sound server gone). The
// text is the sentence shown to the user: it names the source and says why.
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Audio as it is heard, one channel, samples at full scale -1 to 1. The sources here all hear
// 16-bit samples and give each as k / 32768, so the recording keeps them exactly.
class Source {
  public:
    virtual ~Source() = default;
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    virtual double sampleRate() const = 0;
    // For messages and the recording: "UDP 127.0.0.1:7355", "standard input", a device's
    // description.
    virtual std::string name() const = 0;
    // Waits at most timeoutMs for samples and appends those that came to out. False once the
    // source has ended (a pipe closed); SourceError when it fails.
    virtual bool read(std::vector<float>& out, int timeoutMs) = 0;
    // Something the user should know that did not end the source (datagrams that were no
    // audio), in words naming the source; empty when there is nothing new. Asked after each
    // read.
    virtual std::string takeNotice() { return {}; }
};

// Signed 16-bit little-endian mono samples at sampleRate from a descriptor (rtl_fm's
// standard output), without a header.
std::unique_ptr<Source> openRaw(int descriptor, double sampleRate, std::string name);

// Datagrams of 48 kHz signed 16-bit little-endian mono samples (gqrx, SDR++), on
// "[HOST:]PORT"; HOST is 127.0.0.1 unless given.
std::unique_ptr<Source> openUdp(const std::string& hostPort);

// A capture device of the sound server; "" is its default source.
std::unique_ptr<Source> openDevice(const std::string& device, double sampleRate);

struct Device {
    std::string name;         // what openDevice takes
    std::string description;  // for people
};
// The capture devices, monitors of outputs among them.
std::vector<Device> listDevices();

}  // namespace listening
