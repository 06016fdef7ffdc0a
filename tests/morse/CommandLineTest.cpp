// SPDX-License-Identifier: MIT
#include <sndfile.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Recordings.h"
#include "common/LocalHttpServer.h"
#include "common/TextLines.h"

namespace morse::testing {
namespace {

// Whether text is one JSON value and nothing else: enough to know a consumer can parse it.
class JsonChecker {
  public:
    // The checker keeps a reference to the text, which must outlive it; at_ is never reset, so
    // valid() gives its answer only on its first call.
    explicit JsonChecker(const std::string& text) : text_(text) {}
    // Parses one value, skips trailing blanks, and accepts only if that reached the end: for "{}
    // x" the parse stops before the x, at_ is not the size, and the text is refused.
    bool valid() {
        const bool ok = value();
        skipBlanks();
        return ok && at_ == text_.size();
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }
    // Skips blanks before looking, so take(':') accepts "  :" as well; at the end of the text it
    // returns false without moving.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // compare clamps its length at the end of the text, so "tru" as the last bytes compares
    // unequal to "true" and no bytes are taken.
    bool word(const std::string& w) {
        skipBlanks();
        if (text_.compare(at_, w.size(), w) == 0) {
            at_ += w.size();
            return true;
        }
        return false;
    }
    // No raw byte below 0x20 may appear inside; a backslash steps over the byte after it without
    // checking which escape it makes, so an escaped quote does not end the string.
    bool string() {
        if (!take('"')) {
            return false;
        }
        while (at_ < text_.size() && text_[at_] != '"') {
            if (static_cast<unsigned char>(text_[at_]) < 0x20) {
                return false;
            }
            at_ += text_[at_] == '\\' ? 2 : 1;
        }
        // When the text ends before a closing quote, at_ is at or past the size and this returns
        // false; otherwise the post-increment takes the closing quote.
        return at_++ < text_.size();
    }
    // Takes any run of signs, digits, dots and exponent letters, so it checks only that something
    // like a number is there, not its form: "1e5" and "-0.25" pass, and so does "1e".
    bool number() {
        skipBlanks();
        const std::size_t from = at_;
        while (at_ < text_.size() &&
               std::string("+-0123456789.eE").find(text_[at_]) != std::string::npos) {
            ++at_;
        }
        return at_ > from;
    }
    // An empty list closes at once; otherwise items are taken one after another while a comma
    // follows, and the close must come after the last: "[1,]" fails because no value follows the
    // comma.
    template <typename Item>
    bool list(char close, Item item) {
        if (take(close)) {
            return true;
        }
        do {
            if (!item()) {
                return false;
            }
        } while (take(','));
        return take(close);
    }
    // Chooses by the first non-blank byte; an object member is a quoted key, a colon and a value,
    // so an unquoted key such as {start: 1} fails.
    bool value() {
        skipBlanks();
        if (at_ >= text_.size()) {
            return false;
        }
        switch (text_[at_]) {
            case '{':
                ++at_;
                return list('}', [this] { return string() && take(':') && value(); });
            case '[':
                ++at_;
                return list(']', [this] { return value(); });
            case '"':
                return string();
            default:
                // The words are matched as prefixes, so "nullx" takes "null" and leaves the x,
                // which valid() then refuses because the end was not reached.
                return word("true") || word("false") || word("null") || number();
        }
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

// Each test gets a scratch folder in dir; files are written there and the tool is run from there.
class CwCommand : public ScratchFolder {
  protected:
    int run(const std::string& command) {
        // The shell runs the command from the scratch folder, writing standard output and standard
        // error to files out and err there, which are read back into the members; only the folder
        // path is quoted, so tests can pass globs, pipes and $(...) in the command.
        const std::string line = "cd '" + dir.string() + "' && " + command + " >out 2>err";
        const int status = std::system(line.c_str());
        out = slurp(dir / "out");
        errors = slurp(dir / "err");
        // The exit status when the command exited normally, and -1 when a signal ended it, a value
        // none of the tests expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // VESKAR_CW is a string literal joined to " " at compile time; the arguments follow unquoted,
    // as in run.
    int cw(const std::string& arguments) { return run(VESKAR_CW " " + arguments); }

    std::string out, errors;
};

constexpr const char* firstLine = "VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";

// Each frame gives a comment line and then its log line, so two frames make four lines with the
// frame lines at 1 and 3, and nothing goes to standard error.
TEST_F(CwCommand, WritesACommentAndALogLinePerFrame) {
    write("pass.wav", quickSignal(), {firstFrame, secondFrame}, SF_FORMAT_WAV);
    ASSERT_EQ(cw("pass.wav"), 0) << errors;
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 4U) << out;
    EXPECT_EQ(lines[0].rfind("# pass.wav at 0.5 s: tone 900 Hz, 30.", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find(" wpm, SNR "), std::string::npos);
    EXPECT_NE(lines[0].find(" dB, confidence 1.00"), std::string::npos);
    EXPECT_EQ(lines[1], firstLine);
    EXPECT_EQ(lines[3], "VOKA 3C 5E F1 09 DA 0B7E C3A4 6D 21 E8 4F");
    EXPECT_EQ(errors, "");
}

// A case keys its texts as Morse, not as frame fields, and lists the log lines expected from them.
struct Keyed {
    const char* name;
    std::vector<std::string> texts;
    std::vector<std::string> frameLines;  // the lines that are not comments
};

class CwKeyed : public CwCommand, public ::testing::WithParamInterface<Keyed> {};

// Only a decided frame is a line of the log; a stretch that looked like one is a comment.
TEST_P(CwKeyed, WritesOnlyDecidedFramesAsLines) {
    generator::Signal signal = quickSignal();
    signal.wpm = 22;
    signal.snrDb = 0;
    // generateText keys any text, so other beacons' words, a missing word and a letter in a field
    // can be sent.
    const generator::Recording recording = generator::generateText(signal, GetParam().texts);
    generator::writeAudio((dir / "keyed.wav").string(), recording.samples, signal.sampleRate,
                          SF_FORMAT_WAV);
    ASSERT_EQ(cw("keyed.wav"), 0) << errors;
    std::vector<std::string> frameLines;
    for (const std::string& line : linesOf(out)) {
        // Every line that is not a comment is a frame line; a comment about a stretch that is not
        // a frame starts with the file name and "from", and every other comment carries a margin.
        if (line.rfind("# ", 0) != 0) {
            frameLines.push_back(line);
        } else if (line.find("not a frame") != std::string::npos) {
            EXPECT_EQ(line.rfind("# keyed.wav from ", 0), 0U) << line;
        } else {
            EXPECT_NE(line.find(", margin "), std::string::npos) << line;
        }
    }
    EXPECT_EQ(frameLines, GetParam().frameLines) << out;
}

// Another beacon's word or fields without VOKA give no frame line; "AT" where hexadecimal digits
// belong gives a decided frame with that one field shown as "-".
INSTANTIATE_TEST_SUITE_P(
    BeaconsAndOthers, CwKeyed,
    ::testing::Values(
        Keyed{"another_beacon", {"RS40 4C 0A 4E AE 39 BE11 DE17 EA 97 99 EB"}, {}},
        Keyed{"fields_without_the_word", {"HI 12 34 56 78 90 1234 5678 AB CD EF 00"}, {}},
        Keyed{"a_letter_for_a_digit",
              {"VOKA 86 AT 00 7F C0 1234 2B75 90 8F 80 80"},
              {"VOKA 86 - 00 7F C0 1234 2B75 90 8F 80 80"}},
        Keyed{"the_beacon", {"VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80"}, {firstLine}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CwCommand, TimeComesFromStartOrFromASatnogsName) {
    generator::Signal signal = quickSignal();
    // The name gives 03:04:05 and the frame starts 2 s in, so its line is stamped 03:04:07.
    signal.leadSeconds = 1.6;  // the frame starts 2 s in, to the second
    signal.sampleRate = 48000;
    write("satnogs_4242_2010-01-02T03-04-05.ogg", signal, {firstFrame}, SF_FORMAT_OGG);
    ASSERT_EQ(cw("satnogs_4242_2010-01-02T03-04-05.ogg"), 0) << errors;
    EXPECT_EQ(linesOf(out).at(1), std::string("2010-01-02T03:04:07Z ") + firstLine);
    // --start takes the place of the name's time: 23:59:59 plus 2 s crosses midnight, the day and
    // the month, to 2026-12-12T00:00:01Z.
    ASSERT_EQ(cw("--start 2026-12-11T23:59:59Z satnogs_4242_2010-01-02T03-04-05.ogg"), 0);
    EXPECT_EQ(linesOf(out).at(1), std::string("2026-12-12T00:00:01Z ") + firstLine);
}

// A time that cannot be one, in a SatNOGS name or after --start, is named with its reason:
// the lines go without a time rather than with a wrong one, and no line carries a year past
// 9999, which no log reader takes.
TEST_F(CwCommand, ATimeThatCannotBeOneIsNamedAndLeftOut) {
    // The name holds a day 30 in February, hour 25 and minute 61, and the warning names the day;
    // the line is written without a time and the run still exits with 0.
    write("satnogs_7_2026-02-30T25-61-61.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    ASSERT_EQ(cw("satnogs_7_2026-02-30T25-61-61.wav"), 0) << errors;
    EXPECT_EQ(linesOf(out).at(1), firstLine);
    EXPECT_EQ(errors,
              "veskar-cw: satnogs_7_2026-02-30T25-61-61.wav: warning: the start in the SatNOGS "
              "file name cannot be used: February 2026 has no day 30; its lines go without a "
              "time\n");
    // A start in the year 9999 is also refused with a warning, and its line goes without a time.
    write("satnogs_8_9999-12-31T00-00-00.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    ASSERT_EQ(cw("satnogs_8_9999-12-31T00-00-00.wav"), 0) << errors;
    EXPECT_EQ(linesOf(out).at(1), firstLine);
    EXPECT_NE(errors.find("warning:"), std::string::npos);
    // A --start that is not a time is a usage error with status 2, and its message names the
    // month.
    EXPECT_EQ(cw("--start 2026-13-01T00:00:00Z satnogs_8_9999-12-31T00-00-00.wav"), 2);
    EXPECT_NE(errors.find("--start needs a time YYYY-MM-DDTHH:MM:SSZ: there is no month 13"),
              std::string::npos)
        << errors;
}

TEST_F(CwCommand, MinConfidenceBlanksDoubtfulFields) {
    generator::Signal signal = quickSignal();
    signal.snrDb = -11;  // weak enough that some field is in doubt
    signal.amplitude = 0.05;
    signal.seed = 3;
    write("weak.flac", signal, {firstFrame, secondFrame}, SF_FORMAT_FLAC);
    // 0.999999 keeps only fields the decoder is all but certain of, while 0 keeps every field, so
    // the strict output must hold more dashes.
    ASSERT_EQ(cw("--min-confidence 0.999999 weak.flac"), 0) << errors;
    const std::string strict = out;
    ASSERT_EQ(cw("--min-confidence 0 weak.flac"), 0);
    const auto dashes = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '-');
    };
    EXPECT_GT(dashes(strict), dashes(out)) << strict << "\n" << out;
    // A probability over 1 is a usage error with status 2.
    EXPECT_EQ(cw("--min-confidence 1.5 weak.flac"), 2);
    EXPECT_NE(errors.find("--min-confidence needs a probability from 0 to 1"), std::string::npos);
}

TEST_F(CwCommand, JsonHasEveryCharacterWithItsAlternative) {
    write("pass.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    // With --json each frame is one line; the start 03:04:05 plus the frame's place in the
    // recording gives the time 03:04:06.
    ASSERT_EQ(cw("--json --start 2010-01-02T03:04:05Z pass.wav"), 0) << errors;
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(JsonChecker(lines[0]).valid()) << lines[0];
    EXPECT_NE(lines[0].find("\"time\":\"2010-01-02T03:04:06Z\""), std::string::npos) << lines[0];
    // The first frame's fields hold nine of two characters and two of four, 26 in all, which with
    // the frame and its 11 fields gives the 64 braces counted below.
    EXPECT_NE(lines[0].find("{\"name\":\"A\",\"text\":\"1234\""), std::string::npos);
    // The frame, its fields, its characters and each character's log-likelihoods.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '{'), 1 + 11 + 26 + 26);
    EXPECT_NE(lines[0].find(R"("recording_start":"2010-01-02T03:04:05Z")"), std::string::npos);
    // The first character heard is 8, and its log-likelihood begins with 0.00, a probability near
    // 1.
    EXPECT_NE(lines[0].find(R"(,"log_likelihoods":{"8":0.00)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"alternative\":"), std::string::npos);
}

TEST_F(CwCommand, PipedIntoVeskarDecodeGivesTheReport) {
    write("pass.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    // The tool's lines go through a pipe into veskar-decode reading standard input ("-"), so out
    // holds the decoder's report, not the tool's lines.
    ASSERT_EQ(run(VESKAR_CW " --start 2010-01-02T03:04:05Z pass.wav | " VESKAR_DECODE " -"), 0)
        << errors;
    EXPECT_EQ(out.rfind("Input at ", 0), 0U) << out;
    EXPECT_NE(out.find("VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80"), std::string::npos) << out;
}

// A file name can hold anything but '/' and NUL: line breaks, a forged log line, terminal
// escapes. Whatever veskar-cw prints of it must stay on its own line, escaped, so that the
// only frame lines are those heard.
TEST_F(CwCommand, FileNamesCannotForgeLinesOrDriveTheTerminal) {
    const std::string forged = "2026-01-01T00:00:00Z VOKA 3C 5E F1 09 DA 0B7E C3A4 6D 21 E8 4F";
    // The name holds line breaks around a whole log line, an escape sequence that clears the
    // screen and the UTF-8 bytes of U+202E, the right-to-left override.
    const std::string name = "evil\n" + forged + "\n\x1b[2J\xe2\x80\xae#x.wav";
    write(name, quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    // A second name with the same kind of bytes, whose file is not audio, tests the message for a
    // file that cannot be read.
    std::ofstream(dir / ("bad\n" + forged + "\x1b[2J.wav")) << "not audio\n";
    const auto expectNoRawName = [&](const std::string& text) {
        EXPECT_EQ(text.find(forged + "\n"), std::string::npos) << text;
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
        EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos) << text;
    };

    // The shell globs match the odd names without them being written in the command; $(printf
    // '\\033') puts a raw ESC into an unknown option, which must be shown as \x1B, with status 2.
    EXPECT_EQ(cw("evil*x.wav bad*.wav --bogus-$(printf '\\033')"), 2);
    EXPECT_NE(errors.find("unknown option --bogus-\\x1B"), std::string::npos) << errors;
    // With no bad option the status is still 2, from the file that cannot be read, while the other
    // file is decoded.
    EXPECT_EQ(cw("evil*x.wav bad*.wav"), 2);
    expectNoRawName(out);
    expectNoRawName(errors);
    int frameLines = 0;
    for (const std::string& line : linesOf(out)) {
        // Each output line is a comment or the heard frame, so the log line in the name never
        // stands on a line of its own.
        ASSERT_TRUE(line.rfind("# ", 0) == 0 || line == firstLine) << line;
        frameLines += line == firstLine ? 1 : 0;
    }
    EXPECT_EQ(frameLines, 1) << out;
    // The name's line break is shown as the two characters \n inside the first comment.
    EXPECT_EQ(out.rfind("# evil\\n2026-01-01T00:00:00Z VOKA 3C", 0), 0U) << out;
    EXPECT_EQ(linesOf(errors).size(), 1U) << errors;
    EXPECT_EQ(errors.rfind("veskar-cw: cannot read bad\\n2026-01-01T00:00:00Z VOKA", 0), 0U)
        << errors;

    EXPECT_EQ(cw("--json evil*x.wav"), 0) << errors;
    expectNoRawName(out);
    ASSERT_EQ(linesOf(out).size(), 1U) << out;
    EXPECT_TRUE(JsonChecker(linesOf(out)[0]).valid()) << out;
    // In JSON the name is escaped as in the text output and that backslash is escaped again, so
    // the raw line holds two backslashes before the n.
    EXPECT_NE(out.find(R"("file":"evil\\n2026-01-01T00:00:00Z VOKA 3C)"), std::string::npos) << out;
}

// A float recording with a NaN in its first frame and another after its last: both frames
// are written, the damaged field is doubtful, and the stretches are named.
TEST_F(CwCommand, SamplesThatAreNoSoundAreNamedAndDoubtful) {
    generator::Signal signal = quickSignal();
    signal.snrDb = 10;
    signal.tailSeconds = 2;
    generator::Recording recording = generator::generate(signal, {firstFrame, secondFrame});
    // A sample 60% of the way through the first frame, in seconds from the start of the recording.
    const double inside =
        recording.sent[0].start + 0.6 * (recording.sent[0].end - recording.sent[0].start);
    // The seconds become a sample index at 8000 samples per second, the rate writeFloats is given;
    // the second NaN lies 4000 samples, half a second, before the end, in the 2 s tail after the
    // last frame.
    recording.samples[static_cast<std::size_t>(inside * 8000)] = NAN;
    recording.samples[recording.samples.size() - 4000] = NAN;
    writeFloats("nan.wav", recording.samples, 8000);

    ASSERT_EQ(cw("nan.wav"), 0) << errors;
    const std::vector<std::string> warnings = linesOf(errors);
    // One warning for each stretch with a NaN, none for anything else.
    ASSERT_EQ(warnings.size(), 2U) << errors;
    EXPECT_EQ(warnings[0].rfind("veskar-cw: nan.wav: warning: no usable audio at ", 0), 0U)
        << errors;
    EXPECT_NE(warnings[0].find("samples that are not numbers"), std::string::npos) << errors;
    int frames = 0;
    for (const std::string& line : linesOf(out)) {
        frames += line.rfind("VOKA ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(frames, 2) << out;
    EXPECT_NE(out.find("VOKA 3C 5E F1 09 DA 0B7E C3A4 6D 21 E8 4F"), std::string::npos) << out;

    // At 0.99 the field hit by the NaN is shown as "-", so the first frame's full line no longer
    // appears.
    ASSERT_EQ(cw("--min-confidence 0.99 nan.wav"), 0) << errors;
    EXPECT_NE(out.find(" - "), std::string::npos) << "the damaged field is not forwarded\n" << out;
    EXPECT_EQ(out.find(firstLine), std::string::npos) << out;
}

// A pipe has no length: it is read to its end, and not called truncated. (libsndfile reads
// no FLAC from a pipe: it says it lost sync, and veskar-cw passes that on.)
TEST_F(CwCommand, APipeIsReadToItsEnd) {
    // Only Ogg and WAV are piped: the comment above gives why FLAC is not.
    for (const auto& [name, format] :
         {std::pair{"pass.ogg", SF_FORMAT_OGG}, std::pair{"pass.wav", SF_FORMAT_WAV}}) {
        write(name, quickSignal(), {firstFrame, secondFrame}, format);
        // Through cat, /dev/stdin has no length known in advance, and errors must stay empty, with
        // no truncation warning.
        EXPECT_EQ(run(std::string("cat ") + name + " | " VESKAR_CW " /dev/stdin"), 0) << name;
        EXPECT_EQ(errors, "") << name;
        EXPECT_NE(out.find(firstLine), std::string::npos) << name << out;
        EXPECT_NE(out.find("VOKA 3C 5E F1 09 DA 0B7E C3A4 6D 21 E8 4F"), std::string::npos)
            << name << out;
    }
}

// Three stations' copies of a frame at -10 dB, each on its own clock (up to 1.4 s apart), its
// own tone and noise: alone each misses fields.
class CwCombine : public CwCommand {
  protected:
    // The copies differ in tone (700, 740 and 780 Hz), noise seed (11 to 13) and lead (1, 1.7 and
    // 2.4 s); the second is written as FLAC, the others as WAV.
    void writeCopies() {
        for (unsigned i = 0; i < 3; ++i) {
            generator::Signal signal;
            signal.sampleRate = 8000;
            signal.toneHz = 700 + 40 * i;
            signal.snrDb = -10;
            signal.seed = 11 + i;
            signal.leadSeconds = 1 + 0.7 * i;
            write(names[i], signal, {firstFrame}, i == 1 ? SF_FORMAT_FLAC : SF_FORMAT_WAV);
        }
    }
    const std::vector<std::string> names{"north.wav", "east.flac", "south.wav"};
    // Each recording started at 10:02:13 on its own station's clock, the last the earliest.
    const std::string starts =
        " --start north.wav=2026-12-11T10:02:13Z --start east.flac=2026-12-11T10:02:12Z"
        " --start south.wav=2026-12-11T10:02:11Z";
};

// Combined, the frame is whole and exact, and the comment before it names the copies.
TEST_F(CwCombine, ThreeWeakCopiesGiveTheExactFrameAndNameTheCopies) {
    SKIP_LONG_RECORDINGS_WHEN_SANITIZED();
    writeCopies();
    // Without --combine each file is decoded alone: three frame lines, each with at least one
    // field shown as "-".
    ASSERT_EQ(cw("north.wav east.flac south.wav" + starts), 0) << errors;
    int singles = 0;
    for (const std::string& line : linesOf(out)) {
        if (line.rfind('#', 0) != 0) {
            ++singles;
            EXPECT_NE(line.find(" - "), std::string::npos) << "alone a copy misses fields\n" << out;
        }
    }
    EXPECT_EQ(singles, 3) << out;
    ASSERT_EQ(cw("--combine north.wav east.flac south.wav" + starts), 0) << errors;
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 3U) << out;
    // The copies are listed south, east, north, which in this case is the order of their starts,
    // 10:02:11, 10:02:12 and 10:02:13.
    EXPECT_EQ(lines[0], "# combined from 3 copies: south.wav, east.flac, north.wav; 1 frame");
    EXPECT_EQ(lines[1].rfind("# 2026-12-11T10:02:1", 0), 0U) << lines[1];
    EXPECT_NE(lines[1].find(": heard by 3 of 3 (south.wav, east.flac, north.wav), "),
              std::string::npos)
        << lines[1];
    EXPECT_EQ(lines[2], std::string("2026-12-11T10:02:14Z ") + firstLine);

    // With --json the combined frame is one valid JSON line, marked combined, with its copies,
    // their count and which copy heard which symbol.
    ASSERT_EQ(cw("--combine --json north.wav east.flac south.wav" + starts), 0) << errors;
    ASSERT_EQ(linesOf(out).size(), 1U) << out;
    EXPECT_TRUE(JsonChecker(out).valid()) << out;
    EXPECT_NE(out.find(R"("combined":true,"time":"2026-12-11T10:02:14Z")"), std::string::npos)
        << out;
    EXPECT_NE(out.find(R"("copies":["south.wav","east.flac","north.wav"],"of_copies":3)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(R"("heard_by":[{"copy":"south.wav","symbol":")"), std::string::npos) << out;
}

// --start FILE=TIME dates one file; --start TIME the rest; a file with neither nor a name
// that gives a start cannot be combined, and is named with the reason.
TEST_F(CwCombine, EveryFileNeedsAStart) {
    writeCopies();
    // Only east.flac is dated, so the other two are each named with the reason, status 2, and
    // nothing is written to standard output.
    EXPECT_EQ(cw("--combine north.wav east.flac south.wav --start east.flac=2026-12-11T10:02:12Z"),
              2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(errors,
              "veskar-cw: north.wav: no start to combine it by: its name gives none "
              "(satnogs_ID_TIME or veskar_TIME); give --start north.wav=TIME\n"
              "veskar-cw: south.wav: no start to combine it by: its name gives none "
              "(satnogs_ID_TIME or veskar_TIME); give --start south.wav=TIME\n");
    // A bare --start gives all three files the same start, and the frame is still combined, its
    // line the third of the output.
    ASSERT_EQ(cw("--combine north.wav east.flac south.wav --start 2026-12-11T10:02:12Z"), 0)
        << errors;
    const std::string frameLine = linesOf(out).at(2);
    EXPECT_EQ(frameLine.rfind("2026-12-11T10:02:1", 0), 0U) << out;
    EXPECT_EQ(frameLine.substr(frameLine.find(' ') + 1), firstLine) << out;
    // A FILE= that names no file given is warned about and not used, so north.wav still has no
    // start.
    EXPECT_EQ(cw("--combine north.wav --start nort.wav=2026-12-11T10:02:13Z"), 2);
    EXPECT_NE(errors.find("warning: --start nort.wav=TIME names no FILE given; it is not used\n"
                          "veskar-cw: north.wav: no start to combine it by"),
              std::string::npos)
        << errors;
    // A FILE=TIME whose time is not one is a usage error with status 2, its message naming the
    // month.
    EXPECT_EQ(cw("--combine north.wav --start north.wav=2026-13-01T00:00:00Z"), 2);
    EXPECT_NE(errors.find("--start needs a time YYYY-MM-DDTHH:MM:SSZ after FILE=: there is no "
                          "month 13"),
              std::string::npos)
        << errors;
}

// Copies decoded by earlier runs' --json are combined as the recordings are; a line that
// cannot be used is named with its file, line and reason, and the rest still combined.
TEST_F(CwCombine, EarlierRunsJsonIsCombinedAndBadLinesAreNamed) {
    writeCopies();
    for (const std::string& name : names) {
        ASSERT_EQ(cw("--json" + starts + " " + name), 0) << errors;
        // Each file's lines are kept byte for byte, one file per copy, named after the recording.
        std::ofstream(dir / (name + ".jsonl"), std::ios::binary) << out;
    }
    std::ofstream(dir / "east.flac.jsonl", std::ios::app)
        << "{\"start\": 1, oops\n"
        << R"({"file":"x","start":1,"end":2,"margin":40,"fields":[]})"
        << "\n";
    // Status 1 marks lines left out while the rest were still combined; the three good copies
    // still give the whole frame.
    EXPECT_EQ(cw("--combine-json north.wav.jsonl east.flac.jsonl south.wav.jsonl"), 1);
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 3U) << out << errors;
    EXPECT_EQ(lines[0], "# combined from 3 copies: south.wav, east.flac, north.wav; 1 frame");
    EXPECT_EQ(lines[2], std::string("2026-12-11T10:02:14Z ") + firstLine);
    EXPECT_EQ(errors,
              "veskar-cw: east.flac.jsonl:2: not a JSON object; line left out\n"
              "veskar-cw: east.flac.jsonl:3: no \"recording_start\": the copy cannot be placed in "
              "time; line left out\n");
    // A file that cannot be read at all gives status 2.
    EXPECT_EQ(cw("--combine-json missing.jsonl"), 2);
    EXPECT_EQ(errors, "veskar-cw: cannot read missing.jsonl\n");
}

// Piped into veskar-decode --send, a combined frame is kept in the analysis but not posted
// under the station's call sign; a frame the station heard alone is posted.
TEST_F(CwCombine, OnlyTheStationsOwnFramesArePosted) {
    writeCopies();
    write("own.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    LocalHttpServer server;
    // The station file gives a call sign, a place, a NORAD id and one enabled server, the local
    // test server.
    std::ofstream(dir / "station.ini", std::ios::binary)
        << "[station]\ncallSign=JA1ABC\nlatitude=35.6\nlongitude=139.7\nnoradId=99999\n"
        << "servers\\1\\url=" << server.url() << "\nservers\\1\\enabled=true\nservers\\size=1\n";
    // The combined run's lines and then the single-station run's lines go into one pipe; HOME
    // points at the scratch folder and the XDG variables are emptied, so veskar-decode reads the
    // station from the file given.
    ASSERT_EQ(
        run("(" VESKAR_CW " --combine north.wav east.flac south.wav" + starts +
            " && " VESKAR_CW " --start 2026-12-11T11:00:00Z own.wav) | HOME='" + dir.string() +
            "' XDG_CONFIG_HOME= XDG_DATA_HOME= " VESKAR_DECODE " --send --station station.ini -"),
        0)
        << errors;
    // Exactly one request is posted, for the own frame: its start 11:00:00 plus 1 s, with the
    // colons sent as %3A.
    ASSERT_EQ(server.requests().size(), 1U) << out << errors;
    EXPECT_NE(server.requests()[0].body.find("timestamp=2026-12-11T11%3A00%3A01.000Z"),
              std::string::npos)
        << server.requests()[0].body;
    EXPECT_NE(errors.find(":3: a frame combined from several stations' copies, heard by 3 of 3 "
                          "(south.wav, east.flac, north.wav)\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(":3: not sent: a combined frame is not this station's reception\n"),
              std::string::npos)
        << errors;
}

TEST_F(CwCommand, BadFilesAndUsageGiveTheReasonAndStatus) {
    write("pass.wav", quickSignal(), {firstFrame}, SF_FORMAT_WAV);
    std::ofstream(dir / "notes.txt") << "not audio\n";
    // A missing file and a file that is not audio give status 2, each named with its reason, while
    // the readable file between them is still decoded.
    EXPECT_EQ(cw("missing.ogg pass.wav notes.txt"), 2);
    EXPECT_EQ(errors,
              "veskar-cw: cannot read missing.ogg: No such file or directory\n"
              "veskar-cw: cannot read notes.txt: not an audio file libsndfile can read (WAV, "
              "FLAC, Ogg Vorbis...)\n");
    EXPECT_NE(out.find(firstLine), std::string::npos) << "the readable file is still decoded";

    const std::filesystem::path cut = dir / "cut.wav";
    std::filesystem::copy_file(dir / "pass.wav", cut);
    // Cutting the copy to three quarters of its size leaves the header and a short body: it is
    // named truncated, with status 1.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 3 / 4);
    EXPECT_EQ(cw("cut.wav"), 1);
    EXPECT_EQ(errors.rfind("veskar-cw: cut.wav: truncated: it ends after ", 0), 0U) << errors;

    // No file, a --start without a clock, or an unknown option give status 2; --help gives its
    // usage on standard output and 0.
    EXPECT_EQ(cw(""), 2);
    EXPECT_NE(errors.find("no FILE given"), std::string::npos);
    EXPECT_EQ(cw("--start 2010-01-02 pass.wav"), 2);
    EXPECT_NE(errors.find("--start needs a time YYYY-MM-DDTHH:MM:SSZ"), std::string::npos);
    EXPECT_EQ(cw("--bogus pass.wav"), 2);
    EXPECT_NE(errors.find("unknown option --bogus"), std::string::npos);
    EXPECT_EQ(cw("--help"), 0);
    EXPECT_EQ(out.rfind("usage: veskar-cw", 0), 0U);
}

}  // namespace
}  // namespace morse::testing
