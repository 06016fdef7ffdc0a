// SPDX-License-Identifier: MIT
#include "ui/sharing/ReceptionReportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "Version.h"
#include "check/UtcTime.h"
#include "share/ReceptionReport.h"
#include "share/SidsForm.h"
#include "ui/app/Services.h"

namespace ui {
namespace {

// "2010-01-02 03:04:05  VOKA 86 A6 ..." for the list.
QString frameLine(const check::CheckRecord& record) {
    std::string line;
    check::appendUtc(line, record.decoded.time);
    line += "  VOKA";
    for (const std::string& field : record.texts) {
        // An empty field is written as "--", so each field still takes one place in the line.
        line += ' ' + (field.empty() ? std::string("--") : field);
    }
    return QString::fromStdString(share::utf8OfReportText(line));
}

// Returns no path when the user cancels or no file is selected; otherwise the first file chosen.
// The suffix and first filter follow the format picked in the report dialog.
std::optional<QString> askForPath(QWidget* parent, bool html) {
    QFileDialog dialog(parent, ReceptionReportDialog::tr("Save the reception report"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".html" or ".txt".
    dialog.setDefaultSuffix(html ? QStringLiteral("html") : QStringLiteral("txt"));
    dialog.setNameFilters({html ? ReceptionReportDialog::tr("HTML page (*.html)")
                                : ReceptionReportDialog::tr("Text (*.txt)"),
                           ReceptionReportDialog::tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// choosePath starts as askForPath; accept() asks for the file through it rather than calling
// askForPath directly.
ReceptionReportDialog::ReceptionReportDialog(const std::vector<check::CheckRecord>& history,
                                             const std::optional<share::Station>& station,
                                             Services& services, QWidget* parent)
    : QDialog(parent),
      choosePath(askForPath),
      history(history),
      station(station),
      services(services),
      frames(new QListWidget),
      format(new QComboBox) {
    setWindowTitle(tr("Reception report"));
    // One ticked item per record, in history order: report() takes row n of the list as
    // history[n], so the list must not be sorted or reordered.
    for (const check::CheckRecord& record : history) {
        auto* item = new QListWidgetItem(frameLine(record), frames);
        item->setCheckState(Qt::Checked);
    }
    frames->setAccessibleName(tr("Frames in the report"));
    frames->setMinimumWidth(520);
    format->addItems({tr("Plain text (UTF-8)"), tr("HTML page")});

    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Frames of this run to report (untick the ones to leave out):"));
    label->setBuddy(frames);
    column->addWidget(label);
    column->addWidget(frames);
    auto* form = new QFormLayout;
    form->addRow(tr("F&ormat:"), format);
    column->addLayout(form);
    // Without a station the dialog only warns; saving still goes ahead.
    if (!station) {
        auto* noStation =
            new QLabel(tr("No station is set up: the report will say so (window menu, "
                          "Station…)."));
        noStation->setWordWrap(true);
        column->addWidget(noStation);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Save goes to the overridden accept(), so the dialog closes only once a file has been
    // written.
    connect(buttons, &QDialogButtonBox::accepted, this, &ReceptionReportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReceptionReportDialog::reject);
    column->addWidget(buttons);
}

bool ReceptionReportDialog::html() const {
    // Index 1 is "HTML page", the second item added to the format box; any other index gives plain
    // text.
    return format->currentIndex() == 1;
}

std::string ReceptionReportDialog::report() const {
    share::ReportInput input;
    // A null pointer tells the report builder that no station is set up.
    input.station = station ? &*station : nullptr;
    input.version = VESKAR_VERSION;
    for (int row = 0; row < frames->count(); ++row) {
        if (frames->item(row)->checkState() == Qt::Checked) {
            // Only ticked rows are reported, in list order; with none ticked the report has no
            // frames.
            input.frames.push_back(&history[static_cast<std::size_t>(row)]);
        }
    }
    return html() ? share::receptionReportHtml(input) : share::receptionReportText(input);
}

bool ReceptionReportDialog::saveTo(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file at that path untouched.
    QSaveFile file(path);
    const std::string bytes = report();
    const auto size = static_cast<qint64>(bytes.size());
    // Success needs all three steps: the file opens, every byte is written and the commit
    // succeeds.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
        file.commit()) {
        return true;
    }
    // On failure the path is shown with the platform's separators, together with the file's own
    // error text, and false is returned.
    services.showError(this, tr("The reception report could not be saved to \"%1\".\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void ReceptionReportDialog::accept() {
    // Cancelling the file dialog, or a failed save, leaves this dialog open so the user can pick
    // another path or format.
    if (const std::optional<QString> path = choosePath(this, html())) {
        if (saveTo(*path)) {
            QDialog::accept();
        }
    }
}

}  // namespace ui
