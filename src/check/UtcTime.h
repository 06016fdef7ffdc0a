// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "decoders/TextWriter.h"

namespace check {

// A calendar date and time of day in UTC.
struct UtcTime {
    long long year;
    int month, day, hour, minute, second;
};

// Conversions between seconds since 1970 and the proleptic Gregorian calendar in UTC,
// without the C library's time zone or locale.
UtcTime toUtc(std::time_t time);
// Nothing for a date or time of day that does not exist (2010-02-30, 24:00:00).
std::optional<std::time_t> fromUtc(const UtcTime& utc);

// Appends "YYYY-MM-DD HH:MM:SS".
void appendUtc(std::string& text, std::time_t time);

// Frames come seconds apart, so writeUtc keeps the text up to the minute of the latest time
// it wrote, "YYYY-MM-DD HH:MM:", and writes only the seconds anew.
struct MinuteText {
    long long minute = 0;  // minutes since 1970
    char between = 0;      // what stands between date and time; 0 while nothing is kept
    unsigned char size = 0;
    // A year of any length (time_t reaches 292 billion years), and the slack copied with it.
    std::array<char, 40 + decoders::TextWriter::slack> text{};

    // Made for the minute that starts rest seconds into the day days after 1970.
    void make(long long days, long long rest, char with);
};
inline thread_local MinuteText writtenMinute;

// Writes "YYYY-MM-DD HH:MM:SS", or with another character between date and time ('T' for
// ISO 8601).
inline void writeUtc(decoders::TextWriter& text, std::time_t time, char between = ' ') {
    constexpr long long secondsPerDay = 86400;
    const long long seconds = time;
    long long days = seconds / secondsPerDay;
    long long rest = seconds % secondsPerDay;
    if (rest < 0) {  // before 1970
        rest += secondsPerDay;
        --days;
    }
    MinuteText& kept = writtenMinute;
    const long long minute = days * 1440 + rest / 60;
    if (minute != kept.minute || between != kept.between) [[unlikely]] {
        kept.make(days, rest, between);
    }
    // One block of slack bytes: the text is shorter, and what follows overwrites the rest.
    text.write(decoders::TextWriter::slack, [&kept](char* to) {
        std::memcpy(to, kept.text.data(), decoders::TextWriter::slack);
        return to + kept.size;
    });
    text.addTwoDigits(static_cast<unsigned>(rest % 60));
}

}  // namespace check
