// SPDX-License-Identifier: MIT
#include "logs/FrameLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

#include "check/UtcTime.h"
#include "logs/LineTokens.h"
#include "logs/UsualLine.h"

namespace logs {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the eight bytes from at read "dd?dd?dd", with the separator for ?, as "HH:MM:SS"
// does and the end of "YYYY-MM-DD". All eight are looked at in one word: the digits become
// 0 to 9 when XORed with '0', and only those stay below 0x80 when 0x76 is added.
bool isPairsOfDigits(const char* at, char separator) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t separators = 0x0000FF0000FF0000;  // bytes 2 and 5, read little-endian
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    const std::uint64_t digits = (word ^ (ones * '0')) & ~separators;
    const bool allDigits = (((digits + ones * 0x76) | digits) & (ones * 0x80)) == 0;
    return allDigits &&
           (word & separators) == ((ones * static_cast<unsigned char>(separator)) & separators);
}

// "YYYY-MM-DD" at the start of text.
bool startsWithDate(std::string_view text) {
    return text.size() >= 10 && static_cast<unsigned char>(text[0] - '0') < 10 &&
           static_cast<unsigned char>(text[1] - '0') < 10 && isPairsOfDigits(text.data() + 2, '-');
}

// "HH:MM:SS", the whole text.
bool isClock(std::string_view text) {
    return text.size() == 8 && isPairsOfDigits(text.data(), ':');
}

int number(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DD" and "HH:MM:SS", already of the right shape. A leap second, 23:59:60, is
// taken as 23:59:59: seconds since 1970 (and so the report's heading) have no room for it,
// and the frame stays in the minute and on the day it was logged.
// Inline, so that its answer goes straight to where the caller keeps it: an optional given
// back through memory is read back as one word right after its two narrow writes, which stalls.
[[gnu::always_inline]] inline std::optional<std::time_t> timeOf(std::string_view date,
                                                                std::string_view time) {
    int second = number(time, 6, 2);
    if (second == 60 && time.substr(0, 5) == "23:59") {
        second = 59;
    }
    const int hour = number(time, 0, 2);
    const int minute = number(time, 3, 2);
    // A log gives the same date line after line: its start is kept with its text.
    thread_local bool known = false;
    thread_local std::array<char, 10> knownDate{};
    thread_local std::time_t knownStart = 0;
    if (!known || date != std::string_view(knownDate.data(), knownDate.size())) {
        const std::optional<std::time_t> start =
            check::fromUtc({number(date, 0, 4), number(date, 5, 2), number(date, 8, 2), 0, 0, 0});
        if (!start) {
            return std::nullopt;
        }
        std::copy(date.begin(), date.end(), knownDate.begin());
        knownStart = *start;
        known = true;
    }
    if (hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return knownStart + std::time_t{hour} * 3600 + std::time_t{minute} * 60 + second;
}

// "VOKA" in any case. Setting bit 5 of a letter makes it lower case, and of the other bytes
// only those that differ from "voka" in bit 5 alone (the upper-case letters) become "voka".
bool isFrameWord(std::string_view text) {
    constexpr std::string_view word = "voka";
    if (text.size() != word.size()) {
        return false;
    }
    std::uint32_t bytes = 0;
    std::uint32_t expected = 0;
    std::memcpy(&bytes, text.data(), sizeof bytes);
    std::memcpy(&expected, word.data(), sizeof expected);
    return (bytes | 0x20202020U) == expected;
}

constexpr std::size_t dateSize = 10;

// Takes a leading time off the tokens; a token that starts like a date must be a whole time.
// False for a malformed time.
bool takeTime(LineTokens& tokens, std::optional<std::time_t>& time) {
    time.reset();
    if (tokens.left() == 0) {
        return true;
    }
    const std::string_view first = tokens.front();
    if (!startsWithDate(first) || (first.size() > dateSize && upper(first[dateSize]) != 'T')) {
        return true;
    }
    const std::string_view date = first.substr(0, dateSize);
    std::size_t used = 1;
    if (first.size() == dateSize) {
        if (tokens.left() > 1 && isClock(tokens[1])) {
            time = timeOf(date, tokens[1]);
            used = 2;
        }
    } else if (first.size() == dateSize + 10 && isClock(first.substr(dateSize + 1, 8)) &&
               upper(first.back()) == 'Z') {
        time = timeOf(date, first.substr(dateSize + 1, 8));
    }
    tokens.taken += used;
    return time.has_value();
}

LineRead bad(std::string reason) {
    return {LineRead::Kind::Bad, std::move(reason)};
}

// A line of the usual layout, read at its fixed places; its fields are clean. False for any
// other line, and for one whose date or clock is out of range, which the tokens' reading
// reports.
bool readUsualLine(std::string_view line, check::Frame& frame) {
    if (!usual::isUsualLine(line)) {
        return false;
    }
    const char* at = line.data();
    frame.time = timeOf({at + usual::dateAt, dateSize}, {at + usual::clockAt, 8});
    if (!frame.time) {
        return false;
    }
#pragma GCC unroll 11  // each view then has its place and width as constants
    for (std::size_t i = 0; i < check::fieldCount; ++i) {
        frame.texts.set(i,
                        std::string_view{at + usual::fieldStarts[i],
                                         static_cast<std::size_t>(check::frameFields[i].digits)});
    }
    return true;
}

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

LineRead readFrameLine(std::string_view line, check::Frame& frame) {
    if (readUsualLine(withoutCarriageReturn(line), frame)) {
        return {LineRead::Kind::Frame, {}, true};
    }
    return readFrameTokens(line, frame);
}

LineRead readFrameTokens(std::string_view line, check::Frame& frame) {
    line = withoutCarriageReturn(line);
    LineTokens tokens = tokensOf(line);
    // A NUL would end the field's text early in the decoders ("A6\0" read as A6).
    if (tokens.hasNul) {
        return bad("NUL byte in the line");
    }
    if (tokens.count == 0 || tokens.front().front() == '#') {
        return {LineRead::Kind::NoFrame, {}};
    }
    if (!takeTime(tokens, frame.time)) {
        return bad("malformed time (give YYYY-MM-DD HH:MM:SS or YYYY-MM-DDTHH:MM:SSZ in UTC)");
    }
    if (tokens.left() > 0 && isFrameWord(tokens.front())) {
        ++tokens.taken;
    }
    if (tokens.left() != check::fieldCount) {
        return bad("expected 11 fields (H0 H1 H2 H3 H4 A B C D E F), found " +
                   std::to_string(tokens.left()));
    }
    for (std::size_t i = 0; i < check::fieldCount; ++i) {
        frame.texts.set(i, tokens[i] == "-" ? std::string_view{} : tokens[i]);
    }
    return {LineRead::Kind::Frame, {}};
}

std::optional<check::FrameTexts> readWholeFrame(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view line = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    check::Frame frame;
    if (line.find_first_of("\r\n") != std::string_view::npos ||
        readFrameLine(line, frame).kind != LineRead::Kind::Frame) {
        return std::nullopt;
    }
    const check::FrameTexts texts = frame.texts.copies();
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (const std::string& field : texts) {
        if (!std::all_of(field.begin(), field.end(), isHex)) {
            return std::nullopt;
        }
    }
    return texts;
}

namespace {

// Where the names of a "heard by" comment end: at the last "), ", as what follows them (the
// speed, then the confidence or why it is not a frame) holds none, while a station's name
// may.
constexpr std::string_view namesEnd = "), ";

struct HeardByComment {
    std::size_t from = std::string_view::npos;  // of "heard by"
    std::size_t end = std::string_view::npos;   // of the names' ")"
};

HeardByComment heardByComment(std::string_view line) {
    constexpr std::string_view marker = ": heard by ";
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#') {
        return {};
    }
    const std::size_t heard = line.find(marker);
    const std::size_t names = heard == std::string_view::npos ? heard : line.find(" (", heard);
    const std::size_t end = names == std::string_view::npos ? names : line.rfind(namesEnd);
    if (end == std::string_view::npos || end < names) {
        return {};
    }
    return {heard + 2, end};
}

}  // namespace

std::optional<std::string> combinedCopies(std::string_view line) {
    const HeardByComment comment = heardByComment(line);
    if (comment.end == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(line.substr(comment.from, comment.end + 1 - comment.from));
}

std::optional<std::string> CombinedFrames::followLine(std::string_view line, LineRead::Kind kind) {
    if (kind == LineRead::Kind::Frame) {
        return std::exchange(announced, std::nullopt);
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (kind == LineRead::Kind::NoFrame && first == std::string_view::npos) {
        return std::nullopt;  // a blank line between the comment and its frame
    }
    announced.reset();
    const HeardByComment comment =
        kind == LineRead::Kind::NoFrame ? heardByComment(line) : HeardByComment{};
    if (comment.end != std::string_view::npos &&
        line.find(" wpm, not a frame: ", comment.end) == std::string_view::npos) {
        announced = std::string(line.substr(comment.from, comment.end + 1 - comment.from));
    }
    return std::nullopt;
}

}  // namespace logs
