// SPDX-License-Identifier: MIT
#pragma once

#include <QChartView>
#include <QPoint>

namespace ui {

// A chart of values against time whose time axis the operator zooms and pans: the mouse
// wheel zooms about the pointer, a drag with the left button pans, and the keys + and -
// zoom, Left and Right pan, Home shows everything, Up and Down go to the chart above or
// below. It asks; the pass view applies the new range to every chart so that they stay
// aligned. With the focus it is framed in the highlight colour.
class TimeChartView : public QChartView {
    Q_OBJECT

  public:
    explicit TimeChartView(QChart* chart, QWidget* parent = nullptr);

    // Pictures of the charts carry no focus frame.
    void setFocusMarkShown(bool shown);

  signals:
    // Zoom by factor (below 1 zooms in) about a time on the axis.
    void zoomRequested(double centre, double factor);
    // Move the range by a span of the axis.
    void panRequested(double span);
    void showAllRequested();
    // The chart above (-1) or below (+1) is asked for.
    void neighbourRequested(int step);
    // The pointer rests at a place of the view, or clicked there without dragging.
    void pointed(QPoint position, bool clicked);

  protected:
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    double timeAt(QPointF position) const;
    double visibleSpan() const;

    bool dragging = false;
    bool dragged = false;
    bool focusMarkShown = true;
    QPoint lastPosition;
};

}  // namespace ui
