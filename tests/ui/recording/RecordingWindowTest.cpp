// SPDX-License-Identifier: MIT
// The Recording window: a generated recording of three frames decoded off the UI thread,
// its frames listed with their times, taken into the boxes one by one or checked all at
// once, the waterfall at a chosen zoom, Cancel, and a file that is not audio.
#include <sndfile.h>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <random>

#include "BeaconSignal.h"
#include "DialogTest.h"
#include "Templates.h"
#include "check/Session.h"
#include "common/ExampleFrame.h"
#include "heard/HeardFrames.h"
#include "morse/RecordingTime.h"
#include "ui/recording/FramePlayer.h"
#include "ui/recording/HeardFrameText.h"
#include "ui/recording/RecordingWindow.h"
#include "ui/recording/Waterfall.h"

namespace {

namespace gen = morse::generator;

// Every generated sample, written file and samples-to-seconds step uses this rate; for example,
// 1800 s of noise is 8000 × 1800 = 14,400,000 samples.
constexpr double sampleRate = 8000;
// The list's columns: the frame's number (its band on the waterfall), time, fields, SNR, WPM.
constexpr int numberColumn = 0;
// When the window knows the recording's start, this column holds a UTC time that parseUtc can
// read. Without a start it holds an offset beginning with "+".
constexpr int timeColumn = 1;
// The frame's eleven fields, joined by single spaces, so a row compares directly with a sent
// frame's joined fields.
constexpr int frameColumn = 2;
// Dereferenced without a check. It must equal the start that initTestCase encodes in the
// recording's file name, because every expected time is this value plus a frame's offset.
const morse::UtcSeconds recordingStart = *morse::parseUtc("2026-03-14T09:26:53Z");

// Three frames of eleven fields each, with every field one step from its neighbour's. A row listed
// in the wrong order, or filled from the wrong frame, fails the field comparisons.
const std::vector<gen::FrameText> sentFrames{
    {"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"},
    {"87", "A5", "01", "7E", "C1", "1235", "2B76", "91", "8E", "81", "7F"},
    {"88", "A4", "02", "7D", "C2", "1236", "2B77", "92", "8D", "82", "7E"},
};

// Puts a sent frame's fields into the form a typed Check takes, so the reference Session checks
// exactly what the boxes would hold. std::copy writes one element per field, so FrameTexts must
// hold at least as many.
check::FrameTexts textsOf(const gen::FrameText& frame) {
    check::FrameTexts texts;
    std::copy(frame.begin(), frame.end(), texts.begin());
    return texts;
}

// The report without its headings' times, which differ between a Check and another.
QString withoutHeadingTimes(const std::string& report) {
    // Each "Input at …" heading is cut back to "Input at". The class stops at the line end, so
    // only the heading changes: "Input at 2026-03-14T09:27:01Z" becomes "Input at" and the rest of
    // the report is still compared.
    return QString::fromStdString(report).replace(
        QRegularExpression(QStringLiteral("Input at [^\\r\\n]*")), QStringLiteral("Input at"));
}

}  // namespace

// One generated recording serves every test. Each test opens its own dialog and window, and
// cleanup drops the window pointer before the dialog closes.
class RecordingWindowTest : public DialogTest {
    Q_OBJECT

    QTemporaryDir folder;
    // Set once in initTestCase. Its name carries the start the window reads.
    QString recordingPath;
    // Holds the samples and each sent frame's start offset, which the expected times are built
    // from.
    gen::Recording recording;
    // Cleared in cleanup so that no test reaches a window that belonged to an earlier, closed
    // dialog.
    ui::RecordingWindow* window = nullptr;

    // Half an hour of noise: far longer to decode than a test waits.
    QString longRecording() {
        // A fixed name, so the half hour of noise is written once per run and then reused.
        const QString path = folder.filePath("long.wav");
        // Only written when absent. cancelStopsALongDecodingWithinASecond writes the same path, so
        // either order of tests finds the file there.
        if (!QFile::exists(path)) {
            // A fixed seed gives the same noise on every run.
            std::mt19937 random(7);
            std::normal_distribution<float> noise(0, 0.05F);
            // 8000 × 1800 samples, which is thirty minutes at the file's rate.
            std::vector<float> samples(static_cast<std::size_t>(sampleRate * 1800));
            for (float& sample : samples) {
                sample = noise(random);
            }
            gen::writeAudio(path.toStdString(), samples, sampleRate, SF_FORMAT_WAV);
        }
        return path;
    }

    // Starts decoding the long recording and waits until the bar has moved.
    bool startLongDecoding() {
        // The window must be exposed before the file is opened, or its progress bar never gets
        // painted.
        window = ui::recordingWindowOf(*dialog, *services);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            return false;
        }
        window->openFile(longRecording());
        // True only once the bar rises above 0, within 10 s. A decoding that never starts, or
        // stalls, makes the caller fail rather than hang.
        return QTest::qWaitFor([this] { return window->progressBar()->value() > 0; }, 10000);
    }

    // The part of the waterfall in view, in its own pixels.
    QRect shownPart() const {
        // In a scroll area the horizontal bar's value is the left edge of the view in the
        // waterfall's own pixels. The result is therefore in the same coordinates as bandOf and
        // xOf.
        const QScrollBar* bar = window->waterfallArea()->horizontalScrollBar();
        return {bar->value(), 0, window->waterfallArea()->viewport()->width(),
                window->waterfall()->height()};
    }

    // Opens a file and waits up to 20 s for decodingEnded. It returns false on a timeout, and also
    // when the file fails to decode without the signal being sent.
    bool decode(const QString& path) {
        window = ui::recordingWindowOf(*dialog, *services);
        window->show();
        // The spy is made before openFile, so a decoding that ends at once is still caught.
        QSignalSpy ended(window, &ui::RecordingWindow::decodingEnded);
        window->openFile(path);
        return ended.wait(20000);
    }

  private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        gen::Signal signal;
        signal.sampleRate = sampleRate;
        signal.wpm = 25;
        // At 20 dB every frame is heard whole. That is why the exact field comparisons can hold.
        signal.snrDb = 20;
        recording = gen::generate(signal, sentFrames);
        // A SatNOGS name: the window takes the start from it.
        recordingPath = folder.filePath(QStringLiteral("satnogs_9876543_2026-03-14T09-26-53.wav"));
        // The samples go out as a WAV at the same rate they were made at, so the window's times
        // match the sent offsets.
        gen::writeAudio(recordingPath.toStdString(), recording.samples, sampleRate, SF_FORMAT_WAV);
    }
    void init() { QVERIFY(openDialog()); }
    void cleanup() {
        window = nullptr;
        closeDialog();
    }

    void listsTheThreeFramesWithTheirTimes() {
        // A start read from the file name, three rows, each time within 1.5 s of start + offset,
        // and each frame's fields exact.
        QVERIFY(decode(recordingPath));
        QTableWidget* table = window->frameTable();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(window->startEntry()->text(), QString("2026-03-14T09:26:53Z"));
        for (int row = 0; row < 3; ++row) {
            const auto shown = morse::parseUtc(table->item(row, timeColumn)->text().toStdString());
            QVERIFY2(shown, qPrintable(table->item(row, timeColumn)->text()));
            // For example, a frame sent 4.2 s into the file is expected at 09:26:57.2, and
            // anything from 09:26:55.7 to 09:26:58.7 passes.
            const double sent = static_cast<double>(recordingStart) + recording.sent[row].start;
            QVERIFY2(std::abs(static_cast<double>(*shown) - sent) <= 1.5,
                     qPrintable(table->item(row, timeColumn)->text()));
            QStringList fields;
            for (const std::string& field : sentFrames[row]) {
                fields << QString::fromStdString(field);
            }
            QCOMPARE(table->item(row, frameColumn)->text(), fields.join(' '));
        }
        QVERIFY(window->messageLine()->text().contains("3 frame"));
        // Saves a picture of the decoded window into the render folder. Nothing in the test
        // compares it.
        window->grab().save(QStringLiteral(VESKAR_RENDER_DIR "/recording-window.png"));
    }

    void anEnteredStartTimesTheFrames() {
        QVERIFY(decode(recordingPath));
        window->startEntry()->clear();
        window->startEntry()->setFocus();
        // Typed key by key, as an operator types it; the Tab that follows commits it by moving the
        // focus.
        QTest::keyClicks(window->startEntry(), "2026-01-01T00:00:00Z");
        QTest::keyClick(window->startEntry(), Qt::Key_Tab);
        // The first frame begins in the first ten seconds, so its time keeps the "00:00:0" prefix.
        // This shows the list was retimed from the typed start.
        QVERIFY(window->frameTable()->item(0, timeColumn)->text().startsWith("2026-01-01T00:00:0"));
    }

    void useThisFrameFillsTheBoxesExactly() {
        QVERIFY(decode(recordingPath));
        QTableWidget* table = window->frameTable();
        table->setFocus();
        // Down from row 0 makes row 1 current. Return then takes that row's frame, not the first.
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
        QTest::keyClick(table, Qt::Key_Return);
        for (int field = 0; field < 11; ++field) {
            QCOMPARE(entry(field)->text(), QString::fromStdString(sentFrames[1][field]));
        }
        // The focus moves to Check a moment after the boxes fill, so this line polls.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(dialog->button(res::idCheck)));

        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        const check::CheckRecord& record = dialog->checkSession().history().back();
        QCOMPARE(record.origin.kind, check::FrameOrigin::Kind::Recording);
        // The record keeps the time the frame was heard, not the moment of the Check.
        QVERIFY(std::abs(static_cast<double>(record.decoded.time) -
                         (static_cast<double>(recordingStart) + recording.sent[1].start)) <= 1.5);
        RecordingNotifier notifier;
        // A separate Session on the same clock as the dialog checks the same fields typed by hand.
        // Equal reports show that a frame taken from a recording is analysed as if typed.
        check::Session typed(notifier, [this] { return services->now(); });
        const check::FrameTexts texts = textsOf(sentFrames[1]);
        typed.check(check::Frame{texts, {}, {}});
        QCOMPARE(QString::fromStdString(dialog->analysisText()),
                 QString::fromStdString(typed.resultText()));  // the heading at the Check's time
    }

    void aFieldNotHeardStaysEmpty() {
        // The recording starts in the middle of the first frame: its first fields are lost.
        gen::Signal signal;
        signal.sampleRate = sampleRate;
        signal.wpm = 25;
        // Six seconds cut from the start remove the first frame's opening fields. This is how a
        // stretch goes unheard.
        signal.cutStartSeconds = 6;
        const gen::Recording cut = gen::generate(signal, {sentFrames[0], sentFrames[1]});
        const QString path = folder.filePath("cut.wav");
        gen::writeAudio(path.toStdString(), cut.samples, sampleRate, SF_FORMAT_WAV);
        QVERIFY(decode(path));
        // "cut.wav" names no start, so the entry stays empty and the list shows offsets.
        QCOMPARE(window->startEntry()->text(), QString());  // no start in this name
        QVERIFY(window->frameTable()->item(0, timeColumn)->text().startsWith("+"));
        window->frameTable()->setFocus();
        // The keypad Enter takes a row just as Return does.
        QTest::keyClick(window->frameTable(), Qt::Key_Enter);
        QCOMPARE(entry(0)->text(), QString());
        QCOMPARE(entry(10)->text(), QString::fromStdString(sentFrames[0][10]));
        // A box is either empty or exactly the sent field. A field that was not heard is never
        // filled with a guess.
        for (int field = 0; field < 11; ++field) {
            const bool heard = !entry(field)->text().isEmpty();
            QCOMPARE(entry(field)->text(),
                     heard ? QString::fromStdString(sentFrames[0][field]) : QString());
        }
    }

    void checkAllFramesAppendsTheBlocksOfTypedChecks() {
        QVERIFY(decode(recordingPath));
        // The first button found, then replaced by the one whose accessible name is "Check all
        // frames".
        QPushButton* checkAll = window->findChild<QPushButton*>();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Check all frames") {
                checkAll = button;
            }
        }
        QTest::mouseClick(checkAll, Qt::LeftButton);

        RecordingNotifier notifier;
        // Typed checks of the three sent frames, in order: the report the window's Check all
        // frames must reproduce once the headings' times are set aside.
        check::Session typed(notifier, [this] { return services->now(); });
        for (const gen::FrameText& frame : sentFrames) {
            const check::FrameTexts texts = textsOf(frame);
            typed.check(check::Frame{texts, {}, {}});
        }
        QCOMPARE(withoutHeadingTimes(dialog->analysisText()),
                 withoutHeadingTimes(typed.resultText()));
        QCOMPARE(dialog->checkSession().history().size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i) {
            const double heard = static_cast<double>(recordingStart) + recording.sent[i].start;
            // Each record's decoded time is within 1.5 s of when its frame was sent into the file.
            QVERIFY(std::abs(dialog->checkSession().history()[i].decoded.time - heard) <= 1.5);
        }
    }

    void theWaterfallIsTheRecordingsDurationInPixels() {
        QVERIFY(decode(recordingPath));
        // The recording's length in seconds. The image is expected to be that many seconds times
        // the zoom, rounded.
        const double seconds = static_cast<double>(recording.samples.size()) / sampleRate;
        window->setPixelsPerSecond(20);
        QCOMPARE(window->waterfall()->image().width(), static_cast<int>(std::lround(seconds * 20)));
        // Ctrl+Minus on the window halves the zoom from 20 to 10. A 60 s recording would go from
        // 1200 to 600 pixels.
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(window->waterfall()->pixelsPerSecond(), 10.0);
        QCOMPARE(window->waterfall()->image().width(), static_cast<int>(std::lround(seconds * 10)));
    }

    void aClickOnTheWaterfallSelectsTheFrameThere() {
        QVERIFY(decode(recordingPath));
        ui::Waterfall* picture = window->waterfall();
        const auto& heard = window->analysis()->result.frames;
        // The middle of the third heard frame, turned into a waterfall x at the current zoom; a
        // click at half height lands inside that frame's band.
        const int x = picture->xOf((heard[2].start + heard[2].end) / 2);
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(x, picture->height() / 2));
        QCOMPARE(window->frameTable()->currentRow(), 2);
    }

    void cancelStopsALongDecodingWithinASecond() {
        // Half an hour of noise: far longer to decode than the test waits.
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0, 0.05F);
        // Written to the same path as longRecording, so whichever test runs first leaves the same
        // file for the other.
        std::vector<float> samples(static_cast<std::size_t>(sampleRate * 1800));
        for (float& sample : samples) {
            sample = noise(random);
        }
        const QString path = folder.filePath("long.wav");
        gen::writeAudio(path.toStdString(), samples, sampleRate, SF_FORMAT_WAV);
        window = ui::recordingWindowOf(*dialog, *services);
        window->show();
        QSignalSpy ended(window, &ui::RecordingWindow::decodingEnded);
        window->openFile(path);
        // Cancelling only counts once a decoding is under way, so the test waits for the bar to
        // move first.
        QTRY_VERIFY(window->progressBar()->value() > 0);
        QElapsedTimer timer;
        // Started just before the click, so the elapsed time is Cancel's own response.
        timer.start();
        QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        // Both the wait and the timer hold Cancel to under a second, even with most of the half
        // hour left to decode.
        QVERIFY(ended.wait(1000));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(window->analysis()->result.cancelled);
        QVERIFY(window->messageLine()->text().contains("cancelled"));
    }

    void withoutASoundOutputPlayIsDisabledAndSaysWhy() {
        QVERIFY(decode(recordingPath));
        // An empty reason means this system can play sound. Play is then enabled and the rest of
        // the test does not apply.
        if (ui::FramePlayer::unavailableReason().isEmpty()) {
            QVERIFY(window->playButton()->isEnabled());
            QSKIP("this system has a sound output");
        }
        QVERIFY(!window->playButton()->isEnabled());
        QVERIFY(window->playButton()->toolTip().contains("no sound output"));
    }

    void aFileThatIsNotAudioShowsTheDecodersMessage() {
        const QString path = folder.filePath("notes.wav");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Text under a .wav name. The decoder, not the file's extension, decides it is not audio.
        file.write("These are notes, not a recording.\n");
        file.close();
        // Decoding still ends with decodingEnded for a bad file, so decode returns true and the
        // failure shows in the message.
        QVERIFY(decode(path));
        QCOMPARE(window->frameTable()->rowCount(), 0);
        QVERIFY2(window->messageLine()->text().contains(path),
                 qPrintable(window->messageLine()->text()));
        QVERIFY(window->messageLine()->text().contains("could not be read as audio"));
    }

    // A name may hold markup or a line break: the message shows it escaped, as plain text.
    void aFileNameIsShownEscapedAndNeverAsMarkup() {
        // A name with a tag and a line break in it, to check how the message shows it.
        const QString path = folder.filePath(QStringLiteral("<h1>loud\nnext.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a recording\n");
        file.close();
        QVERIFY(decode(path));
        const QString text = window->messageLine()->text();
        // In plain text format the label shows the tag literally and never renders it.
        QCOMPARE(window->messageLine()->textFormat(), Qt::PlainText);
        // The line break appears as a backslash and n, so the message stays on one line.
        QVERIFY2(text.contains(QStringLiteral("<h1>loud\\nnext.wav")), qPrintable(text));
        QVERIFY2(!text.contains('\n'), qPrintable(text));
    }

    // Samples that are no sound are named with their place; the frames are still listed.
    void missingAudioIsNamedInTheMessage() {
        // A copy, so the shared recording stays whole for the other tests.
        std::vector<float> samples = recording.samples;
        // A single not-a-number halfway through. The message places it at 38.8 s, half the
        // recording's length at 8000 samples per second.
        samples[samples.size() / 2] = NAN;
        const QString path = folder.filePath(QStringLiteral("nan.wav"));
        SF_INFO info{};
        info.samplerate = static_cast<int>(sampleRate);
        info.channels = 1;
        // Written as float samples, because integer PCM has no way to hold a NaN.
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* out = sf_open(path.toStdString().c_str(), SFM_WRITE, &info);
        QVERIFY(out != nullptr);
        sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(out);
        QVERIFY(decode(path));
        // One bad sample leaves all three frames listed.
        QCOMPARE(window->frameTable()->rowCount(), 3);
        const QString text = window->messageLine()->text();
        QVERIFY2(text.contains("Stretches without usable audio: 1, the first at 38.8 s"),
                 qPrintable(text));
        QVERIFY2(text.contains("not numbers"), qPrintable(text));
    }

    // As veskar-decode heads a log line's block with the line's time, Check all frames heads
    // each block with the time the frame was heard: the report is exactly the one of those
    // frames checked at those times.
    void checkAllFramesHeadsEachBlockWithTheTimeItWasHeard() {
        QVERIFY(decode(recordingPath));
        window->activateWindow();
        // An access key only reaches an active window, so the window is activated and waited for
        // before Alt+A.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->frameTable(), Qt::Key_A, Qt::AltModifier);
        // An access key clicks its button a moment later, as a click is shown.
        QTRY_COMPARE(dialog->checkSession().history().size(), sentFrames.size());

        RecordingNotifier notifier;
        check::Session typed(notifier, [this] { return services->now(); });
        // The frames exactly as the window heard them. Each is checked at heardTime from the same
        // start, so the two reports can match with their headings included.
        const auto& heard = window->analysis()->result.frames;
        QCOMPARE(heard.size(), sentFrames.size());
        for (const morse::HeardFrame& frame : heard) {
            const check::FrameTexts texts = ui::boxTextsOf(frame);
            typed.check(check::Frame{texts, heard::heardTime(frame, recordingStart), {}});
        }
        QCOMPARE(QString::fromStdString(dialog->analysisText()),
                 QString::fromStdString(typed.resultText()));
        QVERIFY(dialog->analysisText().find("2026") != std::string::npos);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const check::CheckRecord& record = dialog->checkSession().history()[i];
            // Each block's heading is the frame's heard time, not the moment of the Check.
            QCOMPARE(record.headingTime, record.decoded.time);
        }
    }

    // Without a start the frames have no time of their own: the blocks keep the Check's.
    void checkAllFramesWithoutAStartKeepsTheChecksTime() {
        QVERIFY(decode(recordingPath));
        window->startEntry()->setFocus();
        window->startEntry()->selectAll();
        // Select all, then Delete, empties the start. The Tab commits the empty entry, so the
        // frames have no time.
        QTest::keyClick(window->startEntry(), Qt::Key_Delete);
        QTest::keyClick(window->startEntry(), Qt::Key_Tab);
        QTest::keyClick(window->frameTable(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(dialog->checkSession().history().size(), sentFrames.size());
        for (const check::CheckRecord& record : dialog->checkSession().history()) {
            // With no start, every heading falls back to the services' clock.
            QCOMPARE(record.headingTime, services->now());
        }
    }

    void cancelKeys_data() {
        // Key and modifiers are stored as int, then cast back to Qt::Key and Qt::KeyboardModifiers
        // when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+N (Cancel)") << int(Qt::Key_N) << int(Qt::AltModifier);
    }
    // A key stops the decoding; the bar goes back to its start and says "Cancelled", and the
    // window stays open.
    void cancelKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(startLongDecoding());
        QVERIFY(window->decoding());
        // The spy starts after the decoding is running, so the only end it can see is the one the
        // key causes.
        QSignalSpy ended(window, &ui::RecordingWindow::decodingEnded);
        window->frameTable()->setFocus();
        QTest::keyClick(window->frameTable(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QVERIFY(ended.wait(5000));
        QVERIFY(window->analysis()->result.cancelled);
        // The bar returns to its minimum rather than stopping where the cancel found it.
        QCOMPARE(window->progressBar()->value(), window->progressBar()->minimum());
        QCOMPARE(window->progressBar()->text(), QString("Cancelled"));
        QVERIFY(window->messageLine()->text().contains("cancelled"));
        QVERIFY(window->isVisible());
    }

    // With nothing to cancel, Esc closes the window as a dialog's would.
    void escClosesTheWindowWhenNoDecodingRuns() {
        QVERIFY(decode(recordingPath));
        window->frameTable()->setFocus();
        // With no decoding running, Esc closes the window. The dialog it came from stays open.
        QTest::keyClick(window->frameTable(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(dialog->isVisible());
    }

    // A row chosen in the list brings its band into the zoomed waterfall's view.
    void selectingARowScrollsTheWaterfallToItsBand() {
        QVERIFY(decode(recordingPath));
        // At 200 px/s a band can be wider than the view, which is why the check below allows for
        // that case.
        window->setPixelsPerSecond(200);
        QTableWidget* table = window->frameTable();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home);
        for (int row = 1; row < 3; ++row) {
            QTest::keyClick(table, Qt::Key_Down);
            QCOMPARE(table->currentRow(), row);
            // All of the band when it fits in the view, else its start.
            const QRect band = window->waterfall()->bandOf(row);
            // If the band fits in 80% of the view, all of it must be shown; otherwise its first
            // 80% of a view. For an 800 px view: a 300 px band must be shown whole, and a 1500 px
            // band must show its first 640 px.
            const int shownWidth = std::min(band.width(), shownPart().width() * 8 / 10);
            QVERIFY2(shownPart().contains(QRect(band.left(), 0, shownWidth, 1)),
                     qPrintable(QStringLiteral("band %1 to %2, view %3 to %4")
                                    .arg(band.left())
                                    .arg(band.right())
                                    .arg(shownPart().left())
                                    .arg(shownPart().right())));
            QCOMPARE(window->waterfall()->selectedFrame(), row);
        }
    }

    // Tab reaches the waterfall, which shows that it has the focus and scrolls, zooms and
    // selects frames by its keys; Tab goes on to the list.
    void theWaterfallTakesTheFocusAndFollowsItsKeys() {
        QVERIFY(decode(recordingPath));
        window->activateWindow();
        // Without an active window, Tab and the focus frame below would not be seen.
        QVERIFY(QTest::qWaitForWindowActive(window));
        ui::Waterfall* picture = window->waterfall();
        window->setPixelsPerSecond(100);
        window->startEntry()->setFocus();
        // Tab from the start entry lands on the waterfall, so the waterfall sits next in the focus
        // chain.
        QTest::keyClick(window->startEntry(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(picture));
        // The focus frame, in the highlight's colour, at the edge of the part in view.
        const QImage shown = picture->grab(shownPart()).toImage();
        // The focus frame sits at the view's left edge. Pixel 1, at mid height, must be in the
        // highlight colour.
        QCOMPARE(QColor(shown.pixel(1, shown.height() / 2)),
                 picture->palette().color(QPalette::Highlight));

        const QScrollBar* bar = window->waterfallArea()->horizontalScrollBar();
        const int view = window->waterfallArea()->viewport()->width();
        // More than two views of scrolling, so PageDown and Right are not clamped at the maximum.
        QVERIFY(bar->maximum() > 2 * view);
        QTest::keyClick(picture, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(picture, Qt::Key_PageDown);
        QCOMPARE(bar->value(), view);
        QTest::keyClick(picture, Qt::Key_Right);
        // Right moves a tenth of a view. For a 900 px view that is 900 + 90 = 990.
        QCOMPARE(bar->value(), view + view / 10);
        QTest::keyClick(picture, Qt::Key_Left);
        QTest::keyClick(picture, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(picture, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        // Minus halves the zoom and Plus doubles it, both taken on the waterfall itself.
        QTest::keyClick(picture, Qt::Key_Minus);
        QCOMPARE(picture->pixelsPerSecond(), 50.0);
        QTest::keyClick(picture, Qt::Key_Plus);
        QCOMPARE(picture->pixelsPerSecond(), 100.0);

        // After decoding, the first row is current.
        QCOMPARE(window->frameTable()->currentRow(), 0);
        QTest::keyClick(picture, Qt::Key_Down);
        QTest::keyClick(picture, Qt::Key_Down);
        QCOMPARE(window->frameTable()->currentRow(), 2);
        QCOMPARE(picture->selectedFrame(), 2);
        // Down selects the next frame in both the list and the waterfall, and scrolls its band
        // into view.
        QVERIFY(shownPart().intersects(picture->bandOf(2)));
        QTest::keyClick(picture, Qt::Key_Up);
        QCOMPARE(window->frameTable()->currentRow(), 1);
        QCOMPARE(focused(), static_cast<QWidget*>(picture));  // the keys leave it there

        // Tab from the waterfall goes to the list, which is the next step in the focus chain.
        QTest::keyClick(picture, Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(window->frameTable()));
    }

    // The waterfall takes the height the window gives it.
    void theWaterfallGrowsWithTheWindow() {
        QVERIFY(decode(recordingPath));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int before = window->waterfall()->spectrumHeight();
        window->resize(window->width(), window->height() + 200);
        // At least half of the 200 extra pixels must reach the spectrum, since the rest of the
        // window may take some of it. It is polled because the layout settles later.
        QTRY_VERIFY2(window->waterfall()->spectrumHeight() >= before + 100,
                     qPrintable(QString::number(window->waterfall()->spectrumHeight())));
    }

    // The bands are numbered as the list numbers its frames; the time scale's marks are a
    // round number of seconds apart, with room for a label between them.
    void theListNumbersTheBandsAndTheScaleIsRound() {
        QVERIFY(decode(recordingPath));
        QTableWidget* table = window->frameTable();
        const auto& heard = window->analysis()->result.frames;
        for (int row = 0; row < table->rowCount(); ++row) {
            // Numbers start at 1, matching the bands' numbers on the waterfall.
            QCOMPARE(table->item(row, numberColumn)->text(), QString::number(row + 1));
            QVERIFY(table->item(row, frameColumn)
                        ->toolTip()
                        .startsWith(QStringLiteral("Track T%1").arg(heard[row].track)));
        }
        // The allowed mark spacings in seconds. A zoom must pick one of these.
        const QList<double> round{1, 2, 5, 10, 15, 30, 60, 120, 300};
        const QFontMetrics metrics = window->waterfall()->fontMetrics();
        for (const double pixels : {1.0, 10.0, 200.0}) {
            window->setPixelsPerSecond(pixels);
            const double step = window->waterfall()->secondsBetweenMarks();
            QVERIFY2(round.contains(step), qPrintable(QString::number(step)));
            // The marks must be wider apart than a time label. At 10 px/s with a 60 px label, 5 s
            // (50 px) would fail and 10 s (100 px) passes.
            QVERIFY(step * pixels > metrics.horizontalAdvance("00:00:00Z"));
        }
    }

    // The smallest window fits a screen of 1280x800, and of 1920x1080 at twice the scale
    // (960x540 in its pixels) with the window's frame and a panel; shown, it opens with its
    // frame on the screen.
    void theWindowFitsTheScreen() {
        window = ui::recordingWindowOf(*dialog, *services);
        const QSize smallest = window->minimumSizeHint();
        // Room left for the window's frame and a desktop panel, in pixels.
        const QSize frameAndPanel(16, 64);
        QVERIFY2(smallest.width() <= 1280 - frameAndPanel.width() &&
                     smallest.height() <= 800 - frameAndPanel.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        // 1920×1080 at twice the scale leaves 960×540 logical pixels for the window.
        QVERIFY2(smallest.width() <= 960 - frameAndPanel.width() &&
                     smallest.height() <= 540 - frameAndPanel.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The available geometry leaves out panels. The frame geometry includes the title bar, so
        // the whole window must lie on the usable screen.
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        QVERIFY(window->width() >= smallest.width() && window->height() >= smallest.height());
    }

    // F1 names the window's keys.
    void f1NamesTheWindowsKeys() {
        QVERIFY(decode(recordingPath));
        window->frameTable()->setFocus();
        QTest::keyClick(window->frameTable(), Qt::Key_F1);
        // F1 reports its help through the services' messages. Exactly one message is expected.
        QCOMPARE(services->messages.size(), 1);
        const QString help = services->messages.front();
        QCOMPARE(help, ui::RecordingWindow::keyboardHelp());
        for (const char* key : {"Esc", "Page Up", "Home", "Alt+N", "Up and Down"}) {
            QVERIFY2(help.contains(key), key);
        }
    }
};

// Makes the test's main function, which runs the private slots in order with init and cleanup
// around each. The .moc include builds the meta-object that Q_OBJECT needs for a class defined in
// a .cpp file.
QTEST_MAIN(RecordingWindowTest)
#include "RecordingWindowTest.moc"
