// SPDX-License-Identifier: MIT
// Raw signed 16-bit samples from a descriptor: rtl_fm and its kind write them to standard
// output without a header.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "listen/Samples16.h"
#include "listen/Source.h"
#include "morse/Decoder.h"

namespace listening {
namespace {

class RawSource : public Source {
  public:
    RawSource(int descriptor, double sampleRate, std::string name)
        : descriptor_(descriptor), sampleRate_(sampleRate), name_(std::move(name)) {}

    double sampleRate() const override { return sampleRate_; }
    std::string name() const override { return name_; }

    bool read(std::vector<float>& out, int timeoutMs) override {
        if (ended_) {
            return false;
        }
        pollfd wanted{descriptor_, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, timeoutMs);
        if (ready < 0) {
            return interrupted();
        }
        if (ready == 0) {
            return true;
        }
        const ssize_t got = ::read(descriptor_, buffer_.data() + odd_, buffer_.size() - odd_);
        if (got < 0) {
            return interrupted();
        }
        if (got == 0) {
            // A last odd byte is half a sample: nothing to hear.
            ended_ = true;
            return false;
        }
        const std::size_t bytes = odd_ + static_cast<std::size_t>(got);
        const std::size_t whole = bytes & ~std::size_t{1};
        appendSamples16(buffer_.data(), whole, out);
        odd_ = bytes - whole;
        if (odd_ != 0) {
            buffer_[0] = buffer_[whole];
        }
        return true;
    }

  private:
    // A signal or a descriptor that is not ready after all is no failure: the caller asks again.
    bool interrupted() const {
        const int error = errno;
        if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
            return true;
        }
        throw SourceError(name_ + ": cannot read: " + std::strerror(error));
    }

    int descriptor_;
    double sampleRate_;
    std::string name_;
    // 64 KiB at a time: a third of a second at 96 kHz, so a fast pipe is read in few calls.
    std::array<unsigned char, 65536> buffer_{};
    std::size_t odd_ = 0;  // a byte of a sample whose other byte has not come yet
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<Source> openRaw(int descriptor, double sampleRate, std::string name) {
    if (!(sampleRate >= morse::lowestSampleRate && sampleRate <= morse::highestSampleRate) ||
        sampleRate != std::floor(sampleRate)) {
        throw SourceError(name + ": the sample rate must be a whole number of Hz from " +
                          std::to_string(static_cast<int>(morse::lowestSampleRate)) + " to " +
                          std::to_string(static_cast<int>(morse::highestSampleRate)));
    }
    return std::make_unique<RawSource>(descriptor, sampleRate, std::move(name));
}

}  // namespace listening
