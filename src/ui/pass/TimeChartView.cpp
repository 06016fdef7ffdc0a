// SPDX-License-Identifier: MIT
#include "ui/pass/TimeChartView.h"

#include <QAbstractAxis>
#include <QDateTimeAxis>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace ui {
namespace {

constexpr double zoomStep = 0.8;  // one wheel notch or key press shows 80 % of the range
constexpr double panStep = 0.1;   // one key press moves by a tenth of the range

}  // namespace

TimeChartView::TimeChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);  // the pointer at rest over a point tells about it
}

void TimeChartView::setFocusMarkShown(bool shown) {
    focusMarkShown = shown;
    viewport()->update();
}

// The scene answers a resting pointer with the tooltip of an item under it, and with none
// hides whatever tooltip there was; the chart's points are no items of their own, so the
// view answers for them.
bool TimeChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        emit pointed(static_cast<QHelpEvent*>(event)->pos(), false);
        return true;
    }
    return QChartView::viewportEvent(event);
}

// The time at a place of the viewport, between pixels too: a pointer at 2x or on a tablet
// is there, and rounding it would move the time under it a little at every notch.
double TimeChartView::timeAt(QPointF position) const {
    const QPointF scene = viewportTransform().inverted().map(position);
    return chart()->mapToValue(chart()->mapFromScene(scene)).x();
}

double TimeChartView::visibleSpan() const {
    const QRectF area = chart()->plotArea();
    return timeAt(area.topRight()) - timeAt(area.topLeft());
}

void TimeChartView::wheelEvent(QWheelEvent* event) {
    // A notch is 120; finer wheels and touchpads send parts of one.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0) {
        return;
    }
    emit zoomRequested(timeAt(event->position()), std::pow(zoomStep, notches));
    event->accept();
}

void TimeChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        dragged = false;
        lastPosition = event->pos();
    }
    QChartView::mousePressEvent(event);
}

void TimeChartView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging && event->buttons().testFlag(Qt::LeftButton)) {
        const double span = timeAt(lastPosition) - timeAt(event->pos());
        lastPosition = event->pos();
        if (span != 0.0) {
            dragged = true;
            emit panRequested(span);
        }
    } else {
        emit pointed(event->pos(), false);
    }
    QChartView::mouseMoveEvent(event);
}

void TimeChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging && !dragged && event->button() == Qt::LeftButton) {
        emit pointed(event->pos(), true);
    }
    dragging = false;
    QChartView::mouseReleaseEvent(event);
}

void TimeChartView::keyPressEvent(QKeyEvent* event) {
    const QRectF area = chart()->plotArea();
    const double centre = timeAt(area.center());
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            emit zoomRequested(centre, zoomStep);
            break;
        case Qt::Key_Minus:
            emit zoomRequested(centre, 1.0 / zoomStep);
            break;
        case Qt::Key_Left:
            emit panRequested(-panStep * visibleSpan());
            break;
        case Qt::Key_Right:
            emit panRequested(panStep * visibleSpan());
            break;
        case Qt::Key_Home:
            emit showAllRequested();
            break;
        case Qt::Key_Up:
            emit neighbourRequested(-1);
            break;
        case Qt::Key_Down:
            emit neighbourRequested(1);
            break;
        default:
            QChartView::keyPressEvent(event);
            return;
    }
    event->accept();
}

void TimeChartView::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    viewport()->update();
}

void TimeChartView::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void TimeChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (!hasFocus() || !focusMarkShown) {
        return;
    }
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight), 3.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

}  // namespace ui
