// SPDX-License-Identifier: MIT
// veskar-decode --send, against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Version.h"
#include "common/LocalHttpServer.h"
#include "common/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened, such as an output file the run
// never wrote, gives an empty string instead of an error.
std::string slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::string log =
    "2010-01-02 03:04:05 VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
    "2010-01-02T03:05:05Z 87 A5 - - - - 0000 5A 3C - -\n"
    "86 A6 00 7F C0 1234 2B75 90 8F 80 80\n";

// The form body expected for the first line of the log: the time is normalised to milliseconds
// with its colons encoded as %3A, and the place comes from station.ini as 139.7E and 35.6N. The
// body ends at "version=", so tests either append VESKAR_VERSION or compare only this prefix.
const std::string form =
    "noradID=99999&source=JA1ABC&timestamp=2010-01-02T03%3A04%3A05.000Z&frame="
    "564F4B4120383620413620303020374620433020313233342032423735203930203846203830203830"
    "&locator=longLat&longitude=139.7E&latitude=35.6N&version=";

// Runs veskar-decode --send in a scratch folder that is also its home: settings and outbox.
class SendCommand : public testing::Test {
  protected:
    // Every test starts from a fresh folder holding the default three-line log; writeLog or a
    // direct write replaces it.
    void SetUp() override {
        dir = freshScratchFolder("veskar-send");
        std::ofstream(dir / "pass.log", std::ios::binary) << log;
    }
    // Removing the folder also removes the outbox and any config the run created, because HOME
    // points into it.
    void TearDown() override { fs::remove_all(dir); }

    // The station keys are fixed; the servers text is appended as given, so a test can pass an
    // empty string for no server, an extra key, or a server list of its own.
    void writeStation(const std::string& servers) {
        std::ofstream(dir / "station.ini", std::ios::binary)
            << "[station]\ncallSign=JA1ABC\nlatitude=35.6\nlongitude=139.7\nnoradId=99999\n"
            << servers;
    }
    std::string serverLines(const std::string& url) {
        return "servers\\1\\url=" + url + "\nservers\\1\\enabled=true\nservers\\size=1\n";
    }
    // Replaces pass.log with identical frames one second apart, so each line is a distinct frame.
    // The time is built as "03:04:0" followed by i, so it is a valid time only for fewer than 11
    // frames.
    void writeLog(int frames) {
        std::ofstream file(dir / "pass.log", std::ios::binary);
        for (int i = 0; i < frames; ++i) {
            file << "2010-01-02 03:04:0" << i << " VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n";
        }
    }

    // HOME is set to the scratch folder and the XDG variables to empty, so the default config and
    // data paths (.config/veskar and .local/share/veskar) resolve inside it. Output goes to the
    // files out and err, which are read back after the run. The result is the exit status, or -1
    // when the process did not exit normally. The tests expect 0 when everything went, 1 when some
    // lines were not sent or were refused, and 2 for an unusable setup.
    int run(const std::string& arguments) {
        const std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                                    "' XDG_CONFIG_HOME= XDG_DATA_HOME= " VESKAR_DECODE " " +
                                    arguments + " >out 2>err";
        const int status = std::system(command.c_str());
        out = slurp(dir / "out");
        errors = slurp(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // dir is the scratch folder and also HOME; out and errors hold the last run's output; each
    // test has its own server, whose url goes into station.ini.
    fs::path dir;
    std::string out, errors;
    LocalHttpServer server;
};

// A dry run prints each request: a comment line with the normalised frame, then the POST line, the
// header, a blank line and the body. It exits 1 because two lines could not be sent, posts nothing
// and creates no outbox.
TEST_F(SendCommand, DryRunPrintsEachRequestAndSendsNothing) {
    writeStation(serverLines(server.url()));
    EXPECT_EQ(run("--send --dry-run --station station.ini pass.log"), 1);
    EXPECT_EQ(out,
              "# 2010-01-02T03:04:05.000Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
              "POST " +
                  server.url() + "\nContent-Type: application/x-www-form-urlencoded\n\n" + form +
                  VESKAR_VERSION "\n\n");
    EXPECT_EQ(errors,
              "pass.log:2: not sent: field H2 was not copied\n"
              "pass.log:3: not sent: the line gives no time, and the frame is sent with the time "
              "it was heard\n");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(fs::exists(dir / ".local/share/veskar/outbox.txt"));
}

// Without --station, the station is read from HOME's .config/veskar, so the file is copied there.
// The second run shares the same HOME and therefore the same outbox; it finds the frame already
// there and posts nothing.
TEST_F(SendCommand, SendsEachFrameOnceAndKeepsTheOutbox) {
    writeStation(serverLines(server.url()));
    fs::create_directories(dir / ".config/veskar");
    fs::copy_file(dir / "station.ini", dir / ".config/veskar/station.ini");
    EXPECT_EQ(run("--send pass.log"), 1);  // two lines could not be sent
    ASSERT_EQ(server.requests().size(), 1U);
    // Only the prefix is compared, because the body goes on with the version.
    EXPECT_EQ(server.requests()[0].body.substr(0, form.size()), form);
    EXPECT_NE(out.find("2010-01-02T03:04:05.000Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80 -> " +
                       server.url() + ": sent\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(": 0 waiting, 1 sent, 0 refused"), std::string::npos) << out;

    EXPECT_EQ(run("--send pass.log"), 1);
    EXPECT_EQ(server.requests().size(), 1U);  // not again
    EXPECT_NE(out.find("1 of this run's frames were there already"), std::string::npos) << out;
}

// A frame combined from several stations' copies stays in the analysis, with the stations
// named, but is not posted under this station's call sign; a frame of its own is.
TEST_F(SendCommand, ACombinedFrameIsKeptButNotSent) {
    // The station names in the header contain a raw escape sequence. The errors show it written as
    // \x1B, and only the station's own frame at 03:04:07 is posted. The exit status is 0, so a
    // combined frame that is not sent does not count as a failure.
    writeStation(serverLines(server.url()));
    std::ofstream(dir / "pass.log", std::ios::binary)
        << "# combined from 3 copies: A, B\x1B[2J, C; 1 frame\n"
           "# 2010-01-02T03:04:05Z: heard by 2 of 3 (A, B\x1B[2J), 20.0 wpm, confidence 1.00, "
           "margin 300.0\n"
           "2010-01-02T03:04:05Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
           "# own.wav at 2.0 s: tone 700 Hz, 20.0 wpm, SNR 3.0 dB, confidence 1.00, margin "
           "300.0\n"
           "2010-01-02 03:04:07 VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n";
    EXPECT_EQ(run("--send --station station.ini pass.log"), 0) << errors;
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_NE(server.requests()[0].body.find("timestamp=2010-01-02T03%3A04%3A07.000Z"),
              std::string::npos)
        << server.requests()[0].body;
    EXPECT_EQ(errors,
              "pass.log:3: a frame combined from several stations' copies, heard by 2 of 3 (A, "
              "B\\x1B[2J)\n"
              "pass.log:3: not sent: a combined frame is not this station's reception\n");
    EXPECT_NE(out.find(": 0 waiting, 1 sent, 0 refused"), std::string::npos) << out;
}

TEST_F(SendCommand, ARefusalIsShownWithTheServersMessage) {
    // The scripted reply makes the server answer 400 with the given text. The frame is counted as
    // refused, not waiting, and the run exits 1.
    server.script({{400, "unknown satellite", 0}});
    writeStation(serverLines(server.url()));
    EXPECT_EQ(run("--send --station station.ini pass.log"), 1);
    EXPECT_NE(out.find(": refused: HTTP 400: unknown satellite\n"), std::string::npos) << out;
    EXPECT_NE(out.find(": 0 waiting, 0 sent, 1 refused"), std::string::npos) << out;
}

// Each of these runs ends with exit 2 and no request: no station under HOME, a station with no
// server, a NORAD number of 0, --dry-run without --send, and --send together with --csv.
TEST_F(SendCommand, NothingIsSentWithoutAStationAndAServer) {
    EXPECT_EQ(run("--send pass.log"), 2);
    EXPECT_NE(errors.find("no station is set up"), std::string::npos) << errors;
    writeStation("");
    EXPECT_EQ(run("--send --station station.ini pass.log"), 2);
    EXPECT_EQ(errors, "veskar-decode: no telemetry server is enabled for the station\n");
    writeStation("noradId=0\n");
    EXPECT_EQ(run("--send --station station.ini pass.log"), 2);
    EXPECT_NE(errors.find("station.ini: NORAD number: "), std::string::npos) << errors;
    EXPECT_EQ(run("--dry-run pass.log"), 2);
    EXPECT_EQ(run("--send --csv pass.log"), 2);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SendCommand, AServerListedTwiceGetsEachFrameOnce) {
    const std::string port = server.url().substr(17, server.url().find('/', 17) - 17);
    writeStation("servers\\1\\url=" + server.url() +
                 "\nservers\\1\\enabled=true\n"
                 "servers\\2\\url=HTTP://127.0.0.1:" +
                 port +
                 "/telemetry/#again\n"
                 "servers\\2\\enabled=true\nservers\\size=2\n");
    writeLog(2);
    EXPECT_EQ(run("--send --station station.ini pass.log"), 0) << out << errors;
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_NE(out.find(": 0 waiting, 2 sent, 0 refused"), std::string::npos) << out;
}

// A server that fails three times in a row is not tried again in the run; the operator is
// told, and its frames wait for a later run.
TEST_F(SendCommand, ARunGivesUpOnAFailingServerAndSaysSo) {
    writeStation(serverLines(server.url()));
    // With the server stopped, every post fails to connect. Five frames give three attempts,
    // counted by each " -> " in the output; the remaining two and the three that failed all stay
    // waiting, and the run exits 1.
    server.stop();
    writeLog(5);
    EXPECT_EQ(run("--send --station station.ini pass.log"), 1);
    std::size_t attempts = 0;
    for (std::size_t at = out.find(" -> "); at != std::string::npos;
         at = out.find(" -> ", at + 1)) {
        ++attempts;
    }
    EXPECT_EQ(attempts, 3U) << out;
    EXPECT_EQ(errors, "veskar-decode: " + server.url() +
                          ": 3 failures in a row; not sent to it again in this run, 2 more of its "
                          "frames stay in the outbox\n");
    EXPECT_NE(out.find(": 5 waiting, 0 sent, 0 refused"), std::string::npos) << out;
}

// An address may carry a user and password: they go to the server, never to the screen,
// and the outbox that keeps them is readable by its owner alone.
TEST_F(SendCommand, CredentialsInAnAddressAreNeverPrinted) {
    const std::string withPassword = "http://op:s3cret@" + server.url().substr(7);
    writeStation(serverLines(withPassword));
    writeLog(1);
    EXPECT_EQ(run("--send --dry-run --station station.ini pass.log"), 0);
    EXPECT_NE(out.find("POST " + server.url() + "\n"), std::string::npos) << out;
    EXPECT_EQ((out + errors).find("s3cret"), std::string::npos) << out << errors;

    // The 500 reply repeats the address with its password, and the printed message must still not
    // contain "s3cret@". A 500 means retry, so the frame stays in the outbox, which is checked for
    // mode 0600. The one request carries a Basic authorization header, as the server recorded it.
    server.script({{500, "try " + withPassword + " later", 0}});
    EXPECT_EQ(run("--send --station station.ini pass.log"), 1);
    EXPECT_NE(out.find(" -> " + server.url() + ": will retry: HTTP 500: try "), std::string::npos)
        << out;
    EXPECT_EQ((out + errors).find("s3cret@"), std::string::npos) << out << errors;
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_NE(server.requests()[0].headers.find("authorization: basic "), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat((dir / ".local/share/veskar/outbox.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

// An address no server can have is refused with the station, by its place and reason,
// before anything is queued or posted; it is never written into the outbox.
TEST_F(SendCommand, AnAddressTooLongForAnyServerRefusesTheStation) {
    // The 19-character prefix plus 9000 letters gives 9019, the count in the message. The whole
    // station is rejected with exit 2 even though server 2 is valid: no request is made and no
    // outbox is created.
    const std::string tooLong = "http://127.0.0.1:1/" + std::string(9000, 'a');
    writeStation("servers\\1\\url=" + tooLong +
                 "\nservers\\1\\enabled=true\n"
                 "servers\\2\\url=" +
                 server.url() + "\nservers\\2\\enabled=true\nservers\\size=2\n");
    writeLog(1);
    EXPECT_EQ(run("--send --station station.ini pass.log"), 2);
    EXPECT_EQ(errors,
              "veskar-decode: station.ini: Server 1: A server's address is at most 2048 "
              "characters long; this one has 9019.\n");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(fs::exists(dir / ".local/share/veskar/outbox.txt"));
}

TEST_F(SendCommand, WhatTheServerSaysReachesTheTerminalEscaped) {
    // The reply holds a title-setting sequence ending in BEL and a clear-screen sequence. The
    // output shows them as \x1B and \x07, and it must contain no raw ESC byte.
    server.script({{400, "\x1b]0;owned\x07\x1b[2Jbad frame", 0}});
    writeStation(serverLines(server.url()));
    writeLog(1);
    EXPECT_EQ(run("--send --station station.ini pass.log"), 1);
    EXPECT_NE(out.find(": refused: HTTP 400: \\x1B]0;owned\\x07\\x1B[2Jbad frame\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// veskar-decode --send - at the end of veskar-cw's pipe: the pipe stays open for hours, so
// each frame is sent as its line comes, not when the input ends.
TEST_F(SendCommand, AFrameFromAPipeIsSentBeforeTheNextLineComes) {
    // After each line is written, the test waits for its "sent" line and checks that the request
    // count has already grown by one. This shows the frame was posted before the next line came
    // and before the input ended.
    writeStation(serverLines(server.url()));
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string home = dir.string();
    const std::string command =
        "cd '" + home + "' && " VESKAR_DECODE " --send --station station.ini - >out 2>err";
    const pid_t child = ::fork();
    // The child reads the pipe as its stdin and closes its copy of the write end; otherwise the
    // program would never see end of input when the parent closes its own copy. _exit(127) is
    // reached only if execl fails.
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[1]);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    // The line that tells of the frame sent, once it is there.
    const auto told = [&](const std::string& sent) {
        // Polls up to 1000 times every 10 ms, about ten seconds, before giving up.
        for (int tries = 0; tries < 1000; ++tries) {
            if (slurp(dir / "out").find(sent) != std::string::npos) {
                return true;
            }
            ::usleep(10000);
        }
        return false;
    };
    for (int second = 0; second < 3; ++second) {
        const std::string time = "2010-01-02T03:04:0" + std::to_string(second);
        const std::string line = "# standard input at 0.5 s: tone 900 Hz\n" + time +
                                 "Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n";
        // The whole line must go in a single write, or the program could see part of a line.
        ASSERT_EQ(::write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        EXPECT_TRUE(told(time + ".000Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80 -> " +
                         server.url() + ": sent\n"))
            << slurp(dir / "out") << slurp(dir / "err");
        EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(second + 1));
    }
    ::close(input[1]);
    // Closing the write end gives the program end of input. It should then exit 0 and print the
    // summary of three sent.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(dir / "err");
    EXPECT_EQ(server.requests().size(), 3U);
    EXPECT_NE(slurp(dir / "out").find(": 0 waiting, 3 sent, 0 refused\n"), std::string::npos)
        << slurp(dir / "out");
}

}  // namespace
