// SPDX-License-Identifier: MIT
#include "text/HelpOrVersion.h"

#include <iostream>

namespace text {

bool answeredHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                           std::string_view usage, std::string_view version) {
    // Flags are read from argv[1] on, so the program's own name never counts; with both present,
    // whichever comes first is answered.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            // The usage is printed as given, with no newline added.
            std::cout << usage;
            return true;
        }
        if (arg == "--version") {
            std::cout << program << ' ' << version << '\n';
            return true;
        }
    }
    return false;
}

}  // namespace text
