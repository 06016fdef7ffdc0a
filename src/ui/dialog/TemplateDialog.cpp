// SPDX-License-Identifier: MIT
#include "ui/dialog/TemplateDialog.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <limits>

#include "ui/dialog/Artwork.h"
#include "ui/dialog/ResultBox.h"
#include "ui/dialog/panel/InfoPanel.h"

namespace ui {
namespace {

// The dialog font; where the machine lacks it, its metric twin on Debian stands in.
QFont dialogFont(const res::DialogTemplate& t) {
    // The template's family falls back to MS PGothic and then IPAPGothic. MS PGothic on its own
    // also falls back to IPAPGothic.
    QFont::insertSubstitutions(QString::fromUtf8(t.fontFamily), {"MS PGothic", "IPAPGothic"});
    QFont::insertSubstitution("MS PGothic", "IPAPGothic");
    QFont font(QString::fromUtf8(t.fontFamily));
    font.setPointSize(t.fontPoints);
    return font;
}

QLabel* makeLabel(const QString& text, Qt::Alignment alignment, bool framed) {
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    if (framed) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    return label;
}

QLineEdit* makeEdit() {
    auto* edit = new QLineEdit;
    edit->setMaxLength(std::numeric_limits<int>::max());  // the boxes have no length limit
    return edit;
}

// The banner carries the program's name and purpose; the icon is decoration.
void describePicture(QLabel* picture, const QString& name) {
    if (name == QLatin1String("banner")) {
        picture->setAccessibleName(
            QCoreApplication::translate("ui::TemplateDialog", "Veskar, VOKA-I beacon telemetry"));
    } else {
        picture->setAccessibleName(
            QCoreApplication::translate("ui::TemplateDialog", "Veskar icon"));
        picture->setAccessibleDescription(
            QCoreApplication::translate("ui::TemplateDialog", "Decoration"));
    }
}

}  // namespace

TemplateDialog::TemplateDialog(const res::DialogTemplate& t, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(t.caption));
    // The font is set before the metrics are taken, so the base units match the font the controls
    // use.
    setFont(dialogFont(t));
    const QFontMetrics metrics(font());
    // The average width of the 52 Latin letters, rounded, as the original platform takes it.
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The letters' width divided by 26 is twice the average, so adding 1 and halving rounds it.
    // For example, 338 pixels gives 13, then (13 + 1) / 2 = 7, for an average of 6.5.
    baseUnitX = (letters / 26 + 1) / 2;
    // The vertical base unit is the full font height. mapDialogRect counts eighths of it.
    baseUnitY = metrics.height();

    for (const res::ControlTemplate& c : t.controls) {
        QWidget* widget = createControl(c);
        widget->setParent(this);
        widget->setGeometry(placeOf(c, widget->sizeHint()));
        // Controls without an id are still created and placed, but control() cannot find them.
        if (c.id != res::noId) {
            controls.insert(c.id, widget);
        }
        if (c.kind == res::ControlKind::Label || c.kind == res::ControlKind::FramedLabel ||
            c.kind == res::ControlKind::LeftLabel) {
            // The three label kinds are kept in template order for label() to search.
            labels << static_cast<QLabel*>(widget);
        }
    }
    // The dialog size comes from the template in dialog units, and the operator cannot resize it.
    setFixedSize(mapDialogRect(0, 0, t.width, t.height).size());
    createSystemMenu();
}

void TemplateDialog::createSystemMenu() {
    systemMenu = new QMenu(this);
    // With this set, separators at the menu's start or end, or next to each other, are still
    // shown.
    systemMenu->setSeparatorsCollapsible(false);
    // The desktop's own items, in the operator's language (最小化(&N) and 閉じる(&C) in
    // Japanese); the access keys stay N and C in every language.
    appendSystemMenuItem(scMinimize,
                         QCoreApplication::translate("ui::TemplateDialog", "Mi&nimise"));
    appendSystemMenuItem(scClose, QCoreApplication::translate("ui::TemplateDialog", "&Close"));
    // Window managers take Alt+Space for their own menu; the Menu key and Shift+F10 are the
    // keys that desktops leave to a program's context menu.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::Key_Menu),
          QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Each of the three keys opens the menu at the dialog's top-left corner.
        connect(shortcut, &QShortcut::activated, this,
                [this] { popUpSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }
}

void TemplateDialog::appendSystemMenuItem(int command, const QString& text) {
    QAction* item = systemMenu->addAction(text);
    // Each item sends its command through OnSysCommand, the same path any other sender of these
    // commands takes.
    connect(item, &QAction::triggered, this, [this, command] { OnSysCommand(command); });
}

void TemplateDialog::popUpSystemMenu(QPoint globalPosition) {
    systemMenu->popup(globalPosition);
}

void TemplateDialog::contextMenuEvent(QContextMenuEvent* event) {
    // Right-clicks that reach the dialog itself open the window menu.
    popUpSystemMenu(event->globalPos());
}

// Only minimise and close are handled. Any other command does nothing.
void TemplateDialog::OnSysCommand(int command) {
    if (command == scMinimize) {
        showMinimized();
    } else if (command == scClose) {
        close();
    }
}

// A picture keeps its own size. A label whose text is wider than its box in this font grows
// away from its alignment, so that the fallback font never clips a word.
QRect TemplateDialog::placeOf(const res::ControlTemplate& c, QSize hint) const {
    QRect place = mapDialogRect(c.x, c.y, c.width, c.height);
    if (c.kind == res::ControlKind::Picture || c.kind == res::ControlKind::Icon ||
        c.kind == res::ControlKind::InfoPanel) {
        // Pictures, icons and the panel take their own size hint at the template's position.
        return {place.topLeft(), hint};
    }
    const int grow = hint.width() - place.width();
    // Controls that fit keep the template's box. Edits and buttons keep it even when their hint is
    // wider.
    if (grow <= 0) {
        return place;
    }
    if (c.kind == res::ControlKind::Label || c.kind == res::ControlKind::FramedLabel) {
        // The extra width is split between both sides, with the odd pixel on the right. For
        // example, a grow of 7 moves the left edge 3 pixels out and the right edge 4 pixels out.
        place.adjust(-grow / 2, 0, grow - grow / 2, 0);
    } else if (c.kind == res::ControlKind::LeftLabel) {
        // A left-aligned label keeps its left edge and grows only to the right.
        place.adjust(0, 0, grow, 0);
    }
    return place;
}

QWidget* TemplateDialog::createControl(const res::ControlTemplate& c) const {
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
        case res::ControlKind::PushButton:
        case res::ControlKind::DefaultPushButton: {
            auto* pushButton = new QPushButton(text);
            // Only DefaultPushButton becomes the dialog's default button, the one Enter presses.
            pushButton->setDefault(c.kind == res::ControlKind::DefaultPushButton);
            return pushButton;
        }
        case res::ControlKind::Label:
            return makeLabel(text, Qt::AlignCenter, false);
        case res::ControlKind::FramedLabel:
            return makeLabel(text, Qt::AlignCenter, true);
        case res::ControlKind::LeftLabel:
            return makeLabel(text, Qt::AlignLeft | Qt::AlignTop, false);
        case res::ControlKind::Picture:
        case res::ControlKind::Icon: {
            auto* picture = new QLabel;
            // The control's text names the artwork to show and decides its accessible description.
            picture->setPixmap(artworkPixmap(text));
            describePicture(picture, text);
            return picture;
        }
        case res::ControlKind::InfoPanel:
            return new InfoPanel;
        case res::ControlKind::Edit:
            return makeEdit();
        case res::ControlKind::MultiLineEdit:
            // 32 horizontal units are 8 times baseUnitX, which makes the tab stops eight average
            // characters apart.
            return new ResultBox(dialogUnitsToPixelsX(32));
    }
    // A kind the switch does not handle gets an empty widget, so the caller always has something
    // to place.
    return new QWidget;
}

QWidget* TemplateDialog::control(int id) const {
    return controls.value(id);
}

// qobject_cast yields null when the control is not of the asked type or is null itself. The same
// holds for the typed lookups below.
QLineEdit* TemplateDialog::lineEdit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QPushButton* TemplateDialog::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

ResultBox* TemplateDialog::resultBox(int id) const {
    return qobject_cast<ResultBox*>(control(id));
}

InfoPanel* TemplateDialog::infoPanel(int id) const {
    return qobject_cast<InfoPanel*>(control(id));
}

// The label whose text matches exactly, comparing the widget's current text. The first in template
// order wins, and null is returned when none matches.
QLabel* TemplateDialog::label(const QString& text) const {
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [&text](const QLabel* label) { return label->text() == text; });
    return found != labels.end() ? *found : nullptr;
}

void TemplateDialog::nextDialogControl(int id) const {
    QWidget* target = control(id);
    // TabFocusReason makes the move look like tabbing. A line edit then has all its text selected,
    // so the next keys replace it.
    target->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->selectAll();
    }
}

// Rounded to the nearest pixel, as the original platform's MulDiv does.
QRect TemplateDialog::mapDialogRect(int x, int y, int width, int height) const {
    // Vertical units are eighths of the font height, rounded to the nearest pixel. For example,
    // with a base of 13, 8 units give (104 + 4) / 8 = 13 pixels.
    auto down = [this](int units) { return (units * baseUnitY + 4) / 8; };
    return {dialogUnitsToPixelsX(x), down(y), dialogUnitsToPixelsX(width), down(height)};
}

int TemplateDialog::dialogUnitsToPixelsX(int units) const {
    // Horizontal units are quarters of the average letter width, rounded to the nearest pixel. For
    // example, with a base of 6, 10 units give (60 + 2) / 4 = 15 pixels.
    return (units * baseUnitX + 2) / 4;
}

}  // namespace ui
