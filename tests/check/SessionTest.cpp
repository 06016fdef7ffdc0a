// SPDX-License-Identifier: MIT
#include "check/Session.h"
#include "check/writers/CsvWriter.h"
#include "check/writers/JsonWriter.h"

#include <gtest/gtest.h>

#include "check/CheckFixture.h"
#include "check/DecodePlan.h"
#include "check/FrameSummary.h"
#include "check/UtcTime.h"

namespace {

using check::Frame;
using check::FrameTexts;

// Formats a time as the report's heading writes it, so a test can search a block for "Input at "
// followed by this text.
std::string headingText(std::time_t time) {
    std::string text;
    check::appendUtc(text, time);
    return text;
}

// Each test gets a session built without a profile, reporting to a RecordingNotifier, with a clock
// that always returns fixedTime.
class Session : public testing::Test {
  protected:
    RecordingNotifier notifier;
    check::Session session{notifier, [] { return fixedTime; }};
};

TEST_F(Session, KeepsEveryCheckWithItsTimeTextsFrameAndError) {
    // Only the status word "FFFF" and the two sun sensor boxes are filled. The word fails, so the
    // Check records an error and leaves the sun sensor undecoded.
    const FrameTexts failing{"", "", "", "", "", "", "FFFF", "5A", "3C", "", ""};
    // A frame without a time of its own is stamped with the session's clock.
    session.check(Frame{exampleFrame, {}, {}});
    // This frame carries its own time, one minute after the clock.
    session.check(Frame{failing, fixedTime + 60, {}});

    const auto& history = session.history();
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[0].decoded.time, fixedTime);
    EXPECT_EQ(history[0].texts, exampleFrame);
    EXPECT_EQ(history[0].decoded.sMeter->raw, 0x86);
    EXPECT_FALSE(history[0].decodingError);
    EXPECT_EQ(history[1].decoded.time, fixedTime + 60) << "a frame's own time wins";
    // The error names the failing item and its decoder function. The status word still holds its
    // raw 0xFFFF, while the sun sensor that depends on it stays empty.
    EXPECT_EQ(history[1].decodingError, "memoryStatus error @ getMemoryStatus");
    EXPECT_EQ(history[1].decoded.statusWord->field, 0xFFFF);
    EXPECT_FALSE(history[1].decoded.sunSensor);
}

TEST_F(Session, AppendsTheSameBlocksAsTheCheckOperation) {
    // runCheck on a separate state and result string serves as the reference output.
    decoders::ProgramState state;
    std::string expected;
    // Both frames run in the same order on both sides, so state carried from the first frame
    // reaches the second on each side alike.
    for (const FrameTexts& texts : {exampleFrame, FrameTexts{"FF", "", "78"}}) {
        check::runCheck(
            state, expected, texts, [] { return fixedTime; }, notifier);
        session.check(Frame{texts, {}, {}});
        // rfind lands on the heading of the latest block, because each Check starts its block with
        // "Input at ".
        EXPECT_EQ(session.lastBlock(), expected.substr(expected.rfind("Input at ")));
    }
    EXPECT_EQ(session.resultText(), expected);
}

TEST_F(Session, TellsEveryListenerOfEveryCheckOnce) {
    std::vector<std::time_t> heard;
    // Listeners receive each record as its Check finishes, in order. The second frame's own time
    // of 5 shows that the clock was not used for it.
    session.addListener([&heard](const check::CheckRecord& r) { heard.push_back(r.decoded.time); });
    session.check(Frame{exampleFrame, {}, {}});
    session.check(Frame{exampleFrame, 5, {}});
    EXPECT_EQ(heard, (std::vector<std::time_t>{fixedTime, 5}));
}

TEST_F(Session, AFrameHeardEarlierKeepsItsTimeButTheHeadingShowsTheCheck) {
    // The frame was heard one hour before the Check.
    const std::time_t heard = fixedTime - 3600;
    // Heading::CheckTime keeps the frame's own time in the decoded record but heads the report
    // block with the clock's time.
    session.check(Frame{exampleFrame, heard, {}, check::Heading::CheckTime});
    EXPECT_EQ(session.history().back().decoded.time, heard);
    EXPECT_EQ(session.history().back().headingTime, fixedTime);

    decoders::ProgramState state;
    std::string typed;
    check::runCheck(
        state, typed, exampleFrame, [] { return fixedTime; }, notifier);
    EXPECT_EQ(session.resultText(), typed) << "the block of a typed Check, at the Check's time";
}

// What the dialog says of a Check comes from its record: the time its heading shows and the
// tally of its items' health, never read back from the report.
TEST_F(Session, TheRecordKeepsItsHeadingsTimeAndItsHealthTally) {
    // A default FrameTexts has every box empty.
    const FrameTexts nothing{};
    const FrameTexts lowBattery{"86", "FF"};  // S meter and battery voltage
    // Tallies are given as faults, limits and copied items. The full frame has the summary's two
    // Fault and two Limit lines among nine copied items; "86" and "FF" give two copied items, both
    // at a limit.
    const struct {
        const char* name;
        Frame frame;
        std::time_t headingTime;
        check::HealthTally tally;
    } cases[] = {
        {"typed", Frame{exampleFrame, {}, {}}, fixedTime, {2, 2, 9}},
        {"logged", Frame{exampleFrame, fixedTime + 60, {}}, fixedTime + 60, {2, 2, 9}},
        {"heard earlier",
         Frame{exampleFrame, 5, {}, check::Heading::CheckTime},
         fixedTime,
         {2, 2, 9}},
        {"nothing copied", Frame{nothing, {}, {}}, fixedTime, {0, 0, 0}},
        {"two at a limit", Frame{lowBattery, {}, {}}, fixedTime, {0, 2, 2}},
    };
    for (const auto& c : cases) {
        // One session takes every case in turn, so each heading is looked for in lastBlock rather
        // than in the whole report.
        const check::CheckRecord& record = session.check(c.frame);
        EXPECT_EQ(record.headingTime, c.headingTime) << c.name;
        const std::string_view block = session.lastBlock();
        // The heading must show headingTime: the clock for typed and heard-earlier frames, and the
        // frame's own time for a logged one.
        EXPECT_NE(block.find("Input at " + headingText(c.headingTime)), std::string::npos)
            << c.name;
        const check::HealthTally tally = check::healthTally(record);
        EXPECT_EQ(tally.faults, c.tally.faults) << c.name;
        EXPECT_EQ(tally.limits, c.tally.limits) << c.name;
        EXPECT_EQ(tally.copied, c.tally.copied) << c.name;
    }
}

TEST_F(Session, ClearEmptiesTheResultButKeepsRawAndCarriedValues) {
    session.check(Frame{exampleFrame, {}, {}});
    // Clear drops the report text and the stored box texts. It keeps the raw bytes and carried
    // values that the next Check builds on, and it keeps the history.
    session.clear();
    EXPECT_TRUE(session.resultText().empty());
    EXPECT_TRUE(session.programState().fieldH0.empty());
    EXPECT_EQ(session.programState().rawH0, 0x86);
    EXPECT_EQ(session.programState().lastSunSensorPower, 1);
    EXPECT_EQ(session.history().size(), 1U) << "the run's history outlives Clear";
}

// A run without history decodes every frame into one record: clearing it must empty every
// item the last frame filled, or a field left empty would show the frame before's value.
TEST(DecodedFrame, ClearedIsAsNew) {
    SilentNotifier quiet;
    // The Table profile keeps no history, so the session reuses one record from frame to frame.
    check::Session session(
        quiet, [] { return fixedTime; }, check::Session::Profile::Table);
    // The decoded frame is copied out of the record, so clearing the copy leaves the session
    // untouched.
    decoders::DecodedFrame decoded = session.check(Frame{exampleFrame, {}, {}}).decoded;
    ASSERT_TRUE(decoded.sunSensor && decoded.statusWord && decoded.communicationTemperature);
    // Without this guard, a frame already equal to a fresh one would pass even if clear did
    // nothing.
    ASSERT_NE(decoded, decoders::DecodedFrame{});
    decoded.clear();
    EXPECT_EQ(decoded, decoders::DecodedFrame{});
}

// Each use of a run gets what it reads, and no use can get a run that fills neither its
// report nor its columns.
TEST(SessionProfile, EachUseGetsWhatItReads) {
    using Profile = check::Session::Profile;
    // Per the cases, Dialog keeps history, report and items; Report only writes the report; Table
    // only decodes the items.
    const struct {
        const char* use;
        Profile profile;
        bool history, report, items;
    } cases[] = {
        {"dialog", Profile::Dialog, true, true, true},
        {"report", Profile::Report, false, true, false},
        {"table", Profile::Table, false, false, true},
    };
    for (const auto& c : cases) {
        SilentNotifier quiet;
        check::Session session(
            quiet, [] { return fixedTime; }, c.profile);
        const check::CheckRecord& record = session.check(Frame{exampleFrame, {}, {}});
        EXPECT_EQ(session.history().size(), c.history ? 1U : 0U) << c.use;
        EXPECT_EQ(!session.resultText().empty(), c.report) << c.use;
        EXPECT_EQ(record.decoded.sMeter.has_value(), c.items) << c.use;
        EXPECT_TRUE(c.report || c.items) << c.use;
    }
}

TEST(SessionWithoutHistory, KeepsOnlyTheLatestCheck) {
    SilentNotifier quiet;
    check::Session session(
        quiet, [] { return fixedTime; }, check::Session::Profile::Table);
    // With no history kept, the returned record is the only place the Check's items can be read.
    const check::CheckRecord& record = session.check(Frame{exampleFrame, {}, {}});
    EXPECT_TRUE(session.history().empty());
    EXPECT_EQ(record.decoded.sMeter->raw, 0x86);
}

// A run that only writes the report leaves the decoded items empty, and its report, its
// carried values and its errors are those of a run that fills them.
TEST(SessionWithoutDecodedItems, WritesTheSameReport) {
    SilentNotifier quiet;
    // Built without a profile, this session fills both the items and the report, and it is the
    // reference for the report-only run.
    check::Session filled(quiet, [] { return fixedTime; });
    check::Session reportOnly(
        quiet, [] { return fixedTime; }, check::Session::Profile::Report);
    const FrameTexts failing{"", "", "", "", "", "", "FFFF", "5A", "3C", "", ""};
    // The failing frame sits between two full ones, so carried values and errors after a failure
    // must match as well.
    for (const FrameTexts& texts : {exampleFrame, failing, exampleFrame}) {
        const check::CheckRecord& expected = filled.check(Frame{texts, {}, {}});
        const check::CheckRecord& record = reportOnly.check(Frame{texts, {}, {}});
        EXPECT_FALSE(record.decoded.sMeter);
        EXPECT_FALSE(record.decoded.statusWord);
        // Even with its items left empty, the record's time is set from the clock.
        EXPECT_EQ(record.decoded.time, fixedTime);
        EXPECT_EQ(record.decodingError, expected.decodingError);
    }
    EXPECT_EQ(reportOnly.resultText(), filled.resultText());
    EXPECT_EQ(reportOnly.programState().lastSunSensorPower,
              filled.programState().lastSunSensorPower);
}

// A session that keeps no history reuses one record: a frame's items must not carry over to
// the next frame that leaves their fields empty, in any output.
TEST(SessionWithoutHistory, EmptiesTheItemsOfTheFrameBefore) {
    SilentNotifier quiet;
    check::Session reusing(
        quiet, [] { return fixedTime; }, check::Session::Profile::Table);
    // Only the status word is copied; every other item must come out empty, not as the full
    // frame's value.
    const FrameTexts onlyB{"", "", "", "", "", "", "2B75", "", "", "", ""};
    reusing.check(Frame{exampleFrame, {}, {}});
    const check::CheckRecord& record = reusing.check(Frame{onlyB, {}, {}});
    // A fresh session that never saw the full frame gives the expected output.
    check::Session fresh(quiet, [] { return fixedTime; });
    const check::CheckRecord& expected = fresh.check(Frame{onlyB, {}, {}});
    // Both writers are compared, so an item left over from the earlier frame would show in either
    // output.
    EXPECT_EQ(check::csvRow(record), check::csvRow(expected));
    EXPECT_EQ(check::jsonObject(record), check::jsonObject(expected));
}

// The preview of a box and the Check of the same boxes follow one plan, so the panel line of
// a field while typing is the line the Check gives it.
struct PreviewCase {
    const char* name;
    FrameTexts boxes;
};

class PreviewMatchesCheck : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewMatchesCheck, ForEveryItemOfThePanel) {
    SilentNotifier quiet;
    // Both sessions start alike, so each preview runs on the state that the Check starts from.
    check::Session previewed(quiet, [] { return fixedTime; });
    check::Session checked(quiet, [] { return fixedTime; });
    const FrameTexts& boxes = GetParam().boxes;
    const auto lines = check::summarizeCheck(checked.check(Frame{boxes, {}, {}}));

    // The panel's lines: the seven channels, the memory status, the sun sensor.
    const std::array<std::size_t, 7> channelFields{
        check::field::H0, check::field::H1, check::field::H2, check::field::H3,
        check::field::H4, check::field::E,  check::field::F};
    // The first seven summary lines are the channels in this order, so line i pairs with
    // channelFields[i].
    for (std::size_t i = 0; i < channelFields.size(); ++i) {
        const auto preview = previewed.preview(boxes, channelFields[i]);
        ASSERT_EQ(preview.size(), 1U);
        EXPECT_EQ(preview[0].value, lines[i].value) << lines[i].label;
        EXPECT_EQ(preview[0].state, lines[i].state) << lines[i].label;
        EXPECT_EQ(preview[0].health, lines[i].health) << lines[i].label;
    }
    // Both C and D preview as the sun sensor line, index 8 of the summary; only its state and its
    // health are compared.
    for (const std::size_t field : {check::field::C, check::field::D}) {
        const auto sun = previewed.preview(boxes, field);
        EXPECT_EQ(sun[0].state, lines[8].state);
        EXPECT_EQ(sun[0].health, lines[8].health);
    }
}

// The cases include a solar cell judged against the battery voltage in the same boxes, sun sensor
// boxes with no status word or a failing one, and all boxes empty. The lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Frames, PreviewMatchesCheck,
    testing::Values(PreviewCase{"Full", exampleFrame},
                    PreviewCase{"SolarCellWithBatteryOfThisFrame",
                                {"", "70", "", "", "60", "", "", "", "", "", ""}},
                    PreviewCase{"SunSensorWithoutB", {"", "", "", "", "", "", "", "90", "8F"}},
                    PreviewCase{"SunSensorWithFailingB",
                                {"", "", "", "", "", "", "FFFF", "5A", "3C", "", ""}},
                    PreviewCase{"Empty", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
