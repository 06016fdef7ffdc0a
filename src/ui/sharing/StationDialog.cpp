// SPDX-License-Identifier: MIT
#include "ui/sharing/StationDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {
namespace {

// Qt reads the std::string as UTF-8.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Every field is read through here, so surrounding blanks never reach the checks: " JA1ABC " is
// checked as "JA1ABC", and the locator is classified without them too.
std::string stdText(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

// An example in a field is only of use when it shows whole: the field is at least as wide
// as its example, in whatever language it is written.
void fitPlaceholder(QLineEdit* edit) {
    // The style's frame width is counted once for each side.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    const int slack = 8;  // the line edit's own margin on either side, and its cursor
    // For example, a placeholder 100 px wide with a frame of 2 and no text margins gives a minimum
    // width of 100 + 4 + 0 + 8 = 112 px, so the field never shrinks below its example.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) +
                          2 * frame + margins.left() + margins.right() + slack);
}

// Each field is sized to its own placeholder once, here, at creation. A later change of
// placeholder text would not resize it.
QLineEdit* makeEdit(const QString& placeholder, const QString& accessibleName,
                    const QString& toolTip = QString()) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(accessibleName);
    edit->setToolTip(toolTip);
    fitPlaceholder(edit);
    return edit;
}

// Hidden until a problem is shown. Word wrap lets a long message break to the dialog's width
// instead of widening it, which is why keepInsideScreen has to compute its height.
QLabel* problemLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    label->hide();
    return label;
}

// Indices into the server table, which buildServers creates with exactly these two columns: 0
// holds the tick box, 1 the address.
enum ServerColumn { sendColumn, urlColumn };

// The checks' own words (plain C++, which veskar-decode prints in English), in the
// operator's language; a message with a value of its own stays as the checks give it.
constexpr const char* checksWords[] = {
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "A call sign is letters and digits (with at least one of each), with an "
                      "optional suffix after a slash, for example JA1ABC or JA1ABC/P."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "A Maidenhead locator has 4, 6 or 8 characters: two letters A to R, two "
                      "digits, then optionally two letters a to x and two digits (for example "
                      "PM95vq)."),
    QT_TRANSLATE_NOOP("ui::StationDialog", "Give the locator or the latitude and longitude."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "Give the latitude in decimal degrees, -90 to 90 (for example 35.6 or "
                      "35.6N)."),
    QT_TRANSLATE_NOOP("ui::StationDialog", "The latitude must lie between -90 to 90."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "Give the longitude in decimal degrees, -180 to 180 (for example 35.6 or "
                      "35.6E)."),
    QT_TRANSLATE_NOOP("ui::StationDialog", "The longitude must lie between -180 to 180."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "Give the satellite's NORAD catalogue number, a whole number from 1 to "
                      "99999."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "Give the receiving frequency in MHz (for example 437.375), or leave it "
                      "empty."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "A server's address is an http:// or https:// URL with a host and no "
                      "blanks, for example https://example.org/api/telemetry/."),
    QT_TRANSLATE_NOOP("ui::StationDialog",
                      "Give the confidence from which heard frames are forwarded as a number "
                      "from 0 to 1 (for example 0.99), or leave it empty for 0.99.")};

// The checks' message is compared as a whole with each untranslated English text. On a match the
// translation is looked up under the same context the QT_TRANSLATE_NOOP entries are registered
// with; any other message, such as one carrying a value, is shown exactly as the checks wrote it.
QString messageOf(const share::Problem& problem) {
    for (const char* words : checksWords) {
        if (problem.message == words) {
            return StationDialog::tr(words);
        }
    }
    return text(problem.message);
}

}  // namespace

// The widgets must exist before fill writes into them. Without a station, only the offered servers
// are filled in; every other field starts empty.
StationDialog::StationDialog(const std::optional<share::Station>& station, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Station"));
    buildForm();
    share::StationForm initial;
    initial.servers = share::offeredServers();
    fill(station ? share::formOf(*station) : initial);
}

void StationDialog::buildForm() {
    callSign = makeEdit(tr("e.g. JA1ABC"), tr("Call sign"));
    locator = makeEdit(tr("e.g. PM95uo"), tr("Locator"),
                       tr("Maidenhead locator of 4, 6 or 8 characters"));
    latitude = makeEdit(tr("35.6 or 33.9S"), tr("Latitude"),
                        tr("Latitude in decimal degrees, north positive or with N or S"));
    longitude = makeEdit(tr("139.7 or 56.2W"), tr("Longitude"),
                         tr("Longitude in decimal degrees, east positive or with E or W"));
    noradId = makeEdit(tr("1 to 99999"), tr("NORAD number"),
                       tr("The satellite's NORAD catalogue number"));
    frequency = makeEdit(tr("optional, e.g. 437.375"), tr("Frequency"));
    locatorProblem = problemLabel();
    locatorProblem->setObjectName(QStringLiteral("locatorProblem"));
    // The tick box becomes StationForm::sendEveryCheck in typedForm.
    sendEveryCheck = new QCheckBox(tr("Send every Check to the servers at once"));
    // Below it, a frame heard in a recording waits until the operator checked its amber
    // boxes by hand.
    minConfidence = new QDoubleSpinBox;
    // A stored floor outside 0 to 1 is clamped by the spin box when fill sets it. The step of 0.01
    // moves, for example, 0.99 to 1.
    minConfidence->setRange(0.0, 1.0);
    minConfidence->setDecimals(3);
    minConfidence->setSingleStep(0.01);
    minConfidence->setObjectName(QStringLiteral("minConfidence"));
    minConfidence->setAccessibleName(tr("Forward heard frames from confidence"));
    minConfidence->setToolTip(
        tr("A frame heard in a recording with a character less likely than this is sent only "
           "after you checked its amber boxes by hand"));

    // Decimal degrees, north and east positive; each field and the locator follow each other.
    auto* position = new QHBoxLayout;
    position->addWidget(latitude);
    position->addWidget(longitude);
    auto* positionLabel = new QLabel(tr("L&atitude, longitude:"));
    positionLabel->setBuddy(latitude);

    auto* form = new QFormLayout;
    form->addRow(tr("&Call sign:"), callSign);
    form->addRow(tr("&Locator:"), locator);
    // A row with a single widget spans both columns of the form.
    form->addRow(locatorProblem);  // the whole width of the form, under the locator
    form->addRow(positionLabel, position);
    form->addRow(tr("&NORAD number:"), noradId);
    form->addRow(tr("&Frequency (MHz):"), frequency);
    form->addRow(QString(), sendEveryCheck);
    form->addRow(tr("Forward heard frames from c&onfidence:"), minConfidence);

    // The station on the left, its servers on the right: the dialog stays low enough for a
    // small screen with every problem shown under both.
    auto* sides = new QHBoxLayout;
    sides->addLayout(form);
    sides->addSpacing(12);
    // Stretch 1 gives the server table any width the dialog gains, while the form keeps its
    // natural width.
    sides->addLayout(buildServers(), 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(sides, 1);
    problems = problemLabel();
    column->addWidget(problems);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Save goes through the accept override, which checks the form; the dialog closes only when
    // the checks give a station.
    connect(buttons, &QDialogButtonBox::accepted, this, &StationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StationDialog::reject);
    column->addWidget(buttons);

    // textEdited fires for the operator's edits only, not for setText. So locatorEdited writing
    // the position, and positionEdited writing the locator, do not set each other off in a loop.
    connect(locator, &QLineEdit::textEdited, this, &StationDialog::locatorEdited);
    connect(locator, &QLineEdit::editingFinished, this, &StationDialog::locatorFinished);
    connect(latitude, &QLineEdit::textEdited, this, &StationDialog::positionEdited);
    connect(longitude, &QLineEdit::textEdited, this, &StationDialog::positionEdited);
}

QLayout* StationDialog::buildServers() {
    auto* layout = new QVBoxLayout;
    auto* label =
        new QLabel(tr("&Telemetry servers (each frame is posted to every server ticked):"));
    label->setWordWrap(true);
    layout->addWidget(label);
    servers = new QTableWidget(0, 2);
    servers->setHorizontalHeaderLabels({tr("Send"), tr("URL")});
    servers->horizontalHeader()->setSectionResizeMode(urlColumn, QHeaderView::Stretch);
    servers->horizontalHeader()->setSectionResizeMode(sendColumn, QHeaderView::ResizeToContents);
    servers->verticalHeader()->hide();
    servers->setAccessibleName(tr("Telemetry servers"));
    servers->setMinimumWidth(380);
    // Room for serverRowsShown rows whatever else the dialog shows.
    servers->setMinimumHeight(servers->horizontalHeader()->sizeHint().height() +
                              serverRowsShown * servers->verticalHeader()->defaultSectionSize() +
                              2 * servers->frameWidth());
    label->setBuddy(servers);
    layout->addWidget(servers, 1);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton(tr("A&dd server"));
    auto* remove = new QPushButton(tr("&Remove server"));
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch();
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this] {
        addServer({"https://", true});
        servers->setCurrentCell(servers->rowCount() - 1, urlColumn);
        servers->editItem(servers->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, &StationDialog::removeServer);
    return layout;
}

void StationDialog::addServer(const share::Server& server) {
    const int row = servers->rowCount();
    servers->insertRow(row);
    auto* send = new QTableWidgetItem;
    send->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    send->setCheckState(server.enabled ? Qt::Checked : Qt::Unchecked);
    servers->setItem(row, sendColumn, send);
    servers->setItem(row, urlColumn, new QTableWidgetItem(text(server.url)));
}

// currentRow is -1 when no cell is current; nothing is removed then.
void StationDialog::removeServer() {
    if (servers->currentRow() >= 0) {
        servers->removeRow(servers->currentRow());
    }
}

// Rows are appended to the server table, so this relies on the table being empty, as it is when
// the constructor calls it once.
void StationDialog::fill(const share::StationForm& form) {
    callSign->setText(text(form.callSign));
    locator->setText(text(form.locator));
    latitude->setText(text(form.latitude));
    longitude->setText(text(form.longitude));
    // A stored station with no position of its own shows its locator's centre, and remembers that
    // the position came from there.
    positionFromLocator = form.latitude.empty() && form.longitude.empty();
    if (positionFromLocator) {
        const share::PositionTexts centre = share::centreTexts(form.locator);
        latitude->setText(text(centre.latitude));
        longitude->setText(text(centre.longitude));
    }
    noradId->setText(text(form.noradId));
    frequency->setText(text(form.frequencyMHz));
    sendEveryCheck->setChecked(form.sendEveryCheck);
    // An empty or unreadable stored floor falls back to the default floor.
    minConfidence->setValue(share::checkMinConfidence(form.minConfidence)
                                .value.value_or(share::defaultConfidenceFloor));
    for (const share::Server& server : form.servers) {
        addServer(server);
    }
}

// A position shown from the locator is given as none: the locator gives it whole.
share::StationForm StationDialog::typedForm() const {
    // The braces follow StationForm's member order; the empty {} is the server list, filled below.
    // With 'g' and 6 digits, 0.99 is written "0.99" and 1.0 is written "1".
    share::StationForm form{stdText(callSign),
                            stdText(locator),
                            positionFromLocator ? std::string() : stdText(latitude),
                            positionFromLocator ? std::string() : stdText(longitude),
                            stdText(noradId),
                            stdText(frequency),
                            {},
                            sendEveryCheck->isChecked(),
                            QString::number(minConfidence->value(), 'g', 6).toStdString()};
    for (int row = 0; row < servers->rowCount(); ++row) {
        // Both items of a row exist because addServer always sets them. The address is trimmed,
        // and rows with no address are left out.
        const std::string url = servers->item(row, urlColumn)->text().trimmed().toStdString();
        if (!url.empty()) {
            form.servers.push_back(
                {url, servers->item(row, sendColumn)->checkState() == Qt::Checked});
        }
    }
    return form;
}

// A whole locator gives the position of its centre, to the locator's precision. A position
// that came from the locator goes with it as soon as the locator is changed: left standing,
// it would describe a square the operator no longer gives. A typed position stays, and Save
// says when the locator does not hold it.
void StationDialog::locatorEdited() {
    // Typing "PM9" is partial: no message, and a locator-derived position is cleared. "PM95" is
    // whole and fills in the latitude and longitude of its centre. A wrong entry shows the problem
    // at once.
    const std::string typed = stdText(locator);
    const share::LocatorEntry entry = share::locatorEntry(typed);
    showLocatorProblem(entry == share::LocatorEntry::Wrong);
    if (entry == share::LocatorEntry::Whole) {
        const share::PositionTexts centre = share::centreTexts(typed);
        latitude->setText(text(centre.latitude));
        longitude->setText(text(centre.longitude));
        positionFromLocator = true;
    } else if (positionFromLocator) {
        latitude->clear();
        longitude->clear();
    }
}

// A locator left unfinished is said to be so once the operator leaves the field.
void StationDialog::locatorFinished() {
    // Only on leaving the field is a partial locator reported; while typing, locatorEdited hides
    // that case.
    showLocatorProblem(share::locatorEntry(stdText(locator)) == share::LocatorEntry::Partial ||
                       share::locatorEntry(stdText(locator)) == share::LocatorEntry::Wrong);
}

void StationDialog::showLocatorProblem(bool shown) {
    // The message quotes what the operator typed, trimmed of blanks.
    locatorProblem->setText(
        shown ? tr("%1 is not a locator: 4, 6 or 8 characters such as PM95 or PM95uo.")
                    .arg(locator->text().trimmed())
              : QString());
    locatorProblem->setVisible(shown);
    // Showing or hiding the label changes the dialog's height, so its place on screen is checked
    // again.
    keepInsideScreen();
    // Screen readers get the same words; the description is empty when no problem is shown.
    locator->setAccessibleDescription(locatorProblem->text());
}

// A complete position gives its locator, to six characters.
void StationDialog::positionEdited() {
    // Any typed edit marks the position as the operator's, even when it is incomplete. The locator
    // is rewritten only when both numbers parse: latitude "35.6" with longitude "139.7" gives a
    // six-character locator.
    positionFromLocator = false;
    const share::Checked<double> north = share::checkLatitude(stdText(latitude));
    const share::Checked<double> east = share::checkLongitude(stdText(longitude));
    if (north.value && east.value) {
        locator->setText(text(share::locatorOf({*north.value, *east.value}, 6)));
        // The locator was just derived from a valid position, so any earlier message about it no
        // longer holds.
        showLocatorProblem(false);
    }
}

void StationDialog::showProblems(const std::vector<share::Problem>& problemsFound) {
    // The fields by the names the checks give them, in the operator's language.
    const struct {
        const char* name;
        QString shown;
        QWidget* widget;
    } fields[] = {{"Call sign", tr("Call sign"), callSign},
                  {"Locator", tr("Locator"), locator},
                  {"Latitude", tr("Latitude"), latitude},
                  {"Longitude", tr("Longitude"), longitude},
                  {"Position", tr("Position"), locator},
                  {"NORAD number", tr("NORAD number"), noradId},
                  {"Frequency", tr("Frequency"), frequency},
                  {"Forward heard frames from confidence",
                   tr("Forward heard frames from confidence"), minConfidence}};
    QStringList lines;
    for (const share::Problem& problem : problemsFound) {
        QString field = text(problem.field);
        // An unmatched field name keeps the checks' own text. The names differ from one another,
        // so at most one entry matches.
        for (const auto& each : fields) {
            field = problem.field == each.name ? each.shown : field;
        }
        // The seven characters "Server " are cut off and the rest is kept: "Server 2" is shown as
        // the translated "Server %1" with "2".
        if (problem.field.rfind("Server ", 0) == 0) {
            field = tr("Server %1").arg(text(problem.field.substr(7)));
        }
        lines << tr("%1: %2").arg(field, messageOf(problem));
    }
    problems->setText(lines.join('\n'));
    problems->setVisible(!lines.isEmpty());
    keepInsideScreen();
    // Focus goes to the field of the first problem only; "Position" leads to the locator. A server
    // problem moves no focus.
    for (const auto& each : fields) {
        if (!problemsFound.empty() && problemsFound.front().field == each.name) {
            each.widget->setFocus();
        }
    }
}

// The dialog grows with the problems it shows; it stays inside the screen as it does.
void StationDialog::keepInsideScreen() {
    // Before the dialog is shown it has no frame on a screen to keep in bounds.
    if (!isVisible()) {
        return;
    }
    // A wrapped line's height follows its width, which a dialog's layout does not ask for.
    layout()->activate();
    locatorProblem->setMinimumHeight(
        locatorProblem->isVisible() ? locatorProblem->heightForWidth(locatorProblem->width()) : 0);
    layout()->activate();
    const QRect screen = this->screen()->availableGeometry();
    QRect frame = frameGeometry();
    // The right and bottom edges are pulled in first, then the left and top. A frame larger than
    // the screen therefore ends with its top-left corner, and its title bar, on the screen.
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    move(frame.topLeft());
}

// A hidden label gives no text, even if it still holds an old message.
QString StationDialog::problemText() const {
    return problems->isVisible() ? problems->text() : QString();
}

// showProblems runs on every Save, so an empty list clears earlier messages. Whether the dialog
// closes depends only on whether the checks produced a station, which station() then returns.
void StationDialog::accept() {
    share::CheckedStation checked = share::checkStation(typedForm());
    showProblems(checked.problems);
    if (checked.station) {
        accepted = std::move(checked.station);
        QDialog::accept();
    }
}

}  // namespace ui
