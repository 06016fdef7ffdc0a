// SPDX-License-Identifier: MIT
// The outbox file on arbitrary bytes (it lives on disk, where anything may have written it):
// the reader reads it or names the damaged line, holds no more than the file's bytes ask
// for, and what it reads is written as a file that reads back to the same.
#include <cstdlib>
#include <string>
#include <string_view>

#include "share/Outbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<share::OutboxContents> read = share::parseOutbox(bytes, problem);
    if (!read) {
        if (problem.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string text = share::outboxText(*read);
    // Escaping makes a byte three at most; the header and "next" line are the only
    // additions of their own.
    if (text.size() > 3 * size + 64) {
        std::abort();
    }
    const std::optional<share::OutboxContents> again = share::parseOutbox(text, problem);
    if (!again || share::outboxText(*again) != text) {
        std::abort();
    }
    return 0;
}
