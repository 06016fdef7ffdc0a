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

enum Column { NumberColumn, TimeColumn, FrameColumn, SnrColumn, WpmColumn, ColumnCount };

// The zoom stays between a whole pass on a screen and single dots, and the picture under
// the width a painter handles well.
constexpr double fewestPixelsPerSecond = 1;
constexpr double mostPixelsPerSecond = 200;
constexpr double widestPicture = 30000;
// The size the window opens at when the screen has room: the waterfall and a dozen frames.
constexpr QSize roomySize(980, 700);
// The list shows at least a few frames under its header.
constexpr int fewestRowsShown = 3;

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
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 8,
                QLabel::sizeHint().height()};
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

}  // namespace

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
    delete job;
}

void RecordingWindow::makeJob() {
    job = new RecordingJob(this);
    // A pipe's length is unknown: the bar then only shows that decoding goes on.
    job->onProgress = [this](double part) {
        if (part < 0) {
            progress->setRange(0, 0);
        } else {
            progress->setValue(static_cast<int>(part * 1000));
        }
    };
    job->onFinished = [this](std::shared_ptr<const RecordingAnalysis> analysis) {
        showAnalysis(std::move(analysis));
    };
}

void RecordingWindow::makeTable() {
    table = new QTableWidget(0, ColumnCount, this);
    table->setHorizontalHeaderLabels(
        {tr("No."), tr("Time (UTC)"), tr("Frame"), tr("SNR (dB)"), tr("WPM")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(FrameColumn, QHeaderView::Stretch);
    table->setItemDelegateForColumn(FrameColumn, new DoubtfulTextDelegate(table));
    table->setAccessibleName(tr("Frames heard"));
    table->setAccessibleDescription(
        tr("Enter or a double-click puts the frame into the boxes; doubtful characters are "
           "marked, their runner-up in the row's tooltip; the number is the frame's band on "
           "the waterfall"));
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            fewestRowsShown * table->verticalHeader()->defaultSectionSize() + 4);
    connect(table, &QTableWidget::activated, this, &RecordingWindow::useSelectedFrame);
    connect(table, &QTableWidget::currentCellChanged, this, &RecordingWindow::showFrameInWaterfall);
}

QWidget* RecordingWindow::makeFileRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    openButton = namedButton(tr("&Open…"), tr("Open a recording"), row);
    connect(openButton, &QPushButton::clicked, this, &RecordingWindow::chooseFile);
    fileName = new ElidedLabel(tr("No recording"), row);
    fileName->setAccessibleName(tr("Recording file"));
    fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    start = new QLineEdit(row);
    start->setPlaceholderText(
        tr("YYYY-MM-DDTHH:MM:SSZ", "the form of a UTC time, as typed; keep the letters T and Z"));
    start->setAccessibleName(tr("Start of the recording, UTC"));
    start->setAccessibleDescription(
        tr("Taken from a SatNOGS file name; type it for another recording"));
    start->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00T00:00:00Z")) +
                           16);
    connect(start, &QLineEdit::editingFinished, this, &RecordingWindow::startEdited);
    auto* startLabel = new QLabel(tr("&Start (UTC):"), row);
    startLabel->setBuddy(start);
    layout->addWidget(openButton);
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
    picture = new Waterfall(area);
    scroller = new QScrollArea(area);
    scroller->setWidget(picture);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);  // the scale beside it lines up with its top
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setMinimumHeight(picture->minimumHeight() +
                               scroller->horizontalScrollBar()->sizeHint().height());
    frequencies = new FrequencyScale(*picture, area);
    layout->addWidget(frequencies);
    layout->addWidget(scroller, 1);
    connect(picture, &Waterfall::frameClicked, this, &RecordingWindow::selectRow);
    connect(picture, &Waterfall::moveAsked, this, &RecordingWindow::followKey);
    // The focus frame stays round the part that shows.
    connect(scroller->horizontalScrollBar(), &QScrollBar::valueChanged, picture,
            [this] { picture->update(); });
    return area;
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
    connect(zoomIn, &QPushButton::clicked, this, [this] { zoomBy(2); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { zoomBy(0.5); });
    zoomShown = new QLabel(row);
    progress = new QProgressBar(row);
    progress->setRange(0, 1000);
    progress->setTextVisible(true);
    progress->setAccessibleName(tr("Decoding progress"));
    cancel = namedButton(tr("Ca&ncel"), tr("Cancel the decoding"), row);
    cancel->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &RecordingWindow::cancelDecoding);
    layout->addWidget(zoomIn);
    layout->addWidget(zoomOut);
    layout->addWidget(zoomShown);
    layout->addStretch(1);
    layout->addWidget(progress);
    layout->addWidget(cancel);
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
    useFrame->setEnabled(false);
    checkAll->setEnabled(false);
    play = namedButton(tr("&Play frame"), tr("Play the selected frame"), row);
    halfSpeed = new QCheckBox(tr("&Half speed"), row);
    halfSpeed->setAccessibleName(tr("Play at half speed"));
    bandPass = new QCheckBox(tr("&Band-pass"), row);
    bandPass->setAccessibleName(tr("Play through a band-pass filter around the tone"));
    bandPass->setChecked(true);
    play->setEnabled(false);
    connect(play, &QPushButton::clicked, this, &RecordingWindow::playSelectedFrame);
    connect(player, &FramePlayer::stopped, this, [this] { play->setText(tr("&Play frame")); });
    connect(useFrame, &QPushButton::clicked, this, &RecordingWindow::useSelectedFrame);
    connect(checkAll, &QPushButton::clicked, this, &RecordingWindow::checkAllFrames);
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
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    shortcut(QKeySequence::HelpContents, [this] { showKeyboardHelp(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { chooseFile(); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomBy(2); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomBy(0.5); });
}

// Top to bottom as the window reads; from the waterfall, Tab goes to the list of frames.
void RecordingWindow::orderTabs() {
    const std::vector<QWidget*> order{openButton, start,     cancel,   picture,
                                      table,      message,   useFrame, checkAll,
                                      play,       halfSpeed, bandPass, closeButton};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Esc stops a decoding that runs, as Cancel does; with none running it closes the window,
// as a dialog's Esc would.
void RecordingWindow::escape() {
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
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open recording"), QString(),
                                     tr("Recordings (*.wav *.flac *.ogg *.oga);;All files (*)"));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void RecordingWindow::openFile(const QString& path) {
    if (live) {
        tell(tr("Stop listening before opening a recording: the pass heard now is shown "
                "until then."),
             true);
        return;
    }
    if (job->running()) {
        // The earlier decoding is dropped: nothing of it reaches the window any more.
        job->cancel();
        job->onProgress = {};
        job->onFinished = {};
        job->deleteLater();  // it waits for its thread when it goes
        makeJob();
    }
    // The frames of the earlier recording go: none of them may reach the boxes now.
    shown.reset();
    picture->showAnalysis(nullptr);
    fillTable();
    // A file's name may hold anything: it is shown escaped, as every program prints it.
    const QString printablePath =
        QString::fromStdString(text::printable(QDir::toNativeSeparators(path).toStdString()));
    fileName->setText(printablePath);
    fileName->setAccessibleDescription(printablePath);
    const morse::RecordingStart named =
        morse::recordingStart(QFile::encodeName(path).toStdString());
    startTime = named.start;
    start->setText(startTime ? QString::fromStdString(morse::formatUtc(*startTime)) : QString());
    picture->setStart(startTime);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setValue(0);
    cancel->setEnabled(true);
    const QString name =
        QString::fromStdString(text::printable(QFileInfo(path).fileName().toStdString()));
    startProblem = named.problem.empty()
                       ? QString()
                       : tr("The time in the name of \"%1\" cannot be used (%2): give the "
                            "start of the recording, or its frames go without a time.")
                             .arg(name, QString::fromStdString(named.problem));
    tell(startProblem.isEmpty() ? tr("Decoding \"%1\"…").arg(name) : startProblem,
         !startProblem.isEmpty());
    job->start(path);
}

void RecordingWindow::cancelDecoding() {
    if (live) {
        emit stopListeningAsked();
        return;
    }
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
    job->cancel();
    player->stop();
    event->accept();
}

void RecordingWindow::showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis) {
    cancel->setEnabled(false);
    shown = std::move(analysis);
    picture->showAnalysis(shown);
    fillTable();
    // A file's name may hold anything: it is shown escaped, as every program prints it.
    const QString file = QString::fromStdString(
        text::printable(QDir::toNativeSeparators(shown->path).toStdString()));
    progress->setRange(0, 1000);
    if (shown->result.cancelled) {
        showCancelled();
    }
    if (!shown->error.isEmpty()) {
        tell(shown->error, true);
    } else if (!shown->result.problem.empty()) {
        tell(tr("Only part of \"%1\" could be read: %2")
                 .arg(file, QString::fromStdString(shown->result.problem)),
             true);
    } else if (!shown->result.missing.empty()) {
        if (!shown->result.cancelled) {
            progress->setValue(progress->maximum());
        }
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
    if (!startProblem.isEmpty() && shown->error.isEmpty()) {
        tell(message->text() + QLatin1Char(' ') + startProblem, true);
    }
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
    table->setRowCount(0);
    const auto frames = shown ? shown->result.frames : std::vector<morse::HeardFrame>{};
    table->setRowCount(static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        fillRow(static_cast<int>(i), frames[i]);
    }
    table->resizeColumnToContents(NumberColumn);
    table->resizeColumnToContents(TimeColumn);
    useFrame->setEnabled(!frames.empty());
    checkAll->setEnabled(!frames.empty());
    enablePlay(!frames.empty() && !live);
    if (!frames.empty()) {
        table->setCurrentCell(0, FrameColumn);
    }
}

void RecordingWindow::fillRow(int row, const morse::HeardFrame& frame) {
    const std::optional<std::time_t> time = heardTime(frame);
    const QString when = time ? QString::fromStdString(morse::formatUtc(*time))
                              : tr("+%1 s").arg(frame.start, 0, 'f', 1);
    const HeardFrameText text = heardFrameText(frame);
    auto* frameItem = new QTableWidgetItem(text.text);
    frameItem->setData(DoubtfulTextDelegate::MarksRole, text.marks);
    const QString heardOn = tr("Track T%1, %2 Hz").arg(frame.track).arg(std::lround(frame.toneHz));
    frameItem->setToolTip(heardOn + QLatin1Char('\n') +
                          (text.doubts.isEmpty() ? tr("Every character is sure")
                                                 : tr("Doubtful:\n%1").arg(text.doubts)));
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
    if (job->running()) {
        // A recording still decoding is dropped, as when another is opened.
        job->cancel();
        job->onProgress = {};
        job->onFinished = {};
        job->deleteLater();
        makeJob();
    }
    player->stop();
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
    start->setReadOnly(true);
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setFormat(tr("Listening"));
    cancel->setEnabled(true);
    cancel->setAccessibleName(tr("Stop listening"));
    tell(tr("Listening to %1; frames join the list as they are decided.").arg(source), false);
}

void RecordingWindow::addHeard(const HeardSoFar& heard) {
    if (!live) {
        return;
    }
    if (heard.start && !startTime) {
        startTime = heard.start;
        start->setText(QString::fromStdString(morse::formatUtc(*startTime)));
        picture->setStart(startTime);
    }
    morse::SpectrogramImage& image = live->spectrogram;
    if (image.rows == 0 && heard.columns.rows > 0) {
        image.columnsPerSecond = heard.columns.columnsPerSecond;
        image.lowHz = heard.columns.lowHz;
        image.highHz = heard.columns.highHz;
        image.rows = heard.columns.rows;
    }
    image.db.insert(image.db.end(), heard.columns.db.begin(), heard.columns.db.end());
    live->tone.insert(live->tone.end(), heard.tone.begin(), heard.tone.end());
    live->result.seconds = heard.seconds;
    growWaterfall();
    for (const morse::HeardFrame& frame : heard.frames) {
        live->result.frames.push_back(frame);
        const int row = table->rowCount();
        table->insertRow(row);
        fillRow(row, frame);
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
    const check::FrameTexts texts = boxTextsOf(frame);  // the frame's texts are views of these
    dialog.takeHeardFrame(check::Frame{texts, heardTime(frame),
                                       check::FrameOrigin{check::FrameOrigin::Kind::Recording,
                                                          originName(), 0, frame.start}},
                          heard::doubtsOf(frame, 1.0));
    dialog.OnCheck();
}

// The pass heard becomes the window's recording: its file plays and reopens as any other.
void RecordingWindow::endLive(const ListeningOutcome& outcome) {
    if (!live) {
        return;
    }
    live->result.missing = outcome.missing;
    if (!outcome.recordings.isEmpty()) {
        live->path = outcome.recordings.front();
    }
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
        tell(outcome.problem + QLatin1Char(' ') + heardText + QLatin1Char(' ') + kept, true);
    }
    emit decodingEnded();
}

void RecordingWindow::startEdited() {
    const QString text = start->text().trimmed();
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
        return;
    }
    picture->setStart(startTime);
    const int row = table->currentRow();
    fillTable();
    table->setCurrentCell(row, FrameColumn);
}

// A click on a band selects its frame; the focus stays where the click put it.
void RecordingWindow::selectRow(int row) {
    table->setCurrentCell(row, FrameColumn);
}

// The waterfall shows the selected frame's band: when it is not all in view, it is brought
// to the middle (or its start to the left edge, when it is wider than the view).
void RecordingWindow::showFrameInWaterfall(int row) {
    picture->selectFrame(row);
    const QRect band = picture->bandOf(row);
    if (band.isEmpty()) {
        return;
    }
    const int shownFrom = scroller->horizontalScrollBar()->value();
    const int viewWidth = scroller->viewport()->width();
    if (band.left() >= shownFrom && band.right() < shownFrom + viewWidth) {
        return;
    }
    const int margin = viewWidth / 10;
    scrollTo(band.width() + 2 * margin <= viewWidth ? band.center().x() - viewWidth / 2
                                                    : band.left() - margin);
}

void RecordingWindow::scrollTo(int x) {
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
    if (shown && shown->result.seconds > 0) {
        most = std::min(most, widestPicture / shown->result.seconds);
    }
    const int view = scroller->viewport()->width();
    const double centre =
        (scroller->horizontalScrollBar()->value() + view / 2.0) / picture->pixelsPerSecond();
    picture->setPixelsPerSecond(std::clamp(pixels, fewestPixelsPerSecond, most));
    // The scroll area takes the new width at once, so that the centre can be kept.
    scroller->widget()->resize(std::max(picture->minimumWidth(), view),
                               scroller->viewport()->height());
    scrollTo(picture->xOf(centre) - view / 2);
    zoomShown->setText(tr("%1 pixels a second").arg(picture->pixelsPerSecond()));
}

void RecordingWindow::useSelectedFrame() {
    const int row = table->currentRow();
    if (!shown || row < 0 || row >= static_cast<int>(shown->result.frames.size())) {
        return;
    }
    const morse::HeardFrame& frame = shown->result.frames[static_cast<std::size_t>(row)];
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
    if (!shown) {
        return;
    }
    const std::vector<const morse::HeardFrame*> inTime = heard::framesToCheck(shown->result.frames);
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
    const QString missing = FramePlayer::unavailableReason();
    play->setEnabled(framesHeard && missing.isEmpty());
    play->setToolTip(missing.isEmpty() ? tr("Plays the selected frame's stretch of the recording")
                                       : missing);
    play->setAccessibleDescription(play->toolTip());
}

void RecordingWindow::playSelectedFrame() {
    const int row = table->currentRow();
    if (player->playing()) {
        player->stop();
        play->setText(tr("&Play frame"));
        return;
    }
    if (!shown || row < 0 || row >= static_cast<int>(shown->result.frames.size())) {
        return;
    }
    const morse::HeardFrame& frame = shown->result.frames[static_cast<std::size_t>(row)];
    try {
        // Half a second either side, so that the first and last dits are heard whole.
        morse::AudioStretch stretch = morse::readStretch(
            QFile::encodeName(shown->path).toStdString(), frame.start - 0.5, frame.end + 0.5);
        if (bandPass->isChecked()) {
            morse::bandPass(stretch, frame.toneHz, 150);
        }
        morse::normalise(stretch);
        QString problem;
        if (player->play(stretch, halfSpeed->isChecked(), problem)) {
            play->setText(tr("Sto&p"));
        } else {
            tell(problem, true);
        }
    } catch (const morse::AudioError& error) {
        // A file's name may hold anything: it is shown escaped, as every program prints it.
        tell(tr("\"%1\" could not be read as audio: %2")
                 .arg(QString::fromStdString(
                          text::printable(QDir::toNativeSeparators(shown->path).toStdString())),
                      QString::fromStdString(text::printable(error.reason()))),
             true);
    }
}

void RecordingWindow::tell(const QString& text, bool failure) {
    message->setText(text);
    message->setStyleSheet(failure ? QStringLiteral("color: #b00000") : QString());
}

void RecordingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed) {
        placed = true;
        fitIntoScreen();
    }
}

// Opens at a size that shows the waterfall and a dozen frames where the screen has room
// for it, never less than the window needs, over the dialog's middle and wholly on the
// dialog's screen (its frame too).
void RecordingWindow::fitIntoScreen() {
    QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : this->screen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(*this);
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = roomySize.boundedTo(room).expandedTo(minimumSizeHint());
    resize(size);
    QRect where(QPoint(), size.grownBy(frame));
    where.moveCenter(dialog.frameGeometry().center());
    where.moveLeft(std::clamp(where.left(), available.left(),
                              std::max(available.left(), available.right() + 1 - where.width())));
    where.moveTop(std::clamp(where.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - where.height())));
    QWidget::move(where.topLeft());
}

QString RecordingWindow::keyboardHelp() {
    return tr(
        "The Recording window's keys:\n"
        "Ctrl+O or Alt+O opens a recording; Alt+S goes to its start (UTC), to type it "
        "when the file's name does not give it.\n"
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
        "it was heard.\n"
        "Alt+P plays the selected frame (Alt+H: at half speed, Alt+B: through a "
        "band-pass filter). F1 shows these keys.");
}

void RecordingWindow::showKeyboardHelp() {
    if (services.showHelp(this, keyboardHelp())) {
        dialog.OnAboutBox();
    }
}

RecordingWindow* recordingWindowOf(CBeaconDialog& dialog, Services& services) {
    auto* window = dialog.findChild<RecordingWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return window != nullptr ? window : new RecordingWindow(dialog, services);
}

QList<QAction*> attachRecordingWindow(CBeaconDialog& dialog, Services& services) {
    auto open = [&dialog, &services] {
        RecordingWindow* window = recordingWindowOf(dialog, services);
        window->show();
        window->raise();
        window->activateWindow();
        window->chooseFile();
    };
    auto* item = new QAction(RecordingWindow::tr("Open recording…\tCtrl+O"), &dialog);
    item->setObjectName(QStringLiteral("openRecordingItem"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QObject::connect(item, &QAction::triggered, &dialog, open);
    return {item};
}

}  // namespace ui
