// SPDX-License-Identifier: MIT
// veskar-satnogs: fetches the recordings that SatNOGS stations made of the satellite's passes,
// and decodes them, each alone or combined per pass.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Version.h"
#include "morse/RecordingTime.h"
#include "satnogs/Decode.h"
#include "satnogs/Fetch.h"
#include "text/HelpOrVersion.h"
#include "text/Printable.h"

namespace {

// The text --help prints. The exit statuses it promises are the ones runFetch and runDecode
// compute from the fetch summary and from decodeFolder's result.
constexpr const char* usage =
    "usage: veskar-satnogs fetch --norad N --from TIME --to TIME [--dir DIR] [--network URL]\n"
    "                            [--decode [--combine] [--min-confidence P]]\n"
    "       veskar-satnogs decode [--combine] [--min-confidence P] DIR\n"
    "\n"
    "fetch lists the observations of satellite N (its NORAD catalogue number) from TIME to\n"
    "TIME (YYYY-MM-DDTHH:MM:SSZ, UTC) on the SatNOGS network and downloads each one's audio,\n"
    "satnogs_<observation>_<YYYY-MM-DDTHH-MM-SS>.ogg, with its metadata beside it (the same\n"
    "name with .json: observation, station, latitude, longitude, start). A download that was\n"
    "cut off continues where it stopped; a file already there is not fetched again. The\n"
    "network answers at most 60 listing requests an hour without an account: the listing\n"
    "waits when it would ask more, in this run or the runs of the last hour, and waits as\n"
    "long as the network asks after a 429.\n"
    "\n"
    "  --norad N       the satellite\n"
    "  --from TIME     the window's start\n"
    "  --to TIME       the window's end\n"
    "  --dir DIR       the folder (default $XDG_CACHE_HOME/veskar/satnogs/N)\n"
    "  --network URL   the network (default https://network.satnogs.org)\n"
    "  --decode        then decode the folder, as decode does (with its options)\n"
    "\n"
    "decode finds the beacon's frames in every recording of DIR and writes them as veskar-cw\n"
    "does. With --combine, the recordings of one pass (their times overlap) are decoded\n"
    "together: the copies of each frame that several stations heard are combined character by\n"
    "character, and each combined frame is written as a line of veskar-decode's log after a\n"
    "comment naming the stations that heard it.\n"
    "\n"
    "  --combine             combine the copies of each pass\n"
    "  --min-confidence P    write a field as - when the chance that all of it is right is\n"
    "                        below P (0 to 1; 0.99 unless given)\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Exit status: 0 when everything was fetched or read whole, 1 when some observation could\n"
    "not be fetched or some recording was only partly readable, 2 for a usage error, a list\n"
    "that could not be had, or a recording that could not be read as audio.\n";

// Always returns false, so a parser can report and give up in one statement, return fail(...);
// every usage error also points at --help.
bool fail(const std::string& reason) {
    std::cerr << "veskar-satnogs: " << reason << "\nTry 'veskar-satnogs --help'.\n";
    return false;
}

// At most nine digits, so std::stoll cannot overflow, and no sign or space gets through. Leading
// zeros pass (0025544 gives 25544), while 0 is refused, which lets parseFetch treat 0 as not
// given.
std::optional<std::int64_t> catalogueNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::int64_t number = std::stoll(text);
    return number > 0 ? std::optional(number) : std::nullopt;
}

// strtod must consume the whole text, so 0.5x is refused, while forms like 1e-2 are taken as 0.01.
// The negated range test also refuses nan, which strtod accepts.
std::optional<double> probability(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0 && value <= 1)) {
        return std::nullopt;
    }
    return value;
}

// Writes into only on success; the parser's problem text is made printable before it reaches the
// terminal.
bool timeOption(const std::string& name, const char* value, morse::UtcSeconds& into) {
    const morse::RecordingStart given = morse::startFromText(value);
    if (!given.start) {
        return fail(name + " needs a time YYYY-MM-DDTHH:MM:SSZ: " + text::printable(given.problem));
    }
    into = *given.start;
    return true;
}

// Reads the arguments after the command word. --decode and --combine stand alone; every other
// argument takes the next one as its value, so an unknown word is reported only after its value
// has been consumed.
bool parseFetch(int argc, const char* const argv[], satnogs::FetchOptions& options, bool& decode,
                satnogs::DecodeFolderOptions& then) {
    bool hasFrom = false;
    bool hasTo = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--decode") {
            decode = true;
            continue;
        }
        if (arg == "--combine") {
            then.combine = true;
            continue;
        }
        // The last argument has no value left: an option-like one is told it needs a value, and
        // anything else is unexpected.
        if (i + 1 >= argc) {
            return fail(arg.rfind("--", 0) == 0 ? arg + " needs a value"
                                                : "unexpected " + text::printable(arg));
        }
        const char* value = argv[++i];
        if (arg == "--norad") {
            const std::optional<std::int64_t> norad = catalogueNumber(value);
            if (!norad) {
                return fail("--norad needs a catalogue number");
            }
            options.norad = *norad;
        } else if (arg == "--from") {
            // The flags, not the times, tell after the loop whether both --from and --to were
            // given.
            hasFrom = timeOption(arg, value, options.from);
            if (!hasFrom) {
                return false;
            }
        } else if (arg == "--to") {
            hasTo = timeOption(arg, value, options.to);
            if (!hasTo) {
                return false;
            }
        } else if (arg == "--dir") {
            options.dir = value;
        } else if (arg == "--min-confidence") {
            const std::optional<double> p = probability(value);
            if (!p) {
                return fail("--min-confidence needs a probability from 0 to 1");
            }
            then.minConfidence = *p;
        } else if (arg == "--network") {
            options.network = value;
            if (options.network.rfind("http://", 0) != 0 &&
                options.network.rfind("https://", 0) != 0) {
                return fail("--network needs an http:// or https:// URL");
            }
        } else {
            return fail("unknown option " + text::printable(arg));
        }
    }
    // catalogueNumber never yields 0, so a 0 here can only mean that no --norad came.
    if (options.norad == 0 || !hasFrom || !hasTo) {
        return fail("fetch needs --norad, --from and --to");
    }
    // Equal times pass; only a window that ends before it starts is refused.
    if (options.to < options.from) {
        return fail("--to is before --from");
    }
    // The default folder depends on the satellite, so it is chosen only once --norad is known.
    if (options.dir.empty()) {
        options.dir = satnogs::defaultCacheFolder(options.norad);
    }
    // Options that only decoding reads are refused without --decode; a changed --min-confidence is
    // detected by comparing it with a default-constructed DecodeFolderOptions.
    if (!decode &&
        (then.combine || then.minConfidence != satnogs::DecodeFolderOptions{}.minConfidence)) {
        return fail("--combine and --min-confidence go with --decode");
    }
    // Decoding after a fetch reads the folder just filled, whether it was given or is the default.
    then.dir = options.dir;
    return true;
}

int runFetch(int argc, const char* const argv[]) {
    satnogs::FetchOptions options;
    bool decode = false;
    satnogs::DecodeFolderOptions then;
    if (!parseFetch(argc, argv, options, decode, then)) {
        return 2;
    }
    // fetch writes its messages to std::cerr, so it is told whether that stream is a terminal.
    options.terminal = ::isatty(STDERR_FILENO) == 1;
    options.paceFile = satnogs::defaultPaceFile();
    satnogs::Http http;
    const satnogs::FetchSummary summary = satnogs::fetch(options, http, std::cerr);
    std::cerr << "veskar-satnogs: " << summary.listed << " observations listed, " << summary.fetched
              << " fetched, " << summary.alreadyHere << " already here, " << summary.withoutAudio
              << " without audio, " << summary.failed << " failed, in "
              << text::printable(options.dir.string()) << "\n";
    // A listing failure outranks failed downloads. With --decode the larger of the two statuses
    // wins: fetch 1 and decode 2 give 2.
    int status = summary.listingFailed ? 2 : (summary.failed > 0 ? 1 : 0);
    if (decode) {
        status = std::max(status, satnogs::decodeFolder(then, std::cout, std::cerr));
        // Flushing and checking here turns a full disk or a closed pipe into status 2, so decoded
        // lines that were lost do not go unnoticed.
        if (!std::cout.flush()) {
            std::cerr << "veskar-satnogs: writing to standard output failed\n";
            return 2;
        }
    }
    return status;
}

// Takes exactly one folder and the two decode options, in any order. A second folder, or any other
// word starting with -, is unexpected; a --min-confidence at the very end lacks its value and
// fails like a bad one.
bool parseDecode(int argc, const char* const argv[], satnogs::DecodeFolderOptions& options) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--combine") {
            options.combine = true;
        } else if (arg == "--min-confidence") {
            const std::optional<double> p = i + 1 < argc ? probability(argv[++i]) : std::nullopt;
            if (!p) {
                return fail("--min-confidence needs a probability from 0 to 1");
            }
            options.minConfidence = *p;
        } else if (arg.rfind('-', 0) == 0 || !options.dir.empty()) {
            return fail("unexpected " + text::printable(arg));
        } else {
            options.dir = arg;
        }
    }
    if (options.dir.empty()) {
        return fail("decode needs a folder");
    }
    return true;
}

int runDecode(int argc, const char* const argv[]) {
    satnogs::DecodeFolderOptions options;
    if (!parseDecode(argc, argv, options)) {
        return 2;
    }
    const int status = satnogs::decodeFolder(options, std::cout, std::cerr);
    if (!std::cout.flush()) {
        std::cerr << "veskar-satnogs: writing to standard output failed\n";
        return 2;
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Unties the C++ standard streams from C stdio so that they buffer on their own.
    std::ios::sync_with_stdio(false);
    if (text::answeredHelpOrVersion(argc, argv, "veskar-satnogs", usage, VESKAR_VERSION)) {
        return 0;
    }
    // argv[1] picks the command; when it is missing, the message asks for one.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "fetch") {
        return runFetch(argc, argv);
    }
    if (command == "decode") {
        return runDecode(argc, argv);
    }
    fail(command.empty() ? "no command given: fetch or decode"
                         : "unknown command " + text::printable(command));
    return 2;
}
