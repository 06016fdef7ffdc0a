// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morse {

// Seconds since 1970-01-01 00:00:00 UTC.
using UtcSeconds = std::int64_t;

// The last second a line can carry: veskar-decode reads years of four digits.
inline constexpr UtcSeconds latestUtc = 253402300799;  // 9999-12-31T23:59:59Z
// The latest start of a recording: a recording is dated only when a day of it, far more
// than a pass lasts, stays within latestUtc.
inline constexpr UtcSeconds latestStart = latestUtc - 86400;  // 9999-12-30T23:59:59Z

// A recording's start, or why a time given for it cannot be used (in words, without the
// file's name).
struct RecordingStart {
    std::optional<UtcSeconds> start;
    std::string problem;  // empty when the start was read, and for a name that gives none
};

// "YYYY-MM-DDTHH:MM:SSZ", a real date and time of day up to latestStart: the start, or why
// the text is not one.
RecordingStart startFromText(std::string_view text);
// The same without the reason.
std::optional<UtcSeconds> parseUtc(std::string_view text);

// The start of a SatNOGS recording from its file name,
// satnogs_<observation>_<YYYY-MM-DDTHH-MM-SS>.<extension>, in any folder. Nothing for
// another name; a SatNOGS name whose time is not a real one (2026-02-30T25-61-61), or too
// late to date a recording (after latestStart), gives the reason and no start: its frames
// go without a time, and the reason is for the operator to see. The same for the names
// veskar-cw --record-dir gives its recordings, veskar_<YYYY-MM-DDTHH-MM-SS>.<extension> and
// veskar_<YYYY-MM-DDTHH-MM-SS>_<n>.<extension> (the n-th that started in that second).
RecordingStart recordingStart(std::string_view path);
// The same without the reason, for a caller that shows no warning.
std::optional<UtcSeconds> startFromFileName(std::string_view path);

// The time offsetSeconds into a recording that started at start; nothing past latestUtc,
// which no line could carry.
std::optional<UtcSeconds> timeInRecording(UtcSeconds start, double offsetSeconds);

// "YYYY-MM-DDTHH:MM:SSZ".
std::string formatUtc(UtcSeconds seconds);

}  // namespace morse
