// SPDX-License-Identifier: MIT
#include "ui/recording/HeardFrameText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {
namespace {

// Rounds to the nearest whole percent: 0.875 gives "88%".
QString percent(double probability) {
    return QString::number(std::lround(probability * 100)) + QLatin1Char('%');
}

}  // namespace

// text and marks grow in step, one mark for each character and a blank mark for each separator or
// '-', so an index into one is an index into the other. For a first field "7F" whose F is doubtful
// and an unheard second field, text is "7F -" and marks is " !  ".
HeardFrameText heardFrameText(const morse::HeardFrame& frame) {
    HeardFrameText shown;
    QStringList doubts;
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        if (f > 0) {
            shown.text += QLatin1Char(' ');
            shown.marks += QLatin1Char(' ');
        }
        const morse::HeardField& field = frame.fields[f];
        if (!field.heard()) {
            shown.text += QLatin1Char('-');
            shown.marks += QLatin1Char(' ');
            continue;
        }
        for (std::size_t c = 0; c < field.characters.size(); ++c) {
            const morse::HeardCharacter& character = field.characters[c];
            shown.text += QLatin1Char(character.symbol);
            // A confidence exactly at heard::doubtfulBelow counts as sure; only those below it are
            // marked and described.
            const bool doubtful = character.confidence < heard::doubtfulBelow;
            shown.marks += QLatin1Char(doubtful ? '!' : ' ');
            if (doubtful) {
                // A field is named by its place in check::frameFields, and its digits are counted
                // from 1 for the operator.
                doubts << QCoreApplication::translate("ui::HeardFrameText",
                                                      "%1 digit %2: %3 (%4), else %5 (%6)")
                              .arg(QString::fromUtf8(check::frameFields[f].name))
                              .arg(c + 1)
                              .arg(QLatin1Char(character.symbol))
                              .arg(percent(character.confidence))
                              .arg(QLatin1Char(character.alternative))
                              .arg(percent(character.alternativeConfidence));
            }
        }
    }
    shown.doubts = doubts.join(QLatin1Char('\n'));
    return shown;
}

// The tips line up with heardFrameText's text index for index: one per character, one for a field
// not heard (its '-') and an empty one for each blank between fields, so the index characterAt
// finds picks the tip of the character under the mouse.
QStringList characterTips(const morse::CombinedFrame& frame, const QStringList& names) {
    QStringList tips;
    for (std::size_t f = 0; f < frame.frame.fields.size(); ++f) {
        if (f > 0) {
            tips << QString();
        }
        const QString field = QString::fromUtf8(check::frameFields[f].name);
        const morse::HeardField& heard = frame.frame.fields[f];
        if (!heard.heard()) {
            tips << QCoreApplication::translate("ui::HeardFrameText", "%1: heard by no station")
                        .arg(field);
            continue;
        }
        for (std::size_t c = 0; c < heard.characters.size(); ++c) {
            const morse::HeardCharacter& combined = heard.characters[c];
            QStringList lines{
                QCoreApplication::translate("ui::HeardFrameText", "%1 digit %2: %3 (%4)")
                    .arg(field)
                    .arg(c + 1)
                    .arg(QLatin1Char(combined.symbol))
                    .arg(percent(combined.confidence))};
            // Where heardBy has no entry for this field or character, only the combined line is
            // given.
            const bool known = f < frame.heardBy.size() && c < frame.heardBy[f].size();
            for (const morse::Contribution& one :
                 known ? frame.heardBy[f][c] : std::vector<morse::Contribution>{}) {
                // A station is named from names by the contribution's copy index; an index outside
                // names gives an empty name.
                lines << QCoreApplication::translate("ui::HeardFrameText", "%1: %2 (%3)")
                             .arg(names.value(one.copy), QString(QLatin1Char(one.heard.symbol)),
                                  percent(one.heard.confidence));
            }
            tips << lines.join(QLatin1Char('\n'));
        }
    }
    return tips;
}

check::FrameTexts boxTextsOf(const morse::HeardFrame& frame) {
    return heard::boxTexts(frame);
}

// Walks the characters from the same start, three pixels into the text area, and with the same
// fonts as paint, so the index found is that of the character painted under x. With plain
// characters 7 pixels wide, doubtful ones 9 and the area's left at 10, character 0 spans 13 to 20
// and a doubtful character 1 spans 20 to 29, so x = 25 gives 1.
int DoubtfulTextDelegate::characterAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                      int x) {
    const QWidget* owner = option.widget;
    QStyle* style = owner != nullptr ? owner->style() : QApplication::style();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, owner);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString marks = index.data(MarksRole).toString();
    QFont doubtfulFont = option.font;
    doubtfulFont.setBold(true);
    doubtfulFont.setUnderline(true);
    const QFontMetrics plain(option.font);
    const QFontMetrics doubtful(doubtfulFont);
    int left = area.left() + 3;  // as paint places them
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Characters past the end of marks count as plain, as paint draws them.
        const bool marked = i < marks.size() && marks[i] == QLatin1Char('!');
        const int right = left + (marked ? doubtful : plain).horizontalAdvance(text[i]);
        if (x >= left && x < right) {
            return static_cast<int>(i);
        }
        left = right;
    }
    // x lies left of the first character or past the last one.
    return -1;
}

bool DoubtfulTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only tooltip events over an item with per-character tips are handled here; the option is
    // filled as paint fills it, so characterAt measures the same text area.
    const QStringList tips = index.data(CharacterTipsRole).toStringList();
    if (event != nullptr && event->type() == QEvent::ToolTip && !tips.isEmpty()) {
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const int at = characterAt(shown, index, event->pos().x());
        // An empty tip, as for a blank between fields, falls through to the item's own tooltip in
        // the base class.
        if (at >= 0 && !tips.value(at).isEmpty()) {
            QToolTip::showText(event->globalPos(), tips.value(at), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void DoubtfulTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The style draws the item's background, selection and focus with the text emptied, so the
    // text is drawn once, here, a character at a time.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    const QString marks = index.data(MarksRole).toString();
    plain.text.clear();
    const QWidget* owner = plain.widget;
    QStyle* style = owner != nullptr ? owner->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, owner);

    // save and restore keep the fonts and pens set per character from reaching later painting.
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QColor normal =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A selected row draws its doubtful characters in the highlighted text's colour, still bold
    // and underlined, so they stay readable on the highlight.
    const QColor doubtful = selected ? normal : QColor(200, 30, 30);
    QFont doubtfulFont = option.font;
    doubtfulFont.setBold(true);
    doubtfulFont.setUnderline(true);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, owner);
    int x = area.left() + 3;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool marked = i < marks.size() && marks[i] == QLatin1Char('!');
        painter->setFont(marked ? doubtfulFont : option.font);
        painter->setPen(marked ? doubtful : normal);
        const QString character(text[i]);
        // Each character gets the rest of the text area from x, left-aligned and centred from top
        // to bottom.
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, character);
        // The advance is measured in the font just set, matching the metrics characterAt uses for
        // the same character.
        x += painter->fontMetrics().horizontalAdvance(character);
    }
    painter->restore();
}

}  // namespace ui
