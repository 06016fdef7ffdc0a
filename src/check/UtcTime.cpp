// SPDX-License-Identifier: MIT
#include "check/UtcTime.h"

#include <algorithm>
#include <array>
#include <utility>

namespace check {
namespace {

constexpr long long secondsPerDay = 86400;

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
long long daysFromCivil(long long year, int month, int day) {
    // Counts the year from March, so January and February belong to the year before and a leap day
    // falls at the end of its year. For example, 2000-02-29 is computed as year 1999.
    year -= month <= 2 ? 1 : 0;
    // Floor division into 400-year eras, so negative years land in the right era. For example,
    // year -1 gives (-1 - 399) / 400 = -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Shifts months so that March is 0 and February is 11. March gives (153 * 0 + 2) / 5 = 0 days
    // before it, and February gives (153 * 11 + 2) / 5 = 337.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Traced for 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, UtcTime& utc) {
    days += 719468;
    // The same floor division as in daysFromCivil, here over the 146097 days of an era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Removes the era's leap days before dividing by 365, so the result stays in 0..399 even on
    // the last day of a leap year.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    utc.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Undoes the March-based months, so shiftedMonth 10 and 11 become January and February.
    utc.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    utc.year = yearOfEra + era * 400 + (utc.month <= 2 ? 1 : 0);
}

// The month must be 1..12 because it indexes days[month - 1]; fromUtc checks the month before
// calling this.
int daysInMonth(long long year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Writes the sign first and then zero-pads only the magnitude. For example, -5 with 4 digits gives
// "-0005".
void appendNumber(std::string& text, long long value, int digits) {
    if (value < 0) {
        text += '-';
        value = -value;
    }
    const std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < digits) {
        text.append(static_cast<std::size_t>(digits) - number.size(), '0');
    }
    text += number;
}

// Whole days since 1970 and the seconds into the last of them, also before 1970.
std::pair<long long, long long> daysAndSeconds(std::time_t time) {
    const long long seconds = time;
    long long days = seconds / secondsPerDay;
    long long rest = seconds % secondsPerDay;
    // C++ division truncates toward zero, so a negative time leaves a negative rest. For example,
    // -1 first gives days 0 and rest -1, which becomes day -1 at 86399 seconds (1969-12-31
    // 23:59:59).
    if (rest < 0) {
        rest += secondsPerDay;
        --days;
    }
    return {days, rest};
}

}  // namespace

UtcTime toUtc(std::time_t time) {
    const auto [days, rest] = daysAndSeconds(time);
    UtcTime utc{};
    civilFromDays(days, utc);
    utc.hour = static_cast<int>(rest / 3600);
    utc.minute = static_cast<int>(rest / 60 % 60);
    utc.second = static_cast<int>(rest % 60);
    return utc;
}

std::optional<std::time_t> fromUtc(const UtcTime& u) {
    // The month is tested before daysInMonth is called, and && stops early, so the table is never
    // indexed out of range. 2010-02-29 fails, 2012-02-29 passes, and second 60 fails.
    const bool valid = u.month >= 1 && u.month <= 12 && u.day >= 1 &&
                       u.day <= daysInMonth(u.year, u.month) && u.hour >= 0 && u.hour <= 23 &&
                       u.minute >= 0 && u.minute <= 59 && u.second >= 0 && u.second <= 59;
    if (!valid) {
        return std::nullopt;
    }
    // The 3600LL and 60LL constants keep the sum in long long rather than int.
    return static_cast<std::time_t>(daysFromCivil(u.year, u.month, u.day) * secondsPerDay +
                                    u.hour * 3600LL + u.minute * 60LL + u.second);
}

// Rebuilds the kept "YYYY-MM-DD?HH:MM:" prefix and the minute and separator by which writeUtc
// decides to reuse it.
void MinuteText::make(long long days, long long rest, char with) {
    UtcTime utc{};
    civilFromDays(days, utc);
    char* to = text.data();
    const auto put = [&to](long long value) {  // two digits of a number below 100
        *to++ = static_cast<char>('0' + value / 10);
        *to++ = static_cast<char>('0' + value % 10);
    };
    // A four-digit year is written as two pairs of digits; for example, 2010 becomes "20" and
    // "10".
    if (utc.year >= 0 && utc.year <= 9999) {
        put(utc.year / 100);
        put(utc.year % 100);
    } else {  // seldom: a string for a year beyond four digits, or before year 0
        // Covers years outside 0..9999 through appendNumber; for example, -1 gives "-0001" and
        // 12345 gives "12345".
        std::string year;
        appendNumber(year, utc.year, 4);
        to = std::copy(year.begin(), year.end(), to);
    }
    *to++ = '-';
    put(utc.month);
    *to++ = '-';
    put(utc.day);
    *to++ = with;
    put(rest / 3600);
    *to++ = ':';
    put(rest / 60 % 60);
    *to++ = ':';
    // Counts the bytes up to and including the last ':'. writeUtc copies a full slack block but
    // advances only by this size.
    size = static_cast<unsigned char>(to - text.data());
    // Computed just as writeUtc computes it, so later calls in the same minute with the same
    // separator skip make.
    minute = days * 1440 + rest / 60;
    between = with;
}

void appendUtc(std::string& text, std::time_t time) {
    decoders::TextWriter writer(text, 32);
    writeUtc(writer, time);
}

}  // namespace check
