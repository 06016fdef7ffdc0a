// SPDX-License-Identifier: MIT
#include "ui/dialog/panel/SendingLine.h"

#include <QCoreApplication>

namespace ui {

QString sendingLine(const SendingTally& tally, bool stationSet) {
    QString line;
    // The counts show once any of sent, queued or failed is above zero; with all three at zero the
    // line reads "Nothing sent yet" only when a station is set, and otherwise stays empty.
    if (tally.sent + tally.queued + tally.failed > 0) {
        line = QCoreApplication::translate("ui::SendingLine", "Sent %1, queued %2, failed %3")
                   .arg(tally.sent)
                   .arg(tally.queued)
                   .arg(tally.failed);
    } else if (stationSet) {
        line = QCoreApplication::translate("ui::SendingLine", "Nothing sent yet");
    }
    // The held-back part is added to whatever line stands. %n picks the plural for heldBack, and
    // %1 shows the floor to three significant digits, e.g. 0.91234 becomes 0.912.
    if (tally.heldBack > 0) {
        line += QCoreApplication::translate("ui::SendingLine", ", held back %n heard below %1",
                                            nullptr, tally.heldBack)
                    .arg(tally.confidenceFloor, 0, 'g', 3);
    }
    return line;
}

QString notSentLine(const QString& why) {
    return QCoreApplication::translate("ui::SendingLine", "Not sent: %1").arg(why);
}

QString outboxUnusableLine() {
    return QCoreApplication::translate("ui::SendingLine", "Outbox unusable");
}

}  // namespace ui
