// SPDX-License-Identifier: MIT
#include "ui/listen/ListenJob.h"

#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "heard/HeardFrames.h"
#include "ui/widgets/PrintableText.h"

namespace ui {
namespace {

// What is heard reaches the window five times a second: the waterfall moves smoothly and
// the UI thread is not woken for every datagram.
constexpr int deliveryMs = 200;
// The level of the waterfall's columns while nothing was heard: no level at all, drawn dark
// and left out of the noise floor.
constexpr float darkDb = -std::numeric_limits<float>::infinity();

}  // namespace

ListenJob::ListenJob(QObject* parent) : QObject(parent), timer(new QTimer(this)) {
    timer->setInterval(deliveryMs);
    connect(timer, &QTimer::timeout, this, &ListenJob::deliver);
}

ListenJob::~ListenJob() {
    stop();
    if (thread != nullptr) {
        thread->wait();
        delete thread;
    }
}

bool ListenJob::start(Opener open, const QString& recordFolder) {
    if (running()) {
        return false;
    }
    delete thread;
    stopping = false;
    pending = HeardSoFar{};
    spectrogram.reset();
    columnsSent = 0;
    thread = QThread::create(
        [this, open = std::move(open), folder = QFile::encodeName(recordFolder).toStdString()] {
            run(open, folder);
        });
    thread->start();
    timer->start();
    return true;
}

void ListenJob::stop() {
    stopping = true;
}

bool ListenJob::running() const {
    return thread != nullptr && !thread->isFinished();
}

// On the worker thread. Posted calls to this object are dropped once it is destroyed, and
// the destructor waits for the thread, so nothing outlives the window.
void ListenJob::run(const Opener& open, const std::string& recordFolder) {
    ListeningOutcome outcome;
    try {
        const std::unique_ptr<listening::Source> source = open();
        outcome.source = printableText(source->name());
        listening::ListenOptions options;
        options.layout = heard::beaconLayout();
        options.stop = &stopping;
        options.recordDirectory = recordFolder;
        options.passGapSeconds = passGapAsked.value_or(options.passGapSeconds);
        passGapSeconds = options.passGapSeconds;
        options.frame = [this](const morse::HeardFrame& frame) {
            const std::lock_guard lock(pendingLock);
            pending.frames.push_back(frame);
        };
        options.tone = [this](const morse::TonePoint& point) {
            const std::lock_guard lock(pendingLock);
            pending.tone.push_back(point);
        };
        options.level = [this](float level) {
            const std::lock_guard lock(pendingLock);
            pending.level = std::max(pending.level, level);
        };
        options.samples = [this](const float* samples, std::size_t count, double rate) {
            takeSamples(samples, count, rate);
        };
        options.started = [this](morse::UtcSeconds start) {
            const std::lock_guard lock(pendingLock);
            pending.start = start;
        };
        options.notice = [this](const std::string& notice) {
            const std::lock_guard lock(pendingLock);
            pending.notices.push_back(notice);
        };
        const listening::ListenResult result = listening::listenTo(*source, options);
        outcome.seconds = result.seconds;
        for (const std::string& file : result.recordings) {
            outcome.recordings << QFile::decodeName(file.c_str());
        }
        outcome.problem = printableText(result.problem);
        outcome.missing = result.missing;
    } catch (const listening::SourceError& error) {
        outcome.problem = printableText(error.what());  // names the source and says why
    } catch (const std::exception& error) {
        // Anything else that stops listening (memory, a layout the decoder refuses) is
        // still said, never dropped with the thread.
        outcome.problem = tr("Listening stopped: %1").arg(printableText(error.what()));
    }
    QMetaObject::invokeMethod(
        this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
}

// On the worker: the waterfall's columns are made here, off the UI thread, and only the
// new ones cross over. The times are the listener's: after a pause of a pass's gap, the next
// pass stands where the wall clock puts it, and the waterfall is dark in between.
void ListenJob::takeSamples(const float* samples, std::size_t count, double rate) {
    const double steadyNow =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double wallNow =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double blockStart = wallNow - static_cast<double>(count) / rate;
    if (!spectrogram) {
        spectrogram = std::make_unique<morse::Spectrogram>(rate);
        wallStart = blockStart;
        lastHeard = steadyNow;
    }
    const bool newPass = steadyNow - lastHeard >= passGapSeconds;
    lastHeard = steadyNow;
    spectrogram->push(samples, count);
    const morse::SpectrogramImage& image = spectrogram->image();
    const std::lock_guard lock(pendingLock);
    morse::SpectrogramImage& columns = pending.columns;
    columns.columnsPerSecond = image.columnsPerSecond;
    columns.lowHz = image.lowHz;
    columns.highHz = image.highHz;
    columns.rows = image.rows;
    if (newPass && blockStart - wallStart > pending.seconds) {
        const double gap = blockStart - wallStart - pending.seconds;
        const auto darkColumns =
            static_cast<std::size_t>(std::lround(gap * image.columnsPerSecond));
        columns.db.insert(columns.db.end(), darkColumns * image.rows, darkDb);
        pending.seconds += gap;
    }
    pending.seconds += static_cast<double>(count) / rate;
    columns.db.insert(columns.db.end(),
                      image.db.begin() + static_cast<std::ptrdiff_t>(columnsSent * image.rows),
                      image.db.end());
    columnsSent = image.columns();
}

// On the UI thread: hands over what came since the last time, and keeps the running totals.
void ListenJob::deliver() {
    HeardSoFar heard;
    {
        const std::lock_guard lock(pendingLock);
        heard = std::move(pending);
        pending = HeardSoFar{};
        pending.seconds = heard.seconds;
        pending.columns.columnsPerSecond = heard.columns.columnsPerSecond;
        pending.columns.lowHz = heard.columns.lowHz;
        pending.columns.highHz = heard.columns.highHz;
        pending.columns.rows = heard.columns.rows;
    }
    if (onHeard) {
        onHeard(heard);
    }
}

// The last of what was heard goes before the end.
void ListenJob::finish(const ListeningOutcome& outcome) {
    // The worker has posted its last word and is returning: once it has, running() is
    // false for whoever hears of the end.
    thread->wait();
    timer->stop();
    deliver();
    if (onEnded) {
        onEnded(outcome);
    }
}

}  // namespace ui
