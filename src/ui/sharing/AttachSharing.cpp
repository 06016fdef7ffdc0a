// SPDX-License-Identifier: MIT
// The one place where sharing meets the main dialog.
#include <QAction>

#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/sharing/ReceptionReportDialog.h"
#include "ui/sharing/Sharing.h"

namespace ui {

QList<QAction*> attachSharing(CBeaconDialog& dialog, Services& services) {
    auto* sharing = new Sharing(services, &dialog);
    auto* station = new QAction(QStringLiteral("&Station…"), &dialog);
    auto* send = new QAction(QStringLiteral("Sen&d"), &dialog);
    auto* report = new QAction(QStringLiteral("&Reception report…"), &dialog);
    send->setShortcut(QKeySequence(Qt::Key_F9));
    station->setObjectName(QStringLiteral("stationItem"));
    send->setObjectName(QStringLiteral("sendItem"));
    report->setObjectName(QStringLiteral("receptionReportItem"));

    QObject::connect(station, &QAction::triggered, sharing, &Sharing::editStation);
    QObject::connect(send, &QAction::triggered, sharing, &Sharing::sendLast);
    QObject::connect(report, &QAction::triggered, sharing, [sharing, &dialog, &services] {
        ReceptionReportDialog reportDialog(dialog.checkSession().history(), sharing->station(),
                                           services, &dialog);
        reportDialog.exec();
    });
    QObject::connect(&dialog, &CBeaconDialog::frameChecked, sharing, &Sharing::takeCheck);
    // The boxes mark a heard character below the floor from which Sharing forwards it.
    auto followFloor = [sharing, &dialog] {
        dialog.setConfidenceFloor(sharing->station() ? sharing->station()->minConfidence
                                                     : share::defaultConfidenceFloor);
    };
    followFloor();
    QObject::connect(sharing, &Sharing::stationChanged, &dialog, followFloor);
    InfoPanel* panel = dialog.informationPanel();
    QObject::connect(sharing, &Sharing::statusChanged, panel, &InfoPanel::showStatusLine);
    return {station, send, report};
}

}  // namespace ui
