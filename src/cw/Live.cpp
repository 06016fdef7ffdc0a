// SPDX-License-Identifier: MIT
#include "cw/Live.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>

#include "cw/FrameOutput.h"
#include "heard/HeardFrames.h"
#include "listen/Listener.h"
#include "text/Printable.h"

namespace cw {
namespace {

// Set by SIGINT and SIGTERM; the listening polls it at each read.
std::atomic<bool> stopListening{false};
// The handler stores this flag from inside a signal. The assertion stops the build on a platform
// where the atomic would need a lock, which a handler cannot take.
static_assert(std::atomic<bool>::is_always_lock_free);

// The handler only raises the flag. The listening notices it at its next read and ends as it would
// at the source's end, so the last frames are still decided and the recording closed.
extern "C" void askToStop(int /*signal*/) {
    stopListening.store(true);
}

// This runs first in listenLive, before the source is opened, so a SIGINT or SIGTERM that comes
// while opening already just raises the flag.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that went away ends the listening by a failed write, so the recording is
    // still closed whole.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
}

// Raw breaks out of the switch to the return below, so standard input is read as headerless
// samples at rawRate. A device is asked for 48000 Hz, the rate the usage text gives for devices.
std::unique_ptr<listening::Source> openSource(const LiveSource& source) {
    switch (source.kind) {
        case LiveSource::Kind::Udp:
            return listening::openUdp(source.where);
        case LiveSource::Kind::Device:
            return listening::openDevice(source.where, 48000);
        case LiveSource::Kind::Raw:
            break;
    }
    return listening::openRaw(STDIN_FILENO, source.rawRate, "standard input");
}

// Each message gets the program's prefix, and its text goes through text::printable before it
// reaches standard error.
void warn(const std::string& text) {
    std::cerr << "veskar-cw: " << text::printable(text) << "\n";
}

}  // namespace

int listenLive(const LiveOptions& options) {
    catchStopSignals();
    std::unique_ptr<listening::Source> source;
    try {
        source = openSource(options.source);
    } catch (const listening::SourceError& error) {
        warn(error.what());
        return 2;
    }
    // The recording start is empty here. The started callback fills it in once listening begins,
    // so frames decided after that are dated from it.
    FrameContext context{source->name(), std::nullopt, options.minConfidence,
                         heard::beaconLayout()};
    bool outputFailed = false;
    // A failed flush also raises the stop flag, so a vanished reader ends the listening the same
    // way a signal does.
    const auto flush = [&] {
        if (!std::cout.flush()) {
            outputFailed = true;
            stopListening.store(true);
        }
    };
    listening::ListenOptions listening;
    listening.layout = context.layout;
    listening.stop = &stopListening;
    listening.recordFile = options.recordFile;
    listening.recordDirectory = options.recordDirectory;
    listening.started = [&](morse::UtcSeconds start) { context.recordingStart = start; };
    listening.notice = [](const std::string& notice) { warn(notice); };
    listening.frame = [&](const morse::HeardFrame& frame) {
        if (options.json) {
            writeJson(std::cout, frame, context);
        } else {
            writeLogLines(std::cout, frame, context);
        }
        flush();
    };
    // With --json no notFrame callback is set, so stretches that are not frames are left out and
    // the output holds only frame objects.
    if (!options.json) {
        listening.notFrame = [&](const morse::HeardFrame& stretch) {
            writeNotFrame(std::cout, stretch, context);
            flush();
        };
    }
    listening::ListenResult result;
    try {
        result = listening::listenTo(*source, listening);
    } catch (const listening::SourceError& error) {
        warn(error.what());
        return 2;
    }
    for (const morse::MissingAudio& stretch : result.missing) {
        warn(source->name() + ": warning: no usable audio " + morse::describe(stretch) +
             "; characters there are doubtful");
    }
    if (!options.recordFile.empty() && result.recordings.empty()) {
        warn("nothing was heard, so no recording was written to " + options.recordFile);
    }
    // A failed output is checked before the source's problem, so it gives status 2 even when the
    // source also failed. The warnings above are written in either case.
    if (outputFailed) {
        warn("writing to standard output failed");
        return 2;
    }
    if (!result.problem.empty()) {
        warn(result.problem);
        return 1;
    }
    return 0;
}

int listDevices() {
    try {
        for (const listening::Device& device : listening::listDevices()) {
            std::cout << text::printable(device.name) << "\t" << text::printable(device.description)
                      << "\n";
        }
    } catch (const listening::SourceError& error) {
        warn(error.what());
        return 2;
    }
    // Status 2 also covers a list that was printed but could not be flushed.
    return std::cout.flush() ? 0 : 2;
}

}  // namespace cw
