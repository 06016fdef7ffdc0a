// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "listen/Listener.h"
#include "listen/Source.h"
#include "morse/Decoder.h"
#include "morse/RecordingTime.h"
#include "morse/Waterfall.h"

class QThread;
class QTimer;

namespace ui {

// What was heard since the last update: the waterfall's new columns, the tracked tone's
// new points, the frames decided, and the loudest level in the meantime.
struct HeardSoFar {
    double seconds = 0;                      // of audio heard in all
    std::optional<morse::UtcSeconds> start;  // the wall clock at the first sample
    morse::SpectrogramImage columns;         // the new columns alone, rows as the whole
    std::vector<morse::TonePoint> tone;
    std::vector<morse::HeardFrame> frames;
    float level = 0;                   // 0 to 1
    std::vector<std::string> notices;  // what the source said that did not end it
};

// How listening ended: the source's name, the recordings written and, when it failed, why.
struct ListeningOutcome {
    QString source;
    double seconds = 0;
    QStringList recordings;
    QString problem;  // the source failed or could not be opened; empty when stopped or ended
    std::vector<morse::MissingAudio> missing;
};

// Listens to a source in a thread of its own and decodes it as it is heard; what is heard
// comes to the UI thread a few times a second through onHeard, the end through onEnded.
// Stop (or destroying the job) ends the listening at the source's next read: the last
// frames are decided and the recording closed.
class ListenJob : public QObject {
    Q_OBJECT

  public:
    // Opens the source; runs on the worker, as opening a device may take a while. Throws
    // listening::SourceError when it cannot.
    using Opener = std::function<std::unique_ptr<listening::Source>()>;

    std::function<void(HeardSoFar&)> onHeard;
    std::function<void(const ListeningOutcome&)> onEnded;

    explicit ListenJob(QObject* parent = nullptr);
    ~ListenJob() override;
    ListenJob(const ListenJob&) = delete;
    ListenJob& operator=(const ListenJob&) = delete;

    // Starts listening to what open gives, the audio kept in recordFolder; false while an
    // earlier listening still runs.
    bool start(Opener open, const QString& recordFolder);
    void stop();
    bool running() const;
    // How long the source may pause before what comes next is a new pass; the listener's
    // own unless told.
    void setPassGapSeconds(double seconds) { passGapAsked = seconds; }

  private:
    void run(const Opener& open, const std::string& recordFolder);
    void takeSamples(const float* samples, std::size_t count, double rate);
    void deliver();
    void finish(const ListeningOutcome& outcome);

    QThread* thread = nullptr;
    QTimer* timer = nullptr;
    std::atomic<bool> stopping{false};
    // Filled by the worker, emptied by the UI thread's timer.
    std::mutex pendingLock;
    HeardSoFar pending;
    // Only the worker's.
    std::unique_ptr<morse::Spectrogram> spectrogram;
    std::size_t columnsSent = 0;
    double lastHeard = 0;                // the steady clock when samples last came
    double wallStart = 0;                // the wall clock at the first sample
    double passGapSeconds = 0;           // the listener's: a pause this long starts a new pass
    std::optional<double> passGapAsked;  // set before start, read by the worker
};

}  // namespace ui
