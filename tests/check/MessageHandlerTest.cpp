// SPDX-License-Identifier: MIT
#include "check/MessageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/CheckOperation.h"
#include "common/ExampleFrame.h"

namespace {

// The day/night question, the decoders' one message, reaches the caller's function during
// the Check, once per channel that asks; without a function it is dropped.
TEST(MessageHandler, HandsTheDecodersMessageToTheCallerAsItComes) {
    const struct {
        const char* name;
        bool withFunction;
        std::size_t shown;
    } cases[] = {{"shown", true, 2}, {"dropped", false, 0}};
    for (const auto& c : cases) {
        decoders::ProgramState state;
        state.dayNightMode = 'x';  // the battery current and the solar cell ask for d or n
        std::string result;
        std::vector<std::string> shown;
        check::MessageHandler handler;
        if (c.withFunction) {
            handler = check::MessageHandler(
                [&](const std::string& cp932Text) { shown.push_back(result + cp932Text); });
        }
        check::runCheck(
            state, result, exampleFrame, [] { return fixedTime; }, handler);
        ASSERT_EQ(shown.size(), c.shown) << c.name;
        for (const std::string& seen : shown) {
            EXPECT_LT(seen.find("d\x82\xA9n"), result.size()) << c.name << ": mid-Check";
        }
    }
}

}  // namespace
