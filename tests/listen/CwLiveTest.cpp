// SPDX-License-Identifier: MIT
// veskar-cw listening: rtl_fm's samples through standard input, stopped by a signal, and
// the command lines it refuses.
#include <sndfile.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "Child.h"
#include "LiveAudio.h"
#include "UdpSender.h"
#include "common/TextLines.h"

namespace listening::testing {
namespace {

// The lines with the source's name in place of the file's: the rest must be the same.
std::string withoutName(std::string text, const std::string& name) {
    // Every occurrence is replaced, each search starting at the place of the last replacement.
    for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos;) {
        text.replace(at, name.size(), "SOURCE");
    }
    return text;
}

// The whole file is read as 16-bit samples, 4096 at a time; a file that cannot be opened fails the
// test and gives an empty list.
std::vector<std::int16_t> readShorts(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> block(4096);
    for (sf_count_t got = 0;
         file != nullptr && (got = sf_read_short(file, block.data(), 4096)) > 0;) {
        samples.insert(samples.end(), block.begin(), block.begin() + got);
    }
    if (file != nullptr) {
        sf_close(file);
    }
    return samples;
}

// A 48 kHz mono 16-bit WAV, the rate and sample size the three frames are made at.
void writeShorts(const std::string& path, const std::vector<std::int16_t>& samples) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

class CwListening : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshScratchFolder("veskar-cw-live"); }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // A named case's folder is CASE inside a folder named after the test: that goes too
        // once empty.
        if (dir.parent_path() != std::filesystem::temp_directory_path()) {
            std::error_code notEmpty;
            std::filesystem::remove(dir.parent_path(), notEmpty);
        }
    }

    // The program's path is put first, as argv[0]; its output and errors go to out and err in this
    // case's folder.
    std::unique_ptr<Child> start(std::vector<std::string> arguments,
                                 const std::vector<std::string>& environment = {}) {
        arguments.insert(arguments.begin(), VESKAR_CW);
        return std::make_unique<Child>(arguments, path("out"), path("err"), environment);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string out() const { return slurp(dir / "out"); }
    std::string err() const { return slurp(dir / "err"); }

    std::filesystem::path dir;
};

// Decodes the frames once from a WAV file, then again from the same samples given raw on standard
// input, and compares the lines.
TEST_F(CwListening, StandardInputGivesTheLinesTheRecordingGives) {
    const ThreeFrames& audio = threeFrames();
    writeShorts(path("pass.wav"), audio.samples);
    const auto fromFile = start({path("pass.wav")});
    ASSERT_EQ(fromFile->wait(), 0) << err();
    const std::string fileLines = withoutName(out(), path("pass.wav"));

    // The same samples as little-endian bytes on standard input at 48000 Hz, kept in a FLAC
    // recording as well.
    const auto live = start({"--raw", "48000", "-", "--record", path("heard.flac")});
    ASSERT_TRUE(live->write(audio.bytes()));
    live->closeInput();
    ASSERT_EQ(live->wait(), 0) << err();
    EXPECT_EQ(err(), "");
    const std::vector<std::string> lines = linesOf(out());
    ASSERT_EQ(lines.size(), 6U) << out();
    // Dated by the clock: the lines of the frames begin with a time, the file's have none.
    std::string undated;
    for (const std::string& line : lines) {
        // A frame line keeps what follows its date, from VOKA on, which is what the file's lines
        // hold; a line beginning with # is kept whole.
        undated += (line.rfind('#', 0) == 0 ? line : line.substr(line.find(" VOKA ") + 1)) + "\n";
        if (line.rfind('#', 0) != 0) {
            // The part dropped must be a time the parser takes.
            EXPECT_TRUE(morse::parseUtc(line.substr(0, line.find(' ')))) << line;
        }
    }
    // The live source is called standard input where the file's lines hold its path; both become
    // SOURCE before comparing.
    EXPECT_EQ(withoutName(undated, "standard input"), fileLines);
    // The recording holds exactly the samples sent, with none lost or added.
    EXPECT_EQ(readShorts(path("heard.flac")), audio.samples);
}

// The frames' times of a line of the log.
std::vector<morse::UtcSeconds> timesOf(const std::string& out) {
    // Only lines whose first word parses as a time give one; lines beginning with # and any others
    // are passed over.
    std::vector<morse::UtcSeconds> times;
    for (const std::string& line : linesOf(out)) {
        if (const auto time = morse::parseUtc(line.substr(0, line.find(' ')))) {
            times.push_back(*time);
        }
    }
    return times;
}

TEST_F(CwListening, APassRecordedInAFolderIsDatedByItsNameWhenDecodedAgain) {
    const ThreeFrames& audio = threeFrames();
    // The recording goes into a folder, under a name the program picks, which must begin with
    // veskar_.
    const auto live = start({"--raw", "48000", "-", "--record-dir", path("passes")});
    ASSERT_TRUE(live->write(audio.bytes()));
    live->closeInput();
    ASSERT_EQ(live->wait(), 0) << err();
    const std::vector<morse::UtcSeconds> heard = timesOf(out());
    ASSERT_EQ(heard.size(), 3U) << out();

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "passes")) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0].filename().string().rfind("veskar_", 0), 0U) << files[0];
    // The recording is decoded again as a file, with no --start, so its frames can only be dated
    // by its name.
    const auto again = start({files[0].string()});
    ASSERT_EQ(again->wait(), 0) << err();
    const std::vector<morse::UtcSeconds> decoded = timesOf(out());
    ASSERT_EQ(decoded.size(), 3U) << out();
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // The name holds the start to the second; the live lines, the clock's fraction too.
        EXPECT_LE(std::abs(decoded[i] - heard[i]), 1) << i;
    }
}

TEST_F(CwListening, SigtermEndsItWithEverySampleHeardInTheRecording) {
    const ThreeFrames& audio = threeFrames();
    // 5 * 48000 + 123 = 240123 samples, 480246 bytes, ending 5 s and a bit into the audio.
    const std::size_t heard = 5 * 48000 + 123;  // an odd count, in the middle of a frame
    const auto live = start({"--raw", "48000", "-", "--record", path("heard.flac")});
    ASSERT_TRUE(live->write(audio.bytes(0, heard)));
    // Polls every 10 ms for up to 30 s until the pipe is empty, so SIGTERM comes only after the
    // program has read every byte written.
    for (int tries = 0; tries < 3000 && live->unread() != 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(live->unread(), 0);
    live->signal(SIGTERM);
    // SIGTERM is a normal end: status 0, no errors, and the recording holds exactly the 240123
    // samples sent.
    EXPECT_EQ(live->wait(), 0) << err();
    EXPECT_EQ(err(), "");
    const std::vector<std::int16_t> recorded = readShorts(path("heard.flac"));
    EXPECT_EQ(recorded,
              std::vector<std::int16_t>(audio.samples.begin(), audio.samples.begin() + heard));
}

TEST_F(CwListening, APortInUseIsAnErrorNamingIt) {
    // The port is held open by the test, so the program cannot bind it and must end with status 2
    // and the system's reason.
    const int port = udp_sender::freePort();
    const udp_sender::PortHolder holder(port);
    ASSERT_TRUE(holder.holding());
    const auto live = start({"--udp", std::to_string(port)});
    EXPECT_EQ(live->wait(), 2);
    EXPECT_EQ(err(), "veskar-cw: UDP 127.0.0.1:" + std::to_string(port) +
                         ": cannot listen on port " + std::to_string(port) +
                         ": Address already in use\n");
    EXPECT_EQ(out(), "");
}

TEST_F(CwListening, ARecordingThatCannotBeCreatedIsAnError) {
    // A recording in a folder that does not exist ends the program with status 2 before it
    // listens; the message ends with the system's reason, which is not matched.
    const auto live = start({"--raw", "8000", "-", "--record", path("no/such/folder/x.flac")});
    EXPECT_EQ(live->wait(), 2);
    EXPECT_NE(err().find("veskar-cw: cannot create the recording " + path("no/such/folder/x.flac") +
                         ": "),
              std::string::npos)
        << err();
}

struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// gtest prints a failing case by its name rather than by the bytes of the struct.
void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.name;
}

// Each row gets CwListening's own scratch folder and start.
class CwLiveCommandLine : public CwListening, public ::testing::WithParamInterface<Refused> {};

TEST_P(CwLiveCommandLine, IsRefusedWithTheReason) {
    const auto live = start(GetParam().arguments);
    EXPECT_EQ(live->wait(), 2);
    // Every refusal is one line with the reason, then the hint to ask for help, with status 2.
    EXPECT_EQ(err(),
              std::string("veskar-cw: ") + GetParam().message + "\nTry 'veskar-cw --help'.\n");
}

// Each row gives the arguments and the reason expected for them; the last argument names each case
// by its name field.
INSTANTIATE_TEST_SUITE_P(
    CwListening, CwLiveCommandLine,
    ::testing::Values(
        Refused{"RawRateTooLow",
                {"--raw", "12", "-"},
                "--raw needs a sample rate in Hz, a whole number from 1000 to 768000, not 12"},
        Refused{"RawRateNotANumber",
                {"--raw", "fast", "-"},
                "--raw needs a sample rate in Hz, a whole number from 1000 to 768000, not fast"},
        Refused{"RawRateNotWhole",
                {"--raw", "48000.5", "-"},
                "--raw needs a sample rate in Hz, a whole number from 1000 to 768000, not 48000.5"},
        Refused{"RawWithoutRate", {"--raw"}, "--raw needs a sample rate: --raw RATE -"},
        Refused{"RawWithoutDash",
                {"--raw", "48000"},
                "--raw RATE reads standard input: give - as its only FILE"},
        Refused{"DashWithoutRaw",
                {"-"},
                "- is standard input for --raw RATE; a recording on standard input is /dev/stdin"},
        Refused{"UdpWithFile", {"--udp", "7355", "pass.ogg"}, "no FILE with --udp or --device"},
        Refused{"TwoSources",
                {"--udp", "7355", "--device", "x"},
                "give one of --raw, --udp and --device"},
        Refused{"RecordWithoutSource",
                {"--record", "x.flac", "pass.ogg"},
                "--record and --record-dir keep what is heard live: give --raw, --udp or "
                "--device"},
        Refused{"RecordAndRecordDir",
                {"--udp", "7355", "--record", "x.flac", "--record-dir", "d"},
                "give --record or --record-dir, not both"},
        Refused{"StartWhenLive",
                {"--udp", "7355", "--start", "2026-01-01T00:00:00Z"},
                "--start is for recordings: live frames are dated by the clock"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace listening::testing
