// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "check/Session.h"
#include "ui/pass/Pass.h"

class QAction;
class QLabel;
class QMenuBar;
class QMessageBox;
class QListWidget;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace logs {
struct PassLog;
}

namespace ui {

class CBeaconDialog;
class FrameTableModel;
class PassCharts;
class Services;

// The pass view: this run's Checks, and passes read from logs, as charts against UTC time
// and as a table of frames. A window of its own beside the main dialog, not modal; it
// follows every Check. Reading a log decodes it in a run of its own, so the dialog's result
// and raw values stay as they were. It writes only what the operator asks for.
class PassView : public QWidget {
    Q_OBJECT

  public:
    // Shows the Session's history at once; later Checks come through addCheck.
    explicit PassView(const check::Session& live, QWidget* parent = nullptr);
    ~PassView() override;

    void addCheck(const check::CheckRecord& record);

    // Reads logs, each a pass of its own; false when one could not be read or had lines
    // that are not frames (each listed, with file and line, under Messages).
    bool openLogs(const QStringList& paths);
    // The same off the UI thread, with progress and Cancel.
    void openLogsInBackground(const QStringList& paths);

    // This run's frames as a log that veskar-decode reads.
    bool saveFrames(const QString& path);
    // Every pass's frames as veskar-decode's CSV, with a last column naming each frame's
    // log (empty for this run's).
    bool exportTable(const QString& path);
    // The charts as a PNG or an SVG picture, by the file's suffix.
    bool exportCharts(const QString& path);

    // Takes the log of the current row off the view; false (and why, in the status line)
    // when the row is this run's or there is none.
    bool removeCurrentLog();
    // The charts show the pass over the station of the current row, or the pass nearest
    // the middle of the charts without one.
    void zoomToPass();
    // The charts show the selected rows.
    void zoomToSelection();
    void showAll();
    // Sorts the table by the current cell's column, ascending, and the other way on the
    // next call for the same column.
    void sortByCurrentColumn();
    // The window's keys, in a box of their own.
    void showKeys();

    const std::vector<Pass>& shownPasses() const { return passes; }
    PassCharts* charts() const { return chartArea; }
    QTableView* tableView() const { return table; }
    FrameTableModel* tableModel() const { return model; }
    QListWidget* messageList() const { return messages; }
    QPlainTextEdit* blockView() const { return block; }
    QLabel* statusLine() const { return status; }
    QMenuBar* menus() const { return menuBar; }
    QMessageBox* keysBox() const { return keys; }

  private:
    QWidget* makeButtons();
    void makeActions();
    void fitScreen();
    std::optional<FrameRef> currentFrame() const;
    QWidget* makeLowerPart();
    void addLogPasses(std::vector<logs::PassLog>& logs, bool& allRead);
    void showFrame(FrameRef frame);
    void selectRow(FrameRef frame);
    void tell(const QString& text, bool failure);
    void chooseLogs();
    void chooseFramesFile();
    void chooseChartsFile();
    void chooseTableFile();

    std::vector<Pass> passes;
    PassCharts* chartArea = nullptr;
    FrameTableModel* model = nullptr;
    QSortFilterProxyModel* sorted = nullptr;
    QTableView* table = nullptr;
    QTabWidget* tabs = nullptr;
    QPlainTextEdit* block = nullptr;
    QListWidget* messages = nullptr;
    QLabel* status = nullptr;
    QMenuBar* menuBar = nullptr;
    QMessageBox* keys = nullptr;
    QAction* zoomPassAction = nullptr;
    QAction* zoomSelectionAction = nullptr;
    QAction* showAllAction = nullptr;
    std::size_t logsOpened = 0;  // each log's colour is the next, even after a removal
    bool readingLogs = false;
};

// The window-menu item "Pass view" (Ctrl+P); the view is made on first use and follows the
// dialog's Checks from then on.
QList<QAction*> attachPassView(CBeaconDialog& dialog, Services& services);

}  // namespace ui
