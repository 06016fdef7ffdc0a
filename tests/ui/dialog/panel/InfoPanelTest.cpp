// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DialogTest.h"
#include "Templates.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/panel/InfoPanel.h"

// Drives the dialog's information panel the way an operator would, in a dialog that the DialogTest
// base opens before each test and closes after it. Keys go into the entry fields wherever focus
// is, OnCheck runs a check, and each test compares the panel's title and entry lines with exact
// text. The tests cover the status line's place, the not-copied state before any check, the named
// items after a check, the live view of a single typed field, and tooltip marks on entries that
// are not clean numbers.
class InfoPanelTest : public DialogTest {
    Q_OBJECT

  private:
    ui::InfoPanel* panel() const { return dialog->informationPanel(); }
    // Types as the operator does: each key goes where the focus is at that moment.
    void typeInto(int field, const QString& text) {
        entry(field)->setFocus();
        // Puts the cursor at the end without selecting, so typed keys add to the existing text
        // instead of replacing it.
        entry(field)->end(false);
        for (const QChar c : text) {
            // Keys go to whichever widget has focus, not to the entry itself, so a string longer
            // than one field carries on into whatever field or button focus has moved to.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    // A field counts as marked when it has a non-empty tooltip, which holds text such as "read as
    // 08".
    bool marked(int field) const { return !entry(field)->toolTip().isEmpty(); }

  private slots:
    void init() { QVERIFY(openDialog()); }
    void cleanup() { closeDialog(); }

    // The sending line follows the entries and ends above the satellite, which the panel's
    // picture shows at its foot (rows 255 to 290 of its 317), in English and in Japanese.
    void theSendingLineStaysClearOfTheSatellite_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("english") << QString(
            "Sent 3, queued 1, failed 0, held back 2 heard below 0.9");
        QTest::newRow("japanese") << QString::fromUtf8(
            "送信済み 3、待機 1、失敗 0、保留 2 (信頼度 0.9 未満)");
    }

    void theSendingLineStaysClearOfTheSatellite() {
        QFETCH(QString, line);
        typeInto(0, "86A6007FC012342B75908F8080");
        dialog->OnCheck();
        panel()->showStatusLine(line, "details");
        // Forces the layout to run now, so the label's geometry below is final.
        panel()->layout()->activate();
        const QLabel* status = nullptr;
        for (const QLabel* label : panel()->findChildren<QLabel*>()) {
            // The label is found by the details text given as its tooltip; if several labels
            // match, the last one found wins.
            status = label->toolTip() == "details" ? label : status;
        }
        QVERIFY(status != nullptr && status->isVisible());
        // The satellite starts 317 - 255 = 62 rows above the panel's bottom, so a panel 400 pixels
        // high gives 338.
        const int satelliteTop = panel()->height() - (317 - 255);
        QVERIFY2(
            status->geometry().bottom() < satelliteTop,
            qPrintable(
                QStringLiteral("%1 >= %2").arg(status->geometry().bottom()).arg(satelliteTop)));
    }

    void beforeAnyCheckEveryItemIsNotCopied() {
        QCOMPARE(panel()->title(), QString("Last Check"));
        QCOMPARE(panel()->entries().size(), 9);
        for (const QString& entry : panel()->entries()) {
            QVERIFY2(entry.endsWith("(not copied)"), qPrintable(entry));
        }
    }

    void afterACheckTheItemsOfTheFrameAreNamed() {
        typeInto(0, "86A6007FC012342B75908F8080");
        // After the last digit of the frame, focus has moved on to the Check button, so the typing
        // filled every field.
        QCOMPARE(QApplication::focusWidget(), dialog->button(res::idCheck));
        dialog->OnCheck();
        QCOMPARE(panel()->title(), QString("Last Check"));
        const QStringList expected{
            "S meter, 1.703, Low (at a limit)",
            "Battery voltage, 4.218 [V], UpperLimit (at a limit)",
            "Battery current, 0.345 [A], DischargeFault (fault)",
            "3.3 V bus, 3.227 [V], Normal (normal)",
            "Solar cell, 4.879 [V], EclipseFault (fault)",
            QString::fromUtf8("EPS temperature, 25.8 [℃], Normal (normal)"),
            QString::fromUtf8("Comm. temperature, 25.8 [℃], Normal (normal)"),
            "Memory status, Read (normal)",
            "Sun sensor, 144, 143, ImageBrank (normal)",
        };
        QCOMPARE(panel()->entries(), expected);
    }

    void typingShowsTheFieldLiveAndLeavesTheProgramStateAlone() {
        entry(1)->setText("A6");
        dialog->OnCheck();
        // The battery voltage from a real check, kept for comparison after the live typing below.
        const double battery = dialog->programState().lastBatteryVoltage;

        entry(1)->clear();
        typeInto(1, "8");
        QCOMPARE(panel()->title(), QString("H1 as typed"));
        QCOMPARE(panel()->entries(),
                 QStringList{"Battery voltage, 0.203 [V], LowerLimit (at a limit)"});
        QTest::keyClick(entry(1), Qt::Key_Backspace);
        QCOMPARE(panel()->entries(), QStringList{"Battery voltage (not copied)"});
        QTest::keyClick(entry(1), '9');
        QCOMPARE(panel()->entries(),
                 QStringList{"Battery voltage, 0.229 [V], LowerLimit (at a limit)"});

        typeInto(6, "2B7");
        QCOMPARE(panel()->title(), QString("B as typed"));
        // Three typed digits are shown padded to four.
        QCOMPARE(panel()->entries().first(), QString("Status word, 02B7 (normal)"));

        // Live typing changed only the panel: the stored voltage and raw H1 are still the values
        // from the check.
        QCOMPARE(dialog->programState().lastBatteryVoltage, battery);
        QCOMPARE(dialog->programState().rawH1, 0xA6);
        entry(1)->clear();
        entry(6)->clear();
        dialog->OnCheck();
        QVERIFY(dialog->analysisText().rfind("VOKA 00 A6 00 00 00 0000 0000") != std::string::npos);
        QCOMPARE(dialog->programState().lastBatteryVoltage, battery);
    }

    void entriesThatAreNotCleanNumbersAreMarked() {
        typeInto(0, "8?");
        QVERIFY(marked(0));
        // The stray '?' is dropped and the single digit is read with a leading zero.
        QVERIFY2(entry(0)->toolTip().contains("read as 08"), qPrintable(entry(0)->toolTip()));
        // Empty text only focuses the field and moves the cursor to its end, so the Backspace
        // removes the '?'.
        typeInto(0, "");
        QTest::keyClick(entry(0), Qt::Key_Backspace);
        QTest::keyClick(entry(0), 'F');
        QCOMPARE(entry(0)->text(), QString("8F"));
        QVERIFY(!marked(0));

        entry(2)->setText("12");
        // Appended to "12", this gives "123", and only the last two digits are read.
        typeInto(2, "3");  // a third digit stays in the box
        QVERIFY(marked(2));
        QVERIFY(entry(2)->toolTip().contains("read as 23"));
        QTest::keyClick(entry(2), Qt::Key_Backspace);
        QVERIFY(!marked(2));
        QVERIFY2(!marked(1), "an empty box is not copied, not wrong");
    }
};

QTEST_MAIN(InfoPanelTest)
#include "InfoPanelTest.moc"
