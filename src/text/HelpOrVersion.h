// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace text {

// Whether a program's command line asks for its usage (--help) or its version (--version)
// anywhere among its arguments: then the answer is printed on standard output, and the
// program has nothing more to do.
bool answeredHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                           std::string_view usage, std::string_view version);

}  // namespace text
