// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "morse/Decoder.h"
#include "morse/Waterfall.h"

class QThread;

namespace ui {

// What the decoding of one recording gave: its frames, the tracked tone and the waterfall,
// or the decoder's message when the file could not be read.
struct RecordingAnalysis {
    QString path;
    morse::DecodeResult result;
    std::vector<morse::TonePoint> tone;
    morse::SpectrogramImage spectrogram;
    QString error;  // empty when the file was read
    // The stretches that looked like a frame but were not decided as one: with other
    // stations' copies of the pass, such a stretch may still be decided.
    std::vector<morse::HeardFrame> notFrames;
    int index = 0;  // which of the files the job was given
};

// Decodes recordings, one after another, in a thread of its own; progress and each outcome
// come back on the UI thread, through the callbacks. Cancel (or destroying the job) stops the
// work at the next block of samples, and the files after it are not begun.
class RecordingJob : public QObject {
    Q_OBJECT

  public:
    std::function<void(double)> onProgress;  // 0 to 1, over all the files
    std::function<void(std::shared_ptr<const RecordingAnalysis>)> onFinished;  // each file
    std::function<void()> onAllFinished;  // after the last file, or the one cancelled

    explicit RecordingJob(QObject* parent = nullptr);
    ~RecordingJob() override;
    RecordingJob(const RecordingJob&) = delete;
    RecordingJob& operator=(const RecordingJob&) = delete;

    // Starts decoding path; false while an earlier decoding still runs.
    bool start(const QString& path);
    bool start(const QStringList& paths);
    void cancel();
    bool running() const;

  private:
    void runAll(const QStringList& paths);
    std::shared_ptr<RecordingAnalysis> run(const QString& path);
    void reportProgress(double part);

    QThread* thread = nullptr;
    std::atomic<bool> cancelled{false};
    int shownPercent = -1;  // only touched by the worker
    // Only touched by the worker: the files done before the one decoded, and how many.
    int filesDone = 0;
    int fileCount = 1;
};

}  // namespace ui
