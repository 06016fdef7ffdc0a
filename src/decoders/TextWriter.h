// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace decoders {

// Appends many short pieces to a text at the cost of a copy each. The text is lengthened
// ahead of the writing in large steps and cut back to what was written when the writer
// ends; until then it holds bytes not yet written past the writing, so nothing else may
// read or change it while a writer is open on it.
class TextWriter {
  public:
    explicit TextWriter(std::string& text, std::size_t ahead = 1024) : text(text) {
        const std::size_t written = text.size();
        lengthen(written + ahead);
        at = text.data() + written;
    }
    ~TextWriter() { settle(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    [[gnu::always_inline]] void add(std::string_view piece) {
        copy(room(piece.size()), piece.data(), piece.size());
        at += piece.size();
    }
    // How many bytes from a piece's start addWithSlack may read.
    static constexpr std::size_t slack = 64;
    // The same as add, for a piece that has at least slack bytes readable from its start: a
    // short one is copied as one block of slack bytes, without a branch on its length. The
    // bytes past the piece are overwritten by the next one, or cut off when the writer ends.
    [[gnu::always_inline]] void addWithSlack(std::string_view piece) {
        if (piece.size() > slack) [[unlikely]] {
            add(piece);
            return;
        }
        std::memcpy(room(slack), piece.data(), slack);
        at += piece.size();
    }
    [[gnu::always_inline]] void add(char c) {
        *room(1) = c;
        ++at;
    }
    // Cuts the text back to what was written, for a moment when something else may read it
    // (a message box's event loop); writing on lengthens it again.
    void settle() {
        text.resize(static_cast<std::size_t>(at - text.data()));
        end = at;
    }
    // At most `most` bytes written by write(char* to), which gives the end of what it wrote.
    template <typename Write>
    void write(std::size_t most, Write&& write) {
        at = write(room(most));
    }
    // Two decimal digits of a number below 100.
    void addTwoDigits(unsigned value) {
        char* out = room(2);
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        at += 2;
    }

    // memcpy, with the short copies that make up a report done in place: two copies of a
    // fixed size that overlap cover any length between that size and twice it.
    static void copy(char* to, const char* from, std::size_t n) {
        if (n < 4) {  // a field's text, most often
            if (n != 0) {
                copyOverlapping<1>(to, from, n);
            }
        } else if (n < 16) {
            copyOverlapping<4>(to, from, n);
        } else if (n <= 64) {
            copyOverlapping<16>(to, from, n);
        } else if (n <= 128) {  // a separator line
            copyOverlapping<32>(to, from, n);
        } else {
            std::memcpy(to, from, n);
        }
    }
    // n from size to 4 * size.
    template <std::size_t size>
    static void copyOverlapping(char* to, const char* from, std::size_t n) {
        if (n > 2 * size) {
            std::memcpy(to, from, 2 * size);
            std::memcpy(to + n - 2 * size, from + n - 2 * size, 2 * size);
        } else {
            std::memcpy(to, from, size);
            std::memcpy(to + n - size, from + n - size, size);
        }
    }

  private:
    // Room for n more bytes at the end of the writing.
    [[gnu::always_inline]] char* room(std::size_t n) {
        if (static_cast<std::size_t>(end - at) < n) [[unlikely]] {
            grow(n);
        }
        return at;
    }
    // Out of line, so that each place that writes keeps only its compare and copy inline.
    [[gnu::noinline]] void grow(std::size_t n) {
        const auto written = static_cast<std::size_t>(at - text.data());
        lengthen(std::max(text.size() * 2, written + n));
        at = text.data() + written;
    }
    // The text made size bytes long. The bytes added are not zeroed where the library can
    // leave them: they are written before the writer ends, or cut off.
    void lengthen(std::size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
        text.resize_and_overwrite(size, [](char* /*data*/, std::size_t n) { return n; });
#else
        text.resize(size);  // C++20: zeroed, at the cost of a pass over them
#endif
        end = text.data() + text.size();
    }

    std::string& text;
    // Where the writing goes on, and the end of the room made for it; kept as pointers, so
    // that a piece costs a compare and a copy.
    char* at = nullptr;
    char* end = nullptr;
};

// The general case of assignText below, out of line: the place that copies every field of a
// frame keeps only the usual case inline, and so stays small in the processor's cache.
[[gnu::noinline]] inline void assignOtherText(std::string& text, std::string_view from) {
    if (text.data() == from.data()) {
        text.resize(from.size());
    } else if (text.size() == from.size()) {
        TextWriter::copy(text.data(), from.data(), from.size());
    } else {
        text.assign(from);
    }
}

// Makes text equal to from. A field's text has the same length frame after frame, and then
// its bytes are overwritten in place, without the string's general assignment.
inline void assignText(std::string& text, std::string_view from) {
    const std::size_t n = from.size();
    if (text.size() == n && n - 2 <= 2) [[likely]] {  // a field of 2 or 4 digits: two pairs
        // memmove, as the view may be of the text itself; each pair is read before it is written.
        std::memmove(text.data(), from.data(), 2);
        std::memmove(text.data() + n - 2, from.data() + n - 2, 2);
    } else {
        assignOtherText(text, from);
    }
}

}  // namespace decoders
