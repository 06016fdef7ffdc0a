// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace text {

// Writes text as a JSON string: quotes and backslashes escaped, every control character
// below 0x20 as \u00xx; any other byte passes through unchanged (the caller makes outside
// text printable first). Out is anything with add(char) and add(std::string_view), so that
// the CSV's and JSON's hot writer appends in place; runs of plain characters go in one piece.
template <typename Out>
void appendJsonString(Out& out, std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    out.add('"');
    std::size_t plain = 0;  // the start of a run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '"' && c != '\\' && c >= 0x20) {
            continue;
        }
        out.add(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out.add('\\');
            out.add(static_cast<char>(c));
        } else {
            out.add("\\u00");
            out.add(hexDigits[c >> 4U]);
            out.add(hexDigits[c & 0xFU]);
        }
    }
    out.add(text.substr(plain));
    out.add('"');
}

// The same as a string of its own.
std::string jsonString(std::string_view text);

}  // namespace text
