// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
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

// The frame after the word VOKA: eleven fields of these widths.
constexpr std::size_t fieldCount = 11;
constexpr std::array<int, fieldCount> fieldWidths{2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2};
constexpr std::string_view frameWord = "VOKA";

// One character position of a frame: which symbols may stand there and the natural log of
// each one's prior probability (empty: all alike), the field it belongs to (-1 for the
// word VOKA) and the gap, in units, that follows it.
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

// The 30 slots of a whole frame: V, O, K, A, then the 26 digits of the fields.
const std::vector<Slot>& frameSlots();

// Units of key-down and key-up a text of characters and spaces takes (for the generator and
// for the longest frame a speed allows).
int unitsOf(std::string_view text);

// The longest a frame can last, in units (every digit a zero).
int longestFrameUnits();

}  // namespace morse
