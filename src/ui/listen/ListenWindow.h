// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "listen/Source.h"
#include "ui/listen/ListenJob.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ui {

class CBeaconDialog;
class RecordingWindow;
class Services;

// Listening to a pass as it happens: the source (a capture device of the sound server, or
// the UDP port an SDR program sends its audio to), a level meter, Start and Stop, and whether
// each frame is checked as soon as it is heard. The pass shows in the Recording window,
// which runs live meanwhile; the audio is kept in the data folder, so that the pass can be
// opened as a recording afterwards. Listening runs off the UI thread; closing this window
// leaves it running (Stop here, or Cancel in the Recording window, ends it).
class ListenWindow : public QWidget {
    Q_OBJECT

  public:
    // What the window asks of the sound server; tests give their own.
    using DeviceLister = std::function<std::vector<listening::Device>()>;

    ListenWindow(CBeaconDialog& dialog, Services& services);
    ~ListenWindow() override;

    void startListening();
    // Listens to what open gives, named source until it names itself (tests hand in their
    // own sources this way).
    void startListening(ListenJob::Opener open, const QString& source);
    void stopListening();
    bool listening() const;

    void setDeviceLister(DeviceLister lister);
    void refreshDevices();
    // Where the passes are recorded: the data folder's recordings/ unless told otherwise.
    void setRecordingFolder(const QString& folder) { recordingFolder = folder; }
    // How long a source may pause before the next audio is a new pass (its own file, its
    // frames placed by the wall clock); the listener's own unless told.
    void setPassGapSeconds(double seconds) { job->setPassGapSeconds(seconds); }
    static QString defaultRecordingFolder();
    static QString keyboardHelp();

    QRadioButton* deviceChoice() const { return fromDevice; }
    QRadioButton* udpChoice() const { return fromUdp; }
    QComboBox* deviceBox() const { return devices; }
    QSpinBox* portBox() const { return port; }
    QProgressBar* levelMeter() const { return meter; }
    QPushButton* startButton() const { return startIt; }
    QPushButton* stopButton() const { return stopIt; }
    QCheckBox* checkEachFrameBox() const { return checkEachFrame; }
    QLabel* messageLine() const { return message; }

  signals:
    void listeningEnded();

  private:
    void placeBesideDialog();
    void makeJob();
    QWidget* makeSourceBox();
    QWidget* makeButtonRow();
    void makeKeys();
    void readSettings();
    void saveSettings() const;
    void showLevel(float level);
    void takeHeard(const HeardSoFar& heard);
    void takeEnd(const ListeningOutcome& outcome);
    void enableControls();
    void tell(const QString& text, bool failure);

    CBeaconDialog& dialog;
    Services& services;
    ListenJob* job = nullptr;
    DeviceLister lister;
    QString recordingFolder;
    QString sourceShown;                   // the source as the operator chose it, for the messages
    RecordingWindow* recording = nullptr;  // the Recording window once it shows this pass
    QRadioButton* fromDevice = nullptr;
    QRadioButton* fromUdp = nullptr;
    QComboBox* devices = nullptr;
    QSpinBox* port = nullptr;
    QProgressBar* meter = nullptr;
    QCheckBox* checkEachFrame = nullptr;
    QLabel* message = nullptr;
    QPushButton* startIt = nullptr;
    QPushButton* stopIt = nullptr;
    QPushButton* closeButton = nullptr;
};

// The window-menu item "Listen…" (Ctrl+L): it opens the Listen window, made on first use.
QList<QAction*> attachListenWindow(CBeaconDialog& dialog, Services& services);

}  // namespace ui
