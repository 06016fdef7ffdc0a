// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include "ui/dialog/TemplateDialog.h"

class QAction;

namespace ui {

class CBeaconDialog;
class Services;

// The about box: the icon, the version and the copyright line. OK, Esc and its close box
// end it.
class CAboutDialog : public TemplateDialog {
  public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

// The window-menu item that opens the about box over the main dialog.
QList<QAction*> attachAboutBox(CBeaconDialog& dialog, Services& services);

}  // namespace ui
