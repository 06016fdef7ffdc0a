// SPDX-License-Identifier: MIT
// The Recording window with several stations' recordings of one pass: three generated copies
// of a frame at -10 dB, none heard whole, each station's waterfall row on the pass's clock, the
// frame combined exact with who heard it, "Use this frame" taking the combined frame, and a
// recording without a start named and left out of combining until its start is typed.
#include <sndfile.h>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <random>

#include "BeaconSignal.h"
#include "DialogTest.h"
#include "check/Session.h"
#include "morse/RecordingTime.h"
#include "ui/recording/HeardFrameText.h"
#include "ui/recording/RecordingWindow.h"
#include "ui/recording/Waterfall.h"

namespace {

namespace gen = morse::generator;

constexpr double rate = 8000;
constexpr int frameColumn = 2;
constexpr int heardByColumn = 5;
const gen::FrameText sent{"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"};
const QString sentText = QStringLiteral("86 A6 00 7F C0 1234 2B75 90 8F 80 80");

// Station i's copy: weak enough that no station hears the frame whole, its recording begun a
// second or so apart from the others' (the stations' clocks differ as well).
std::vector<float> stationCopy(unsigned i) {
    gen::Signal signal;
    signal.sampleRate = rate;
    signal.wpm = 25;
    signal.toneHz = 700 + 40 * i;
    signal.snrDb = -10;
    signal.seed = 11 + i;
    signal.leadSeconds = 1 + 0.7 * i;
    signal.tailSeconds = 0.5;
    return gen::generate(signal, {sent}).samples;
}

}  // namespace

class MultiRecordingTest : public DialogTest {
    Q_OBJECT

    QTemporaryDir folder;
    QString pass;              // three recordings with their metadata
    QStringList withoutStart;  // two dated recordings and one whose start nothing gives
    ui::RecordingWindow* window = nullptr;

    bool waitForDecoding(const std::function<void()>& open) {
        window = ui::recordingWindowOf(*dialog, *services);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            return false;
        }
        QSignalSpy ended(window, &ui::RecordingWindow::decodingEnded);
        open();
        return ended.wait(30000);
    }

    QString frameText(int row) const {
        return window->frameTable()->item(row, frameColumn)->text();
    }

  private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        pass = folder.filePath("pass");
        QVERIFY(QDir().mkpath(pass));
        for (unsigned i = 0; i < 3; ++i) {
            const std::string start = "2026-12-11T10-02-1" + std::to_string(3 - i);
            const std::string base =
                (pass + "/satnogs_" + QString::number(i + 1) + "_").toStdString() + start;
            const std::vector<float> samples = stationCopy(i);
            gen::writeAudio(base + ".wav", samples, rate, SF_FORMAT_WAV);
            std::ofstream(base + ".json")
                << "{\"id\":" << i + 1 << ",\"start\":\"2026-12-11T10:02:1" << 3 - i
                << "Z\",\"station_name\":\"STATION-" << i + 1 << "\"}";
            // The same copies again, the third under a name that gives no start.
            const QString name = i < 2 ? QStringLiteral("satnogs_%1_%2.wav")
                                             .arg(i + 1)
                                             .arg(QString::fromStdString(start))
                                       : QStringLiteral("third-station.wav");
            withoutStart << folder.filePath(name);
            gen::writeAudio(withoutStart.back().toStdString(), samples, rate, SF_FORMAT_WAV);
        }
    }
    void init() { QVERIFY(openDialog()); }
    void cleanup() {
        window = nullptr;
        closeDialog();
    }

    void aFolderGivesARowAStationAndTheFrameCombinedExact() {
        QVERIFY(waitForDecoding([this] { window->openFolder(pass); }));
        const std::vector<ui::Waterfall*> rows = window->waterfalls();
        QCOMPARE(rows.size(), std::size_t{3});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->accessibleName(),
                     QStringLiteral("Waterfall of STATION-%1").arg(3 - i));  // by start
            QVERIFY(rows[i]->isVisible());
        }
        // One clock: each row as wide as the pass, each recording placed by its start.
        // STATION-1's recording began 2 s after STATION-3's and its frame 1.4 s earlier in it.
        window->setPixelsPerSecond(100);
        QCOMPARE(rows[0]->minimumWidth(), rows[2]->minimumWidth());
        const int apart = rows[2]->bandOf(0).left() - rows[0]->bandOf(0).left();
        QVERIFY2(std::abs(apart - 60) <= 25, qPrintable(QString::number(apart)));

        QTableWidget* table = window->frameTable();
        QVERIFY(!table->isColumnHidden(heardByColumn));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(frameText(0), sentText);
        QCOMPARE(table->item(0, heardByColumn)->text(), QStringLiteral("3 of 3"));
        QVERIFY(table->item(0, 1)->text().startsWith("2026-12-11T10:02:1"));
        // Each character's tooltip: the combined character, then every station and what it heard.
        const QStringList tips = table->item(0, frameColumn)
                                     ->data(ui::DoubtfulTextDelegate::CharacterTipsRole)
                                     .toStringList();
        QCOMPARE(tips.size(), sentText.size());
        QVERIFY2(tips[0].startsWith("H0 digit 1: 8 ("), qPrintable(tips[0]));
        for (const QString& tip : tips) {
            if (tip.isEmpty()) {
                continue;
            }
            QVERIFY2(tip.contains("STATION-") || tip.contains("no station"), qPrintable(tip));
        }
        // A combined frame plays from the station that heard it loudest, where there is sound.
        const QString plays = window->playButton()->toolTip();
        QVERIFY2(plays.contains("loudest") || plays.contains("no sound output"), qPrintable(plays));
        QVERIFY(std::any_of(tips.begin(), tips.end(), [](const QString& tip) {
            return tip.contains("STATION-1: ") && tip.contains("STATION-2: ") &&
                   tip.contains("STATION-3: ");
        }));
    }

    void clickingABandSelectsTheFrameInEveryRow() {
        QVERIFY(waitForDecoding([this] { window->openFolder(pass); }));
        const std::vector<ui::Waterfall*> rows = window->waterfalls();
        window->frameTable()->setCurrentCell(-1, -1);
        const QRect band = rows[1]->bandOf(0);
        QVERIFY(!band.isEmpty());
        window->waterfallArea()->horizontalScrollBar()->setValue(band.left());
        QTest::mouseClick(rows[1], Qt::LeftButton, {}, band.center());
        QCOMPARE(window->frameTable()->currentRow(), 0);
        for (ui::Waterfall* row : rows) {
            QCOMPARE(row->selectedFrame(), 0);
        }
    }

    void useThisFrameTakesTheCombinedFrameAndNeverAsOurReception() {
        QVERIFY(waitForDecoding([this] { window->openFolder(pass); }));
        window->frameTable()->setFocus();
        QTest::keyClick(window->frameTable(), Qt::Key_U, Qt::AltModifier);
        // An access key clicks its button a moment later, as a click is shown.
        QTRY_COMPARE(entry(0)->text(), QStringLiteral("86"));
        for (int field = 0; field < 11; ++field) {
            QCOMPARE(entry(field)->text(), QString::fromStdString(sent[field]));
        }
        QTRY_COMPARE(focused(), static_cast<QWidget*>(dialog->button(res::idCheck)));
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        const check::CheckRecord& record = dialog->checkSession().history().back();
        QCOMPARE(record.origin.kind, check::FrameOrigin::Kind::Recording);
        QCOMPARE(QString::fromStdString(record.origin.combinedFrom),
                 QStringLiteral("heard by 3 of 3 (STATION-3, STATION-2, STATION-1)"));
        // A character put right by hand, then Check again: still the stations' copies
        // combined, never this station's own.
        entry(10)->setFocus();
        entry(10)->selectAll();
        QTest::keyClicks(entry(10), "81");
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QCOMPARE(dialog->checkSession().history().size(), std::size_t{2});
        QCOMPARE(
            QString::fromStdString(dialog->checkSession().history().back().origin.combinedFrom),
            QStringLiteral("heard by 3 of 3 (STATION-3, STATION-2, STATION-1)"));
    }

    void checkAllFramesChecksTheCombinedFramesWithTheirContributors() {
        QVERIFY(waitForDecoding([this] { window->openFolder(pass); }));
        QTest::keyClick(window->frameTable(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(dialog->checkSession().history().size(), std::size_t{1});
        const check::CheckRecord& record = dialog->checkSession().history().back();
        QVERIFY(QString::fromStdString(record.origin.combinedFrom).startsWith("heard by 3 of 3"));
        QVERIFY(std::abs(static_cast<double>(record.decoded.time) -
                         static_cast<double>(*morse::parseUtc("2026-12-11T10:02:14Z"))) <= 2);
        QVERIFY(window->messageLine()->text().contains("none is sent"));
    }

    void aRecordingWithoutAStartIsNamedAndLeftOutUntilItsStartIsTyped() {
        QVERIFY(waitForDecoding([this] { window->openFiles(withoutStart); }));
        QCOMPARE(window->waterfalls().size(), std::size_t{3});
        const QString message = window->messageLine()->text();
        QVERIFY2(message.contains("third-station.wav") && message.contains("no start"),
                 qPrintable(message));
        QTableWidget* table = window->frameTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString by = table->item(row, heardByColumn)->text();
            QVERIFY2(by == "no start" || by.endsWith(" of 2"), qPrintable(by));
        }
        // The start typed as an operator types it: then the third copy is combined too.
        QLineEdit* start = window->startEntry();
        QVERIFY(!start->isReadOnly());
        start->setFocus();
        QTest::keyClicks(start, "2026-12-11T10:02:11Z");
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(frameText(0), sentText);
        QCOMPARE(table->item(0, heardByColumn)->text(), QStringLiteral("3 of 3"));
        QVERIFY(start->isReadOnly());
        // The same three rows, the third now on the pass's clock.
        const std::vector<ui::Waterfall*> rows = window->waterfalls();
        QCOMPARE(rows.size(), std::size_t{3});
        QCOMPARE(rows[2]->accessibleName(), QStringLiteral("Waterfall of third-station.wav"));
        QCOMPARE(rows[2]->minimumWidth(), rows[0]->minimumWidth());
        QCOMPARE(window->findChildren<ui::Waterfall*>().size(), 3);
    }

    void oneFileAfterSeveralIsShownAsBefore() {
        QVERIFY(waitForDecoding([this] { window->openFolder(pass); }));
        QVERIFY(waitForDecoding([this] { window->openFiles({withoutStart[0]}); }));
        QCOMPARE(window->waterfalls().size(), std::size_t{1});
        QVERIFY(window->frameTable()->isColumnHidden(heardByColumn));
        QCOMPARE(window->waterfall()->accessibleName(), QStringLiteral("Waterfall"));
        QCOMPARE(window->startEntry()->text(), QStringLiteral("2026-12-11T10:02:13Z"));
    }

    // The earliest file is no audio: it is named with the decoder's reason and the other two
    // are rows of their own, combined.
    void aFileThatIsNotAudioIsNamedAndTheOthersCombined() {
        const QString broken = folder.filePath("satnogs_9_2026-12-11T10-02-00.wav");
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a recording at all");
        junk.close();
        QVERIFY(waitForDecoding([this, &broken] {
            window->openFiles({withoutStart[0], broken, withoutStart[1]});
        }));
        const QString message = window->messageLine()->text();
        QVERIFY2(message.contains("satnogs_9_2026-12-11T10-02-00.wav") &&
                     message.contains("could not be read as audio"),
                 qPrintable(message));
        const std::vector<ui::Waterfall*> rows = window->waterfalls();
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[0]->accessibleName(),
                 QStringLiteral("Waterfall of satnogs_2_2026-12-11T10-02-12.wav"));
        for (int row = 0; row < window->frameTable()->rowCount(); ++row) {
            QVERIFY(window->frameTable()->item(row, heardByColumn)->text().endsWith(" of 2"));
        }
    }

    // Cancel stops every decoding: the one running and those not yet begun.
    void cancelStopsAllTheRecordings() {
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0, 0.05F);
        std::vector<float> samples(static_cast<std::size_t>(rate * 300));
        for (float& sample : samples) {
            sample = noise(random);
        }
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths << folder.filePath(QStringLiteral("veskar_2026-12-11T10-0%1-00.wav").arg(i));
        }
        gen::writeAudio(paths[0].toStdString(), samples, rate, SF_FORMAT_WAV);
        QVERIFY(QFile::copy(paths[0], paths[1]) && QFile::copy(paths[0], paths[2]));
        QVERIFY(waitForDecoding([this, &paths] {
            window->openFiles(paths);
            QVERIFY(QTest::qWaitFor([this] { return window->progressBar()->value() > 0; }, 10000));
            QTest::keyClick(window->frameTable(), Qt::Key_Escape);
        }));
        QTRY_VERIFY(!window->decoding());
        QCOMPARE(window->progressBar()->format(), QStringLiteral("Cancelled"));
        const QString message = window->messageLine()->text();
        QVERIFY2(message.contains("cancelled after") && message.contains("was not decoded"),
                 qPrintable(message));
    }

    // Nine stations: the rows scroll up and down, so that the window still fits a small screen.
    void manyStationsScrollUpAndDown() {
        const QString many = folder.filePath("many");
        QVERIFY(QDir().mkpath(many));
        const QStringList heard = QDir(pass).entryList({"*.wav"}, QDir::Files, QDir::Name);
        for (int i = 0; i < 9; ++i) {
            const QString base = QStringLiteral("%1/satnogs_%2_2026-12-11T10-02-1%3")
                                     .arg(many)
                                     .arg(100 + i)
                                     .arg(3 - i % 3);
            QVERIFY(QFile::copy(pass + "/" + heard[i % 3], base + ".wav"));
            std::ofstream((base + ".json").toStdString())
                << "{\"start\":\"2026-12-11T10:02:1" << 3 - i % 3
                << "Z\",\"station_name\":\"STATION-" << 10 + i << "\"}";
        }
        QVERIFY(waitForDecoding([this, &many] {
            window->resize(980, 700);
            window->openFolder(many);
        }));
        QCOMPARE(window->waterfalls().size(), std::size_t{9});
        QTest::qWait(50);
        QCOMPARE(window->height(), 700);
        QTRY_VERIFY(window->waterfallArea()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(window->frameTable()->item(0, heardByColumn)->text(), QStringLiteral("9 of 9"));
    }

    void aFolderThatCannotBeReadIsNamed() {
        window = ui::recordingWindowOf(*dialog, *services);
        window->openFolder(folder.filePath("nowhere"));
        QVERIFY(window->messageLine()->text().contains("nowhere"));
        window->openFolder(folder.filePath("empty"));
        QDir().mkpath(folder.filePath("empty"));
        window->openFolder(folder.filePath("empty"));
        QVERIFY(window->messageLine()->text().contains("holds no recordings"));
    }
};

QTEST_MAIN(MultiRecordingTest)
#include "MultiRecordingTest.moc"
