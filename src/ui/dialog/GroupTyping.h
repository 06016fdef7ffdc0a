// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <cstddef>
#include <functional>

#include "check/FrameFields.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace ui {

// A frame typed as it is written on paper, its groups set apart by spaces ("86 A6 00 …"),
// and typed on from wherever the focus stands:
// - a space is never stored in a box: it ends the group being typed and takes the focus
//   on to the next box (or to Check after F), as a full box does;
// - the space after a group that filled its box ended nothing new (the focus already moved
//   on), so it does nothing; neither do more spaces after it, so that spaces between two
//   groups count as one;
// - on Check, the space after the frame's last group (which moved the focus there) does
//   nothing either; any other Space presses Check, and Enter always does;
// - a hexadecimal digit typed while the focus is on Check lands in H0, its text replaced,
//   and the frame goes on from there.
class GroupTyping : public QObject {
  public:
    using Boxes = std::array<QLineEdit*, check::fieldCount>;
    // Puts the focus on a place of the frame: a box (0 to 10) with its text selected, or
    // Check (check::fieldCount).
    using FocusPlace = std::function<void(std::size_t place)>;

    GroupTyping(const Boxes& boxes, QPushButton* check, FocusPlace focusPlace, QObject* parent);

    // The focus moved on to place because the box before it holds its field's width.
    void groupFilled(std::size_t place);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPressed(QWidget* control, const QKeyEvent& key);
    bool spaceTyped(QWidget* control);
    void moveOnFrom(std::size_t field);
    bool startFrameWith(const QKeyEvent& key);
    int fieldOf(const QObject* control) const;

    Boxes boxes;
    QPushButton* check;
    FocusPlace focusPlace;
    // The control whose next space only parts the group before it from the next.
    QPointer<QWidget> separatorDue;
};

}  // namespace ui
