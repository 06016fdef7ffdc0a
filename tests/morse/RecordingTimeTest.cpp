// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "morse/RecordingTime.h"

namespace morse {
namespace {

// parseUtc accepts only the exact shape YYYY-MM-DDTHH:MM:SSZ and gives seconds since 1970-01-01
// UTC, and formatUtc turns such a count back into that text. For example, 2010-01-01 is
// 1262304000, plus one day (86400) plus 3*3600+4*60+5 (11045) gives 1262401445.
TEST(RecordingTime, ParsesAndFormatsUtc) {
    EXPECT_EQ(parseUtc("1970-01-01T00:00:00Z"), 0);
    EXPECT_EQ(parseUtc("2010-01-02T03:04:05Z"), 1262401445);
    // 2024 is a leap year, so February 29 must parse and must format back unchanged.
    EXPECT_EQ(parseUtc("2024-02-29T23:59:59Z"), 1709251199);
    EXPECT_EQ(formatUtc(1262401445), "2010-01-02T03:04:05Z");
    EXPECT_EQ(formatUtc(1709251199), "2024-02-29T23:59:59Z");
    // A time before 1970 must roll the date and clock back: one second before zero is the last
    // second of 1969.
    EXPECT_EQ(formatUtc(-1), "1969-12-31T23:59:59Z");
    // Each input fails on exactly one rule: empty text, no Z, a space in place of T, month 13,
    // February 29 in the common year 2023, hour 24, minute 60, a one-digit month, or a letter in
    // the year.
    for (const char* bad :
         {"", "2010-01-02T03:04:05", "2010-01-02 03:04:05Z", "2010-13-02T03:04:05Z",
          "2023-02-29T00:00:00Z", "2010-01-02T24:00:00Z", "2010-01-02T03:60:05Z",
          "2010-1-02T03:04:05Z", "x010-01-02T03:04:05Z"}) {
        // Streaming the input names the failing text in the test output.
        EXPECT_FALSE(parseUtc(bad)) << bad;
    }
}

// A SatNOGS name is satnogs_, a run of digits, _, then the time with dashes in place of colons,
// then the extension. Any folder before the name is ignored.
TEST(RecordingTime, StartComesFromASatnogsFileName) {
    EXPECT_EQ(startFromFileName("satnogs_8812345_2010-01-02T03-04-05.ogg"), 1262401445);
    EXPECT_EQ(startFromFileName("/data/passes/satnogs_1_2010-01-02T03-04-05.wav"), 1262401445);
    for (const char* other :
         {"pass.ogg", "satnogs_x1_2010-01-02T03-04-05.ogg", "satnogs__2010-01-02T03-04-05.ogg",
          "satnogs_12_2010-01-02T03:04:05.ogg", "satnogs_12_2010-01-32T03-04-05.ogg",
          "satnogs_12_2010-01-02T03-04-05x.ogg", "satnogs_12_2010-01-02T03-04-05.ogg/pass.ogg"}) {
        // A name with no prefix, a letter in or no digits for the number, colons in the time, day
        // 32, or text after the seconds gives no start. So does a matching name that sits in a
        // folder rather than at the end of the path.
        EXPECT_FALSE(startFromFileName(other)) << other;
    }
}

// The veskar_ form has no number before the time, but may carry _ and digits after it. That suffix
// is ignored, so both names give the same start.
TEST(RecordingTime, StartComesFromTheNameOfAPassVeskarRecorded) {
    EXPECT_EQ(startFromFileName("veskar_2010-01-02T03-04-05.flac"), 1262401445);
    EXPECT_EQ(startFromFileName("/srv/passes/veskar_2010-01-02T03-04-05_2.flac"), 1262401445);
    for (const char* other :
         {"veskar_2010-01-02T03-04-05x.flac", "veskar_2010-01-02T03-04-05_.flac",
          "veskar_2010-01-02T03-04-05_2x.flac", "veskar_.flac", "veskar_2010-01-02.flac"}) {
        EXPECT_FALSE(startFromFileName(other)) << other;
    }
    // recordingStart tells a name that fits the pattern but holds no real date apart from a name
    // of another form. It gives no start, but gives a reason.
    const RecordingStart impossible = recordingStart("veskar_2026-02-30T00-00-00.flac");
    EXPECT_FALSE(impossible.start);
    EXPECT_EQ(impossible.problem,
              "the start in the file name cannot be used: February 2026 has no day 30");
}

// A SatNOGS name whose time is no real one, or too late for its frames' times to fit in
// four-digit years, gives no start and says why.
struct NameCase {
    // Names the generated test, through the lambda in INSTANTIATE_TEST_SUITE_P and through
    // PrintTo.
    const char* name;
    const char* path;
    // The reason alone, without the fixed prefix that recordingStart puts before it.
    const char* problem;
};

// Lets googletest print a failing case by its name.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordingName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RecordingName, GivesNoStartAndSaysWhy) {
    const NameCase& c = GetParam();
    const RecordingStart start = recordingStart(c.path);
    EXPECT_FALSE(start.start);
    // startFromFileName must reject the same names, so the two functions never disagree on a
    // start.
    EXPECT_FALSE(startFromFileName(c.path));
    EXPECT_EQ(start.problem,
              std::string("the start in the SatNOGS file name cannot be used: ") + c.problem);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(RecordingTime, RecordingName, ::testing::Values(
    NameCase{"ImpossibleDateAndTime", "satnogs_1_2026-02-30T25-61-61.ogg",
             "February 2026 has no day 30"},
    NameCase{"Month13",       "satnogs_1_2026-13-01T00-00-00.ogg", "there is no month 13"},
    NameCase{"Month0",        "satnogs_1_2026-00-01T00-00-00.ogg", "there is no month 00"},
    NameCase{"Day0",          "satnogs_1_2026-01-00T00-00-00.ogg", "January 2026 has no day 00"},
    NameCase{"February29",    "satnogs_1_2100-02-29T00-00-00.ogg", "February 2100 has no day 29"},
    NameCase{"April31",       "satnogs_1_2026-04-31T00-00-00.ogg", "April 2026 has no day 31"},
    NameCase{"Hour24",        "satnogs_1_2026-01-01T24-00-00.ogg", "there is no hour 24 (00 to 23)"},
    NameCase{"Minute60",      "satnogs_1_2026-01-01T00-60-00.ogg",
             "there is no minute 60 (00 to 59)"},
    NameCase{"LeapSecond",    "satnogs_1_2016-12-31T23-59-60.ogg",
             "second 60 is a leap second, which a frame's time cannot hold"},
    NameCase{"Second61",      "satnogs_1_2026-01-01T00-00-61.ogg",
             "there is no second 61 (00 to 59)"},
    NameCase{"LastDayOfYear9999", "satnogs_1_9999-12-31T00-00-00.ogg",
             "a recording that starts after 9999-12-30T23:59:59Z could run into the year 10000, "
             "which no line can carry"},
    NameCase{"TimeOfAnotherShape", "/p/satnogs_12_2010-01-02T03:04:05.ogg",
             "the time is not of the form YYYY-MM-DDTHH-MM-SS"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RecordingTime, OtherNamesGiveNeitherStartNorProblem) {
    // Names that are not SatNOGS names are no error: they give neither a start nor a reason.
    for (const char* other : {"pass.ogg", "satnogs_x1_2010-01-02T03-04-05.ogg", "satnogs.ogg"}) {
        const RecordingStart start = recordingStart(other);
        EXPECT_FALSE(start.start) << other;
        EXPECT_EQ(start.problem, "") << other;
    }
    // A real leap-day start gives the start and an empty reason.
    const RecordingStart good = recordingStart("satnogs_1_2024-02-29T23-59-59.ogg");
    EXPECT_EQ(good.start, 1709251199);
    EXPECT_EQ(good.problem, "");
}

// latestUtc is the last second of 9999. latestStart is exactly one day earlier, so the frames of a
// recording up to 86400 s long still have four-digit years.
TEST(RecordingTime, NoTimeGoesPastTheYear9999) {
    EXPECT_EQ(formatUtc(latestUtc), "9999-12-31T23:59:59Z");
    EXPECT_EQ(formatUtc(latestStart), "9999-12-30T23:59:59Z");
    EXPECT_EQ(parseUtc("9999-12-30T23:59:59Z"), latestStart);
    // parseUtc itself refuses any time after latestStart.
    EXPECT_FALSE(parseUtc("9999-12-31T00:00:00Z"));
    // startFromText gives the bare reason, without the file-name prefix that recordingStart adds.
    EXPECT_EQ(startFromText("9999-12-31T23:59:59Z").problem,
              "a recording that starts after 9999-12-30T23:59:59Z could run into the year "
              "10000, which no line can carry");
    EXPECT_EQ(startFromText("2026-02-30T00:00:00Z").problem, "February 2026 has no day 30");
    // timeInRecording adds the offset and rounds it to the nearest second. 86400.4 rounds down to
    // latestUtc, while 86400.6 rounds up past it and gives nothing.
    EXPECT_EQ(timeInRecording(latestStart, 86400.0), latestUtc);
    EXPECT_EQ(timeInRecording(latestStart, 86400.4), latestUtc);
    EXPECT_FALSE(timeInRecording(latestStart, 86400.6));
    // A huge offset gives no time rather than wrapping.
    EXPECT_FALSE(timeInRecording(latestStart, 1e300));
    // 1262401445 plus 12.3 rounds to 1262401457.
    EXPECT_EQ(timeInRecording(1262401445, 12.3), 1262401457);
}

}  // namespace
}  // namespace morse
