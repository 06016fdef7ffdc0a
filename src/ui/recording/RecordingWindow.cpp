// SPDX-License-Identifier: MIT
#include "ui/recording/RecordingWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "morse/Stretch.h"
#include "text/Printable.h"
#include "ui/app/Services.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/listen/ListenJob.h"
#include "ui/recording/FramePlayer.h"
#include "ui/recording/HeardFrameText.h"
#include "ui/recording/Waterfall.h"
#include "ui/widgets/WindowFrame.h"

namespace ui {
namespace {

// Heard by shows only when several stations' recordings are combined.
enum Column {
    // The order matches the header labels set in makeTable, and ColumnCount, last, is the number
    // of columns the table is made with.
    NumberColumn,
    TimeColumn,
    FrameColumn,
    SnrColumn,
    WpmColumn,
    HeardByColumn,
    ColumnCount
};

// The zoom stays between a whole pass on a screen and single dots, and the picture under
// the width a painter handles well.
constexpr double fewestPixelsPerSecond = 1;
constexpr double mostPixelsPerSecond = 200;
// setPixelsPerSecond lowers the top zoom so that a pass is at most this many pixels wide: a 600 s
// pass allows at most 30000 / 600 = 50 pixels a second.
constexpr double widestPicture = 30000;
// The size the window opens at when the screen has room: the waterfall and a dozen frames.
constexpr QSize roomySize(980, 700);
// The list shows at least a few frames under its header.
constexpr int fewestRowsShown = 3;
// Of several stations' waterfalls, so many show at least; more scroll up and down.
constexpr int shownRows = 3;

// The accessible name is given apart from the text, whose '&' marks a mnemonic.
QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(name);
    return button;
}

// A file's path in one line, cut in its middle ("…") when the window is too narrow for it: the
// window's width never depends on a name.
class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // Eight ellipses wide at least, so the layout can shrink the label far below its text; the
    // height is the plain label's own.
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 8,
                QLabel::sizeHint().height()};
    }

  protected:
    // The label paints the elided text itself, in its contents rectangle, in place of QLabel's
    // painting of the whole text.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

}  // namespace

// The steps go in order: the table exists before its label takes it as buddy, the waterfall before
// the zoom row, which reads its zoom and sizes the scroll area, and every widget before the keys
// and the tab order that refer to them.
RecordingWindow::RecordingWindow(CBeaconDialog& dialog, Services& services)
    : QWidget(&dialog, Qt::Window),
      dialog(dialog),
      services(services),
      player(new FramePlayer(this)) {
    setWindowTitle(tr("Recording"));
    setObjectName(QStringLiteral("recordingWindow"));
    makeJob();
    makeTable();

    message = new QLabel(this);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);  // a file's name or a reason is never markup
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message->setFocusPolicy(Qt::TabFocus);
    message->setAccessibleName(tr("Message"));

    // The waterfall and the list share the free space, the waterfall the larger part.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeFileRow());
    layout->addWidget(makeWaterfall(), 3);
    layout->addWidget(makeZoomRow());
    auto* framesLabel = new QLabel(tr("&Frames heard:"), this);
    framesLabel->setBuddy(table);
    layout->addWidget(framesLabel);
    layout->addWidget(table, 2);
    layout->addWidget(message);
    layout->addWidget(makeButtonRow());
    makeKeys();
    orderTabs();
}

// The job waits for its thread, which stops at the next block of samples.
RecordingWindow::~RecordingWindow() {
    // Deleting the job here, before the widgets its callbacks touch, runs its destructor, which
    // cancels and waits for the worker.
    delete job;
}

void RecordingWindow::makeJob() {
    // The job is a child of the window; only its progress callback is set here, the others by
    // showingOneRecording or openFiles.
    job = new RecordingJob(this);
    // A pipe's length is unknown: the bar then only shows that decoding goes on.
    job->onProgress = [this](double part) {
        if (part < 0) {
            // A range of 0 to 0 makes the bar a busy indicator; showAnalysis and the other places
            // that start or end a decoding put 0 to 1000 back.
            progress->setRange(0, 0);
        } else {
            // Progress runs from 0 to 1 and the bar from 0 to 1000, so 0.257 shows as 257, tenths
            // of a percent.
            progress->setValue(static_cast<int>(part * 1000));
        }
    };
    // makeJob runs from the constructor and from dropDecoding, so each new job starts in the
    // one-recording mode.
    showingOneRecording();
}

// Each file the job decodes is the window's one recording.
void RecordingWindow::showingOneRecording() {
    job->onFinished = [this](std::shared_ptr<const RecordingAnalysis> analysis) {
        showAnalysis(std::move(analysis));
    };
    // The one-recording mode needs nothing after the last file, so a callback that openFiles left
    // is emptied.
    job->onAllFinished = {};
}

void RecordingWindow::makeTable() {
    table = new QTableWidget(0, ColumnCount, this);
    table->setHorizontalHeaderLabels(
        {tr("No."), tr("Time (UTC)"), tr("Frame"), tr("SNR (dB)"), tr("WPM"), tr("Heard by")});
    // Hidden until several recordings are combined; fillTable shows it then.
    table->setColumnHidden(HeardByColumn, true);
    // Its texts ("2 of 3") are as wide as the language makes them.
    table->horizontalHeader()->setSectionResizeMode(HeardByColumn, QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(FrameColumn, QHeaderView::Stretch);
    // The table owns the delegate, which draws only the frame column with its marks and
    // per-character tips.
    table->setItemDelegateForColumn(FrameColumn, new DoubtfulTextDelegate(table));
    table->setAccessibleName(tr("Frames heard"));
    table->setAccessibleDescription(
        tr("Enter or a double-click puts the frame into the boxes; doubtful characters are "
           "marked, their runner-up in the row's tooltip; the number is the frame's band on "
           "the waterfall"));
    // Room for the header, three rows and 4 pixels more.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            fewestRowsShown * table->verticalHeader()->defaultSectionSize() + 4);
    // activated comes with Enter or a double-click, as the platform has it; currentCellChanged
    // gives the new row first, which is all showFrameInWaterfall takes.
    connect(table, &QTableWidget::activated, this, &RecordingWindow::useSelectedFrame);
    connect(table, &QTableWidget::currentCellChanged, this, &RecordingWindow::showFrameInWaterfall);
}

QWidget* RecordingWindow::makeFileRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    openButton = namedButton(tr("&Open…"), tr("Open a recording"), row);
    connect(openButton, &QPushButton::clicked, this, &RecordingWindow::chooseFile);
    folderButton =
        namedButton(tr("Open fol&der…"), tr("Open a folder of recordings of a pass"), row);
    folderButton->setToolTip(
        tr("A folder fetched by veskar-satnogs: each recording named by its station"));
    connect(folderButton, &QPushButton::clicked, this, &RecordingWindow::chooseFolder);
    // An ignored horizontal size policy, with ElidedLabel's small minimum, keeps a long name from
    // widening the window.
    fileName = new ElidedLabel(tr("No recording"), row);
    fileName->setAccessibleName(tr("Recording file"));
    fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    start = new QLineEdit(row);
    start->setPlaceholderText(
        tr("YYYY-MM-DDTHH:MM:SSZ", "the form of a UTC time, as typed; keep the letters T and Z"));
    start->setAccessibleName(tr("Start of the recording, UTC"));
    start->setAccessibleDescription(
        tr("Taken from a SatNOGS file name; type it for another recording"));
    // Wide enough for a whole UTC time as typed, plus 16 pixels.
    start->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00T00:00:00Z")) +
                           16);
    // editingFinished comes on Enter or when the box loses the focus, so a start is taken only
    // once typed.
    connect(start, &QLineEdit::editingFinished, this, &RecordingWindow::startEdited);
    auto* startLabel = new QLabel(tr("&Start (UTC):"), row);
    startLabel->setBuddy(start);
    layout->addWidget(openButton);
    layout->addWidget(folderButton);
    layout->addWidget(fileName, 1);
    layout->addWidget(startLabel);
    layout->addWidget(start);
    return row;
}

// The waterfall scrolls sideways under a frequency scale that stays; it is as high as the
// space the window gives it.
QWidget* RecordingWindow::makeWaterfall() {
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroller = new QScrollArea(area);
    // The main waterfall is the first row; addStationRow adds the stations' rows under it in the
    // same layout.
    waterfallRows = new QWidget(scroller);
    auto* rows = new QVBoxLayout(waterfallRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    picture = new Waterfall(waterfallRows);
    rows->addWidget(picture);
    scroller->setWidget(waterfallRows);
    // Resizable, so the rows fill the viewport's height; setPixelsPerSecond and growWaterfall set
    // the width by hand.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);  // the scale beside it lines up with its top
    // Up and down scrolling stays off for one row; placeStationRows turns it on for several and
    // clearStations off again.
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller->setFocusPolicy(Qt::NoFocus);
    // The waterfall's own minimum plus the horizontal scroll bar, which always shows.
    scroller->setMinimumHeight(picture->minimumHeight() +
                               scroller->horizontalScrollBar()->sizeHint().height());
    // Each scale stands level with its waterfall (alignScales).
    scaleColumn = new QWidget(area);
    // The scale column has no layout: alignScales places each scale in it by hand, level with its
    // row.
    frequencies = new FrequencyScale(*picture, scaleColumn);
    // Every scale in the column shares this width, taken from the first scale.
    scaleColumn->setFixedWidth(frequencies->sizeHint().width());
    layout->addWidget(scaleColumn);
    layout->addWidget(scroller, 1);
    connectWaterfall(picture);
    // Scrolling the rows up and down moves them under the scales, so the scales are placed again.
    connect(scroller->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &RecordingWindow::alignScales);
    return area;
}

void RecordingWindow::connectWaterfall(Waterfall* row) {
    // Called for the main waterfall and for each station's row, so every row answers scale
    // changes, clicks and keys alike.
    connect(row, &Waterfall::scaleChanged, this, &RecordingWindow::alignScales);
    connect(row, &Waterfall::frameClicked, this, &RecordingWindow::selectRow);
    connect(row, &Waterfall::moveAsked, this, &RecordingWindow::followKey);
    // The focus frame and the station's name stay in the part that shows.
    connect(scroller->horizontalScrollBar(), &QScrollBar::valueChanged, row,
            [row] { row->update(); });
}

QWidget* RecordingWindow::makeZoomRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    zoomIn = namedButton(tr("Zoom &in"), tr("Zoom in, plus in the waterfall"), row);
    zoomOut = namedButton(tr("Zoom ou&t"), tr("Zoom out, minus in the waterfall"), row);
    // The waterfall's own keys zoom: Tab goes from it straight to the list.
    zoomIn->setFocusPolicy(Qt::ClickFocus);
    zoomOut->setFocusPolicy(Qt::ClickFocus);
    // Each click doubles or halves the zoom, which setPixelsPerSecond keeps in bounds.
    connect(zoomIn, &QPushButton::clicked, this, [this] { zoomBy(2); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { zoomBy(0.5); });
    zoomShown = new QLabel(row);
    progress = new QProgressBar(row);
    // Tenths of a percent: the progress callback gives part times 1000.
    progress->setRange(0, 1000);
    progress->setTextVisible(true);
    progress->setAccessibleName(tr("Decoding progress"));
    cancel = namedButton(tr("Ca&ncel"), tr("Cancel the decoding"), row);
    // Enabled only while a decoding or a listening runs.
    cancel->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &RecordingWindow::cancelDecoding);
    layout->addWidget(zoomIn);
    layout->addWidget(zoomOut);
    layout->addWidget(zoomShown);
    layout->addStretch(1);
    layout->addWidget(progress);
    layout->addWidget(cancel);
    // With nothing shown yet, the zoom is only held within the fixed bounds, and the label shows
    // it.
    setPixelsPerSecond(picture->pixelsPerSecond());
    return row;
}

QWidget* RecordingWindow::makeButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    useFrame = namedButton(tr("&Use this frame"), tr("Use this frame"), row);
    checkAll = namedButton(tr("Check &all frames"), tr("Check all frames"), row);
    closeButton = namedButton(tr("&Close"), tr("Close"), row);
    // fillTable enables them once there are frames.
    useFrame->setEnabled(false);
    checkAll->setEnabled(false);
    play = namedButton(tr("&Play frame"), tr("Play the selected frame"), row);
    halfSpeed = new QCheckBox(tr("&Half speed"), row);
    halfSpeed->setAccessibleName(tr("Play at half speed"));
    bandPass = new QCheckBox(tr("&Band-pass"), row);
    bandPass->setAccessibleName(tr("Play through a band-pass filter around the tone"));
    // The band-pass filter is on until the operator turns it off.
    bandPass->setChecked(true);
    play->setEnabled(false);
    connect(play, &QPushButton::clicked, this, &RecordingWindow::playSelectedFrame);
    // The player says when the stretch ended by itself, and the button reads Play again.
    connect(player, &FramePlayer::stopped, this, [this] { play->setText(tr("&Play frame")); });
    connect(useFrame, &QPushButton::clicked, this, &RecordingWindow::useSelectedFrame);
    connect(checkAll, &QPushButton::clicked, this, &RecordingWindow::checkAllFrames);
    // close goes through closeEvent, which cancels the decoding and stops playback.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(useFrame);
    layout->addWidget(checkAll);
    layout->addSpacing(16);
    layout->addWidget(play);
    layout->addWidget(halfSpeed);
    layout->addWidget(bandPass);
    layout->addStretch(1);
    layout->addWidget(closeButton);
    return row;
}

void RecordingWindow::makeKeys() {
    auto shortcut = [this](const QKeySequence& key, auto action) {
        // Each shortcut works anywhere in the window and calls the lambda given.
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    shortcut(QKeySequence::HelpContents, [this] { showKeyboardHelp(); });
    // Ctrl+O opens here too while this window has the focus, as the dialog's menu item does in the
    // dialog.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { chooseFile(); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomBy(2); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomBy(0.5); });
}

// Top to bottom as the window reads; from the waterfall, Tab goes to the list of frames.
void RecordingWindow::orderTabs() {
    // Each widget is chained to the next; the zoom buttons are not in the chain, and
    // placeStationRows later puts the stations' rows between the waterfall and the list.
    const std::vector<QWidget*> order{openButton, folderButton, start,      cancel,   picture,
                                      table,      message,      useFrame,   checkAll, play,
                                      halfSpeed,  bandPass,     closeButton};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Esc stops a decoding that runs, as Cancel does; with none running it closes the window,
// as a dialog's Esc would.
void RecordingWindow::escape() {
    // live is set only while a pass is being heard, from beginLive to endLive.
    if (job->running() || live) {
        cancelDecoding();
    } else {
        close();
    }
}

void RecordingWindow::chooseFile() {
    if (live) {
        openFile(QString());  // which says why not
        return;
    }
    // Several files chosen together are recordings of one pass by several stations.
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("Open recordings"), QString(),
                                      tr("Recordings (*.wav *.flac *.ogg *.oga);;All files (*)"));
    // An empty list means the file dialog was cancelled.
    if (!paths.isEmpty()) {
        openFiles(paths);
    }
}

void RecordingWindow::chooseFolder() {
    if (live) {
        openFile(QString());  // which says why not
        return;
    }
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Open a folder of recordings"), QString());
    if (!folder.isEmpty()) {
        openFolder(folder);
    }
}

void RecordingWindow::openFile(const QString& path) {
    if (live) {
        tell(tr("Stop listening before opening a recording: the pass heard now is shown "
                "until then."),
             true);
        return;
    }
    // A decoding still running is dropped first, so none of its outcomes reaches the window.
    dropDecoding();
    clearStations();
    // openFiles may have left its own callbacks on an idle job; this puts back those for one
    // recording.
    showingOneRecording();
    // The frames of the earlier recording go: none of them may reach the boxes now.
    shown.reset();
    // The waterfall is emptied, and fillTable with nothing shown empties the list and disables its
    // buttons.
    picture->showAnalysis(nullptr);
    fillTable();
    // A file's name may hold anything: it is shown escaped, as every program prints it.
    const QString printablePath =
        QString::fromStdString(text::printable(QDir::toNativeSeparators(path).toStdString()));
    fileName->setText(printablePath);
    fileName->setAccessibleDescription(printablePath);
    // The start is read from the file's name; when it cannot be used, problem says why.
    const morse::RecordingStart named =
        morse::recordingStart(QFile::encodeName(path).toStdString());
    startTime = named.start;
    start->setText(startTime ? QString::fromStdString(morse::formatUtc(*startTime)) : QString());
    // The start is set before decoding, so the waterfall's time scale and the list's times are in
    // UTC from the first frame.
    picture->setStart(startTime);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setValue(0);
    cancel->setEnabled(true);
    const QString name =
        QString::fromStdString(text::printable(QFileInfo(path).fileName().toStdString()));
    // Kept, so that showAnalysis adds it to the message when the decoding ends, and startEdited
    // clears it once a time is typed.
    startProblem = named.problem.empty()
                       ? QString()
                       : tr("The time in the name of \"%1\" cannot be used (%2): give the "
                            "start of the recording, or its frames go without a time.")
                             .arg(name, QString::fromStdString(named.problem));
    tell(startProblem.isEmpty() ? tr("Decoding \"%1\"…").arg(name) : startProblem,
         !startProblem.isEmpty());
    // The job runs in its own thread; showAnalysis gets the outcome on this one.
    job->start(path);
}

void RecordingWindow::cancelDecoding() {
    if (live) {
        // While listening, Cancel asks for the listening to stop; endLive then ends it here.
        emit stopListeningAsked();
        return;
    }
    // The job stops at its next block, and its outcome, marked cancelled, still comes to
    // showAnalysis or takeStationAnalysis.
    job->cancel();
}

// The bar goes back to its start and says why the decoding stopped.
void RecordingWindow::showCancelled() {
    progress->setValue(progress->minimum());
    progress->setFormat(tr("Cancelled"));
}

void RecordingWindow::closeEvent(QCloseEvent* event) {
    if (live) {
        emit stopListeningAsked();
    }
    // The job is only told to stop here; the destructor waits for its thread.
    job->cancel();
    player->stop();
    event->accept();
}

void RecordingWindow::showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis) {
    cancel->setEnabled(false);
    // The analysis shown is replaced first, so the waterfall and the list show the new frames
    // before the message is chosen.
    shown = std::move(analysis);
    picture->showAnalysis(shown);
    fillTable();
    // A file's name may hold anything: it is shown escaped, as every program prints it.
    const QString file = QString::fromStdString(
        text::printable(QDir::toNativeSeparators(shown->path).toStdString()));
    // The bar may still be a busy indicator from a pipe, so its range is put back.
    progress->setRange(0, 1000);
    if (shown->result.cancelled) {
        showCancelled();
    }
    // One message is chosen, in this order: the file unreadable, a part read, stretches without
    // usable audio, cancelled, and last all read.
    if (!shown->error.isEmpty()) {
        tell(shown->error, true);
    } else if (!shown->result.problem.empty()) {
        tell(tr("Only part of \"%1\" could be read: %2")
                 .arg(file, QString::fromStdString(shown->result.problem)),
             true);
    } else if (!shown->result.missing.empty()) {
        // A whole decoding with gaps still fills the bar; a cancelled one stays at the start
        // showCancelled put it at.
        if (!shown->result.cancelled) {
            progress->setValue(progress->maximum());
        }
        // The count picks the plural form; the first gap is described by morse::describe.
        tell(tr("%n frame(s) heard in %1 s of \"%2\". Stretches without usable audio: %3, the "
                "first %4; characters there are doubtful.",
                nullptr, static_cast<int>(shown->result.frames.size()))
                 .arg(QString::number(shown->result.seconds, 'f', 1), file,
                      QString::number(shown->result.missing.size()),
                      QString::fromStdString(morse::describe(shown->result.missing.front()))),
             true);
    } else if (shown->result.cancelled) {
        tell(tr("Decoding of \"%1\" cancelled after %2 s; %n frame(s) heard so far.", nullptr,
                static_cast<int>(shown->result.frames.size()))
                 .arg(file, QString::number(shown->result.seconds, 'f', 1)),
             false);
    } else {
        progress->setValue(progress->maximum());
        tell(tr("%n frame(s) heard in %1 s of \"%2\".", nullptr,
                static_cast<int>(shown->result.frames.size()))
                 .arg(QString::number(shown->result.seconds, 'f', 1), file),
             false);
    }
    // A start problem is added after the outcome, in the failure colour, unless the file could not
    // be read at all.
    if (!startProblem.isEmpty() && shown->error.isEmpty()) {
        tell(message->text() + QLatin1Char(' ') + startProblem, true);
    }
    // The signal comes once each recording's outcome is shown.
    emit decodingEnded();
}

// Where the frames shown came from: the recording's file, or the source of a pass heard live
// until its recording is closed.
std::string RecordingWindow::originName() const {
    return shown && !shown->path.isEmpty() ? QFile::encodeName(shown->path).toStdString()
                                           : liveSource.toStdString();
}

// The frame's UTC time when the recording's start is known.
std::optional<std::time_t> RecordingWindow::heardTime(const morse::HeardFrame& frame) const {
    return heard::heardTime(frame, startTime);
}

void RecordingWindow::fillTable() {
    // Emptying the table first drops the earlier items, so every row is built anew.
    table->setRowCount(0);
    // The Heard by column shows only with several stations.
    table->setColumnHidden(HeardByColumn, stations.empty());
    if (!stations.empty()) {
        // With stations, the rows are the combined frames, in together's order.
        table->setRowCount(static_cast<int>(together.size()));
        for (std::size_t i = 0; i < together.size(); ++i) {
            fillCombinedRow(static_cast<int>(i), together[i]);
        }
        table->resizeColumnToContents(NumberColumn);
        table->resizeColumnToContents(TimeColumn);
        useFrame->setEnabled(!together.empty());
        checkAll->setEnabled(!together.empty());
        // Listening clears the stations, so this branch needs no check of live before enabling
        // playback.
        enablePlay(!together.empty());
        if (!together.empty()) {
            table->setCurrentCell(0, FrameColumn);
        }
        return;
    }
    // A copy of the shown frames, or none when nothing is shown.
    const auto frames = shown ? shown->result.frames : std::vector<morse::HeardFrame>{};
    table->setRowCount(static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        fillRow(static_cast<int>(i), frames[i]);
    }
    table->resizeColumnToContents(NumberColumn);
    table->resizeColumnToContents(TimeColumn);
    useFrame->setEnabled(!frames.empty());
    checkAll->setEnabled(!frames.empty());
    // While listening, playback stays off; endLive decides it afterwards.
    enablePlay(!frames.empty() && !live);
    if (!frames.empty()) {
        // Selecting the first row brings its band into the waterfall through currentCellChanged.
        table->setCurrentCell(0, FrameColumn);
    }
}

void RecordingWindow::fillRow(int row, const morse::HeardFrame& frame) {
    // Without a start, the time is the offset into the recording: a frame at 12.34 s shows "+12.3
    // s".
    const std::optional<std::time_t> time = heardTime(frame);
    const QString when = time ? QString::fromStdString(morse::formatUtc(*time))
                              : tr("+%1 s").arg(frame.start, 0, 'f', 1);
    const HeardFrameText text = heardFrameText(frame);
    auto* frameItem = new QTableWidgetItem(text.text);
    // The marks ride along with the text for DoubtfulTextDelegate.
    frameItem->setData(DoubtfulTextDelegate::MarksRole, text.marks);
    const QString heardOn = tr("Track T%1, %2 Hz").arg(frame.track).arg(std::lround(frame.toneHz));
    frameItem->setToolTip(heardOn + QLatin1Char('\n') +
                          (text.doubts.isEmpty() ? tr("Every character is sure")
                                                 : tr("Doubtful:\n%1").arg(text.doubts)));
    // The number is the row counted from 1, the band's number on the waterfall.
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setToolTip(tr("Band %1 on the waterfall, on track T%2").arg(row + 1).arg(frame.track));
    table->setItem(row, NumberColumn, number);
    table->setItem(row, TimeColumn, new QTableWidgetItem(when));
    table->setItem(row, FrameColumn, frameItem);
    table->setItem(row, SnrColumn, new QTableWidgetItem(QString::number(frame.snrDb, 'f', 1)));
    table->setItem(row, WpmColumn, new QTableWidgetItem(QString::number(frame.wpm, 'f', 1)));
}

void RecordingWindow::beginLive(const QString& source) {
    // A recording still decoding is dropped, as when another is opened.
    dropDecoding();
    clearStations();
    // Playback of an earlier stretch stops too.
    player->stop();
    // live, shown and the waterfall share one analysis, so what addHeard appends shows through
    // analysisGrew without copying.
    live = std::make_shared<RecordingAnalysis>();
    liveSource = source;
    shown = live;
    startTime.reset();
    startProblem.clear();
    picture->setStart(startTime);
    picture->showAnalysis(shown);
    fillTable();
    fileName->setText(tr("Listening to %1").arg(source));
    fileName->setAccessibleDescription(fileName->text());
    start->clear();
    // The start comes from the listening, not from the box, until endLive.
    start->setReadOnly(true);
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setFormat(tr("Listening"));
    cancel->setEnabled(true);
    cancel->setAccessibleName(tr("Stop listening"));
    tell(tr("Listening to %1; frames join the list as they are decided.").arg(source), false);
}

void RecordingWindow::addHeard(const HeardSoFar& heard) {
    // Heard audio arriving after endLive, or before beginLive, is dropped.
    if (!live) {
        return;
    }
    // The first start given is kept; later ones do not move the clock.
    if (heard.start && !startTime) {
        startTime = heard.start;
        start->setText(QString::fromStdString(morse::formatUtc(*startTime)));
        picture->setStart(startTime);
    }
    morse::SpectrogramImage& image = live->spectrogram;
    // The spectrogram's geometry comes from the first block that has rows; later blocks only add
    // their columns' values, so they share that geometry.
    if (image.rows == 0 && heard.columns.rows > 0) {
        image.columnsPerSecond = heard.columns.columnsPerSecond;
        image.lowHz = heard.columns.lowHz;
        image.highHz = heard.columns.highHz;
        image.rows = heard.columns.rows;
    }
    image.db.insert(image.db.end(), heard.columns.db.begin(), heard.columns.db.end());
    live->tone.insert(live->tone.end(), heard.tone.begin(), heard.tone.end());
    // The length is taken as given, not added up.
    live->result.seconds = heard.seconds;
    growWaterfall();
    // Each new frame is appended as a row of its own, without refilling the whole table, so the
    // selection stays.
    for (const morse::HeardFrame& frame : heard.frames) {
        live->result.frames.push_back(frame);
        const int row = table->rowCount();
        table->insertRow(row);
        fillRow(row, frame);
        // With checkingAsHeard set, each frame goes to the dialog and is checked as soon as it is
        // heard.
        if (checkingAsHeard) {
            checkHeardFrame(frame);
        }
    }
    if (!heard.frames.empty()) {
        table->resizeColumnToContents(NumberColumn);
        table->resizeColumnToContents(TimeColumn);
        useFrame->setEnabled(true);
        checkAll->setEnabled(true);
        tell(tr("Listening to %1: %n frame(s) heard.", nullptr, table->rowCount()).arg(liveSource),
             false);
    }
}

// The waterfall follows the newest audio while its end is in view; scrolled back, it stays
// where the operator put it.
void RecordingWindow::growWaterfall() {
    QScrollBar* bar = scroller->horizontalScrollBar();
    // Read before the waterfall grows, since growing raises the maximum; 2 pixels of slack still
    // count as the end.
    const bool followingEnd = bar->value() >= bar->maximum() - 2;
    picture->analysisGrew();
    // The scroll area takes the new width at once, so that the end can be followed.
    scroller->widget()->resize(std::max(picture->minimumWidth(), scroller->viewport()->width()),
                               scroller->viewport()->height());
    if (followingEnd) {
        scrollTo(bar->maximum());
    }
}

// As "Check all frames" checks each: the block headed with the time the frame was heard.
void RecordingWindow::checkHeardFrame(const morse::HeardFrame& frame) {
    // 1.0 sends every character short of certain along, as useSelectedFrame does.
    const check::FrameTexts texts = boxTextsOf(frame);  // the frame's texts are views of these
    dialog.takeHeardFrame(check::Frame{texts, heardTime(frame),
                                       check::FrameOrigin{check::FrameOrigin::Kind::Recording,
                                                          originName(), 0, frame.start}},
                          heard::doubtsOf(frame, 1.0));
    // Checked at once, one block per frame, as checkAllFrames does.
    dialog.OnCheck();
}

// The pass heard becomes the window's recording: its file plays and reopens as any other.
void RecordingWindow::endLive(const ListeningOutcome& outcome) {
    if (!live) {
        // Only a listening that runs can end; a second call does nothing.
        return;
    }
    // The listening's gaps join the result, as a decoded file's would.
    live->result.missing = outcome.missing;
    if (!outcome.recordings.isEmpty()) {
        // With several files, the first names the pass.
        live->path = outcome.recordings.front();
    }
    // After live is reset, shown still holds the pass's analysis: opening recordings is refused
    // while listening, so nothing has replaced it.
    live.reset();
    start->setReadOnly(false);
    cancel->setEnabled(false);
    cancel->setAccessibleName(tr("Cancel the decoding"));
    progress->setFormat(tr("Stopped"));
    progress->setValue(progress->maximum());
    const int frames = static_cast<int>(shown->result.frames.size());
    // A pass split over several files (the source went away a while) plays from none: a
    // frame's time is the listening's, not one file's.
    enablePlay(frames > 0 && outcome.recordings.size() == 1);
    const QString first = QString::fromStdString(
        text::printable(QDir::toNativeSeparators(shown->path).toStdString()));
    QString kept = tr("nothing was recorded.");
    if (outcome.recordings.size() == 1) {
        kept = tr("the pass is kept in \"%1\".").arg(first);
    } else if (outcome.recordings.size() > 1) {
        kept = tr("it is kept in %n files, the first \"%1\".", nullptr,
                  static_cast<int>(outcome.recordings.size()))
                   .arg(first);
    }
    fileName->setText(shown->path.isEmpty() ? tr("Not recorded") : first);
    fileName->setAccessibleDescription(fileName->text());
    const QString heardText =
        tr("%n frame(s) heard in %1 s from %2;", nullptr, frames)
            .arg(QString::number(shown->result.seconds, 'f', 1), outcome.source);
    if (outcome.problem.isEmpty()) {
        tell(heardText + QLatin1Char(' ') + kept, false);
    } else {
        // A problem goes before the rest, and the message shows in the failure colour.
        tell(outcome.problem + QLatin1Char(' ') + heardText + QLatin1Char(' ') + kept, true);
    }
    emit decodingEnded();
}

void RecordingWindow::startEdited() {
    const QString text = start->text().trimmed();
    // With several recordings, the box is the start of the first recording read that has none.
    if (!stations.empty()) {
        stationStartEdited(text);
        return;
    }
    // An empty box clears the start, and the frames then show offsets.
    if (text.isEmpty()) {
        startTime.reset();
    } else if (const morse::RecordingStart given = morse::startFromText(text.toStdString());
               given.start) {
        startTime = given.start;
        startProblem.clear();
    } else {
        // The time is named as typed, escaped as any outside text.
        tell(tr("\"%1\" is not a UTC time like 2026-03-14T09:26:53Z: %2.")
                 .arg(QString::fromStdString(text::printable(text.toStdString())),
                      QString::fromStdString(given.problem)),
             true);
        // A time not understood leaves the start, the waterfall and the list as they were.
        return;
    }
    picture->setStart(startTime);
    const int row = table->currentRow();
    fillTable();
    // fillTable moved the selection to the first row; the row selected before is put back.
    table->setCurrentCell(row, FrameColumn);
}

// A click on a band selects its frame; the focus stays where the click put it.
void RecordingWindow::selectRow(int row) {
    table->setCurrentCell(row, FrameColumn);
}

// The waterfall shows the selected frame's band: when it is not all in view, it is brought
// to the middle (or its start to the left edge, when it is wider than the view).
void RecordingWindow::showFrameInWaterfall(int row) {
    QRect band;
    // Every row marks the frame; the band to scroll to comes from the first waterfall that has
    // one, the main waterfall first.
    for (Waterfall* each : waterfalls()) {
        each->selectFrame(row);
        if (band.isEmpty()) {
            band = each->bandOf(row);
        }
    }
    // There is nothing to show, as with no row selected or a frame without a band.
    if (band.isEmpty()) {
        return;
    }
    const int shownFrom = scroller->horizontalScrollBar()->value();
    const int viewWidth = scroller->viewport()->width();
    // A band wholly in view leaves the scroll where it is.
    if (band.left() >= shownFrom && band.right() < shownFrom + viewWidth) {
        return;
    }
    // With a view of 800 pixels the margin is 80: a band 500 wide fits with both margins (660 is
    // at most 800) and is centred, so one centred at 3000 scrolls to 2600; a band 700 wide does
    // not, and its left edge goes 80 pixels in from the view's left.
    const int margin = viewWidth / 10;
    scrollTo(band.width() + 2 * margin <= viewWidth ? band.center().x() - viewWidth / 2
                                                    : band.left() - margin);
}

void RecordingWindow::scrollTo(int x) {
    // The scroll bar clamps the value to its range, so steps past either end stop there.
    scroller->horizontalScrollBar()->setValue(x);
}

// A key in the waterfall: scroll by a tenth of the view or a whole one, to either end, zoom,
// or select the frame before or after the selected one.
void RecordingWindow::followKey(Waterfall::Move move) {
    QScrollBar* bar = scroller->horizontalScrollBar();
    const int view = scroller->viewport()->width();
    const int row = table->currentRow();
    switch (move) {
        case Waterfall::Move::StepBack:
            // At least one pixel, even in a view narrower than ten.
            return scrollTo(bar->value() - std::max(1, view / 10));
        case Waterfall::Move::StepOn:
            return scrollTo(bar->value() + std::max(1, view / 10));
        case Waterfall::Move::PageBack:
            return scrollTo(bar->value() - view);
        case Waterfall::Move::PageOn:
            return scrollTo(bar->value() + view);
        case Waterfall::Move::ToStart:
            return scrollTo(bar->minimum());
        case Waterfall::Move::ToEnd:
            return scrollTo(bar->maximum());
        case Waterfall::Move::ZoomIn:
            return zoomBy(2);
        case Waterfall::Move::ZoomOut:
            return zoomBy(0.5);
        case Waterfall::Move::PreviousFrame:
            // The first row stays first, and below the last stays last.
            return selectRow(std::max(0, row - 1));
        case Waterfall::Move::NextFrame:
            return selectRow(std::min(table->rowCount() - 1, row + 1));
    }
}

void RecordingWindow::zoomBy(double factor) {
    setPixelsPerSecond(picture->pixelsPerSecond() * factor);
}

void RecordingWindow::setPixelsPerSecond(double pixels) {
    double most = mostPixelsPerSecond;
    // With several stations, the common clock's span bounds the width, else the shown recording's
    // length; with nothing shown only the fixed bounds apply.
    const double seconds = !stations.empty() ? commonSpan : shown ? shown->result.seconds : 0;
    if (seconds > 0) {
        most = std::min(most, widestPicture / seconds);
    }
    const int view = scroller->viewport()->width();
    // The time in the middle of the view is taken at the old zoom: with the bar at 1000, a view of
    // 800 and 10 pixels a second, it is (1000 + 400) / 10 = 140 s.
    const double centre =
        (scroller->horizontalScrollBar()->value() + view / 2.0) / picture->pixelsPerSecond();
    for (Waterfall* each : waterfalls()) {
        // Every row takes the same clamped zoom, so the rows stay lined up in time.
        each->setPixelsPerSecond(std::clamp(pixels, fewestPixelsPerSecond, most));
    }
    // The scroll area takes the new width at once, so that the centre can be kept.
    scroller->widget()->resize(
        std::max(widestWaterfall(), view),
        std::max(scroller->viewport()->height(), waterfallRows->minimumSizeHint().height()));
    // At the new zoom the same time goes back to the middle: at 20 pixels a second, 140 × 20 − 400
    // = 2400.
    scrollTo(static_cast<int>(std::lround(centre * picture->pixelsPerSecond())) - view / 2);
    // The label reads the zoom after clamping, which may differ from the one asked for.
    zoomShown->setText(tr("%1 pixels a second").arg(picture->pixelsPerSecond()));
}

void RecordingWindow::useSelectedFrame() {
    const int row = table->currentRow();
    // With several stations, the combined frame goes into the boxes with who heard it.
    if (!stations.empty()) {
        if (row >= 0 && row < static_cast<int>(together.size())) {
            takeCombined(together[static_cast<std::size_t>(row)], check::Heading::CheckTime);
        }
        return;
    }
    // A row out of range, as with none selected, does nothing.
    if (!shown || row < 0 || row >= static_cast<int>(shown->result.frames.size())) {
        return;
    }
    const morse::HeardFrame& frame = shown->result.frames[static_cast<std::size_t>(row)];
    // A stretch not decided as a frame is listed but refused here.
    if (!frame.decided) {
        tell(tr("This stretch was not decided as a frame of the beacon; it is not checked."), true);
        return;
    }
    const check::FrameTexts texts = boxTextsOf(frame);
    // Every character short of certain goes along: the dialog marks those below the
    // station's floor and Sharing holds back a frame that still has one unchecked.
    // The operator checks it when ready, as a frame typed in: the heading then shows the
    // Check's time, the record the time it was heard.
    dialog.takeHeardFrame(check::Frame{texts, heardTime(frame),
                                       check::FrameOrigin{check::FrameOrigin::Kind::Recording,
                                                          originName(), 0, frame.start},
                                       check::Heading::CheckTime},
                          heard::doubtsOf(frame, 1.0));
}

void RecordingWindow::checkAllFrames() {
    if (!stations.empty()) {
        // The list holds decided frames alone, in time order.
        for (const heard::FrameHeardTogether& frame : together) {
            // Each combined frame is taken and checked before the next, one block each, headed
            // with its frame's time.
            takeCombined(frame, check::Heading::FrameTime);
            dialog.OnCheck();
        }
        tell(tr("%n combined frame(s) checked; none is sent as this station's reception.", nullptr,
                static_cast<int>(together.size())),
             false);
        return;
    }
    if (!shown) {
        return;
    }
    // heard::framesToCheck picks and orders the frames to check; the count told is its size, not
    // the list's.
    const std::vector<const morse::HeardFrame*> inTime = heard::framesToCheck(shown->result.frames);
    // The origin's name is the same for every frame, so it is looked up once.
    const std::string file = originName();
    // Each block is headed with the time its frame was heard, as veskar-decode heads a log
    // line's (the Check's time when the recording's start is not known).
    for (const morse::HeardFrame* frame : inTime) {
        const check::FrameTexts texts = boxTextsOf(*frame);
        dialog.takeHeardFrame(check::Frame{texts, heardTime(*frame),
                                           check::FrameOrigin{check::FrameOrigin::Kind::Recording,
                                                              file, 0, frame->start}},
                              heard::doubtsOf(*frame, 1.0));
        dialog.OnCheck();
    }
    tell(tr("%n frame(s) checked.", nullptr, static_cast<int>(inTime.size())), false);
}

// Without a sound output the control stays, disabled, and says why.
void RecordingWindow::enablePlay(bool framesHeard) {
    // The sound output is looked at anew each time, so one that appears later enables the button
    // at the next fill.
    const QString missing = FramePlayer::unavailableReason();
    play->setEnabled(framesHeard && missing.isEmpty());
    const QString plays = stations.empty()
                              ? tr("Plays the selected frame's stretch of the recording")
                              : tr("Plays the selected frame's stretch of the recording of the "
                                   "station that heard it loudest");
    // Without a sound output, the tooltip and the accessible description say why.
    play->setToolTip(missing.isEmpty() ? plays : missing);
    play->setAccessibleDescription(play->toolTip());
}

void RecordingWindow::playSelectedFrame() {
    const int row = table->currentRow();
    // The button toggles: while a stretch plays, it stops it.
    if (player->playing()) {
        player->stop();
        play->setText(tr("&Play frame"));
        return;
    }
    if (!stations.empty()) {
        // With several stations, the row is a combined frame, played from the loudest copy.
        playLoudestCopy(row);
        return;
    }
    if (!shown || row < 0 || row >= static_cast<int>(shown->result.frames.size())) {
        return;
    }
    playStretch(shown->path, shown->result.frames[static_cast<std::size_t>(row)]);
}

// A combined frame is played as the station that heard it loudest recorded it.
void RecordingWindow::playLoudestCopy(int row) {
    if (row < 0 || row >= static_cast<int>(together.size())) {
        return;
    }
    const heard::FrameHeardTogether& frame = together[static_cast<std::size_t>(row)];
    const morse::HeardFrame* loudest = nullptr;
    const StationCopy* recorded = nullptr;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        // frameOfCopy is by station here, as combineStations maps it; −1 marks a station that did
        // not hear this frame.
        const int heardAt = frame.frameOfCopy[i];
        if (heardAt < 0) {
            continue;
        }
        const morse::HeardFrame& copy = stations[i].frames[static_cast<std::size_t>(heardAt)];
        // The highest SNR wins; on a tie the earlier station stays.
        if (loudest == nullptr || copy.snrDb > loudest->snrDb) {
            loudest = &copy;
            recorded = &stations[i];
        }
    }
    if (recorded != nullptr) {
        playStretch(QFile::decodeName(QByteArray::fromStdString(recorded->info.path)), *loudest);
    }
}

void RecordingWindow::playStretch(const QString& path, const morse::HeardFrame& frame) {
    try {
        // Half a second either side, so that the first and last dits are heard whole.
        morse::AudioStretch stretch = morse::readStretch(QFile::encodeName(path).toStdString(),
                                                         frame.start - 0.5, frame.end + 0.5);
        if (bandPass->isChecked()) {
            // The stretch is filtered around the frame's tone before it is normalised, so the
            // level is set on what will be heard.
            morse::bandPass(stretch, frame.toneHz, 150);
        }
        morse::normalise(stretch);
        QString problem;
        // On success the button turns into Stop until the player says it stopped.
        if (player->play(stretch, halfSpeed->isChecked(), problem)) {
            play->setText(tr("Sto&p"));
        } else {
            tell(problem, true);
        }
    } catch (const morse::AudioError& error) {
        // A file's name may hold anything: it is shown escaped, as every program prints it.
        tell(tr("\"%1\" could not be read as audio: %2")
                 .arg(QString::fromStdString(
                          text::printable(QDir::toNativeSeparators(path).toStdString())),
                      QString::fromStdString(text::printable(error.reason()))),
             true);
    }
}

void RecordingWindow::tell(const QString& text, bool failure) {
    message->setText(text);
    // A failure shows in the failure colour; anything else clears the style sheet.
    message->setStyleSheet(failure ? QStringLiteral("color: #b00000") : QString());
}

void RecordingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is placed only at its first show, so later shows keep it where the operator moved
    // it.
    if (!placed) {
        placed = true;
        fitIntoScreen();
    }
}

// Opens at a size that shows the waterfall and a dozen frames where the screen has room
// for it, never less than the window needs, over the dialog's middle and wholly on the
// dialog's screen (its frame too).
void RecordingWindow::fitIntoScreen() {
    // The dialog's screen, or the window's own when the dialog has none.
    QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : this->screen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(*this);
    // The room left inside the window's frame.
    const QSize room = available.size().shrunkBy(frame);
    // The roomy size, cut to the screen, but never under the window's minimum, which wins when the
    // screen is too small.
    const QSize size = roomySize.boundedTo(room).expandedTo(minimumSizeHint());
    resize(size);
    // The frame is included, centred on the dialog and pushed onto the screen: a frame 982 pixels
    // wide centred at x = 100 on a screen starting at 0 would start at −391 and is moved to 0. The
    // max keeps a window wider than the screen at the screen's left.
    QRect where(QPoint(), size.grownBy(frame));
    where.moveCenter(dialog.frameGeometry().center());
    where.moveLeft(std::clamp(where.left(), available.left(),
                              std::max(available.left(), available.right() + 1 - where.width())));
    where.moveTop(std::clamp(where.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - where.height())));
    // move places the frame's top left, which is why where counts the frame.
    QWidget::move(where.topLeft());
}

QString RecordingWindow::keyboardHelp() {
    // The text names the window's keys and mnemonics, so it follows the buttons' texts and
    // makeKeys.
    return tr(
        "The Recording window's keys:\n"
        "Ctrl+O or Alt+O opens a recording, or several stations' recordings of a pass "
        "chosen together; Alt+D opens a folder of them fetched by veskar-satnogs. Alt+S goes "
        "to the start (UTC), to type it when the file's name does not give it (of several, "
        "the first recording without one).\n"
        "Esc cancels a running decoding, or stops listening to a pass heard live (so does "
        "Alt+N, Cancel); with neither it closes the window, as Alt+C does.\n\n"
        "In the waterfall (Tab to it, or click it): Left and Right scroll a little, Page "
        "Up and Page Down a whole view, Home and End go to the start and the end; + and - "
        "zoom in and out (Ctrl++ and Ctrl+- anywhere in the window, Alt+I and Alt+T too); "
        "Up and Down select the frame before or after. Each frame is a numbered band, "
        "numbered as in the list; T1, T2… name the tracked tones.\n\n"
        "Alt+F, or Tab from the waterfall, goes to the list of frames: Up and Down select "
        "a frame and the waterfall shows it; Enter or Alt+U puts it into the dialog's boxes (Use "
        "this frame). Alt+A checks all frames in turn, each block headed with the time "
        "it was heard. Of several recordings, the list holds the combined frames: a "
        "character's tooltip says what each station heard there, and a combined frame is "
        "never sent as this station's reception.\n"
        "Alt+P plays the selected frame (Alt+H: at half speed, Alt+B: through a "
        "band-pass filter). F1 shows these keys.");
}

void RecordingWindow::showKeyboardHelp() {
    // When services.showHelp returns true, the dialog's About box follows.
    if (services.showHelp(this, keyboardHelp())) {
        dialog.OnAboutBox();
    }
}

// Any decoding still running is dropped: nothing of it reaches the window any more.
void RecordingWindow::dropDecoding() {
    // An idle job is kept as it is.
    if (!job->running()) {
        return;
    }
    job->cancel();
    // Emptied callbacks make any outcome the worker has already posted do nothing when it arrives.
    job->onProgress = {};
    job->onFinished = {};
    job->onAllFinished = {};
    job->deleteLater();  // it waits for its thread when it goes
    // A fresh job takes over, with the one-recording callbacks.
    makeJob();
}

std::vector<Waterfall*> RecordingWindow::waterfalls() const {
    // The main waterfall comes first; the first station's row is the main waterfall itself, so it
    // is not added twice.
    std::vector<Waterfall*> all{picture};
    for (const StationCopy& station : stations) {
        if (station.picture != nullptr && station.picture != picture) {
            all.push_back(station.picture);
        }
    }
    return all;
}

int RecordingWindow::widestWaterfall() const {
    // At least 1 pixel, even with no waterfall sized yet.
    int widest = 1;
    for (const Waterfall* each : waterfalls()) {
        widest = std::max(widest, each->minimumWidth());
    }
    return widest;
}

// Back to one waterfall: the rows of the stations go.
void RecordingWindow::clearStations() {
    for (const StationCopy& station : stations) {
        // The main waterfall is kept, so only the other stations' rows and scales are deleted.
        if (station.picture != picture) {
            delete station.scale;
            delete station.picture;
        }
    }
    stations.clear();
    // The main waterfall shows the time scale again; with stations only the last row shows it.
    picture->showTimeScale(true);
    copiesCombined.clear();
    stationOfCopy.clear();
    together.clear();
    stationsDecoded = 0;
    commonSpan = 0;
    start->setReadOnly(false);
    start->setAccessibleDescription(
        tr("Taken from a SatNOGS file name; type it for another recording"));
    // Back to one row's height and no scrolling up and down.
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setMinimumHeight(picture->minimumHeight() +
                               scroller->horizontalScrollBar()->sizeHint().height());
}

void RecordingWindow::openFolder(const QString& folder) {
    const QString shownFolder =
        QString::fromStdString(text::printable(QDir::toNativeSeparators(folder).toStdString()));
    std::vector<std::string> files;
    try {
        // recordingsInFolder may throw a filesystem_error, which is told with its code's message.
        files = heard::recordingsInFolder(QFile::encodeName(folder).toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        tell(tr("The folder \"%1\" cannot be read: %2")
                 .arg(shownFolder, QString::fromStdString(error.code().message())),
             true);
        return;
    }
    if (files.empty()) {
        tell(tr("The folder \"%1\" holds no recordings.").arg(shownFolder), true);
        return;
    }
    QStringList paths;
    for (const std::string& file : files) {
        paths << QFile::decodeName(QByteArray::fromStdString(file));
    }
    openFiles(paths);
}

void RecordingWindow::openFiles(const QStringList& paths) {
    // One path, or any while listening, goes through openFile, which refuses while listening.
    if (paths.size() == 1 || live) {
        openFile(paths.value(0));
        return;
    }
    dropDecoding();
    clearStations();
    player->stop();
    shown.reset();
    picture->showAnalysis(nullptr);
    for (const QString& path : paths) {
        StationCopy station;
        // describeRecording gives each file's station, start, end and any problem with them.
        station.info = heard::describeRecording(QFile::encodeName(path).toStdString());
        stations.push_back(std::move(station));
    }
    // The rows in order of start, as the pass was heard; those without one last.
    std::stable_sort(stations.begin(), stations.end(), [](const auto& a, const auto& b) {
        // A recording without a start compares as morse::latestUtc, so those go last, and the
        // stable sort keeps their order among themselves.
        return a.info.start.value_or(morse::latestUtc) < b.info.start.value_or(morse::latestUtc);
    });
    // The job gets the paths in sorted order, so each analysis's index is its station's place in
    // stations.
    QStringList inOrder;
    for (const StationCopy& station : stations) {
        inOrder << QFile::decodeName(QByteArray::fromStdString(station.info.path));
    }
    // With stations but nothing combined yet, the list is empty and the Heard by column shows.
    fillTable();
    startTime.reset();
    startProblem.clear();
    start->clear();
    fileName->setText(tr("%n recording(s) of a pass", nullptr, static_cast<int>(paths.size())));
    fileName->setAccessibleDescription(fileName->text());
    progress->setRange(0, 1000);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setValue(0);
    cancel->setEnabled(true);
    tell(tr("Decoding %n recording(s) one after another…", nullptr, static_cast<int>(paths.size())),
         false);
    // The station callbacks replace the one-recording ones; openFile puts those back.
    job->onFinished = [this](std::shared_ptr<const RecordingAnalysis> analysis) {
        takeStationAnalysis(std::move(analysis));
    };
    job->onAllFinished = [this] { showStations(); };
    job->start(inOrder);
}

void RecordingWindow::takeStationAnalysis(std::shared_ptr<const RecordingAnalysis> analysis) {
    const auto index = static_cast<std::size_t>(analysis->index);
    // An index outside the stations is ignored.
    if (index >= stations.size()) {
        return;
    }
    StationCopy& station = stations[index];
    // The decided frames and the stretches not decided go together, in time order, so combining
    // can still decide a stretch with the other copies.
    station.frames = analysis->result.frames;
    station.frames.insert(station.frames.end(), analysis->notFrames.begin(),
                          analysis->notFrames.end());
    std::stable_sort(station.frames.begin(), station.frames.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    station.analysis = std::move(analysis);
    ++stationsDecoded;
    tell(tr("Decoded %1 of %2 recordings…").arg(stationsDecoded).arg(stations.size()), false);
}

// Every recording decoded (or the decoding cancelled): the stations' rows, the combined frames.
void RecordingWindow::showStations() {
    cancel->setEnabled(false);
    // A cancel shows as fewer stations decoded than there are, or as a decoding marked cancelled.
    const bool cancelled = stationsDecoded < static_cast<int>(stations.size()) ||
                           std::any_of(stations.begin(), stations.end(), [](const auto& s) {
                               return s.analysis && s.analysis->result.cancelled;
                           });
    if (cancelled) {
        showCancelled();
    } else {
        progress->setValue(progress->maximum());
    }
    // Combining comes first, since the rows take their bands' numbers from the combined frames;
    // the list and the start box come last.
    combineStations();
    placeStationRows();
    fillTable();
    showStationWithoutStart();
    // Any recording not read, without a start, with a problem in its name, read in part or with
    // gaps shows the message in the failure colour, unless the decoding was cancelled.
    const bool failed = std::any_of(stations.begin(), stations.end(), [](const auto& s) {
        return !s.analysis || !s.analysis->error.isEmpty() || !s.info.start ||
               !s.info.problem.empty() || !s.analysis->result.problem.empty() ||
               !s.analysis->result.missing.empty();
    });
    tell(stationsMessage(), failed && !cancelled);
    emit decodingEnded();
}

// The stations with a start are the copies of their passes; each frame combined from them is
// a row of the list, and each frame of a station without a start a row of its own.
void RecordingWindow::combineStations() {
    // The lists are rebuilt from scratch, as they are again when a start is typed in.
    copiesCombined.clear();
    stationOfCopy.clear();
    together.clear();
    std::vector<double> ends;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const StationCopy& station = stations[i];
        // Only recordings read and with a start become copies; stationOfCopy maps each copy's
        // index to its station's.
        if (!station.analysis || !station.analysis->error.isEmpty() || !station.info.start) {
            continue;
        }
        const auto startUtc = static_cast<double>(*station.info.start);
        copiesCombined.push_back({text::printable(station.info.station), startUtc, station.frames});
        // A copy ends at the later of its start plus the seconds decoded and the end its info
        // gives, or 0 when none: starting at 1000 with 600 s decoded and an end of 1650, it ends
        // at 1650.
        ends.push_back(std::max(startUtc + station.analysis->result.seconds,
                                static_cast<double>(station.info.end.value_or(0))));
        stationOfCopy.push_back(static_cast<int>(i));
    }
    const morse::FrameLayout layout = heard::beaconLayout();
    for (heard::FrameHeardTogether& frame : heard::combinePasses(copiesCombined, ends, layout)) {
        // Undecided combined frames are not listed.
        if (!frame.combined.frame.decided) {
            continue;
        }
        // The copies' indices become the stations'.
        for (int& copy : frame.combined.copies) {
            // With stations A and C combined and B without a start, stationOfCopy is {0, 2}, so
            // copy 1 becomes station 2.
            copy = stationOfCopy[static_cast<std::size_t>(copy)];
        }
        for (auto& field : frame.combined.heardBy) {
            for (auto& character : field) {
                for (morse::Contribution& one : character) {
                    one.copy = stationOfCopy[static_cast<std::size_t>(one.copy)];
                }
            }
        }
        // frameOfCopy is rebuilt by station, one entry per station, with −1 for those not
        // combined.
        std::vector<int> frameOfStation(stations.size(), -1);
        for (std::size_t c = 0; c < frame.frameOfCopy.size(); ++c) {
            frameOfStation[static_cast<std::size_t>(stationOfCopy[c])] = frame.frameOfCopy[c];
        }
        frame.frameOfCopy = std::move(frameOfStation);
        together.push_back(std::move(frame));
    }
    // A station without a start cannot be placed on the pass's clock: its frames are its own.
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const StationCopy& station = stations[i];
        if (!station.analysis || !station.analysis->error.isEmpty() || station.info.start) {
            continue;
        }
        for (std::size_t f = 0; f < station.frames.size(); ++f) {
            if (!station.frames[f].decided) {
                continue;
            }
            heard::FrameHeardTogether alone;
            alone.combined.frame = station.frames[f];
            // NaN marks a frame off the pass's clock: fillCombinedRow, stationsMessage and
            // takeCombined test it.
            alone.combined.startUtc = std::numeric_limits<double>::quiet_NaN();
            alone.combined.copies = {static_cast<int>(i)};
            for (const morse::HeardField& field : station.frames[f].fields) {
                std::vector<std::vector<morse::Contribution>> who;
                for (const morse::HeardCharacter& character : field.characters) {
                    // Every character of it is heard by this station alone.
                    who.push_back({{static_cast<int>(i), character}});
                }
                alone.combined.heardBy.push_back(std::move(who));
            }
            alone.copiesOfPass = 1;
            alone.frameOfCopy.assign(stations.size(), -1);
            alone.frameOfCopy[i] = static_cast<int>(f);
            together.push_back(std::move(alone));
        }
    }
}

Waterfall* RecordingWindow::addStationRow(StationCopy& station) {
    // The row is added under the others and its scale into the scale column, where alignScales
    // places it.
    station.picture = new Waterfall(waterfallRows);
    waterfallRows->layout()->addWidget(station.picture);
    station.scale = new FrequencyScale(*station.picture, scaleColumn);
    connectWaterfall(station.picture);
    station.picture->show();
    station.scale->show();
    return station.picture;
}

// Each frequency scale beside its waterfall's row, as high as it.
// Many rows scroll up and down: the scales go with them.
void RecordingWindow::alignScales() {
    // The rows' widget moves up as the rows scroll, so each scale's top is that offset plus its
    // row's place: scrolled 120 down, a row at 200 gets its scale at 80.
    const int top = waterfallRows->y();
    frequencies->setGeometry(0, top + picture->y(), scaleColumn->width(), picture->height());
    for (const StationCopy& station : stations) {
        if (station.scale != nullptr) {
            station.scale->setGeometry(0, top + station.picture->y(), scaleColumn->width(),
                                       station.picture->height());
        }
    }
}

// A row a station that was read, on the pass's clock: from the earliest start to the latest
// end; a station without a start from the clock's beginning.
void RecordingWindow::placeStationRows() {
    // The pass starts at the earliest start of the recordings read.
    std::optional<morse::UtcSeconds> passStart;
    for (const StationCopy& station : stations) {
        if (station.analysis && station.analysis->error.isEmpty() && station.info.start) {
            passStart = std::min(passStart.value_or(*station.info.start), *station.info.start);
        }
    }
    const auto offsetOf = [&passStart](const StationCopy& station) {
        // Offsets are from the pass's start, and a station without one sits at 0; passStart is set
        // whenever a read station has a start, the only case where it is dereferenced.
        return station.info.start ? static_cast<double>(*station.info.start - *passStart) : 0.0;
    };
    // The span runs to the latest end: starts 30 s apart with 600 s and 500 s read give max(600,
    // 30 + 500) = 600.
    commonSpan = 0;
    for (const StationCopy& station : stations) {
        if (station.analysis && station.analysis->error.isEmpty()) {
            commonSpan = std::max(commonSpan, offsetOf(station) + station.analysis->result.seconds);
        }
    }
    Waterfall* previous = picture;
    bool first = true;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        StationCopy& station = stations[i];
        if (!station.analysis || !station.analysis->error.isEmpty()) {
            continue;
        }
        // A row stays the station's when the rows are placed anew (a start typed in).
        if (first) {
            // The first station read takes the main waterfall; later ones keep a row made before
            // or get a new one.
            station.picture = picture;
        } else if (station.picture == nullptr) {
            addStationRow(station);
        }
        if (!first) {
            // Each row is chained after the one above in the Tab order.
            QWidget::setTabOrder(previous, station.picture);
        }
        std::vector<Waterfall::Band> bands;
        for (std::size_t f = 0; f < station.frames.size(); ++f) {
            const morse::HeardFrame& frame = station.frames[f];
            int row = -1;
            for (std::size_t r = 0; r < together.size(); ++r) {
                // The row is the list's row that took this frame; when several do, the last wins.
                if (together[r].frameOfCopy[i] == static_cast<int>(f)) {
                    row = static_cast<int>(r);
                }
            }
            // A band is drawn for a decided frame or one a listed row took; stretches left
            // undecided and uncombined show none.
            if (frame.decided || row >= 0) {
                bands.push_back({frame.start, frame.end, frame.toneHz, frame.track, row});
            }
        }
        const QString name = QString::fromStdString(text::printable(station.info.station));
        station.picture->showAnalysis(station.analysis);
        station.picture->setStart(passStart);
        station.picture->showOnCommonClock(
            offsetOf(station), commonSpan, std::move(bands),
            station.info.start ? name : tr("%1 (no start)").arg(name));
        // Every row's time scale is turned off here, and only the last row's is turned back on
        // after the loop.
        station.picture->showTimeScale(false);
        previous = station.picture;
        first = false;
    }
    previous->showTimeScale(true);
    QWidget::setTabOrder(previous, table);
    // The first station's analysis is the shown one, or none when no recording was read.
    shown = first ? nullptr : stations.front().analysis;
    startTime = passStart;
    int height = 0;
    for (const Waterfall* each : waterfalls()) {
        height += each->minimumHeight();
    }
    // Three rows at least show; more scroll up and down, so that the window fits any screen.
    const auto rows = static_cast<int>(waterfalls().size());
    scroller->setVerticalScrollBarPolicy(rows > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Three rows show at least and the rest scroll: five rows of 150 pixels give 750 × 3 / 5 = 450
    // pixels, plus the scroll bar.
    scroller->setMinimumHeight(height * std::min(rows, shownRows) / rows +
                               scroller->horizontalScrollBar()->sizeHint().height());
    // The zoom is clamped again for the pass's span, and the rows are resized to it.
    setPixelsPerSecond(picture->pixelsPerSecond());
}

void RecordingWindow::fillCombinedRow(int row, const heard::FrameHeardTogether& frame) {
    const morse::CombinedFrame& combined = frame.combined;
    // NaN marks a frame of a recording without a start; such a row shows its offset instead of a
    // time.
    const bool timed = !std::isnan(combined.startUtc);
    const std::optional<morse::UtcSeconds> time =
        timed ? morse::timeInRecording(0, combined.startUtc) : std::nullopt;
    const QString when = time ? QString::fromStdString(morse::formatUtc(*time))
                              : tr("+%1 s").arg(combined.frame.start, 0, 'f', 1);
    QStringList names;
    // names go by station index, which is what copies and heardBy hold after combineStations.
    for (const StationCopy& station : stations) {
        names << QString::fromStdString(text::printable(station.info.station));
    }
    QStringList heardBy;
    for (const int copy : combined.copies) {
        heardBy << names.value(copy);
    }
    const HeardFrameText text = heardFrameText(combined.frame);
    auto* frameItem = new QTableWidgetItem(text.text);
    frameItem->setData(DoubtfulTextDelegate::MarksRole, text.marks);
    frameItem->setData(DoubtfulTextDelegate::CharacterTipsRole, characterTips(combined, names));
    frameItem->setToolTip(tr("Heard by %1").arg(heardBy.join(QStringLiteral(", "))) +
                          QLatin1Char('\n') +
                          (text.doubts.isEmpty() ? tr("Every character is sure")
                                                 : tr("Doubtful:\n%1").arg(text.doubts)));
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setToolTip(tr("Band %1 on the waterfall of each station that heard it").arg(row + 1));
    // "N of M": how many copies heard the frame, of those of the pass.
    auto* who =
        new QTableWidgetItem(timed ? tr("%1 of %2", "heard by so many of the stations of the pass")
                                         .arg(combined.copies.size())
                                         .arg(frame.copiesOfPass)
                                   : tr("no start"));
    who->setToolTip(timed ? heardBy.join(QLatin1Char('\n'))
                          : tr("%1: the recording has no start, so it is not combined")
                                .arg(heardBy.join(QStringLiteral(", "))));
    table->setItem(row, NumberColumn, number);
    table->setItem(row, TimeColumn, new QTableWidgetItem(when));
    table->setItem(row, FrameColumn, frameItem);
    table->setItem(row, SnrColumn,
                   new QTableWidgetItem(QString::number(combined.frame.snrDb, 'f', 1)));
    table->setItem(row, WpmColumn,
                   new QTableWidgetItem(QString::number(combined.frame.wpm, 'f', 1)));
    table->setItem(row, HeardByColumn, who);
}

// Each recording that could not be read, has no start or was read only in part, by name and
// reason, after how many frames were combined.
QString RecordingWindow::stationsMessage() const {
    // The frames of a recording without a start are listed, but not combined.
    const auto combined = std::count_if(together.begin(), together.end(), [](const auto& frame) {
        return !std::isnan(frame.combined.startUtc);
    });
    // The count leaves out the frames of recordings without a start, which are listed but not
    // combined.
    QStringList parts{
        tr("%n frame(s) combined from %1 of %2 recordings.", nullptr, static_cast<int>(combined))
            .arg(copiesCombined.size())
            .arg(stations.size())};
    for (const StationCopy& station : stations) {
        const QString file = QString::fromStdString(
            text::printable(QDir::toNativeSeparators(
                                QFile::decodeName(QByteArray::fromStdString(station.info.path)))
                                .toStdString()));
        const QString problem = QString::fromStdString(text::printable(station.info.problem));
        // First comes why a recording stopped short: not decoded, unreadable or cancelled.
        if (!station.analysis) {
            parts << tr("\"%1\" was not decoded (cancelled).").arg(file);
        } else if (!station.analysis->error.isEmpty()) {
            parts << station.analysis->error;
        } else if (station.analysis->result.cancelled) {
            parts << tr("Decoding of \"%1\" cancelled after %2 s.")
                         .arg(file, QString::number(station.analysis->result.seconds, 'f', 1));
        }
        // Only a recording that was read has more to say.
        if (!station.analysis || !station.analysis->error.isEmpty()) {
            continue;
        }
        if (!station.info.start) {
            const QString why =
                problem.isEmpty()
                    ? tr("its name gives none (satnogs_ID_TIME or veskar_TIME) and no metadata "
                         "lies beside it")
                    : problem;
            parts << tr("\"%1\" has no start (%2): it is left out of combining; type its start "
                        "in Start (UTC).")
                         .arg(file, why);
        } else if (!station.analysis->result.problem.empty()) {
            parts << tr("Only part of \"%1\" could be read: %2")
                         .arg(file, QString::fromStdString(station.analysis->result.problem));
        } else if (!problem.isEmpty()) {
            parts << tr("\"%1\": %2.").arg(file, problem);
        }
        const std::vector<morse::MissingAudio>& missing = station.analysis->result.missing;
        if (!missing.empty()) {
            parts << tr("\"%1\": %n stretch(es) without usable audio, the first %2; characters "
                        "there are doubtful.",
                        nullptr, static_cast<int>(missing.size()))
                         .arg(file, QString::fromStdString(morse::describe(missing.front())));
        }
    }
    return parts.join(QLatin1Char(' '));
}

int RecordingWindow::stationWithoutStart() const {
    // The first recording read that has no start, or −1 for none.
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (stations[i].analysis && stations[i].analysis->error.isEmpty() &&
            !stations[i].info.start) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The start box is for the first recording that has none; with every start known it shows the
// pass's start, which the recordings give.
void RecordingWindow::showStationWithoutStart() {
    const int without = stationWithoutStart();
    // With every start known, the box is read-only and shows the pass's start.
    start->setReadOnly(without < 0);
    if (without < 0) {
        start->setText(startTime ? QString::fromStdString(morse::formatUtc(*startTime))
                                 : QString());
        start->setAccessibleDescription(tr("The pass's start, from its recordings"));
        return;
    }
    start->clear();
    start->setAccessibleDescription(
        tr("The start of \"%1\", which its name and metadata do not give")
            .arg(QString::fromStdString(
                text::printable(stations[static_cast<std::size_t>(without)].info.path))));
}

bool RecordingWindow::stationStartEdited(const QString& text) {
    const int without = stationWithoutStart();
    // Nothing happens without such a recording or with an empty box.
    if (without < 0 || text.isEmpty()) {
        return false;
    }
    const morse::RecordingStart given = morse::startFromText(text.toStdString());
    if (!given.start) {
        tell(tr("\"%1\" is not a UTC time like 2026-03-14T09:26:53Z: %2.")
                 .arg(QString::fromStdString(text::printable(text.toStdString())),
                      QString::fromStdString(given.problem)),
             true);
        return false;
    }
    StationCopy& station = stations[static_cast<std::size_t>(without)];
    // The start typed is stored as the station's own and its problem cleared, so the message no
    // longer names it.
    station.info.start = given.start;
    station.info.problem.clear();
    // Everything is combined and placed anew with this start; rows already made are reused.
    combineStations();
    placeStationRows();
    fillTable();
    showStationWithoutStart();
    // The message stays in the failure colour while another recording still lacks a start, and the
    // box now offers that one.
    tell(stationsMessage(), stationWithoutStart() >= 0);
    return true;
}

// The combined frame into the boxes, with who heard it: the Check keeps it in the analysis
// and Sharing never posts it as this station's reception.
void RecordingWindow::takeCombined(const heard::FrameHeardTogether& frame, check::Heading heading) {
    const morse::CombinedFrame& combined = frame.combined;
    const check::FrameTexts texts = boxTextsOf(combined.frame);  // the frame's are views of these
    std::string files;
    std::vector<morse::Copy> named;
    for (const StationCopy& station : stations) {
        // The names go by station index, matching the remapped copies.
        named.push_back({text::printable(station.info.station), 0, {}});
    }
    for (const int copy : combined.copies) {
        // The files of the stations that heard the frame, joined by "; ".
        files += (files.empty() ? "" : "; ") + stations[static_cast<std::size_t>(copy)].info.path;
    }
    std::optional<std::time_t> time;
    // A frame off the pass's clock goes without a time.
    if (!std::isnan(combined.startUtc)) {
        if (const auto at = morse::timeInRecording(0, combined.startUtc)) {
            time = static_cast<std::time_t>(*at);
        }
    }
    check::FrameOrigin origin{check::FrameOrigin::Kind::Recording, files, 0, 0};
    origin.combinedFrom = heard::heardByText(frame, named);
    dialog.takeHeardFrame(check::Frame{texts, time, origin, heading},
                          heard::doubtsOf(combined.frame, 1.0));
}

RecordingWindow* recordingWindowOf(CBeaconDialog& dialog, Services& services) {
    // One window per dialog: a direct child already made is reused, else one is made.
    auto* window = dialog.findChild<RecordingWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return window != nullptr ? window : new RecordingWindow(dialog, services);
}

QList<QAction*> attachRecordingWindow(CBeaconDialog& dialog, Services& services) {
    auto open = [&dialog, &services] {
        RecordingWindow* window = recordingWindowOf(dialog, services);
        window->show();
        window->raise();
        window->activateWindow();
        // The file chooser opens as soon as the window shows.
        window->chooseFile();
    };
    auto* item = new QAction(RecordingWindow::tr("Open recording…\tCtrl+O"), &dialog);
    item->setObjectName(QStringLiteral("openRecordingItem"));
    // The shortcut works in the dialog; inside this window, its own Ctrl+O answers.
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QObject::connect(item, &QAction::triggered, &dialog, open);
    return {item};
}

}  // namespace ui
