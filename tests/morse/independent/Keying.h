// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

// Recordings keyed by something other than the project's generator: Debian's ebook2cw, cw
// (unixcw) and morse, and a keyer of this folder's own with its own Morse table, jitter,
// fading and drift. Each hands back where each text starts, so that a decoder's frames can
// be matched to what was sent.
namespace morse::independent {

struct Keyed {
    std::vector<float> samples;
    double rate = 0;
    std::vector<double> starts;  // seconds from the recording's start to each text's first key-down
};

// Whether a program is found on the PATH.
bool haveProgram(const std::string& name);

// Runs a shell command line; throws std::runtime_error naming the command and its exit
// status when it fails.
void runCommand(const std::string& commandLine);

// Quotes a word for the shell.
std::string shellQuoted(const std::string& word);

struct Ebook2cwStyle {
    double wpm = 20;  // character and word speed alike: no Farnsworth spacing
    double toneHz = 700;
    int rate = 22050;
    double leadSeconds = 1;
    double gapSeconds = 2;  // key-up between texts
    double tailSeconds = 2;
};

// Keys each text with ebook2cw (Ogg Vorbis, read back through libsndfile) in the scratch
// folder, and joins the clips with the style's gaps. Throws std::runtime_error when ebook2cw
// fails or its output cannot be read.
Keyed keyWithEbook2cw(const std::vector<std::string>& texts, const Ebook2cwStyle& style,
                      const std::filesystem::path& scratch);

// Debian's Morse programs that play to a sound card: their sound goes through ALSA's file
// plugin into a raw file in the scratch folder (a private ALSA configuration in a HOME of its
// own), so no sound card is needed and each program keeps its own timing.
enum class SoundCardKeyer {
    Unixcw,  // cw, from unixcw
    Morse,   // morseALSA, from the morse trainer
};

struct SoundCardStyle {
    SoundCardKeyer keyer = SoundCardKeyer::Unixcw;
    double wpm = 20;
    double toneHz = 700;
    int rate = 22050;
    int weighting = 50;  // cw only: a dot's share of a dot and its gap, in percent
    double leadSeconds = 1;
    double gapSeconds = 2;
    double tailSeconds = 2;
};

// The program's name on the PATH.
const char* programOf(SoundCardKeyer keyer);

// Keys each text with the style's program and joins the clips with the style's gaps. Throws
// std::runtime_error when the program fails or writes no sound.
Keyed keyThroughSoundCard(const std::vector<std::string>& texts, const SoundCardStyle& style,
                          const std::filesystem::path& scratch);

struct KeyerStyle {
    double wpm = 20;
    double toneHz = 800;
    double rate = 8000;
    double jitter = 0;  // spread of each element and gap, relative to its length
    double fadeDb = 0;  // depth of a slow fade
    double fadeSeconds = 9;
    double driftHzPerSecond = 0;
    double leadSeconds = 1;
    double gapSeconds = 2;
    double tailSeconds = 2;
    unsigned seed = 1;
};

// Keys the texts with this folder's own keyer: raised-cosine edges of 4 ms, every element
// and gap stretched by its own random amount.
Keyed keyText(const std::vector<std::string>& texts, const KeyerStyle& style);

// A VOKA frame of random hexadecimal fields (2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2 digits), as
// keyed text "VOKA 1F ..."; and its fields alone.
std::vector<std::string> randomFields(std::mt19937& random);
std::string frameText(const std::vector<std::string>& fields);

// Texts that are not VOKA frames: call signs, QSO text, another satellite's beacon of
// hexadecimal groups behind another word, numbers.
std::vector<std::string> otherTexts(std::mt19937& random, int count);

}  // namespace morse::independent
