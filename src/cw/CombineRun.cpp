// SPDX-License-Identifier: MIT
#include "cw/CombineRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cw/CombinedOutput.h"
#include "cw/JsonCopies.h"
#include "heard/HeardFrames.h"
#include "text/Printable.h"

namespace cw {

// A start given for this file wins over the start given for all files; nothing is returned when
// neither exists.
std::optional<morse::UtcSeconds> GivenStarts::of(const std::string& file) const {
    const auto own = perFile.find(file);
    return own != perFile.end() ? std::optional(own->second) : all;
}

// Returns 0 on success, 1 when the decoder reports a problem, and 2 when the audio cannot be read.
// The seconds are set before the problem is checked.
int decodeRecording(const std::string& file, const morse::DecodeOptions& options,
                    std::ostream& errors, double* seconds) {
    try {
        const morse::DecodeResult result = morse::decodeFile(file, options);
        if (seconds != nullptr) {
            *seconds = result.seconds;
        }
        // Stretches without usable audio only produce warnings; they do not change the returned
        // status.
        for (const morse::MissingAudio& stretch : result.missing) {
            errors << "veskar-cw: " << text::printable(file) << ": warning: no usable audio "
                   << morse::describe(stretch) << "; characters there are doubtful\n";
        }
        if (!result.problem.empty()) {
            errors << "veskar-cw: " << text::printable(file) << ": "
                   << text::printable(result.problem) << "\n";
            return 1;
        }
        return 0;
    } catch (const morse::AudioError& error) {
        errors << "veskar-cw: cannot read " << text::printable(error.file()) << ": "
               << text::printable(error.reason()) << "\n";
        return 2;
    }
}

namespace {

// The copies' starts, each given or from the file's name; false after naming every file
// that has none.
bool startsOfCopies(const CombineRequest& request, std::vector<morse::UtcSeconds>& starts,
                    std::ostream& errors) {
    // Keeps going past a file with no start, so a single run names every such file.
    bool all = true;
    for (const std::string& file : request.files) {
        std::optional<morse::UtcSeconds> start = request.starts.of(file);
        if (!start) {
            const morse::RecordingStart named = morse::recordingStart(file);
            if (!named.start) {
                errors << "veskar-cw: " << text::printable(file) << ": no start to combine it by: "
                       << (named.problem.empty()
                               ? "its name gives none (satnogs_ID_TIME or veskar_TIME)"
                               : text::printable(named.problem))
                       << "; give --start " << text::printable(file) << "=TIME\n";
                all = false;
                continue;
            }
            start = named.start;
        }
        // Starts gets one entry per file, in request order, only when all is true.
        // combineRecordings indexes starts by file position.
        starts.push_back(*start);
    }
    return all;
}

// A recording's frames, decided or not: a stretch too weak to be decided alone may be
// decided with the other copies.
int decodeCopy(const std::string& file, std::vector<morse::HeardFrame>& frames, double& seconds,
               std::ostream& errors) {
    morse::DecodeOptions options;
    options.layout = heard::beaconLayout();
    // Frames and stretches that could not be decided go into the same vector in callback order, so
    // the combination can weigh the undecided ones with the other copies.
    options.frame = [&frames](const morse::HeardFrame& frame) { frames.push_back(frame); };
    options.notFrame = [&frames](const morse::HeardFrame& stretch) { frames.push_back(stretch); };
    return decodeRecording(file, options, errors, &seconds);
}

// Each pass combined, without counting a copy twice, and written.
void writePasses(std::vector<TimedCopy> copies, const CombineRequest& request, std::ostream& out,
                 std::ostream& errors) {
    const CombinedContext context{request.minConfidence, heard::beaconLayout()};
    std::vector<std::vector<TimedCopy>> passes = passesOf(std::move(copies));
    for (std::vector<TimedCopy>& pass : passes) {
        // Each pass is pruned of copies counted twice before it is combined.
        pass = withoutCopiesCountedTwice(std::move(pass), errors);
        // The frames are lent to the combination and given back for the names.
        std::vector<morse::Copy> lent;
        lent.reserve(pass.size());
        for (TimedCopy& timed : pass) {
            lent.push_back(std::move(timed.copy));
        }
        const std::vector<morse::CombinedFrame> frames = morse::combine(lent, context.layout);
        for (std::size_t i = 0; i < pass.size(); ++i) {
            pass[i].copy = std::move(lent[i]);
        }
        if (request.json) {
            writeCombinedJson(out, pass, frames, context);
        } else {
            writeCombined(out, pass, frames, context);
        }
    }
}

}  // namespace

int combineRecordings(const CombineRequest& request, std::ostream& out, std::ostream& errors) {
    std::vector<morse::UtcSeconds> starts;
    // Returns 2 before any decoding, because starts[i] below needs one start per file.
    if (!startsOfCopies(request, starts, errors)) {
        return 2;
    }
    int status = 0;
    std::vector<TimedCopy> copies;
    for (std::size_t i = 0; i < request.files.size(); ++i) {
        const std::string& file = request.files[i];
        std::vector<morse::HeardFrame> frames;
        double seconds = 0;
        const int read = decodeCopy(file, frames, seconds, errors);
        // The run's status is the worst of the files' results; for example, one file at 0 and
        // another at 1 give 1.
        status = std::max(status, read);
        // A file whose decoder reported a problem (1) is still combined; an unreadable file (2) is
        // left out.
        if (read < 2) {
            const auto start = static_cast<double>(starts[i]);
            // The copy is named by its file name without the directory, and it ends at start plus
            // the decoded seconds.
            copies.push_back({morse::Copy{std::filesystem::path(file).filename().string(), start,
                                          std::move(frames)},
                              start + seconds,
                              file,
                              {},
                              {}});
        }
    }
    writePasses(std::move(copies), request, out, errors);
    return status;
}

// Returns 2 when any file cannot be opened, and 1 when a file has bad lines or gives no copy;
// files that were read are still combined.
int combineJsonFiles(const CombineRequest& request, std::ostream& out, std::ostream& errors) {
    int status = 0;
    std::vector<TimedCopy> copies;
    for (const std::string& file : request.files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors << "veskar-cw: cannot read " << text::printable(file) << "\n";
            status = 2;
            continue;
        }
        JsonCopyRead read = readJsonCopies(in, file, heard::beaconLayout(), errors);
        // A 2 already set is kept, because the status takes the larger value.
        status = std::max(status, read.badLines > 0 ? 1 : 0);
        for (TimedCopy& copy : read.copies) {
            copies.push_back(std::move(copy));
        }
        // Moving out the elements leaves the vector's size unchanged, so this still tells whether
        // the file gave any copy.
        if (read.copies.empty()) {
            errors << "veskar-cw: " << text::printable(file) << ": no frame to combine\n";
            status = std::max(status, 1);
        }
    }
    // The passes are written even when some files failed, from whatever copies were read.
    writePasses(std::move(copies), request, out, errors);
    return status;
}

}  // namespace cw
