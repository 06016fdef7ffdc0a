// SPDX-License-Identifier: MIT
#include "ui/dialog/FramePaster.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "logs/FrameLine.h"

namespace ui {

std::optional<FrameTokens> readWholeFrame(const QString& text) {
    const std::optional<check::FrameTexts> texts = logs::readWholeFrame(text.toStdString());
    if (!texts) {
        return std::nullopt;
    }
    FrameTokens frame;
    for (std::size_t field = 0; field < frame.size(); ++field) {
        frame[field] = QString::fromStdString((*texts)[field]);
    }
    return frame;
}

FramePaster::FramePaster(const Boxes& boxes, std::function<void()> onPasted, QObject* parent)
    : QObject(parent), boxes(boxes), onPasted(std::move(onPasted)) {
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
    }
}

bool FramePaster::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        return pasteWholeFrame();
    }
    if (event->type() == QEvent::ContextMenu &&
        readWholeFrame(QGuiApplication::clipboard()->text())) {
        showEditMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}

bool FramePaster::pasteWholeFrame() {
    const std::optional<FrameTokens> frame = readWholeFrame(QGuiApplication::clipboard()->text());
    if (!frame) {
        return false;
    }
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        boxes[field]->setText((*frame)[field]);
    }
    onPasted();
    return true;
}

// The box's own edit menu, whose Paste takes the whole frame.
void FramePaster::showEditMenu(QLineEdit* box, QPoint globalPosition) const {
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the item by its own (translated) text, with the key after a tab.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &FramePaster::pasteWholeFrame);
        }
    }
    menu->popup(globalPosition);
}

}  // namespace ui
