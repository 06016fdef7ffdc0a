// SPDX-License-Identifier: MIT
#include "share/SettingsValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "text/Printable.h"

namespace share {
namespace {

// The value of a hexadecimal digit in either case, or -1 for any other character. escapedValue
// also uses it to tell whether a character would extend the \x escape before it.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Encodes one code point as UTF-8 in one to three bytes. readCodeUnit passes only values up to
// 0xFFFF that are not surrogates, so no four-byte form is needed. Example: 0xE9 gives 0xC3 (0xC0 |
// 0xE9 >> 6) then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& to, std::uint32_t code) {
    if (code < 0x80) {
        to += static_cast<char>(code);
    } else if (code < 0x800) {
        to += static_cast<char>(0xC0U | code >> 6U);
        to += static_cast<char>(0x80U | (code & 0x3FU));
    } else {
        to += static_cast<char>(0xE0U | code >> 12U);
        to += static_cast<char>(0x80U | (code >> 6U & 0x3FU));
        to += static_cast<char>(0x80U | (code & 0x3FU));
    }
}

// Reads one value's text: the escapes and the quotes of Qt's settings, and only what those
// settings write, so that the value is what they would read.
class ValueReader {
  public:
    // Only a view is kept, so the text must outlive the reader; readSettingsValue uses one reader
    // for a single call.
    explicit ValueReader(std::string_view raw) : raw(raw) {}

    // A leading double quote chooses the quoted form. The type mark is checked only on a value
    // that read without a problem, and the result carries either the text or the problem, never
    // both.
    SettingsValue read() {
        if (!raw.empty() && raw.front() == '"') {
            readQuoted();
        } else {
            readPlain();
        }
        if (problem.empty()) {
            takeTypeMark();
        }
        return problem.empty() ? SettingsValue{std::move(value), {}}
                               : SettingsValue{{}, std::move(problem)};
    }

  private:
    // Outside quotes, a comma, a semicolon or a bare quote would change what the settings read, so
    // each one is refused. The loop stops at the first problem.
    void readPlain() {
        for (at = 0; at < raw.size() && problem.empty();) {
            const char c = raw[at];
            if (c == '\\') {
                readEscape();
            } else if (c == '"') {
                fail("a quote inside a value; the whole value goes in double quotes");
            } else if (c == ',') {
                fail(
                    "a comma outside quotes makes a list of values where one value belongs; "
                    "put the value in double quotes");
            } else if (c == ';') {
                fail(
                    "a semicolon outside quotes ends the value there; put the value in double "
                    "quotes");
            } else {
                value += c;
                ++at;
            }
        }
    }

    // Starts after the opening quote; inside quotes, commas and semicolons are plain text. The
    // closing quote must be the last character, so "a"b is refused.
    void readQuoted() {
        for (at = 1; at < raw.size() && problem.empty();) {
            const char c = raw[at];
            if (c == '"') {
                if (at + 1 != raw.size()) {
                    fail("text after the value's closing quote");
                }
                return;
            }
            if (c == '\\') {
                readEscape();
            } else {
                value += c;
                ++at;
            }
        }
        if (problem.empty()) {
            fail("the value's closing quote is missing");
        }
    }

    // The escape at raw[at], a backslash.
    void readEscape() {
        // Steps past the backslash. A backslash as the very last character is refused rather than
        // read as a line continuation.
        ++at;
        if (at == raw.size()) {
            fail("a backslash at the end of the line would continue the value on the next line");
            return;
        }
        // The two strings pair up by position: 'n' at index 3 of from gives '\n' at index 3 of to.
        constexpr std::string_view from = "abfnrtv\"'?\\";
        constexpr std::string_view to = "\a\b\f\n\r\t\v\"'?\\";
        const char c = raw[at];
        const std::size_t simple = from.find(c);
        if (simple != std::string_view::npos) {
            value += to[simple];
            ++at;
        } else if (c == 'x') {
            // Skips the 'x'. An octal escape is called without a skip, because its first digit is
            // part of the number.
            ++at;
            readCodeUnit(16, 4, "\\x takes one to four hexadecimal digits");
        } else if (isOctal(c)) {
            readCodeUnit(8, 6, "an octal escape takes one to six digits up to 177777");
        } else {
            fail("\\" + text::printable(std::string(1, c)) +
                 R"( is no escape of the settings (\n, \t, \\, \", \xHHHH, ...))");
        }
    }

    // A UTF-16 code unit in digits of the base, as many as follow up to the most.
    void readCodeUnit(int base, std::size_t most, const char* shape) {
        std::uint32_t code = 0;
        std::size_t digits = 0;
        // digits counts the digits taken before the current one, so the test digits == most fails
        // on the first digit past the limit: \x1234 is read, \x12345 is refused. A value above
        // 0xFFFF fails at once, which keeps octal escapes to 177777 even with six digits. Any
        // non-digit ends the escape and is left for the caller's loop.
        for (; at < raw.size(); ++at, ++digits) {
            const int digit = base == 16         ? hexDigit(raw[at])
                              : isOctal(raw[at]) ? raw[at] - '0'
                                                 : -1;
            if (digit < 0) {
                break;
            }
            code = code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
            if (digits == most || code > 0xFFFF) {
                fail(shape);
                return;
            }
        }
        // \x with no digit after it is refused. A lone surrogate half is refused as well, because
        // it has no UTF-8 form of its own.
        if (digits == 0) {
            fail(shape);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            fail("an escape of half of a UTF-16 surrogate pair");
        } else {
            appendUtf8(value, code);
        }
    }

    // The settings mark their own types with '@' ("@Variant(...)", "@ByteArray(...)",
    // "@Invalid()") and write a text that starts with '@' as "@@...". Veskar writes only text.
    void takeTypeMark() {
        if (value.empty() || value.front() != '@') {
            return;
        }
        // "@@abc" becomes "@abc", undoing the doubling that escapedValue applies.
        if (value.size() > 1 && value[1] == '@') {
            value.erase(0, 1);
            return;
        }
        // Any other leading '@' names one of the settings' types. The message shows the part
        // before '(', such as "@Variant", or the whole value when there is no '('.
        fail("a value of the settings' own types (" +
             text::printable(value.substr(0, value.find('('))) +
             ") where Veskar writes text; a text that starts with @ is written @@");
    }

    // Keeps only the first problem, so that a later failure in the same pass cannot hide what
    // stopped the reading.
    void fail(std::string why) {
        if (problem.empty()) {
            problem = std::move(why);
        }
    }

    std::string_view raw;
    // The index of the next unread character of raw. readPlain and readQuoted reset it, and
    // readEscape and readCodeUnit advance it.
    std::size_t at = 0;
    std::string value;
    std::string problem;
};

// "\\x41" for 'A': the byte's code in hexadecimal, as the settings write it.
std::string hexEscape(char c) {
    // Four characters are enough for the two hex digits of any byte. to_chars writes lower case
    // with no leading zero, so 0x01 gives \x1 and 0xFF gives \xff. The cast keeps bytes above 0x7F
    // from being negative.
    std::array<char, 4> hex{};
    const auto end =
        std::to_chars(hex.data(), hex.data() + hex.size(), static_cast<unsigned char>(c), 16);
    return "\\x" + std::string(hex.data(), end.ptr);
}

}  // namespace

// Whether the bytes are UTF-8, the encoding the settings write.
bool isUtf8(std::string_view text) {
    // Reads one sequence at a time. The lead byte gives the length, and 0xC0, 0xC1 and bytes from
    // 0xF5 up are refused at once. Every following byte must have the form 10xxxxxx, and the
    // decoded value must fit its length.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        std::uint32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            code = code << 6U | (next & 0x3FU);
        }
        // The smallest value each length may carry, indexed by that length. For example, E0 80 80
        // decodes to 0, which is below 0x800, so it is refused.
        constexpr std::array<std::uint32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;  // an overlong form, beyond Unicode, or half of a UTF-16 pair
        }
        i += length;
    }
    return true;
}

// A key as the settings name it: its levels split by '\' or '/', empty levels dropped.
std::string keyOf(std::string_view text) {
    std::string key;
    std::size_t start = 0;
    // The test start <= size lets the level after the last separator be taken. Example: "a//b/"
    // gives "a", skips an empty level, gives "b", skips an empty tail, and ends as "a\b". An empty
    // text gives an empty key.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
        if (end > start) {
            key += (key.empty() ? "" : "\\") + std::string(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return key;
}

SettingsValue readSettingsValue(std::string_view raw) {
    return ValueReader(raw).read();
}

std::string escapedValue(std::string_view value) {
    // A leading '@' is doubled; takeTypeMark turns "@@" back into "@".
    std::string escaped = !value.empty() && value.front() == '@' ? "@" : "";
    // A blank at either end, or any ',', ';' or '=', puts the whole value in quotes.
    bool quoted = !value.empty() && (value.front() == ' ' || value.back() == ' ');
    bool afterHexEscape = false;
    for (const char c : value) {
        quoted = quoted || c == ',' || c == ';' || c == '=';
        // After a \x escape, a following hex digit would be read as more of its digits, so that
        // digit is escaped too, and the flag stays set through such digits. Example: byte 0x01
        // followed by "AB" is written \x1\x41\x42.
        if (afterHexEscape && hexDigit(c) >= 0) {
            escaped += hexEscape(c);  // read as part of the escape before it otherwise
            continue;
        }
        afterHexEscape = false;
        constexpr std::string_view named = "\a\b\f\n\r\t\v\"\\";
        constexpr std::string_view names = "abfnrtv\"\\";
        // A NUL byte is left to the control-byte branch below and is written \x0.
        const std::size_t found = c == '\0' ? std::string_view::npos : named.find(c);
        if (found != std::string_view::npos) {
            escaped += '\\';
            escaped += names[found];
        } else if (static_cast<unsigned char>(c) <= 0x1F) {
            escaped += hexEscape(c);
            afterHexEscape = true;
        } else {
            escaped += c;
        }
    }
    return quoted ? '"' + escaped + '"' : escaped;
}

}  // namespace share
