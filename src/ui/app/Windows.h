// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <array>

class QAction;

namespace ui {

class CBeaconDialog;
class Services;

// The groups of the dialog's window menu, in the menu's order after Minimise and Close;
// each group but the first is set off by a separator.
enum class MenuGroup { Windows, Sharing, About };

// How a window is attached to the main dialog: it wires itself to the dialog (its
// frameChecked signal, its Session) and returns the window-menu items that open it, in
// their order, each made with its key.
using AttachWindow = QList<QAction*> (*)(CBeaconDialog& dialog, Services& services);

struct WindowAttachment {
    MenuGroup group;
    AttachWindow attach;
};

// Every window the main dialog opens, in the window menu's order. A new window is a row.
extern const std::array<WindowAttachment, 5> everyWindow;

// Attaches one window: its items go at the end of their group of the window menu, whatever
// was attached before, and onto the dialog itself, so that their keys work with the menu
// closed.
void attachWindow(CBeaconDialog& dialog, Services& services, const WindowAttachment& window);

// Attaches every window of everyWindow.
void attachWindows(CBeaconDialog& dialog, Services& services);

}  // namespace ui
