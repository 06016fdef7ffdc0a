// SPDX-License-Identifier: MIT
#include "ui/dialog/panel/PanelPresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "ui/dialog/CodePage.h"
#include "ui/dialog/panel/InfoPanel.h"

namespace ui {
namespace {

// Where the battery current and the solar cell, the two items whose classification follows
// the day/night setting, stand among a Check's items.
constexpr std::array<std::size_t, 2> dayNightItems{check::field::H2, check::field::H4};

}  // namespace

PanelPresenter::PanelPresenter(InfoPanel* panel, const Boxes& boxes, const check::Session& session,
                               QObject* parent)
    : QObject(parent),
      panel(panel),
      boxes(boxes),
      session(session),
      lastCheck(check::summarizeCheck({})) {
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        // onMarked cannot be set before the constructor returns, so a box marked here only records
        // isMarked. It is reported through onMarked only after it is unmarked and then marked
        // again.
        connect(boxes[field], &QLineEdit::textChanged, this, [this, field] { boxChanged(field); });
        markBox(field);
    }
    // Every focus change in the application reaches focusMoved, which decides whether the panel
    // follows it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* before, QWidget* now) { focusMoved(before, now); });
    connect(panel->viewSwitch(), &QToolButton::toggled, this, &PanelPresenter::setDaylightView);
    showLastCheck();
}

void PanelPresenter::showCheck(const check::CheckOutcome& outcome) {
    lastCheck = check::summarizeCheck(outcome);
    lastCheckTexts = outcome.texts;
    // Refreshes through focusMoved: while a box has the focus its preview stays, otherwise the new
    // Check is shown.
    focusMoved(nullptr, QApplication::focusWidget());
}

void PanelPresenter::setDoubtHints(const std::array<QString, check::fieldCount>& hints) {
    doubtHints = hints;
    // Every box is marked again, so a box whose hint went empty is unmarked unless its text breaks
    // the number rule.
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        markBox(field);
    }
}

void PanelPresenter::clearDoubt(std::size_t field) {
    if (isDoubtful(field)) {
        doubtHints[field].clear();
        markBox(field);
    }
}

// Returns -1 for nullptr and for any widget that is not one of the boxes.
int PanelPresenter::fieldOf(const QWidget* widget) const {
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        if (boxes[field] == widget) {
            return static_cast<int>(field);
        }
    }
    return -1;
}

void PanelPresenter::focusMoved(QWidget* before, QWidget* now) {
    if (const int left = fieldOf(before); left >= 0) {
        markBox(static_cast<std::size_t>(left));  // a box left incomplete is marked now
    }
    // Focus on a box shows that box's preview; focus elsewhere in the panel's window, or nowhere,
    // shows the last Check; focus in another window leaves the panel as it is.
    const int field = fieldOf(now);
    if (field >= 0) {
        showPreview(static_cast<std::size_t>(field));
    } else if (now == nullptr || now->window() == panel->window()) {
        showLastCheck();
    }
}

void PanelPresenter::boxChanged(std::size_t field) {
    markBox(field);
    // A box's text can change while another widget has the focus; only the focused box's preview
    // may replace what the panel shows.
    if (boxes[field]->hasFocus()) {
        showPreview(field);
    }
}

void PanelPresenter::setDaylightView(bool daylight) {
    daylightView = daylight;
    // Redraws whatever the current focus calls for, now with the new setting.
    focusMoved(nullptr, QApplication::focusWidget());
}

void PanelPresenter::showLastCheck() {
    // Works on a copy, so the stored summary keeps the built-in setting. Only the battery current
    // and solar cell rows are replaced, each by the first line of a daylight preview of the texts
    // that Check used; a not-copied row stays as it is.
    std::vector<check::SummaryLine> lines = lastCheck;
    if (daylightView) {
        for (const std::size_t item : dayNightItems) {
            if (lines[item].health != check::Health::NotCopied) {
                lines[item] = session.preview(lastCheckTexts, item, true).front();
            }
        }
    }
    panel->showLines(tr("Last Check"), lines);
}

void PanelPresenter::showPreview(std::size_t field) {
    const QString name = QString::fromUtf8(check::frameFields[field].name);
    // The preview decodes a fresh copy of the boxes' texts from boxTexts, with the view's
    // day/night setting.
    panel->showLines(tr("%1 as typed").arg(name), session.preview(boxTexts(), field, daylightView));
}

// A box is marked by check's rule, as veskar-decode warns, or for a character heard with
// doubt; the box with the focus is being typed in and is not marked for lacking its last
// digits.
void PanelPresenter::markBox(std::size_t field) {
    QLineEdit* box = boxes[field];
    const std::string text = toCp932(box->text());
    const bool unclean = check::isMarkedField(field, text, box->hasFocus());
    // A doubt hint also marks the box, but a rule breach takes the tooltip, since its hint says
    // how the text will be read.
    const bool marked = unclean || isDoubtful(field);
    const check::FieldReading reading = check::readField(field, text);
    const QString hint = unclean ? tr("Not a %1-digit hexadecimal number: read as %2")
                                       .arg(check::frameFields[field].digits)
                                       .arg(QString::fromStdString(reading.readAs))
                                 : doubtHints[field];
    // The tooltip and the description are refreshed on every call; the palette and onMarked change
    // only when the marked state flips.
    box->setToolTip(hint);
    // The hint adds to the box's description, which says what the box is for.
    QString description = tr("Field %1 of the frame after VOKA")
                              .arg(QString::fromUtf8(check::frameFields[field].name));
    if (marked) {
        description += QStringLiteral(". ") + hint;
    }
    // Set only on a change, so a keystroke that leaves the description as it was does not set it
    // again.
    if (box->accessibleDescription() != description) {
        box->setAccessibleDescription(description);
    }
    if (marked == isMarked[field]) {
        return;
    }
    isMarked[field] = marked;
    QPalette look;  // an amber background marks the box; the default palette unmarks it
    if (marked) {
        look.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xA0));
    }
    box->setPalette(look);
    // Fires only on the step from unmarked to marked. For H0 holding 8G read as 08 it passes "H0
    // 8G read as 08"; for a doubtful box it passes the name, the text and the hint.
    if (marked && onMarked) {
        onMarked(box, unclean ? tr("%1 %2 read as %3")
                                    .arg(QString::fromUtf8(check::frameFields[field].name),
                                         box->text(), QString::fromStdString(reading.readAs))
                              : tr("%1 %2: %3")
                                    .arg(QString::fromUtf8(check::frameFields[field].name),
                                         box->text(), hint));
    }
}

check::FrameTexts PanelPresenter::boxTexts() const {
    check::FrameTexts texts;
    for (std::size_t field = 0; field < boxes.size(); ++field) {
        // The same toCp932 conversion that markBox uses, so the preview decodes the texts the rule
        // checked.
        texts[field] = toCp932(boxes[field]->text());
    }
    return texts;
}

}  // namespace ui
