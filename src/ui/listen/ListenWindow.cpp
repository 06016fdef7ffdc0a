// SPDX-License-Identifier: MIT
#include "ui/listen/ListenWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "share/StationFile.h"
#include "ui/app/Services.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/recording/RecordingWindow.h"
#include "ui/widgets/PrintableText.h"
#include "ui/widgets/WindowFrame.h"

namespace ui {
namespace {

// gqrx's and SDR++'s port for their UDP audio.
constexpr int usualUdpPort = 7355;
// A capture device is opened at the rate the SDR programs send at.
constexpr double deviceSampleRate = 48000;
// The meter spans the loudest sample's level from -60 dBFS to full scale.
constexpr int meterFloorDb = -60;

// The window's choices, beside the station's settings: $XDG_CONFIG_HOME/veskar/listen.ini.
QString settingsPath() {
    // Takes the station file's path, keeps only its folder and names listen.ini there, so the
    // window's choices always sit beside the station file, wherever that is.
    return QFileInfo(QFile::decodeName(share::defaultStationPath().c_str()))
        .dir()
        .filePath(QStringLiteral("listen.ini"));
}

}  // namespace

// The lister asks the sound server unless setDeviceLister replaces it; the recording folder starts
// at defaultRecordingFolder and setRecordingFolder may change it before Start.
ListenWindow::ListenWindow(CBeaconDialog& dialog, Services& services)
    : QWidget(&dialog, Qt::Window),
      dialog(dialog),
      services(services),
      lister([] { return listening::listDevices(); }),
      recordingFolder(defaultRecordingFolder()) {
    setWindowTitle(tr("Listen"));
    setObjectName(QStringLiteral("listenWindow"));
    // The job is made before any control: enableControls, listening() and setPassGapSeconds all
    // reach through it. It is this window's child but is deleted in the destructor, which waits
    // for its thread.
    makeJob();

    meter = new QProgressBar(this);
    // The meter works in whole dBFS from -60 to 0. It starts at the floor and reads "No sound"
    // until takeHeard reports a level.
    meter->setRange(meterFloorDb, 0);
    meter->setValue(meterFloorDb);
    meter->setTextVisible(true);
    meter->setFormat(tr("No sound"));
    meter->setAccessibleName(tr("Level"));
    auto* meterLabel = new QLabel(tr("Level:"), this);
    auto* meterRow = new QHBoxLayout;
    meterRow->addWidget(meterLabel);
    meterRow->addWidget(meter, 1);

    checkEachFrame = new QCheckBox(tr("Chec&k each frame as it is heard"), this);
    checkEachFrame->setAccessibleDescription(
        tr("Each frame decided goes into the dialog and is checked at once, headed with the "
           "time it was heard; it is sent when the station sends every Check"));
    // Each toggle is saved at once. It reaches the Recording window only while that window shows
    // this live pass; otherwise takeHeard hands the choice over when it opens the window.
    connect(checkEachFrame, &QCheckBox::toggled, this, [this](bool on) {
        saveSettings();
        if (recording != nullptr && recording->showingLive()) {
            recording->setCheckingAsHeard(on);
        }
    });

    message = new QLabel(this);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);  // a device's name or a reason is never markup
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message->setAccessibleName(tr("Message"));
    // About fifty characters' width, so that a long device name or reason wraps inside a wide line
    // rather than narrowing the window.
    message->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSourceBox());
    layout->addLayout(meterRow);
    layout->addWidget(checkEachFrame);
    layout->addWidget(message, 1);
    layout->addWidget(makeButtonRow());
    makeKeys();
    readSettings();
    enableControls();
    placeBesideDialog();
    tell(tr("Choose the source and Start; the pass shows in the Recording window."), false);
}

// The job stops listening and waits for its thread: the recording is closed either way.
ListenWindow::~ListenWindow() {
    delete job;
}

QString ListenWindow::defaultRecordingFolder() {
    return QFileInfo(QFile::decodeName(share::defaultOutboxPath().c_str()))
        .dir()
        .filePath(QStringLiteral("recordings"));
}

void ListenWindow::makeJob() {
    job = new ListenJob(this);
    job->onHeard = [this](const HeardSoFar& heard) { takeHeard(heard); };
    job->onEnded = [this](const ListeningOutcome& outcome) { takeEnd(outcome); };
}

QWidget* ListenWindow::makeSourceBox() {
    auto* box = new QGroupBox(tr("Source"), this);
    auto* form = new QFormLayout(box);
    fromDevice = new QRadioButton(tr("Capture &device:"), box);
    fromUdp = new QRadioButton(tr("&UDP port:"), box);
    devices = new QComboBox(box);
    devices->setAccessibleName(tr("Capture device"));
    // With a minimum of 24 characters and this policy, the box keeps a width of its own instead of
    // growing to the longest device description.
    devices->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    devices->setMinimumContentsLength(24);
    port = new QSpinBox(box);
    // The full range of UDP ports; 0 is left out.
    port->setRange(1, 65535);
    port->setValue(usualUdpPort);
    port->setAccessibleName(tr("UDP port"));
    port->setAccessibleDescription(
        tr("On 127.0.0.1: 48 kHz 16-bit mono audio, as gqrx and SDR++ send it"));
    auto* portNote = new QLabel(tr("on 127.0.0.1, 48 kHz audio as gqrx and SDR++ send it"), box);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(port);
    portRow->addWidget(portNote, 1);
    form->addRow(fromDevice, devices);
    form->addRow(fromUdp, portRow);
    // Switching the source enables the field of the chosen source and disables the other.
    connect(fromDevice, &QRadioButton::toggled, this, [this] { enableControls(); });
    connect(fromUdp, &QRadioButton::toggled, this, [this] { enableControls(); });
    return box;
}

QWidget* ListenWindow::makeButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    startIt = new QPushButton(tr("&Start"), row);
    stopIt = new QPushButton(tr("S&top"), row);
    closeButton = new QPushButton(tr("&Close"), row);
    startIt->setAccessibleName(tr("Start listening"));
    stopIt->setAccessibleName(tr("Stop listening"));
    // A lambda is used because startListening is overloaded; it picks the overload that takes no
    // arguments.
    connect(startIt, &QPushButton::clicked, this, [this] { startListening(); });
    connect(stopIt, &QPushButton::clicked, this, &ListenWindow::stopListening);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(startIt);
    layout->addWidget(stopIt);
    layout->addStretch(1);
    layout->addWidget(closeButton);
    return row;
}

void ListenWindow::makeKeys() {
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // F1 shows the key help through Services; when showHelp returns true, the dialog's About box
    // follows.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        if (services.showHelp(this, keyboardHelp())) {
            dialog.OnAboutBox();
        }
    });
}

QString ListenWindow::keyboardHelp() {
    return tr(
        "The Listen window's keys:\n"
        "Alt+D chooses a capture device of the sound server, Alt+U the UDP port an SDR "
        "program sends its audio to.\n"
        "Alt+S starts listening, Alt+T stops it (so does Cancel or Esc in the Recording "
        "window, which shows the pass as it is heard).\n"
        "Alt+K checks each frame in the dialog as soon as it is heard.\n"
        "Esc or Alt+C closes this window; listening goes on until it is stopped. F1 shows "
        "these keys.");
}

void ListenWindow::setDeviceLister(DeviceLister newLister) {
    lister = std::move(newLister);
    refreshDevices();
}

// The sound server's default source comes first; a server that cannot be asked is said, and
// the default is still offered.
void ListenWindow::refreshDevices() {
    // The chosen device is remembered by its name, the item's data, so that a refresh keeps it
    // selected if it is still listed.
    const QString chosen = devices->currentData().toString();
    devices->clear();
    // The default entry's data is an empty name, and that empty name is what openDevice receives
    // when this entry is chosen.
    devices->addItem(tr("Default capture device"), QString());
    try {
        for (const listening::Device& device : lister()) {
            // The label is the device's description when it has one, else its name. The data is
            // always the raw name, which is what is opened.
            const QString name = printableText(device.name);
            devices->addItem(device.description.empty() ? name : printableText(device.description),
                             QString::fromStdString(device.name));
        }
    } catch (const listening::SourceError& error) {
        // Entries added before the throw stay in the list, along with the default.
        tell(printableText(error.what()), true);
    }
    // findData gives -1 when the remembered name is gone, so max falls back to the default entry
    // at index 0.
    devices->setCurrentIndex(std::max(0, devices->findData(chosen)));
}

void ListenWindow::readSettings() {
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    checkEachFrame->setChecked(settings.value(QStringLiteral("checkEachFrame"), false).toBool());
    port->setValue(settings.value(QStringLiteral("udpPort"), usualUdpPort).toInt());
    // Any stored value but "device", or no value at all, means UDP, so a first run starts on the
    // UDP port.
    const bool udp = settings.value(QStringLiteral("source")).toString() != QLatin1String("device");
    (udp ? fromUdp : fromDevice)->setChecked(true);
}

void ListenWindow::saveSettings() const {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("checkEachFrame"), checkEachFrame->isChecked());
    settings.setValue(QStringLiteral("udpPort"), port->value());
    settings.setValue(QStringLiteral("source"),
                      fromUdp->isChecked() ? QStringLiteral("udp") : QStringLiteral("device"));
    // Writes now, so that status() reports a failure to write here rather than leaving it unseen.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        // Not remembered is no reason to stop: the choice holds for this run.
        services.showNotice(checkEachFrame, tr("The choices could not be saved in \"%1\".")
                                                .arg(QDir::toNativeSeparators(settingsPath())));
    }
}

void ListenWindow::startListening() {
    if (fromUdp->isChecked()) {
        const std::string where = std::to_string(port->value());
        // The opener captures a copy of the port as text, not the widget, because it runs on the
        // worker thread.
        startListening([where] { return listening::openUdp(where); },
                       tr("UDP port %1").arg(port->value()));
    } else {
        // The device's raw name, which is empty for the default entry.
        const std::string device = devices->currentData().toString().toStdString();
        // The visible label names the source in messages and in the Recording window.
        startListening([device] { return listening::openDevice(device, deviceSampleRate); },
                       devices->currentText());
    }
}

void ListenWindow::startListening(ListenJob::Opener open, const QString& source) {
    // A second Start while listening does nothing; job->start would refuse it as well.
    if (job->running()) {
        return;
    }
    // Saved at Start, so that the source actually used is remembered even if no choice was
    // touched.
    saveSettings();
    // The folder is made first. When that fails the job is never started, so the controls stay as
    // they were and can be tried again.
    if (!QDir().mkpath(recordingFolder)) {
        tell(tr("The folder \"%1\" for the recordings could not be made; nothing is heard "
                "until it can be.")
                 .arg(QDir::toNativeSeparators(recordingFolder)),
             true);
        return;
    }
    // sourceShown feeds beginLive later. recording is cleared so that the first audio of this run
    // opens the Recording window afresh.
    sourceShown = source;
    recording = nullptr;
    // start refuses only while listening, which was ruled out above.
    job->start(std::move(open), recordingFolder);
    enableControls();
    tell(tr("Listening to %1…").arg(source), false);
}

void ListenWindow::stopListening() {
    if (job->running()) {
        job->stop();
        tell(tr("Stopping: the last frames are decided and the recording is closed…"), false);
    }
}

bool ListenWindow::listening() const {
    return job->running();
}

// The level in dB of full scale; below the meter's floor it says so.
void ListenWindow::showLevel(float level) {
    // level is the loudest sample's linear amplitude, and 20·log10 turns it into dBFS: 0.5 gives
    // -6.02, shown as -6. A level of 0 or below gives -61, one below the floor, so the meter reads
    // "No sound".
    const double db = level > 0 ? 20 * std::log10(level) : meterFloorDb - 1.0;
    // The clamp keeps the bar in its range: 0.0005 gives about -66, drawn at -60, and anything
    // above 1 is drawn at 0.
    meter->setValue(std::clamp(static_cast<int>(std::lround(db)), meterFloorDb, 0));
    // The text compares the unrounded value, so 0.001 (exactly -60) reads "-60 dBFS", while -60.4
    // reads "No sound".
    meter->setFormat(db < meterFloorDb ? tr("No sound")
                                       : tr("%1 dBFS").arg(static_cast<int>(std::lround(db))));
}

// The Recording window shows the pass from the first audio on; a source that fails before
// leaves the recording shown there as it was.
void ListenWindow::takeHeard(const HeardSoFar& heard) {
    showLevel(heard.level);
    // Only the last notice of this batch is shown; earlier notices from the same delivery are
    // replaced.
    if (!heard.notices.empty()) {
        tell(printableText(heard.notices.back()), true);
    }
    // recordingWindowOf may return a window that already exists. UniqueConnection keeps later
    // passes from connecting stopListeningAsked twice.
    if (recording == nullptr && heard.seconds > 0) {
        recording = recordingWindowOf(dialog, services);
        connect(recording, &RecordingWindow::stopListeningAsked, this, &ListenWindow::stopListening,
                Qt::UniqueConnection);
        // The window enters live mode and learns the checking choice before the first frames reach
        // it.
        recording->beginLive(sourceShown);
        recording->setCheckingAsHeard(checkEachFrame->isChecked());
        recording->show();
        recording->raise();
    }
    // The batch that opens the window is shown in it at once, so the first audio is not lost.
    if (recording != nullptr) {
        recording->addHeard(heard);
    }
}

void ListenWindow::takeEnd(const ListeningOutcome& outcome) {
    showLevel(0);
    if (recording != nullptr) {
        // The window gets the outcome before recording is cleared below.
        recording->endLive(outcome);
    }
    QString kept;
    if (!outcome.recordings.isEmpty()) {
        // Only the first file is named; its path uses native separators and is made printable.
        const QString first =
            printableText(QDir::toNativeSeparators(outcome.recordings.front()).toStdString());
        // The leading space joins this sentence to the message before it. %n picks the plural,
        // e.g. 3 files gives "The audio is kept in 3 files, the first …".
        kept = QLatin1Char(' ') + (outcome.recordings.size() == 1
                                       ? tr("The pass is kept in \"%1\".").arg(first)
                                       : tr("The audio is kept in %n files, the first \"%1\".",
                                            nullptr, static_cast<int>(outcome.recordings.size()))
                                             .arg(first));
    }
    // A failure shows its reason in red; otherwise the length is shown to one decimal, e.g. 12.34
    // s becomes "Stopped after 12.3 s.". Either way the kept files follow.
    if (!outcome.problem.isEmpty()) {
        tell(outcome.problem + kept, true);
    } else {
        tell(tr("Stopped after %1 s.").arg(outcome.seconds, 0, 'f', 1) + kept, false);
    }
    // Cleared so that the next Start opens live mode anew. running() is already false here because
    // the job waited for its thread before calling back, so enableControls unlocks the choices.
    recording = nullptr;
    enableControls();
    // Emitted last, once the message and the controls show the end.
    emit listeningEnded();
}

// Beside the dialog, right of it where the screen has room, else left of it; wholly on the
// dialog's screen either way, so that its Stop is never out of reach. Placed before it is
// first shown: a window manager then puts its frame there (once shown, the frame it has not
// yet drawn would be left out, and the title bar could end above the screen).
void ListenWindow::placeBesideDialog() {
    // Lays the window out first, so that size() is the real size used for the placement.
    adjustSize();
    // Uses this window's own screen when the dialog reports none.
    QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : this->screen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(*this);
    // Adds the window manager's frame, so that the whole frame, not only the contents, has to fit.
    const QSize size = this->size().grownBy(frame);
    const QRect beside = dialog.frameGeometry();
    // QRect::right is the last pixel column, so right + 1 is the first column past the dialog's
    // frame.
    QPoint where(beside.right() + 1, beside.top());
    // When the window does not fit on the right, it goes to the left. E.g. screen columns 0–1919,
    // dialog frame 1200–1799 and a window 500 wide: 1800 + 500 > 1920, so x becomes 700.
    if (where.x() + size.width() > available.right() + 1) {
        where.setX(beside.left() - size.width());
    }
    where.setX(std::clamp(where.x(), available.left(),
                          std::max(available.left(), available.right() + 1 - size.width())));
    where.setY(std::clamp(where.y(), available.top(),
                          std::max(available.top(), available.bottom() + 1 - size.height())));
    QWidget::move(where);
}

void ListenWindow::enableControls() {
    // While the job runs, the source cannot change, Start is disabled and Stop is enabled; when
    // idle, only the checked source's field is editable.
    const bool running = job->running();
    fromDevice->setEnabled(!running);
    fromUdp->setEnabled(!running);
    devices->setEnabled(!running && fromDevice->isChecked());
    port->setEnabled(!running && fromUdp->isChecked());
    startIt->setEnabled(!running);
    stopIt->setEnabled(running);
}

void ListenWindow::tell(const QString& text, bool failure) {
    message->setText(text);
    // Failures are shown in dark red; an empty style sheet returns other messages to the default
    // colour.
    message->setStyleSheet(failure ? QStringLiteral("color: #b00000") : QString());
}

QList<QAction*> attachListenWindow(CBeaconDialog& dialog, Services& services) {
    auto open = [&dialog, &services] {
        // A Listen window that is a direct child of the dialog is found again on later uses, so
        // the same window, and any listening it runs, is shown again rather than made anew.
        auto* window = dialog.findChild<ListenWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (window == nullptr) {
            window = new ListenWindow(dialog, services);
            // The devices are listed only when the window is made; reopening it does not ask the
            // sound server again.
            window->refreshDevices();
        }
        window->show();
        window->raise();
        window->activateWindow();
    };
    // The text after the tab shows Ctrl+L in the menu; the shortcut itself is set on the next
    // line.
    auto* item = new QAction(ListenWindow::tr("&Listen…\tCtrl+L"), &dialog);
    item->setObjectName(QStringLiteral("listenItem"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The dialog is the connection's context, so the connection ends with the dialog that the
    // lambda holds by reference.
    QObject::connect(item, &QAction::triggered, &dialog, open);
    return {item};
}

}  // namespace ui
