// SPDX-License-Identifier: MIT
#include "ui/dialog/CheckWords.h"

#include <QCoreApplication>

#include "check/FrameSummary.h"
#include "check/UtcTime.h"
#include "ui/dialog/CodePage.h"

namespace ui {
namespace {

// "03:04:05" of the time the Check's heading shows.
QString headingTimeOfDay(const check::CheckRecord& record) {
    const check::UtcTime utc = check::toUtc(record.headingTime);
    return QStringLiteral("%1:%2:%3")
        .arg(utc.hour, 2, 10, QLatin1Char('0'))
        .arg(utc.minute, 2, 10, QLatin1Char('0'))
        .arg(utc.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString decodingErrorInWords(const std::string& message) {
    // Only the status word's getters can meet a state code without a name.
    return QCoreApplication::translate("ui::CheckWords", "The status word could not be decoded: %1")
        .arg(fromCp932(message));
}

QString checkAnnouncement(const check::CheckOutcome& outcome) {
    const QString time = headingTimeOfDay(outcome);
    if (outcome.decodingError) {
        return QCoreApplication::translate("ui::CheckWords", "Check at %1 UTC: %2")
            .arg(time, decodingErrorInWords(*outcome.decodingError));
    }
    const auto [faults, limits, copied] = check::healthTally(outcome);
    QStringList parts;
    if (faults > 0) {
        parts << (faults == 1
                      ? QCoreApplication::translate("ui::CheckWords", "1 fault")
                      : QCoreApplication::translate("ui::CheckWords", "%1 faults").arg(faults));
    }
    if (limits > 0) {
        parts << QCoreApplication::translate("ui::CheckWords", "%1 at a limit").arg(limits);
    }
    if (parts.isEmpty()) {
        parts << (copied > 0 ? QCoreApplication::translate("ui::CheckWords", "all normal")
                             : QCoreApplication::translate("ui::CheckWords", "no item copied"));
    }
    return QCoreApplication::translate("ui::CheckWords", "Check at %1 UTC: %2")
        .arg(time, parts.join(QStringLiteral(", ")));
}

}  // namespace ui
