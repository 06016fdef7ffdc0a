// SPDX-License-Identifier: MIT
#include <QAbstractItemModel>
#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScatterSeries>
#include <QScreen>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include "DialogTest.h"
#include "check/SavedFile.h"
#include "ui/app/Translations.h"
#include "ui/dialog/KeyboardHelp.h"
#include "ui/pass/FrameTableModel.h"
#include "ui/pass/PassCharts.h"
#include "ui/pass/PassView.h"
#include "ui/pass/TimeChartView.h"

namespace {

// Log kept with the test data; the tests expect it to give three table rows and two messages, and
// to make openLogs and veskar-decode fail because one of its lines is not a frame.
const QString passLog = QStringLiteral(VESKAR_TEST_DATA "/pass.log");

// The charts in their order: one per analog channel, then the status timeline.
constexpr std::size_t batteryVoltageChart = 1;
// Charts 0 to 6 are the seven analog channels, so loops that stop before timelineChart visit only
// those and leave out the status timeline.
constexpr std::size_t timelineChart = 7;

// Collects a chart's series of one type, leaving out the series named "selected frame" so that the
// marker of the selected row never adds to a count; the cast holds for the line and scatter types
// the callers pass.
QList<QXYSeries*> seriesOf(QChart* chart, QAbstractSeries::SeriesType type) {
    QList<QXYSeries*> found;
    for (QAbstractSeries* series : chart->series()) {
        if (series->type() == type && series->name() != QStringLiteral("selected frame")) {
            found << static_cast<QXYSeries*>(series);
        }
    }
    return found;
}

// The lines of a chart that have points, one per pass shown.
QList<QXYSeries*> drawnLines(QChart* chart) {
    QList<QXYSeries*> lines;
    for (QXYSeries* line : seriesOf(chart, QAbstractSeries::SeriesTypeLine)) {
        // A pass with no frames still has an empty line series on each chart; it is skipped here,
        // so a view with no Check in this run counts only the logs' lines.
        if (line->count() > 0) {
            lines << line;
        }
    }
    return lines;
}

// A log line of the usual layout at a UTC time.
QByteArray frameLine(const QDateTime& time, int battery = 0xA6) {
    // Example: a time of 03:04:05 with the default battery 0xA6 gives the time, then " 86 A6 00 7F
    // C0 1234 2B75 90 8F 80 80" and a newline; the byte is padded to two hex digits (5 becomes
    // "05") and toUpper turns "6e" into "6E", which leaves the rest of the line as it was.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1() +
           QStringLiteral(" 86 %1 00 7F C0 1234 2B75 90 8F 80 80\n")
               .arg(battery, 2, 16, QLatin1Char('0'))
               .toUpper()
               .toLatin1();
}

// ISO text without an offset parses as local time; setting the spec to UTC keeps the same date and
// clock time, so frame times and expected times agree whatever the machine's zone is.
QDateTime utc(const QString& text) {
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    time.setTimeSpec(Qt::UTC);
    return time;
}

// The axis's range as UTC times (the axis counts UTC as its local time).
QDateTime axisUtc(double time) {
    // The axis value is milliseconds of a local time whose clock reads the UTC time; taking its
    // date and clock time and labelling them UTC gives the frame's own UTC time back.
    QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time));
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// Takes the first horizontal axis of the chart; qobject_cast gives null if that axis is not a
// date-time axis, and constFirst needs the chart to have at least one horizontal axis.
QDateTimeAxis* timeAxis(ui::PassCharts* charts, std::size_t chart) {
    return qobject_cast<QDateTimeAxis*>(charts->chart(chart)->axes(Qt::Horizontal).constFirst());
}

// The time on the axis at a place of a chart's view.
double timeAtPlace(ui::PassCharts* charts, std::size_t index, QPointF place) {
    QChart* chart = charts->chart(index);
    // Undoes the view's transform to reach scene coordinates, then goes into the chart's own
    // coordinates, and finally into axis values; x is the time in the same milliseconds that
    // timeRange uses.
    const QPointF scene = charts->chartView(index)->viewportTransform().inverted().map(place);
    return chart->mapToValue(chart->mapFromScene(scene)).x();
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // On a failed open, the returned text "(unreadable)" makes a comparison show that text instead
    // of an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// veskar-decode's output for arguments, run without a display.
QByteArray veskarDecode(const QStringList& arguments, int* exitCode = nullptr) {
    // The tool runs with the display variables removed, so it has to draw its SVG and PNG without
    // a window system.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VESKAR_DECODE), arguments);
    // Waits at most 30000 ms; only standard output is read afterwards, so anything the tool writes
    // to standard error is not checked.
    process.waitForFinished(30000);
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return process.readAllStandardOutput();
}

}  // namespace

// Each slot starts with a dialog from init and ends with cleanup closing it. The temporary folder
// lasts as long as the test object does, so files written by one slot are still there for later
// slots.
class PassViewTest : public DialogTest {
    Q_OBJECT

  private:
    QTemporaryDir folder;

    // Each listed field is focused, selected, cleared with Backspace and retyped; fields past the
    // end of the list keep their text, so {"86", "AE"} changes only the first two fields of the
    // last frame, and "" leaves a field empty. Return then goes to the last entry edited, and each
    // call adds one record to the dialog's history.
    void typeAndCheck(const QStringList& fields) {
        for (int field = 0; field < fields.size(); ++field) {
            entry(field)->setFocus();
            entry(field)->selectAll();
            QTest::keyClick(entry(field), Qt::Key_Backspace);
            QTest::keyClicks(entry(field), fields[field]);
        }
        QTest::keyClick(focused(), Qt::Key_Return);
    }

    ui::PassView* openedView() {
        // Ctrl+P on the dialog shows the view; calling this again returns the same child rather
        // than a new one, as the first slot checks.
        QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
        return dialog->findChild<ui::PassView*>();
    }

    // The view shown and active, so that its keys reach it.
    ui::PassView* activeView() {
        ui::PassView* view = openedView();
        // A view that does not become active within qWaitForWindowActive's timeout gives null, so
        // callers fail on their null check instead of sending keys nowhere.
        if (view != nullptr && (!QTest::qWaitForWindowActive(view))) {
            return nullptr;
        }
        // Lets pending show and layout events run before the caller measures or clicks.
        QApplication::processEvents();
        return view;
    }

    QString writeLog(const QString& name, const QByteArray& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        // QFile opened WriteOnly truncates, so writing a name again replaces its contents; a
        // failed open or a short write gives an empty path.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            return {};
        }
        return path;
    }

  private slots:
    void init() { QVERIFY(openDialog()); }
    void cleanup() { closeDialog(); }

    void theWindowMenuAndCtrlPOpenTheViewBesideTheDialog() {
        // The pass view entry must be in the system menu, and the program's about entry must still
        // be the last item.
        QList<QAction*> items = dialog->GetSystemMenu()->actions();
        const auto item = std::find_if(items.begin(), items.end(), [](QAction* action) {
            return action->text().startsWith(QStringLiteral("Pass view"));
        });
        QVERIFY(item != items.end());
        QVERIFY(
            items.last()->text().contains(QStringLiteral("Veskar")));  // the about box stays last
        (*item)->trigger();
        ui::PassView* view = dialog->findChild<ui::PassView*>();
        QVERIFY(view != nullptr && view->isVisible());
        QVERIFY(!view->isModal());
        // Ctrl+P raises the view that the menu opened and does not make a second one.
        QCOMPARE(openedView(), view);  // Ctrl+P shows the same one
        QVERIFY(ui::keyboardHelp().contains(QStringLiteral("Ctrl+P")));
    }

    void theChartsAreTitledInTheOperatorsLanguage() {
        ui::Translations japanese;
        // The translations are installed before the dialog is opened again, because the charts
        // take their titles when the view is built.
        QVERIFY(japanese.install(QLocale("ja_JP")));
        closeDialog();  // opened again under the Japanese texts
        QVERIFY(openDialog());
        ui::PassView* view = openedView();
        QVERIFY(view != nullptr);
        QCOMPARE(view->charts()->chart(batteryVoltageChart)->title(),
                 QString::fromUtf8("バッテリ電圧 [V]"));
    }

    void threeChecksGiveThreePointsWithTheirValuesAndStates() {
        // The first Check enters all eleven fields. The next two change only the second field,
        // which is where frameLine puts the battery byte, so the three frames differ in battery
        // voltage alone.
        typeAndCheck({"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"});
        // The view opens after one Check has been made, so it has to show frames that were checked
        // before it existed.
        ui::PassView* view = openedView();  // opened after one Check: it shows the history
        QVERIFY(view != nullptr);
        typeAndCheck({"86", "AE"});
        typeAndCheck({"86", "6E"});
        const std::vector<check::CheckRecord>& history = dialog->checkSession().history();
        QCOMPARE(history.size(), std::size_t{3});

        QChart* chart = view->charts()->chart(batteryVoltageChart);
        const QList<QXYSeries*> lines = drawnLines(chart);
        // There is one line, because only this run's pass is shown, and it has a point for each
        // Check.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0]->count(), 3);
        qsizetype marked = 0;
        // Adds up the points of every marker series; a total of 3 means each point has exactly one
        // marker.
        for (QXYSeries* markers : seriesOf(chart, QAbstractSeries::SeriesTypeScatter)) {
            marked += markers->count();
        }
        QCOMPARE(marked, qsizetype{3});
        for (int i = 0; i < 3; ++i) {
            // The optional battery reading is dereferenced, which relies on every checked frame
            // decoding a battery voltage.
            const auto& value = *history[static_cast<std::size_t>(i)].decoded.batteryVoltage;
            QCOMPARE(lines[0]->at(i).y(), value.value);
            // The point's marker is in the series of its state: 4.218 V is at the upper
            // limit, 4.35 V too, 2.78 V below the lower one.
            const QString state = value.status == 0 ? QStringLiteral("○") : QStringLiteral("△");
            bool found = false;
            // A point counts as marked in its state when some scatter series whose name ends in
            // the state's symbol holds that same point.
            for (QXYSeries* markers : seriesOf(chart, QAbstractSeries::SeriesTypeScatter)) {
                if (markers->name().endsWith(state) &&
                    markers->points().contains(lines[0]->at(i))) {
                    found = true;
                }
            }
            // Puts the point's index in the failure message.
            QVERIFY2(found, qPrintable(QString::number(i)));
        }
        QCOMPARE(view->tableModel()->rowCount(), 3);

        // Selecting a row shows that frame's block and marks it on the charts.
        QTableView* table = view->tableView();
        table->setFocus();
        table->selectRow(0);
        QVERIFY(view->blockView()->toPlainText().contains(QStringLiteral("Battery Voltage =")));
        QVERIFY(view->blockView()->toPlainText().contains(QStringLiteral("2B75")));
        // The dialog's analysis must still hold a decoding; the Checks made above can also have
        // produced it.
        QVERIFY(dialog->analysisText().find("Battery Voltage =") != std::string::npos);

        // A click on a point selects its frame's row.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ui::TimeChartView* chartView = view->charts()->chartView(batteryVoltageChart);
        const QPointF point = lines[0]->at(2);
        // Maps the third point's values to the chart's position, then to the scene, then to
        // viewport pixels; clicking there must make row 2 current.
        const QPoint place =
            chartView->mapFromScene(chart->mapToScene(chart->mapToPosition(point, lines[0])));
        QTest::mouseClick(chartView->viewport(), Qt::LeftButton, {}, place);
        QCOMPARE(table->currentIndex().row(), 2);

        // Resting on it tells its time, value and state.
        const QPoint rest = place + QPoint(1, 1);
        QMouseEvent move(QEvent::MouseMove, rest, chartView->viewport()->mapToGlobal(rest),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chartView->viewport(), &move);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("2010-01-02T03:04:05Z")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("Battery voltage [V]: 2.795")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("LowerLimit")));
    }

    void aLogWithTwoPassesGivesTwoSeries() {
        ui::PassView* view = openedView();
        // Writes two logs: the first holds two frames a minute apart, the second one frame on the
        // next day, which gives three frames over two logs.
        const QString first =
            writeLog("first.log",
                     "2010-01-02 03:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
                     "2010-01-02 03:05:05 87 A5 00 7F C0 1234 2B75 90 8F 80 80\n");
        const QString second =
            writeLog("second.log", "2010-01-03 04:04:05 88 A4 00 7F C0 1234 2B75 90 8F 80 80\n");
        QVERIFY(view->openLogs({first, second}));
        // This run's pass has no frames, so each analog chart draws the two logs' lines alone: two
        // lines in different colours with three points between them.
        QCOMPARE(view->shownPasses().size(), std::size_t{3});  // this run, and the two logs
        for (std::size_t chart = 0; chart < timelineChart; ++chart) {
            const QList<QXYSeries*> lines = drawnLines(view->charts()->chart(chart));
            QCOMPARE(lines.size(), 2);
            QVERIFY(lines[0]->color() != lines[1]->color());
            QCOMPARE(lines[0]->count() + lines[1]->count(), 3);
        }
        QCOMPARE(view->tableModel()->rowCount(), 3);
        // Opening logs must not feed the dialog: its analysis text stays empty and its raw H0
        // stays 0.
        QVERIFY(dialog->analysisText().empty());  // reading a log leaves the dialog alone
        QCOMPARE(dialog->programState().rawH0, std::uint8_t{0});
    }

    void zoomAndPanKeepTheChartsAligned() {
        ui::PassView* view = openedView();
        // Two frames an hour apart give a range wide enough to zoom into.
        QVERIFY(view->openLogs(
            {writeLog("long.log",
                      "2010-01-02 03:00:00 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
                      "2010-01-02 04:00:00 87 A5 00 7F C0 1234 2B75 90 8F 80 80\n")}));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        ui::PassCharts* charts = view->charts();
        const auto before = charts->timeRange();
        ui::TimeChartView* chart = charts->chartView(2);
        const QPoint middle = chart->rect().center();
        // One wheel notch, with an angle delta of 120, goes to chart 2; then Plus zooms and Right
        // pans on chart 5. Both charts must drive the one range that all charts share.
        QWheelEvent wheel(middle, chart->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart->viewport(), &wheel);
        charts->chartView(5)->setFocus();
        QTest::keyClick(charts->chartView(5), Qt::Key_Plus);
        QTest::keyClick(charts->chartView(5), Qt::Key_Right);
        QApplication::processEvents();
        const auto after = charts->timeRange();
        // The three steps together must narrow the range to less than 0.7 of its first width.
        QVERIFY(after.second - after.first < 0.7 * (before.second - before.first));
        const QRectF area = charts->chart(0)->plotArea();
        for (std::size_t i = 0; i < charts->chartCount(); ++i) {
            const auto* axis =
                qobject_cast<QDateTimeAxis*>(charts->chart(i)->axes(Qt::Horizontal).constFirst());
            // The axes hold whole milliseconds, while timeRange holds doubles; the two agree after
            // floor, since these times are positive.
            QCOMPARE(static_cast<double>(axis->min().toMSecsSinceEpoch()), std::floor(after.first));
            QCOMPARE(static_cast<double>(axis->max().toMSecsSinceEpoch()),
                     std::floor(after.second));
            // All plot areas share the same left edge and width, so a given time sits at the same
            // x on every chart.
            QCOMPARE(charts->chart(i)->plotArea().left(), area.left());
            QCOMPARE(charts->chart(i)->plotArea().width(), area.width());
        }
        // Home brings back exactly the range the view had before the zoom.
        QTest::keyClick(charts->chartView(5), Qt::Key_Home);
        QCOMPARE(charts->timeRange(), before);
    }

    void theTableExportEqualsVeskarDecodeCsv() {
        ui::PassView* view = openedView();
        // openLogs returns false because of the bad line, yet the good frames still reach the
        // table that is exported next.
        QVERIFY(!view->openLogs({passLog}));  // it has a bad line
        const QString csv = folder.filePath("log.csv");
        QVERIFY(view->exportTable(csv));
        // veskar-decode's columns, then the log each frame came from.
        QByteArray expected = veskarDecode({"--csv", passLog});
        // Adds the log's name as a last column on every line, the header included. The second
        // replace turns the header's end ",decoding_error,pass.log" into ",decoding_error,log", so
        // that column is headed "log".
        expected.replace("\r\n", ",pass.log\r\n");
        expected.replace("decoding_error,pass.log\r\n", "decoding_error,log\r\n");
        QCOMPARE(contentsOf(csv), expected);

        // This run's frames, saved as a log, decode to the same CSV as the view exports.
        closeDialog();
        QVERIFY(openDialog());
        typeAndCheck({"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"});
        // Clears the first six fields and sets the seventh to FFFF, so that one saved frame fails
        // to decode and the CSV has an error row.
        typeAndCheck({"", "", "", "", "", "", "FFFF"});  // a status word that fails
        typeAndCheck({"FF", "", "78"});
        view = openedView();
        const QString frames = folder.filePath("frames.log");
        // Saves this run's three frames as a log, so that veskar-decode's CSV of that file can be
        // compared with the view's export.
        QVERIFY(view->saveFrames(frames));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("3 frame(s) saved")));
        QVERIFY(view->exportTable(csv));
        expected = veskarDecode({"--csv", frames});
        // This run's frames come from no file, so their last column is empty; the header gets the
        // same "log" heading as above.
        expected.replace("\r\n", ",\r\n");  // this run's frames come from no log
        expected.replace("decoding_error,\r\n", "decoding_error,log\r\n");
        QCOMPARE(contentsOf(csv), expected);
    }

    void savingToAFolderThatCannotBeWrittenSaysWhy() {
        typeAndCheck({"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"});
        ui::PassView* view = openedView();
        // The folder "missing" is never made, so the file cannot be opened; saving returns false,
        // and the status line gives both the reason and the path.
        QVERIFY(!view->saveFrames(folder.filePath("missing/frames.log")));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("could not be saved")));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("missing/frames.log")));
        QVERIFY(!QFile::exists(folder.filePath("missing/frames.log")));
    }

    void plotWritesSvgAndPngWithoutADisplay() {
        for (const QString& name : {QStringLiteral("plot.svg"), QStringLiteral("plot.png")}) {
            const QString path = folder.filePath(name);
            int exitCode = -1;
            // The tool still writes the picture even though it exits with 1 for the bad line; the
            // loop checks the SVG by parsing it and the PNG by loading it and checking its size.
            veskarDecode({"--plot", path, passLog}, &exitCode);
            QCOMPARE(exitCode, 1);  // the log has a line that is not a frame
            if (name.endsWith(QStringLiteral(".svg"))) {
                QSvgRenderer svg(path);
                QVERIFY(svg.isValid());
                QVERIFY(contentsOf(path).contains("Battery voltage"));
            } else {
                const QImage png(path, "PNG");
                QVERIFY(!png.isNull());
                QVERIFY(png.width() >= 800 && png.height() >= 800);
            }
        }
        int exitCode = -1;
        // A name ending in .txt is no picture format the tool accepts, so it exits with 2.
        veskarDecode({"--plot", folder.filePath("plot.txt"), passLog}, &exitCode);
        QCOMPARE(exitCode, 2);
    }

    void aLogWithBadLinesListsThemAndShowsEveryGoodFrame() {
        ui::PassView* view = openedView();
        const QString log = writeLog("bad.log",
                                     "# a comment\n"
                                     "2010-01-02 03:04:05 86 A6 00 7F C0 1234 2B75 90 8F 80 80\n"
                                     "not a frame\n"
                                     "2010-01-02 03:05:05 87 A5 00 7F C0 1234 2B75 90 8F 80 80\n"
                                     "2010-13-02 03:06:05 87 A5 00 7F C0 1234 2B75 90 8F 80 80\n"
                                     "2010-01-02 03:07:05 88 A4 00 7F C0 1234 2B75 90 8F 80 80\n");
        QVERIFY(!view->openLogs({log}));
        QListWidget* messages = view->messageList();
        QCOMPARE(messages->count(), 2);
        QVERIFY(
            messages->item(0)->text().startsWith(log + QStringLiteral(":3: expected 11 fields")));
        QVERIFY(messages->item(1)->text().startsWith(log + QStringLiteral(":5: malformed time")));
        QCOMPARE(view->tableModel()->rowCount(), 3);
        QCOMPARE(drawnLines(view->charts()->chart(batteryVoltageChart)).constFirst()->count(), 3);

        // The message list keeps the earlier messages, so the read failure for a file that does
        // not exist becomes the third item.
        QVERIFY(!view->openLogs({folder.filePath("absent.log")}));
        QVERIFY(messages->item(2)->text().startsWith(QStringLiteral("Cannot read ")));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("absent.log")));
    }

    void theOpenButtonReadsLogsOffTheUiThread() {
        ui::PassView* view = openedView();
        // The call returns before the log is read, so QTRY_COMPARE polls until both this run's
        // pass and the log's pass are shown.
        view->openLogsInBackground({passLog});
        QTRY_COMPARE(view->shownPasses().size(), std::size_t{2});
        QCOMPARE(view->tableModel()->rowCount(), 3);
        QCOMPARE(view->messageList()->count(), 2);
    }

    // Two days of passes: the axis shows each tick's date and the line under the last
    // chart says UTC and the dates; a range within one day shows the time alone.
    void theTimeAxisCarriesTheDateWhereTheRangeNeedsIt() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QVERIFY(
            view->openLogs({writeLog("two-days.log", frameLine(utc("2010-01-12T08:45:07")) +
                                                         frameLine(utc("2010-01-12T08:50:07")) +
                                                         frameLine(utc("2010-01-13T06:10:59")))}));
        ui::PassCharts* charts = view->charts();
        const std::size_t last = charts->chartCount() - 1;
        QCOMPARE(timeAxis(charts, 0)->format(), QStringLiteral("MM-dd hh:mm"));
        QCOMPARE(timeAxis(charts, last)->titleText(),
                 QStringLiteral("UTC, 2010-01-12 – 2010-01-13"));
        const QString svg = folder.filePath("two-days.svg");
        QVERIFY(view->exportCharts(svg));
        QVERIFY(contentsOf(svg).contains("2010-01-12"));

        view->tableView()->setFocus();
        // Ctrl+Home makes the first row current; Ctrl+1 then zooms to its pass. That pass lies
        // within one day, so the labels drop the date and the title names one date.
        QTest::keyClick(view->tableView(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_1, Qt::ControlModifier);  // zoom to the first pass
        QCOMPARE(timeAxis(charts, 0)->format(), QStringLiteral("hh:mm:ss"));
        QCOMPARE(timeAxis(charts, last)->titleText(), QStringLiteral("UTC, 2010-01-12"));
    }

    // A 2010 log beside a frame of this year: Ctrl+1 shows the pass of the current row,
    // Ctrl+2 the selected rows, Ctrl+0 everything again.
    void zoomToPassToSelectionAndShowAllByKeys() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QByteArray text;
        // Frames at 03:00, 03:05 and 03:10 form one pass and 05:00 and 05:04 another; the last
        // frame is years later, so the full range is far wider than any zoom and the bounds below
        // only hold when the zoom worked.
        for (const char* time :
             {"2010-01-02T03:00:00", "2010-01-02T03:05:00", "2010-01-02T03:10:00",
              "2010-01-02T05:00:00", "2010-01-02T05:04:00", "2026-12-13T08:00:00"}) {
            text += frameLine(utc(QString::fromLatin1(time)));
        }
        QVERIFY(view->openLogs({writeLog("years.log", text)}));
        ui::PassCharts* charts = view->charts();
        const auto all = charts->timeRange();
        QTableView* table = view->tableView();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Down);  // 03:05
        QTest::keyClick(view, Qt::Key_1, Qt::ControlModifier);
        auto range = charts->timeRange();
        // The pass of the 03:05 row runs from 03:00 to 03:10; the range must cover it with less
        // than ten minutes to spare on each side.
        QVERIFY(axisUtc(range.first) <= utc("2010-01-02T03:00:00"));
        QVERIFY(axisUtc(range.first) > utc("2010-01-02T02:50:00"));
        QVERIFY(axisUtc(range.second) >= utc("2010-01-02T03:10:00"));
        QVERIFY(axisUtc(range.second) < utc("2010-01-02T03:20:00"));

        // Shift+Down twice extends the selection from the 03:05 row to the 05:00 row, and Ctrl+2
        // fits the range to those rows with small margins.
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);  // 03:05 to 05:00
        QTest::keyClick(view, Qt::Key_2, Qt::ControlModifier);
        range = charts->timeRange();
        QVERIFY(axisUtc(range.first) <= utc("2010-01-02T03:05:00"));
        QVERIFY(axisUtc(range.first) > utc("2010-01-02T02:55:00"));
        QVERIFY(axisUtc(range.second) >= utc("2010-01-02T05:00:00"));
        QVERIFY(axisUtc(range.second) < utc("2010-01-02T05:15:00"));

        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(charts->timeRange(), all);
    }

    // The wheel zooms about the time under the pointer, which stays where it was.
    void theWheelZoomKeepsTheTimeUnderThePointer() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QVERIFY(view->openLogs({writeLog("hour.log", frameLine(utc("2010-01-02T03:00:00")) +
                                                         frameLine(utc("2010-01-02T04:00:00")))}));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ui::PassCharts* charts = view->charts();
        ui::TimeChartView* chart = charts->chartView(2);
        const QRectF area = charts->chart(2)->plotArea();
        // The place is one fifth across the plot area at its middle height, shifted by 0.4 pixel,
        // so it falls between whole pixels.
        const QPointF place = chart->mapFromScene(charts->chart(2)->mapToScene(
                                  QPointF(area.left() + area.width() / 5, area.center().y()))) +
                              QPointF(0.4, 0.0);  // a pointer between pixels, as at 2x
        const double first = timeAtPlace(charts, 2, place);
        // Eight notches one by one, then two back: the time stays under the pointer.
        for (const int delta : {120, 120, 120, 120, 120, 120, 120, 120, -120, -120}) {
            QWheelEvent wheel(place, chart->viewport()->mapToGlobal(place), {}, {0, delta},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(chart->viewport(), &wheel);
            QApplication::processEvents();
        }
        // One pixel's worth of time after zooming. For example, a range of 600000 ms over a
        // 1000-pixel plot gives 600 ms, so the time under the pointer may drift by no more than
        // 300 ms.
        const double pixel = (charts->timeRange().second - charts->timeRange().first) /
                             charts->chart(2)->plotArea().width();
        const double drift = std::abs(timeAtPlace(charts, 2, place) - first) / pixel;
        QVERIFY2(drift <= 0.5, qPrintable(QStringLiteral("%1 pixels").arg(drift)));
    }

    // Resting on a point: the tooltip stays when the pointer has rested (the help event),
    // with the frame's time, the value and its unit, and the log.
    void restingOnAPointTellsItsTimeValueAndLog() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QVERIFY(view->openLogs({writeLog("rest.log", frameLine(utc("2010-01-02T03:04:05")) +
                                                         frameLine(utc("2010-01-02T03:05:05")))}));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ui::PassCharts* charts = view->charts();
        QChart* chart = charts->chart(batteryVoltageChart);
        ui::TimeChartView* chartView = charts->chartView(batteryVoltageChart);
        QXYSeries* line = drawnLines(chart).constFirst();
        // The second point is the 03:05:05 frame; the pointer rests one pixel off it.
        const QPoint place =
            chartView->mapFromScene(chart->mapToScene(chart->mapToPosition(line->at(1), line))) +
            QPoint(1, 1);
        QMouseEvent move(QEvent::MouseMove, place, chartView->viewport()->mapToGlobal(place),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chartView->viewport(), &move);
        // The ToolTip help event is the one Qt sends once the pointer has rested; it follows the
        // move so that the view sees both.
        QHelpEvent rest(QEvent::ToolTip, place, chartView->viewport()->mapToGlobal(place));
        QApplication::sendEvent(chartView->viewport(), &rest);
        // A tooltip that was asked to go is gone within a third of a second; this one stays.
        QTest::qWait(600);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("2010-01-02T03:05:05Z")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("Battery voltage [V]: 4.218")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("Log: rest.log")));
    }

    // A frame combined from several stations' copies (veskar-cw --combine's log) is shown as
    // combined: its row names who heard it, in italics, its marker is white inside and its
    // tooltip and block say so; the station's own frame after it is shown as before.
    void aCombinedFrameIsShownAsCombinedNeverAsTheStationsOwn() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        // Each frame follows its own comment line: the first says the frame was heard by two of
        // three stations, the second comes from the station's own recording.
        QVERIFY(view->openLogs({writeLog(
            "combined.log",
            "# combined from 3 copies: A, B, C; 2 frames\n"
            "# 2010-01-02T03:04:05Z: heard by 2 of 3 (A, B), 20.0 wpm, confidence 1.00, "
            "margin 260.7\n" +
                frameLine(utc("2010-01-02T03:04:05")) +
                "# own.wav at 1.0 s: tone 900 Hz, 30.0 wpm, SNR 20.0 dB, confidence 1.00, "
                "margin 300.0\n" +
                frameLine(utc("2010-01-02T03:05:05")))}));
        ui::FrameTableModel* model = view->tableModel();
        QCOMPARE(model->rowCount(), 2);
        const QModelIndex combined = model->index(0, 0);
        const QModelIndex own = model->index(1, 0);
        // Column 0 of the combined row names the log and who heard the frame, and column 5 is
        // italic; the own row gives the log's name alone, with no tooltip and no italics.
        QCOMPARE(combined.data().toString(),
                 QStringLiteral("combined.log: combined, heard by 2 of 3 (A, B)"));
        QVERIFY(combined.data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral(
                        "combined from several stations' copies, heard by 2 of 3 (A, B)")));
        QVERIFY(model->index(0, 5).data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(own.data().toString(), QStringLiteral("combined.log"));
        QVERIFY(own.data(Qt::ToolTipRole).isNull());
        QVERIFY(!model->index(1, 5).data(Qt::FontRole).value<QFont>().italic());

        // One marker of each kind: the combined frame's among the combined markers alone.
        QChart* chart = view->charts()->chart(batteryVoltageChart);
        QXYSeries* line = drawnLines(chart).constFirst();
        qsizetype combinedMarks = 0;
        qsizetype ownMarks = 0;
        for (QXYSeries* markers : seriesOf(chart, QAbstractSeries::SeriesTypeScatter)) {
            // Marker series whose names end in " combined" are counted apart; one that is not
            // empty must hold the combined frame's point and be white.
            const bool combinedMarkers = markers->name().endsWith(QStringLiteral(" combined"));
            (combinedMarkers ? combinedMarks : ownMarks) += markers->count();
            if (combinedMarkers && markers->count() > 0) {
                QCOMPARE(markers->points().constFirst(), line->at(0));
                QCOMPARE(markers->color(), QColor(Qt::white));
            }
        }
        QCOMPARE(combinedMarks, qsizetype{1});
        QCOMPARE(ownMarks, qsizetype{1});
        // The legend is the first QLabel under the charts, and it explains the white markers.
        QVERIFY(view->charts()->findChild<QLabel*>()->text().contains(
            QStringLiteral("White inside: a frame combined")));

        QTableView* table = view->tableView();
        table->setFocus();
        table->selectRow(0);
        QVERIFY(view->blockView()->toPlainText().startsWith(QStringLiteral(
            "A frame combined from several stations' copies, heard by 2 of 3 (A, B); not this "
            "station's own reception.")));
        table->selectRow(1);
        // The own frame's block starts with the usual input text, not the combined notice.
        QVERIFY(view->blockView()->toPlainText().startsWith(QStringLiteral("Input at")));

        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ui::TimeChartView* chartView = view->charts()->chartView(batteryVoltageChart);
        const QPoint place =
            chartView->mapFromScene(chart->mapToScene(chart->mapToPosition(line->at(0), line))) +
            QPoint(1, 1);
        QMouseEvent move(QEvent::MouseMove, place, chartView->viewport()->mapToGlobal(place),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chartView->viewport(), &move);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("2010-01-02T03:04:05Z")));
        QVERIFY(QToolTip::text().contains(
            QStringLiteral("Combined from several stations' copies: heard by 2 of 3 (A, B)")));

        // veskar-decode --plot draws it so too; a log of the station's own frames has none.
        const QString combinedPlot = folder.filePath(QStringLiteral("combined.svg"));
        // The tool's plot of the same log must hold the legend note and the filled-white marker
        // style. A plot of the pass log, which has only the station's own frames, must have
        // neither.
        veskarDecode({"--plot", combinedPlot, folder.filePath(QStringLiteral("combined.log"))});
        const QByteArray combinedSvg = contentsOf(combinedPlot);
        QVERIFY(combinedSvg.contains("White inside: a frame combined"));
        QVERIFY(combinedSvg.contains(R"(fill="#ffffff" fill-opacity="1" stroke="#e0a000")"));
        const QString ownPlot = folder.filePath(QStringLiteral("own.svg"));
        veskarDecode({"--plot", ownPlot, passLog});
        const QByteArray ownSvg = contentsOf(ownPlot);
        QVERIFY(ownSvg.contains("Battery voltage"));
        QVERIFY(!ownSvg.contains("White inside"));
        QVERIFY(!ownSvg.contains(R"(fill="#ffffff" fill-opacity="1" stroke="#e0a000")"));
    }

    // Nine logs: each its own colour, never this run's; the legend names each in full on
    // lines of its own width; Delete (or the table's menu) takes the current row's log off.
    void everyLogHasItsOwnColourAndALogCanBeRemoved() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QStringList logs;
        for (int i = 0; i < 9; ++i) {
            // Nine logs with long names, one frame each, ten minutes apart, are enough to make the
            // legend wrap.
            logs << writeLog(QStringLiteral("pass-%1-at-a-limit-of-the-legend.log").arg(i),
                             frameLine(utc("2010-01-02T03:00:00").addSecs(600 * i)));
        }
        QVERIFY(view->openLogs(logs));
        // passes refers to the view's own container, so after Delete it shows the new size without
        // being fetched again.
        const auto& passes = view->shownPasses();
        QCOMPARE(passes.size(), std::size_t{10});
        for (std::size_t a = 0; a < passes.size(); ++a) {
            for (std::size_t b = a + 1; b < passes.size(); ++b) {
                QVERIFY2(passes[a].colour != passes[b].colour,
                         qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
            }
        }
        // Log colours from index 1 up to 39 must never equal index 0, the colour of this run's
        // pass.
        for (std::size_t index = 1; index < 40; ++index) {
            QVERIFY(ui::passColour(index) != ui::passColour(0));
        }
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        auto* legend = view->charts()->findChild<QLabel*>();
        QVERIFY(legend->wordWrap());
        QVERIFY(legend->text().contains(QStringLiteral("pass-8-at-a-limit-of-the-legend.log")));
        // The wrapped legend has to fit within the width of the charts.
        QVERIFY(legend->width() <= view->charts()->width());

        QTableView* table = view->tableView();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        // The first row is the first log's frame, so Down reaches the second log, pass-1; Delete
        // removes that whole log, taking the passes to 9 and the rows to 8.
        QTest::keyClick(table, Qt::Key_Down);  // the second log
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(passes.size(), std::size_t{9});
        QCOMPARE(view->tableModel()->rowCount(), 8);
        QVERIFY(!legend->text().contains(QStringLiteral("pass-1-at")));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("pass-1-at")));
        int lines = 0;
        // Stops before the last chart, the timeline: 8 logs times 7 channels gives 56 lines, while
        // this run's empty line is not counted.
        for (std::size_t chart = 0; chart + 1 < view->charts()->chartCount(); ++chart) {
            lines += static_cast<int>(drawnLines(view->charts()->chart(chart)).size());
        }
        QCOMPARE(lines, 8 * 7);  // seven channels, each a line per log
        const QList<QAction*> menu = table->actions();
        // The mnemonic ampersand is removed before the action's text is compared.
        QVERIFY(std::any_of(menu.begin(), menu.end(), [](QAction* action) {
            return action->text().remove('&') == QStringLiteral("Remove log");
        }));
        QVERIFY(table->contextMenuPolicy() == Qt::ActionsContextMenu);
    }

    // The bands end at the plot area (a picture clips nothing), the SVG draws each series
    // as one path, and 5,000 frames make a small file.
    void theSvgOfManyFramesIsSmallAndItsBandsStayInThePlotArea() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QByteArray text;
        const QDateTime start = utc("2010-01-02T03:00:00");
        for (int i = 0; i < 5000; ++i) {
            // Frames ten seconds apart; the battery byte runs through 0x60 to 0xBF. For example, i
            // = 13 gives 91 % 96 = 91, which is 0x60 + 0x5B = 0xBB.
            text += frameLine(start.addSecs(10 * i), 0x60 + (i * 7) % 0x60);
        }
        QVERIFY(view->openLogs({writeLog("many.log", text)}));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ui::PassCharts* charts = view->charts();
        // Stops before the timeline. On each analog chart, every point of a band's upper and lower
        // edges must lie within the vertical axis, since an exported picture clips nothing.
        for (std::size_t index = 0; index + 1 < charts->chartCount(); ++index) {
            QChart* chart = charts->chart(index);
            const auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
            for (QAbstractSeries* series : chart->series()) {
                if (auto* area = qobject_cast<QAreaSeries*>(series)) {
                    for (const QPointF& point :
                         area->upperSeries()->points() + area->lowerSeries()->points()) {
                        QVERIFY(point.y() >= values->min() && point.y() <= values->max());
                    }
                }
            }
        }
        const QString svg = folder.filePath("many.svg");
        QVERIFY(view->exportCharts(svg));
        const QByteArray drawing = contentsOf(svg);
        qInfo("SVG of 5000 frames: %lld bytes", static_cast<long long>(drawing.size()));
        // The drawing must stay under 2,000,000 bytes and hold no embedded raster image.
        QVERIFY(drawing.size() < 2'000'000);
        QVERIFY(!drawing.contains("<image"));
        QVERIFY(QSvgRenderer(svg).isValid());
    }

    // A saved analysis opened as a log: one message says what it is and how to get a log.
    void aSavedAnalysisIsToldInOneMessage() {
        typeAndCheck({"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"});
        typeAndCheck({"86", "AE"});
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        // Writes the dialog's analysis in the saved-file form and then opens it as if it were a
        // log.
        const QString saved = writeLog(
            "result.txt", QByteArray::fromStdString(check::savedFileBytes(dialog->analysisText())));
        QVERIFY(!view->openLogs({saved}));
        QCOMPARE(view->messageList()->count(), 1);
        const QString said = view->messageList()->item(0)->text();
        QVERIFY(said.contains(saved));
        QVERIFY(said.contains(QStringLiteral("saved analysis")));
        QVERIFY(said.contains(QStringLiteral("Save frames")));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("saved analysis")));
        // Only this run's pass is shown; the analysis adds none.
        QCOMPARE(view->shownPasses().size(), std::size_t{1});
    }

    // With no frame of this run, Save frames says so and writes nothing, by key too.
    void savingNoFramesSaysSoAndWritesNothing() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        const QString path = folder.filePath("empty.log");
        QVERIFY(!view->saveFrames(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("no frames to save")));
        // The status line is cleared first, so the check after Ctrl+S sees only text that the key
        // set.
        view->statusLine()->clear();
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);  // no file chooser comes
        QVERIFY(view->statusLine()->text().contains(QStringLiteral("no frames to save")));
    }

    // Tab: the table first, then the charts as one stop (Up and Down between them, the
    // focused one framed), then the frame's block; the table sorts by key; F1 names the
    // keys; the title names the window and the program once.
    void theKeyboardReachesEverythingWithAVisibleFocus() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        // The return value is not checked, because the pass log's bad line makes it false.
        view->openLogs({passLog});  // with its line that is not a frame
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        QCOMPARE(view->windowTitle(),
                 QStringLiteral("Pass view — ") + QGuiApplication::applicationDisplayName());
        // The program's name must appear exactly once, after the window's own name.
        QCOMPARE(view->windowTitle().count(QGuiApplication::applicationDisplayName()), 1);
        QVERIFY(!view->windowTitle().startsWith(QStringLiteral("Veskar")));

        QTableView* table = view->tableView();
        QCOMPARE(focused(), table);
        ui::PassCharts* charts = view->charts();
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(focused(), charts->chartView(0));
        // Down moves focus from one chart to the next; the focused chart alone is framed in the
        // highlight colour, sampled at pixel (2, 2).
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(focused(), charts->chartView(1));
        QApplication::processEvents();
        const QColor highlight = charts->chartView(1)->palette().color(QPalette::Highlight);
        QCOMPARE(charts->chartView(1)->grab().toImage().pixelColor(2, 2), highlight);
        QVERIFY(charts->chartView(0)->grab().toImage().pixelColor(2, 2) != highlight);
        // Tab leaves the charts as one stop: focus moves to another widget of the view outside the
        // charts, never to chart 2.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(focused() != charts->chartView(2));
        QVERIFY(view->isAncestorOf(focused()));
        QVERIFY(!charts->isAncestorOf(focused()));

        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Right);  // the field H0
        // Ctrl+Shift+S sorts by the current column, here column 2; pressing it again turns the
        // order to descending.
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 2);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        QTest::keyClick(table, Qt::Key_F1);
        QVERIFY(view->keysBox() != nullptr && view->keysBox()->isVisible());
        // Every key the view offers must be named in the F1 box.
        for (const char* key : {"Ctrl+1", "Ctrl+2", "Ctrl+0", "Del", "F1", "Ctrl+Shift+S"}) {
            QVERIFY2(view->keysBox()->text().contains(QString::fromLatin1(key)), key);
        }
        view->keysBox()->close();
        QVERIFY(!view->menus()->actions().isEmpty());
    }

    // The window opens inside the screen, its least size fits 1280x800 at 1x and
    // 1920x1080 at 2x (960x540 of Qt's pixels, less the window's frame and a panel), and
    // the charts take the window's width.
    void theWindowFitsTheScreenAndTheChartsItsWidth() {
        ui::PassView* view = activeView();
        QVERIFY(view != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QRect screen = view->screen()->availableGeometry();
        QVERIFY(screen.contains(view->geometry()));
        // The larger of the size hint and the set minimum must be at most 940x480, which fits
        // 960x540 once the window frame and a panel are taken off.
        const QSize least = view->minimumSizeHint().expandedTo(view->minimumSize());
        QVERIFY2(least.width() <= 940 && least.height() <= 480,
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        view->resize(least);
        QApplication::processEvents();
        // After shrinking to the least size and growing again, two rounds of events let the layout
        // settle before the plot areas are measured.
        view->resize(1800, 900);
        QApplication::processEvents();
        QApplication::processEvents();
        ui::PassCharts* charts = view->charts();
        for (std::size_t index = 0; index < charts->chartCount(); ++index) {
            const QRectF area = charts->chart(index)->plotArea();
            // Each plot area must reach within 60 pixels of its view's right edge, and the message
            // gives the chart's index and sizes.
            QVERIFY2(area.right() > charts->chartView(index)->width() - 60,
                     qPrintable(QStringLiteral("%1: %2 of %3, chart %4")
                                    .arg(index)
                                    .arg(area.right())
                                    .arg(charts->chartView(index)->width())
                                    .arg(charts->chart(index)->size().width())));
        }
        const QImage picture = charts->grab().toImage();
        // The right edge and the top-left corner of the grabbed charts must be white, with no
        // uncovered background.
        QCOMPARE(picture.pixelColor(picture.width() - 2, picture.height() / 2), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::white));
    }

    // Leaves a picture of the view after the committed pass log beside the build.
    void rendersTheViewAfterThePassLog() {
        ui::PassView* view = openedView();
        view->resize(1400, 1300);
        view->openLogs({passLog});
        // Selecting row 1 fills the block view before the picture is taken.
        view->tableView()->selectRow(1);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        const QString path = QStringLiteral(VESKAR_RENDER_DIR "/pass-view.png");
        QVERIFY(view->grab().save(path, "PNG"));
        QVERIFY(view->exportCharts(QStringLiteral(VESKAR_RENDER_DIR "/pass-charts.svg")));
    }
};

// QTEST_MAIN makes the application and runs the slots in order; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PassViewTest)
#include "PassViewTest.moc"
