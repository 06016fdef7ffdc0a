// SPDX-License-Identifier: MIT
#include "cw/JsonCopies.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cw/FrameOutput.h"
#include "morse/MorseCode.h"
#include "morse/RecordingTime.h"
#include "text/Printable.h"

namespace cw {
namespace {

using Json = nlohmann::json;

// A frame's line is a few kilobytes; one far longer is no line veskar-cw wrote.
constexpr std::size_t longestLine = std::size_t{1} << 20;

// The only exception readJsonCopies catches: each one becomes a message naming file and line, and
// adds one to badLines.
class BadLine : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A missing key throws BadLine naming the key, which reaches the message.
const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw BadLine(std::string("no \"") + key + "\"");
    }
    return *found;
}

// Rejects non-numbers and NaN or infinite values, so later arithmetic on them always has finite
// inputs.
double numberOf(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        throw BadLine(std::string("\"") + key + "\" is not a number");
    }
    return value.get<double>();
}

// Only an absent key falls back to otherwise; a key that is present but not a number still throws.
double numberOr(const Json& object, const char* key, double otherwise) {
    return object.contains(key) ? numberOf(object, key) : otherwise;
}

// An absent key gives otherwise, but a present key that is not a boolean throws.
bool flagOr(const Json& object, const char* key, bool otherwise) {
    if (!object.contains(key)) {
        return otherwise;
    }
    const Json& value = object.at(key);
    if (!value.is_boolean()) {
        throw BadLine(std::string("\"") + key + "\" is not true or false");
    }
    return value.get<bool>();
}

// The reference points into object and stays valid only while that JSON value lives.
const std::string& textOf(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_string()) {
        throw BadLine(std::string("\"") + key + "\" is not a string");
    }
    return value.get_ref<const std::string&>();
}

// Exactly one character, and one the Morse symbol table knows; anything else throws.
char letter(const Json& object, const char* key) {
    const std::string& text = textOf(object, key);
    if (text.size() != 1 || morse::symbolIndex(text[0]) < 0) {
        throw BadLine(std::string("\"") + key + "\" is not a Morse symbol");
    }
    return text[0];
}

// Symbols left out were further than logLikelihoodSpan below the best: they are taken as
// that far below, which gives them no more weight than they had.
std::vector<float> logLikelihoodsOf(const Json& character) {
    // An absent key gives an empty list, which summedLogLikelihoods skips. An empty object is
    // rejected.
    if (!character.contains("log_likelihoods")) {
        return {};
    }
    const Json& given = character.at("log_likelihoods");
    if (!given.is_object() || given.empty()) {
        throw BadLine("\"log_likelihoods\" is not an object of symbols");
    }
    // One slot per symbol in table order, matching the indexes writeLogLikelihoods writes from.
    std::vector<float> values(morse::symbols().size(), 0);
    std::vector<bool> set(values.size(), false);
    double best = -HUGE_VAL;
    for (const auto& [symbol, value] : given.items()) {
        const int index = symbol.size() == 1 ? morse::symbolIndex(symbol[0]) : -1;
        if (index < 0 || !value.is_number() || !std::isfinite(value.get<double>())) {
            throw BadLine("\"log_likelihoods\" holds " + text::printable(symbol) +
                          ", not a Morse symbol with a number");
        }
        values[static_cast<std::size_t>(index)] = value.get<float>();
        set[static_cast<std::size_t>(index)] = true;
        best = std::max(best, value.get<double>());
    }
    // Given {"A":0,"B":-3}, every other symbol is set to -20, which is exactly the span below the
    // best; written again, these stay left out.
    for (std::size_t s = 0; s < values.size(); ++s) {
        if (!set[s]) {
            values[s] = static_cast<float>(best - logLikelihoodSpan);
        }
    }
    return values;
}

morse::HeardCharacter characterOf(const Json& character) {
    if (!character.is_object()) {
        throw BadLine("a character is not an object");
    }
    morse::HeardCharacter heard;
    // symbol and confidence are required. alternative is optional, and its confidence defaults to
    // 0 when missing.
    heard.symbol = letter(character, "symbol");
    heard.confidence = numberOf(character, "confidence");
    if (character.contains("alternative")) {
        heard.alternative = letter(character, "alternative");
        heard.alternativeConfidence = numberOr(character, "alternative_confidence", 0);
    }
    heard.logLikelihoods = logLikelihoodsOf(character);
    return heard;
}

morse::HeardField fieldOf(const Json& field) {
    if (!field.is_object()) {
        throw BadLine("a field is not an object");
    }
    morse::HeardField heard;
    const Json& text = member(field, "text");
    // null text stands for a field not heard and becomes an empty string.
    if (!text.is_null() && !text.is_string()) {
        throw BadLine("a field's \"text\" is not a string");
    }
    heard.text = text.is_string() ? text.get<std::string>() : std::string();
    const Json& characters = member(field, "characters");
    if (!characters.is_array()) {
        throw BadLine("a field's \"characters\" is not a list");
    }
    for (const Json& character : characters) {
        heard.characters.push_back(characterOf(character));
    }
    return heard;
}

morse::HeardFrame frameOf(const Json& line, const morse::FrameLayout& layout) {
    morse::HeardFrame frame;
    // start, end, margin and fields are required. origin defaults to start, decided defaults to
    // true, and the rest default to 0 or false.
    frame.start = numberOf(line, "start");
    frame.end = numberOf(line, "end");
    frame.origin = numberOr(line, "origin", frame.start);
    frame.toneHz = numberOr(line, "tone_hz", 0);
    frame.wpm = numberOr(line, "wpm", 0);
    frame.snrDb = numberOr(line, "snr_db", 0);
    frame.margin = numberOf(line, "margin");
    frame.wordMargin = numberOr(line, "word_margin", 0);
    frame.decided = flagOr(line, "decided", true);
    frame.wordHeard = flagOr(line, "word_heard", false);
    const Json& fields = member(line, "fields");
    // The field count must equal the layout's names, so every frame read back lines up with the
    // layout's fields.
    if (!fields.is_array() || fields.size() != layout.names.size()) {
        throw BadLine("\"fields\" is not a list of the frame's " +
                      std::to_string(layout.names.size()) + " fields");
    }
    for (const Json& field : fields) {
        frame.fields.push_back(fieldOf(field));
    }
    return frame;
}

morse::UtcSeconds recordingStartOf(const Json& line) {
    const auto start = line.find("recording_start");
    // A null start, which writeJson writes without a recording start, is refused like a missing
    // one.
    if (start == line.end() || start->is_null()) {
        throw BadLine("no \"recording_start\": the copy cannot be placed in time");
    }
    const std::optional<morse::UtcSeconds> parsed =
        start->is_string() ? morse::parseUtc(start->get<std::string>()) : std::nullopt;
    if (!parsed) {
        throw BadLine("\"recording_start\" is not a time YYYY-MM-DDTHH:MM:SSZ");
    }
    return *parsed;
}

// The names a list of a combined line holds ("copies", "combined_from"); none where it has none.
std::vector<std::string> namesIn(const Json& line, const char* key) {
    std::vector<std::string> names;
    // An absent list gives no names; an empty name inside a present list is refused.
    if (!line.contains(key)) {
        return names;
    }
    const Json& list = line.at(key);
    if (!list.is_array()) {
        throw BadLine(std::string("\"") + key + "\" is not a list of names");
    }
    for (const Json& name : list) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            throw BadLine(std::string("\"") + key + "\" holds something other than a name");
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

// The copies of one file as its lines come.
class CopiesBeingRead {
  public:
    // copies is held by reference, so it must outlive this reader; each add appends to it.
    CopiesBeingRead(std::string file, std::vector<TimedCopy>& copies)
        : file(std::move(file)), copies(copies) {}

    void add(const Json& line, const morse::FrameLayout& layout) {
        const morse::UtcSeconds start = recordingStartOf(line);
        const bool combined = flagOr(line, "combined", false);
        // Checked before the frame is parsed: every line of the file's own copy must carry the
        // first such line's recording_start.
        if (!combined && ownCopy && start != ownStart) {
            throw BadLine(
                "its recording_start differs from the first frame's: another "
                "recording's frame");
        }
        // The frame is parsed before a copy is found or created, so a line that fails here adds no
        // copy and no frame sources.
        morse::HeardFrame frame = frameOf(line, layout);
        TimedCopy& copy = combined ? combinedCopy(line, start) : stationsCopy(line, start);
        // The copy ends at the latest frame end seen, counted from the copy's start.
        copy.endUtc = std::max(copy.endUtc, copy.copy.startUtc + frame.end);
        copy.copy.frames.push_back(std::move(frame));
    }

  private:
    // The recording's own copy, named by its first line's file.
    TimedCopy& stationsCopy(const Json& line, morse::UtcSeconds start) {
        // Only the first own line creates the copy. Its name is the filename part of that line's
        // "file", or of the file being read when "file" is missing.
        if (!ownCopy) {
            const auto name = line.find("file");
            const std::string path =
                name != line.end() && name->is_string() ? name->get<std::string>() : file;
            // Kept as an index, not a reference, because later push_backs may reallocate copies.
            ownCopy = copies.size();
            ownStart = start;
            copies.push_back({morse::Copy{std::filesystem::path(path).filename().string(),
                                          static_cast<double>(start),
                                          {}},
                              static_cast<double>(start),
                              file,
                              {},
                              {}});
        }
        return copies[*ownCopy];
    }

    // The combined copy of the pass the line's recording_start dates; each frame keeps the
    // names of the copies that heard it.
    TimedCopy& combinedCopy(const Json& line, morse::UtcSeconds start) {
        // sources is combined_from plus any name in copies that it lacks, so a line without
        // combined_from still names its sources.
        std::vector<std::string> heard = namesIn(line, "copies");
        std::vector<std::string> sources = namesIn(line, "combined_from");
        for (const std::string& name : heard) {
            if (std::find(sources.begin(), sources.end(), name) == sources.end()) {
                sources.push_back(name);
            }
        }
        if (sources.empty()) {
            throw BadLine("a combined frame without \"copies\" that heard it");
        }
        // Lines with the same recording_start merge into one combined copy, whose sources grow as
        // new names appear.
        auto pass = std::find_if(copies.begin(), copies.end(), [start](const TimedCopy& copy) {
            return copy.combined() && copy.copy.startUtc == static_cast<double>(start);
        });
        if (pass == copies.end()) {
            copies.push_back({morse::Copy{{}, static_cast<double>(start), {}},
                              static_cast<double>(start),
                              file,
                              {},
                              {}});
            pass = copies.end() - 1;
        }
        for (std::string& name : sources) {
            if (std::find(pass->sources.begin(), pass->sources.end(), name) ==
                pass->sources.end()) {
                // New names are appended, so earlier sources keep their positions and passNames'
                // layout of them stays the same.
                pass->sources.push_back(std::move(name));
            }
        }
        // The name is rebuilt from all sources joined with "+", so it always matches the current
        // sources.
        pass->copy.name.clear();
        for (const std::string& name : pass->sources) {
            pass->copy.name += (pass->copy.name.empty() ? "" : "+") + name;
        }
        // One entry per frame: add pushes this line's frame next, keeping frameSources aligned
        // with copy.frames.
        pass->frameSources.push_back(std::move(heard));
        return *pass;
    }

    std::string file;
    std::vector<TimedCopy>& copies;
    std::optional<std::size_t> ownCopy;
    morse::UtcSeconds ownStart = 0;
};

}  // namespace

JsonCopyRead readJsonCopies(std::istream& in, const std::string& file,
                            const morse::FrameLayout& layout, std::ostream& messages) {
    JsonCopyRead read;
    CopiesBeingRead copies(file, read.copies);
    std::string text;
    // Blank lines are counted too, so reported numbers match the file's lines.
    long lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        try {
            // Checked before parsing, so an overlong line is never handed to the parser.
            if (text.size() > longestLine) {
                throw BadLine("longer than 1 MiB");
            }
            // Parsing is asked not to throw; a parse error comes back as a discarded value and is
            // reported as a bad line.
            const Json line = Json::parse(text, nullptr, false);
            if (line.is_discarded() || !line.is_object()) {
                throw BadLine("not a JSON object");
            }
            copies.add(line, layout);
        } catch (const BadLine& bad) {
            messages << "veskar-cw: " << text::printable(file) << ":" << lineNumber << ": "
                     << text::printable(bad.what()) << "; line left out\n";
            ++read.badLines;
        }
    }
    // A read failure ends the loop like end of file, so it is checked afterwards and counted as
    // one more bad line.
    if (in.bad()) {
        messages << "veskar-cw: " << text::printable(file) << ": reading failed after line "
                 << lineNumber << "\n";
        ++read.badLines;
    }
    return read;
}

}  // namespace cw
