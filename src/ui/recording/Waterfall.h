// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "morse/RecordingTime.h"
#include "ui/recording/RecordingJob.h"

namespace ui {

// The waterfall of a whole recording: time from left to right at a chosen number of pixels
// a second, frequency upwards, every tracked tone drawn over it (each track a colour, named
// "T1", "T2"… where it starts) and every frame heard marked by a band in its track's colour,
// numbered as the list of frames numbers it. Under the spectrum a time scale gives the time
// from the start (mm:ss) and, when the recording's start is known, the time of day in UTC.
// It grows with the space it is given. A click selects the frame there; with the keyboard
// focus (a frame drawn round it) its keys ask the window to scroll, zoom or select a frame.
// One of several stations' recordings of a pass is drawn on the pass's common clock (its
// recording placed by its start), its station named at the left, and its bands numbered as
// the list numbers the combined frames they are part of.
class Waterfall : public QWidget {
    Q_OBJECT

  public:
    // What a key asks of the window that shows the waterfall.
    enum class Move {
        StepBack,
        StepOn,
        PageBack,
        PageOn,
        ToStart,
        ToEnd,
        ZoomIn,
        ZoomOut,
        PreviousFrame,
        NextFrame
    };
    Q_ENUM(Move)

    // A frame's band: where and on which tone it was heard, and its row in the list of
    // frames (-1: none, then it is drawn without a number and a click on it selects nothing).
    struct Band {
        double start = 0;  // seconds into the recording
        double end = 0;
        double toneHz = 0;
        int track = 0;
        int row = -1;
    };

    explicit Waterfall(QWidget* parent = nullptr);

    void showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis);
    // The analysis shown has grown at its end (a pass heard live): only the new columns are
    // drawn, against the noise floor of the latest ones.
    void analysisGrew();
    void setPixelsPerSecond(double pixels);
    double pixelsPerSecond() const { return scale; }
    // The recording's start: the time scale then also gives the time of day.
    void setStart(std::optional<morse::UtcSeconds> start);
    // One copy of several: the recording begins offsetSeconds after the pass's clock starts,
    // the picture spans spanSeconds of that clock, the bands are those given, and the station
    // is named at the left of the part in view.
    void showOnCommonClock(double offsetSeconds, double spanSeconds, std::vector<Band> given,
                           const QString& stationName);
    void selectFrame(int index);
    int selectedFrame() const { return selected; }
    // The spectrogram at the chosen zoom, one pixel a row of frequencies high.
    const QImage& image() const { return picture; }
    // Whether the time scale is drawn under the spectrum (by default); of a pass's rows only
    // the last has it, as they share one clock.
    void showTimeScale(bool shown);
    // Where a time into the recording lies, in the widget's pixels.
    int xOf(double seconds) const;
    // Where a frequency lies, in the widget's pixels; the spectrum's band when none is shown.
    double yOf(double hz) const;
    double lowestHz() const;
    double highestHz() const;
    // The band of the list's row, in the widget's pixels; empty when it has none here.
    QRect bandOf(int row) const;
    // The spectrum's height: the widget's less the time scale under it.
    int spectrumHeight() const;
    // Where each time-scale mark stands at the zoom: seconds from the start, every so many.
    double secondsBetweenMarks() const;

  signals:
    void frameClicked(int index);
    void moveAsked(ui::Waterfall::Move move);
    // Its height, or what it shows, changed: a scale beside it draws anew.
    void scaleChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void render();
    void paintColumns(int fromX, int toX, float floor);
    int timeScaleHeight() const;
    int lowestSpectrum() const;
    void paintTracks(QPainter& painter) const;
    void paintFrames(QPainter& painter) const;
    void paintTimeScale(QPainter& painter, const QRect& exposed) const;
    void paintFocusFrame(QPainter& painter) const;
    void paintStation(QPainter& painter) const;
    std::vector<Band> bands() const;
    QRect bandRect(const Band& band) const;
    double shownSeconds() const;

    std::shared_ptr<const RecordingAnalysis> shown;
    std::optional<morse::UtcSeconds> startTime;
    QImage picture;
    double scale = 10;
    int selected = -1;           // the list's row
    double offset = 0;           // of the recording on the common clock, in seconds
    std::optional<double> span;  // of the common clock; else the recording's
    std::optional<std::vector<Band>> bandsGiven;  // else each frame of the recording, in order
    QString station;
    bool timeScaleShown = true;
};

// The frequency scale beside a waterfall, in Hz, level with its spectrum: it stays in place
// while the waterfall scrolls.
class FrequencyScale : public QWidget {
    Q_OBJECT

  public:
    explicit FrequencyScale(const Waterfall& waterfall, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Waterfall& waterfall;
};

}  // namespace ui
