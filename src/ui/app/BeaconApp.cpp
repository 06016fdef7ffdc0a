// SPDX-License-Identifier: MIT
#include "ui/app/BeaconApp.h"

#include <QGuiApplication>

#include "Version.h"
#include "ui/app/Services.h"
#include "ui/app/Windows.h"
#include "ui/dialog/BeaconDialog.h"

namespace ui {

// No display name is set: Qt would append it to every window's caption, and the main
// dialog's caption is the saved file's path alone. The message boxes name the program
// themselves (programTitle).
void CBeaconApp::nameApplication() {
    QCoreApplication::setApplicationVersion(QStringLiteral(VESKAR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VESKAR_APP_ID));
}

QString CBeaconApp::programTitle() {
    return QStringLiteral("Veskar");
}

bool CBeaconApp::InitInstance() {  // NOLINT(readability-convert-member-functions-to-static)
    DesktopServices services;
    CBeaconDialog dialog(services);
    attachWindows(dialog, services);
    dialog.exec();
    return false;
}

}  // namespace ui
