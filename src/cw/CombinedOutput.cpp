// SPDX-License-Identifier: MIT
#include "cw/CombinedOutput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "cw/FrameOutput.h"
#include "morse/RecordingTime.h"
#include "text/JsonString.h"
#include "text/Printable.h"

namespace cw {
namespace {

std::string fixedPoint(double value, int decimals) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::string namesOf(const std::vector<morse::Copy>& copies, const std::vector<int>& which) {
    std::string names;
    for (const int copy : which) {
        names += (names.empty() ? "" : ", ") + text::printable(copies[copy].name);
    }
    return names;
}

bool shownAtLeast(const morse::HeardField& field, double minConfidence) {
    return field.heard() && field.hexadecimal() && field.confidence() >= minConfidence;
}

std::optional<morse::UtcSeconds> timeOf(const morse::CombinedFrame& combined) {
    return morse::timeInRecording(0, combined.startUtc);
}

void writeCombinedFrame(std::ostream& out, const std::vector<morse::Copy>& copies,
                        const morse::CombinedFrame& combined, const CombinedContext& context) {
    const morse::HeardFrame& frame = combined.frame;
    const std::optional<morse::UtcSeconds> time = timeOf(combined);
    out << "# " << (time ? morse::formatUtc(*time) : fixedPoint(combined.startUtc, 1) + " s")
        << ": heard by " << combined.copies.size() << " of " << copies.size() << " ("
        << namesOf(copies, combined.copies) << "), " << fixedPoint(frame.wpm, 1) << " wpm, ";
    if (!frame.decided) {
        out << "not a frame: " << reasonNotAFrame(frame) << "\n";
        return;
    }
    out << "confidence " << fixedPoint(frame.confidence(), 2) << ", margin "
        << fixedPoint(frame.margin, 1) << "\n";
    if (time) {
        out << morse::formatUtc(*time) << " ";
    }
    out << context.layout.word;
    for (const morse::HeardField& field : frame.fields) {
        out << " " << (shownAtLeast(field, context.minConfidence) ? field.text : "-");
    }
    out << "\n";
}

void writeContributors(std::ostream& out, const std::vector<morse::Copy>& copies,
                       const std::vector<morse::Contribution>& heardBy) {
    out << "[";
    for (std::size_t i = 0; i < heardBy.size(); ++i) {
        const morse::Contribution& one = heardBy[i];
        out << (i > 0 ? "," : "") << R"({"copy":)"
            << text::jsonString(text::printable(copies[one.copy].name)) << R"(,"symbol":")"
            << one.heard.symbol << R"(","confidence":)" << fixedPoint(one.heard.confidence, 4)
            << "}";
    }
    out << "]";
}

void writeCombinedFields(std::ostream& out, const std::vector<morse::Copy>& copies,
                         const morse::CombinedFrame& combined, const CombinedContext& context) {
    const morse::HeardFrame& frame = combined.frame;
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        const morse::HeardField& field = frame.fields[f];
        const std::string name =
            f < context.layout.names.size() ? context.layout.names[f] : std::to_string(f + 1);
        out << (f > 0 ? "," : "") << R"({"name":)" << text::jsonString(name) << R"(,"text":)"
            << (field.heard() ? text::jsonString(field.text) : "null") << R"(,"confidence":)"
            << (field.heard() ? fixedPoint(field.confidence(), 4) : "null")
            << R"(,"below_minimum":)"
            << (field.heard() && !shownAtLeast(field, context.minConfidence) ? "true" : "false")
            << R"(,"characters":[)";
        for (std::size_t c = 0; c < field.characters.size(); ++c) {
            const morse::HeardCharacter& heard = field.characters[c];
            out << (c > 0 ? "," : "") << R"({"symbol":")" << heard.symbol << R"(","confidence":)"
                << fixedPoint(heard.confidence, 4) << R"(,"heard_by":)";
            const bool known = f < combined.heardBy.size() && c < combined.heardBy[f].size();
            writeContributors(out, copies,
                              known ? combined.heardBy[f][c] : std::vector<morse::Contribution>{});
            out << "}";
        }
        out << "]}";
    }
}

}  // namespace

void writeCombined(std::ostream& out, const std::vector<morse::Copy>& copies,
                   const std::vector<morse::CombinedFrame>& frames,
                   const CombinedContext& context) {
    std::vector<int> all(copies.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    out << "# combined from " << copies.size() << (copies.size() == 1 ? " copy: " : " copies: ")
        << namesOf(copies, all) << "; " << frames.size()
        << (frames.size() == 1 ? " frame\n" : " frames\n");
    for (const morse::CombinedFrame& frame : frames) {
        writeCombinedFrame(out, copies, frame, context);
    }
    out.flush();
}

void writeCombinedJson(std::ostream& out, const std::vector<morse::Copy>& copies,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context) {
    for (const morse::CombinedFrame& combined : frames) {
        const std::optional<morse::UtcSeconds> time = timeOf(combined);
        out << R"({"combined":true,"time":)"
            << (time ? text::jsonString(morse::formatUtc(*time)) : "null") << R"(,"start_utc":)"
            << fixedPoint(combined.startUtc, 3) << R"(,"decided":)"
            << (combined.frame.decided ? "true" : "false") << R"(,"wpm":)"
            << fixedPoint(combined.frame.wpm, 2) << R"(,"confidence":)"
            << fixedPoint(combined.frame.confidence(), 4) << R"(,"margin":)"
            << fixedPoint(combined.frame.margin, 2) << R"(,"copies":[)";
        for (std::size_t i = 0; i < combined.copies.size(); ++i) {
            out << (i > 0 ? "," : "")
                << text::jsonString(text::printable(copies[combined.copies[i]].name));
        }
        out << R"(],"of_copies":)" << copies.size() << R"(,"fields":[)";
        writeCombinedFields(out, copies, combined, context);
        out << "]}\n";
    }
    out.flush();
}

std::vector<std::vector<morse::Copy>> passesOf(std::vector<TimedCopy> copies) {
    std::stable_sort(copies.begin(), copies.end(), [](const TimedCopy& a, const TimedCopy& b) {
        return a.copy.startUtc < b.copy.startUtc;
    });
    std::vector<std::vector<morse::Copy>> passes;
    double passEnd = 0;
    for (TimedCopy& timed : copies) {
        if (passes.empty() || timed.copy.startUtc > passEnd) {
            passes.emplace_back();
            passEnd = timed.copy.startUtc;
        }
        passEnd = std::max(passEnd, timed.endUtc);
        passes.back().push_back(std::move(timed.copy));
    }
    return passes;
}

}  // namespace cw
