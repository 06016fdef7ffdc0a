// SPDX-License-Identifier: MIT
#include "text/JsonString.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

struct JsonCase {
    const char* name;
    std::string input;
    std::string json;
};

void PrintTo(const JsonCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonStringTest : public testing::TestWithParam<JsonCase> {};

// Every writer of JSON (veskar-decode --json, veskar-cw --json) writes its strings so.
TEST_P(JsonStringTest, EscapesQuotesBackslashesAndControlsOnly) {
    const std::string json = text::jsonString(GetParam().input);
    EXPECT_EQ(json, GetParam().json);
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    testing::Values(JsonCase{"Empty", "", R"("")"}, JsonCase{"Plain", "86 A6", R"("86 A6")"},
                    JsonCase{"Quote", "a\"b", R"("a\"b")"},
                    JsonCase{"Backslash", "a\\b", R"("a\\b")"},
                    JsonCase{"Controls", std::string("\x01\n\x1f", 3), R"("\u0001\u000a\u001f")"},
                    JsonCase{"Nul", std::string("a\0b", 3), R"("a\u0000b")"},
                    JsonCase{"Utf8PassesThrough", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
                    JsonCase{"Delete", "\x7f", "\"\x7f\""}),
    [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

}  // namespace
