// SPDX-License-Identifier: MIT
// veskar-cw: finds the beacon's frames in recordings of a pass and writes them as lines of
// veskar-decode's log, so that `veskar-cw pass.ogg | veskar-decode` gives the analysis.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Version.h"
#include "cw/CombineRun.h"
#include "cw/FrameOutput.h"
#include "cw/Live.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"
#include "morse/RecordingTime.h"
#include "text/HelpOrVersion.h"
#include "text/Printable.h"

namespace {

// The text is printed for --help. Its option descriptions are what parse and checkLive below
// enforce.
constexpr const char* usage =
    "usage: veskar-cw [--start [FILE=]TIME] [--json] [--min-confidence P] [--combine | "
    "--combine-json] FILE ...\n"
    "       veskar-cw (--raw RATE - | --udp [HOST:]PORT | --device NAME)\n"
    "                 [--record FILE.flac | --record-dir DIR] [--json] [--min-confidence P]\n"
    "       veskar-cw --list-devices\n"
    "\n"
    "Finds VOKA-I beacon frames in recordings of a pass (WAV, FLAC, Ogg Vorbis; any sample\n"
    "rate; the first channel), or in the audio as it is heard, and writes each as a comment\n"
    "line and a line of veskar-decode's log, for example:\n"
    "  # pass.ogg at 12.3 s: tone 812 Hz, 20.1 wpm, SNR -7.5 dB, confidence 0.99, margin 240.5\n"
    "  2026-12-11T10:00:12Z VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
    "A field that was not heard (cut off by the recording's start or end, or drowned), or\n"
    "not heard as hexadecimal digits, is -. A frame is written only when it explains its\n"
    "stretch far better than noise or any other Morse text at its speed (the margin: the\n"
    "natural log of how much more likely it is); a stretch that looked like a frame but is\n"
    "not one is only a comment line:\n"
    "  # pass.ogg from 80.2 s to 101.7 s, 20.0 wpm: not a frame: ...\n"
    "The time is the recording's start plus the frame's offset: the start is TIME, or comes\n"
    "from a SatNOGS file name satnogs_<observation>_<YYYY-MM-DDTHH-MM-SS>.ogg or a name\n"
    "veskar_<YYYY-MM-DDTHH-MM-SS>.flac that --record-dir gives; otherwise the line has no\n"
    "time.\n"
    "\n"
    "  --start TIME          the recordings start at TIME, YYYY-MM-DDTHH:MM:SSZ (UTC)\n"
    "  --start FILE=TIME     the recording FILE starts at TIME (before any other start)\n"
    "  --combine             the files are copies of passes heard by several stations:\n"
    "                        each pass's copies are combined character by character and\n"
    "                        each combined frame written after a comment naming the\n"
    "                        copies that heard it (# TIME: heard by K of N (A, B), ...);\n"
    "                        veskar-decode --send posts no such frame. Every file needs a\n"
    "                        start; with --json, each character's contributors and\n"
    "                        the log-likelihoods added up over them, so that\n"
    "                        --combine-json can combine it again\n"
    "  --combine-json        the files are lines written by earlier runs' --json (one\n"
    "                        recording each, dated by its recording_start), or by\n"
    "                        --combine --json (a copy per pass, standing for the copies\n"
    "                        combined in it), combined as --combine does; a line that\n"
    "                        cannot be used is named (FILE:LINE: reason) and left out,\n"
    "                        and so is a copy already combined in another file given\n"
    "  --json                one JSON object a frame, with every character's confidence,\n"
    "                        the next most likely character and the natural\n"
    "                        log-likelihoods of the symbols within 20 of the best\n"
    "                        (those further off are left out to keep lines short)\n"
    "  --min-confidence P    write a field as - when the chance that all of it is right is\n"
    "                        below P (0 to 1; 0.99 unless given)\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Listening (each frame's lines are written as soon as it is decided, dated by the clock;\n"
    "SIGINT or SIGTERM ends it, the last frames decided and the recording closed):\n"
    "  --raw RATE -          signed 16-bit little-endian mono samples at RATE Hz on standard\n"
    "                        input, without a header (rtl_fm -s RATE ... | veskar-cw ...)\n"
    "  --udp [HOST:]PORT     gqrx's or SDR++'s UDP audio: 48 kHz signed 16-bit mono\n"
    "                        datagrams, on 127.0.0.1 unless HOST is given (gqrx: 7355)\n"
    "  --device NAME         a capture device of PulseAudio or PipeWire, at 48 kHz; a\n"
    "                        monitor (NAME.monitor) hears what a program plays\n"
    "  --list-devices        name the capture devices: NAME, a tab, the description\n"
    "  --record FILE.flac    keep the audio as heard in FILE.flac (16-bit, exactly)\n"
    "  --record-dir DIR      keep each pass in DIR/veskar_<YYYY-MM-DDTHH-MM-SS>.flac (UTC):\n"
    "                        a new file after 10 s without audio (or of exact zeros: a\n"
    "                        closed squelch), and after 20 minutes\n"
    "\n"
    "Stretches without usable audio (samples that are not numbers or far beyond full scale,\n"
    "bursts of static, dropouts of digital silence) are named on standard error as warnings; a\n"
    "character heard across one has a confidence below 0.9, and a field mostly inside one\n"
    "is -.\n"
    "\n"
    "Exit status: 0 when every file was read whole (or listening ended as asked, or its\n"
    "input ended), 1 when a file was only partly readable (truncated, or damaged: its frames\n"
    "up to the damage are written, none after it) or the source failed while listening (the\n"
    "recording so far is kept), 2 for a usage error, a file that could not be read as audio,\n"
    "or a source or recording that could not be opened.\n";

// live is set only through setLive, so at most one live source is held. files collects every
// argument not taken as an option, "-" included.
struct Options {
    std::optional<cw::LiveSource> live;
    bool listDevices = false;
    std::string recordFile;
    std::string recordDirectory;
    cw::GivenStarts starts;
    bool json = false;
    bool combine = false;
    bool combineJson = false;  // the files are lines of earlier runs' --json
    // A field shown is right 99 times in 100 (the confidences are calibrated), so what reaches
    // the telemetry databases is as sure as an operator's own copy.
    double minConfidence = 0.99;
    std::vector<std::string> files;
};

// strtod on an empty text leaves end at the terminator, so the empty case is rejected on its own.
// The negated range test also rejects NaN: "0.5" passes, "0.5x" stops end at 'x', and "1.5" and
// "nan" both fail the range.
std::optional<double> probability(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0 && value <= 1)) {
        return std::nullopt;
    }
    return value;
}

// It always returns false, so a caller can return fail(...) in one step. main turns a false from
// parse into exit status 2.
bool fail(const std::string& reason) {
    std::cerr << "veskar-cw: " << reason << "\nTry 'veskar-cw --help'.\n";
    return false;
}

// A sample rate given with --raw: a whole number of Hz the decoder takes.
std::optional<double> sampleRate(const std::string& text) {
    // "48000" passes. "44100.5" differs from its floor and fails. An empty or trailing-text value
    // fails as in probability. A whole number outside the decoder's lowest to highest rate also
    // fails.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || value != std::floor(value) ||
        !(value >= morse::lowestSampleRate && value <= morse::highestSampleRate)) {
        return std::nullopt;
    }
    return value;
}

// Any second live source fails, even the same option given twice.
bool setLive(Options& options, cw::LiveSource source) {
    if (options.live) {
        return fail("give one of --raw, --udp and --device");
    }
    options.live = std::move(source);
    return true;
}

// The live source's option and its value; false after printing the reason.
bool parseLive(const std::string& arg, const char* value, Options& options) {
    // A null value means the option was the last argument. The message then names what each of the
    // three options expects.
    if (value == nullptr) {
        return fail(arg + (arg == "--raw"   ? " needs a sample rate: --raw RATE -"
                           : arg == "--udp" ? " needs a port: --udp [HOST:]PORT"
                                            : " needs a name (veskar-cw --list-devices)"));
    }
    cw::LiveSource source;
    // where keeps the value for every kind. For --raw it holds the rate's text, which openSource
    // does not use for Raw.
    source.where = value;
    if (arg == "--raw") {
        const std::optional<double> rate = sampleRate(value);
        if (!rate) {
            return fail("--raw needs a sample rate in Hz, a whole number from " +
                        std::to_string(static_cast<int>(morse::lowestSampleRate)) + " to " +
                        std::to_string(static_cast<int>(morse::highestSampleRate)) + ", not " +
                        text::printable(value));
        }
        source.kind = cw::LiveSource::Kind::Raw;
        source.rawRate = *rate;
    } else {
        // parse calls this only for --raw, --udp and --device, so anything but --udp here is
        // --device.
        source.kind = arg == "--udp" ? cw::LiveSource::Kind::Udp : cw::LiveSource::Kind::Device;
    }
    return setLive(options, source);
}

// The live options fit together with the rest; false after printing the reason.
bool checkLive(Options& options) {
    // Without a live source, --record, --record-dir and "-" are refused. Otherwise it passes when
    // there are files or --list-devices.
    const bool recording = !options.recordFile.empty() || !options.recordDirectory.empty();
    if (!options.live) {
        if (recording) {
            return fail(
                "--record and --record-dir keep what is heard live: give --raw, --udp "
                "or --device");
        }
        if (std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
            return fail(
                "- is standard input for --raw RATE; a recording on standard input is "
                "/dev/stdin");
        }
        // With --list-devices, any FILEs given still pass here but are never read, because main
        // lists the devices and returns first.
        return options.listDevices || !options.files.empty() || fail("no FILE given");
    }
    if (!options.recordFile.empty() && !options.recordDirectory.empty()) {
        return fail("give --record or --record-dir, not both");
    }
    // A live source rejects --start, whether it came as a single TIME or as FILE=TIME.
    if (options.starts.all || !options.starts.perFile.empty()) {
        return fail("--start is for recordings: live frames are dated by the clock");
    }
    if (options.combine || options.combineJson) {
        return fail("--combine and --combine-json are for recordings: give FILEs");
    }
    const bool raw = options.live->kind == cw::LiveSource::Kind::Raw;
    // --raw needs exactly one FILE, and it must be "-". "- -" or "- pass.ogg" both fail.
    if (raw && (options.files.size() != 1 || options.files.front() != "-")) {
        return fail("--raw RATE reads standard input: give - as its only FILE");
    }
    if (!raw && !options.files.empty()) {
        return fail("no FILE with --udp or --device");
    }
    return true;
}

// --start TIME or --start FILE=TIME; false after printing the reason. A file name may hold
// "=", so only the last one parts the file from the time (a time holds none).
bool parseStart(const std::string& value, Options& options) {
    // The value "x=y.ogg=TIME" parts into the file "x=y.ogg" and the time TIME. A value without
    // "=" is one start for every recording.
    const std::size_t equals = value.rfind('=');
    const std::string time = equals == std::string::npos ? value : value.substr(equals + 1);
    const morse::RecordingStart given = morse::startFromText(time);
    if (!given.start) {
        return fail("--start needs a time YYYY-MM-DDTHH:MM:SSZ" +
                    std::string(equals == std::string::npos ? "" : " after FILE=") + ": " +
                    text::printable(given.problem));
    }
    if (equals == std::string::npos) {
        // A later --start of the same kind, or for the same FILE, replaces the earlier one.
        options.starts.all = given.start;
    } else {
        options.starts.perFile[value.substr(0, equals)] = *given.start;
    }
    return true;
}

// False after printing the reason when the command line cannot be used.
bool parse(int argc, char* argv[], Options& options) {
    // Once "--" is seen, every later argument is a file, even one beginning with '-'.
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An empty argument, "-", and anything not starting with '-' are files. Options may come
        // before, between or after them.
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            options.files.push_back(arg);
        } else if (arg == "--raw" || arg == "--udp" || arg == "--device") {
            if (!parseLive(arg, hasValue ? argv[++i] : nullptr, options)) {
                return false;
            }
        } else if (arg == "--list-devices") {
            options.listDevices = true;
        } else if (arg == "--record" || arg == "--record-dir") {
            // A missing value and an empty one are both refused. The value is consumed only when
            // it is accepted.
            if (!hasValue || argv[i + 1][0] == '\0') {
                return fail(arg + (arg == "--record" ? " needs a file: --record FILE.flac"
                                                     : " needs a folder: --record-dir DIR"));
            }
            (arg == "--record" ? options.recordFile : options.recordDirectory) = argv[++i];
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--combine") {
            options.combine = true;
        } else if (arg == "--combine-json") {
            options.combineJson = true;
        } else if (arg == "--start") {
            if (!hasValue) {
                return fail("--start needs a time YYYY-MM-DDTHH:MM:SSZ or FILE=TIME");
            }
            if (!parseStart(argv[++i], options)) {
                return false;
            }
        } else if (arg == "--min-confidence") {
            // argv is advanced only when a value exists. A missing value and an out-of-range one
            // get the same message.
            const std::optional<double> p = hasValue ? probability(argv[++i]) : std::nullopt;
            if (!p) {
                return fail("--min-confidence needs a probability from 0 to 1");
            }
            options.minConfidence = *p;
        } else {
            return fail("unknown option " + text::printable(arg));
        }
    }
    // A --start FILE=TIME is matched against the files by exact string. A name written another way
    // for the same file only draws this warning and is not used.
    for (const auto& [file, start] : options.starts.perFile) {
        if (std::find(options.files.begin(), options.files.end(), file) == options.files.end()) {
            std::cerr << "veskar-cw: warning: --start " << text::printable(file)
                      << "=TIME names no FILE given; it is not used\n";
        }
    }
    // The fit between options is checked last, because options and files may come in any order.
    return checkLive(options);
}

// 0, 1 or 2, as the exit status has them. Each frame goes to standard output as it is
// decided.
int decode(const std::string& file, const Options& options) {
    // A start given with --start, for this file or for all of them, wins over one read from the
    // file's name.
    cw::FrameContext context{file, options.starts.of(file), options.minConfidence,
                             heard::beaconLayout()};
    if (!context.recordingStart) {
        const morse::RecordingStart named = morse::recordingStart(file);
        // A name that cannot be dated yields a problem text and only a warning. The start then
        // stays empty and the lines carry no time.
        if (!named.problem.empty()) {
            std::cerr << "veskar-cw: " << text::printable(file)
                      << ": warning: " << text::printable(named.problem)
                      << "; its lines go without a time\n";
        }
        context.recordingStart = named.start;
    }
    morse::DecodeOptions decodeOptions;
    decodeOptions.layout = context.layout;
    decodeOptions.frame = [&](const morse::HeardFrame& frame) {
        if (options.json) {
            cw::writeJson(std::cout, frame, context);
        } else {
            cw::writeLogLines(std::cout, frame, context);
        }
        // Flushing after each frame lets a reader downstream see frames as they are decided. A
        // failed write leaves cout's failed state set, and main's final flush reports it as status
        // 2.
        std::cout.flush();
    };
    if (!options.json) {
        decodeOptions.notFrame = [&](const morse::HeardFrame& stretch) {
            cw::writeNotFrame(std::cout, stretch, context);
            std::cout.flush();
        };
    }
    // The status is that of reading this one recording: 0 whole, 1 partly readable, 2 unreadable.
    return cw::decodeRecording(file, decodeOptions, std::cerr);
}

// Both combining modes take the same request: the files, the starts, whether to write JSON, and
// the confidence threshold.
cw::CombineRequest combineRequest(const Options& options) {
    return {options.files, options.starts, options.json, options.minConfidence};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only iostreams write here, so unsyncing them from C stdio lets cout buffer its frame lines.
    std::ios::sync_with_stdio(false);
    if (text::answeredHelpOrVersion(argc, argv, "veskar-cw", usage, VESKAR_VERSION)) {
        return 0;
    }
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    // --list-devices takes precedence over any live source or files that passed checkLive.
    if (options.listDevices) {
        return cw::listDevices();
    }
    if (options.live) {
        return cw::listenLive({*options.live, options.json, options.minConfidence,
                               options.recordFile, options.recordDirectory});
    }
    // Each file is decoded in turn, and the largest status is kept. One unreadable file (2) among
    // whole ones (0) gives 2.
    int status = 0;
    // combineJson is tested first, so with both options given, the files are combined as JSON
    // lines.
    if (options.combineJson) {
        status = cw::combineJsonFiles(combineRequest(options), std::cout, std::cerr);
    } else if (options.combine) {
        status = cw::combineRecordings(combineRequest(options), std::cout, std::cerr);
    } else {
        for (const std::string& file : options.files) {
            status = std::max(status, decode(file, options));
        }
    }
    // This final flush catches any write failure the per-frame flushes left unreported. It
    // outranks every decoding status.
    if (!std::cout.flush()) {
        std::cerr << "veskar-cw: writing to standard output failed\n";
        return 2;
    }
    return status;
}
