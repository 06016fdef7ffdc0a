// SPDX-License-Identifier: MIT
#include "ui/dialog/ResultBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include "ui/dialog/CodePage.h"

namespace ui {

ResultBox::ResultBox(int tabStopPixels, QWidget* parent) : QPlainTextEdit(parent) {
    // With this set, plain Tab moves the focus. keyPressEvent turns Ctrl+Tab into a typed tab
    // instead.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabStopDistance(tabStopPixels);
    // contentsChange fires for every change, including the program's own. The changingByProgram
    // flag lets only the operator's edits set edited.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int, int) {
        if (!changingByProgram) {
            edited = true;
        }
    });
}

std::string ResultBox::exchangeToText() {
    // Cleared before reading, so edited reports only edits made after this exchange.
    edited = false;
    return toCp932Lines(toPlainText());
}

// Text set by the program is not the operator's edit and leaves the modified mark alone;
// like the original platform's set-text it starts a fresh undo history.
template <typename Change>
void ResultBox::changeByProgram(Change change) {
    const bool modified = document()->isModified();
    changingByProgram = true;
    // With undo switched off during the change, the program's text never becomes a step the
    // operator could undo.
    document()->setUndoRedoEnabled(false);
    change();
    document()->setUndoRedoEnabled(true);
    changingByProgram = false;
    // contentsChange can arrive late enough to set edited, so it is reset here. The saved modified
    // mark is then put back as it was.
    edited = false;
    document()->setModified(modified);
}

void ResultBox::exchangeFromText(std::string_view cp932) {
    changeByProgram([&] { setPlainText(fromCp932Lines(cp932)); });
}

void ResultBox::appendExchangedText(std::string_view cp932) {
    changeByProgram([&] {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(fromCp932Lines(cp932));
    });
}

void ResultBox::scrollToEnd() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The search starts at characterCount() - 1 because the document's count includes its final
// paragraph separator. A result with no "Input at " heading is a null cursor.
QTextCursor ResultBox::newestBlockStart() const {
    QTextCursor heading =
        document()->find(QStringLiteral("Input at "), document()->characterCount() - 1,
                         QTextDocument::FindBackward | QTextDocument::FindCaseSensitively);
    if (!heading.isNull()) {
        // Collapsing the match to its start leaves the caret before "Input at" with nothing
        // selected.
        heading.setPosition(heading.selectionStart());
    }
    return heading;
}

void ResultBox::showNewestBlock() {
    scrollToEnd();
    const QTextCursor start = newestBlockStart();
    if (start.isNull()) {
        return;
    }
    // setTextCursor scrolls to make the caret visible. Restoring the saved scroll value keeps the
    // view at the end.
    const int shown = verticalScrollBar()->value();
    setTextCursor(start);
    verticalScrollBar()->setValue(shown);
}

void ResultBox::goToNewestBlock() {
    const QTextCursor start = newestBlockStart();
    if (!start.isNull()) {
        setTextCursor(start);
    }
    // The box takes the focus even when no heading was found.
    setFocus(Qt::ShortcutFocusReason);
}

bool ResultBox::refuses(const QString& text) const {
    if (cp932CanHold(text)) {
        return false;
    }
    if (onRefused) {
        onRefused(refusedCharacterNotice());
    }
    return true;
}

void ResultBox::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !control) {
        // The ignored event goes on to the dialog.
        event->ignore();  // the dialog's default button takes it
        return;
    }
    if (enter) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (event->key() == Qt::Key_Tab && control) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    // A refused key is dropped whole, so no part of its text is typed.
    if (!event->text().isEmpty() && refuses(event->text())) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ResultBox::inputMethodEvent(QInputMethodEvent* event) {
    if (refuses(event->commitString())) {
        // Only the commit string is cleared. The event still goes on, so the composition ends in
        // the box.
        event->setCommitString(QString());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ResultBox::insertFromMimeData(const QMimeData* source) {
    // A paste or drop is refused whole when any character of its text cannot be held.
    if (source->hasText() && refuses(source->text())) {
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace ui
