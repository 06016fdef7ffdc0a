// SPDX-License-Identifier: MIT
#include "cw/CombinedOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>

#include "cw/FrameOutput.h"
#include "morse/RecordingTime.h"
#include "text/JsonString.h"
#include "text/Printable.h"

namespace cw {
namespace {

// Formats value with the given number of decimals through snprintf into a zeroed 64-character
// buffer. For example, fixedPoint(12.345, 1) gives "12.3", and fixedPoint(0.5, 4) gives "0.5000".
std::string fixedPoint(double value, int decimals) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

using Names = std::vector<std::string>;

// The names a pass's combined frames are written with: of every copy the pass stands for, of
// those that heard each frame (in the same order), and of each copy combined (a copy combined
// before is its copies' names joined with "+").
struct PassNames {
    // Every source name of the pass, in the pass's copy order; a combined copy puts each of its
    // sources here in turn.
    Names all;
    // One list per combined frame, at the same index as the frames passed to passNames; the
    // writers look it up by that index.
    std::vector<Names> heard;
    // One name per copy, at the copy's index in the pass. Contribution::copy indexes this in
    // writeContributors.
    Names copies;
};

// The separator goes only between names: {"A","B","C"} with "+" gives "A+B+C", and an empty list
// gives "".
std::string joined(const Names& names, const char* between = ", ") {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : between) + name;
    }
    return text;
}

// The sources of a combined copy's frame nearest the combined frame's word: frames follow each
// other 20 s or more apart, and copies of one are matched within seconds.
const Names* frameSourcesNear(const TimedCopy& timed, const morse::CombinedFrame& combined) {
    // The combined frame's origin as a UTC time: its startUtc plus the frame's origin offset.
    const double word = combined.startUtc + combined.frame.origin;
    const Names* nearest = nullptr;
    // Starting at HUGE_VAL makes the first frame the nearest. The strict < keeps the earlier of
    // two frames at the same distance.
    double best = HUGE_VAL;
    const std::vector<morse::HeardFrame>& frames = timed.copy.frames;
    // Bounded by both lists, so a copy with fewer frameSources than frames is only searched over
    // the frames that have sources.
    for (std::size_t i = 0; i < frames.size() && i < timed.frameSources.size(); ++i) {
        const double distance = std::abs(timed.copy.startUtc + frames[i].origin - word);
        if (distance < best) {
            best = distance;
            nearest = &timed.frameSources[i];
        }
    }
    // nullptr when no frame has sources; passNames then counts every source of the copy as hearing
    // the frame.
    return nearest;
}

// Each copy's sources take their places in all, one after the other; a frame's names are those
// of all that heard it.
PassNames passNames(const std::vector<TimedCopy>& pass,
                    const std::vector<morse::CombinedFrame>& frames) {
    PassNames names;
    // firstOf[k] is the index in names.all where copy k's names begin. Take own copy "A" then
    // combined copy with sources {"B","C"}: all = A,B,C; firstOf = 0,1; copies = "A","B+C".
    std::vector<std::size_t> firstOf;
    for (const TimedCopy& timed : pass) {
        firstOf.push_back(names.all.size());
        if (timed.combined()) {
            for (const std::string& source : timed.sources) {
                names.all.push_back(text::printable(source));
            }
            names.copies.push_back(text::printable(joined(timed.sources, "+")));
        } else {
            names.all.push_back(text::printable(timed.copy.name));
            names.copies.push_back(names.all.back());
        }
    }
    // For each frame, a flag per name in all, set for the names that heard it.
    for (const morse::CombinedFrame& combined : frames) {
        std::vector<bool> heard(names.all.size(), false);
        // combined.copies holds indexes into pass, which is what the pass and firstOf lookups rely
        // on.
        for (const int copy : combined.copies) {
            const TimedCopy& timed = pass[static_cast<std::size_t>(copy)];
            const std::size_t first = firstOf[static_cast<std::size_t>(copy)];
            if (!timed.combined()) {
                heard[first] = true;
                continue;
            }
            // Only the sources listed for the combined copy's nearest frame are set. In the
            // example above, nearest sources {"C"} set B false and C true, giving heard by "C".
            const Names* frameSources = frameSourcesNear(timed, combined);
            for (std::size_t s = 0; s < timed.sources.size(); ++s) {
                heard[first + s] =
                    frameSources == nullptr || std::find(frameSources->begin(), frameSources->end(),
                                                         timed.sources[s]) != frameSources->end();
            }
        }
        // Collected in all's order, so each heard list keeps the order of the header's names.
        Names heardBy;
        for (std::size_t n = 0; n < heard.size(); ++n) {
            if (heard[n]) {
                heardBy.push_back(names.all[n]);
            }
        }
        names.heard.push_back(std::move(heardBy));
    }
    return names;
}

// Each station's own copy, as veskar-satnogs gives them.
std::vector<TimedCopy> ownCopies(const std::vector<morse::Copy>& copies) {
    // Each copy keeps its name and start, with no frames, an end equal to its start, and no file
    // or sources. passNames reads frames only of combined copies, so the frames are not needed
    // here.
    std::vector<TimedCopy> pass;
    pass.reserve(copies.size());
    for (const morse::Copy& copy : copies) {
        pass.push_back({morse::Copy{copy.name, copy.startUtc, {}}, copy.startUtc, {}, {}, {}});
    }
    return pass;
}

// Same rule as written in FrameOutput.cpp: a field is shown only if heard, read as hexadecimal,
// and at least minConfidence.
bool shownAtLeast(const morse::HeardField& field, double minConfidence) {
    return field.heard() && field.hexadecimal() && field.confidence() >= minConfidence;
}

// startUtc is passed as an offset into a recording starting at 0. When no time comes back, the
// text writer prints the raw seconds and the JSON writer writes null.
std::optional<morse::UtcSeconds> timeOf(const morse::CombinedFrame& combined) {
    return morse::timeInRecording(0, combined.startUtc);
}

void writeCombinedFrame(std::ostream& out, const PassNames& names, std::size_t index,
                        const morse::CombinedFrame& combined, const CombinedContext& context) {
    const morse::HeardFrame& frame = combined.frame;
    const std::optional<morse::UtcSeconds> time = timeOf(combined);
    out << "# " << (time ? morse::formatUtc(*time) : fixedPoint(combined.startUtc, 1) + " s")
        << ": heard by " << names.heard[index].size() << " of " << names.all.size() << " ("
        << joined(names.heard[index]) << "), " << fixedPoint(frame.wpm, 1) << " wpm, ";
    // An undecided frame gets only its reason on the comment line; no log line follows it.
    if (!frame.decided) {
        out << "not a frame: " << reasonNotAFrame(frame) << "\n";
        return;
    }
    out << "confidence " << fixedPoint(frame.confidence(), 2) << ", margin "
        << fixedPoint(frame.margin, 1) << "\n";
    // The time prefix is left off when timeOf gives none, and the line then starts with the
    // layout's word.
    if (time) {
        out << morse::formatUtc(*time) << " ";
    }
    out << context.layout.word;
    for (const morse::HeardField& field : frame.fields) {
        out << " " << (shownAtLeast(field, context.minConfidence) ? field.text : "-");
    }
    out << "\n";
}

void writeContributors(std::ostream& out, const PassNames& names,
                       const std::vector<morse::Contribution>& heardBy) {
    // Each contributor is named by names.copies, so a copy combined before appears under its
    // joined name such as "B+C".
    out << "[";
    for (std::size_t i = 0; i < heardBy.size(); ++i) {
        const morse::Contribution& one = heardBy[i];
        out << (i > 0 ? "," : "") << R"({"copy":)"
            << text::jsonString(names.copies[static_cast<std::size_t>(one.copy)])
            << R"(,"symbol":")" << one.heard.symbol << R"(","confidence":)"
            << fixedPoint(one.heard.confidence, 4) << "}";
    }
    out << "]";
}

// The characters' log-likelihoods added up over the copies that heard it, each weighed by the
// part of it that copy heard, as morse::combine adds them, but without the field's prior: a
// later combination adds the prior once more.
std::vector<float> summedLogLikelihoods(const std::vector<morse::Contribution>& heardBy) {
    // Summed in double, growing to the longest list. A shorter list adds nothing to the symbols
    // past its end, and a contributor without likelihoods adds nothing at all.
    std::vector<double> sum;
    for (const morse::Contribution& one : heardBy) {
        const std::vector<float>& given = one.heard.logLikelihoods;
        if (given.empty()) {
            continue;
        }
        sum.resize(std::max(sum.size(), given.size()), 0.0);
        // For example, missing 0.25 gives weight 0.75, so a given -4 adds -3.
        const double weight = 1 - one.heard.missing;
        for (std::size_t s = 0; s < given.size(); ++s) {
            sum[s] += weight * given[s];
        }
    }
    if (sum.empty()) {
        return {};
    }
    // Shifted so the best symbol sits at 0. Copy one (weight 1) with {0,-6} and copy two (weight
    // 0.5) with {-4,0} sum to {-2,-6}, which is written as {0,-4}.
    const double top = *std::max_element(sum.begin(), sum.end());
    std::vector<float> logLikelihoods;
    logLikelihoods.reserve(sum.size());
    for (const double value : sum) {
        logLikelihoods.push_back(static_cast<float>(value - top));
    }
    return logLikelihoods;
}

void writeCombinedCharacter(std::ostream& out, const PassNames& names,
                            const morse::HeardCharacter& heard,
                            const std::vector<morse::Contribution>& heardBy) {
    out << R"({"symbol":")" << heard.symbol << R"(","confidence":)"
        << fixedPoint(heard.confidence, 4) << R"(,"alternative":")" << heard.alternative
        << R"(","alternative_confidence":)" << fixedPoint(heard.alternativeConfidence, 4);
    // The key is left out when no contributor gave likelihoods, since the sum is then empty.
    const std::vector<float> logLikelihoods = summedLogLikelihoods(heardBy);
    if (!logLikelihoods.empty()) {
        out << R"(,"log_likelihoods":)";
        writeLogLikelihoods(out, logLikelihoods);
    }
    out << R"(,"heard_by":)";
    writeContributors(out, names, heardBy);
    out << "}";
}

void writeCombinedFields(std::ostream& out, const PassNames& names,
                         const morse::CombinedFrame& combined, const CombinedContext& context) {
    const morse::HeardFrame& frame = combined.frame;
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        const morse::HeardField& field = frame.fields[f];
        // Fields past the layout's names are named by their 1-based position.
        const std::string name =
            f < context.layout.names.size() ? context.layout.names[f] : std::to_string(f + 1);
        out << (f > 0 ? "," : "") << R"({"name":)" << text::jsonString(name) << R"(,"text":)"
            << (field.heard() ? text::jsonString(field.text) : "null") << R"(,"confidence":)"
            << (field.heard() ? fixedPoint(field.confidence(), 4) : "null")
            << R"(,"below_minimum":)"
            << (field.heard() && !shownAtLeast(field, context.minConfidence) ? "true" : "false")
            << R"(,"characters":[)";
        for (std::size_t c = 0; c < field.characters.size(); ++c) {
            // A character without a contributor list has an empty one, which writes "heard_by":[]
            // and no "log_likelihoods".
            const bool known = f < combined.heardBy.size() && c < combined.heardBy[f].size();
            out << (c > 0 ? "," : "");
            writeCombinedCharacter(
                out, names, field.characters[c],
                known ? combined.heardBy[f][c] : std::vector<morse::Contribution>{});
        }
        out << "]}";
    }
}

void writeNameList(std::ostream& out, const Names& names) {
    out << "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out << (i > 0 ? "," : "") << text::jsonString(names[i]);
    }
    out << "]";
}

// The whole second at or before the pass's earliest copy began: the frames' times are counted
// from it.
morse::UtcSeconds passStart(const std::vector<TimedCopy>& pass) {
    // With copies starting at 1000.7 and 1002.3 the start is 1000. An empty pass gives 0.
    double earliest = HUGE_VAL;
    for (const TimedCopy& timed : pass) {
        earliest = std::min(earliest, timed.copy.startUtc);
    }
    return pass.empty() ? 0 : static_cast<morse::UtcSeconds>(std::floor(earliest));
}

void writeCombinedJsonLine(std::ostream& out, const PassNames& names, std::size_t index,
                           const morse::CombinedFrame& combined, morse::UtcSeconds start,
                           const CombinedContext& context) {
    const morse::HeardFrame& frame = combined.frame;
    const std::optional<morse::UtcSeconds> time = timeOf(combined);
    // With startUtc 1000.7 and start 1000 the offset is 0.7, so a frame end of 12 is written as
    // "end":12.700. Adding recording_start to these times gives UTC again.
    const double offset = combined.startUtc - static_cast<double>(start);
    out << R"({"combined":true,"time":)"
        << (time ? text::jsonString(morse::formatUtc(*time)) : "null") << R"(,"recording_start":)"
        << text::jsonString(morse::formatUtc(start)) << R"(,"start":)" << fixedPoint(offset, 3)
        << R"(,"end":)" << fixedPoint(offset + frame.end, 3) << R"(,"origin":)"
        << fixedPoint(offset + frame.origin, 3) << R"(,"start_utc":)"
        << fixedPoint(combined.startUtc, 3) << R"(,"decided":)"
        << (frame.decided ? "true" : "false") << R"(,"tone_hz":)" << fixedPoint(frame.toneHz, 1)
        << R"(,"wpm":)" << fixedPoint(frame.wpm, 2) << R"(,"snr_db":)" << fixedPoint(frame.snrDb, 1)
        << R"(,"confidence":)" << fixedPoint(frame.confidence(), 4) << R"(,"margin":)"
        << fixedPoint(frame.margin, 2) << R"(,"word_margin":)" << fixedPoint(frame.wordMargin, 2)
        << R"(,"word_heard":)" << (frame.wordHeard ? "true" : "false") << R"(,"copies":)";
    writeNameList(out, names.heard[index]);
    // of_copies counts every source name, not the number of copies in the pass.
    out << R"(,"of_copies":)" << names.all.size() << R"(,"combined_from":)";
    writeNameList(out, names.all);
    out << R"(,"fields":[)";
    writeCombinedFields(out, names, combined, context);
    out << "]}\n";
}

}  // namespace

void writeCombined(std::ostream& out, const std::vector<TimedCopy>& pass,
                   const std::vector<morse::CombinedFrame>& frames,
                   const CombinedContext& context) {
    // The names are worked out once for the pass; each frame's line looks up its own heard list by
    // index.
    const PassNames names = passNames(pass, frames);
    out << "# combined from " << names.all.size()
        << (names.all.size() == 1 ? " copy: " : " copies: ") << joined(names.all) << "; "
        << frames.size() << (frames.size() == 1 ? " frame\n" : " frames\n");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        writeCombinedFrame(out, names, i, frames[i], context);
    }
    // Flushed so the whole pass's lines have left the stream when this returns.
    out.flush();
}

void writeCombined(std::ostream& out, const std::vector<morse::Copy>& copies,
                   const std::vector<morse::CombinedFrame>& frames,
                   const CombinedContext& context) {
    // Stations' own copies are wrapped as TimedCopy, so both overloads share one writer.
    writeCombined(out, ownCopies(copies), frames, context);
}

void writeCombinedJson(std::ostream& out, const std::vector<TimedCopy>& pass,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context) {
    const PassNames names = passNames(pass, frames);
    // Every line of the pass counts its times from the same whole second.
    const morse::UtcSeconds start = passStart(pass);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        writeCombinedJsonLine(out, names, i, frames[i], start, context);
    }
    out.flush();
}

void writeCombinedJson(std::ostream& out, const std::vector<morse::Copy>& copies,
                       const std::vector<morse::CombinedFrame>& frames,
                       const CombinedContext& context) {
    writeCombinedJson(out, ownCopies(copies), frames, context);
}

std::vector<std::vector<TimedCopy>> passesOf(std::vector<TimedCopy> copies) {
    // Stable sort keeps copies that start at the same second in the order given.
    std::stable_sort(copies.begin(), copies.end(), [](const TimedCopy& a, const TimedCopy& b) {
        return a.copy.startUtc < b.copy.startUtc;
    });
    std::vector<std::vector<TimedCopy>> passes;
    double passEnd = 0;
    for (TimedCopy& timed : copies) {
        // A copy starting after the latest end seen so far opens a new pass; one starting exactly
        // at that end joins. For A 0–100, B 90–200, C 150–160 and D 201–300, A, B and C form one
        // pass and D another.
        if (passes.empty() || timed.copy.startUtc > passEnd) {
            passes.emplace_back();
            // The pass end resets to the new copy's start before taking its end, so an endUtc
            // below startUtc still leaves a usable end.
            passEnd = timed.copy.startUtc;
        }
        passEnd = std::max(passEnd, timed.endUtc);
        passes.back().push_back(std::move(timed));
    }
    return passes;
}

namespace {

Names sourcesOf(const TimedCopy& timed) {
    // A station's own copy stands for its own name only.
    return timed.combined() ? timed.sources : Names{timed.copy.name};
}

// The names two copies share, where one of them was combined before: two stations' own copies
// of one name are still two copies.
Names sharedSources(const TimedCopy& a, const TimedCopy& b) {
    Names shared;
    // Two stations' own copies never share, even when their names are equal.
    if (!a.combined() && !b.combined()) {
        return shared;
    }
    const Names theirs = sourcesOf(b);
    for (const std::string& name : sourcesOf(a)) {
        if (std::find(theirs.begin(), theirs.end(), name) != theirs.end()) {
            // Shared names are made printable here because they go straight into a message.
            shared.push_back(text::printable(name));
        }
    }
    return shared;
}

}  // namespace

std::vector<TimedCopy> withoutCopiesCountedTwice(std::vector<TimedCopy> pass,
                                                 std::ostream& messages) {
    // Candidates are ordered by how many copies they stand for, most first. The stable sort keeps
    // pass order among equals, so the copy holding more is reached first and kept.
    std::vector<std::size_t> order(pass.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&pass](std::size_t a, std::size_t b) {
        return sourcesOf(pass[a]).size() > sourcesOf(pass[b]).size();
    });
    std::vector<bool> kept(pass.size(), false);
    for (const std::size_t candidate : order) {
        kept[candidate] = true;
        // The loop stops at the first kept copy the candidate shares with, so each copy left out
        // is named in one message. For own copy "A" and combined "A+B", "A+B" is kept and "A" is
        // left out.
        for (std::size_t other = 0; other < pass.size() && kept[candidate]; ++other) {
            if (other == candidate || !kept[other]) {
                continue;
            }
            const Names shared = sharedSources(pass[candidate], pass[other]);
            if (!shared.empty()) {
                kept[candidate] = false;
                messages << "veskar-cw: " << text::printable(pass[candidate].file) << ": "
                         << joined(shared) << (shared.size() == 1 ? " is" : " are")
                         << " already combined in " << text::printable(pass[other].file) << " ("
                         << joined(passNames({pass[other]}, {}).all)
                         << "); left out, so that no copy counts twice\n";
            }
        }
    }
    // The kept copies stay in their original pass order.
    std::vector<TimedCopy> left;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        if (kept[i]) {
            left.push_back(std::move(pass[i]));
        }
    }
    return left;
}

}  // namespace cw
