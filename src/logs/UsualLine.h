// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "check/FrameFields.h"

namespace logs::usual {

// The line as veskar-cw writes it, and as most logs hold it:
//   YYYY-MM-DDTHH:MM:SSZ VOKA H0 H1 H2 H3 H4 A B C D E F
// with one space between tokens, upper-case letters, and each field a hexadecimal number
// of its full width. Such a line is read at fixed places, without splitting it.
constexpr std::string_view head = "dddd-dd-ddTdd:dd:ddZ VOKA";  // d: a decimal digit
constexpr std::size_t dateAt = 0;
constexpr std::size_t clockAt = 11;

// Where each field starts.
constexpr std::array<std::size_t, check::fieldCount> fieldStarts = [] {
    std::array<std::size_t, check::fieldCount> starts{};
    std::size_t at = head.size();
    for (std::size_t i = 0; i != check::fieldCount; ++i) {
        starts[i] = at + 1;
        at += 1 + static_cast<std::size_t>(check::frameFields[i].digits);
    }
    return starts;
}();

constexpr std::size_t lineSize = fieldStarts.back() + check::frameFields.back().digits;

// Whether the line has that layout. The date and the clock may still be out of range.
bool isUsualLine(std::string_view line);

}  // namespace logs::usual
