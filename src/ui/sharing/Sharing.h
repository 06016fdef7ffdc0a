// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "check/CheckOperation.h"
#include "share/Outbox.h"
#include "share/Station.h"
#include "share/Transport.h"

class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWidget;

namespace ui {

class CBeaconDialog;
class Services;

// Sharing what was heard, for the main dialog: the station, sending Checks to the telemetry
// servers through the outbox (asynchronously with Qt Network, so the dialog never waits),
// and the reception report. Nothing is sent unless a station is set up and the operator
// sends (the Send item) or chose to send every Check.
class Sharing : public QObject {
    Q_OBJECT

  public:
    Sharing(Services& services, QWidget* window);

    // Every Check of the dialog; sent at once when the station says so.
    void takeCheck(const check::CheckRecord& record);
    // Queues the last Check and sends what is due.
    void sendLast();
    // The Station dialog; the station is kept once the operator saves it.
    void editStation();
    // Sends every job due now; the answers come back later.
    void deliverDue();
    // "Retry now": the frames waiting for their next attempt, or refused, go out at once.
    void retryNow();

    const std::optional<share::Station>& station() const { return current; }
    QString statusText() const { return status; }
    // How long a request may take in all, in milliseconds.
    void setTimeout(int milliseconds) { timeout = milliseconds; }
    int pendingReplies() const { return inFlight; }
    // The frames heard in a recording that were not sent for a character below the floor.
    int heldBackFrames() const { return heldBack; }

  signals:
    // The status line: counts, and the latest problem in words.
    void statusChanged(const QString& text, const QString& details);
    // The station was saved anew (its floor may have changed).
    void stationChanged();
    // Whether a failure left frames that "Retry now" would send at once.
    void retryOffered(bool offered);

  private:
    bool queue(const check::CheckRecord& record, bool operatorAsked);
    bool refuseCombined(const check::CheckRecord& record, bool operatorAsked);
    // The operator asked to send a frame the outbox already holds: what became of it, and
    // whether to send it again. False when the operator would not, or it failed.
    bool sendAgain(const check::CheckRecord& record, const share::SidsForm& form,
                   const std::vector<std::string>& urls);
    bool confirmSendingAgain(const check::CheckRecord& record, const share::OutboxEntry& earlier);
    void post(const share::Job& job);
    void record(const share::Job& job, const share::HttpResult& result);
    void updateStatus();
    void outboxFailed();

    Services& services;
    QWidget* window;
    std::optional<share::Station> current;
    std::optional<check::CheckRecord> last;
    share::Outbox outbox;
    QNetworkAccessManager* network;
    QTimer* retry;
    QString status;
    int timeout = share::requestSeconds * 1000;
    int inFlight = 0;
    int heldBack = 0;
    QString lastHeldBack;      // why, in words
    bool tookNothing = false;  // the last look at the outbox found no job to take
    bool retryShown = false;
    static constexpr std::size_t postedAtOnce = 4;
};

// Wires sharing into the main dialog: each Check to the sender and the status line into the
// information panel (with "Retry now" after a failure); returns the window-menu items
// "Station…", "Send" (F9), "Retry now" and "Reception report…". The dialog's Sharing is its
// child.
QList<QAction*> attachSharing(CBeaconDialog& dialog, Services& services);

}  // namespace ui
