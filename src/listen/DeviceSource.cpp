// SPDX-License-Identifier: MIT
// A capture device through PulseAudio's client library, which PulseAudio and PipeWire (through
// pipewire-pulse) both serve: the simple API to capture, the asynchronous one only to name the
// devices.
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "listen/Samples16.h"
#include "listen/Source.h"
#include "morse/Decoder.h"

namespace listening {
namespace {

constexpr const char* applicationName = "Veskar";

// An empty device means the server's default, and messages name it that way.
std::string deviceName(const std::string& device) {
    return device.empty() ? "the default capture device" : "capture device " + device;
}

// Two errors get a hint the user can act on; the rest take PulseAudio's own text.
std::string reasonOf(int error) {
    if (error == PA_ERR_NOENTITY) {
        return "there is no such device (veskar-cw --list-devices names them)";
    }
    if (error == PA_ERR_CONNECTIONREFUSED || error == PA_ERR_INVALIDSERVER) {
        return "no sound server answers (PulseAudio, or PipeWire with pipewire-pulse)";
    }
    return pa_strerror(error);
}

class DeviceSource : public Source {
  public:
    DeviceSource(const std::string& device, double sampleRate)
        : name_(deviceName(device)), sampleRate_(sampleRate) {
        // Signed 16-bit little-endian mono at the rate openDevice rounded. At 48000 Hz a block is
        // 2400 samples, 4800 bytes; the max keeps it at least one sample.
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1};
        // Blocks of a twentieth of a second: a read waits no longer than that, and the
        // server keeps a few seconds for us while the decoder is busy.
        chunkBytes_ = 2 * std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 20));
        pa_buffer_attr attributes{};
        // (uint32_t)-1 leaves the total buffer to the server's default; fragsize asks for blocks
        // of chunkBytes_.
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(chunkBytes_);
        int error = 0;
        // Connects and opens the record stream in one call; a null device picks the default.
        stream_ = pa_simple_new(nullptr, applicationName, PA_STREAM_RECORD,
                                device.empty() ? nullptr : device.c_str(),
                                "Listening to the beacon", &format, nullptr, &attributes, &error);
        if (stream_ == nullptr) {
            throw SourceError(name_ + ": cannot capture: " + reasonOf(error));
        }
        // One whole block, the most a read asks for.
        bytes_.resize(chunkBytes_);
    }
    // stream_ is never null here: the constructor throws rather than keep a null stream.
    ~DeviceSource() override { pa_simple_free(stream_); }
    DeviceSource(const DeviceSource&) = delete;
    DeviceSource& operator=(const DeviceSource&) = delete;

    double sampleRate() const override { return sampleRate_; }
    std::string name() const override { return name_; }

    // Never returns false: a failing device throws instead. At 48000 Hz a 100 ms timeout asks for
    // 9600 bytes, cut to the 4800 of a block; a 10 ms timeout asks for 960.
    bool read(std::vector<float>& out, int timeoutMs) override {
        // The simple API blocks until a whole block came: a short one for a short wait.
        const auto wanted = std::min(
            chunkBytes_, 2 * std::max<std::size_t>(
                                 1, static_cast<std::size_t>(sampleRate_ * timeoutMs / 1000.0)));
        int error = 0;
        if (pa_simple_read(stream_, bytes_.data(), wanted, &error) < 0) {
            throw SourceError(name_ + ": capture ended: " + reasonOf(error));
        }
        // wanted is always even, so only whole two-byte samples are converted.
        appendSamples16(bytes_.data(), wanted, out);
        return true;
    }

  private:
    std::string name_;
    double sampleRate_;
    std::size_t chunkBytes_ = 0;
    std::vector<unsigned char> bytes_;
    pa_simple* stream_ = nullptr;
};

// The asynchronous API's main loop, run until the list of sources came or the server failed.
class SourceList {
  public:
    SourceList() {
        loop_ = pa_mainloop_new();
        context_ = pa_context_new(pa_mainloop_get_api(loop_), applicationName);
    }
    // The context is disconnected and released before the loop it runs on is freed.
    ~SourceList() {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_mainloop_free(loop_);
    }
    SourceList(const SourceList&) = delete;
    SourceList& operator=(const SourceList&) = delete;

    // Connects, then iterates the loop until the context is ready, then until add marks the
    // listing done or the operation stops. done_ is never reset.
    std::vector<Device> take() {
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
            fail();
        }
        while (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            // A failed or terminated context, or a loop error, throws instead of waiting forever;
            // each iteration may block for events.
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
                pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
                fail();
            }
        }
        // add is called once per source and once more with last set; this is its userdata.
        pa_operation* listing = pa_context_get_source_info_list(context_, &SourceList::add, this);
        while (!done_ && pa_operation_get_state(listing) == PA_OPERATION_RUNNING) {
            if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
                // Released first, since fail never returns.
                pa_operation_unref(listing);
                fail();
            }
        }
        pa_operation_unref(listing);
        return devices_;
    }

  private:
    [[noreturn]] void fail() const {
        throw SourceError("cannot list the capture devices: " +
                          reasonOf(pa_context_errno(context_)));
    }
    static void add(pa_context* /*context*/, const pa_source_info* info, int last, void* self) {
        auto* list = static_cast<SourceList*>(self);
        // The closing call, or one without info, ends the listing.
        if (last != 0 || info == nullptr) {
            list->done_ = true;
            return;
        }
        list->devices_.push_back(
            {info->name, info->description != nullptr ? info->description : info->name});
    }

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::vector<Device> devices_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Source> openDevice(const std::string& device, double sampleRate) {
    // Written as a negation so that a NaN rate, which fails both comparisons, is refused too.
    if (!(sampleRate >= morse::lowestSampleRate && sampleRate <= morse::highestSampleRate)) {
        throw SourceError(deviceName(device) + ": the sample rate must be from " +
                          std::to_string(static_cast<int>(morse::lowestSampleRate)) + " to " +
                          std::to_string(static_cast<int>(morse::highestSampleRate)) + " Hz");
    }
    // Rounded, since the sample spec takes whole hertz.
    return std::make_unique<DeviceSource>(device, std::round(sampleRate));
}

// A fresh loop and context on each call, freed on return even when take throws.
std::vector<Device> listDevices() {
    return SourceList().take();
}

}  // namespace listening
