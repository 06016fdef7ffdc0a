// SPDX-License-Identifier: MIT
#include "morse/RecordingTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace morse {
namespace {

// Fields as parsed, unchecked; flawOf decides whether they form a real UTC moment.
struct Civil {
    int year, month, day, hour, minute, second;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether text has the shape of pattern, where '9' stands for any digit.
bool shaped(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] == '9' ? !isDigit(text[i]) : text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

// No digit check here: callers pass only text that shaped has already matched.
int number(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Gregorian rule: every fourth year, but not centuries, except every fourth century.
bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int year, int month) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must lie in 1 to 12; flawOf checks that before calling.
    return month == 2 && isLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromEpoch(int year, int month, int day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    const int y = year - (month <= 2 ? 1 : 0);
    // Rounds toward minus infinity for negative years, so each era holds 400 whole years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Months are renumbered from March (0) to February (11); the 153/5 step adds up the 31/30
    // pattern: March gives 0, April 31, January 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 Gregorian years; for the epoch day, y is 1969, era 4, dayOfEra
    // 135080, and 584388 + 135080 - 719468 gives 0.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

std::string twoDigits(int value) {
    // Only the last two digits are shown, so 123 would come out as 23.
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// Why the date and time do not exist in UTC, or empty when they do.
std::string flawOf(const Civil& c) {
    constexpr std::array<const char*, 12> months{"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
    // The month is checked first because the day's check needs a valid month for daysIn.
    if (c.month < 1 || c.month > 12) {
        return "there is no month " + twoDigits(c.month);
    }
    if (c.day < 1 || c.day > daysIn(c.year, c.month)) {
        return std::string(months[static_cast<std::size_t>(c.month - 1)]) + " " +
               std::to_string(c.year) + " has no day " + twoDigits(c.day);
    }
    // Fields parsed from digits are never negative, so only the upper bounds are checked.
    if (c.hour > 23) {
        return "there is no hour " + twoDigits(c.hour) + " (00 to 23)";
    }
    if (c.minute > 59) {
        return "there is no minute " + twoDigits(c.minute) + " (00 to 59)";
    }
    if (c.second == 60) {
        // Seconds since 1970 have no room for it, and a frame's time is such a count.
        return "second 60 is a leap second, which a frame's time cannot hold";
    }
    if (c.second > 59) {
        return "there is no second " + twoDigits(c.second) + " (00 to 59)";
    }
    return {};
}

RecordingStart startOf(const Civil& c) {
    const std::string flaw = flawOf(c);
    if (!flaw.empty()) {
        return {std::nullopt, flaw};
    }
    // Each field is widened to UtcSeconds before it is multiplied, so the products cannot overflow
    // int.
    const UtcSeconds seconds = daysFromEpoch(c.year, c.month, c.day) * 86400 +
                               UtcSeconds{c.hour} * 3600 + UtcSeconds{c.minute} * 60 + c.second;
    if (seconds > latestStart) {
        return {std::nullopt, "a recording that starts after " + formatUtc(latestStart) +
                                  " could run into the year 10000, which no line can carry"};
    }
    return {seconds, {}};
}

// "YYYY-MM-DD?HH?MM?SS" with the given separators between the time's parts.
RecordingStart dateAndTime(std::string_view text, char timeSeparator) {
    // With ':' the pattern is "9999-99-99T99:99:99"; with '-' the time's separators become dashes
    // as well.
    const std::string pattern =
        std::string("9999-99-99T99") + timeSeparator + "99" + timeSeparator + "99";
    if (!shaped(text, pattern)) {
        const std::string shape =
            std::string("YYYY-MM-DDTHH") + timeSeparator + "MM" + timeSeparator + "SS";
        return {std::nullopt, "the time is not of the form " + shape};
    }
    // Fields are read at offsets 0, 5, 8, 11, 14 and 17, the positions the pattern has just
    // confirmed.
    return startOf({number(text, 0, 4), number(text, 5, 2), number(text, 8, 2), number(text, 11, 2),
                    number(text, 14, 2), number(text, 17, 2)});
}

}  // namespace

RecordingStart startFromText(std::string_view text) {
    // The trailing Z is required and stripped before the rest is matched.
    if (text.empty() || text.back() != 'Z') {
        return {std::nullopt, "the time is not of the form YYYY-MM-DDTHH:MM:SSZ"};
    }
    return dateAndTime(text.substr(0, text.size() - 1), ':');
}

std::optional<UtcSeconds> parseUtc(std::string_view text) {
    // The reason for a failure is dropped; only the start, if any, is kept.
    return startFromText(text).start;
}

namespace {

// What follows veskar_ in a name veskar-cw --record-dir gives: <YYYY-MM-DDTHH-MM-SS>, and
// _<n> for the n-th recording that started in the same second.
RecordingStart veskarStart(std::string_view name) {
    constexpr std::size_t timeLength = 19;  // YYYY-MM-DDTHH-MM-SS
    // A longer name must end in an underscore and at least one digit; any other suffix yields an
    // empty result with no problem text, unlike a malformed time.
    if (name.size() > timeLength) {
        const std::string_view count = name.substr(timeLength);
        if (count.size() < 2 || count[0] != '_' ||
            !std::all_of(count.begin() + 1, count.end(), isDigit)) {
            return {};
        }
        name = name.substr(0, timeLength);
    }
    RecordingStart start = dateAndTime(name, '-');
    if (!start.problem.empty()) {
        start.problem = "the start in the file name cannot be used: " + start.problem;
    }
    return start;
}

}  // namespace

RecordingStart recordingStart(std::string_view path) {
    // Directories are dropped at the last slash and the extension at the last dot of what remains.
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    constexpr std::string_view veskar = "veskar_";
    if (name.substr(0, veskar.size()) == veskar) {
        return veskarStart(name.substr(veskar.size()));
    }
    constexpr std::string_view prefix = "satnogs_";
    if (name.substr(0, prefix.size()) != prefix) {
        return {};
    }
    name.remove_prefix(prefix.size());
    const std::size_t underscore = name.find('_');
    // The observation number must be at least one digit, ending at the first underscore after the
    // prefix.
    if (underscore == 0 || underscore == std::string_view::npos) {
        return {};
    }
    for (std::size_t i = 0; i < underscore; ++i) {
        if (!isDigit(name[i])) {
            return {};  // the observation's number
        }
    }
    RecordingStart start = dateAndTime(name.substr(underscore + 1), '-');
    if (!start.problem.empty()) {
        start.problem = "the start in the SatNOGS file name cannot be used: " + start.problem;
    }
    return start;
}

std::optional<UtcSeconds> startFromFileName(std::string_view path) {
    return recordingStart(path).start;
}

std::optional<UtcSeconds> timeInRecording(UtcSeconds start, double offsetSeconds) {
    // !(offsetSeconds >= 0) also rejects NaN; the upper bound, one second over the room left to
    // allow for rounding, keeps llround and the addition from overflowing.
    if (!(offsetSeconds >= 0) || start > latestUtc ||
        offsetSeconds > static_cast<double>(latestUtc - start) + 1.0) {  // and so no overflow
        return std::nullopt;
    }
    const UtcSeconds time = start + static_cast<UtcSeconds>(std::llround(offsetSeconds));
    // Rounding may still push the sum one second past latestUtc, so it is checked again.
    return time <= latestUtc ? std::optional(time) : std::nullopt;
}

std::string formatUtc(UtcSeconds seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a negative remainder is moved into the previous day to
    // keep rest within 0 to 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The inverse of daysFromEpoch.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp 0 to 9 are March to December and 10 to 11 are January and February, which belong to the
    // next calendar year.
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text.data();
}

}  // namespace morse
