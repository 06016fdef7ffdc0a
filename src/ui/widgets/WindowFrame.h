// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QWidget>

namespace ui {

// The window manager's frame around a top-level window, or, before it has framed the
// window, the frame it is taken to have.
inline QMargins windowFrame(const QWidget& window) {
    constexpr QMargins assumedFrame(4, 32, 4, 4);
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return frame.isNull() ? assumedFrame : frame;
}

}  // namespace ui
