// SPDX-License-Identifier: MIT
#include "ui/dialog/panel/InfoPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "text/Translatable.h"
#include "ui/dialog/Artwork.h"
#include "ui/dialog/CodePage.h"
#include "ui/dialog/panel/PanelAccessibility.h"
#include "ui/dialog/panel/PanelList.h"

namespace ui {
namespace {

// The panel's one size: the constructor fixes the widget to it and sizeHint returns it, so a
// layout can neither stretch nor shrink the panel.
const QSize panelSize(109, 317);

// Where an entry keeps its text as the panel's tests and tooltips read it.
constexpr const char* summaryProperty = "summary";

// How one health state is shown. The colour tints the symbol in entries and in the legend, and
// also the state text in entries; the words stay untranslated here until wordsOf looks them up.
struct HealthLook {
    const char* symbol;  // the meaning without colour: ○ normal, △ limit, × fault, － not copied
    const char* colour;
    const char* words;
};

// Any health that no case matches falls through to the grey dash look after the switch.
HealthLook lookOf(check::Health health) {
    switch (health) {
        case check::Health::Normal:
            return {"○", "#8ee6a0", QT_TRANSLATE_NOOP("ui::InfoPanel", "normal")};
        case check::Health::Limit:
            return {"△", "#ffd24a", QT_TRANSLATE_NOOP("ui::InfoPanel", "at a limit")};
        case check::Health::Fault:
            return {"×", "#ff7a7a", QT_TRANSLATE_NOOP("ui::InfoPanel", "fault")};
        case check::Health::NotCopied:
            break;
    }
    return {"－", "#9fb3c8", QT_TRANSLATE_NOOP("ui::InfoPanel", "not copied")};
}

// lookOf only marks the words for translation. tr looks them up here under the same context,
// ui::InfoPanel, so a change of language shows on the next call.
QString wordsOf(const HealthLook& look) {
    return InfoPanel::tr(look.words);
}

// The core names its items in English on their rows, marked translatable there.
QString labelOf(const check::SummaryLine& line) {
    // Translates the English label at run time under text::panelLabelContext; a label with no
    // translation comes back as written.
    return QCoreApplication::translate(text::panelLabelContext, line.label.c_str());
}

// Sets the point size on a copy of the label's font, then gives the label light text and no
// background of its own over the painted artwork.
void styleLabel(QLabel* label, double points) {
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #dfe8f2; background: transparent;"));
}

QLabel* makeLabel(const QString& text, QWidget* parent, double points) {
    auto* label = new QLabel(text, parent);
    styleLabel(label, points);
    return label;
}

// The entry's rich text and its accessible name.
std::pair<QString, QString> entryTexts(const check::SummaryLine& line) {
    // Builds two forms of one line: rich text for the screen, where the label, value and state are
    // HTML-escaped before they meet the markup, and a plain summary for tests and tooltips. For
    // Battery voltage, 4.218 [V], UpperLimit at Limit, the summary is "Battery voltage, 4.218 [V],
    // UpperLimit (at a limit)". With value and state both empty, it is only the label and the
    // bracketed words, and no indented block is added.
    const HealthLook look = lookOf(line.health);
    const QString label = labelOf(line);
    const QString value = fromCp932(line.value);
    const QString state = fromCp932(line.state);
    QString text = QStringLiteral("<span style='color:%1'>%2</span> %3")
                       .arg(look.colour, QString::fromUtf8(look.symbol), label.toHtmlEscaped());
    if (!value.isEmpty() || !state.isEmpty()) {
        // Indented as a block, so that a state that wraps stays under its value.
        text +=
            QStringLiteral("<div style='margin-left:8px'>%1 <span style='color:%2'>%3</span></div>")
                .arg(value.toHtmlEscaped(), look.colour, state.toHtmlEscaped());
    }
    // Empty parts are left out, so the summary never has an empty field between commas.
    QStringList parts{label};
    for (const QString& part : {value, state}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    const QString summary = parts.join(QStringLiteral(", ")) + QStringLiteral(" (") +
                            wordsOf(look) + QStringLiteral(")");
    return {text, summary};
}

// The unit as words, for a screen reader, as the channel's row names it: "4.218 [V]" is
// "4.218 volts".
QString unitsSpoken(const check::SummaryLine& line) {
    // Every occurrence of the trimmed unit text in the value is replaced by the translated words
    // of spokenUnit; a line with no unit keeps its value as written.
    QString value = fromCp932(line.value);
    if (!line.unit.empty()) {
        const QString unit = fromCp932(std::string(line.unit)).trimmed();
        const std::string words(line.spokenUnit);
        value.replace(unit, QCoreApplication::translate(text::spokenUnitContext, words.c_str()));
    }
    return value;
}

// "Battery voltage, 4.218 volts, UpperLimit, at a limit".
QString spokenText(const check::SummaryLine& line) {
    // Holds the same parts as the summary, but the units are spoken and the health words form a
    // last comma-separated part instead of a bracket; an empty value or state is dropped.
    QStringList parts{labelOf(line)};
    for (const QString& part : {unitsSpoken(line), fromCp932(line.state)}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    parts << wordsOf(lookOf(line.health));
    return parts.join(QStringLiteral(", "));
}

}  // namespace

InfoPanel::InfoPanel(QWidget* parent)
    : QWidget(parent),
      background(artworkPixmap(QStringLiteral("panel"))),
      space(background.toImage().pixelColor(0, 0)) {
    // Registers the accessibility factory before any child is made. PanelList calls this too, but
    // the factory is still installed only once.
    installPanelAccessibility();
    setFixedSize(panelSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 4, 4);
    column->setSpacing(3);
    heading = makeLabel(QString(), this, 8);
    heading->setWordWrap(true);
    // The heading and the legend get the object names that panelFactory matches, so a screen
    // reader meets them as a heading and a note rather than as loose labels.
    heading->setObjectName(panelHeadingName);
    column->addWidget(heading);
    column->addWidget(makeViewSwitch());
    list = new PanelList(this);
    column->addWidget(list);
    // The sending status follows the entries; the room below them is the picture's, whose
    // satellite no text should cover; the legend stays last, on the Earth.
    status = makeLabel(QString(), this, 7);
    status->setWordWrap(true);
    // Stays hidden until showStatusLine gets a non-empty text.
    status->hide();
    // Lets a mouse click on the link emit linkActivated, which the panel passes on as
    // statusLinkActivated; the href itself is never read.
    status->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(status, &QLabel::linkActivated, this, &InfoPanel::statusLinkActivated);
    column->addWidget(status);
    // The stretch is what takes that room: it absorbs all spare height between the status line and
    // the legend.
    column->addStretch();
    legend = makeLabel(QString(), this, 7);
    legend->setWordWrap(true);
    legend->setObjectName(panelLegendName);
    QString legendText;
    // One run per health, in a fixed order. Spaces inside the words become &nbsp;, so "at a limit"
    // wraps only as a whole, between runs.
    for (const check::Health health : {check::Health::Normal, check::Health::Limit,
                                       check::Health::Fault, check::Health::NotCopied}) {
        const HealthLook look = lookOf(health);
        legendText += QStringLiteral("<span style='color:%1'>%2</span>&nbsp;%3 ")
                          .arg(look.colour, QString::fromUtf8(look.symbol),
                               wordsOf(look).replace(' ', "&nbsp;"));
    }
    legend->setText(legendText);
    // A plain-text name apart from the rich legend. Because it is its own tr string, it matches
    // lookOf's symbols and words only while both are edited together.
    legend->setAccessibleName(tr("Legend: ○ normal, △ at a limit, × fault, － not copied"));
    column->addWidget(legend);
    setAccessibleName(tr("Frame health"));
    setFocusProxy(list);                         // the panel's key reaches its list
    QWidget::setTabOrder(list, daylightSwitch);  // Tab meets the entries first
}

// Says which day/night setting the colours assume, and switches the view to daylight.
QToolButton* InfoPanel::makeViewSwitch() {
    // Made before the constructor sets the tab order, which needs daylightSwitch to exist.
    daylightSwitch = new QToolButton(this);
    daylightSwitch->setCheckable(true);
    daylightSwitch->setAutoRaise(true);
    // TabFocus: Tab reaches the switch, but a mouse click does not take the focus from the dialog.
    daylightSwitch->setFocusPolicy(Qt::TabFocus);
    QFont font = daylightSwitch->font();
    font.setPointSizeF(7);
    daylightSwitch->setFont(font);
    daylightSwitch->setStyleSheet(QStringLiteral(
        "QToolButton { color: #dfe8f2; background: rgba(255,255,255,30); border: 1px solid "
        "#4f7fb0; border-radius: 2px; padding: 0 2px; } QToolButton:checked { color: #2a2000; "
        "background: #ffd24a; } QToolButton:focus { border: 1px solid #ffffff; }"));
    // Only the switch's own text, tooltip and accessible texts follow its state here;
    // PanelPresenter connects to the same toggled signal and redraws the entries.
    auto describe = [this](bool daylight) {
        daylightSwitch->setText(daylight ? tr("Colours: daylight") : tr("Colours: eclipse"));
        daylightSwitch->setToolTip(
            daylight ? tr("The panel's colours assume daylight. The report keeps the built-in "
                          "eclipse setting. Press to return to eclipse.")
                     : tr("The panel's colours assume eclipse, the built-in setting. Press to "
                          "see this frame's battery current and solar cell in daylight."));
        daylightSwitch->setAccessibleName(daylightSwitch->text());
        daylightSwitch->setAccessibleDescription(daylightSwitch->toolTip());
    };
    // toggled fires only on a change, so the unchecked texts are set once by hand.
    describe(false);
    connect(daylightSwitch, &QToolButton::toggled, this, describe);
    return daylightSwitch;
}

QSize InfoPanel::sizeHint() const {
    return panelSize;
}

// A panel taller than its picture keeps the picture at its foot, under the space above.
void InfoPanel::paintEvent(QPaintEvent* /*event*/) {
    // Drawn in three layers: the space colour over the whole widget, the artwork with its bottom
    // edge on the widget's bottom, then a translucent dark wash. With the 317-pixel height and a
    // picture 300 pixels tall, for example, the picture starts at y 17 and the space colour fills
    // the rows above it; a picture taller than the panel starts above 0 and loses its top.
    QPainter painter(this);
    painter.fillRect(rect(), space);
    painter.drawPixmap(0, height() - background.height(), background);
    painter.fillRect(rect(), QColor(8, 18, 40, 120));  // keeps the text readable on the Earth
}

// Entries are kept and reused: a keystroke changes a text, not the panel's widgets.
void InfoPanel::showLines(const QString& title, const std::vector<check::SummaryLine>& lines) {
    // The heading's accessible name holds the plain title, so this comparison skips setting the
    // same rich text again on every keystroke.
    if (heading->accessibleName() != title) {
        heading->setText(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
        heading->setAccessibleName(title);
    }
    if (list->accessibleName() != title) {
        list->setAccessibleName(title);
    }
    // showEntries hands back exactly lines.size() entries, so lines[i] below stays in range.
    const QList<PanelEntry*> shown = list->showEntries(static_cast<int>(lines.size()));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const check::SummaryLine& line = lines[static_cast<std::size_t>(i)];
        const auto [text, summary] = entryTexts(line);
        PanelEntry* entry = shown[i];
        // The summary serves as the entry's key: an entry is rewritten only when it differs, so an
        // unchanged line costs no new text or accessible name.
        if (entry->property(summaryProperty).toString() != summary) {
            entry->setText(text);
            entry->setProperty(summaryProperty, summary);
            entry->setAccessibleName(spokenText(line));
        }
    }
}

void InfoPanel::showStatusLine(const QString& text, const QString& details) {
    // The plain text is kept so that setStatusLink can rebuild the line; the details serve as both
    // the tooltip and the accessible name.
    statusText = text;
    status->setText(text.toHtmlEscaped() +
                    (statusLink.isEmpty()
                         ? QString()
                         : QStringLiteral(" <a href='#' style='color:#ffd24a'>%1</a>")
                               .arg(statusLink.toHtmlEscaped())));
    status->setToolTip(details);
    status->setAccessibleName(details);
    // An empty text hides the line even while a link is set.
    status->setVisible(!text.isEmpty());
}

void InfoPanel::setStatusLink(const QString& text) {
    statusLink = text;
    // Redraws with the stored text and with the details kept in the tooltip, so the link can be
    // set before or after the status.
    showStatusLine(statusText, status->toolTip());
}

QString InfoPanel::statusLine() const {
    // Returns the details that showStatusLine stored as the accessible name, not the visible text,
    // and an empty string while the line is hidden.
    return status->isHidden() ? QString() : status->accessibleName();
}

QString InfoPanel::title() const {
    return heading->accessibleName();
}

QStringList InfoPanel::entries() const {
    QStringList texts;
    // Only shown entries count; the hidden ones kept for reuse still hold old summaries and are
    // skipped.
    for (const PanelEntry* entry : list->shownEntries()) {
        texts << entry->property(summaryProperty).toString();
    }
    return texts;
}

}  // namespace ui
