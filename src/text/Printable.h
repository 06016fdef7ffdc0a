// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace text {

// Text from outside (a file name, a field, a server's answer, a setting) as it may be
// printed: control characters, backslashes and bytes that are not UTF-8 are written as
// escapes (\n, \t, \r, \\, \xHH), and so are the characters a terminal acts on or that
// reorder or hide what follows (C1 controls, direction overrides and isolates, line and
// paragraph separators, zero-width marks) as \u{HHHH}. The result is one line that shows
// every character the input held, so a name cannot break a message's line, start a log line
// of its own, or drive the terminal. Every program prints outside text through this.
std::string printable(std::string_view text);

}  // namespace text
