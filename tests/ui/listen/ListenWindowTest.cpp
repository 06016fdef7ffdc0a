// SPDX-License-Identifier: MIT
// The Listen window and the Recording window live: a generated pass of three frames sent as
// 48 kHz datagrams to 127.0.0.1, its frames in the list once decided, the dialog answering
// keys meanwhile, a readable recording kept in the data folder after Stop; each frame
// checked as it is heard; a port already taken and a device unplugged, said in words.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "BeaconSignal.h"
#include "DialogTest.h"
#include "check/Session.h"
#include "heard/HeardFrames.h"
#include "listen/Source.h"
#include "morse/Decoder.h"
#include "ui/dialog/KeyboardHelp.h"
#include "ui/listen/ListenWindow.h"
#include "ui/recording/RecordingWindow.h"
#include "ui/recording/Waterfall.h"

namespace {

namespace gen = morse::generator;

constexpr double udpRate = 48000;  // what gqrx sends
constexpr int frameColumn = 2;

const std::vector<gen::FrameText> sentFrames{
    {"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"},
    {"87", "A5", "01", "7E", "C1", "1235", "2B76", "91", "8E", "81", "7F"},
    {"88", "A4", "02", "7D", "C2", "1236", "2B77", "92", "8D", "82", "7E"},
};

QString fieldsOf(const gen::FrameText& frame) {
    QStringList fields;
    for (const std::string& field : frame) {
        fields << QString::fromStdString(field);
    }
    return fields.join(' ');
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A free UDP port on 127.0.0.1 as the system hands one out.
int freeUdpPort() {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress)) {
        return 0;
    }
    return probe.localPort();
}

// Sends samples to 127.0.0.1:port as an SDR program does, signed 16-bit little-endian in
// datagrams of 1024 samples, paced at speed times real time; from a thread of its own, so the
// window under test runs meanwhile.
class UdpSender {
  public:
    UdpSender(const std::vector<float>& samples, int port, double speed)
        : worker([this, &samples, port, speed] { send(samples, port, speed); }) {}
    ~UdpSender() {
        quit = true;
        worker.join();
    }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    bool done() const { return finished; }

  private:
    // The socket is the thread's own (no event loop is needed to send).
    void send(const std::vector<float>& samples, int port, double speed) {
        QUdpSocket socket;
        constexpr std::size_t perDatagram = 1024;
        const auto began = std::chrono::steady_clock::now();
        QByteArray datagram;
        for (std::size_t at = 0; at < samples.size() && !quit; at += perDatagram) {
            const std::size_t count = std::min(perDatagram, samples.size() - at);
            datagram.clear();
            for (std::size_t i = 0; i < count; ++i) {
                const auto value = static_cast<std::int16_t>(
                    std::lround(std::clamp(samples[at + i], -1.0F, 1.0F) * 32767));
                datagram.append(static_cast<char>(value & 0xff));
                datagram.append(static_cast<char>((value >> 8) & 0xff));
            }
            socket.writeDatagram(datagram, QHostAddress::LocalHost, static_cast<quint16>(port));
            const std::chrono::duration<double> due(static_cast<double>(at + count) / udpRate /
                                                    speed);
            std::this_thread::sleep_until(
                began + std::chrono::duration_cast<std::chrono::nanoseconds>(due));
        }
        finished = true;
    }

    std::atomic<bool> quit{false};
    std::atomic<bool> finished{false};
    std::thread worker;
};

// A capture device as the test scripts it: the samples in blocks as fast as they are read,
// then the end, or a failure once failAt samples have been read.
class ScriptedSource : public listening::Source {
  public:
    ScriptedSource(std::vector<float> samples, double rate, std::optional<std::size_t> failAt)
        : samples(std::move(samples)), rate(rate), failAt(failAt) {}
    // Gives the samples at the pace they were recorded at, as a sound card does, and goes
    // quiet for a while once pauseAt samples have been read, as a stream that stopped.
    void pauseAfter(std::size_t samplesRead, double seconds) {
        pauseAt = samplesRead;
        pauseSeconds = seconds;
        paced = true;
    }

    double sampleRate() const override { return rate; }
    std::string name() const override { return "Test capture device"; }
    bool read(std::vector<float>& out, int /*timeoutMs*/) override {
        if (failAt && at >= *failAt) {
            throw listening::SourceError("Test capture device: the device was unplugged");
        }
        if (at >= samples.size()) {
            return false;
        }
        if (at == pauseAt && pauseSeconds > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(pauseSeconds));
            paused += pauseSeconds;
            pauseSeconds = 0;
            return true;  // nothing came meanwhile
        }
        const std::size_t count =
            std::min<std::size_t>(4096, (at < pauseAt ? pauseAt : samples.size()) - at);
        if (paced) {
            const auto due =
                std::chrono::duration<double>(static_cast<double>(at + count) / rate + paused);
            std::this_thread::sleep_until(
                began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
        }
        out.insert(out.end(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        return true;
    }

  private:
    std::vector<float> samples;
    double rate;
    std::optional<std::size_t> failAt;
    std::size_t at = 0;
    std::size_t pauseAt = std::numeric_limits<std::size_t>::max();
    double pauseSeconds = 0;
    bool paced = false;
    double paused = 0;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

}  // namespace

class ListenWindowTest : public DialogTest {
    Q_OBJECT

    QTemporaryDir home;  // the settings and the data folder of these tests
    gen::Recording recording;
    ui::ListenWindow* window = nullptr;

    ui::ListenWindow* openListenWindow() {
        if (!activate(dialog)) {
            return nullptr;
        }
        QTest::keyClick(dialog, Qt::Key_L, Qt::ControlModifier);
        auto* listen = dialog->findChild<ui::ListenWindow*>();
        return listen != nullptr && QTest::qWaitForWindowActive(listen) ? listen : nullptr;
    }

    // Keys go to the active window: the one under test is made so first (the application
    // learns of it an event later than the window itself).
    static bool activate(QWidget* target) {
        target->activateWindow();
        return QTest::qWaitFor([target] { return QApplication::activeWindow() == target; });
    }

    ui::RecordingWindow* recordingWindow() const {
        return dialog->findChild<ui::RecordingWindow*>();
    }

    // Listens to the recording from a scripted device until it ends or fails.
    bool listenToScript(std::optional<std::size_t> failAt) {
        QSignalSpy ended(window, &ui::ListenWindow::listeningEnded);
        auto samples = recording.samples;
        window->startListening(
            [samples, failAt] {
                return std::make_unique<ScriptedSource>(samples, udpRate, failAt);
            },
            QStringLiteral("Test capture device"));
        return ended.wait(120000);
    }

    QStringList recordingsKept() const {
        return QDir(ui::ListenWindow::defaultRecordingFolder())
            .entryList({QStringLiteral("*.flac")}, QDir::Files);
    }

    // The frames decodeFile finds in a file kept, or -1 when it is no readable audio.
    static int framesIn(const QString& path) {
        morse::DecodeOptions options;
        options.layout = heard::beaconLayout();
        try {
            return static_cast<int>(morse::decodeFile(path.toStdString(), options).frames.size());
        } catch (const morse::AudioError&) {
            return -1;
        }
    }

  private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        gen::Signal signal;
        signal.sampleRate = udpRate;
        signal.wpm = 25;
        signal.snrDb = 20;
        recording = gen::generate(signal, sentFrames);
    }
    void init() {
        QVERIFY(openDialog());
        QDir(home.filePath(QStringLiteral("data"))).removeRecursively();
        QFile::remove(home.filePath(QStringLiteral("config/veskar/listen.ini")));
        window = openListenWindow();
        QVERIFY(window != nullptr);
        // No sound server is asked here: the device list is the test's.
        window->setDeviceLister([] {
            return std::vector<listening::Device>{{"test.monitor", "Monitor of the test output"}};
        });
    }
    void cleanup() {
        window = nullptr;
        closeDialog();
    }

    void ctrlLOpensTheWindowAndF1NamesIt() {
        QVERIFY(window->isVisible());
        QVERIFY(ui::keyboardHelp().contains(QStringLiteral("Ctrl+L")));
        QCOMPARE(window->portBox()->value(), 7355);
        QVERIFY(window->udpChoice()->isChecked());
        QVERIFY(!window->checkEachFrameBox()->isChecked());  // off until the operator says
        QCOMPARE(window->deviceBox()->count(), 2);  // the default, then the server's devices
        QCOMPARE(window->deviceBox()->itemText(1), QString("Monitor of the test output"));
        QVERIFY(activate(window));
        QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);  // a button's key clicks it soon
        QTRY_VERIFY(window->deviceChoice()->isChecked());
        QVERIFY(window->deviceBox()->isEnabled());
        QVERIFY(!window->portBox()->isEnabled());
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(services->messages.last(), ui::ListenWindow::keyboardHelp());
    }

    void framesSentOverUdpJoinTheListAndStopKeepsTheRecording() {
        const int port = freeUdpPort();
        QVERIFY(port > 0);
        window->portBox()->setValue(port);
        QSignalSpy ended(window, &ui::ListenWindow::listeningEnded);
        QVERIFY(activate(window));
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);  // Start
        QTRY_VERIFY(window->listening());
        QVERIFY(!window->startButton()->isEnabled());
        const double seconds = static_cast<double>(recording.samples.size()) / udpRate;
        {
            UdpSender sender(recording.samples, port, 4);
            QTRY_VERIFY_WITH_TIMEOUT(
                recordingWindow() != nullptr && recordingWindow()->showingLive(), 10000);
            ui::RecordingWindow* live = recordingWindow();
            QVERIFY(live->isVisible());
            // The dialog answers keys while the pass is heard.
            QVERIFY(activate(dialog));
            entry(0)->setFocus();
            QTest::keyClicks(entry(0), "8");
            QCOMPARE(entry(0)->text(), QString("8"));
            QVERIFY(window->listening());
            // The waterfall grows as the audio comes; the meter shows the signal.
            QTRY_VERIFY_WITH_TIMEOUT(live->waterfall()->image().width() > 0, 10000);
            const int early = live->waterfall()->image().width();
            QTRY_VERIFY_WITH_TIMEOUT(sender.done(), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(live->analysis()->result.seconds > seconds - 0.5, 20000);
            QVERIFY(live->waterfall()->image().width() > early);
            QVERIFY(window->levelMeter()->value() > -30);
        }
        QVERIFY(activate(window));
        QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);  // Stop
        QVERIFY(ended.count() == 1 || ended.wait(30000));
        QVERIFY(!window->listening());
        QVERIFY(window->startButton()->isEnabled());

        QTableWidget* table = recordingWindow()->frameTable();
        QCOMPARE(table->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(table->item(row, frameColumn)->text(), fieldsOf(sentFrames[row]));
        }
        const QStringList kept = recordingsKept();
        QCOMPARE(kept.size(), 1);
        const QString path = QDir(ui::ListenWindow::defaultRecordingFolder()).filePath(kept[0]);
        QVERIFY2(window->messageLine()->text().contains(QDir::toNativeSeparators(path)),
                 qPrintable(window->messageLine()->text()));
        QCOMPARE(recordingWindow()->analysis()->path, path);
        QCOMPARE(framesIn(path), 3);
    }

    void eachFrameIsCheckedAsItIsHeard() {
        QVERIFY(activate(window));
        QTest::keyClick(window, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(window->checkEachFrameBox()->isChecked());
        QSignalSpy checked(dialog, &ui::CBeaconDialog::frameChecked);  // what Sharing sends
        const double before = secondsNow();
        QVERIFY(listenToScript(std::nullopt));
        QCOMPARE(checked.size(), 3);
        const auto& history = dialog->checkSession().history();
        QCOMPARE(history.size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i) {
            const check::CheckRecord& record = history[i];
            QCOMPARE(record.origin.kind, check::FrameOrigin::Kind::Recording);
            for (std::size_t field = 0; field < 11; ++field) {
                QCOMPARE(record.texts[field], std::string_view(sentFrames[i][field]));
            }
            // Headed with the time it was heard: the listening's start and the frame's place.
            const double heard = before + recording.sent[i].start;
            QVERIFY2(std::abs(static_cast<double>(record.headingTime) - heard) <= 3,
                     qPrintable(QString::number(record.headingTime - heard)));
        }
        // The choice is remembered.
        delete window;
        window = openListenWindow();
        QVERIFY(window != nullptr);
        QVERIFY(window->checkEachFrameBox()->isChecked());
    }

    // A stream that stops a while: the next audio is a pass of its own, which the listener
    // places by the wall clock (its frames too), and the waterfall keeps the same time, dark
    // in between. A second of a tone, a pause of a second and a half, a second more.
    void aPauseKeepsTheWaterfallOnTheListenersTime() {
        constexpr double pause = 1.5;
        window->setPassGapSeconds(1);
        std::vector<float> tone(static_cast<std::size_t>(2 * udpRate));
        for (std::size_t i = 0; i < tone.size(); ++i) {
            tone[i] = 0.2F * static_cast<float>(std::sin(2 * std::numbers::pi * 800 * i / udpRate));
        }
        QSignalSpy ended(window, &ui::ListenWindow::listeningEnded);
        window->startListening(
            [tone] {
                auto source = std::make_unique<ScriptedSource>(tone, udpRate, std::nullopt);
                source->pauseAfter(tone.size() / 2, pause);
                return source;
            },
            QStringLiteral("Test capture device"));
        QVERIFY(ended.wait(20000));
        const ui::RecordingAnalysis* shown = recordingWindow()->analysis();
        QVERIFY2(std::abs(shown->result.seconds - (2 + pause)) < 0.3,
                 qPrintable(QString::number(shown->result.seconds)));
        const morse::SpectrogramImage& image = shown->spectrogram;
        QVERIFY2(std::abs(static_cast<double>(image.columns()) / image.columnsPerSecond -
                          shown->result.seconds) < 0.2,
                 qPrintable(QString::number(image.columns())));
        // The pause is dark: no level at all, in the middle of it.
        const auto quiet = static_cast<std::size_t>((1 + pause / 2) * image.columnsPerSecond);
        QVERIFY(!std::isfinite(image.at(quiet, image.rows / 2)));
        QCOMPARE(recordingsKept().size(), 2);  // a file a pass
    }

    void aPortAlreadyTakenIsSaidInWords() {
        QUdpSocket taken;
        QVERIFY(taken.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        window->portBox()->setValue(taken.localPort());
        QSignalSpy ended(window, &ui::ListenWindow::listeningEnded);
        QTest::mouseClick(window->startButton(), Qt::LeftButton);
        QVERIFY(ended.wait(10000));
        const QString said = window->messageLine()->text();
        QVERIFY2(said.contains(QString::number(taken.localPort())), qPrintable(said));
        QVERIFY2(said.contains("in use", Qt::CaseInsensitive), qPrintable(said));
        QVERIFY(window->startButton()->isEnabled());
        QVERIFY(recordingWindow() == nullptr || !recordingWindow()->showingLive());
    }

    void anUnpluggedDeviceIsSaidAndTheRecordingSoFarKept() {
        const std::size_t half = recording.samples.size() / 2;
        QVERIFY(listenToScript(half));
        const QString said = window->messageLine()->text();
        QVERIFY2(said.contains("unplugged"), qPrintable(said));
        const QStringList kept = recordingsKept();
        QCOMPARE(kept.size(), 1);
        QVERIFY2(said.contains(kept[0]), qPrintable(said));
        const QString path = QDir(ui::ListenWindow::defaultRecordingFolder()).filePath(kept[0]);
        QVERIFY(framesIn(path) >= 0);  // closed and readable
        QVERIFY(recordingWindow()->messageLine()->text().contains("unplugged"));
        QCOMPARE(recordingWindow()->analysis()->path, path);
    }

    void cancelInTheRecordingWindowStopsListening() {
        window->portBox()->setValue(freeUdpPort());
        QSignalSpy ended(window, &ui::ListenWindow::listeningEnded);
        std::vector<float> hum(static_cast<std::size_t>(udpRate * 2), 0.1F);
        window->startListening();
        UdpSender sender(hum, window->portBox()->value(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(recordingWindow() != nullptr && recordingWindow()->showingLive(),
                                 10000);
        QVERIFY(activate(recordingWindow()));
        QTest::keyClick(recordingWindow(), Qt::Key_Escape);
        QVERIFY(ended.wait(10000));
        QVERIFY(!recordingWindow()->showingLive());
        QVERIFY(recordingWindow()->isVisible());
    }
};

QTEST_MAIN(ListenWindowTest)
#include "ListenWindowTest.moc"
