// SPDX-License-Identifier: MIT
#include "ui/app/Services.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Templates.h"
#include "check/CheckOperation.h"
#include "ui/app/BeaconApp.h"
#include "ui/widgets/NoticePopup.h"

namespace ui {
namespace {

// Message boxes carry the program's name as their caption.
QString caption() {
    return CBeaconApp::programTitle();
}

}  // namespace

// The plain message has no about button, so this version never reports that the operator asked for
// the about box.
bool Services::showHelp(QWidget* parent, const QString& text) {
    showMessage(parent, text);
    return false;
}

CloseAnswer Services::askSaveBeforeClosing(QWidget* parent) {
    // Save, Discard and Cancel are standard buttons, so exec() returns their enum values, which
    // the switch below maps one to one.
    QMessageBox box(
        QMessageBox::Warning, caption(),
        QCoreApplication::translate("ui::Services",
                                    "The analysis has changes that are not saved. Save them "
                                    "before Veskar closes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Enter saves rather than throwing the changes away.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return CloseAnswer::Save;
        case QMessageBox::Discard:
            return CloseAnswer::Discard;
        // Esc, the close box and any other result count as Cancel, so the dialog stays open unless
        // the operator chose Save or Discard.
        default:
            return CloseAnswer::Cancel;
    }
}

DesktopServices::DesktopServices() = default;

// The popup is made without a parent, so it is deleted here. QPointer reads null once the popup is
// destroyed, and deleting a null pointer does nothing.
DesktopServices::~DesktopServices() {
    delete notice.data();
}

std::time_t DesktopServices::now() {
    return check::systemClock();
}

std::optional<QString> DesktopServices::chooseSavePath(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets ".txt", so "pass1" is saved as "pass1.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({QStringLiteral("テキスト(*.txt)"), QStringLiteral("データ(*.dat)"),
                           QStringLiteral("全て(*.*)")});
    // Cancelling, or accepting with no file selected, both mean no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void DesktopServices::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, caption(), text);
}

void DesktopServices::showWarning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, caption(), text);
}

void DesktopServices::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, caption(), text);
}

void DesktopServices::showNotice(QWidget* near, const QString& text) {
    // One popup is made on first use and reused after that. It is made again if it was destroyed.
    if (notice.isNull()) {
        notice = new NoticePopup;
    }
    notice->showNear(near, text);
}

// The help says the keys; its second button opens the about box, which the window
// manager may keep the window menu from reaching.
bool DesktopServices::showHelp(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption(), text, QMessageBox::Ok, parent);
    QPushButton* about =
        box.addButton(QString::fromUtf8(res::aboutBoxMenuText), QMessageBox::ActionRole);
    box.setEscapeButton(QMessageBox::Ok);  // with two buttons Esc would otherwise do nothing
    box.exec();
    // True only when the about button ended the box; OK and Esc both give false.
    return box.clickedButton() == about;
}

}  // namespace ui
