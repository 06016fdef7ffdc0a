// SPDX-License-Identifier: MIT
#include "ui/dialog/AboutDialog.h"

#include <QAction>
#include <QPushButton>

#include "Templates.h"
#include "ui/dialog/BeaconDialog.h"

namespace ui {

CAboutDialog::CAboutDialog(QWidget* parent) : TemplateDialog(res::aboutDialog, parent) {
    // A caption with the close box only, as the template's styles give it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(button(res::idOk), &QPushButton::clicked, this, &QDialog::accept);
}

QList<QAction*> attachAboutBox(CBeaconDialog& dialog, Services& /*services*/) {
    auto* item = new QAction(QString::fromUtf8(res::aboutBoxMenuText), &dialog);
    QObject::connect(item, &QAction::triggered, &dialog, &CBeaconDialog::OnAboutBox);
    return {item};
}

}  // namespace ui
