// SPDX-License-Identifier: MIT
#include "ui/widgets/NoticePopup.h"

#include <QMouseEvent>
#include <QToolTip>

namespace ui {

// A tool-tip window dressed in the tool-tip palette and font, but hidden by its own timer. Word
// wrap with a 420-pixel cap breaks a long notice into lines.
NoticePopup::NoticePopup(QWidget* parent) : QLabel(parent, Qt::ToolTip) {
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setWordWrap(true);
    setMaximumWidth(420);
    expiry.setSingleShot(true);
    expiry.setTimerType(Qt::PreciseTimer);
    connect(&expiry, &QTimer::timeout, this, &QWidget::hide);
}

void NoticePopup::showNear(QWidget* near, const QString& text) {
    setText(text);
    adjustSize();
    // The popup is a top-level window, so it is placed in global coordinates at the control's
    // lower left corner.
    move(near->mapToGlobal(QPoint(0, near->height())));
    show();
    raise();
    // Starting an active timer restarts it, so each call gets the full 8000 ms.
    expiry.start(displayMilliseconds);
}

int NoticePopup::remainingMilliseconds() const {
    // Hidden gives 0 whatever state the timer is in.
    return isVisible() ? expiry.remainingTime() : 0;
}

void NoticePopup::mousePressEvent(QMouseEvent* event) {
    hide();
    // A click anywhere on the notice dismisses it, and accepting the press ends it there.
    event->accept();
}

}  // namespace ui
