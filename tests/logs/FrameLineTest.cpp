// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "check/FrameSummary.h"
#include "common/ExampleFrame.h"
#include "logs/FrameLine.h"
#include "logs/LineTokens.h"

namespace {

using logs::LineRead;

// A line read on its own, with its frame's texts kept.
struct Read {
    LineRead line;
    check::FrameTexts texts;
    std::optional<std::time_t> time;
};

Read readFrameLine(std::string_view line) {
    check::Frame frame;
    frame.time = 1;  // a time from an earlier line must not stay
    LineRead read = logs::readFrameLine(line, frame);
    return {std::move(read), frame.texts.copies(), frame.time};
}

TEST(FrameLine, ReadsTheFieldsWithOrWithoutTimeAndVoka) {
    const struct {
        const char* line;
        std::optional<std::time_t> time;
    } cases[] = {
        {"86 A6 00 7F C0 1234 2B75 90 8F 80 80", std::nullopt},
        {"VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80", std::nullopt},
        {"\tvoka\t86 A6  00 7F C0 1234 2B75 90 8F 80 80  ", std::nullopt},
        {"2010-01-02 03:04:05 VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80", 1262401445},
        {"2010-01-02T03:04:05Z Voka 86 A6 00 7F C0 1234 2B75 90 8F 80 80\r", 1262401445},
        {"2000-02-29 23:59:59 86 A6 00 7F C0 1234 2B75 90 8F 80 80", 951868799},
        {"2010-01-02t03:04:05z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80", 1262401445},
        // A leap second is the last second of its minute: 2016-12-31 23:59:59.
        {"2016-12-31 23:59:60 86 A6 00 7F C0 1234 2B75 90 8F 80 80", 1483228799},
        {"2016-12-31T23:59:60Z 86 A6 00 7F C0 1234 2B75 90 8F 80 80", 1483228799},
    };
    for (const auto& c : cases) {
        const Read read = readFrameLine(c.line);
        ASSERT_EQ(read.line.kind, LineRead::Kind::Frame) << c.line;
        EXPECT_EQ(read.texts, exampleFrame) << c.line;
        EXPECT_EQ(read.time, c.time) << c.line;
    }
}

TEST(FrameLine, DashMarksAFieldNotCopied) {
    const Read read = readFrameLine("- A6 - - - - - - - - zz");
    ASSERT_EQ(read.line.kind, LineRead::Kind::Frame);
    EXPECT_EQ(read.texts, (check::FrameTexts{"", "A6", "", "", "", "", "", "", "", "", "zz"}));
}

TEST(FrameLine, SkipsBlankLinesAndComments) {
    for (const char* line : {"", "   ", "\t\r", "# VOKA 86", "  #comment"}) {
        EXPECT_EQ(readFrameLine(line).line.kind, LineRead::Kind::NoFrame) << line;
    }
}

TEST(FrameLine, SaysWhatIsWrongWithABadLine) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"VOKA", "found 0"},
        {"86 A6 00 7F C0 1234 2B75 90 8F 80", "found 10"},
        {"86 A6 00 7F C0 1234 2B75 90 8F 80 80 80", "found 12"},
        {"2010-01-02 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-13-02 03:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-02-30 03:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-02 24:00:00 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-02T03:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2016-12-31 23:58:60 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2016-12-31 23:59:61 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        // A clock is checked a word at a time: the bytes next to the digits, and a digit
        // with its high bit set, are not digits; a separator must be the separator.
        {"2010-01-02 03:04:0/ 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-02 :3:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-02 03:04:\xB0"
         "5 86 A6 00 7F C0 1234 2B75 90 8F 80 80",
         "malformed time"},
        {"2010-01-02 03;04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-02T03:04-05Z 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "malformed time"},
        {"2010-01-0:T03:04:05Z 86 A6 00 7F C0 1234 2B75 90 8F 80 80", "found 12"},
    };
    for (const auto& c : cases) {
        const Read read = readFrameLine(c.line);
        ASSERT_EQ(read.line.kind, LineRead::Kind::Bad) << c.line;
        EXPECT_NE(read.line.reason.find(c.reason), std::string::npos)
            << c.line << ": " << read.line.reason;
    }
}

TEST(FrameLine, ANulByteMakesTheLineBad) {
    for (const std::string& line : {std::string("86") + '\0' + " A6 00 7F C0 1234 2B75 90 8F 80 80",
                                    std::string("# comment\0", 10), std::string(1, '\0')}) {
        const Read read = readFrameLine(line);
        ASSERT_EQ(read.line.kind, LineRead::Kind::Bad);
        EXPECT_EQ(read.line.reason, "NUL byte in the line");
    }
}

// A word that is not VOKA in some case is a field, and the line then has twelve.
TEST(FrameLine, OnlyVokaInAnyCaseIsTheFrameWord) {
    for (const char* word : {"vOkA", "VOKA"}) {
        EXPECT_EQ(
            readFrameLine(std::string(word) + " 86 A6 00 7F C0 1234 2B75 90 8F 80 80").line.kind,
            LineRead::Kind::Frame)
            << word;
    }
    for (const char* word : {"V0KA", "VOK", "VOKAS", "VOK!", "vok\x01", "\x16OKA"}) {
        const Read read =
            readFrameLine(std::string(word) + " 86 A6 00 7F C0 1234 2B75 90 8F 80 80");
        EXPECT_EQ(read.line.reason, "expected 11 fields (H0 H1 H2 H3 H4 A B C D E F), found 12")
            << word;
    }
}

TEST(FrameLine, OnlyTheFirstVokaIsTheFrameWord) {
    EXPECT_EQ(readFrameLine("VOKA VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80").texts[0], "VOKA");
}

// The usual layout is read at fixed places, and must give what reading its tokens gives. Each
// byte of such a line is changed in turn to bytes on either side of what its place allows,
// and a byte is added at the end; each such line is also read with one or two CRs after it.
TEST(FrameLine, TheUsualLayoutGivesWhatItsTokensGive) {
    const std::string usual = "2010-01-02T03:04:05Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";
    const std::string swaps = "/09:@AFGaf`gTtZz- \t\x80";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= usual.size(); ++at) {
        for (const char swap : swaps) {
            const std::string line =
                at == usual.size() ? usual + swap : std::string(usual).replace(at, 1, 1, swap);
            lines.insert(lines.end(), {line, line + "\r", line + "\r\r"});
        }
    }
    for (const std::string& line : lines) {
        check::Frame fixed;
        check::Frame tokens;
        const LineRead read = logs::readFrameLine(line, fixed);
        const LineRead expected = logs::readFrameTokens(line, tokens);
        ASSERT_EQ(read.kind, expected.kind) << line;
        EXPECT_EQ(read.reason, expected.reason) << line;
        if (read.kind == LineRead::Kind::Frame) {
            EXPECT_EQ(fixed.texts.copies(), tokens.texts.copies()) << line;
            EXPECT_EQ(fixed.time, tokens.time) << line;
        }
        for (std::size_t i = 0; i < check::fieldCount && read.fieldsClean; ++i) {
            EXPECT_TRUE(check::isCleanField(i, fixed.texts[i])) << line;
        }
    }
    check::Frame frame;
    EXPECT_TRUE(logs::readFrameLine(usual, frame).fieldsClean);
    EXPECT_EQ(frame.texts.copies(), exampleFrame);
    EXPECT_EQ(frame.time, 1262401445);
    for (const char* bad : {"2010-02-30T03:04:05Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80",
                            "2010-01-02T24:04:05Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80"}) {
        EXPECT_NE(logs::readFrameLine(bad, frame).reason.find("malformed time"), std::string::npos)
            << bad;
    }
}

// Pasting reads the log's own grammar; only a line whose every field is hexadecimal digits
// or "-" is a whole frame, anything else goes into one box.
TEST(WholeFrame, IsOneLineOfTheLogWithHexadecimalFields) {
    const check::FrameTexts full{"86",   "A6", "00", "7F", "C0", "1234",
                                 "2B75", "90", "8F", "80", "80"};
    check::FrameTexts withGaps = full;
    withGaps[2] = withGaps[3] = withGaps[10] = "";
    const struct {
        const char* name;
        std::string text;
        std::optional<check::FrameTexts> frame;
    } cases[] = {
        {"fields", "86 A6 00 7F C0 1234 2B75 90 8F 80 80", full},
        {"VOKA", "VOKA 86  A6 00 7F C0 1234 2B75 90 8F 80 80", full},
        {"time, VOKA, line end",
         "2010-01-02 03:04:05 VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\r\n", full},
        {"ISO time, tab, not copied", "2010-01-02T03:05:05Z\t86 A6 - - C0 1234 2B75 90 8F 80 -",
         withGaps},
        {"two lines", "86 A6 00 7F C0 1234 2B75 90 8F 80 80\n86", std::nullopt},
        {"twelve fields", "12 86 A6 00 7F C0 1234 2B75 90 8F 80 80", std::nullopt},
        {"a word first", "hello 86 A6 00 7F C0 1234 2B75 90 8F 80 80", std::nullopt},
        {"not hexadecimal", "86 A6 00 7F C0 1234 2B75 90 8F 80 8G", std::nullopt},
        {"one field", "7F", std::nullopt},
        {"blank", " \n", std::nullopt},
        {"comment", "# 86 A6 00 7F C0 1234 2B75 90 8F 80 80", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logs::readWholeFrame(c.text), c.frame) << c.name;
    }
}

}  // namespace

// The line is read in blocks of 64 bytes: tokens that cross a block's end, or fill one, are
// whole, whatever the line's length.
TEST(LineTokens, TokensAreWholeAcrossBlocks) {
    const std::string longToken(150, 'x');
    const struct {
        const char* name;
        std::string line;
        std::vector<std::string> tokens;
    } cases[] = {
        {"short", " ab\tc ", {"ab", "c"}},
        {"token across the first block's end",
         std::string(60, ' ') + "abcdefgh z",
         {"abcdefgh", "z"}},
        {"line of one whole block ending in a token", std::string(62, ' ') + "ab", {"ab"}},
        {"line of two whole blocks ending in a token",
         std::string(100, ' ') + std::string(28, 'q'),
         {std::string(28, 'q')}},
        {"token longer than a block", "a " + longToken + " b", {"a", longToken, "b"}},
        {"blank at a block's last byte", std::string(63, 'y') + " z", {std::string(63, 'y'), "z"}},
        {"blank at a block's first byte", std::string(64, 'y') + " z", {std::string(64, 'y'), "z"}},
    };
    for (const auto& c : cases) {
        const logs::LineTokens tokens = logs::tokensOf(c.line);
        ASSERT_EQ(tokens.count, c.tokens.size()) << c.name;
        for (std::size_t i = 0; i < c.tokens.size(); ++i) {
            EXPECT_EQ(tokens.first[i], c.tokens[i]) << c.name << ", token " << i;
        }
        EXPECT_FALSE(tokens.hasNul) << c.name;
    }
}

TEST(LineTokens, KeepsTheFirstFourteenAndCountsTheRest) {
    std::string line;
    for (int i = 0; i < 40; ++i) {
        line += std::to_string(i) + (i % 3 == 0 ? "\t" : "  ");
    }
    const logs::LineTokens tokens = logs::tokensOf(line);
    EXPECT_EQ(tokens.count, 40U);
    EXPECT_EQ(tokens.first[13], "13");
}

// Lines shorter than 16 bytes are read from a padded copy, longer ones end with an
// overlapping read: a NUL counts wherever it is, and only within the line.
TEST(LineTokens, FindsANulInAnyBlock) {
    for (const std::size_t size : {5, 16, 101}) {
        for (const std::size_t at : {0, 4, 15, 16, 63, 64, 100}) {
            if (at >= size) {
                continue;
            }
            std::string line(size, 'a');
            line[at] = '\0';
            EXPECT_TRUE(logs::tokensOf(line).hasNul) << size << " bytes, NUL at " << at;
        }
        EXPECT_FALSE(logs::tokensOf(std::string(size, 'a')).hasNul) << size << " bytes";
    }
}
