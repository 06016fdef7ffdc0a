// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

#include "text/Printable.h"

namespace ui {

// Text that came from outside (a device's name, a source's error), as a window shows it:
// control characters and the like made visible.
inline QString printableText(const std::string& text) {
    return QString::fromStdString(text::printable(text));
}

}  // namespace ui
