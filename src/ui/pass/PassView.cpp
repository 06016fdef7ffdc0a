// SPDX-License-Identifier: MIT
#include "ui/pass/PassView.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "check/writers/CsvWriter.h"
#include "logs/PassLog.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/CodePage.h"
#include "ui/pass/FrameTableModel.h"
#include "ui/pass/PassCharts.h"
#include "ui/pass/TimeChartView.h"

namespace ui {
namespace {

// The one filter for the Open log and Save frames dialogs, so both offer the same suffixes; it is
// translated in PassView's context.
QString logFilter() {
    return PassView::tr("Frame logs (*.log *.txt);;All files (*)");
}

// A CSV cell as RFC 4180 has it: quoted when it holds a comma, a quote or a line break.
QByteArray csvCell(const QString& text) {
    // The check runs on the UTF-8 bytes, and every quote is doubled before the cell is wrapped, so
    // the text a,"b becomes "a,""b" while plain text, or an empty string, is returned as it is.
    QByteArray cell = text.toUtf8();
    if (cell.contains(',') || cell.contains('"') || cell.contains('\n') || cell.contains('\r')) {
        cell.replace("\"", "\"\"");
        cell = '"' + cell + '"';
    }
    return cell;
}

// A CSV line with one more cell before its CR LF.
void appendWithCell(QByteArray& csv, const std::string& line, const QByteArray& cell) {
    // The line must end with CR LF, as csvHeader and csvRow give it: the two last bytes are
    // dropped and put back after the new cell, so "a,b\r\n" (six bytes) keeps four and becomes
    // "a,b,log\r\n".
    const auto body = static_cast<qsizetype>(line.size()) - 2;
    csv += QByteArray(line.data(), body);
    csv += ',' + cell + "\r\n";
}

// Writes bytes to a file that is replaced only once they are all on disk.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit; the conditions
    // short-circuit, so a failed open or a short write never reaches commit and the old file
    // stays. The error pointer must not be null.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    *error = file.errorString();
    return false;
}

}  // namespace

// Qt::Window makes the view a window of its own although it has a parent. Pass 0 is always this
// run; every opened log is appended after it.
PassView::PassView(const check::Session& live, QWidget* parent) : QWidget(parent, Qt::Window) {
    // The platform adds the application's name after a title unless the title ends with it,
    // so this reads "Pass view — Veskar" once, whether a name is set or not.
    setWindowTitle(tr("Pass view — %1").arg(QGuiApplication::applicationDisplayName()));
    // The run's frames so far come from the session's history; later ones arrive through addCheck
    // into this same pass. The last member, which a log's pass fills with its combined data, stays
    // empty.
    passes.push_back({tr("This run"), passColour(0), live.history(), {}});

    // The charts are made without a parent; the scroll area takes them over in setWidget.
    chartArea = new PassCharts();
    model = new FrameTableModel(this);
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // the charts take the focus themselves
    scroll->setWidget(chartArea);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(scroll);
    split->addWidget(makeLowerPart());
    // Of the spare height, the charts get three fifths and the table with the frame's block two
    // fifths.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    status = new QLabel();
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // This must come after makeLowerPart and the charts exist, since it gives their context menus
    // to the table and to chartArea, and before makeButtons, which reads the zoom actions it sets.
    makeActions();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(makeButtons());
    layout->addWidget(split, 1);
    layout->addWidget(status);

    // The charts and the model keep a pointer to the vector, not to its elements, so later
    // push_back and erase on passes need only the calls that tell them of the change.
    chartArea->setPasses(&passes);
    model->setPasses(&passes);
    // A pick on a chart selects the row; the row's change shows the frame and marks it on the
    // charts in turn.
    connect(chartArea, &PassCharts::framePicked, this, &PassView::selectRow);

    // Tab goes to the table first, then to the charts (one stop; Up and Down between them),
    // then to the frame's block and the buttons.
    QWidget::setTabOrder(table, chartArea->chartView(0));
    QWidget::setTabOrder(chartArea->chartView(0), tabs);
    table->setFocus(Qt::OtherFocusReason);
    // Sized last, when the layout holds every widget, so minimumSizeHint counts them all.
    fitScreen();
}

// The window opens inside the screen it is on, as large as is useful there.
void PassView::fitScreen() {
    // The parent's screen is asked first because the window is not shown yet; without any screen a
    // 1280 by 800 area is assumed.
    const QScreen* shown = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    const QRect free = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
    constexpr int usefulWidth = 1400;
    constexpr int usefulHeight = 1000;
    // On a free area of 1920 by 1080 this gives min(1400, 1728) = 1400 by min(1000, 918) = 918;
    // the minimum size hint wins where it is larger, and the window is centred on the free area.
    const QSize size(std::min(usefulWidth, free.width() * 9 / 10),
                     std::min(usefulHeight, free.height() * 17 / 20));
    resize(size.expandedTo(minimumSizeHint()));
    move(free.center() - QPoint(width() / 2, height() / 2));
}

PassView::~PassView() = default;

// The window's menus; each item's key works with its menu closed, anywhere in the window.
void PassView::makeActions() {
    menuBar = new QMenuBar(this);
    // Each action is added to the window as well as to its menu, which with WindowShortcut lets
    // its key work wherever the focus is in this window; the returned action lets the zooms be
    // kept for the buttons and the context menus.
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        menu->addAction(action);
        addAction(action);
        return action;
    };
    QMenu* file = menuBar->addMenu(tr("&File"));
    add(file, tr("&Open log…"), QKeySequence::Open, &PassView::chooseLogs);
    add(file, tr("&Save frames…"), QKeySequence::Save, &PassView::chooseFramesFile);
    add(file, tr("Export &charts…"), QKeySequence(Qt::CTRL | Qt::Key_E),
        &PassView::chooseChartsFile);
    add(file, tr("Export &table…"), QKeySequence(Qt::CTRL | Qt::Key_T), &PassView::chooseTableFile);
    file->addSeparator();
    QAction* remove =
        add(file, tr("&Remove log"), QKeySequence(Qt::Key_Delete), &PassView::removeCurrentLog);
    file->addSeparator();
    // close hides the view; attachPassView finds the same view again among the dialog's children
    // and shows it.
    add(file, tr("Clos&e"), QKeySequence(Qt::Key_Escape), &QWidget::close);

    QMenu* view = menuBar->addMenu(tr("&View"));
    zoomPassAction =
        add(view, tr("Zoom to &pass"), QKeySequence(Qt::CTRL | Qt::Key_1), &PassView::zoomToPass);
    zoomSelectionAction = add(view, tr("Zoom to &selection"), QKeySequence(Qt::CTRL | Qt::Key_2),
                              &PassView::zoomToSelection);
    showAllAction =
        add(view, tr("Show &all"), QKeySequence(Qt::CTRL | Qt::Key_0), &PassView::showAll);
    view->addSeparator();
    QAction* sort =
        add(view, tr("S&ort by this column"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            &PassView::sortByCurrentColumn);

    QMenu* help = menuBar->addMenu(tr("&Help"));
    add(help, tr("&Keys of the pass view"), QKeySequence(Qt::Key_F1), &PassView::showKeys);

    // The same items at the table's and the charts' context menu (the Menu key too).
    const QList<QAction*> context{zoomPassAction, zoomSelectionAction, showAllAction, sort, remove};
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    table->addActions(context);
    chartArea->setContextMenuPolicy(Qt::ActionsContextMenu);
    chartArea->addActions(context);
}

// The zooms, also as buttons beside the charts.
QWidget* PassView::makeButtons() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button triggers its action, so a click, the key and the menu item all reach one
    // handler; the tooltip gives the key in the platform's spelling.
    for (QAction* action : {zoomPassAction, zoomSelectionAction, showAllAction}) {
        auto* button = new QPushButton(action->text());
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    auto* hint =
        new QLabel(tr("On a chart: wheel or + − zoom, drag or ← → pan, Home shows "
                      "all, ↑ ↓ other charts. F1: keys."));
    hint->setWordWrap(true);
    layout->addWidget(hint, 1);
    return row;
}

QWidget* PassView::makeLowerPart() {
    sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(model);
    // The proxy sorts by the model's SortRole data, not by the text shown.
    sorted->setSortRole(FrameTableModel::SortRole);
    table = new QTableView();
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(-1, Qt::AscendingOrder);  // the passes' own order until asked
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setTabKeyNavigation(false);  // Tab leaves the table; the arrows go from cell to cell
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    // Column 1 is made as wide as a UTC timestamp of that form, plus 16 pixels.
    table->setColumnWidth(
        1, table->fontMetrics().horizontalAdvance(QStringLiteral("2010-01-02T03:04:05Z")) + 16);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    // The proxy's row is mapped to the model's row before the frame is asked for;
                    // a row of the sorted table is not the model's row. An invalid current index,
                    // as when the table empties, shows nothing.
                    showFrame(model->frameAt(sorted->mapToSource(current).row()));
                }
            });

    block = new QPlainTextEdit();
    block->setReadOnly(true);
    block->setLineWrapMode(QPlainTextEdit::NoWrap);
    block->setPlaceholderText(tr("Select a frame to see its analysis block."));
    messages = new QListWidget();
    messages->setWordWrap(true);  // a message is read whole, not cut at the list's edge
    // Adjust lays the items out again when the list is resized, so wrapped messages wrap anew.
    messages->setResizeMode(QListView::Adjust);
    tabs = new QTabWidget();
    tabs->addTab(block, tr("Frame"));
    tabs->addTab(messages, tr("Messages"));

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(table);
    split->addWidget(tabs);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    return split;
}

void PassView::addCheck(const check::CheckRecord& record) {
    // The record is appended before the model and the charts are told, so both find it when they
    // update pass 0.
    passes.front().records.push_back(record);
    model->recordAdded(0);
    chartArea->passChanged(0);
}

// Reads every path in turn on the calling thread; the result is false when any log could not be
// read, was a saved analysis or had a line that was skipped.
bool PassView::openLogs(const QStringList& paths) {
    std::vector<logs::PassLog> logs;
    for (const QString& path : paths) {
        logs.push_back(
            logs::readPassLogFile(QFile::encodeName(path).toStdString(), check::systemClock));
    }
    bool allRead = true;
    addLogPasses(logs, allRead);
    return allRead;
}

void PassView::openLogsInBackground(const QStringList& paths) {
    // Only one background read runs at a time, and an empty list, as from a cancelled file dialog,
    // starts nothing.
    if (readingLogs || paths.isEmpty()) {
        return;
    }
    readingLogs = true;
    // The flag and the result vector are shared by the worker and the finished handler, so both
    // live until the last of them lets go; the vector is read only in that handler, after the
    // worker has stopped writing it.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto logs = std::make_shared<std::vector<logs::PassLog>>();
    QThread* worker = QThread::create([paths, cancel, logs] {
        for (const QString& path : paths) {
            // Cancelling is seen between files, and readPassLogFile gets the same flag to stop
            // within a file.
            if (cancel->load()) {
                break;
            }
            logs->push_back(logs::readPassLogFile(QFile::encodeName(path).toStdString(),
                                                  check::systemClock, cancel.get()));
        }
    });
    auto* progress =
        new QProgressDialog(tr("Reading %n log(s)…", nullptr, static_cast<int>(paths.size())),
                            tr("Cancel"), 0, 0, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    connect(progress, &QProgressDialog::canceled, this, [cancel] { cancel->store(true); });
    // The handler runs on this object's thread, the GUI thread. A cancelled read drops every log
    // read so far, even the ones that finished.
    connect(worker, &QThread::finished, this, [this, worker, progress, cancel, logs] {
        progress->deleteLater();
        worker->deleteLater();
        readingLogs = false;
        if (cancel->load()) {
            tell(tr("Reading the logs was cancelled; no pass was added."), false);
            return;
        }
        bool allRead = true;
        addLogPasses(*logs, allRead);
    });
    worker->start();
}

// Adds each log that could be read as a pass and lists every line it skipped.
void PassView::addLogPasses(std::vector<logs::PassLog>& logs, bool& allRead) {
    std::size_t added = 0;
    QStringList failures;
    for (logs::PassLog& log : logs) {
        const QString path = QFile::decodeName(log.name.c_str());
        // An unreadable log becomes a failure message and no pass.
        if (log.readError) {
            failures << tr("Cannot read %1: %2")
                            .arg(path, QString::fromLocal8Bit(log.readError->c_str()));
            allRead = false;
            continue;
        }
        // A saved analysis gives no frame and a problem on every line; one message says
        // what it is instead.
        if (log.records.empty() && !log.problems.empty() && isSavedAnalysis(path)) {
            failures << tr("%1 is a saved analysis (the main dialog's result text), not a frame "
                           "log, so it was not opened. A log has one frame a line: Save "
                           "frames… (Ctrl+S) here writes this run's frames as one, and "
                           "veskar-cw writes one from a recording.")
                            .arg(path);
            allRead = false;
            continue;
        }
        // Each skipped line is listed as "path:line: reason", the reason decoded from CP932.
        for (const logs::LineProblem& problem : log.problems) {
            messages->addItem(QStringLiteral("%1:%2: %3")
                                  .arg(path)
                                  .arg(problem.line)
                                  .arg(fromCp932(problem.reason)));
        }
        // Skipped lines clear allRead, but the log still becomes a pass with the frames that did
        // read.
        allRead = allRead && log.problems.empty();
        // The counter only grows, so every opened log gets a colour of its own, also after a log
        // is removed; pass 0 keeps colour 0. The log's records are moved out, so the caller's logs
        // are spent.
        passes.push_back({QFileInfo(path).fileName(), passColour(++logsOpened),
                          std::move(log.records), std::move(log.combined)});
        // The model and the charts are told after each push_back, as they require after each
        // change of the vector.
        model->passAdded();
        chartArea->passAdded();
        ++added;
        table->resizeColumnToContents(0);  // the logs' names in full
    }
    for (const QString& failure : failures) {
        messages->addItem(failure);
    }
    QString text = tr("%n log(s) opened.", nullptr, static_cast<int>(added));
    if (!failures.isEmpty()) {
        text += ' ' + failures.join(' ');
    }
    // The count includes the failures just listed, so any failure or skipped line brings the
    // Messages tab forward.
    if (messages->count() > 0) {
        text += ' ' + tr("See Messages for the lines that were not frames or did not decode.");
        tabs->setCurrentWidget(messages);
    }
    // Only a log that gave no pass shows the status as a failure; skipped lines alone do not.
    tell(text, !failures.isEmpty());
}

void PassView::showFrame(FrameRef frame) {
    // at throws on a pass index outside the vector rather than reading past it.
    const Pass& pass = passes.at(frame.pass);
    QString text = fromCp932Lines(logs::replayedBlock(pass.records, frame.record));
    const QString heardBy = combinedHeardBy(pass, frame.record);
    // A frame combined from other stations' copies says so above its block, so it is not taken for
    // this station's reception.
    if (!heardBy.isEmpty()) {
        text = tr("A frame combined from several stations' copies, %1; not this station's own "
                  "reception.")
                   .arg(heardBy) +
               "\n\n" + text;
    }
    block->setPlainText(text);
    tabs->setCurrentWidget(block);
    chartArea->select(frame);
}

void PassView::selectRow(FrameRef frame) {
    // The model's row is mapped to the sorted table's index; setting it current, with the old
    // selection cleared, fires currentRowChanged, which shows the frame.
    const QModelIndex index = sorted->mapFromSource(model->index(model->rowOf(frame), 0));
    table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void PassView::tell(const QString& text, bool failure) {
    // An empty style sheet puts the status back to the normal colour after a failure.
    status->setStyleSheet(failure ? QStringLiteral("color: #b00020;") : QString());
    status->setText(text);
}

bool PassView::saveFrames(const QString& path) {
    // Only this run's frames are saved; an opened log is a file already.
    if (passes.front().records.empty()) {
        tell(tr("This run has no frames to save; nothing was written to \"%1\".").arg(path), true);
        return false;
    }
    // The header starts with '#', as do the records kept as comments below it.
    QByteArray bytes =
        "# VOKA-I beacon frames checked in Veskar, one a line, as veskar-decode reads them\n";
    int left = 0;
    for (const check::CheckRecord& record : passes.front().records) {
        std::string reason;
        // A record that frameLogLine cannot write stays in the file as a comment with the reason,
        // and is counted in left.
        if (const auto line = logs::frameLogLine(record, &reason)) {
            bytes += QByteArray::fromStdString(*line) + '\n';
        } else {
            bytes += QByteArray::fromStdString("# not a log line: " + reason) + '\n';
            ++left;
        }
    }
    QString error;
    if (!writeWhole(path, bytes, &error)) {
        tell(tr("The frames could not be saved to \"%1\": %2").arg(path, error), true);
        return false;
    }
    // The count saved is every record less the comments: 10 records with 2 left report 8 saved.
    // The result is false when any was left, although the file was written.
    QString text = tr("%n frame(s) saved to \"%1\".", nullptr,
                      static_cast<int>(passes.front().records.size()) - left)
                       .arg(path);
    if (left > 0) {
        text += ' ' + tr("%n frame(s) have a field that a log line cannot hold; they are kept "
                         "there as comments.",
                         nullptr, left);
    }
    tell(text, left > 0);
    return left == 0;
}

bool PassView::exportTable(const QString& path) {
    // veskar-decode's columns as they are, then the log each frame came from (none for
    // this run's), so that the frames of several logs can be told apart.
    QByteArray csv;
    // The header gets a "log" cell, and each row its pass's name quoted as CSV needs; this run's
    // rows end with an empty cell, so "a,b\r\n" becomes "a,b,\r\n".
    appendWithCell(csv, check::csvHeader(), "log");
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const QByteArray log = pass == 0 ? QByteArray() : csvCell(passes[pass].name);
        for (const check::CheckRecord& record : passes[pass].records) {
            appendWithCell(csv, check::csvRow(record), log);
        }
    }
    QString error;
    if (!writeWhole(path, csv, &error)) {
        tell(tr("The table could not be exported to \"%1\": %2").arg(path, error), true);
        return false;
    }
    tell(tr("The table was exported to \"%1\".").arg(path), false);
    return true;
}

bool PassView::exportCharts(const QString& path) {
    QString error;
    // The picture's format follows the path's suffix, as save reads it.
    if (!chartArea->save(path, &error)) {
        tell(tr("The charts could not be exported to \"%1\": %2").arg(path, error), true);
        return false;
    }
    tell(tr("The charts were exported to \"%1\".").arg(path), false);
    return true;
}

std::optional<FrameRef> PassView::currentFrame() const {
    const QModelIndex current = table->currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    // As with row changes, the sorted index is mapped to the model's row first.
    return model->frameAt(sorted->mapToSource(current).row());
}

bool PassView::removeCurrentLog() {
    const std::optional<FrameRef> frame = currentFrame();
    // Pass 0, this run, can never be removed.
    if (!frame || frame->pass == 0) {
        tell(tr("Select a frame of a log in the table to remove that log; this run's frames "
                "stay."),
             true);
        return false;
    }
    const QString name = passes[frame->pass].name;
    // Erasing moves every later pass down by one index, so the model and the charts are given the
    // vector anew rather than told of one pass, and the selection is cleared since frame
    // references may now point at other frames.
    passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(frame->pass));
    block->clear();
    model->setPasses(&passes);
    chartArea->setPasses(&passes);
    chartArea->clearSelection();
    tell(tr("The log %1 was removed from the view; its file is unchanged.").arg(name), false);
    return true;
}

void PassView::zoomToPass() {
    if (!chartArea->zoomToPass(currentFrame())) {
        tell(tr("There are no frames to zoom to."), true);
    }
}

void PassView::zoomToSelection() {
    std::vector<FrameRef> frames;
    // selectedRows gives one index for each fully selected row; each is mapped to the model's row
    // before its frame is taken.
    for (const QModelIndex& row : table->selectionModel()->selectedRows()) {
        frames.push_back(model->frameAt(sorted->mapToSource(row).row()));
    }
    if (!chartArea->zoomToFrames(frames)) {
        tell(tr("Select rows of the table to zoom to them."), true);
    }
}

void PassView::showAll() {
    chartArea->showAll();
}

void PassView::sortByCurrentColumn() {
    const QModelIndex current = table->currentIndex();
    // Without a current cell, column 1 is sorted. Asking again on the column already sorted
    // ascending sorts it descending; any other case sorts ascending, so column 3 ascending becomes
    // descending and then ascending again.
    const int column = current.isValid() ? current.column() : 1;
    QHeaderView* header = table->horizontalHeader();
    const bool again = header->sortIndicatorSection() == column && header->isSortIndicatorShown();
    const Qt::SortOrder order = again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    table->sortByColumn(column, order);
    // The proxy keeps the model's columns, so the sorted column's header is read from the model.
    const QString name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    tell(order == Qt::AscendingOrder ? tr("Sorted by %1, ascending.").arg(name)
                                     : tr("Sorted by %1, descending.").arg(name),
         false);
}

void PassView::showKeys() {
    // The box is built once and kept; each later F1 shows and raises the same non-modal box.
    if (keys == nullptr) {
        QString text = QStringLiteral("<table>");
        const auto row = [&text](const QString& key, const QString& what) {
            text += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                        .arg(key.toHtmlEscaped(), what.toHtmlEscaped());
        };
        // These are the actions added to the window in makeActions, with the mnemonic's & taken
        // out of each name; keys and texts are escaped for the rich text.
        for (const QAction* action : actions()) {
            row(action->shortcut().toString(QKeySequence::NativeText), action->text().remove('&'));
        }
        row(tr("Tab"), tr("Table, charts, frame, buttons in turn"));
        row(tr("Up, Down"), tr("On a chart: the chart above or below"));
        row(tr("+, −, mouse wheel"), tr("On a chart: zoom in or out"));
        row(tr("Left, Right, drag"), tr("On a chart: move along the time"));
        row(tr("Home"), tr("On a chart: show all"));
        row(tr("Shift+arrows"), tr("In the table: select several rows"));
        row(tr("Menu, Shift+F10"), tr("The items of the table or the charts"));
        row(tr("Alt, F10"), tr("The menus"));
        text += QStringLiteral("</table>");
        keys = new QMessageBox(QMessageBox::NoIcon, tr("Keys of the pass view"), text,
                               QMessageBox::Close, this);
        keys->setTextFormat(Qt::RichText);
        keys->setWindowModality(Qt::NonModal);
    }
    keys->show();
    keys->raise();
    keys->activateWindow();
}

void PassView::chooseLogs() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("Open log"), QString(), logFilter());
    // A cancelled dialog gives an empty list, which openLogsInBackground ignores.
    openLogsInBackground(paths);
}

void PassView::chooseFramesFile() {
    // The check comes before the file dialog, so no path is asked for when nothing would be
    // written.
    if (passes.front().records.empty()) {
        tell(tr("This run has no frames to save yet."), true);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("Save frames"),
                                                      QStringLiteral("frames.log"), logFilter());
    if (!path.isEmpty()) {
        saveFrames(path);
    }
}

void PassView::chooseChartsFile() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export charts"), QStringLiteral("pass.png"),
                                     tr("PNG picture (*.png);;SVG drawing (*.svg)"));
    if (!path.isEmpty()) {
        exportCharts(path);
    }
}

void PassView::chooseTableFile() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export table"), QStringLiteral("pass.csv"), tr("CSV (*.csv);;All files (*)"));
    if (!path.isEmpty()) {
        exportTable(path);
    }
}

QList<QAction*> attachPassView(CBeaconDialog& dialog, Services& /*services*/) {
    auto open = [&dialog] {
        // Only a direct child of the dialog counts, so each dialog has at most one view: it is
        // made on first use, fed every frame the dialog checks, and shown again later.
        auto* view = dialog.findChild<PassView*>(QString(), Qt::FindDirectChildrenOnly);
        if (view == nullptr) {
            view = new PassView(dialog.checkSession(), &dialog);
            QObject::connect(&dialog, &CBeaconDialog::frameChecked, view, &PassView::addCheck);
        }
        view->show();
        view->raise();
        view->activateWindow();
    };
    // The tab in the text puts Ctrl+P beside the item in a menu, and the shortcut makes the key
    // itself work.
    auto* item = new QAction(PassView::tr("Pass view\tCtrl+P"), &dialog);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(item, &QAction::triggered, &dialog, open);
    return {item};
}

}  // namespace ui
