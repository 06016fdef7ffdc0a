// SPDX-License-Identifier: MIT
#include "ui/dialog/CharacterGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/dialog/CodePage.h"

namespace ui {
namespace {

// The text that an event would insert into a box.
QString insertedText(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A paste shortcut inserts the clipboard's text, not the key's, so the whole clipboard is
        // judged, and one character the code page lacks refuses the entire paste.
        if (key->matches(QKeySequence::Paste)) {
            return QGuiApplication::clipboard()->text();
        }
        return key->text();
    }
    if (event->type() == QEvent::InputMethod) {
        // Only the committed text is judged; the preedit shown during composition is not inserted
        // yet.
        return static_cast<QInputMethodEvent*>(event)->commitString();
    }
    return {};
}

}  // namespace

CharacterGuard::CharacterGuard(std::function<void(QLineEdit*, const QString&)> onRefused,
                               QObject* parent)
    : QObject(parent), onRefused(std::move(onRefused)) {}

void CharacterGuard::guard(QLineEdit* box) {
    box->installEventFilter(this);
}

bool CharacterGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // An object that is not a line edit yields empty text and passes through untouched.
    const QString text = box != nullptr ? insertedText(event) : QString();
    // Returning false lets the box handle the event as usual.
    if (text.isEmpty() || cp932CanHold(text)) {
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // The composition ends without the refused text; the box still hears of it.
        QInputMethodEvent without(QString(), {});
        QCoreApplication::sendEvent(box, &without);
    }
    onRefused(box, refusedCharacterNotice());
    // Returning true swallows the event, so the box never inserts the text.
    return true;
}

}  // namespace ui
