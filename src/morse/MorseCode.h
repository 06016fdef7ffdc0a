// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morse {

// Timing in units: a dot and the gap inside a character last one unit, a dash three, the
// gap between characters three and the word space between fields seven.
constexpr int characterGap = 3;
constexpr int wordSpace = 7;

// One symbol of the Morse alphabet, as the units of its key-down time.
struct Symbol {
    char letter;
    int units;                 // from the first key-down to the last key-up, in units
    std::vector<int> keyDown;  // the units during which the key is down
};

// The whole Morse alphabet: the sixteen hexadecimal digits 0-9, A-F first (indices 0-15),
// then the other letters, the punctuation and the prosigns that have no sign of their own
// (SK as '%', the error sign of eight dots as '#', SOS as '!'). A frame's character is
// decided against all of them, so that a T keyed where a digit belongs is not taken for one.
constexpr std::size_t hexSymbolCount = 16;
const std::vector<Symbol>& symbols();

// Whether a symbol (an index into symbols()) is a hexadecimal digit.
inline bool isHexSymbol(int symbol) {
    return symbol >= 0 && static_cast<std::size_t>(symbol) < hexSymbolCount;
}

// The index of a letter in symbols(), or -1.
int symbolIndex(char letter);

// What a frame looks like: a word, then fields of hexadecimal digits of fixed widths, each
// after a word space. The decoder knows no frame of its own: whoever decodes says which.
struct FrameLayout {
    std::string word;                // letters and digits of the Morse alphabet
    std::vector<int> widths;         // the digits of each field, in frame order
    std::vector<std::string> names;  // each field's name, for what is written (may be empty)

    // Whether a frame can be decoded by it: a word of one to eight characters of the
    // alphabet, one to 32 fields of one to eight digits, and a name for each field or none.
    bool usable() const;
};

// One character position of a frame: which symbols may stand there and the natural log of
// each one's prior probability (empty: all alike), the field it belongs to (-1 for the
// word VOKA) and the gap, in units, that follows it.
// A log-likelihood below any measured one: the symbol cannot be there.
inline constexpr float notHeardThere = -1e4F;

struct Slot {
    std::vector<int> allowed;
    int field;
    int gapAfter;
    std::vector<float> logPrior;
};

// The prior probability that a keyer sends something other than a hexadecimal digit where
// a field's digit belongs (a slip, or a signal that is not the beacon): small, but not zero,
// so that such a symbol, clearly heard, wins over every digit.
constexpr double otherSymbolPrior = 0.01;

// The slots of a whole frame: the word's letters, then the digits of the fields.
std::vector<Slot> frameSlots(const FrameLayout& layout);

// Units of key-down and key-up a text of characters and spaces takes (for the generator and
// for the longest frame a speed allows).
int unitsOf(std::string_view text);

// The longest a frame can last, in units (every digit a zero).
int longestFrameUnits(const FrameLayout& layout);
// The shortest (every digit an E, a single dot).
int shortestFrameUnits(const FrameLayout& layout);

}  // namespace morse
