// SPDX-License-Identifier: MIT
#include "text/Printable.h"

namespace text {
namespace {

// The length of the well-formed UTF-8 sequence of at least two bytes that starts at text[at],
// or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The range of the second byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The code point of a well-formed UTF-8 sequence.
char32_t codePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    char32_t value = sequence.size() == 2   ? lead & 0x1FU
                     : sequence.size() == 3 ? lead & 0x0FU
                                            : lead & 0x07U;
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        value = (value << 6U) | (static_cast<unsigned char>(sequence[i]) & 0x3FU);
    }
    return value;
}

// Characters that are valid text but act instead of showing: C1 controls, the marks and
// overrides that change the direction of what follows, line and paragraph separators,
// zero-width characters, the byte-order mark and the interlinear annotation marks.
bool actsInsteadOfShowing(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

void appendCodePoint(std::string& out, char32_t c) {
    constexpr char hex[] = "0123456789ABCDEF";
    out += "\\u{";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hex[(c >> static_cast<unsigned>(shift)) & 0xFU];
    }
    out += '}';
}

void appendEscaped(std::string& out, unsigned char c) {
    constexpr char hex[] = "0123456789ABCDEF";
    switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
    }
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++at;
        } else if (const std::size_t length = c >= 0x80 ? utf8Length(text, at) : 0; length > 0) {
            const std::string_view sequence = text.substr(at, length);
            if (const char32_t point = codePoint(sequence); actsInsteadOfShowing(point)) {
                appendCodePoint(out, point);
            } else {
                out.append(sequence);
            }
            at += length;
        } else {
            appendEscaped(out, c);
            ++at;
        }
    }
    return out;
}

}  // namespace text
