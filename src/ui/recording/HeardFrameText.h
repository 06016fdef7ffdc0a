// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include "check/FrameFields.h"
#include "heard/HeardFrames.h"
#include "morse/Combine.h"
#include "morse/HeardFrame.h"

namespace ui {

// A heard frame as the list shows it: its fields with a space between, "-" for a field not
// heard; which characters are doubtful ('!' at their place in marks, ' ' elsewhere); and in
// words, each doubtful character with its runner-up.
struct HeardFrameText {
    QString text;
    QString marks;
    QString doubts;
};
HeardFrameText heardFrameText(const morse::HeardFrame& frame);

// Per character of heardFrameText(frame.frame).text, what each station heard there: the
// character combined with its probability, then each station that heard it with what it heard
// and how surely ("STATION-B: 7 (95%)"); empty for the blanks between fields. names are the
// copies' names, by index.
QStringList characterTips(const morse::CombinedFrame& frame, const QStringList& names);

// The eleven box texts of a heard frame, empty where a field was not heard or not heard as
// hexadecimal digits (heard::boxTexts).
check::FrameTexts boxTextsOf(const morse::HeardFrame& frame);

// Paints an item's text with the characters its MarksRole marks in the highlight's colour,
// bold and underlined. Where the item has CharacterTipsRole (a text per character), the
// tooltip over a character is its own.
class DoubtfulTextDelegate : public QStyledItemDelegate {
  public:
    static constexpr int MarksRole = Qt::UserRole + 1;
    static constexpr int CharacterTipsRole = Qt::UserRole + 2;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The character of the item's text under x, in the view's pixels; -1 for none.
    static int characterAt(const QStyleOptionViewItem& option, const QModelIndex& index, int x);
};

}  // namespace ui
