// SPDX-License-Identifier: MIT
#include "logs/LineReader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <istream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace logs {
namespace {

constexpr std::size_t readBlockSize = std::size_t{64} << 10;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The first CR or LF in [from, to), or nullptr: 16 bytes compared at once where the
// processor can, the rest one by one.
const char* lineEnd(const char* from, const char* to) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; to - from >= 16; from += 16) {
        __m128i bytes{};
        std::memcpy(&bytes, from, sizeof bytes);
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        if (ends != 0) {
            return from + std::countr_zero(ends);
        }
    }
#endif
    for (; from != to; ++from) {
        if (*from == '\n' || *from == '\r') {
            return from;
        }
    }
    return nullptr;
}

}  // namespace

ReadSome readingDescriptor(int descriptor) {
    return [descriptor](char* into, std::size_t room) -> std::ptrdiff_t {
        for (;;) {
            const ssize_t got = ::read(descriptor, into, room);
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    };
}

ReadSome readingStream(std::istream& stream) {
    return [&stream](char* into, std::size_t room) -> std::ptrdiff_t {
        stream.read(into, static_cast<std::streamsize>(room));
        if (stream.bad()) {
            errno = EIO;
            return -1;
        }
        return stream.gcount();
    };
}

LineReader::LineReader(ReadSome source, std::size_t longest, std::function<void()> beforeReading)
    : source(std::move(source)),
      limit(longest),
      beforeReading(std::move(beforeReading)),
      block(readBlockSize) {}

bool LineReader::refill() {
    if (beforeReading) {
        beforeReading();
    }
    const std::ptrdiff_t got = source(block.data(), block.size());
    if (got < 0) {
        readError = errno != 0 ? errno : EIO;
        return false;
    }
    at = 0;
    filled = static_cast<std::size_t>(got);
    return got > 0;
}

// The bytes of the first line's byte-order mark, which the line does not hold and so do not
// count toward its limit: 3 when the line's first bytes (those kept, then those at from) are
// the mark or as much of it as has come.
std::size_t LineReader::markBytes(const char* from, std::size_t count) const {
    if (lines != 0) {
        return 0;
    }
    const std::size_t kept = std::min(partial.size(), byteOrderMark.size());
    const std::size_t more = std::min(count, byteOrderMark.size() - kept);
    const bool marked =
        std::string_view(partial).substr(0, kept) == byteOrderMark.substr(0, kept) &&
        std::string_view(from, more) == byteOrderMark.substr(kept, more);
    return marked ? byteOrderMark.size() : 0;
}

// Adds bytes to a line that spans blocks, up to the limit and no further.
void LineReader::keep(const char* from, std::size_t count) {
    started = started || count > 0;
    if (overlong) {
        return;
    }
    const std::size_t length = partial.size() + count;
    if (length > limit && length > limit + markBytes(from, count)) {
        overlong = true;
        partial.clear();
        partial.shrink_to_fit();
        return;
    }
    partial.append(from, count);
}

LineReader::Next LineReader::finish(std::string_view text) {
    ++lines;
    const bool tooLong = overlong;
    overlong = false;
    started = false;
    if (lines == 1 && text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    return {tooLong ? Kind::TooLong : Kind::Line, tooLong ? std::string_view{} : text, lines, 0};
}

LineReader::Next LineReader::next() {
    partial.clear();
    for (;;) {
        if (at == filled && !refill()) {
            if (readError != 0) {
                return {Kind::Failed, {}, lines + 1, readError};
            }
            if (started) {  // the last line has no line end
                return finish(partial);
            }
            return {Kind::End, {}, lines, 0};
        }
        const char* begin = block.data() + at;
        const char* end = block.data() + filled;
        if (afterCr) {
            afterCr = false;
            if (*begin == '\n') {
                ++at;
                continue;
            }
        }
        const char* stop = lineEnd(begin, end);
        if (stop == nullptr) {
            keep(begin, static_cast<std::size_t>(end - begin));
            at = filled;
            continue;
        }
        at = static_cast<std::size_t>(stop - block.data()) + 1;
        afterCr = *stop == '\r';
        const auto length = static_cast<std::size_t>(stop - begin);
        // The whole line lies in the block (the mark is looked for only past the limit).
        if (!started && (length <= limit || length <= limit + markBytes(begin, length))) {
            return finish({begin, length});
        }
        keep(begin, length);
        return finish(partial);
    }
}

}  // namespace logs
