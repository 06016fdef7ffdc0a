// SPDX-License-Identifier: MIT
#include "ui/dialog/panel/PanelList.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <algorithm>

#include "ui/dialog/panel/PanelAccessibility.h"

namespace ui {
namespace {

// The current entry differs from the others by its white text, light background and white frame.
const QString entryStyle = QStringLiteral("color: #dfe8f2; background: transparent;");
const QString currentEntryStyle =
    QStringLiteral("color: #ffffff; background: rgba(255,255,255,40); border: 1px solid #ffffff;");

}  // namespace

PanelList::PanelList(QWidget* parent) : QWidget(parent), grid(new QGridLayout(this)) {
    installPanelAccessibility();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    // Reached by Tab only; InfoPanel also makes it the focus proxy for the whole panel.
    setFocusPolicy(Qt::TabFocus);
}

// Entries are only added, never deleted: a call for fewer rows hides the tail, and each new entry
// takes the next grid row, so row order is list order. The current index is then clamped: with
// current 5 and count 3 it becomes 2, and with count 0 the resulting -1 is raised to 0 by
// setCurrentEntry.
QList<PanelEntry*> PanelList::showEntries(int count) {
    while (entries.size() < count) {
        auto* entry = new PanelEntry(this);
        QFont font = entry->font();
        font.setPointSizeF(7);
        entry->setFont(font);
        entry->setStyleSheet(entryStyle);
        entry->setWordWrap(true);
        grid->addWidget(entry, static_cast<int>(entries.size()), 0);
        entries << entry;
    }
    shown = count;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries[i]->setVisible(i < shown);
    }
    setCurrentEntry(std::min(current, shown - 1));
    return shownEntries();
}

// The current entry is framed while the list has the focus.
void PanelList::setCurrentEntry(int index) {
    // The frame shows only while the list has the focus, so on focus out every entry loses it;
    // only entries whose state changes get a new style sheet.
    current = std::max(index, 0);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool isCurrent = i == current && hasFocus();
        if (entries[i]->isCurrent() != isCurrent) {
            entries[i]->setCurrent(isCurrent);
            entries[i]->setStyleSheet(isCurrent ? currentEntryStyle : entryStyle);
        }
    }
    // With no entries shown, index 0 is not below shown, so nothing is announced.
    if (hasFocus() && current < shown) {
        announceEntryFocus(entries[current]);
    }
}

void PanelList::keyPressEvent(QKeyEvent* event) {
    // Moves are clamped to the shown range: with 4 entries shown and current 3, Down stays on 3.
    // Other keys go to QWidget, which passes them on to the parent.
    const int last = shown - 1;
    switch (event->key()) {
        case Qt::Key_Up:
            setCurrentEntry(std::max(current - 1, 0));
            break;
        case Qt::Key_Down:
            setCurrentEntry(std::min(current + 1, last));
            break;
        case Qt::Key_Home:
            setCurrentEntry(0);
            break;
        case Qt::Key_End:
            setCurrentEntry(last);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PanelList::focusInEvent(QFocusEvent* event) {
    // Runs after the base handler, when hasFocus already reports the new state, so the current
    // entry is framed and announced.
    QWidget::focusInEvent(event);
    setCurrentEntry(current);
}

void PanelList::focusOutEvent(QFocusEvent* event) {
    // Runs after the base handler, when hasFocus already reports false, so the current entry loses
    // its frame and nothing is announced.
    QWidget::focusOutEvent(event);
    setCurrentEntry(current);
}

}  // namespace ui
