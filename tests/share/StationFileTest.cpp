// SPDX-License-Identifier: MIT
// The station file: values as Qt's settings write them, every line that cannot be read as
// written refused with its line, any number of servers, only small regular files read, and
// the file written for its owner alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/ScratchFolder.h"
#include "share/ShareFixture.h"
#include "share/StationFile.h"

namespace {

namespace fs = std::filesystem;

const std::string stationStart =
    "[station]\nlatitude=35.6\nlongitude=139.7\nnoradId=99999\n";  // lines 1 to 4

// A call sign's line as the settings wrote it, and the text it holds.
struct ValueCase {
    // name labels the case; line is the text appended after stationStart, and value is the call
    // sign the parser must produce from it.
    const char* name;
    std::string line;
    std::string value;
};

// Googletest uses this to show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class StationValue : public testing::TestWithParam<ValueCase> {};

TEST_P(StationValue, IsReadAsTheSettingsWroteIt) {
    const ValueCase& c = GetParam();
    // The text is parsed without touching the disk; when form is empty, problem says why.
    const share::StationFileForm parsed = share::parseStationFile(stationStart + c.line + "\n");
    ASSERT_TRUE(parsed.form) << parsed.problem;
    // Among the cases: blanks around an unquoted value are dropped but quoted ones are kept, \x
    // takes up to four hexadecimal digits and stops at a backslash or any other non-hexadecimal
    // character, \x00e9 is one code unit kept as UTF-8, \101 is octal 65, @@ stands for a leading
    // @, and a key given twice keeps its later value.
    EXPECT_EQ(parsed.form->callSign, c.value);
}

// The lines are those Qt 6's QSettings writes for these texts.
// clang-format off
INSTANTIATE_TEST_SUITE_P(StationFile, StationValue, testing::Values(
    ValueCase{"Plain",               "callSign=JA1ABC",            "JA1ABC"},
    ValueCase{"BlanksAroundAreNotKept", "callSign =  JA1ABC \t",   "JA1ABC"},
    ValueCase{"Empty",               "callSign=",                  ""},
    ValueCase{"NewLine",             "callSign=JA1ABC\\nX",        "JA1ABC\nX"},
    ValueCase{"TabAndReturn",        "callSign=a\\tb\\rc",         "a\tb\rc"},
    ValueCase{"Backslash",           "callSign=back\\\\slash",     "back\\slash"},
    ValueCase{"Quote",               "callSign=q\\\"uote",         "q\"uote"},
    ValueCase{"QuotedComma",         "callSign=\"a,b\"",           "a,b"},
    ValueCase{"QuotedSemicolon",     "callSign=\"a;b\"",           "a;b"},
    ValueCase{"QuotedEquals",        "callSign=\"a=b\"",           "a=b"},
    ValueCase{"QuotedLeadingBlank",  "callSign=\" lead\"",         " lead"},
    ValueCase{"QuotedTrailingBlank", "callSign=\"trail \"",        "trail "},
    ValueCase{"HexThenEscapedDigit", "callSign=\\x1\\x41",         "\x01" "A"},
    ValueCase{"HexBeforeALetter",    "callSign=\\x1g",             "\x01g"},
    ValueCase{"HexOfFourDigits",     "callSign=caf\\x00e9",        "caf\xC3\xA9"},
    ValueCase{"Escape",              "callSign=a\\x1b",            "a\x1B"},
    ValueCase{"Octal",               "callSign=\\101",             "A"},
    ValueCase{"Nul",                 "callSign=\\0",               std::string(1, '\0')},
    ValueCase{"Utf8",                "callSign=caf\xC3\xA9",       "caf\xC3\xA9"},
    ValueCase{"AtDoubled",           "callSign=@@at",              "@at"},
    ValueCase{"GivenAgainTheLaterValue", "callSign=JA1XYZ\ncallSign=JA1ABC", "JA1ABC"},
    ValueCase{"SlashInTheKey",       "/callSign/=JA1ABC",          "JA1ABC"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A file and the line and reason it is refused with.
struct RefusalCase {
    // text is the whole file; line is the line, counted from 1, at which the problem is reported.
    const char* name;
    std::string text;
    long line;
    std::string problem;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class StationRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(StationRefusal, NamesTheFileItsLineAndTheReason) {
    const RefusalCase& c = GetParam();
    // Each case gets a fresh folder, removed at the end, so the expected message is built from the
    // actual path.
    const fs::path dir = freshScratchFolder("station-file");
    const std::string path = (dir / "station.ini").string();
    // Binary mode, so every byte, including a carriage return or a byte that is not UTF-8, reaches
    // the file as given.
    std::ofstream(path, std::ios::binary) << c.text;
    const share::LoadedStation loaded = share::loadStation(path);
    EXPECT_FALSE(loaded.station);
    ASSERT_EQ(loaded.problems.size(), 1U);
    // loadStation reports exactly one problem, as the path, the line number and the reason:
    // path:5: reason.
    EXPECT_EQ(loaded.problems[0], path + ":" + std::to_string(c.line) + ": " + c.problem);
    fs::remove_all(dir);
}

const std::string server1 = "servers\\1\\enabled=true\nservers\\1\\url=http://h/\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(StationFile, StationRefusal, testing::Values(
    RefusalCase{"List", stationStart + "callSign=JA1ABC,X\n", 5,
        "callSign: a comma outside quotes makes a list of values where one value belongs; "
        "put the value in double quotes"},
    RefusalCase{"CutAtASemicolon", stationStart + "callSign=JA1ABC ;X\n", 5,
        "callSign: a semicolon outside quotes ends the value there; put the value in double "
        "quotes"},
    RefusalCase{"QuoteInside", stationStart + "callSign=JA\"1\"ABC\n", 5,
        "callSign: a quote inside a value; the whole value goes in double quotes"},
    RefusalCase{"NoClosingQuote", stationStart + "callSign=\"JA1ABC\n", 5,
        "callSign: the value's closing quote is missing"},
    RefusalCase{"TextAfterTheQuote", stationStart + "callSign=\"JA1\"ABC\n", 5,
        "callSign: text after the value's closing quote"},
    RefusalCase{"UnknownEscape", stationStart + "callSign=JA1\\qABC\n", 5,
        "callSign: \\q is no escape of the settings (\\n, \\t, \\\\, \\\", \\xHHHH, ...)"},
    RefusalCase{"ContinuedLine", stationStart + "callSign=JA1\\\nABC\n", 5,
        "callSign: a backslash at the end of the line would continue the value on the next "
        "line"},
    RefusalCase{"HexOfFiveDigits", stationStart + "callSign=\\x00041\n", 5,
        "callSign: \\x takes one to four hexadecimal digits"},
    RefusalCase{"HexWithoutDigits", stationStart + "callSign=\\xg\n", 5,
        "callSign: \\x takes one to four hexadecimal digits"},
    RefusalCase{"HalfASurrogatePair", stationStart + "callSign=\\xd800\n", 5,
        "callSign: an escape of half of a UTF-16 surrogate pair"},
    RefusalCase{"OctalBeyondACodeUnit", stationStart + "callSign=\\200000\n", 5,
        "callSign: an octal escape takes one to six digits up to 177777"},
    RefusalCase{"TypedValue", stationStart + "callSign=@Variant(\\0\\0\\0\\x7f)\n", 5,
        "callSign: a value of the settings' own types (@Variant) where Veskar writes text; a "
        "text that starts with @ is written @@"},
    RefusalCase{"NoValue", stationStart + "callSign=@Invalid()\n", 5,
        "callSign: a value of the settings' own types (@Invalid) where Veskar writes text; a "
        "text that starts with @ is written @@"},
    RefusalCase{"NotUtf8", stationStart + "callSign=JA1\xFF\n", 5,
        "bytes that are not UTF-8, the encoding of the settings"},
    RefusalCase{"EscapedKey", stationStart + "call%53ign=JA1ABC\n", 5,
        "a key written with % escapes or quotes; Veskar's keys need none"},
    RefusalCase{"NotAKeyValueLine", stationStart + "callSign\n", 5, "not a key=value line"},
    RefusalCase{"KeyThatDrivesTheTerminal", stationStart + "\x1b]0;x\x07\x1b[2J=a\n", 5,
        "a key with a character that is not printable ASCII; Veskar's keys need none"},
    RefusalCase{"KeyWithADirectionOverride", stationStart + "call\xE2\x80\xAESign=a\n", 5,
        "a key with a character that is not printable ASCII; Veskar's keys need none"},
    RefusalCase{"GroupWithoutItsEnd", "[station\ncallSign=JA1ABC\n", 1,
        "a group's name without its closing ]"},
    RefusalCase{"GroupInsideTheStation", stationStart + "[station\\servers]\n1\\url=http://h/\n",
        5, "a group inside [station]; Veskar reads its keys under [station] alone"},
    RefusalCase{"SwitchNotTrueOrFalse", stationStart + "sendEveryCheck=yes\n", 5,
        "sendEveryCheck is true or false, not \"yes\""},
    RefusalCase{"ServerSwitchNotTrueOrFalse",
        stationStart + "servers\\1\\enabled=1\nservers\\1\\url=http://h/\nservers\\size=1\n", 5,
        "servers\\1\\enabled is true or false, not \"1\""},
    RefusalCase{"CountNotANumber", stationStart + server1 + "servers\\size=two\n", 7,
        "servers\\size is the number of servers, not \"two\""},
    RefusalCase{"CountNegative", stationStart + "servers\\size=-1\n", 5,
        "servers\\size is the number of servers, not \"-1\""},
    RefusalCase{"CountTooLarge", stationStart + "servers\\size=99999999999999999999999\n", 5,
        "servers\\size is the number of servers, not \"99999999999999999999999\""},
    RefusalCase{"CountWithControls", stationStart + "servers\\size=\\x1b[2J\n", 5,
        "servers\\size is the number of servers, not \"\\x1B[2J\""},
    RefusalCase{"ServerBeyondTheCount", stationStart + server1 +
        "servers\\2\\url=http://h2/\nservers\\size=1\n", 7,
        "server 2 lies beyond servers\\size=1 (line 8)"},
    RefusalCase{"ServersWithoutACount", stationStart + server1, 5,
        "a server without servers\\size, the list's count"},
    RefusalCase{"ServerMissing", stationStart + server1 + "servers\\size=2\n", 7,
        "servers\\size=2, but server 2 has no servers\\2\\url"},
    RefusalCase{"ServerWithoutAddress",
        stationStart + "servers\\1\\enabled=true\nservers\\size=1\n", 6,
        "servers\\size=1, but server 1 has no servers\\1\\url"},
    RefusalCase{"ServerNumberedZero", stationStart + "servers\\0\\url=http://h/\n"
        "servers\\size=1\n", 5,
        "servers\\0\\url is no key of the server list (servers\\N\\url, servers\\N\\enabled, "
        "servers\\size)"},
    RefusalCase{"ServerNumberWithALeadingZero", stationStart + "servers\\01\\url=http://h/\n"
        "servers\\size=1\n", 5,
        "servers\\01\\url is no key of the server list (servers\\N\\url, servers\\N\\enabled, "
        "servers\\size)"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

std::string stationWithServers(std::size_t count) {
    // Builds a valid station with servers numbered 1 to count, each URL ending in its own number
    // and servers\size written last; a count of 0 gives servers\size=0 and no server lines.
    std::string text = stationStart + "callSign=JA1ABC\n";
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string prefix = "servers\\" + std::to_string(i) + "\\";
        text +=
            prefix + "enabled=true\n" + prefix + "url=http://127.0.0.1/" + std::to_string(i) + "\n";
    }
    return text + "servers\\size=" + std::to_string(count) + "\n";
}

TEST(StationFile, ReadsEveryServer) {
    // 101 and 600 servers go well past a single server; the ASSERT_LE keeps each text within the
    // file limit, so only the parsing is exercised, not the size check.
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{101}, std::size_t{600}}) {
        const std::string text = stationWithServers(count);
        ASSERT_LE(text.size(), share::longestStationFile);
        const share::StationFileForm parsed = share::parseStationFile(text);
        ASSERT_TRUE(parsed.form) << parsed.problem;
        ASSERT_EQ(parsed.form->servers.size(), count);
        if (count > 0) {
            // Checking the last URL and its switch shows that the servers keep their numbered
            // order and that the last one was read in full.
            EXPECT_EQ(parsed.form->servers.back().url, "http://127.0.0.1/" + std::to_string(count));
            EXPECT_TRUE(parsed.form->servers.back().enabled);
        }
    }
}

// What Qt's QSettings wrote for the dialog's station, ahead of any other group.
TEST(StationFile, ReadsWhatTheSettingsWrote) {
    // The text starts with a UTF-8 byte order mark, has a [General] group before [station], ends
    // lines with CR LF and leaves frequencyMHz and locator empty; all of this must be accepted.
    const share::StationFileForm parsed = share::parseStationFile(
        "\xEF\xBB\xBF[General]\nother=1\r\n\r\n[station]\r\ncallSign=JA1ABC\r\nfrequencyMHz=\r\n"
        "latitude=35.6\r\nlocator=\r\nlongitude=139.7\r\nnoradId=99999\r\n"
        "sendEveryCheck=true\r\nservers\\1\\enabled=false\r\n"
        "servers\\1\\url=https://db.satnogs.org/api/telemetry/\r\nservers\\2\\enabled=true\r\n"
        "servers\\2\\url=\"http://127.0.0.1:9/t?a=b,c;d\"\r\nservers\\size=2\r\n");
    ASSERT_TRUE(parsed.form) << parsed.problem;
    EXPECT_TRUE(parsed.form->sendEveryCheck);
    ASSERT_EQ(parsed.form->servers.size(), 2U);
    // servers\2 lands at index 1 because the file counts from 1 and the vector from 0, and the
    // double quotes keep the comma and the semicolon inside the URL.
    EXPECT_EQ(parsed.form->servers[1].url, "http://127.0.0.1:9/t?a=b,c;d");
    EXPECT_TRUE(parsed.form->servers[1].enabled);
    EXPECT_FALSE(parsed.form->servers[0].enabled);
}

class StationFileOnDisk : public testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("station-file"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string pathOf(const char* name) const { return (dir / name).string(); }

    // Masks the mode down to the permission, set-id and sticky bits so that the file type bits
    // stay out of the comparison; stat follows a symbolic link, so for a link it reports its
    // target's mode.
    static mode_t modeOf(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 07777U;
    }

    fs::path dir;
};

// A file that is not a small regular file is refused before it is read: nothing waits for
// a named pipe's writer, nor reads a device without end.
TEST_F(StationFileOnDisk, ReadsOnlyASmallRegularFile) {
    const std::string folder = pathOf("folder.ini");
    fs::create_directory(folder);
    const std::string pipe = pathOf("pipe.ini");
    // A named pipe with no writer would block a reader on open, so its refusal has to come from
    // the file type before any read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = pathOf("large.ini");
    // Longer than longestStationFile by the added semicolons; they follow a complete station, so
    // only the size can cause the refusal.
    std::ofstream(large, std::ios::binary)
        << stationWithServers(1) << std::string(share::longestStationFile, ';');
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {folder, "not a regular file but a folder"},
        {pipe, "not a regular file but a named pipe"},
        {"/dev/zero", "not a regular file but a device"},
        {large, "larger than 64 KiB, which no station file is"},
        {pathOf("missing.ini"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        const share::LoadedStation loaded = share::loadStation(c.path);
        EXPECT_FALSE(loaded.station) << c.path;
        // A refusal of the whole file carries the path and the reason but no line number; for a
        // path that does not exist the reason is the system's error text.
        EXPECT_EQ(loaded.problems, std::vector<std::string>{c.path + ": " + c.problem});
    }
}

TEST_F(StationFileOnDisk, ReadsAFileOfTheLargestSize) {
    const std::string path = pathOf("station.ini");
    // Builds a text of exactly longestStationFile bytes: the station, a line starting with ;,
    // blanks, then a newline; if the text up to the ; is s bytes, the blanks number
    // longestStationFile - s - 1 and the newline fills the last byte.
    std::string text = stationWithServers(1) + ";";
    text += std::string(share::longestStationFile - text.size() - 1, ' ') + "\n";
    ASSERT_EQ(text.size(), share::longestStationFile);
    std::ofstream(path, std::ios::binary) << text;
    const share::LoadedStation loaded = share::loadStation(path);
    // The size limit is inclusive: a file of exactly longestStationFile bytes is read.
    EXPECT_TRUE(loaded.station) << testing::PrintToString(loaded.problems);
}

// The file says where the station is: only its owner reads it, however it was found and
// whatever the umask.
TEST_F(StationFileOnDisk, IsWrittenForItsOwnerAlone) {
    // Three starting points: a path whose folders do not exist yet, a file open to everyone with
    // another group to keep, and a link to a 0644 file.
    const std::string fresh = pathOf("new/folder/station.ini");
    const std::string wide = pathOf("wide.ini");
    std::ofstream(wide) << "[other]\nkept=1\n[station]\ncallSign=OLD1\n";
    ASSERT_EQ(::chmod(wide.c_str(), 0666), 0);
    const std::string linked = pathOf("linked.ini");
    const std::string behind = pathOf("behind.ini");
    std::ofstream(behind) << "";
    ASSERT_EQ(::chmod(behind.c_str(), 0644), 0);
    fs::create_symlink(behind, linked);
    // With umask 0 nothing narrows the modes from outside, so each 0600 must come from
    // saveStationFile itself; the old umask is restored after the loop.
    const mode_t before = ::umask(0);
    for (const std::string& path : {fresh, wide, linked}) {
        EXPECT_EQ(share::saveStationFile(path, exampleStation()), "") << path;
        // For the link, stat reports behind.ini, so the target itself was narrowed from 0644 to
        // 0600.
        EXPECT_EQ(modeOf(path), 0600U) << path;
        const share::LoadedStation loaded = share::loadStation(path);
        ASSERT_TRUE(loaded.station) << testing::PrintToString(loaded.problems);
        EXPECT_EQ(loaded.station->callSign, exampleStation().callSign);
    }
    ::umask(before);
    // The folders created on the way to the new file are also for the owner alone.
    EXPECT_EQ(modeOf(pathOf("new/folder")), 0700U);
    // The save writes through the link instead of replacing it with a regular file.
    EXPECT_TRUE(fs::is_symlink(linked));
    // Only the [station] group is replaced; the [other] group before it is kept as it was.
    EXPECT_EQ(slurp(wide), "[other]\nkept=1\n" + share::stationFileText(exampleStation()));
}

TEST_F(StationFileOnDisk, LeavesWhatItCannotReplace) {
    const std::string folder = pathOf("folder.ini");
    fs::create_directory(folder);
    // A folder in the file's place is not removed, and the message names the path and says it was
    // left.
    EXPECT_EQ(share::saveStationFile(folder, exampleStation()),
              folder + ": not a regular file but a folder; it is left as it was");
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string unreadable = pathOf("unreadable.ini");
    const std::string text = "[other]\nnot a setting\n[station]\ncallSign=OLD1\n";
    std::ofstream(unreadable) << text;
    EXPECT_EQ(share::saveStationFile(unreadable, exampleStation()),
              unreadable + ":2: not a key=value line; it is left as it was");
    EXPECT_EQ(slurp(unreadable), text);
    // Only folder.ini and unreadable.ini are in the scratch folder, so neither refused save left
    // another file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
