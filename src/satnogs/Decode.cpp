// SPDX-License-Identifier: MIT
#include "satnogs/Decode.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "cw/CombinedOutput.h"
#include "cw/FrameOutput.h"
#include "heard/HeardFrames.h"
#include "morse/Decoder.h"
#include "satnogs/Observation.h"
#include "text/Printable.h"

namespace satnogs {
namespace {

namespace fs = std::filesystem;

// Metadata files are a few hundred bytes; one beyond this is not ours.
constexpr std::uintmax_t largestMetadata = std::uintmax_t{64} * 1024;

// Every message written to messages starts with this prefix, so they can be told apart from the
// decoded lines written to out.
const char* const decodePrefix = "veskar-satnogs: ";

// Any regular file counts as a recording unless its extension is ".json" (the metadata read beside
// it) or ".part". Directories and other non-regular entries are skipped. The extension match is
// case-sensitive.
bool isRecording(const fs::directory_entry& entry) {
    const std::string extension = entry.path().extension().string();
    return entry.is_regular_file() && extension != ".json" && extension != ".part";
}

// The metadata is the file of the same stem with ".json". When it reads, its station, start and
// end are used, and the file name is never parsed for a time. If it is missing, or fails for any
// reason, a warning is written and the start comes from the file name. In that case end stays
// unset and the station stays the file name.
Recording describedRecording(const fs::path& audio, std::ostream& messages) {
    Recording recording{audio, audio.filename().string(), std::nullopt, std::nullopt};
    fs::path metadata = audio;
    metadata.replace_extension(".json");
    std::error_code error;
    if (fs::is_regular_file(metadata, error)) {
        try {
            // The size is checked before reading, so an oversized file is never loaded. Its throw
            // lands in the catch below, like a parse failure.
            if (fs::file_size(metadata) > largestMetadata) {
                throw std::runtime_error("longer than 64 KiB");
            }
            std::ifstream file(metadata, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            const Observation observation = readMetadata(text);
            // An empty station name keeps the file name as the station.
            if (!observation.stationName.empty()) {
                recording.station = observation.stationName;
            }
            recording.start = observation.start;
            recording.end = observation.end;
            return recording;
        } catch (const std::exception& failure) {
            messages << decodePrefix << text::printable(metadata.string())
                     << ": warning: not read: " << text::printable(failure.what())
                     << "; the recording goes by its file name\n";
        }
    }
    // Reached only when there is no usable metadata. Whatever start the name yields is taken, even
    // when a problem is reported.
    const morse::RecordingStart named = morse::recordingStart(audio.string());
    if (!named.problem.empty()) {
        messages << decodePrefix << text::printable(audio.string())
                 << ": warning: " << text::printable(named.problem)
                 << "; its lines go without a time\n";
    }
    recording.start = named.start;
    return recording;
}

// 0, 1 or 2 as the exit status has them; the frames heard go into decoded.
int decodeOne(Decoded& decoded, const DecodeFolderOptions& options, std::ostream& out,
              std::ostream& messages) {
    const std::string file = decoded.recording.audio.string();
    cw::FrameContext context{file, decoded.recording.start, options.minConfidence,
                             heard::beaconLayout()};
    morse::DecodeOptions decodeOptions;
    decodeOptions.layout = context.layout;
    // Every frame, decided or not, is kept for combining. Lines go out at once only without
    // combine; combined output comes later, pass by pass, from decodePasses.
    const auto keep = [&](const morse::HeardFrame& frame) {
        decoded.frames.push_back(frame);
        if (options.combine) {
            return;
        }
        if (frame.decided) {
            cw::writeLogLines(out, frame, context);
        } else {
            cw::writeNotFrame(out, frame, context);
        }
    };
    decodeOptions.frame = keep;
    decodeOptions.notFrame = keep;
    try {
        // Missing audio stretches are only warnings. A reported problem gives 1 with the frames
        // heard so far still kept. An unreadable file gives 2.
        const morse::DecodeResult result = morse::decodeFile(file, decodeOptions);
        decoded.seconds = result.seconds;
        for (const morse::MissingAudio& stretch : result.missing) {
            messages << decodePrefix << text::printable(file) << ": warning: no usable audio "
                     << morse::describe(stretch) << "; characters there are doubtful\n";
        }
        if (!result.problem.empty()) {
            messages << decodePrefix << text::printable(file) << ": "
                     << text::printable(result.problem) << "\n";
            return 1;
        }
        return 0;
    } catch (const morse::AudioError& error) {
        messages << decodePrefix << "cannot read " << text::printable(error.file()) << ": "
                 << text::printable(error.reason()) << "\n";
        return 2;
    }
}

// Needs a start; passesOf calls it only for recordings that have one. The end is the later of
// start plus the seconds decoded and the metadata end. For example, start 1000, 300 s decoded and
// end 1250 give 1300.
double endOf(const Decoded& decoded) {
    const double heardEnd = static_cast<double>(*decoded.recording.start) + decoded.seconds;
    return decoded.recording.end ? std::max(heardEnd, static_cast<double>(*decoded.recording.end))
                                 : heardEnd;
}

// Each pass is combined and written on its own. A recording without a start enters its copy at
// time 0. Its frames are moved out.
void decodePasses(std::vector<Decoded> decoded, const DecodeFolderOptions& options,
                  std::ostream& out) {
    const CombinedContext context{options.minConfidence, heard::beaconLayout()};
    std::vector<std::vector<Decoded>> passes = passesOf(std::move(decoded));
    for (std::vector<Decoded>& pass : passes) {
        std::vector<morse::Copy> copies;
        copies.reserve(pass.size());
        for (Decoded& recording : pass) {
            copies.push_back(morse::Copy{recording.recording.station,
                                         static_cast<double>(recording.recording.start.value_or(0)),
                                         std::move(recording.frames)});
        }
        writeCombined(out, copies, morse::combine(copies, context.layout), context);
    }
}

}  // namespace

// Paths are sorted first, and then a stable sort by start keeps equal starts in path order.
// Recordings without a start sort as latestUtc, which puts them after the dated ones. A
// directory_iterator failure propagates to decodeFolder.
std::vector<Recording> recordingsIn(const fs::path& dir, std::ostream& messages) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (isRecording(entry)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Recording> recordings;
    recordings.reserve(files.size());
    for (const fs::path& file : files) {
        recordings.push_back(describedRecording(file, messages));
    }
    std::stable_sort(recordings.begin(), recordings.end(), [](const auto& a, const auto& b) {
        return a.start.value_or(morse::latestUtc) < b.start.value_or(morse::latestUtc);
    });
    return recordings;
}

// A dated recording joins the current pass when it starts at or before that pass's running end.
// For example, A spans 1000–1300, B starting at 1250 joins and stretches the end to the later of
// 1300 and its own end, and C starting at 1400 opens a new pass. An undated recording always gets
// a pass of its own. The front check keeps a dated one from joining an undated pass.
std::vector<std::vector<Decoded>> passesOf(std::vector<Decoded> decoded) {
    std::stable_sort(decoded.begin(), decoded.end(), [](const Decoded& a, const Decoded& b) {
        return a.recording.start.value_or(morse::latestUtc) <
               b.recording.start.value_or(morse::latestUtc);
    });
    std::vector<std::vector<Decoded>> passes;
    double passEnd = 0;
    for (Decoded& recording : decoded) {
        if (!recording.recording.start) {
            passes.emplace_back();
            passes.back().push_back(std::move(recording));
            continue;
        }
        const auto start = static_cast<double>(*recording.recording.start);
        const bool joins =
            !passes.empty() && passes.back().front().recording.start && start <= passEnd;
        if (!joins) {
            passes.emplace_back();
            // A new pass's end starts at its own start, before the max below extends it.
            passEnd = start;
        }
        passEnd = std::max(passEnd, endOf(recording));
        passes.back().push_back(std::move(recording));
    }
    return passes;
}

// The status is the worst of all recordings, and an empty folder gives 2. Recordings that ended in
// 2 are left out of combining, while those with 1 still take part. Flushing after each recording
// gets its lines out before the next decode starts.
int decodeFolder(const DecodeFolderOptions& options, std::ostream& out, std::ostream& messages) {
    std::vector<Recording> recordings;
    try {
        recordings = recordingsIn(options.dir, messages);
    } catch (const fs::filesystem_error& error) {
        messages << decodePrefix << "cannot read the folder "
                 << text::printable(options.dir.string()) << ": " << error.code().message() << "\n";
        return 2;
    }
    if (recordings.empty()) {
        messages << decodePrefix << text::printable(options.dir.string())
                 << ": no recordings in the folder\n";
        return 2;
    }
    int status = 0;
    std::vector<Decoded> decoded;
    for (Recording& recording : recordings) {
        Decoded one{std::move(recording), {}, 0};
        const int read = decodeOne(one, options, out, messages);
        status = std::max(status, read);
        out.flush();
        if (read < 2) {
            decoded.push_back(std::move(one));
        }
    }
    if (options.combine) {
        decodePasses(std::move(decoded), options, out);
    }
    return status;
}

}  // namespace satnogs
