// SPDX-License-Identifier: MIT
// The report that veskar-decode writes for a long varied log, byte for byte against a
// reference written the straightforward way: the item rows, the record's getters and printf,
// one frame at a time, with no table, cache or buffer of the program's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchDecoder.h"
#include "batch/VariedLog.h"
#include "decoders/AnalogChannels.h"
#include "decoders/StatusItems.h"
#include "space/Exception.h"
#include "space/SatelliteStatus.h"

namespace {

// Used both as the decoder's clock and by frameOf for lines without a time, so both sides stamp
// those frames alike.
constexpr std::time_t variedLogTime = 1300000000;  // for lines without a time

// Formats into a 64-byte buffer; any longer output is cut to 63 characters, and every format used
// here is shorter.
std::string printed(const char* format, auto... values) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

// strtol with base 16, held to 32 bits.
std::int32_t converted(const std::string& text) {
    // Text that is not hex gives 0; a value past 32 bits is clamped, so "FFFFFFFFF" becomes
    // INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 16);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Upper-cases the text before comparing, so upper must already be in capitals; "voka" and "VoKa"
// both match "VOKA".
bool sameLetters(std::string text, const char* upper) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text == upper;
}

// The frame of a line: its time (the clock's when it has none) and its eleven texts.
std::optional<std::pair<std::time_t, std::vector<std::string>>> frameOf(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) {
        tokens.push_back(token);
    }
    // Blank lines and comment lines are not frames.
    if (tokens.empty() || tokens[0][0] == '#') {
        return std::nullopt;
    }
    std::time_t time = variedLogTime;
    std::tm utc{};
    std::size_t used = 0;
    const auto read = [&utc](const std::string& text, const char* format) {
        const int fields = std::sscanf(text.c_str(), format, &utc.tm_year, &utc.tm_mon,
                                       &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec);
        return fields == 6;
    };
    // A single 20-character token such as "2010-01-02T03:04:05Z": %*c skips the separator, and the
    // trailing Z is covered only by the length check. Otherwise a 10-character date plus the next
    // token is read as date and time.
    if (tokens[0].size() == 20 && read(tokens[0], "%4d-%2d-%2d%*c%2d:%2d:%2d")) {
        used = 1;
    } else if (tokens[0].size() == 10 && tokens.size() > 1 &&
               read(tokens[0] + " " + tokens[1], "%4d-%2d-%2d %2d:%2d:%2d")) {
        used = 2;
    }
    if (used > 0) {
        // Converts to struct tm form, years from 1900 and months from 0, before timegm reads the
        // fields as UTC.
        utc.tm_year -= 1900;
        utc.tm_mon -= 1;
        time = timegm(&utc);
    }
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(used));
    // The VOKA tag is optional, in any case, and comes after the time.
    if (!tokens.empty() && sameLetters(tokens[0], "VOKA")) {
        tokens.erase(tokens.begin());
    }
    // A line without exactly eleven fields is skipped, just as a comment is.
    if (tokens.size() != 11) {
        return std::nullopt;
    }
    for (std::string& token : tokens) {
        // A dash marks an absent field; it becomes empty, and block then leaves that field out.
        token = token == "-" ? "" : token;
    }
    return std::make_pair(time, tokens);
}

// The Checks of one run, one frame after another, as plainly as they can be written.
class Reference {
  public:
    // One Reference is used across the whole log, so the raw values and sunSensorPower carry over
    // from one frame to the next.
    std::string report(const std::string& log) {
        std::string text;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (const auto frame = frameOf(line)) {
                text += block(frame->first, frame->second);
            }
        }
        return text;
    }

  private:
    // Fields 0 to 4 are analog channels, field 5 is A, field 6 is the status word, fields 7 and 8
    // are the sun sensor, and fields 9 and 10 are the last two channels. The CW Code line prints
    // the raw values, so an absent field shows the value it had in an earlier frame.
    std::string block(std::time_t time, const std::vector<std::string>& texts) {
        const check::UtcTime utc = check::toUtc(time);
        std::string text = printed("Input at %04lld-%02d-%02d %02d:%02d:%02dUTC\r\n\r\n", utc.year,
                                   utc.month, utc.day, utc.hour, utc.minute, utc.second);
        constexpr std::array<std::size_t, 5> powerFields{0, 1, 2, 3, 4};
        for (const std::size_t field : powerFields) {
            if (!texts[field].empty()) {
                text += channel(decoders::analogChannels[field], texts[field], raw[field]);
            }
        }
        if (!texts[5].empty()) {
            rawA = static_cast<std::uint16_t>(converted(texts[5]));
            text += "\r\n";
        }
        bool wordDecoded = false;
        if (!texts[6].empty()) {
            wordDecoded = statusWord(converted(texts[6]), text);
        }
        // The sun sensor is shown only when the status word decoded fully and both of its fields
        // are present.
        if (wordDecoded && !texts[7].empty() && !texts[8].empty()) {
            text += sunSensor(converted(texts[7]), converted(texts[8]));
        }
        for (const std::size_t field : {9, 10}) {
            if (!texts[field].empty()) {
                // Fields 9 and 10 map to channels 5 and 6.
                text += channel(decoders::analogChannels[field - 4], texts[field], raw[field]);
            }
        }
        text += printed("CW Code = \t\tVOKA %02X %02X %02X %02X %02X %04X %04X", raw[0], raw[1],
                        raw[2], raw[3], raw[4], rawA, static_cast<std::uint32_t>(rawB));
        text += printed(" %02X %02X %02X %02X\r\n", raw[7], raw[8], raw[9], raw[10]);
        return text + std::string(72, '-') + "\r\n";
    }

    static std::string channel(const decoders::AnalogChannel& channel, const std::string& text,
                               unsigned& slot) {
        // The code keeps only the low 8 bits, and the value is computed against a default
        // SatelliteStatus.
        const auto code = static_cast<std::uint8_t>(converted(text));
        slot = code;
        const double value = decoders::channelValue(channel, code, space::SatelliteStatus{});
        const decoders::ReportLayout& layout = channel.report;
        return std::string(layout.label) + std::string(layout.tabs) +
               printed("%.*f", layout.decimals, value) + std::string(layout.unit) +
               printed("\t\t%02X", code) + std::string(layout.lineEnd);
    }

    // rawB keeps the full 32-bit value, while the word shown is its low 16 bits. Each item takes
    // (word >> firstBit) & mask, passed through mapping when there is one. A getter that throws
    // ends the word with its message and a blank line and returns false.
    bool statusWord(std::int32_t value, std::string& text) {
        rawB = value;
        const auto word = static_cast<std::uint16_t>(value);
        text += printed("<VOKA-I Status>\t\t\t\t%04X\r\n", word);
        for (const decoders::StatusItem& item : decoders::statusItems) {
            const auto code = static_cast<std::uint8_t>(word >> item.firstBit & item.mask);
            space::SatelliteStatus record;
            record.*item.field = item.mapping != nullptr ? item.mapping[code] : code;
            try {
                const std::string shown = item.name != nullptr ? (record.*item.name)()
                                                               : std::to_string(record.*item.field);
                text += std::string(item.label) + std::string(item.separator) + shown + "\r\n";
            } catch (const space::Exception& error) {
                text += error.message + "\r\n\r\n";
                return false;
            }
            // Kept for sunSensor; when no item sets it, the value from an earlier word stays.
            if (item.field == &space::SatelliteStatus::sunSensorPower) {
                sunSensorPower = record.sunSensorPower;
            }
        }
        text += "\r\n";
        return true;
    }

    // Status is 2 when the power is off. Otherwise it is 1, or 0 when both bytes fall in the same
    // pair {low, low+1}. For example, 0x90 and 0x8F both fall in 0x8F's pair, which gives 0.
    std::string sunSensor(std::int32_t c, std::int32_t d) {
        raw[7] = static_cast<std::uint8_t>(c);
        raw[8] = static_cast<std::uint8_t>(d);
        space::SatelliteStatus record;
        record.sunSensorStatus = 2;  // off
        if (sunSensorPower != 0) {
            record.sunSensorStatus = 1;  // acquiring an image
            for (const unsigned low : {0x8F, 0xA6, 0xBF, 0xD8}) {
                const auto blank = [low](unsigned byte) { return byte == low || byte == low + 1; };
                if (blank(raw[7]) && blank(raw[8])) {
                    record.sunSensorStatus = 0;  // a blank image
                }
            }
        }
        return "Sun Sensor Status =\t\t" + record.getSunSensorStatus() +
               printed("\t\t%d, %d\r\n\r\n", c, d);
    }

    // The bytes by field position; slots 5 and 6 stay unused, because A and B are held in rawA and
    // rawB.
    std::array<unsigned, 11> raw{};  // the byte fields' raw values (A and B apart)
    std::uint16_t rawA = 0;
    std::int32_t rawB = 0;
    std::uint8_t sunSensorPower = 0;
};

// The errors stream is discarded, and finish runs after the log so the report is complete.
std::string decoded(const std::string& log, const char* format) {
    std::ostringstream out;
    std::ostringstream errors;
    batch::BatchDecoder decoder(*check::findOutputFormat(format), out, errors,
                                [] { return variedLogTime; });
    std::istringstream in(log);
    decoder.decodeLog(in, "varied.log");
    decoder.finish();
    return out.str();
}

// The first line where two texts differ, for a message that can be read.
std::string firstDifference(const std::string& got, const std::string& expected) {
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) {
        ++at;
    }
    // Backs up to the start of the line in expected that holds the first differing byte, then
    // shows 60 characters of each text from there.
    const std::size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return "at byte " + std::to_string(at) + ": got \"" + got.substr(from, 60) + "\", expected \"" +
           expected.substr(from, 60) + "\"";
}

TEST(VariedLog, ReportIsByteForByteTheStraightforwardDecoders) {
    const std::string log = VariedLog(18).lines(100000);
    const std::string report = decoded(log, "report");
    const std::string expected = Reference().report(log);
    // The sizes are compared first, and equality is checked with EXPECT_TRUE, so a failure prints
    // the first difference rather than two reports of 100000 frames each.
    ASSERT_EQ(report.size(), expected.size()) << firstDifference(report, expected);
    EXPECT_TRUE(report == expected) << firstDifference(report, expected);
}

}  // namespace
