// SPDX-License-Identifier: MIT
#include "cw/FrameOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "morse/MorseCode.h"
#include "text/JsonString.h"
#include "text/Printable.h"

namespace cw {
namespace {

// Same formatting as fixedPoint in CombinedOutput.cpp: value printed with the given decimals
// through snprintf into a 64-character buffer.
std::string fixed(double value, int decimals) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::optional<morse::UtcSeconds> frameTime(const morse::HeardFrame& frame,
                                           const FrameContext& context) {
    // Without a recording start, a frame gets no UTC time. The log line then has no time prefix,
    // and the JSON holds null.
    if (!context.recordingStart) {
        return std::nullopt;
    }
    return morse::timeInRecording(*context.recordingStart, frame.start);
}

bool written(const morse::HeardField& field, const FrameContext& context) {
    // Same rule as shownAtLeast in CombinedOutput.cpp, so one-copy and combined output hide the
    // same fields.
    return field.heard() && field.hexadecimal() && field.confidence() >= context.minConfidence;
}

// A file name is made printable before it is written as a JSON string, so the JSON holds
// the same text the comment lines show.
using text::jsonString;

// Every character gets a "log_likelihoods" object, even when it holds no likelihoods; that case
// writes "{}".
void writeCharacters(std::ostream& out, const morse::HeardField& field) {
    out << "[";
    for (std::size_t i = 0; i < field.characters.size(); ++i) {
        const morse::HeardCharacter& c = field.characters[i];
        out << (i > 0 ? "," : "") << R"({"symbol":")" << c.symbol << R"(","confidence":)"
            << fixed(c.confidence, 4) << R"(,"alternative":")" << c.alternative
            << R"(","alternative_confidence":)" << fixed(c.alternativeConfidence, 4)
            << R"(,"log_likelihoods":)";
        writeLogLikelihoods(out, c.logLikelihoods);
        out << "}";
    }
    out << "]";
}

}  // namespace

// The symbols within logLikelihoodSpan of the most likely, as {"symbol": value}: a symbol
// further off changes nothing a combination decides, and all fifty would make long lines.
void writeLogLikelihoods(std::ostream& out, const std::vector<float>& logLikelihoods) {
    const std::vector<morse::Symbol>& symbols = morse::symbols();
    // best is taken over all entries, including those past the symbol table. Entries beyond the
    // table are not written.
    const float best = logLikelihoods.empty()
                           ? 0
                           : *std::max_element(logLikelihoods.begin(), logLikelihoods.end());
    out << "{";
    bool first = true;
    for (std::size_t s = 0; s < logLikelihoods.size() && s < symbols.size(); ++s) {
        // Strictly within: a symbol read back as left out sits exactly that far below, and
        // stays left out when written again.
        if (logLikelihoods[s] > best - logLikelihoodSpan) {
            // Written as the symbol's letter with two decimals. With best 0 and a span of 20,
            // -19.99 is written and -20.00 is left out.
            out << (first ? "" : ",") << text::jsonString(std::string(1, symbols[s].letter)) << ":"
                << fixed(logLikelihoods[s], 2);
            first = false;
        }
    }
    out << "}";
}

void writeLogLines(std::ostream& out, const morse::HeardFrame& frame, const FrameContext& context) {
    // The comment line comes first, so a reader of the log sees the measurements before the frame
    // they describe.
    out << "# " << text::printable(context.file) << " at " << fixed(frame.start, 1) << " s: tone "
        << fixed(frame.toneHz, 0) << " Hz, " << fixed(frame.wpm, 1) << " wpm, SNR "
        << fixed(frame.snrDb, 1) << " dB, confidence " << fixed(frame.confidence(), 2)
        << ", margin " << fixed(frame.margin, 1) << "\n";
    if (const std::optional<morse::UtcSeconds> time = frameTime(frame, context)) {
        out << morse::formatUtc(*time) << " ";
    }
    out << context.layout.word;
    for (const morse::HeardField& field : frame.fields) {
        // A field that is not written shows as "-", keeping every field's position on the line.
        out << " " << (written(field, context) ? field.text : "-");
    }
    out << "\n";
}

void writeNotFrame(std::ostream& out, const morse::HeardFrame& stretch,
                   const FrameContext& context) {
    // Undecided stretches give only this comment, never a log line.
    out << "# " << text::printable(context.file) << " from " << fixed(stretch.start, 1) << " s to "
        << fixed(stretch.end, 1) << " s, " << fixed(stretch.wpm, 1)
        << " wpm: not a frame: " << reasonNotAFrame(stretch) << "\n";
}

std::string reasonNotAFrame(const morse::HeardFrame& stretch) {
    // The margin is shown with one decimal and decisionMargin with none.
    return "other Morse text or noise explains it as well (margin " + fixed(stretch.margin, 1) +
           ", a frame needs " + fixed(morse::decisionMargin, 0) + ")";
}

void writeJson(std::ostream& out, const morse::HeardFrame& frame, const FrameContext& context) {
    const std::optional<morse::UtcSeconds> time = frameTime(frame, context);
    // recording_start is null when the context has no start. readJsonCopies rejects such a line,
    // since it cannot place it in time.
    out << R"({"file":)" << jsonString(text::printable(context.file)) << R"(,"start":)"
        << fixed(frame.start, 3) << R"(,"end":)" << fixed(frame.end, 3) << R"(,"origin":)"
        << fixed(frame.origin, 3) << R"(,"time":)"
        << (time ? jsonString(morse::formatUtc(*time)) : "null") << R"(,"recording_start":)"
        << (context.recordingStart ? jsonString(morse::formatUtc(*context.recordingStart)) : "null")
        << R"(,"tone_hz":)" << fixed(frame.toneHz, 1) << R"(,"wpm":)" << fixed(frame.wpm, 2)
        << R"(,"snr_db":)" << fixed(frame.snrDb, 1) << R"(,"confidence":)"
        << fixed(frame.confidence(), 4) << R"(,"margin":)" << fixed(frame.margin, 2)
        << R"(,"word_margin":)" << fixed(frame.wordMargin, 2) << R"(,"decided":)"
        << (frame.decided ? "true" : "false") << R"(,"word_heard":)"
        << (frame.wordHeard ? "true" : "false") << R"(,"fields":[)";
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        const morse::HeardField& field = frame.fields[f];
        // Fields past the layout's names are named by their 1-based position, as in the combined
        // JSON.
        const std::string name =
            f < context.layout.names.size() ? context.layout.names[f] : std::to_string(f + 1);
        out << (f > 0 ? "," : "") << R"({"name":)" << jsonString(name) << R"(,"text":)"
            << (field.heard() ? jsonString(field.text) : "null") << R"(,"confidence":)"
            << (field.heard() ? fixed(field.confidence(), 4) : "null") << R"(,"below_minimum":)"
            << (field.heard() && !written(field, context) ? "true" : "false")
            << R"(,"characters":)";
        writeCharacters(out, field);
        out << "}";
    }
    out << "]}\n";
}

}  // namespace cw
