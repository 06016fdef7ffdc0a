// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "check/Frame.h"
#include "heard/Copies.h"
#include "morse/RecordingTime.h"
#include "ui/recording/RecordingJob.h"
#include "ui/recording/Waterfall.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace ui {

class CBeaconDialog;
class FramePlayer;
class Services;
struct HeardSoFar;
struct ListeningOutcome;

// A recording of a pass: decoded off the UI thread with progress and Cancel, shown as a
// waterfall and as the list of frames heard, with every doubtful character marked. A frame
// goes into the dialog's boxes ("Use this frame"), or every frame is checked in turn
// ("Check all frames"). A window of its own beside the dialog, not modal; closing it
// stops the decoding. Esc cancels a running decoding, else closes the window; F1 names its
// keys.
// Several stations' recordings of a pass (files chosen together, or a folder fetched by
// veskar-satnogs) are shown as one waterfall row per station on the pass's common clock, and
// the list holds the frames combined from their copies, each with who heard it ("2 of 3") and
// what each station heard of every character in its tooltip. A combined frame is checked with
// its contributors and never posted as this station's reception.
// It also shows a pass as it is heard (the Listen window feeds it): the waterfall grows and
// follows the newest audio, frames join the list as they are decided, and each may be
// checked at once; when listening ends, the recording made of it is the window's file.
class RecordingWindow : public QWidget {
    Q_OBJECT

  public:
    RecordingWindow(CBeaconDialog& dialog, Services& services);
    ~RecordingWindow() override;

    // Starts decoding path, after any decoding still running is stopped.
    void openFile(const QString& path);
    // Starts decoding several recordings of a pass, one after another; one path is openFile.
    void openFiles(const QStringList& paths);
    // The recordings of a folder fetched by veskar-satnogs, each named by its metadata.
    void openFolder(const QString& folder);
    void chooseFile();
    void chooseFolder();
    void cancelDecoding();
    bool decoding() const { return job->running(); }
    // A pass heard live from source: what the window showed goes, and nothing can be opened
    // until endLive.
    void beginLive(const QString& source);
    void addHeard(const HeardSoFar& heard);
    void endLive(const ListeningOutcome& outcome);
    bool showingLive() const { return live != nullptr; }
    // Whether each frame decided while listening is checked in the dialog at once, headed
    // with the time it was heard (and so sent when the station sends every Check).
    void setCheckingAsHeard(bool check) { checkingAsHeard = check; }

    // What F1 shows: the window's keys.
    static QString keyboardHelp();
    void showKeyboardHelp();

    // The frame selected in the list into the dialog's boxes, the dialog brought forward.
    void useSelectedFrame();
    // A Check of every frame in time order, as if each were typed and checked.
    void checkAllFrames();
    void setPixelsPerSecond(double pixels);
    // Plays the selected frame's stretch of the recording, or stops the playing.
    void playSelectedFrame();

    QTableWidget* frameTable() const { return table; }
    Waterfall* waterfall() const { return picture; }
    // One a station when several recordings are shown (the first is waterfall()).
    std::vector<Waterfall*> waterfalls() const;
    QLabel* messageLine() const { return message; }
    QLineEdit* startEntry() const { return start; }
    QPushButton* cancelButton() const { return cancel; }
    QScrollArea* waterfallArea() const { return scroller; }
    QPushButton* playButton() const { return play; }
    QProgressBar* progressBar() const { return progress; }
    const RecordingAnalysis* analysis() const { return shown.get(); }

  signals:
    void decodingEnded();
    // Cancel, Esc or closing the window while a pass is heard live.
    void stopListeningAsked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // One station's recording of several shown together.
    struct StationCopy {
        heard::RecordingInfo info;
        std::shared_ptr<const RecordingAnalysis> analysis;
        std::vector<morse::HeardFrame> frames;  // decided and not, in the order heard
        Waterfall* picture = nullptr;
        FrequencyScale* scale = nullptr;
    };

    void makeJob();
    void dropDecoding();
    void showingOneRecording();
    void clearStations();
    void takeStationAnalysis(std::shared_ptr<const RecordingAnalysis> analysis);
    void showStations();
    void combineStations();
    void placeStationRows();
    Waterfall* addStationRow(StationCopy& station);
    void alignScales();
    void fillCombinedRow(int row, const heard::FrameHeardTogether& frame);
    QString stationsMessage() const;
    int stationWithoutStart() const;
    void showStationWithoutStart();
    bool stationStartEdited(const QString& text);
    void takeCombined(const heard::FrameHeardTogether& frame, check::Heading heading);
    int widestWaterfall() const;
    QWidget* makeFileRow();
    QWidget* makeWaterfall();
    void connectWaterfall(Waterfall* row);
    QWidget* makeZoomRow();
    QWidget* makeButtonRow();
    void makeTable();
    void makeKeys();
    void orderTabs();
    void fitIntoScreen();
    void escape();
    void followKey(Waterfall::Move move);
    void scrollTo(int x);
    void showFrameInWaterfall(int row);
    void showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis);
    void fillTable();
    void fillRow(int row, const morse::HeardFrame& frame);
    void growWaterfall();
    void checkHeardFrame(const morse::HeardFrame& frame);
    std::string originName() const;
    void startEdited();
    void selectRow(int row);
    void zoomBy(double factor);
    std::optional<std::time_t> heardTime(const morse::HeardFrame& frame) const;
    void enablePlay(bool framesHeard);
    void playLoudestCopy(int row);
    void playStretch(const QString& path, const morse::HeardFrame& frame);
    void tell(const QString& text, bool failure);
    void showCancelled();

    CBeaconDialog& dialog;
    Services& services;
    bool placed = false;  // put on the screen once, when first shown
    RecordingJob* job = nullptr;
    std::shared_ptr<const RecordingAnalysis> shown;
    // The pass being heard, shown as it grows; nothing when a recording is shown.
    std::shared_ptr<RecordingAnalysis> live;
    QString liveSource;
    bool checkingAsHeard = false;
    std::optional<morse::UtcSeconds> startTime;
    QString startProblem;  // why the file's name gives no start, when it names one
    QLabel* fileName = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* zoomIn = nullptr;
    QPushButton* zoomOut = nullptr;
    QLineEdit* start = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* cancel = nullptr;
    QScrollArea* scroller = nullptr;
    Waterfall* picture = nullptr;
    FrequencyScale* frequencies = nullptr;
    QWidget* waterfallRows = nullptr;  // in the scroll area: a waterfall a station
    QWidget* scaleColumn = nullptr;    // beside it: their frequency scales
    // Several recordings of a pass; empty when one recording (or a live pass) is shown.
    std::vector<StationCopy> stations;
    int stationsDecoded = 0;
    double commonSpan = 0;                    // seconds of the pass's common clock the rows span
    std::vector<morse::Copy> copiesCombined;  // the stations with a start, as combined
    std::vector<int> stationOfCopy;           // copiesCombined's index to stations'
    std::vector<heard::FrameHeardTogether> together;  // the list's rows; copies are stations'
    QPushButton* folderButton = nullptr;
    QLabel* zoomShown = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* useFrame = nullptr;
    QPushButton* checkAll = nullptr;
    QLabel* message = nullptr;
    FramePlayer* player = nullptr;
    QPushButton* play = nullptr;
    QCheckBox* halfSpeed = nullptr;
    QCheckBox* bandPass = nullptr;
    QPushButton* closeButton = nullptr;
};

// The window-menu item "Open recording…" (Ctrl+O): it opens the Recording window, made on
// first use, and asks for a file.
QList<QAction*> attachRecordingWindow(CBeaconDialog& dialog, Services& services);
// The dialog's Recording window, made when there is none.
RecordingWindow* recordingWindowOf(CBeaconDialog& dialog, Services& services);

}  // namespace ui
