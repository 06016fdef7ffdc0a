// SPDX-License-Identifier: MIT
// A whole pass at the dialog: closing with an unsaved result, the next frame, pasted
// frames, the marks, Japanese input, the about box's reach, notices and the panel's view.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "DialogTest.h"
#include "Templates.h"
#include "ui/app/Services.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/CodePage.h"
#include "ui/dialog/FramePaster.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/widgets/NoticePopup.h"

namespace {

// The eleven field texts in box order, starting with H0. They are used both typed into the boxes
// and pasted as a whole.
const QStringList fullFrame{"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"};

// Gives "(unreadable)" rather than empty bytes, so that a missing file never matches an expected
// content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

class PassFlowTest : public DialogTest {
    Q_OBJECT

  private:
    // Gives the texts of boxes 0 to 10 in order, for comparing with a whole frame.
    QStringList boxTexts() const {
        QStringList texts;
        for (int field = 0; field < 11; ++field) {
            texts << entry(field)->text();
        }
        return texts;
    }
    // Moves the cursor to the end without selecting and types into whatever has the focus, because
    // the dialog may move the focus on to the next box; an empty text only focuses the box.
    void typeInto(int field, const QString& text) {
        entry(field)->setFocus();
        entry(field)->end(false);
        QTest::keyClicks(focused(), text);
    }
    // A box counts as marked when its tooltip is not empty.
    bool marked(int field) const { return !entry(field)->toolTip().isEmpty(); }
    void pasteInto(int field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        entry(field)->setFocus();
        QTest::keyClick(entry(field), Qt::Key_V, Qt::ControlModifier);
    }
    // Closes the next modal window that opens, noting its parent.
    QWidget* modalParent = nullptr;
    // Resets modalParent so a value from an earlier call cannot pass. The zero-delay timer fires
    // from inside the event loop of the modal window the next call opens; the lambda records that
    // window's parent and closes it with Esc.
    void closeNextModalWindow() {
        modalParent = nullptr;
        QTimer::singleShot(0, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr && modal != dialog);
            modalParent = modal->parentWidget();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    }

  private slots:
    void init() { QVERIFY(openDialog()); }
    void cleanup() { closeDialog(); }

    // How each way of closing meets the close question.
    void closeQuestion_data() {
        QTest::addColumn<QString>("before");  // what happened before closing
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closed");
        // The answers are stored as int in the data columns and cast back to ui::CloseAnswer
        // below.
        const int save = int(ui::CloseAnswer::Save), discard = int(ui::CloseAnswer::Discard),
                  cancel = int(ui::CloseAnswer::Cancel);
        QTest::newRow("nothing checked") << "" << cancel << 0 << true;
        QTest::newRow("unsaved, discard") << "check" << discard << 1 << true;
        QTest::newRow("unsaved, cancel") << "check" << cancel << 1 << false;
        QTest::newRow("saved") << "check save" << cancel << 0 << true;
        // Saving clears the modified state, and typing into the result box sets it again, so the
        // question comes back and Cancel keeps the dialog open.
        QTest::newRow("edited after saving") << "check save edit" << cancel << 1 << false;
        QTest::newRow("cleared") << "check clear" << cancel << 0 << true;
        QTest::newRow("unsaved, save") << "check" << save << 1 << true;
        QTest::newRow("unsaved, save cancelled") << "check cancelsave" << save << 1 << false;
        QTest::newRow("unsaved, save fails") << "check failsave" << save << 1 << false;
    }
    void closeQuestion() {
        QFETCH(QString, before);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, closed);
        QTemporaryDir dir;
        const QString path = dir.filePath("pass.txt");
        // The steps run in order. "cancelsave" and "failsave" match no branch here; they only
        // choose saveTo below.
        for (const QString& step : before.split(' ', Qt::SkipEmptyParts)) {
            if (step == "check") {
                dialog->OnCheck();
            } else if (step == "save") {
                services->savePaths = {path};
                dialog->OnSave();
            } else if (step == "edit") {
                resultBox()->setFocus();
                QTest::keyClicks(resultBox(), "x");
            } else if (step == "clear") {
                dialog->OnClear();
            }
        }
        services->closeAnswer = static_cast<ui::CloseAnswer>(answer);
        QString saveTo = path;
        if (before.contains("cancelsave")) {
            // An empty path stands for the save being cancelled.
            saveTo = QString();
        } else if (before.contains("failsave")) {
            saveTo = dir.path();  // a folder cannot be written as a file
        }
        // Esc, the Close button and the close box all ask the same question.
        const auto closeWays = {0, 1, 2};
        // Stops at the first way that closes the dialog, so a row expecting it to close is checked
        // by Esc alone, while a row expecting it to stay open must meet the question again on all
        // three ways.
        for (const int way : closeWays) {
            if (!dialog->isVisible()) {
                break;
            }
            // The counter is reset before each attempt, so questions counts the questions of one
            // attempt.
            services->closeQuestions = 0;
            // The path is queued again each time, because each attempt at saving takes the queued
            // one.
            services->savePaths = {saveTo};
            if (way == 0) {
                QTest::keyClick(focused(), Qt::Key_Escape);
            } else if (way == 1) {
                dialog->button(res::idCancel)->click();
            } else {
                dialog->close();
            }
            QCOMPARE(services->closeQuestions, questions);
            QCOMPARE(!dialog->isVisible(), closed);
        }
        // After a successful save on closing, the file holds the analysis text and a 0x1A byte,
        // and the caption shows the absolute path.
        if (answer == int(ui::CloseAnswer::Save) && closed) {
            QCOMPARE(readFile(path).toStdString(), dialog->analysisText() + '\x1A');
            QCOMPARE(dialog->windowTitle(), QFileInfo(path).absoluteFilePath());
        }
        if (before.contains("failsave")) {
            // All three ways try to save into the folder and fail, one error each.
            QCOMPARE(services->errors.size(), 3);
        }
    }

    void nextFrameKeyEmptiesTheBoxesAndGoesToH0() {
        for (int field = 0; field < 11; ++field) {
            entry(field)->setText(fullFrame[field]);
        }
        dialog->OnCheck();
        // The focus is on the Check button, so Ctrl+N has to work from outside the boxes.
        dialog->button(res::idCheck)->setFocus();
        const std::string before = dialog->analysisText();
        QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
        // Every box is empty, the focus is back on H0, and the earlier analysis is left as it was.
        QCOMPARE(boxTexts(), QStringList(11, QString()));
        QCOMPARE(focused(), entry(0));
        QCOMPARE(dialog->analysisText(), before);
        typeInto(0, "87");  // a frame with only H0 copied decodes only H0
        dialog->OnCheck();
        // The text that the second Check appended.
        const std::string block = dialog->analysisText().substr(before.size());
        QVERIFY(block.find("S Meter") != std::string::npos);
        QVERIFY(block.find("Battery Voltage") == std::string::npos);
    }

    void wholeFramesArePastedIntoAllBoxes_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("boxes");
        QStringList withGaps = fullFrame;
        // Fields 2, 3 and 10 are the ones written as "-" in the last row, and they arrive as empty
        // boxes.
        withGaps[2] = withGaps[3] = withGaps[10] = QString();
        QTest::newRow("fields") << fullFrame.join(' ') << fullFrame;
        QTest::newRow("VOKA") << "VOKA " + fullFrame.join("  ") << fullFrame;
        QTest::newRow("time and VOKA") << "2010-01-02 03:04:05 VOKA " + fullFrame.join(' ') + "\n"
                                       << fullFrame;
        QTest::newRow("ISO time, tabs, not copied")
            << "2010-01-02T03:05:05Z\t86 A6 - - C0 1234 2B75 90 8F 80 -" << withGaps;
    }
    void wholeFramesArePastedIntoAllBoxes() {
        QFETCH(QString, pasted);
        QFETCH(QStringList, boxes);
        // Box 4 already holds "99". The whole-frame paste replaces every box, this one included,
        // and moves the focus to Check.
        entry(4)->setText("99");
        pasteInto(4, pasted);
        QCOMPARE(boxTexts(), boxes);
        QCOMPARE(focused(), dialog->button(res::idCheck));
        dialog->OnCheck();
        QVERIFY(dialog->analysisText().find("VOKA 86 A6") != std::string::npos);
    }

    void theEditMenusPasteTakesAWholeFrameToo() {
        QGuiApplication::clipboard()->setText("VOKA " + fullFrame.join(' '));
        entry(3)->setFocus();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                entry(3)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(entry(3), &click);
        // The menu may appear only after events have been processed, so the check is retried until
        // it shows up.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        // Keeps the last action whose text starts with "&Paste".
        for (QAction* item : menu->actions()) {
            paste = item->text().startsWith("&Paste") ? item : paste;
        }
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
        QCOMPARE(boxTexts(), fullFrame);
    }

    void otherPastesGoIntoTheOneBox() {
        // None of these is a whole frame: one field, three fields, leading text, and a field that
        // is not hex. Each goes verbatim into box H0 alone.
        for (const QString& pasted : {QString("7F"), QString("86 A6 00"),
                                      QString("hello 86 A6 00 7F C0 1234 2B75 90 8F 80 80"),
                                      QString("86 A6 00 7F C0 1234 2B75 90 8F 80 8G")}) {
            entry(0)->clear();
            pasteInto(0, pasted);
            QCOMPARE(entry(0)->text(), pasted);
            QCOMPARE(entry(1)->text(), QString());
        }
        // An extra line after the frame, or an extra field in front of it, makes readWholeFrame
        // refuse the text.
        QVERIFY(!ui::readWholeFrame("86 A6 00 7F C0 1234 2B75 90 8F 80 80\n86"));
        QVERIFY(!ui::readWholeFrame("12 86 A6 00 7F C0 1234 2B75 90 8F 80 80"));
    }

    void marksOnlyWhereTheTextCannotBeCleanOrIsLeftIncomplete() {
        typeInto(0, "8");
        QVERIFY2(!marked(0), "a box being typed in is not marked for its missing digit");
        // 'G' cannot be a hex digit, so the box is marked and its tooltip gives the digit it
        // keeps, padded to the width: 08.
        QTest::keyClick(entry(0), 'G');
        QVERIFY(marked(0));
        QVERIFY(entry(0)->toolTip().contains("read as 08"));
        typeInto(0, "");  // two characters moved the focus on; back to H0
        // Removing the 'G' leaves "8" in the box with focus, which is not marked.
        QTest::keyClick(entry(0), Qt::Key_Backspace);
        QVERIFY(!marked(0));
        typeInto(5, "123");
        QVERIFY(!marked(5));
        // The mark for an incomplete box appears only when the focus leaves it. Three digits in
        // the four-digit A are read padded as 0123.
        entry(6)->setFocus();  // A left with three of its four digits
        QVERIFY(marked(5));
        QVERIFY(entry(5)->toolTip().contains("read as 0123"));
        typeInto(5, "4");
        QVERIFY(!marked(5));
        // "12" fills the two-digit box, and typing a third digit goes past the width, so the box
        // is marked.
        entry(2)->setText("12");
        typeInto(2, "3");  // more digits than the width
        QVERIFY(marked(2));
        QVERIFY2(!marked(1), "an empty box is not copied, not wrong");
    }

    void japaneseInputTakesItsCodePageBytes() {
        // WAVE DASH, DOUBLE VERTICAL LINE, MINUS SIGN, CENT, POUND, NOT, EM DASH, BROKEN BAR
        const QString typed = QString::fromUtf8("〜‖−¢£¬—¦");
        const QByteArray bytes("\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\xFA\x55");
        // The text must fit code page 932, and the conversion must give exactly the expected
        // bytes.
        QVERIFY(ui::cp932CanHold(typed));
        QCOMPARE(QByteArray::fromStdString(ui::toCp932(typed)), bytes);
        resultBox()->setFocus();
        // Each character is sent as committed text with no key code, as an input method delivers
        // it.
        for (const QChar c : typed) {
            QTest::sendKeyEvent(QTest::Click, resultBox(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
        QCOMPARE(resultBox()->toPlainText(), typed);
        // A box accepts the wave dash as well, without a notice.
        QTest::sendKeyEvent(QTest::Click, entry(0), Qt::Key_unknown, QString::fromUtf8("〜"),
                            Qt::NoModifier);
        QCOMPARE(entry(0)->text(), QString::fromUtf8("〜"));
        QTemporaryDir dir;
        services->savePaths = {dir.filePath("ja.txt")};
        dialog->OnSave();
        // The saved file holds exactly the converted bytes followed by 0x1A.
        QCOMPARE(readFile(dir.filePath("ja.txt")), bytes + '\x1A');
        QVERIFY(services->notices.isEmpty());
    }

    void aboutBoxIsAChildOfTheMainDialog() {
        closeNextModalWindow();
        // Triggering the last action of the window menu opens a modal window, whose parent must be
        // the dialog itself.
        dialog->GetSystemMenu()->actions().last()->trigger();
        QCOMPARE(modalParent, dialog);
    }

    void helpHasTheAboutBoxAndNamesTheKeys() {
        services->helpOpensAboutBox = true;
        closeNextModalWindow();
        QTest::keyClick(dialog, Qt::Key_F1);
        QCOMPARE(modalParent, dialog);
        // The help text is the first message the services recorded.
        const QString help = services->messages.value(0);
        for (const char* key : {"Ctrl+N", "Menu key", "Shift+F10", "Alt+Space"}) {
            QVERIFY2(help.contains(key), key);
        }
    }

    // The desktop's help box: Esc closes it, its second button asks for the about box.
    void desktopHelpClosesOnEscapeAndOffersTheAboutBox() {
        // Uses the desktop services themselves: showHelp gives false when Esc closes the help box,
        // and true when its action button is clicked.
        ui::DesktopServices desktop;
        QTimer::singleShot(
            0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QVERIFY(!desktop.showHelp(dialog, "help"));
        QTimer::singleShot(0, this, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    button->click();
                }
            }
        });
        QVERIFY(desktop.showHelp(dialog, "help"));
    }

    void menuKeyAndShiftF10OpenTheWindowMenu() {
        QMenu* menu = dialog->GetSystemMenu();
        for (const auto& [key, modifier] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            // Focuses box H0 before each key, so each key is pressed from a box.
            typeInto(0, "");
            QTest::keyClick(focused(), key, modifier);
            QTRY_VERIFY(menu->isVisible());
            menu->close();
        }
    }

    void aRepeatedNoticeGetsItsFullTime() {
        ui::NoticePopup notice;
        notice.showNear(entry(0), "refused");
        // After half a second the remaining time is below the full display time.
        QTest::qWait(500);
        const int before = notice.remainingMilliseconds();
        QVERIFY(before < ui::NoticePopup::displayMilliseconds);
        notice.showNear(entry(0), "refused");
        QVERIFY(notice.isVisible());
        QVERIFY(notice.remainingMilliseconds() > before);  // the full time starts anew
    }

    void panelSaysItsSettingAndSwitchesToDaylight() {
        for (int field = 0; field < 11; ++field) {
            entry(field)->setText(fullFrame[field]);
        }
        dialog->OnCheck();
        ui::InfoPanel* panel = dialog->informationPanel();
        QToolButton* view = panel->viewSwitch();
        // The view switch starts on eclipse, and entry 2 shows the battery current with its
        // eclipse status.
        QVERIFY(view->text().contains("eclipse"));
        QCOMPARE(panel->entries()[2],
                 QString("Battery current, 0.345 [A], DischargeFault (fault)"));
        view->setFocus();
        // Space on the switch changes the view to daylight, which changes the statuses of entries
        // 2 and 4.
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(view->text().contains("daylight"));
        QCOMPARE(panel->entries()[2], QString("Battery current, 0.345 [A], ChargeNormal (normal)"));
        QCOMPARE(panel->entries()[4], QString("Solar cell, 4.879 [V], DaylightNormal (normal)"));
        QCOMPARE(dialog->programState().dayNightMode, 'n');
        // A second Space switches back, and entry 2 shows its eclipse status again.
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(panel->entries()[2],
                 QString("Battery current, 0.345 [A], DischargeFault (fault)"));
    }
};

QTEST_MAIN(PassFlowTest)
#include "PassFlowTest.moc"
