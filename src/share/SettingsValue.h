// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace share {

// A value of Qt's settings read from its text, or why it cannot be read as they wrote it.
struct SettingsValue {
    std::string text;
    std::string problem;
};

// Reads one value's text as Qt's settings write it: plain, or in double quotes; with the
// escapes \n, \t, \r, \a, \b, \f, \v, \0, \\, \", \' and \?, \xH to \xHHHH and octal \OOO;
// "@@" for a value that starts with "@". What those settings would read differently from
// what was meant (a list, a value cut at a ';', a continued line, an escape they drop, a
// value of their own types) is refused, never guessed at.
SettingsValue readSettingsValue(std::string_view raw);

// A value's text as Qt's settings write it: escaped, and quoted where they quote it.
std::string escapedValue(std::string_view value);

// A key as the settings name it: its levels split by '\' or '/', empty levels dropped.
std::string keyOf(std::string_view text);

// Whether the bytes are UTF-8, the encoding the settings write.
bool isUtf8(std::string_view text);

}  // namespace share
