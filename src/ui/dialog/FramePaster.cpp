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
#include <QRegularExpression>
#include <algorithm>

namespace ui {
namespace {

// Matches a lone "-" or a run of hexadecimal digits in either case. The regular expression is
// built once and kept between calls.
bool isFieldToken(const QString& token) {
    static const QRegularExpression field(QStringLiteral("^(-|[0-9A-Fa-f]+)$"));
    return field.match(token).hasMatch();
}

// A date, a time of day, or both joined by T, as logs and decoders write them.
bool isTimeToken(const QString& token) {
    static const QRegularExpression time(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2}(T\\d{1,2}:\\d{2}(:\\d{2})?Z?)?|\\d{1,2}:\\d{2}(:\\d{2})?Z?)$"));
    return time.match(token).hasMatch();
}

}  // namespace

// Example: "2010-01-02 03:04:05 VOKA" followed by the frame's fields gives a prefix of three
// tokens. VOKA is dropped and two time tokens are left, so the frame is read. A frame with no
// prefix at all is read too.
std::optional<FrameTokens> readWholeFrame(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    // Trimming first lets a single copied line with a trailing line break through. A break left
    // inside after trimming means several lines, which is refused.
    const QString line = text.trimmed();
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
        return std::nullopt;
    }
    QStringList tokens = line.split(blanks, Qt::SkipEmptyParts);
    const auto fields = static_cast<qsizetype>(check::fieldCount);
    // The fields are always the last fieldCount tokens. Everything before them is the prefix.
    if (tokens.size() < fields) {
        return std::nullopt;
    }
    QStringList prefix = tokens.mid(0, tokens.size() - fields);
    if (!prefix.isEmpty() &&
        prefix.last().compare(QLatin1String("VOKA"), Qt::CaseInsensitive) == 0) {
        prefix.removeLast();
    }
    // At most a date and a time may stay before the fields, and each must look like a time. Any
    // other word refuses the whole text.
    if (prefix.size() > 2 || !std::all_of(prefix.begin(), prefix.end(), isTimeToken)) {
        return std::nullopt;
    }
    FrameTokens frame;
    for (qsizetype i = 0; i < fields; ++i) {
        const QString& token = tokens[tokens.size() - fields + i];
        if (!isFieldToken(token)) {
            return std::nullopt;
        }
        // "-" marks a field not copied and becomes an empty text. A box set to it is emptied.
        frame[static_cast<std::size_t>(i)] = token == QLatin1String("-") ? QString() : token;
    }
    return frame;
}

FramePaster::FramePaster(const Boxes& boxes, std::function<void()> onPasted, QObject* parent)
    : QObject(parent), boxes(boxes), onPasted(std::move(onPasted)) {
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
    }
}

// Events of anything that is not a line edit pass through untouched.
bool FramePaster::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // When the clipboard holds no whole frame this returns false, so the box's own paste runs
        // as usual.
        return pasteWholeFrame();
    }
    // The replacement menu is shown only when the clipboard holds a whole frame. Otherwise the box
    // shows its usual menu.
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
    // Field i goes into box i, and onPasted runs only after all boxes hold their new text.
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        boxes[field]->setText((*frame)[field]);
    }
    onPasted();
    return true;
}

// The box's own edit menu, whose Paste takes the whole frame.
void FramePaster::showEditMenu(QLineEdit* box, QPoint globalPosition) const {
    QMenu* menu = box->createStandardContextMenu();
    // popup() returns at once, so the menu has to outlive this call. It is deleted when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the item by its own (translated) text, with the key after a tab.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            // Removing the item's standard connection leaves whole-frame pasting as the only thing
            // it does.
            action->disconnect();
            connect(action, &QAction::triggered, this, &FramePaster::pasteWholeFrame);
        }
    }
    menu->popup(globalPosition);
}

}  // namespace ui
