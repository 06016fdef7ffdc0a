// SPDX-License-Identifier: MIT
// Which frames of a log were combined from several stations' copies: the comment veskar-cw
// --combine writes before each, read the same by veskar-decode and the pass view.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "logs/PassLog.h"

namespace {

// One frame line, reused in several logs.
constexpr const char* combinedFrame =
    "2026-12-11T10:02:14Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n";
// The comment that marks the frame right after it as combined, and names who heard it.
constexpr const char* heardByTwo =
    "# 2026-12-11T10:02:14Z: heard by 2 of 3 (STATION-A, STATION-B), 20.0 wpm, confidence "
    "1.00, margin 260.7\n";

struct CombinedCase {
    const char* name;
    std::string log;
    // Each combined frame's record and who heard it; every other frame is the station's own.
    std::vector<std::pair<std::size_t, std::string>> combined;
};

class CombinedFrames : public ::testing::TestWithParam<CombinedCase> {};

// Checks both ways of asking. The list in pass.combined must equal the case's list, and
// combinedHeardBy must return non-null for exactly the listed records, with the same text.
TEST_P(CombinedFrames, AreTheFramesRightAfterAHeardByComment) {
    std::istringstream in(GetParam().log);
    const logs::PassLog pass = logs::readPassLog(in, "pass.log", [] { return 1300000000; });
    std::vector<std::pair<std::size_t, std::string>> combined;
    for (const logs::CombinedRecord& record : pass.combined) {
        combined.emplace_back(record.record, record.heardBy);
    }
    EXPECT_EQ(combined, GetParam().combined);
    // Every record is asked, including those not combined, for which a null is expected.
    for (std::size_t record = 0; record < pass.records.size(); ++record) {
        const std::string* heardBy = logs::combinedHeardBy(pass.combined, record);
        const auto listed = std::find_if(combined.begin(), combined.end(),
                                         [record](const auto& one) { return one.first == record; });
        EXPECT_EQ(heardBy != nullptr, listed != combined.end()) << record;
        if (heardBy != nullptr && listed != combined.end()) {
            EXPECT_EQ(*heardBy, listed->second);
        }
    }
}

// The kept text runs from "heard by" to the closing parenthesis of the names. The time before it
// and the speed, confidence and margin after it are left out.
const std::string twoStations = "heard by 2 of 3 (STATION-A, STATION-B)";

// In the first case, the "combined from" comment is not a heard-by comment, and only the first of
// the two frames is marked. Blank lines, even with spaces or a carriage return, do not break the
// link, so record 1 is marked. A "not a frame" comment, another comment, a bad line or a
// 70000-character line between the comment and the frame leaves that frame unmarked.
INSTANTIATE_TEST_SUITE_P(
    Logs, CombinedFrames,
    ::testing::Values(
        CombinedCase{"OnlyTheFrameAfterTheComment",
                     std::string("# combined from 3 copies: A, B, C; 1 frame\n") + heardByTwo +
                         combinedFrame + combinedFrame,
                     {{0, twoStations}}},
        CombinedCase{"BlankLinesBetween",
                     std::string(combinedFrame) + heardByTwo + "\n  \r\n" + combinedFrame,
                     {{1, twoStations}}},
        CombinedCase{"NotAFrameHasNoFrameAfterIt",
                     std::string("# 2026-12-11T10:02:54Z: heard by 1 of 3 (STATION-C), 20.0 "
                                 "wpm, not a frame: other Morse text or noise explains it as "
                                 "well (margin 3.1, a frame needs 12)\n") +
                         combinedFrame,
                     {}},
        CombinedCase{"AnotherCommentBetween",
                     std::string(heardByTwo) +
                         "# own.wav at 1.0 s: tone 900 Hz, 30.0 wpm, SNR 20.0 dB, confidence "
                         "1.00, margin 300.0\n" +
                         combinedFrame,
                     {}},
        CombinedCase{
            "ABadLineBetween", std::string(heardByTwo) + "VOKA 86 A6\n" + combinedFrame, {}},
        CombinedCase{"ALineTooLongBetween",
                     std::string(heardByTwo) + std::string(70000, 'x') + "\n" + combinedFrame,
                     {}},
        // A station's name may hold "), " and even "not a frame": the names end at the last.
        CombinedCase{"NamesThatLookLikeTheEnd",
                     std::string("# 2026-12-11T10:02:14Z: heard by 2 of 2 (A), 1 wpm, not a "
                                 "frame: x, B), 20.0 wpm, confidence 1.00, margin 30.0\n") +
                         combinedFrame,
                     {{0, "heard by 2 of 2 (A), 1 wpm, not a frame: x, B)"}}}),
    [](const ::testing::TestParamInfo<CombinedCase>& info) { return info.param.name; });

}  // namespace
