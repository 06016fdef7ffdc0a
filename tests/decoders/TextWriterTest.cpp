// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "decoders/TextWriter.h"

namespace {

// Every length a short copy takes its own way for, and the long ones beyond.
TEST(TextWriter, CopiesEveryLengthAsMemcpyDoes) {
    std::string from(200, '\0');
    for (std::size_t i = 0; i < from.size(); ++i) {
        from[i] = static_cast<char>('!' + i % 90);
    }
    for (std::size_t n = 0; n <= 150; ++n) {
        std::string to(200, '.');
        decoders::TextWriter::copy(to.data() + 3, from.data() + 5, n);
        EXPECT_EQ(to, std::string(3, '.') + from.substr(5, n) + std::string(197 - n, '.')) << n;
    }
}

// Writing past the room made ahead lengthens the text, and a writer settled part-way (for a
// message box that reads the text) shows what was written and writes on after it.
TEST(TextWriter, GrowsPastItsRoomAndSettlesPartWay) {
    std::string text = "start:";
    std::string expected = text;
    {
        decoders::TextWriter writer(text, 8);
        for (int i = 0; i < 300; ++i) {
            const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(70, '-') : ",");
            writer.add(piece);
            expected += piece;
            if (i == 150) {
                writer.settle();
                EXPECT_EQ(text, expected);
            }
        }
        writer.write(4, [](char* to) { return std::copy_n("end", 3, to); });
        writer.addTwoDigits(7);
        expected += "end07";
    }
    EXPECT_EQ(text, expected);
}

// A piece with slack is copied with the bytes after it, which must not stay in the text.
TEST(TextWriter, AddWithSlackLeavesOnlyThePieces) {
    const std::string source = std::string(200, '#');
    std::string text;
    std::string expected;
    {
        decoders::TextWriter writer(text, 16);
        for (const std::size_t size : {0, 1, 17, 63, 64, 65, 130, 2}) {
            const std::string_view piece = std::string_view(source).substr(0, size);
            writer.addWithSlack(piece);
            writer.add('|');
            expected.append(piece).append("|");
        }
    }
    EXPECT_EQ(text, expected);
}

// A field's text is overwritten in place when the length stays, and assigned when it changes.
TEST(TextWriter, AssignTextMakesTheTextEqualWhateverBothLengths) {
    const std::string source = "0123456789";
    for (std::size_t before = 0; before <= 6; ++before) {
        for (std::size_t after = 0; after <= 6; ++after) {
            std::string text(before, 'x');
            decoders::assignText(text, std::string_view(source).substr(2, after));
            EXPECT_EQ(text, source.substr(2, after)) << before << " to " << after;
        }
    }
    std::string text = "A6B7";
    decoders::assignText(text, std::string_view(text).substr(0, 2));  // a view of its own start
    EXPECT_EQ(text, "A6");
}

}  // namespace
