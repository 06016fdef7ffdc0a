// SPDX-License-Identifier: MIT
#include "heard/Copies.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>

namespace heard {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Metadata files are a few hundred bytes; one beyond this is not a recording's.
constexpr std::uintmax_t largestMetadata = std::uintmax_t{64} * 1024;
// A station's name is for people: a longer one is cut.
constexpr std::size_t longestStation = 200;
// Stations' clocks are off by up to 2 s either way (morse::combine's slack).
constexpr double clockSlack = 4.5;

// Empty where the key is absent or its value is not a string, so a mistyped field reads as no
// value instead of throwing.
std::string textOf(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// The metadata's start, end and station, or a reason thrown.
void readMetadata(const fs::path& file, RecordingInfo& info) {
    // Checked before reading, so a large file is never loaded. file_size itself throws
    // filesystem_error, which describeRecording also catches.
    if (fs::file_size(file) > largestMetadata) {
        throw std::runtime_error("longer than 64 KiB");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot be opened");
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    json object;
    try {
        // Parse errors become runtime_error, the one type describeRecording catches, and the
        // parser's reason is kept.
        object = json::parse(text);
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
    if (!object.is_object()) {
        throw std::runtime_error("not a JSON object");
    }
    const morse::RecordingStart start = morse::startFromText(textOf(object, "start"));
    // Only a bad start is refused; the end is stored as parseUtc reads it.
    if (!start.start) {
        throw std::runtime_error("its start is no time YYYY-MM-DDTHH:MM:SSZ");
    }
    info.start = start.start;
    info.end = morse::parseUtc(textOf(object, "end"));
    const std::string station = textOf(object, "station_name");
    if (!station.empty()) {
        info.station = station.substr(0, longestStation);
    }
}

// Copy indices per pass: those whose times overlap, directly or through another.
std::vector<std::vector<int>> passesOf(const std::vector<morse::Copy>& copies,
                                       const std::vector<double>& endsUtc) {
    // Indices are sorted, not copies, so each pass lists the caller's indices; equal starts keep
    // their input order.
    std::vector<int> order(copies.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&copies](int a, int b) {
        return copies[static_cast<std::size_t>(a)].startUtc <
               copies[static_cast<std::size_t>(b)].startUtc;
    });
    std::vector<std::vector<int>> passes;
    // The latest end in the current pass; a copy joins when it starts no later than that. Copies A
    // 0–100, B 90–200, C 150–160 and D 250–300 give {A, B, C} and {D}, since 90 ≤ 100, 150 ≤ 200
    // and 250 > 200.
    double passEnd = 0;
    for (const int copy : order) {
        const double start = copies[static_cast<std::size_t>(copy)].startUtc;
        if (passes.empty() || start > passEnd) {
            passes.emplace_back();
            // A new pass ends no earlier than its first copy's start, even if that copy's end
            // comes before it.
            passEnd = start;
        }
        passEnd = std::max(passEnd, endsUtc[static_cast<std::size_t>(copy)]);
        passes.back().push_back(copy);
    }
    return passes;
}

// The copy's frame nearest to where the combined frame began, within the clocks' slack.
int nearestFrame(const morse::Copy& copy, double startUtc) {
    int nearest = -1;
    // Starting at the slack means a frame more than 4.5 s off is never taken, and -1 then means
    // none. The <= lets the later of two equally near frames win.
    double best = clockSlack;
    for (std::size_t i = 0; i < copy.frames.size(); ++i) {
        // The frame's start is counted from its copy's start; adding the copy's startUtc puts it
        // on the same scale as the combined start.
        const double apart = std::abs(copy.startUtc + copy.frames[i].start - startUtc);
        if (apart <= best) {
            best = apart;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// combine numbered the copies within the pass, and pass[i] is the caller's index. With pass {2,
// 5}, combined copy 1 becomes 5, and frameOfCopy[5] gets copy 5's nearest frame.
FrameHeardTogether placed(morse::CombinedFrame combined, const std::vector<int>& pass,
                          const std::vector<morse::Copy>& copies) {
    FrameHeardTogether out;
    out.copiesOfPass = static_cast<int>(pass.size());
    // Sized for all the caller's copies, so those outside the pass, or in it but not hearing the
    // frame, stay -1.
    out.frameOfCopy.assign(copies.size(), -1);
    for (int& copy : combined.copies) {
        copy = pass[static_cast<std::size_t>(copy)];
        out.frameOfCopy[static_cast<std::size_t>(copy)] =
            nearestFrame(copies[static_cast<std::size_t>(copy)], combined.startUtc);
    }
    // Contributions are remapped the same way.
    for (auto& field : combined.heardBy) {
        for (auto& character : field) {
            for (morse::Contribution& one : character) {
                one.copy = pass[static_cast<std::size_t>(one.copy)];
            }
        }
    }
    out.combined = std::move(combined);
    return out;
}

}  // namespace

// The metadata wins when it reads. Otherwise the name's start is used, and both reasons are kept,
// joined by "; ".
RecordingInfo describeRecording(const std::string& path) {
    RecordingInfo info;
    info.path = path;
    info.station = fs::path(path).filename().string();
    fs::path metadata(path);
    // The metadata sits beside the recording: pass.ogg looks for pass.json.
    metadata.replace_extension(".json");
    std::error_code error;
    // The error_code overload, so an unreadable path counts as no metadata instead of throwing.
    if (fs::is_regular_file(metadata, error)) {
        try {
            readMetadata(metadata, info);
            return info;
        } catch (const std::exception& failure) {
            info.problem = metadata.filename().string() + " not read: " + failure.what();
        }
    }
    const morse::RecordingStart named = morse::recordingStart(path);
    info.start = named.start;
    if (!named.problem.empty()) {
        info.problem = info.problem.empty() ? named.problem : info.problem + "; " + named.problem;
    }
    return info;
}

std::vector<std::string> recordingsInFolder(const std::string& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // Symlinks to files count, since is_regular_file follows them.
        if (entry.is_regular_file() && extension != ".json" && extension != ".part") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<FrameHeardTogether> combinePasses(const std::vector<morse::Copy>& copies,
                                              const std::vector<double>& endsUtc,
                                              const morse::FrameLayout& layout) {
    std::vector<FrameHeardTogether> frames;
    // Each pass is combined alone, so frames of different passes never merge.
    for (const std::vector<int>& pass : passesOf(copies, endsUtc)) {
        std::vector<morse::Copy> ofPass;
        ofPass.reserve(pass.size());
        for (const int copy : pass) {
            ofPass.push_back(copies[static_cast<std::size_t>(copy)]);
        }
        for (morse::CombinedFrame& combined : morse::combine(ofPass, layout)) {
            frames.push_back(placed(std::move(combined), pass, copies));
        }
    }
    // The passes' frames are merged into one time order; equal starts keep pass order.
    std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) {
        return a.combined.startUtc < b.combined.startUtc;
    });
    return frames;
}

std::string heardByText(const FrameHeardTogether& frame, const std::vector<morse::Copy>& copies) {
    std::string names;
    for (const int copy : frame.combined.copies) {
        // The caller's names, in the order of combined.copies as placed remapped them.
        names += (names.empty() ? "" : ", ") + copies[static_cast<std::size_t>(copy)].name;
    }
    return "heard by " + std::to_string(frame.combined.copies.size()) + " of " +
           std::to_string(frame.copiesOfPass) + " (" + names + ")";
}

}  // namespace heard
