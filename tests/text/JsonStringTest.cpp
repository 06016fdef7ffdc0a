// SPDX-License-Identifier: MIT
#include "text/JsonString.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string json;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class JsonStringTest : public testing::TestWithParam<Case> {};

// Every writer of JSON (veskar-decode --json, veskar-cw --json) writes its strings so.
TEST_P(JsonStringTest, EscapesQuotesBackslashesAndControlsOnly) {
    const std::string json = text::jsonString(GetParam().input);
    EXPECT_EQ(json, GetParam().json);
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    testing::Values(Case{"Empty", "", R"("")"}, Case{"Plain", "86 A6", R"("86 A6")"},
                    Case{"Quote", "a\"b", R"("a\"b")"}, Case{"Backslash", "a\\b", R"("a\\b")"},
                    Case{"Controls", std::string("\x01\n\x1f", 3), R"("\u0001\u000a\u001f")"},
                    Case{"Nul", std::string("a\0b", 3), R"("a\u0000b")"},
                    Case{"Utf8PassesThrough", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
                    Case{"Delete", "\x7f", "\"\x7f\""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
