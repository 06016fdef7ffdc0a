// SPDX-License-Identifier: MIT
#include "logs/LineReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

using logs::LineReader;

// A source that gives its bytes a few at a time, as a pipe may, so that line ends fall on
// block boundaries.
logs::ReadSome trickling(std::string bytes, std::size_t step) {
    // The lambda owns its copy of the bytes and keeps its read position in a mutable capture, so
    // each call goes on where the last one stopped; once every byte has been given it returns 0.
    return [bytes = std::move(bytes), step, at = std::size_t{0}](char* into,
                                                                 std::size_t room) mutable {
        // Each call gives the smallest of the step, the room offered and what is left: ten bytes
        // at step 3, with ample room, come as 3, 3, 3 and 1, then 0.
        const std::size_t count = std::min({step, room, bytes.size() - at});
        std::memcpy(into, bytes.data() + at, count);
        at += count;
        return static_cast<std::ptrdiff_t>(count);
    };
}

// Collects every line up to End and checks that each is a plain Line numbered from 1 in order, so
// a test that compares only texts also proves that no line was reported too long, failed or
// numbered out of turn.
std::vector<std::string> linesOf(const std::string& bytes, std::size_t step) {
    LineReader reader(trickling(bytes, step));
    std::vector<std::string> lines;
    // Any kind other than Line fails the check below, but its text is still collected, so the
    // vector comparison in the caller also shows where it went astray.
    for (auto line = reader.next(); line.kind != LineReader::Kind::End; line = reader.next()) {
        EXPECT_EQ(line.kind, LineReader::Kind::Line);
        EXPECT_EQ(line.number, static_cast<long>(lines.size()) + 1);
        lines.emplace_back(line.text);
    }
    return lines;
}

// Blank lines between two line ends are kept as empty lines, while a missing line end after the
// last line adds no empty line after it; the mark is dropped only at the very start of the input.
TEST(LineReader, EndsLinesAtLfCrLfAndLoneCrAndDropsAByteOrderMark) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR only", "a\rb\r", {"a", "b"}},
        {"mixed, blank lines kept", "a\r\rb\n\nc\r\n\r\nd", {"a", "", "b", "", "c", "", "d"}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\nb",
         {"a", "b"}},
        {"a mark after the first line is data",
         "a\n\xEF\xBB\xBF"
         "b",
         {"a",
          "\xEF\xBB\xBF"
          "b"}},
        {"empty", "", {}},
        {"NUL bytes are data", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        // Steps of 1, 2 and 3 bytes cut a CR LF pair and the three-byte mark across separate
        // reads, and 4096 gives all of it in one read; with step 1, "a\r\nb" brings CR and LF in
        // separate calls, and the pair must still end just one line.
        for (const std::size_t step : {1, 2, 3, 4096}) {
            EXPECT_EQ(linesOf(c.bytes, step), c.lines) << c.name << ", " << step << " at a time";
        }
    }
}

// Line ends are looked for 16 bytes at a time: one is found at any place in or after those.
TEST(LineReader, FindsALineEndWhereverItFallsInALongLine) {
    // Lengths 0 to 40 put the line end at every place in the first two 16-byte groups and the
    // start of a third: a line of 16 'x' puts it on the first byte of the second group.
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const std::string end : {"\n", "\r", "\r\n"}) {
            const std::string line(length, 'x');
            const std::vector<std::string> expected{line, "tail"};
            // A single read of 4096 bytes takes the whole input, so here only the place of the end
            // within the line varies, not where the reads are cut.
            EXPECT_EQ(linesOf(line + end + "tail\n", 4096), expected) << length;
        }
    }
}

TEST(LineReader, SkipsALineOverTheLimitOnceAndGoesOn) {
    for (const std::size_t step : {1, 5, 4096}) {
        // With a limit of 8, the first line of exactly 8 bytes fits and the second, 9 bytes before
        // its CR LF, is one over; steps of 1 and 5 cut the long line across reads.
        LineReader reader(trickling("12345678\n123456789\r\nnext", step), 8);
        EXPECT_EQ(reader.next().text, "12345678");
        const auto tooLong = reader.next();
        EXPECT_EQ(tooLong.kind, LineReader::Kind::TooLong);
        // A skipped line still takes its number, so the line after it is number 3, and its CR LF
        // is consumed so that no empty line follows it.
        EXPECT_EQ(tooLong.number, 2);
        const auto next = reader.next();
        EXPECT_EQ(next.text, "next");
        EXPECT_EQ(next.number, 3);
        EXPECT_EQ(reader.next().kind, LineReader::Kind::End);
    }
}

// The byte-order mark is not part of the first line, so it takes none of the line's room;
// a line of the limit's length after it is read whole, wherever the reads cut the mark.
TEST(LineReader, TheByteOrderMarkTakesNoneOfTheLimit) {
    // The UTF-8 encoding of U+FEFF, the byte-order mark.
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::vector<LineReader::Kind> kinds;
    } cases[] = {
        {"a line of the limit after the mark",
         mark + "12345678\nnext",
         8,
         {LineReader::Kind::Line, LineReader::Kind::Line}},
        {"a line over the limit after the mark",
         mark + "123456789\nnext",
         8,
         {LineReader::Kind::TooLong, LineReader::Kind::Line}},
        {"the mark alone under a limit shorter than it",
         mark + "\n1",
         1,
         {LineReader::Kind::Line, LineReader::Kind::Line}},
        {"no room given to a second line's mark",
         "1\n" + mark + "12345678",
         8,
         {LineReader::Kind::Line, LineReader::Kind::TooLong}},
        {"no room given to a mark cut short",
         "\xEF\xBB"
         "1234567\n",
         8,
         {LineReader::Kind::TooLong}},
    };
    for (const auto& c : cases) {
        // Steps 1 to 4 cut the three-byte mark at each of its places, or take it with the byte
        // after it in one read.
        for (const std::size_t step : {1, 2, 3, 4, 4096}) {
            LineReader reader(trickling(c.bytes, step), c.limit);
            std::vector<LineReader::Kind> kinds;
            for (auto line = reader.next(); line.kind != LineReader::Kind::End;
                 line = reader.next()) {
                kinds.push_back(line.kind);
                // Whatever the kinds, a first line read as Line must not hold the mark, however
                // the reads cut it.
                if (line.kind == LineReader::Kind::Line && line.number == 1) {
                    EXPECT_EQ(line.text.find(mark), std::string_view::npos) << c.name;
                }
            }
            EXPECT_EQ(kinds, c.kinds) << c.name << ", " << step << " at a time";
        }
    }
}

TEST(LineReader, AHugeLineNeedsNoMoreThanTheLimit) {
    // 256 MB of short tokens, made as they are read: the reader must not keep them.
    std::size_t left = std::size_t{256} << 20;
    // Each call fills all the room it is offered with 'F' and ' ' in turn and counts the bytes
    // left down, returning 0 once all are given.
    LineReader reader([&left](char* into, std::size_t room) {
        const std::size_t count = std::min(room, left);
        for (std::size_t i = 0; i < count; ++i) {
            into[i] = i % 2 == 0 ? 'F' : ' ';
        }
        left -= count;
        return static_cast<std::ptrdiff_t>(count);
    });
    // The whole input is one line over the default limit: it comes back once as TooLong, and the
    // next call gives End, so the reader went through every byte to the end of that line.
    EXPECT_EQ(reader.next().kind, LineReader::Kind::TooLong);
    EXPECT_EQ(reader.next().kind, LineReader::Kind::End);
}

TEST(LineReader, ReportsAReadErrorWithItsReason) {
    bool first = true;
    // The first call writes two bytes, "a" and a line end; every later call sets errno to EISDIR
    // and returns -1.
    LineReader reader([&first](char* into, std::size_t) -> std::ptrdiff_t {
        if (first) {
            first = false;
            into[0] = 'a';
            into[1] = '\n';
            return 2;
        }
        errno = EISDIR;
        return -1;
    });
    // The line read before the failure is still given whole, and the failure comes on the
    // following call with the errno the source set.
    EXPECT_EQ(reader.next().text, "a");
    const auto failed = reader.next();
    EXPECT_EQ(failed.kind, LineReader::Kind::Failed);
    EXPECT_EQ(failed.error, EISDIR);
}

TEST(LineReader, ReadsAStreamToo) {
    // The last line has no line end and the first is ended by a lone CR, so bytes read from a
    // stream go through the same line-end rules as a raw byte source.
    std::istringstream log("a\rb");
    LineReader reader(logs::readingStream(log));
    EXPECT_EQ(reader.next().text, "a");
    EXPECT_EQ(reader.next().text, "b");
    EXPECT_EQ(reader.next().kind, LineReader::Kind::End);
}

}  // namespace
