// SPDX-License-Identifier: MIT
#include "text/Printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string shown;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PrintableTest : public testing::TestWithParam<Case> {};

TEST_P(PrintableTest, ShowsEveryCharacterOnOneLine) {
    EXPECT_EQ(text::printable(GetParam().input), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    testing::Values(
        Case{"Plain", "pass 1.ogg", "pass 1.ogg"},
        Case{"JapaneseStaysReadable", "\xE5\x8F\x97\xE4\xBF\xA1.wav",
             "\xE5\x8F\x97\xE4\xBF\xA1.wav"},
        Case{"NewlineCannotStartALogLine", "evil\n2026-01-01T00:00:00Z VOKA 86 A6\n#x.ogg",
             "evil\\n2026-01-01T00:00:00Z VOKA 86 A6\\n#x.ogg"},
        Case{"CarriageReturnTabBackslash", "a\rb\tc\\d", "a\\rb\\tc\\\\d"},
        Case{"EscapeSequence", "\x1B[2Jred", "\\x1B[2Jred"},
        Case{"DeleteAndNul", std::string("a\x7F\0b", 4), "a\\x7F\\x00b"},
        Case{"C1ControlAsUtf8",
             "a\xC2\x9B"
             "31mb",
             "a\\u{009B}31mb"},
        Case{"RightToLeftOverride",
             "gnp.\xE2\x80\xAE"
             "exe",
             "gnp.\\u{202E}exe"},
        Case{"DirectionIsolate", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}"},
        Case{"LineSeparator",
             "a\xE2\x80\xA8"
             "b",
             "a\\u{2028}b"},
        Case{"ZeroWidthSpaceAndByteOrderMark", "\xE2\x80\x8B\xEF\xBB\xBFx", "\\u{200B}\\u{FEFF}x"},
        Case{"BytesThatAreNotUtf8", "\xFF\xC3(", "\\xFF\\xC3("},
        Case{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
