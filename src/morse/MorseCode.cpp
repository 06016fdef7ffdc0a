// SPDX-License-Identifier: MIT
#include "morse/MorseCode.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace morse {
namespace {

// A dot keys one unit down and a dash three, with one key-up unit between elements; keyDown lists
// the indices of the key-down units. For "-." the dash fills 0 to 2, the gap takes 3 and the dot
// 4, so keyDown is {0,1,2,4} and units is 5.
Symbol symbolFrom(char letter, std::string_view code) {
    Symbol symbol{letter, 0, {}};
    for (const char element : code) {
        if (symbol.units > 0) {
            ++symbol.units;  // the gap inside the character
        }
        const int length = element == '-' ? 3 : 1;
        for (int i = 0; i < length; ++i) {
            symbol.keyDown.push_back(symbol.units++);
        }
    }
    return symbol;
}

// A letter missing from the table gives an empty code, which symbolFrom turns into a symbol of
// zero units.
std::string_view codeOf(char letter) {
    constexpr std::pair<char, std::string_view> codes[] = {
        {'0', "-----"},    {'1', ".----"},   {'2', "..---"},  {'3', "...--"},  {'4', "....-"},
        {'5', "....."},    {'6', "-...."},   {'7', "--..."},  {'8', "---.."},  {'9', "----."},
        {'A', ".-"},       {'B', "-..."},    {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},     {'G', "--."},     {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},      {'L', ".-.."},    {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},     {'Q', "--.-"},    {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},      {'V', "...-"},    {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},     {'.', ".-.-.-"},  {',', "--..--"}, {'?', "..--.."}, {'\'', ".----."},
        {'/', "-..-."},    {'(', "-.--."},   {')', "-.--.-"}, {'&', ".-..."},  {':', "---..."},
        {';', "-.-.-."},   {'=', "-...-"},   {'+', ".-.-."},  {'-', "-....-"}, {'_', "..--.-"},
        {'"', ".-..-."},   {'$', "...-..-"}, {'@', ".--.-."}, {'%', "...-.-"}, {'#', "........"},
        {'!', "...---..."}};
    for (const auto& [symbol, code] : codes) {
        if (symbol == letter) {
            return code;
        }
    }
    return {};
}

std::vector<Symbol> makeSymbols() {
    std::vector<Symbol> all;
    // The order of this string fixes each symbol's index: digits then A to F come first, which
    // digitSlot relies on when it gives the first hexSymbolCount indices the hexadecimal prior.
    for (const char letter :
         std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,?'/()&:;=+-_\"$@%#!")) {
        all.push_back(symbolFrom(letter, codeOf(letter)));
    }
    return all;
}

// A field's digit: any symbol of the alphabet, a hexadecimal one far more likely.
Slot digitSlot() {
    const std::size_t count = symbols().size();
    // The hexadecimal symbols share 1 - otherSymbolPrior equally and all the rest share
    // otherSymbolPrior equally, both kept as natural logs.
    const auto hexPrior = static_cast<float>(std::log((1 - otherSymbolPrior) / hexSymbolCount));
    const auto otherPrior = static_cast<float>(
        std::log(otherSymbolPrior / static_cast<double>(count - hexSymbolCount)));
    // The field index 0 here is replaced for each field in frameSlots.
    Slot slot{{}, 0, characterGap, {}};
    for (std::size_t i = 0; i < count; ++i) {
        slot.allowed.push_back(static_cast<int>(i));
        slot.logPrior.push_back(i < hexSymbolCount ? hexPrior : otherPrior);
    }
    return slot;
}

}  // namespace

// The word's letters come first, each allowing only its own symbol, with field -1 and no prior;
// then one digit slot for each place of each field.
std::vector<Slot> frameSlots(const FrameLayout& layout) {
    std::vector<Slot> slots;
    const std::string& word = layout.word;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A character gap follows each letter, and a word space separates the word from the first
        // field.
        const int gap = i + 1 == word.size() ? wordSpace : characterGap;
        slots.push_back({{symbolIndex(word[i])}, -1, gap, {}});
    }
    const Slot digit = digitSlot();
    for (std::size_t field = 0; field < layout.widths.size(); ++field) {
        for (int place = 0; place < layout.widths[field]; ++place) {
            const bool last = place + 1 == layout.widths[field];
            Slot slot = digit;
            slot.field = static_cast<int>(field);
            // Fields are separated by a word space, their digits by character gaps.
            slot.gapAfter = last ? wordSpace : characterGap;
            slots.push_back(std::move(slot));
        }
    }
    // Nothing follows the frame's last character, so no gap is counted after it.
    slots.back().gapAfter = 0;
    return slots;
}

// A word of 1 to 8 known symbols, 1 to 32 fields each 1 to 8 wide, and names either absent or one
// per field.
bool FrameLayout::usable() const {
    constexpr std::size_t longestWord = 8;
    constexpr std::size_t mostFields = 32;
    constexpr int widest = 8;
    const bool wordKnown =
        !word.empty() && word.size() <= longestWord &&
        std::all_of(word.begin(), word.end(), [](char c) { return symbolIndex(c) >= 0; });
    const bool widthsFit =
        !widths.empty() && widths.size() <= mostFields &&
        std::all_of(widths.begin(), widths.end(), [](int w) { return w >= 1 && w <= widest; });
    return wordKnown && widthsFit && (names.empty() || names.size() == widths.size());
}

const std::vector<Symbol>& symbols() {
    // A function-local static, built once on the first call and shared afterwards.
    static const std::vector<Symbol> all = makeSymbols();
    return all;
}

// Returns -1 for a letter outside the alphabet, which unitsOf skips and FrameLayout::usable
// rejects.
int symbolIndex(char letter) {
    const std::vector<Symbol>& all = symbols();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].letter == letter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A space adds wordSpace and resets adjacency, so no character gap follows it; an unknown
// character is skipped and leaves adjacency as it was. For "E E" this gives 1 + wordSpace + 1.
int unitsOf(std::string_view text) {
    int units = 0;
    bool afterCharacter = false;
    for (const char c : text) {
        if (c == ' ') {
            units += wordSpace;
            afterCharacter = false;
            continue;
        }
        const int index = symbolIndex(c);
        if (index < 0) {
            continue;
        }
        units += (afterCharacter ? characterGap : 0) + symbols()[index].units;
        afterCharacter = true;
    }
    return units;
}

namespace {

// The word, then each field as width copies of one digit after a space, so the frame's length
// follows that digit's length.
int frameUnits(const FrameLayout& layout, char digit) {
    std::string text(layout.word);
    for (const int width : layout.widths) {
        text += ' ' + std::string(static_cast<std::size_t>(width), digit);
    }
    return unitsOf(text);
}

}  // namespace

int longestFrameUnits(const FrameLayout& layout) {
    // '0' is five dashes, 19 units, the longest hexadecimal digit.
    return frameUnits(layout, '0');
}

int shortestFrameUnits(const FrameLayout& layout) {
    // 'E' is a single dot of one unit, the shortest symbol and a hexadecimal digit.
    return frameUnits(layout, 'E');
}

}  // namespace morse
