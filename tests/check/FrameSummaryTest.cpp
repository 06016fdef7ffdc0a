// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/FrameSummary.h"

namespace {

using check::Health;
using check::SummaryLine;

// Eleven box texts of one frame. Every expectation in the tests below is the output the Check
// gives for exactly these texts, so changing any box changes those expectations.
const check::FrameTexts summarizedFrame{"86",   "A6", "00", "7F", "C0", "1234",
                                        "2B75", "90", "8F", "80", "80"};

// Flattens each line to "label: value state", so a whole summary compares as one vector and a
// mismatch shows every line at once; the value already carries its unit suffix.
std::vector<std::string> states(const std::vector<SummaryLine>& lines) {
    std::vector<std::string> names;
    for (const SummaryLine& line : lines) {
        names.push_back(line.label + ": " + line.value + " " + line.state);
    }
    return names;
}

// The fixture supplies check() and the program state that it runs on. A test that checks twice
// therefore sees the state carried from its first Check.
class FrameSummary : public CheckFixture {};

TEST_F(FrameSummary, NamesEveryClassifiedItemOfACheck) {
    const auto lines = check::summarizeCheck(check(summarizedFrame));
    // Nine lines in panel order: the seven channels, then the memory status with an empty value,
    // then the sun sensor with two numbers as its value.
    EXPECT_EQ(states(lines), (std::vector<std::string>{
                                 "S meter: 1.703 Low",
                                 "Battery voltage: 4.218 [V] UpperLimit",
                                 "Battery current: 0.345 [A] DischargeFault",
                                 "3.3 V bus: 3.227 [V] Normal",
                                 "Solar cell: 4.879 [V] EclipseFault",
                                 "EPS temperature: 25.8 [\x81\x8E] Normal",
                                 "Comm. temperature: 25.8 [\x81\x8E] Normal",
                                 "Memory status:  Read",
                                 "Sun sensor: 144, 143 ImageBrank",
                             }));
    // Health is the coarse grade behind each state. The Low S meter and the UpperLimit battery
    // count as Limit, the two Fault states count as Fault, and Read and ImageBrank count as
    // Normal.
    const std::vector<Health> health{Health::Limit,  Health::Limit,  Health::Fault,
                                     Health::Normal, Health::Fault,  Health::Normal,
                                     Health::Normal, Health::Normal, Health::Normal};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The label is streamed so that a failing comparison names its line.
        EXPECT_EQ(lines[i].health, health[i]) << lines[i].label;
    }
}

// The panel reads a line's unit, and how a screen reader says it, from the channel's row.
TEST_F(FrameSummary, AChannelLineNamesItsUnitAsShownAndAsSpoken) {
    const auto lines = check::summarizeCheck(check(summarizedFrame));
    // Each case pairs a line index with its unit suffix as shown and the words a screen reader
    // says for it; the S meter at index 0 has neither.
    const struct {
        std::size_t line;
        std::string_view unit, spoken;
    } cases[] = {
        {0, "", ""},
        {1, " [V]", "volts"},
        {2, " [A]", "amperes"},
        {5, " [\x81\x8E]", "degrees Celsius"},
    };
    // Guards the indexing below: the seven channel lines must exist before cases up to index 5 are
    // read.
    ASSERT_GE(lines.size(), 7U);
    for (const auto& c : cases) {
        EXPECT_EQ(lines[c.line].unit, c.unit) << lines[c.line].label;
        EXPECT_EQ(lines[c.line].spokenUnit, c.spoken) << lines[c.line].label;
        // The shown unit must also appear inside the value text. For the S meter this holds
        // trivially, since finding an empty string returns 0.
        EXPECT_NE(lines[c.line].value.find(c.unit), std::string::npos) << lines[c.line].label;
    }
}

TEST_F(FrameSummary, FieldsLeftEmptyAreNotCopiedNotStale) {
    // The full frame is checked first, so any value carried over from it would show up in the
    // lines of the next frame.
    check(summarizedFrame);
    // Only the status word box holds text, "FFFF"; the boxes not listed are left empty.
    const auto lines = check::summarizeCheck(check({"", "", "", "", "", "", "FFFF"}));
    for (const SummaryLine& line : lines) {
        // The memory status is decoded from the "FFFF" word and fails. Every other line must be
        // NotCopied with an empty value, not the previous frame's value.
        if (line.label == "Memory status") {
            EXPECT_EQ(line.health, Health::Fault);
        } else {
            EXPECT_EQ(line.health, Health::NotCopied) << line.label;
            EXPECT_EQ(line.value, "") << line.label;
        }
    }
}

TEST_F(FrameSummary, PreviewDecodesOneFieldWithoutTouchingTheProgramState) {
    check(summarizedFrame);
    // A copy of the state after the full frame. It is compared member by member at the end to show
    // that no preview wrote to the state.
    const decoders::ProgramState before = state;
    // The boxes start as the full frame and are edited one at a time, so each preview sees every
    // edit made before it.
    check::FrameTexts boxes = summarizedFrame;
    // With H1 at 8A instead of A6, the preview yields only the battery voltage line: 3.507 V and
    // Normal, instead of 4.218 V at UpperLimit.
    boxes[check::field::H1] = "8A";
    EXPECT_EQ(states(check::previewField(state, boxes, check::field::H1)),
              std::vector<std::string>{"Battery voltage: 3.507 [V] Normal"});
    boxes[check::field::H4] = "80";  // 3.253 V, below this frame's 3.507 V battery
    // The solar cell is judged against the battery voltage in the previewed boxes (the edited H1),
    // not the one stored in the state.
    EXPECT_EQ(check::previewField(state, boxes, check::field::H4)[0].state, "EclipseNormal");
    // From here on, the sun sensor preview of C depends on B, which is tried empty, as a zero word
    // and as a failing word in turn.
    boxes[check::field::B] = "";
    EXPECT_EQ(check::previewField(state, boxes, check::field::C)[0].health, Health::NotCopied)
        << "without B the Check decodes neither C nor D";
    boxes[check::field::B] = "0000";  // sun sensor power off in this frame
    // With the power bit off, the sun sensor reads as Off rather than the ImageBrank state of the
    // full frame.
    EXPECT_EQ(check::previewField(state, boxes, check::field::C)[0].state, "Off");
    // Previewing B itself gives twelve lines, one per part of the status word. The first is the
    // word as four hex digits; the tenth is its sun sensor power flag.
    const auto word = check::previewField(state, boxes, check::field::B);
    ASSERT_EQ(word.size(), 12U);
    EXPECT_EQ(word[0].value, "0000");
    EXPECT_EQ(word[9].label + "=" + word[9].value, "Sun sensor power=OFF");
    boxes[check::field::B] = "FFFF";
    // An "FFFF" word fails, and the fault is carried by the last of B's lines.
    EXPECT_EQ(check::previewField(state, boxes, check::field::B).back().health, Health::Fault);

    // The raw bytes, the carried battery voltage and sun sensor power, and the stored box text
    // must all equal the copy taken before the previews.
    EXPECT_EQ(state.rawH1, before.rawH1);
    EXPECT_EQ(state.rawB, before.rawB);
    EXPECT_EQ(state.lastBatteryVoltage, before.lastBatteryVoltage);
    EXPECT_EQ(state.lastSunSensorPower, before.lastSunSensorPower);
    EXPECT_EQ(state.fieldH1, before.fieldH1);
}

TEST(FieldReading, SaysHowABoxWillBeRead) {
    // Each case gives a box text, whether it is clean, and what will be read instead. Lowercase is
    // clean and is uppercased; short or overlong texts keep their rightmost digits padded with
    // zeros; "zz" reads as 00 and "-1" as FFFF.
    const struct {
        std::size_t field;
        const char* text;
        bool clean;
        const char* readAs;
    } cases[] = {
        {check::field::H0, "8f", true, "8F"},      {check::field::H0, "8?", false, "08"},
        {check::field::H0, "1FF", false, "FF"},    {check::field::H0, "5", false, "05"},
        {check::field::H0, "zz", false, "00"},     {check::field::A, "2b75", true, "2B75"},
        {check::field::B, "12345", false, "2345"}, {check::field::B, "-1", false, "FFFF"},
        {check::field::F, " 80", false, "80"},
    };
    for (const auto& c : cases) {
        const check::FieldReading reading = check::readField(c.field, c.text);
        EXPECT_EQ(reading.clean, c.clean) << c.text;
        EXPECT_EQ(reading.readAs, c.readAs) << c.text;
    }
}

// The dialog's amber box and veskar-decode's warning: one rule, which spares only a box that
// is being typed in for lacking its last digits.
TEST(FieldMark, MarksWhatWillNotBeReadAsItStands) {
    // While a box is being typed in, a short but otherwise valid prefix such as "8" or "2b7" is
    // spared. Any other unclean text is marked either way, and empty text never is.
    const struct {
        std::size_t field;
        const char* text;
        bool markedWhileTyped;
        bool markedOnceLeft;
    } cases[] = {
        {check::field::H0, "", false, false},       {check::field::H0, "8f", false, false},
        {check::field::A, "2B75", false, false},    {check::field::H0, "8", false, true},
        {check::field::A, "2b7", false, true},      {check::field::H0, "8?", true, true},
        {check::field::H0, "zz", true, true},       {check::field::H0, "1FF", true, true},
        {check::field::B, "12345", true, true},     {check::field::B, "-1", true, true},
        {check::field::F, " 80", true, true},       {check::field::F, " 8", true, true},
        {check::field::H0, "\x82\x57", true, true},  // a full-width 8 in code page 932
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check::isMarkedField(c.field, c.text, true), c.markedWhileTyped) << c.text;
        EXPECT_EQ(check::isMarkedField(c.field, c.text, false), c.markedOnceLeft) << c.text;
        // Omitting the last argument gives the once-left answer.
        EXPECT_EQ(check::isMarkedField(c.field, c.text), c.markedOnceLeft) << c.text;
        // A text left as it is is marked exactly when it is neither empty nor clean.
        EXPECT_EQ(c.markedOnceLeft, *c.text != '\0' && !check::readField(c.field, c.text).clean)
            << c.text;
    }
}

}  // namespace
