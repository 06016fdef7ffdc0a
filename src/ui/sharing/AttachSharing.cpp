// SPDX-License-Identifier: MIT
// The one place where sharing meets the main dialog.
#include <QAction>

#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/sharing/ReceptionReportDialog.h"
#include "ui/sharing/Sharing.h"

namespace ui {

// Creates a Sharing object and four menu actions, all parented to the dialog so they live as long
// as it does, wires them to Sharing and to the dialog's panel, and returns the actions for the
// caller to place in its menus.
QList<QAction*> attachSharing(CBeaconDialog& dialog, Services& services) {
    auto* sharing = new Sharing(services, &dialog);
    auto* station = new QAction(Sharing::tr("&Station…"), &dialog);
    auto* send = new QAction(Sharing::tr("Sen&d"), &dialog);
    auto* retry = new QAction(Sharing::tr("Re&try now"), &dialog);
    auto* report = new QAction(Sharing::tr("&Reception report…"), &dialog);
    send->setShortcut(QKeySequence(Qt::Key_F9));
    station->setObjectName(QStringLiteral("stationItem"));
    send->setObjectName(QStringLiteral("sendItem"));
    retry->setObjectName(QStringLiteral("retryItem"));
    report->setObjectName(QStringLiteral("receptionReportItem"));

    QObject::connect(station, &QAction::triggered, sharing, &Sharing::editStation);
    QObject::connect(send, &QAction::triggered, sharing, &Sharing::sendLast);
    QObject::connect(retry, &QAction::triggered, sharing, &Sharing::retryNow);
    // The report dialog is built anew and run modally on each trigger, so it reads the session's
    // check history and the station as they stand at that moment.
    QObject::connect(report, &QAction::triggered, sharing, [sharing, &dialog, &services] {
        ReceptionReportDialog reportDialog(dialog.checkSession().history(), sharing->station(),
                                           services, &dialog);
        reportDialog.exec();
    });
    // Every frame the dialog checks is handed to Sharing, which decides whether to forward it.
    QObject::connect(&dialog, &CBeaconDialog::frameChecked, sharing, &Sharing::takeCheck);
    // The boxes mark a heard character below the floor from which Sharing forwards it.
    auto followFloor = [sharing, &dialog] {
        // With no station set up the shared default floor applies; otherwise the station's own
        // minimum confidence.
        dialog.setConfidenceFloor(sharing->station() ? sharing->station()->minConfidence
                                                     : share::defaultConfidenceFloor);
    };
    // Run once now so the dialog starts with the right floor before any stationChanged signal
    // arrives.
    followFloor();
    QObject::connect(sharing, &Sharing::stationChanged, &dialog, followFloor);
    InfoPanel* panel = dialog.informationPanel();
    QObject::connect(sharing, &Sharing::statusChanged, panel, &InfoPanel::showStatusLine);
    // After a failure the status line offers to send at once, as the window menu does.
    QObject::connect(sharing, &Sharing::retryOffered, panel, [panel](bool offered) {
        // An empty text is passed when the offer is withdrawn.
        panel->setStatusLink(offered ? Sharing::tr("Retry now") : QString());
    });
    // Activating the link does the same as the Retry now action.
    QObject::connect(panel, &InfoPanel::statusLinkActivated, sharing, &Sharing::retryNow);
    // Returned in this order: station, send, retry, report.
    return {station, send, retry, report};
}

}  // namespace ui
