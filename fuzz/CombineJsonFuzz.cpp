// SPDX-License-Identifier: MIT
// veskar-cw --combine-json's reader of earlier runs' lines on arbitrary bytes, and the copy
// each copy it gives combined with itself and written out.
#include <cstdlib>
#include <sstream>
#include <string>

#include "cw/CombinedOutput.h"
#include "cw/JsonCopies.h"
#include "heard/HeardFrames.h"
#include "morse/Combine.h"
#include "morse/MorseCode.h"

namespace {

// Every frame read has the layout's fields, and each character's log-likelihoods are for
// every symbol or for none.
void checkCopy(const morse::Copy& copy, const morse::FrameLayout& layout) {
    for (const morse::HeardFrame& frame : copy.frames) {
        if (frame.fields.size() != layout.names.size()) {
            std::abort();
        }
        for (const morse::HeardField& field : frame.fields) {
            for (const morse::HeardCharacter& character : field.characters) {
                if (!character.logLikelihoods.empty() &&
                    character.logLikelihoods.size() != morse::symbols().size()) {
                    std::abort();
                }
            }
        }
    }
}

// Each message is one line that names the file, without any control character of the input.
void checkMessages(const std::string& messages) {
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("veskar-cw: fuzz.jsonl:", 0) != 0) {
            std::abort();
        }
        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream messages;
    const morse::FrameLayout& layout = heard::beaconLayout();
    const cw::JsonCopyRead read = cw::readJsonCopies(in, "fuzz.jsonl", layout, messages);
    checkMessages(messages.str());
    for (const cw::TimedCopy& copy : read.copies) {
        checkCopy(copy.copy, layout);
        const std::vector<morse::Copy> copies{copy.copy, copy.copy};
        const std::vector<morse::CombinedFrame> frames = morse::combine(copies, layout);
        std::ostringstream out;
        const cw::CombinedContext context{0.99, layout};
        cw::writeCombined(out, copies, frames, context);
        cw::writeCombinedJson(out, copies, frames, context);
        // The copy as it was read, names and all, as a later combination writes it.
        const std::vector<cw::TimedCopy> pass{copy};
        cw::writeCombined(out, pass, morse::combine({copy.copy}, layout), context);
    }
    return 0;
}
