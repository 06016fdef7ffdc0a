// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "share/ShareFixture.h"
#include "share/SidsForm.h"

namespace {

// The example frame, checked at the fixed time, gives a form whose fields come in a set order; the
// fields are collected as name and value pairs so that the order is compared as well as the
// values.
TEST(SidsForm, FieldsOfTheExampleFrame) {
    Checks checks;
    const auto result = share::sidsForm(exampleStation(), checks.check(exampleFrame), "1.0.0.1");
    ASSERT_TRUE(result.form) << result.notSent;
    const std::string frame = "VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";
    EXPECT_EQ(result.form->frame, frame);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const share::FormField& field : result.form->fields) {
        fields.emplace_back(field.name, field.value);
    }
    const std::vector<std::pair<std::string, std::string>> expected{
        {"noradID", "99999"},
        {"source", "JA1ABC"},
        {"timestamp", "2010-01-02T03:04:05.000Z"},
        {"frame",
         "564F4B412038362041362030302037462043302031323334203242373520393020384620383020"
         "3830"},
        {"locator", "longLat"},
        {"longitude", "139.7E"},
        {"latitude", "35.6N"},
        {"version", "1.0.0.1"}};
    EXPECT_EQ(fields, expected);
    // formBody joins the fields with & in the order given and form-encodes each value, so the
    // timestamp's colons become %3A; the frame value, made only of hexadecimal digits, passes
    // unchanged, so expected[3] is reused.
    EXPECT_EQ(share::formBody(result.form->fields),
              "noradID=99999&source=JA1ABC&timestamp=2010-01-02T03%3A04%3A05.000Z&frame=" +
                  expected[3].second +
                  "&locator=longLat&longitude=139.7E&latitude=35.6N&version=1.0.0.1");
}

TEST(SidsForm, TheFrameIsSentInUpperCaseWithTheFramesOwnTime) {
    Checks checks;
    check::FrameTexts lower = exampleFrame;
    // Lower-case hexadecimal digits in fields 0 and 6 must come back upper case in the frame text
    // that is sent.
    lower[0] = "8a";
    lower[6] = "2b75";
    // The frame carries its own time, 60 seconds after fixedTime, so the timestamp reads 03:05:05
    // rather than the example's 03:04:05.
    const auto result = share::sidsForm(exampleStation(), checks.check(lower, fixedTime + 60), "1");
    ASSERT_TRUE(result.form);
    EXPECT_EQ(result.form->frame, "VOKA 8A A6 00 7F C0 1234 2B75 90 8F 80 80");
    EXPECT_EQ(result.form->timestamp, "2010-01-02T03:05:05.000Z");
}

// One field of the example frame replaced by text, and the reason sidsForm gives for sending
// nothing; field is an index into FrameTexts, and the reasons show index 8 named D, 5 named A and
// 0 named H0.
struct NotSentCase {
    const char* name;
    std::size_t field;
    const char* text;
    const char* reason;
};

class FrameNotSent : public testing::TestWithParam<NotSentCase> {};

TEST_P(FrameNotSent, SaysWhy) {
    Checks checks;
    check::FrameTexts texts = exampleFrame;
    // Only one field differs from the example frame, so the reason names just that field: an empty
    // field counts as not copied, and a field needs its exact count of hexadecimal digits.
    texts[GetParam().field] = GetParam().text;
    const auto result = share::sidsForm(exampleStation(), checks.check(texts), "1");
    EXPECT_FALSE(result.form);
    EXPECT_EQ(result.notSent, GetParam().reason);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SidsForm, FrameNotSent, testing::Values(
    NotSentCase{"FieldNotCopied", 8, "",    "field D was not copied"},
    NotSentCase{"FieldTooShort",  5, "123", "field A reads \"123\", not 4 hexadecimal digits"},
    NotSentCase{"FieldNotHex",    0, "8G",  "field H0 reads \"8G\", not 2 hexadecimal digits"}),
    [](const testing::TestParamInfo<NotSentCase>& info) { return std::string(info.param.name); });
// clang-format on

struct HeardCase {
    const char* name;
    // Set as the recording origin's leastConfidence and compared with floor, which becomes the
    // station's minConfidence.
    double leastConfidence;
    double floor;
    const char* notSent;  // empty when forwarded
};

class HeardInARecording : public testing::TestWithParam<HeardCase> {};

TEST_P(HeardInARecording, IsForwardedFromTheStationsFloor) {
    Checks checks;
    check::FrameOrigin origin{check::FrameOrigin::Kind::Recording, "pass.wav", 0, 12.5};
    origin.leastConfidence = GetParam().leastConfidence;
    const check::CheckRecord& record =
        checks.check(check::Frame{exampleFrame, std::nullopt, origin});
    share::Station station = exampleStation();
    station.minConfidence = GetParam().floor;
    // mayForward and sidsForm must agree: a value at the floor is forwarded, so 0.99 against 0.99
    // is sent, while 0.985 against 0.99 is not, and a lower floor of 0.5 lets 0.62 through.
    EXPECT_EQ(share::mayForward(record.origin, station.minConfidence),
              std::string(GetParam().notSent).empty());
    const auto result = share::sidsForm(station, record, "1");
    EXPECT_EQ(result.form.has_value(), std::string(GetParam().notSent).empty());
    // The reason quotes both numbers as given and is empty whenever the form is made.
    EXPECT_EQ(result.notSent, GetParam().notSent);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SidsForm, HeardInARecording, testing::Values(
    HeardCase{"Sure",              1.0,   0.99, ""},
    HeardCase{"AtTheFloor",        0.99,  0.99, ""},
    HeardCase{"CheckedByHand",     1.0,   1.0,  ""},
    HeardCase{"BelowTheFloor",     0.62,  0.99, "a character heard in the recording is only 0.62 "
                                                "likely, below the station's 0.99; check its amber "
                                                "box by hand"},
    HeardCase{"JustBelow",         0.985, 0.99, "a character heard in the recording is only 0.985 "
                                                "likely, below the station's 0.99; check its amber "
                                                "box by hand"},
    HeardCase{"UnderALowerFloor",  0.62,  0.5,  ""}),
    [](const testing::TestParamInfo<HeardCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SidsForm, Encoding) {
    // formEncoded keeps letters, digits and - . _ *, turns a blank into +, and writes every other
    // byte as % with two upper-case hexadecimal digits, including ~ and each byte of a UTF-8
    // character.
    EXPECT_EQ(share::formEncoded("A z-._*~+&=/:%\xE3\x81\x82"),
              "A+z-._*%7E%2B%26%3D%2F%3A%25%E3%81%82");
    // hemisphereText drops the sign and appends the letter for it: -33.9 with N and S gives 33.9S.
    EXPECT_EQ(share::hemisphereText(-33.9, 'N', 'S'), "33.9S");
    EXPECT_EQ(share::hemisphereText(-56.25, 'E', 'W'), "56.25W");
    // Zero takes the positive letter, and a whole number gets one decimal place, so 11 gives
    // 11.0E.
    EXPECT_EQ(share::hemisphereText(0, 'E', 'W'), "0.0E");
    EXPECT_EQ(share::hemisphereText(11, 'E', 'W'), "11.0E");
}

}  // namespace
