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

    explicit Waterfall(QWidget* parent = nullptr);

    void showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis);
    // The analysis shown has grown at its end (a pass heard live): only the new columns are
    // drawn, against the noise floor of the latest ones.
    void analysisGrew();
    void setPixelsPerSecond(double pixels);
    double pixelsPerSecond() const { return scale; }
    // The recording's start: the time scale then also gives the time of day.
    void setStart(std::optional<morse::UtcSeconds> start);
    void selectFrame(int index);
    int selectedFrame() const { return selected; }
    // The spectrogram at the chosen zoom, one pixel a row of frequencies high.
    const QImage& image() const { return picture; }
    // Where a time lies, in the widget's pixels.
    int xOf(double seconds) const;
    // Where a frequency lies, in the widget's pixels; the spectrum's band when none is shown.
    double yOf(double hz) const;
    double lowestHz() const;
    double highestHz() const;
    // A frame's band, in the widget's pixels; empty for no such frame.
    QRect bandOf(int index) const;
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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void render();
    void paintColumns(int fromX, int toX, float floor);
    int timeScaleHeight() const;
    void paintTracks(QPainter& painter) const;
    void paintFrames(QPainter& painter) const;
    void paintTimeScale(QPainter& painter, const QRect& exposed) const;
    void paintFocusFrame(QPainter& painter) const;

    std::shared_ptr<const RecordingAnalysis> shown;
    std::optional<morse::UtcSeconds> startTime;
    QImage picture;
    double scale = 10;
    int selected = -1;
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
