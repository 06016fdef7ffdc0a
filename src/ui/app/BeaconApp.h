// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ui {

// The application: runs the main dialog modally and ends when it closes.
class CBeaconApp {
  public:
    // Runs the dialog; returns false so that the program ends at once afterwards.
    bool InitInstance();  // NOLINT(readability-convert-member-functions-to-static)

    // The version and the desktop entry the desktop knows the program by.
    static void nameApplication();
    // The caption of the program's message boxes, as a screen reader speaks it.
    static QString programTitle();
};

}  // namespace ui
