// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "share/Locator.h"
#include "share/ShareFixture.h"
#include "share/Station.h"
#include "share/StationFile.h"

namespace {

using share::StationForm;

// A field's text and whether it is accepted.
struct FieldCase {
    const char* name;
    // Any function that takes the text and returns the kept value as a string or a problem; the
    // wrappers below bring the numeric checks into this form.
    share::Checked<std::string> (*check)(std::string_view);
    const char* text;
    const char* accepted;  // the value as kept, or nullptr when refused
};

// Turns the checked latitude back into text with degreesText so the table can compare it: "33.9S"
// is kept as -33.9 and shown as "-33.9".
share::Checked<std::string> latitudeText(std::string_view text) {
    const auto checked = share::checkLatitude(text);
    return {checked.value ? std::optional(share::degreesText(*checked.value)) : std::nullopt,
            checked.problem};
}
share::Checked<std::string> longitudeText(std::string_view text) {
    const auto checked = share::checkLongitude(text);
    return {checked.value ? std::optional(share::degreesText(*checked.value)) : std::nullopt,
            checked.problem};
}
// The NORAD number is compared in decimal; the cases refuse 0, 100000, empty text and a decimal
// fraction.
share::Checked<std::string> noradText(std::string_view text) {
    const auto checked = share::checkNoradId(text);
    return {checked.value ? std::optional(std::to_string(*checked.value)) : std::nullopt,
            checked.problem};
}

// An empty floor gives the default, shown as 0.99, blanks around the number are dropped, and the
// cases refuse values above 1, below 0, with a percent sign, or nan.
share::Checked<std::string> floorText(std::string_view text) {
    const auto checked = share::checkMinConfidence(text);
    return {checked.value ? std::optional(share::degreesText(*checked.value)) : std::nullopt,
            checked.problem};
}

const std::string longestUrl = "https://example.org/" + std::string(2048 - 20, 'a');
const std::string tooLongUrl = longestUrl + "a";
const std::string hugeUrl = "https://example.org/" + std::string(10 << 20, 'a');

class FieldCheck : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldCheck, AcceptsOrRefusesWithAMessage) {
    const FieldCase& c = GetParam();
    // Call signs are upper-cased; a locator's first four characters are upper-cased and its fifth
    // and sixth lower-cased; an empty frequency is accepted as not given.
    const share::Checked<std::string> checked = c.check(c.text);
    // Every refusal must carry a non-empty problem so that it can be reported.
    if (c.accepted != nullptr) {
        ASSERT_TRUE(checked.value) << checked.problem;
        EXPECT_EQ(*checked.value, c.accepted);
    } else {
        EXPECT_FALSE(checked.value);
        EXPECT_FALSE(checked.problem.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Station, FieldCheck, testing::Values(
    FieldCase{"CallSign",              share::checkCallSign, "ja1abc",      "JA1ABC"},
    FieldCase{"CallSignWithSuffix",    share::checkCallSign, "JA1ABC/P",    "JA1ABC/P"},
    FieldCase{"CallSignWithoutDigit",  share::checkCallSign, "JAABC",       nullptr},
    FieldCase{"CallSignWithBlank",     share::checkCallSign, "JA1 ABC",     nullptr},
    FieldCase{"CallSignEmptySuffix",   share::checkCallSign, "JA1ABC/",     nullptr},
    FieldCase{"CallSignEmpty",         share::checkCallSign, "",            nullptr},
    FieldCase{"Locator4",              share::checkLocator,  "PM95",        "PM95"},
    FieldCase{"Locator6AnyCase",       share::checkLocator,  "pm95VQ",      "PM95vq"},
    FieldCase{"Locator8",              share::checkLocator,  "PM95vq12",    "PM95vq12"},
    FieldCase{"Locator5",              share::checkLocator,  "PM95v",       nullptr},
    FieldCase{"LocatorFieldPastR",     share::checkLocator,  "SM95",        nullptr},
    FieldCase{"LocatorSubsquarePastX", share::checkLocator,  "PM95yq",      nullptr},
    FieldCase{"Latitude",              latitudeText,         "35.6",        "35.6"},
    FieldCase{"LatitudeSouth",         latitudeText,         "33.9S",       "-33.9"},
    FieldCase{"LatitudePole",          latitudeText,         "-90",         "-90"},
    FieldCase{"LatitudePastPole",      latitudeText,         "90.5",        nullptr},
    FieldCase{"LatitudeNotANumber",    latitudeText,         "north",       nullptr},
    FieldCase{"LatitudeSignAndLetter", latitudeText,         "-35N",        nullptr},
    FieldCase{"Longitude",             longitudeText,        "139.7E",      "139.7"},
    FieldCase{"LongitudeWest",         longitudeText,        "-180",        "-180"},
    FieldCase{"LongitudePast180",      longitudeText,        "180.1",       nullptr},
    FieldCase{"Norad",                 noradText,            "99999",       "99999"},
    FieldCase{"NoradZero",             noradText,            "0",           nullptr},
    FieldCase{"NoradTooLarge",         noradText,            "100000",      nullptr},
    FieldCase{"NoradEmpty",            noradText,            "",            nullptr},
    FieldCase{"NoradDecimal",          noradText,            "12.5",        nullptr},
    FieldCase{"Frequency",             share::checkFrequency, "437.375",    "437.375"},
    FieldCase{"FrequencyNotGiven",     share::checkFrequency, "",           ""},
    FieldCase{"FrequencyNegative",     share::checkFrequency, "-437",       nullptr},
    FieldCase{"Floor",                 floorText,            "0.95",        "0.95"},
    FieldCase{"FloorNotGiven",         floorText,            "",            "0.99"},
    FieldCase{"FloorOne",              floorText,            "1",           "1"},
    FieldCase{"FloorZero",             floorText,            " 0 ",         "0"},
    FieldCase{"FloorAboveOne",         floorText,            "1.01",        nullptr},
    FieldCase{"FloorNegative",         floorText,            "-0.1",        nullptr},
    FieldCase{"FloorPercent",          floorText,            "99%",         nullptr},
    FieldCase{"FloorNotANumber",       floorText,            "nan",         nullptr},
    FieldCase{"UrlHttps",              share::checkUrl,      "https://example.org/t/", "https://example.org/t/"},
    FieldCase{"UrlHttp",               share::checkUrl,      "http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
    FieldCase{"UrlFtp",                share::checkUrl,      "ftp://example.org/",     nullptr},
    FieldCase{"UrlWithoutHost",        share::checkUrl,      "https:///t",             nullptr},
    FieldCase{"UrlNotAscii",           share::checkUrl,      "https://b\xC3\xBC" "cher.example/", nullptr},
    FieldCase{"UrlWithBlank",          share::checkUrl,      "https://exa mple.org/",  nullptr},
    FieldCase{"UrlOfTheLongestLength", share::checkUrl,      longestUrl.c_str(),       longestUrl.c_str()},
    FieldCase{"UrlTooLong",            share::checkUrl,      tooLongUrl.c_str(),       nullptr},
    FieldCase{"UrlOfTenMegabytes",     share::checkUrl,      hugeUrl.c_str(),          nullptr}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });
// clang-format on

struct LocatorCase {
    const char* name;
    double latitude, longitude;
    const char* locator;
};

class LocatorOfPosition : public testing::TestWithParam<LocatorCase> {};

TEST_P(LocatorOfPosition, GivesTheSquareAndItsCentreLiesInIt) {
    const LocatorCase& c = GetParam();
    // locatorOf with 6 gives the six-character locator; the centre of that square must map back to
    // it, and the square must contain the original position.
    const std::string locator = share::locatorOf({c.latitude, c.longitude}, 6);
    EXPECT_EQ(locator, c.locator);
    const auto centre = share::centreOf(locator);
    ASSERT_TRUE(centre);
    EXPECT_EQ(share::locatorOf(*centre, 6), locator);
    // The edges fall into the outermost squares: 90 N 180 E gives RR99xx and 90 S 180 W gives
    // AA00aa.
    EXPECT_TRUE(share::contains(locator, {c.latitude, c.longitude}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locator, LocatorOfPosition, testing::Values(
    LocatorCase{"Tokyo",       35.6,    139.7,   "PM95uo"},
    LocatorCase{"Munich",      48.1467, 11.6083, "JN58td"},
    LocatorCase{"SouthWest",  -34.9,   -56.2,    "GF15vc"},
    LocatorCase{"NorthEastEdge", 90.0, 180.0,    "RR99xx"},
    LocatorCase{"SouthWestEdge", -90.0, -180.0,  "AA00aa"}),
    [](const testing::TestParamInfo<LocatorCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(Locator, CentreOfASquare) {
    // For JN58, J and N are letters 9 and 13 counting from A as 0, giving 0 E and 40 N for the
    // field; the digits 5 and 8 add 10 degrees of longitude and 8 of latitude, and the square
    // spans 2 by 1 degrees, so its centre is 11.0 E, 48.5 N.
    const auto centre = share::centreOf("JN58");
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->latitude, 48.5);
    EXPECT_DOUBLE_EQ(centre->longitude, 11.0);
    // Eight characters add a digit pair, giving JN58td25 for the Munich position.
    EXPECT_EQ(share::locatorOf({48.1467, 11.6083}, 8), "JN58td25");
}

// A locator as it is typed: what may still become one is not yet wrong.
struct LocatorTyped {
    const char* name;
    const char* text;
    share::LocatorEntry entry;
};

class LocatorBeingTyped : public testing::TestWithParam<LocatorTyped> {};

TEST_P(LocatorBeingTyped, IsPartialWholeOrWrong) {
    // Lengths 4, 6 and 8 with every character in range are Whole; shorter or odd-length prefixes
    // that could still become a locator are Partial; a character out of its range, or a ninth
    // character, is Wrong at once.
    EXPECT_EQ(share::locatorEntry(GetParam().text), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Locator, LocatorBeingTyped,
    testing::Values(LocatorTyped{"Empty", "", share::LocatorEntry::Empty},
                    LocatorTyped{"OneLetter", "p", share::LocatorEntry::Partial},
                    LocatorTyped{"ThreeCharacters", "PM9", share::LocatorEntry::Partial},
                    LocatorTyped{"Square", "PM95", share::LocatorEntry::Whole},
                    LocatorTyped{"SubsquareOfFive", "PM95u", share::LocatorEntry::Partial},
                    LocatorTyped{"Subsquare", "pm95UO", share::LocatorEntry::Whole},
                    LocatorTyped{"ExtendedOfSeven", "PM95uo1", share::LocatorEntry::Partial},
                    LocatorTyped{"Extended", "PM95uo12", share::LocatorEntry::Whole},
                    LocatorTyped{"FieldBeyondR", "ZZ99", share::LocatorEntry::Wrong},
                    LocatorTyped{"LetterForADigit", "PMA", share::LocatorEntry::Wrong},
                    LocatorTyped{"SubsquareBeyondX", "PM95uy", share::LocatorEntry::Wrong},
                    LocatorTyped{"NineCharacters", "PM95uo123", share::LocatorEntry::Wrong}),
    [](const auto& info) { return std::string(info.param.name); });

// The position as the report gives it: no more precise than what the operator gave.
struct PositionShown {
    const char* name;
    // form is the station as typed; latitude and longitude are the texts positionTexts must give
    // for it.
    StationForm form;
    const char* latitude;
    const char* longitude;
};

// Only the locator and the two coordinates vary; the call sign, NORAD number 1 and the remaining
// fields stay fixed and valid.
StationForm positionForm(const char* locator, const char* latitude, const char* longitude) {
    return {"JA1ABC", locator, latitude, longitude, "1", "", {}, false, ""};
}

class PositionOfTheReport : public testing::TestWithParam<PositionShown> {};

TEST_P(PositionOfTheReport, CarriesThePrecisionGiven) {
    const auto checked = share::checkStation(GetParam().form);
    ASSERT_TRUE(checked.station);
    // From a locator alone the centre is shown with one decimal for four characters, two for six
    // and three for eight; typed coordinates keep their own digits and trailing zeros, and a
    // hemisphere letter replaces the sign.
    const share::PositionTexts shown = share::positionTexts(*checked.station);
    EXPECT_EQ(shown.latitude, GetParam().latitude);
    EXPECT_EQ(shown.longitude, GetParam().longitude);
    // Saved and read back, the station says the same.
    const auto parsed = share::parseStationFile(share::stationFileText(*checked.station));
    ASSERT_TRUE(parsed.form) << parsed.problem;
    const auto again = share::checkStation(*parsed.form);
    ASSERT_TRUE(again.station);
    EXPECT_EQ(share::positionTexts(*again.station).latitude, GetParam().latitude);
    EXPECT_EQ(share::positionTexts(*again.station).longitude, GetParam().longitude);
}

INSTANTIATE_TEST_SUITE_P(
    Station, PositionOfTheReport,
    testing::Values(
        PositionShown{"SixCharacterLocator", positionForm("PM95uo", "", ""), "35.60N", "139.71E"},
        PositionShown{"FourCharacterLocator", positionForm("PM95", "", ""), "35.5N", "139.0E"},
        PositionShown{"EightCharacterLocator", positionForm("PM95uo12", "", ""), "35.594N",
                      "139.679E"},
        PositionShown{"SouthWestLocator", positionForm("GF15vc", "", ""), "34.90S", "56.21W"},
        // Files of earlier releases kept the locator's centre to the last bit.
        PositionShown{"CentreKeptExactly",
                      positionForm("PM95uo", "35.60416666666667", "139.70833333333331"), "35.60N",
                      "139.71E"},
        PositionShown{"TypedWithTheLocator", positionForm("PM95uo", "35.6", "139.7"), "35.6N",
                      "139.7E"},
        PositionShown{"TypedAlone", positionForm("", "35.61234", "139.7"), "35.61234N", "139.7E"},
        PositionShown{"TypedWithZeros", positionForm("", "-33.90", "151.20"), "33.90S", "151.20E"},
        PositionShown{"TypedWithHemispheres", positionForm("", "33.9s", "56.2W"), "33.9S", "56.2W"},
        PositionShown{"TypedWhole", positionForm("", "36", "140"), "36N", "140E"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Station, PositionFromTheLocatorAlone) {
    // Without coordinates the position is the centre of PM95, 35.5 N 139.0 E, and the locator
    // stays as typed at four characters.
    const auto checked = share::checkStation({"JA1ABC", "PM95", "", "", "1", "", {}, false, ""});
    ASSERT_TRUE(checked.station);
    EXPECT_DOUBLE_EQ(checked.station->position.latitude, 35.5);
    EXPECT_DOUBLE_EQ(checked.station->position.longitude, 139.0);
    EXPECT_EQ(checked.station->locator, "PM95");
}

TEST(Station, LocatorFromThePositionAlone) {
    const auto checked =
        share::checkStation({"JA1ABC", "", "35.6", "139.7", "1", "", {}, false, ""});
    ASSERT_TRUE(checked.station);
    // Without a locator, one of six characters is derived from the position.
    EXPECT_EQ(checked.station->locator, "PM95uo");
}

TEST(Station, EveryProblemIsNamed) {
    // Every field but the coordinates is wrong: J has no digit, PM95 does not contain 48.1 N 11.6
    // E, the NORAD number is empty, x is no frequency, and ftp is not an accepted scheme.
    StationForm form{"J", "PM95", "48.1", "11.6", "", "x", {{"ftp://a", true}}, false, ""};
    const auto checked = share::checkStation(form);
    EXPECT_FALSE(checked.station);
    std::vector<std::string> fields;
    for (const share::Problem& problem : checked.problems) {
        fields.push_back(problem.field);
    }
    // Each wrong field gives one problem, in form order, with a server named by its number counted
    // from 1.
    EXPECT_EQ(fields, (std::vector<std::string>{"Call sign", "Locator", "NORAD number", "Frequency",
                                                "Server 1"}));
}

TEST(Station, NeedsAPosition) {
    // Without a locator or coordinates the station has no position, and that is the only problem
    // reported.
    const auto checked = share::checkStation({"JA1ABC", "", "", "", "1", "", {}, false, ""});
    ASSERT_EQ(checked.problems.size(), 1U);
    EXPECT_EQ(checked.problems[0].field, "Position");
}

TEST(Station, TheSatnogsEndpointIsOfferedButNotEnabled) {
    const auto servers = share::offeredServers();
    ASSERT_EQ(servers.size(), 1U);
    EXPECT_EQ(servers[0].url, "https://db.satnogs.org/api/telemetry/");
    EXPECT_FALSE(servers[0].enabled);
    // exampleStation takes offeredServers as they are, so it has no enabled URL.
    EXPECT_TRUE(exampleStation().enabledUrls().empty());
}

TEST(StationFile, ReadsBackWhatItWrote) {
    share::Station station = exampleStation();
    station.servers.push_back({"https://example.org/t/?a=b,c", true});
    station.sendEveryCheck = true;
    const auto parsed = share::parseStationFile(share::stationFileText(station));
    ASSERT_TRUE(parsed.form) << parsed.problem;
    const auto checked = share::checkStation(*parsed.form);
    ASSERT_TRUE(checked.station);
    // Writing, parsing, checking and writing again gives the same text, and the comma in the URL
    // survives the round trip.
    EXPECT_EQ(share::stationFileText(*checked.station), share::stationFileText(station));
    EXPECT_EQ(checked.station->enabledUrls(),
              std::vector<std::string>{"https://example.org/t/?a=b,c"});
}

// The floor is written only when the operator chose one: a station of the default reads and
// writes as before.
TEST(StationFile, KeepsTheFloorForwardingHeardFrames) {
    share::Station station = exampleStation();
    EXPECT_EQ(station.minConfidence, share::defaultConfidenceFloor);
    EXPECT_EQ(share::stationFileText(station).find("minConfidence"), std::string::npos);
    station.minConfidence = 0.95;
    const std::string text = share::stationFileText(station);
    EXPECT_NE(text.find("\nminConfidence=0.95\n"), std::string::npos) << text;
    const auto parsed = share::parseStationFile(text);
    ASSERT_TRUE(parsed.form) << parsed.problem;
    const auto checked = share::checkStation(*parsed.form);
    ASSERT_TRUE(checked.station);
    // The exact comparison holds because the file carries 0.95 as the same decimal text that was
    // set.
    EXPECT_EQ(checked.station->minConfidence, 0.95);

    // formOf turns the station back into form texts so one field can be changed and the whole
    // station checked again; "2" lies above 1 and is the only problem, named by its label.
    share::StationForm form = share::formOf(station);
    form.minConfidence = "2";
    const auto refused = share::checkStation(form);
    EXPECT_FALSE(refused.station);
    ASSERT_EQ(refused.problems.size(), 1U);
    EXPECT_EQ(refused.problems[0].field, "Forward heard frames from confidence");
}

// A position on the edge of its locator square (35 2/3 degrees north is the edge between
// PM95up and PM95uq) is kept exactly: rounded, it would fall into the next square and no
// longer match its own locator.
TEST(StationFile, KeepsAPositionOnASquaresEdgeInItsSquare) {
    share::StationForm form = share::formOf(exampleStation());
    // The locator is cleared so that it is derived from this latitude, and the read-back station
    // is then checked against that derived locator.
    form.locator.clear();
    form.latitude = "35.66666666666666";
    const auto station = share::checkStation(form).station;
    ASSERT_TRUE(station);
    const auto parsed = share::parseStationFile(share::stationFileText(*station));
    ASSERT_TRUE(parsed.form) << parsed.problem;
    const auto checked = share::checkStation(*parsed.form);
    ASSERT_TRUE(checked.station) << "the saved station no longer passes its own checks";
    EXPECT_EQ(checked.station->locator, station->locator);
}

TEST(StationFile, ReadsTheDialogsSettings) {
    // The [General] group comes first, and the server URL is quoted as the settings write it.
    const auto parsed = share::parseStationFile(
        "[General]\nother=1\n\n[station]\ncallSign=JA1ABC\nlatitude=35.6\nlongitude=139.7\n"
        "noradId=99999\nservers\\1\\enabled=true\nservers\\1\\url=\"http://h/?a=1\"\n"
        "servers\\size=1\n");
    ASSERT_TRUE(parsed.form);
    EXPECT_EQ(parsed.form->callSign, "JA1ABC");
    ASSERT_EQ(parsed.form->servers.size(), 1U);
    EXPECT_EQ(parsed.form->servers[0].url, "http://h/?a=1");
    EXPECT_TRUE(parsed.form->servers[0].enabled);
}

TEST(StationFile, SaysWhatIsWrong) {
    // A file without a [station] group is refused as a whole.
    EXPECT_EQ(share::parseStationFile("[other]\na=1\n").problem, "no [station] group");
    const auto notKeyValue = share::parseStationFile("[station]\ncallSign\n");
    EXPECT_EQ(notKeyValue.line, 2);
    EXPECT_EQ(notKeyValue.problem, "not a key=value line");
    const auto loaded = share::loadStation("/nonexistent/station.ini");
    EXPECT_FALSE(loaded.station);
    ASSERT_EQ(loaded.problems.size(), 1U);
    // For a path that does not exist the problem is the path followed by the system's message,
    // with no line number.
    EXPECT_EQ(loaded.problems[0], "/nonexistent/station.ini: No such file or directory");
}

}  // namespace
