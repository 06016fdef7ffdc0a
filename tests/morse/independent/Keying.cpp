// SPDX-License-Identifier: MIT
#include "Keying.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "Mixing.h"

namespace morse::independent {

namespace {

// The international Morse code, written out here rather than taken from the decoder, so that
// a slip in either table shows as errors instead of agreeing with itself.
const std::map<char, std::string>& codeTable() {
    // Built once on the first call and returned by reference. Besides letters and digits it has .
    // , ? / = + - @ and :.
    static const std::map<char, std::string> table{
        {'A', ".-"},    {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},  {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},   {'L', ".-.."},   {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},  {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},   {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},  {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"}, {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
        {'9', "----."}, {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'/', "-..-."},
        {'=', "-...-"}, {'+', ".-.-."},  {'-', "-....-"}, {'@', ".--.-."}, {':', "---..."}};
    return table;
}

// One stretch of the key: down or up, in units.
struct Element {
    bool down;
    // In units of the dot length; appendKeying turns them into seconds with 1.2 / wpm.
    double units;
};

// A space adds a seven-unit gap only right after a character. Leading or repeated spaces therefore
// add nothing, and the next character gets no extra three-unit gap. "E T" gives down 1, up 7, down
// 3.
std::vector<Element> elementsOf(const std::string& text) {
    std::vector<Element> elements;
    bool afterCharacter = false;
    for (const char c : text) {
        if (c == ' ') {
            if (afterCharacter) {
                elements.push_back({false, 7});
            }
            afterCharacter = false;
            continue;
        }
        const auto code = codeTable().find(static_cast<char>(std::toupper(c)));
        if (code == codeTable().end()) {
            // Characters missing from the table are skipped without clearing afterCharacter. Their
            // neighbours stay three units apart, as if adjacent.
            continue;
        }
        if (afterCharacter) {
            elements.push_back({false, 3});
        }
        for (std::size_t i = 0; i < code->second.size(); ++i) {
            if (i > 0) {
                elements.push_back({false, 1});
            }
            elements.push_back({true, code->second[i] == '-' ? 3.0 : 1.0});
        }
        afterCharacter = true;
    }
    return elements;
}

// The key's envelope, 0 to 1, sample by sample, with raised-cosine edges.
void appendKeying(std::vector<float>& envelope, const std::vector<Element>& elements,
                  const KeyerStyle& style, std::mt19937& random) {
    // edge is in samples: at 8000 Hz the 4 ms edge is 32 samples.
    const double unit = 1.2 / style.wpm;
    const double edge = 0.004 * style.rate;
    std::normal_distribution<double> spread(0, style.jitter);
    for (const Element& e : elements) {
        // One factor, floored at 0.3, scales each whole element, key-up gaps included. Jitter here
        // is relative, not added in units.
        const double stretch = std::max(0.3, 1 + spread(random));
        const auto length =
            static_cast<std::size_t>(std::lround(e.units * unit * stretch * style.rate));
        for (std::size_t i = 0; i < length; ++i) {
            double level = 0;
            if (e.down) {
                // The distance to the nearer end of the element. The raised-cosine rise and fall
                // happen inside the element's length. With a 32-sample edge, a sample 16 from
                // either end has level 0.5.
                const auto fromEdge = static_cast<double>(std::min(i, length - 1 - i));
                level =
                    fromEdge >= edge ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / edge);
            }
            envelope.push_back(static_cast<float>(level));
        }
    }
}

std::size_t samplesOf(double seconds, double rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// The first and one past the last sample above a tenth of the clip's peak.
std::pair<std::size_t, std::size_t> keyedSpan(const std::vector<float>& clip) {
    // A silent clip has peak 0, nothing is below it, and the whole clip is kept. An empty clip
    // gives {0, 0}.
    float peak = 0;
    for (const float x : clip) {
        peak = std::max(peak, std::abs(x));
    }
    std::size_t first = 0;
    std::size_t last = clip.size();
    while (first < clip.size() && std::abs(clip[first]) < peak / 10) {
        ++first;
    }
    while (last > first && std::abs(clip[last - 1]) < peak / 10) {
        --last;
    }
    return {first, last};
}

const char* hexDigits = "0123456789ABCDEF";

}  // namespace

bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to two standard folders.
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        folder += "/";
        folder += name;
        // The size check rejects an empty PATH entry, which would leave only "/" plus the name.
        // The first executable match wins.
        if (folder.size() > name.size() + 1 && ::access(folder.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        // Each quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

void runCommand(const std::string& commandLine) {
    const int status = std::system(commandLine.c_str());
    if (status != 0) {
        // A normal exit reports its exit code; otherwise the raw status from std::system is
        // reported.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : status;
        throw std::runtime_error("`" + commandLine + "` failed with exit status " +
                                 std::to_string(code));
    }
}

namespace {

// Puts the clips one after another, each cut to its keyed span, behind a lead-in and with the
// given gaps, and notes where each begins.
Keyed joinClips(const std::vector<std::vector<float>>& clips, double rate, double leadSeconds,
                double gapSeconds, double tailSeconds) {
    Keyed keyed;
    keyed.rate = rate;
    // The lead-in is silence at the front. starts below count from the very beginning, so the lead
    // is included.
    keyed.samples.assign(samplesOf(leadSeconds, rate), 0.0F);
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const auto [first, last] = keyedSpan(clips[c]);
        // Each start is noted before the insert, so it is the time of the trimmed clip's first
        // sample above a tenth of its peak.
        keyed.starts.push_back(static_cast<double>(keyed.samples.size()) / rate);
        keyed.samples.insert(keyed.samples.end(), clips[c].begin() + static_cast<long>(first),
                             clips[c].begin() + static_cast<long>(last));
        // The gap goes between clips and the tail after the last, so n clips get n - 1 gaps.
        const double after = c + 1 < clips.size() ? gapSeconds : tailSeconds;
        keyed.samples.resize(keyed.samples.size() + samplesOf(after, rate), 0.0F);
    }
    return keyed;
}

// An ALSA configuration whose default device converts to 16-bit mono at the rate and writes
// it, raw, to soundFile: a program that plays to "default" records instead.
void writeAlsaConfig(const std::filesystem::path& home, const std::filesystem::path& soundFile,
                     int rate) {
    std::filesystem::create_directories(home);
    std::ofstream config(home / ".asoundrc");
    // pcm.!default replaces the default device with a plug that converts to S16_LE mono at the
    // rate. Its slave is a file plugin that writes the raw stream to soundFile, while its own
    // slave, null, discards playback.
    config << "pcm.!default {\n    type plug\n    slave {\n        pcm \"recorded\"\n"
           << "        format S16_LE\n        rate " << rate << "\n        channels 1\n    }\n}\n"
           << "pcm.recorded {\n    type file\n    slave.pcm \"null\"\n    file \""
           << soundFile.string() << "\"\n    format \"raw\"\n}\n";
    // The stream state is checked after all writes, so a failure in any of them surfaces here.
    if (!config) {
        throw std::runtime_error("cannot write " + (home / ".asoundrc").string());
    }
}

std::vector<float> readRaw16(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    std::array<unsigned char, 2> bytes{};
    while (in.read(reinterpret_cast<char*>(bytes.data()), 2)) {
        // Little-endian signed 16-bit, scaled by 1/32768 into [-1, 1). A missing file reads as
        // empty, and an odd trailing byte is dropped.
        const auto value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
        samples.push_back(static_cast<float>(value) / 32768.0F);
    }
    return samples;
}

std::string soundCardCommand(const SoundCardStyle& style, const std::filesystem::path& textFile) {
    std::ostringstream command;
    // The weighting is passed only to cw; morseALSA gets just the speed and tone.
    if (style.keyer == SoundCardKeyer::Unixcw) {
        // ALSA, no echo, no messages, the text taken as it is (no embedded commands).
        command << "cw -s a -d default -e -m -c -o -p -w " << style.wpm << " -t " << style.toneHz
                << " -k " << style.weighting << " -f " << shellQuoted(textFile.string());
    } else {
        // morseALSA does not play out its last buffer, so the end of the <SK> it sends after
        // the text is lost rather than the text's last character.
        command << "morseALSA -w " << style.wpm << " -f " << style.toneHz << " < "
                << shellQuoted(textFile.string());
    }
    return command.str();
}

}  // namespace

const char* programOf(SoundCardKeyer keyer) {
    return keyer == SoundCardKeyer::Unixcw ? "cw" : "morseALSA";
}

Keyed keyThroughSoundCard(const std::vector<std::string>& texts, const SoundCardStyle& style,
                          const std::filesystem::path& scratch) {
    const std::filesystem::path home = scratch / "sound-card-home";
    const std::filesystem::path soundFile = scratch / "sound-card.raw";
    // The configuration is written once before the loop, and every run reads it.
    writeAlsaConfig(home, soundFile, style.rate);
    std::vector<std::vector<float>> clips;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const std::filesystem::path textFile = scratch / ("keyed" + std::to_string(t) + ".txt");
        std::ofstream(textFile) << texts[t] << "\n";
        // Removed before each run so that a run writing nothing cannot leave the previous clip's
        // sound to be read again. Removing a missing file is not an error.
        std::filesystem::remove(soundFile);
        // HOME points at the scratch home, so the ALSA library reads the .asoundrc written above.
        // Output is discarded and failure shows only through the exit status.
        runCommand("HOME=" + shellQuoted(home.string()) + " " + soundCardCommand(style, textFile) +
                   " >/dev/null 2>&1");
        clips.push_back(readRaw16(soundFile));
        // A successful exit with no sound is still treated as a failure.
        if (clips.back().empty()) {
            throw std::runtime_error(std::string(programOf(style.keyer)) + " wrote no sound to " +
                                     soundFile.string());
        }
    }
    return joinClips(clips, style.rate, style.leadSeconds, style.gapSeconds, style.tailSeconds);
}

Keyed keyWithEbook2cw(const std::vector<std::string>& texts, const Ebook2cwStyle& style,
                      const std::filesystem::path& scratch) {
    std::vector<std::vector<float>> clips;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const std::filesystem::path textFile = scratch / ("keyed" + std::to_string(t) + ".txt");
        std::ofstream(textFile) << texts[t] << "\n";
        const std::filesystem::path prefix = scratch / ("keyed" + std::to_string(t) + "-");
        // -e equal to -w: no Farnsworth spacing; the output names end in 0000.ogg.
        std::ostringstream command;
        // -O selects Ogg output, and -w and -e get the same speed. With -o prefix, the output
        // lands at prefix followed by 0000.ogg.
        command << "ebook2cw -O -w " << style.wpm << " -e " << style.wpm << " -f " << style.toneHz
                << " -s " << style.rate << " -o " << shellQuoted(prefix.string()) << " "
                << shellQuoted(textFile.string()) << " >/dev/null 2>&1";
        runCommand(command.str());
        double rate = 0;
        // readAudio fills rate, which is compared with the requested rate after rounding.
        clips.push_back(readAudio(prefix.string() + "0000.ogg", rate));
        if (std::lround(rate) != style.rate) {
            throw std::runtime_error("ebook2cw wrote " + std::to_string(rate) + " Hz instead of " +
                                     std::to_string(style.rate));
        }
    }
    return joinClips(clips, style.rate, style.leadSeconds, style.gapSeconds, style.tailSeconds);
}

Keyed keyText(const std::vector<std::string>& texts, const KeyerStyle& style) {
    std::mt19937 random(style.seed);
    // The envelope begins with the lead-in silence, so the first start equals leadSeconds rounded
    // to a sample.
    std::vector<float> envelope(samplesOf(style.leadSeconds, style.rate), 0.0F);
    Keyed keyed;
    keyed.rate = style.rate;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        // Starts are the envelope's length in seconds when each text begins, lead and earlier gaps
        // included.
        keyed.starts.push_back(static_cast<double>(envelope.size()) / style.rate);
        appendKeying(envelope, elementsOf(texts[t]), style, random);
        const double after = t + 1 < texts.size() ? style.gapSeconds : style.tailSeconds;
        envelope.resize(envelope.size() + samplesOf(after, style.rate), 0.0F);
    }
    keyed.samples.resize(envelope.size());
    double phase = 0;
    for (std::size_t i = 0; i < envelope.size(); ++i) {
        const double t = static_cast<double>(i) / style.rate;
        // The tone has a fixed peak of 0.25, and its frequency moves by driftHzPerSecond from
        // toneHz.
        phase += 2 * std::numbers::pi * (style.toneHz + style.driftHzPerSecond * t) / style.rate;
        keyed.samples[i] = static_cast<float>(0.25 * envelope[i] * std::sin(phase));
    }
    // fade runs only for a positive depth, so a fadeDb of 0 leaves the samples untouched.
    if (style.fadeDb > 0) {
        fade(keyed.samples, style.rate, style.fadeDb, style.fadeSeconds);
    }
    return keyed;
}

std::vector<std::string> randomFields(std::mt19937& random) {
    // Eleven field widths, the same widths that otherTexts uses for its other beacon.
    static constexpr int widths[] = {2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2};
    std::uniform_int_distribution<int> digit(0, 15);
    std::vector<std::string> fields;
    for (const int width : widths) {
        std::string field;
        for (int i = 0; i < width; ++i) {
            field += hexDigits[digit(random)];
        }
        fields.push_back(field);
    }
    return fields;
}

std::string frameText(const std::vector<std::string>& fields) {
    std::string text = "VOKA";
    for (const std::string& field : fields) {
        text += " " + field;
    }
    return text;
}

// Texts cycle through five kinds by i % 5. A count of 7 gives kinds 0, 1, 2, 3, 4, 0, 1, and only
// kind 2 is fixed text.
std::vector<std::string> otherTexts(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> digit(0, 15);
    std::uniform_int_distribution<int> number(0, 9999);
    const auto hexGroup = [&](int width) {
        std::string group;
        for (int i = 0; i < width; ++i) {
            group += hexDigits[digit(random)];
        }
        return group;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        switch (i % 5) {
            case 0: {
                // Another satellite's beacon: hexadecimal groups of the same widths.
                std::string text = "RS44";
                for (const int width : {2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2}) {
                    text += " " + hexGroup(width);
                }
                texts.push_back(text);
                break;
            }
            case 1:
                // number % 10 keeps one digit, 0 to 9, for each call sign.
                texts.push_back("CQ CQ CQ DE DL" + std::to_string(number(random) % 10) + "VKA DL" +
                                std::to_string(number(random) % 10) + "VKA PSE K");
                break;
            case 2:
                texts.emplace_back("R TNX FER CALL UR RST 599 599 NAME IS OLE QTH NR OSLO HW? BK");
                break;
            case 3: {
                std::string text = "HI HI";
                for (int g = 0; g < 8; ++g) {
                    text += " " + hexGroup(4);
                }
                texts.push_back(text + " DE VO1KA");
                break;
            }
            default: {
                std::string text = "NR";
                for (int g = 0; g < 10; ++g) {
                    // Kind 4 is ten decimal numbers from 0 to 9999, so it has no hexadecimal
                    // letters.
                    text += " " + std::to_string(number(random));
                }
                texts.push_back(text);
                break;
            }
        }
    }
    return texts;
}

}  // namespace morse::independent
