// SPDX-License-Identifier: MIT
#include "ui/recording/RecordingJob.h"

#include "heard/HeardFrames.h"

#include <QFile>
#include <QThread>
#include <algorithm>

#include "text/Printable.h"

namespace ui {

RecordingJob::RecordingJob(QObject* parent) : QObject(parent) {}

RecordingJob::~RecordingJob() {
    // Cancelling first makes the decoder stop at its next block of samples, so the wait that
    // follows is short.
    cancel();
    if (thread != nullptr) {
        thread->wait();
        delete thread;
    }
}

bool RecordingJob::start(const QString& path) {
    return start(QStringList{path});
}

bool RecordingJob::start(const QStringList& paths) {
    if (running()) {
        return false;
    }
    // Only a finished thread reaches here, since running() was false; on the first start thread is
    // null and the delete does nothing.
    delete thread;
    cancelled = false;
    shownPercent = -1;
    filesDone = 0;
    // At least one, so reportProgress never divides by zero, even for an empty list.
    fileCount = static_cast<int>(std::max<qsizetype>(1, paths.size()));
    // paths is copied into the worker, so the caller's list may change or go while the files are
    // decoded.
    thread = QThread::create([this, paths] { runAll(paths); });
    thread->start();
    return true;
}

void RecordingJob::cancel() {
    cancelled = true;
}

bool RecordingJob::running() const {
    return thread != nullptr && !thread->isFinished();
}

// On the worker thread. Posted calls to this object are dropped once it is destroyed, and
// the destructor waits for the thread, so nothing outlives the window.
void RecordingJob::runAll(const QStringList& paths) {
    // The loop counter is the member itself, so reportProgress, on this same thread, knows which
    // file is under way.
    for (filesDone = 0; filesDone < paths.size(); ++filesDone) {
        std::shared_ptr<RecordingAnalysis> analysis = run(paths[filesDone]);
        analysis->index = filesDone;
        // The call is queued to this object's thread; the lambda holds its own reference to the
        // analysis until the callback has run.
        QMetaObject::invokeMethod(
            this,
            [this, analysis] {
                if (onFinished) {
                    onFinished(analysis);
                }
            },
            Qt::QueuedConnection);
        // The check comes after posting, so a cancelled file's partial result still reaches the
        // window, and the files after it are not begun.
        if (cancelled) {
            break;
        }
    }
    // Posted after every file's call on the same queue, so onAllFinished arrives last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (onAllFinished) {
                onAllFinished();
            }
        },
        Qt::QueuedConnection);
}

std::shared_ptr<RecordingAnalysis> RecordingJob::run(const QString& path) {
    auto analysis = std::make_shared<RecordingAnalysis>();
    analysis->path = path;
    std::unique_ptr<morse::Spectrogram> spectrogram;
    morse::DecodeOptions options;
    options.layout = heard::beaconLayout();
    options.cancel = &cancelled;
    options.progress = [this](double part) { reportProgress(part); };
    // These callbacks take analysis by reference: they run only inside decodeFile, while run is
    // still on the stack.
    options.tone = [&analysis](const morse::TonePoint& point) { analysis->tone.push_back(point); };
    options.notFrame = [&analysis](const morse::HeardFrame& frame) {
        analysis->notFrames.push_back(frame);
    };
    try {
        // The sample rate is known once the decoder has opened the file: the first block of
        // samples makes the spectrogram.
        options.samples = [&spectrogram](const float* samples, std::size_t count, double rate) {
            if (!spectrogram) {
                spectrogram = std::make_unique<morse::Spectrogram>(rate);
            }
            spectrogram->push(samples, count);
        };
        // encodeName gives the path in the system's local 8-bit encoding for the decoder's
        // std::string.
        analysis->result = morse::decodeFile(QFile::encodeName(path).toStdString(), options);
        if (spectrogram) {
            analysis->spectrogram = spectrogram->image();
        }
    } catch (const morse::AudioError& error) {
        analysis->error = tr("\"%1\" could not be read as audio: %2")
                              .arg(QString::fromStdString(text::printable(path.toStdString())),
                                   QString::fromStdString(text::printable(error.reason())));
    }
    return analysis;
}

// Only whole percents cross to the UI thread (and an unknown length once, as -1).
void RecordingJob::reportProgress(double part) {
    if (part >= 0) {
        // One file's part is spread over the whole job: the second of three files half done gives
        // (1 + 0.5) / 3 = 0.5.
        part = (filesDone + part) / fileCount;
    }
    // The cast truncates, so 0.499 shows as 49; an unknown length stays -1.
    const int percent = part < 0 ? -1 : static_cast<int>(part * 100);
    if (percent == shownPercent) {
        return;
    }
    shownPercent = percent;
    QMetaObject::invokeMethod(
        this,
        [this, part] {
            if (onProgress) {
                onProgress(part);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace ui
