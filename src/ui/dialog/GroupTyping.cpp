// SPDX-License-Identifier: MIT
#include "ui/dialog/GroupTyping.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
namespace {

// A space, as a key or as text an input method commits (the ideographic space of Japanese
// input among them). With Ctrl, Alt or Meta held it is a key of its own (Alt+Space opens
// the window menu) and not typing.
bool isSpace(const QString& text) {
    return text == QLatin1String(" ") || text == QChar(0x3000);
}

bool isTyping(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

bool isHexDigit(const QString& text) {
    if (text.size() != 1) {
        return false;
    }
    const char16_t c = text[0].unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Shift (for an upper-case digit) and the other modifiers alone type nothing.
bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

}  // namespace

GroupTyping::GroupTyping(const Boxes& boxes, QPushButton* check, FocusPlace focusPlace,
                         QObject* parent)
    : QObject(parent), boxes(boxes), check(check), focusPlace(std::move(focusPlace)) {
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
    }
    check->installEventFilter(this);
}

void GroupTyping::groupFilled(std::size_t place) {
    separatorDue = place < boxes.size() ? static_cast<QWidget*>(boxes[place]) : check;
}

bool GroupTyping::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(control, *static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            if (fieldOf(control) >= 0 &&
                isSpace(static_cast<QInputMethodEvent*>(event)->commitString())) {
                // The composition ends without the space; the box still hears of it.
                QInputMethodEvent without(QString(), {});
                QCoreApplication::sendEvent(control, &without);
                spaceTyped(control);
                return true;
            }
            return false;
        case QEvent::FocusOut: {
            // A menu or another window taking the focus for a moment ends no group.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (control == separatorDue && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason) {
                separatorDue = nullptr;
            }
            return false;
        }
        default:
            return false;
    }
}

bool GroupTyping::keyPressed(QWidget* control, const QKeyEvent& key) {
    if (isModifierKey(key.key())) {
        return false;
    }
    if (isTyping(key) && isSpace(key.text())) {
        return spaceTyped(control);
    }
    separatorDue = nullptr;
    return control == check && isTyping(key) && startFrameWith(key);
}

// True when the space was taken; false leaves it to Check, which it presses.
bool GroupTyping::spaceTyped(QWidget* control) {
    const bool onlyParts = control == separatorDue;
    const int field = fieldOf(control);
    if (field < 0) {
        separatorDue = nullptr;
        return onlyParts;
    }
    if (!onlyParts) {
        moveOnFrom(static_cast<std::size_t>(field));
    }
    return true;
}

// The space ended the group in this box. Further spaces in the next box part the same two
// groups; on Check, this space was the one after the frame's last group.
void GroupTyping::moveOnFrom(std::size_t field) {
    const std::size_t next = field + 1;
    focusPlace(next);
    separatorDue = next < boxes.size() ? boxes[next] : nullptr;
}

bool GroupTyping::startFrameWith(const QKeyEvent& key) {
    if (!isHexDigit(key.text())) {
        return false;
    }
    focusPlace(0);
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                    static_cast<quint16>(key.count()));
    QCoreApplication::sendEvent(boxes[0], &again);
    return true;
}

int GroupTyping::fieldOf(const QObject* control) const {
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        if (boxes[field] == control) {
            return static_cast<int>(field);
        }
    }
    return -1;
}

}  // namespace ui
