// SPDX-License-Identifier: MIT
#include "text/Printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PrintableCase {
    const char* name;
    std::string input;
    std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintableTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, ShowsEveryCharacterOnOneLine) {
    EXPECT_EQ(text::printable(GetParam().input), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    testing::Values(
        PrintableCase{"Plain", "pass 1.ogg", "pass 1.ogg"},
        PrintableCase{"JapaneseStaysReadable", "\xE5\x8F\x97\xE4\xBF\xA1.wav",
                      "\xE5\x8F\x97\xE4\xBF\xA1.wav"},
        PrintableCase{"NewlineCannotStartALogLine", "evil\n2026-01-01T00:00:00Z VOKA 86 A6\n#x.ogg",
                      "evil\\n2026-01-01T00:00:00Z VOKA 86 A6\\n#x.ogg"},
        PrintableCase{"CarriageReturnTabBackslash", "a\rb\tc\\d", "a\\rb\\tc\\\\d"},
        PrintableCase{"EscapeSequence", "\x1B[2Jred", "\\x1B[2Jred"},
        PrintableCase{"DeleteAndNul", std::string("a\x7F\0b", 4), "a\\x7F\\x00b"},
        PrintableCase{"C1ControlAsUtf8",
                      "a\xC2\x9B"
                      "31mb",
                      "a\\u{009B}31mb"},
        PrintableCase{"RightToLeftOverride",
                      "gnp.\xE2\x80\xAE"
                      "exe",
                      "gnp.\\u{202E}exe"},
        PrintableCase{"DirectionIsolate", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}"},
        PrintableCase{"LineSeparator",
                      "a\xE2\x80\xA8"
                      "b",
                      "a\\u{2028}b"},
        PrintableCase{"ZeroWidthSpaceAndByteOrderMark", "\xE2\x80\x8B\xEF\xBB\xBFx",
                      "\\u{200B}\\u{FEFF}x"},
        PrintableCase{"BytesThatAreNotUtf8", "\xFF\xC3(", "\\xFF\\xC3("},
        PrintableCase{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"}),
    [](const testing::TestParamInfo<PrintableCase>& info) { return std::string(info.param.name); });

}  // namespace
