// SPDX-License-Identifier: MIT
// The times veskar-cw reads from outside: --start and a SatNOGS recording's file name. A
// start is a real time that writes back in the form read and leaves its recording's frames
// within four-digit years; a time refused says why.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "morse/RecordingTime.h"

namespace {

void startHolds(const morse::RecordingStart& start) {
    if (start.start.has_value() == !start.problem.empty()) {
        std::abort();  // a start, or a reason: exactly one of them
    }
    if (!start.start) {
        return;
    }
    if (*start.start > morse::latestStart) {
        std::abort();
    }
    const std::string text = morse::formatUtc(*start.start);
    if (text.size() != 20 || morse::parseUtc(text) != start.start) {
        std::abort();  // every time read is written back in a form read again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    startHolds(morse::startFromText(text));
    const morse::RecordingStart named = morse::recordingStart(text);
    if (named.start || !named.problem.empty()) {
        startHolds(named);
    }
    if (named.start != morse::startFromFileName(text) ||
        morse::startFromText(text).start != morse::parseUtc(text)) {
        std::abort();
    }
    // A frame's time, any offset into the recording: never past the last four-digit year.
    if (named.start && size >= sizeof(double)) {
        double offset = 0;
        std::memcpy(&offset, data, sizeof offset);
        const auto time = morse::timeInRecording(*named.start, offset);
        if (time && (*time > morse::latestUtc || *time < *named.start ||
                     morse::formatUtc(*time).size() != 20)) {
            std::abort();
        }
    }
    return 0;
}
