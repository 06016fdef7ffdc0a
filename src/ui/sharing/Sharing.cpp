// SPDX-License-Identifier: MIT
#include "ui/sharing/Sharing.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstddef>

#include "Version.h"
#include "check/UtcTime.h"
#include "share/ServerUrl.h"
#include "share/SidsForm.h"
#include "share/StationFile.h"
#include "share/Transport.h"
#include "text/Printable.h"
#include "ui/app/Services.h"
#include "ui/dialog/panel/SendingLine.h"
#include "ui/sharing/StationDialog.h"
#include "ui/sharing/StationSettings.h"

namespace ui {
namespace {

constexpr int leaseMargin = 40;  // seconds beyond the timeout before a lost job is due again
// A server that says nothing for this long is given up on, however long the whole request
// may take.
constexpr int silenceMilliseconds = share::connectSeconds * 1000;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// "2010-01-02 03:04:05 UTC".
QString utcText(std::time_t time) {
    std::string utc;
    check::appendUtc(utc, time);
    return text(utc) + QStringLiteral(" UTC");
}

// Qt's error texts may quote the address, with the password it may carry.
QString withoutUserInfo(QString error, const QUrl& url) {
    for (const QUrl::ComponentFormattingOption form : {QUrl::PrettyDecoded, QUrl::FullyEncoded}) {
        const QString userInfo = url.userInfo(form);
        if (!userInfo.isEmpty()) {
            error.remove(userInfo + QLatin1Char('@'));
        }
    }
    return error;
}

share::HttpResult resultOf(QNetworkReply* reply, const QByteArray& body) {
    share::HttpResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    result.body = body.toStdString();
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        result.location = reply->url().resolved(target.toUrl()).toString().toStdString();
    }
    if (result.status == 0) {
        result.error = reply->error() == QNetworkReply::OperationCanceledError
                           ? std::string("timed out")
                           : withoutUserInfo(reply->errorString(), reply->url()).toStdString();
    }
    return result;
}

std::string join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& each : texts) {
        joined += (joined.empty() ? "" : "; ") + each;
    }
    return joined;
}

// Why a job's address cannot be posted to at all, or nothing.
std::optional<std::string> unusable(const share::Job& job, const QUrl& url) {
    if (std::optional<std::string> why = share::unusableUrl(job.url)) {
        return why;
    }
    if (!url.isValid()) {
        // Qt's reason quotes the whole address after "; source was": left out.
        QString why = url.errorString();
        why.truncate(std::max<qsizetype>(0, why.indexOf(QStringLiteral("; source was"))));
        return "the address cannot be used: " + text::printable(why.toStdString());
    }
    return std::nullopt;
}

}  // namespace

Sharing::Sharing(Services& services, QWidget* window)
    : QObject(window),
      services(services),
      window(window),
      outbox(share::defaultOutboxPath()),
      network(new QNetworkAccessManager(this)),
      retry(new QTimer(this)) {
    network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    retry->setSingleShot(true);
    connect(retry, &QTimer::timeout, this, &Sharing::deliverDue);
    QString problem;
    current = loadSavedStation(problem);
    if (!problem.isEmpty()) {
        services.showWarning(window, tr("The saved station cannot be used; nothing is sent "
                                        "until it is saved again.\n\n%1")
                                         .arg(problem));
    }
    // Frames left from an earlier run go out once the dialog is up.
    QTimer::singleShot(0, this, &Sharing::deliverDue);
}

void Sharing::takeCheck(const check::CheckRecord& record) {
    last = record;
    if (current && current->sendEveryCheck) {
        queue(record, false);
    }
}

void Sharing::sendLast() {
    if (!current) {
        services.showMessage(window, tr("Set up the station first: window menu, Station…"));
        return;
    }
    if (!last) {
        services.showMessage(window, tr("There is no Check to send yet."));
        return;
    }
    queue(*last, true);
}

// The operator hears why a frame is not sent when they asked to send it.
bool Sharing::queue(const check::CheckRecord& record, bool operatorAsked) {
    if (!record.origin.combinedFrom.empty()) {
        return refuseCombined(record, operatorAsked);
    }
    const share::ServersToSend servers = share::serversToSend(current->enabledUrls());
    const std::vector<std::string>& urls = servers.usable;
    const QString unusable = text(join(servers.problems));
    const share::SidsResult result = share::sidsForm(*current, record, VESKAR_VERSION);
    if (urls.empty() || !result.form) {
        if (!operatorAsked && !urls.empty() && share::heardFrame(record.texts).form &&
            !share::mayForward(record.origin, current->minConfidence)) {
            ++heldBack;
            lastHeldBack = text(result.notSent);
        }
        QString why = text(result.notSent);
        if (urls.empty()) {
            why = unusable.isEmpty() ? tr("no telemetry server is ticked in the Station dialog")
                                     : tr("no ticked server can be posted to: %1").arg(unusable);
        }
        if (operatorAsked) {
            services.showMessage(window, tr("This frame is not sent: %1.").arg(why));
        }
        status = notSentLine(why);
        emit statusChanged(status, status);
        return false;
    }
    if (!unusable.isEmpty() && operatorAsked) {
        services.showMessage(window, tr("This frame is not sent to %1.").arg(unusable));
    }
    if (operatorAsked) {
        return sendAgain(record, *result.form, urls);
    }
    if (!outbox.queue({*result.form}, urls, services.now())) {
        outboxFailed();
        return false;
    }
    deliverDue();
    return true;
}

// A frame combined from several stations' recordings stays in the analysis with who heard it,
// but is not posted under this station's call sign: the station did not hear it so.
bool Sharing::refuseCombined(const check::CheckRecord& record, bool operatorAsked) {
    const QString why = tr("a frame combined from several stations' recordings (%1) is not "
                           "this station's reception")
                            .arg(text(record.origin.combinedFrom));
    if (operatorAsked) {
        services.showMessage(window, tr("This frame is not sent: %1.").arg(why));
    }
    status = notSentLine(why);
    emit statusChanged(status, status);
    return false;
}

// A frame sent once is sent again only when the operator says so: a second copy of a frame
// is a second reception to the servers.
bool Sharing::sendAgain(const check::CheckRecord& record, const share::SidsForm& form,
                        const std::vector<std::string>& urls) {
    const std::optional<std::vector<share::OutboxEntry>> entries = outbox.entries();
    if (!entries) {
        outboxFailed();
        return false;
    }
    const auto earlier =
        std::find_if(entries->begin(), entries->end(), [&form](const share::OutboxEntry& entry) {
            return entry.timestamp == form.timestamp && entry.frame == form.frame;
        });
    const bool queued = earlier == entries->end()
                            ? outbox.queue({form}, urls, services.now()).has_value()
                            : confirmSendingAgain(record, *earlier) &&
                                  outbox.queueAgain(form, urls, services.now());
    if (queued) {
        deliverDue();
    } else if (!outbox.error().empty()) {
        outboxFailed();
    }
    return queued;
}

bool Sharing::confirmSendingAgain(const check::CheckRecord& record,
                                  const share::OutboxEntry& earlier) {
    bool sent = false;
    QStringList fates;
    for (const share::Delivery& delivery : earlier.deliveries) {
        const QString server = text(share::shownUrl(delivery.url));
        const QString at = utcText(delivery.nextAttempt);
        switch (delivery.state) {
            case share::DeliveryState::Sent:
                sent = true;
                fates << tr("sent to %1 at %2").arg(server, at);
                break;
            case share::DeliveryState::Refused:
                fates << tr("refused by %1 at %2: %3")
                             .arg(server, at, text(text::printable(delivery.message)));
                break;
            case share::DeliveryState::Waiting:
                fates << (delivery.nextAttempt <= services.now() || !delivery.claim.empty()
                              ? tr("waiting for %1, being sent now").arg(server)
                              : tr("waiting for %1, next attempt at %2").arg(server, at));
                break;
        }
    }
    const QString heard = utcText(record.decoded.time);
    const QString said =
        (sent ? tr("This frame, heard at %1, was already sent:").arg(heard)
              : tr("This frame, heard at %1, is already in the outbox:").arg(heard)) +
        QStringLiteral("\n") + fates.join('\n') + QStringLiteral("\n\n") +
        tr("Send it again to every server ticked in the Station dialog?");
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), said,
                    QMessageBox::Cancel, window);
    QPushButton* again = box.addButton(tr("Send &again"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);  // Enter does not send twice by mistake
    box.exec();
    return box.clickedButton() == again;
}

void Sharing::retryNow() {
    if (!current) {
        services.showMessage(window, tr("Set up the station first: window menu, Station…"));
        return;
    }
    const std::optional<int> madeDue = outbox.retryNow(current->enabledUrls(), services.now());
    if (!madeDue) {
        outboxFailed();
        return;
    }
    if (*madeDue == 0) {
        services.showMessage(window, tr("No frame waits to be sent again: every frame was sent "
                                        "or is being sent now."));
        updateStatus();
        return;
    }
    deliverDue();
}

void Sharing::deliverDue() {
    const std::vector<std::string> urls =
        current ? current->enabledUrls() : std::vector<std::string>{};
    const std::optional<std::vector<share::Job>> jobs =
        outbox.takeDue(services.now(), timeout / 1000 + leaseMargin, urls);
    if (!jobs) {
        outboxFailed();
        return;
    }
    // A few requests at a time: Qt opens a handful of connections to a host and queues the
    // rest, whose deadlines would run out in its queue. The others are handed back, due as
    // they were, and taken once these have their answers.
    const std::size_t now = std::min(jobs->size(), postedAtOnce);
    const std::vector<share::Job> later(jobs->begin() + static_cast<std::ptrdiff_t>(now),
                                        jobs->end());
    if (!later.empty() && !outbox.handBack(later)) {
        outboxFailed();
        return;
    }
    tookNothing = jobs->empty();
    for (std::size_t i = 0; i < now; ++i) {
        post((*jobs)[i]);
    }
    updateStatus();
}

void Sharing::post(const share::Job& job) {
    const QUrl url(text(job.url));
    if (const std::optional<std::string> why = unusable(job, url)) {
        record(job, share::HttpResult::impossible(*why));
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(share::formContentType));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Veskar"));
    // The frame goes to the server the operator named, or nowhere: a redirection could carry
    // it to another host, or turn the POST into a GET whose 2xx says nothing.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(std::min(timeout, silenceMilliseconds));
    QNetworkReply* reply = network->post(request, QByteArray::fromStdString(job.body));
    ++inFlight;
    auto body = std::make_shared<QByteArray>();
    // A server's answer is read up to maxAnswerBytes: more is no answer we use and would only
    // cost memory; the request is then judged by its status.
    connect(reply, &QNetworkReply::readyRead, this, [reply, body] {
        const auto room = static_cast<qint64>(share::maxAnswerBytes) - body->size();
        body->append(reply->read(std::max<qint64>(room, 0)));
        if (reply->bytesAvailable() > 0) {
            reply->abort();
        }
    });
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeout);
    connect(reply, &QNetworkReply::finished, this, [this, reply, job, body] {
        reply->deleteLater();
        --inFlight;
        record(job, share::answerWithoutCredentials(job.url, resultOf(reply, *body)));
    });
}

void Sharing::record(const share::Job& job, const share::HttpResult& result) {
    if (!outbox.record(job, result, services.now())) {
        outboxFailed();
        return;
    }
    if (share::outcomeOf(result) == share::Outcome::Refused) {
        services.showWarning(
            window,
            tr("%1 refused the frame %2 heard at %3:\n\n%4")
                .arg(text(share::shownUrl(job.url)), text(text::printable(job.frame)),
                     text(text::printable(job.timestamp)), text(share::attemptText(result))));
    }
    updateStatus();
}

void Sharing::updateStatus() {
    const std::optional<share::OutboxTally> tally = outbox.tally();
    if (!tally) {
        outboxFailed();
        return;
    }
    status = sendingLine({tally->sent, tally->waiting, tally->refused, heldBack,
                          current ? current->minConfidence : 0.0},
                         current.has_value());
    QString details = status;
    if (!tally->lastProblem.empty()) {
        details += '\n' + tr("Last problem: %1").arg(text(tally->lastProblem));
    }
    if (heldBack > 0) {
        details += '\n' + tr("Last held back: %1").arg(lastHeldBack);
    }
    if (inFlight == 0 && tally->nextAttempt) {
        const std::time_t wait = *tally->nextAttempt - services.now();
        // A frame due but not taken (another run holds it, or its server is not ticked) is
        // asked for again after a minute, not every second.
        const std::time_t soonest = tookNothing ? 60 : 1;
        retry->start(static_cast<int>(std::clamp<std::time_t>(wait, soonest, 3600)) * 1000);
    }
    const bool offerRetry = tally->waiting + tally->refused > 0 && !tally->lastProblem.empty();
    if (offerRetry != retryShown) {
        retryShown = offerRetry;
        emit retryOffered(offerRetry);
    }
    emit statusChanged(status, details);
}

void Sharing::outboxFailed() {
    status = outboxUnusableLine();
    emit statusChanged(status, text(outbox.error()));
    services.showError(window, tr("Frames cannot be queued or sent.\n\n%1\n\nThe Checks stay "
                                  "in the result; nothing was sent.")
                                   .arg(text(outbox.error())));
}

void Sharing::editStation() {
    StationDialog dialog(current, window);
    if (dialog.exec() != QDialog::Accepted || !dialog.station()) {
        return;
    }
    current = dialog.station();
    emit stationChanged();
    QString problem;
    if (!saveStation(*current, problem)) {
        services.showError(window, tr("%1\n\nThe station is used until Veskar ends.").arg(problem));
    }
    deliverDue();  // a server ticked again gets what waited for it
}

}  // namespace ui
