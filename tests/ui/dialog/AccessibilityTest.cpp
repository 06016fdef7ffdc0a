// SPDX-License-Identifier: MIT
// What a screen reader gets from the dialog, read through Qt's accessibility interfaces:
// names, labels, spoken announcements, the caret after a Check and the panel's list.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DialogTest.h"
#include "Templates.h"
#include "ui/app/BeaconApp.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/widgets/Announcer.h"

namespace {

// The caption a window manager is given for a window's title, as Qt's platform windows
// make it.
struct CaptionShown : QPlatformWindow {
    // formatWindowTitle is a protected static of QPlatformWindow, so the struct derives from it
    // only to call it. The tests can then compare what a window manager would be shown, rather
    // than the raw windowTitle.
    static QString of(const QString& title) {
        return formatWindowTitle(title, QString::fromUtf8(" \u2014 "));
    }
};

// The texts of the notifications shown since the recorder was cleared, and the other
// accessibility events by type.
struct EventRecorder {
    // Names of the notifications in the order shown. They are taken only from ObjectShow events
    // whose object has the Notification role.
    QStringList notifications;
    // The type of every event is kept, including events without an interface, so a test can prove
    // that a kind of event never happened.
    QList<QAccessible::Event> events;
    // Interfaces that received Focus events; the last one is the newest.
    QList<QAccessibleInterface*> focused;
};
// Global because installUpdateHandler takes a plain function with no context. init resets it
// before each test.
EventRecorder recorder;

void recordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* object = event->accessibleInterface();
    recorder.events << event->type();
    // An event without an interface is still counted by its type, but there is nothing to read
    // from it.
    if (object == nullptr) {
        return;
    }
    // A spoken announcement appears as a shown object with the Notification role; its name is the
    // text that is spoken.
    if (event->type() == QAccessible::ObjectShow && object->role() == QAccessible::Notification) {
        recorder.notifications << object->text(QAccessible::Name);
    }
    if (event->type() == QAccessible::Focus) {
        recorder.focused << object;
    }
}

// One text per box, in box order; boxes 5 and 6 hold four digits and the rest two.
const QStringList fullFrame{"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"};

}  // namespace

class AccessibilityTest : public DialogTest {
    Q_OBJECT

  private:
    static QAccessibleInterface* accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    // Typing starts in box 0, and each text goes to whichever box has the focus. This relies on
    // the dialog moving on after each full group.
    void typeFrame(const QStringList& texts) {
        entry(0)->setFocus();
        for (const QString& text : texts) {
            QTest::keyClicks(focused(), text);
        }
    }

  private slots:
    void initTestCase() {
        // As if a screen reader were listening: the platform's accessibility switched on,
        // its events recorded here.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform != nullptr);
        // Qt sends no accessibility update events while the platform is inactive, so without this
        // the recorder would stay empty.
        platform->setActive(true);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void init() {
        QVERIFY(openDialog());
        // Reset after opening, so the events from opening the dialog do not count.
        recorder = {};
    }
    void cleanup() { closeDialog(); }

    void everyBoxIsNamedAndLabelled() {
        // Goes through all eleven boxes, from H0 to the last.
        for (int field = 0; field < 11; ++field) {
            const QString name = QString::fromUtf8(check::frameFields[field].name);
            // Boxes 5 and 6 take four digits, every other box takes two. So box 0's name becomes
            // "H0, 2 hexadecimal digits".
            const int digits = field == 5 || field == 6 ? 4 : 2;
            QAccessibleInterface* box = accessible(entry(field));
            QCOMPARE(box->role(), QAccessible::EditableText);
            QCOMPARE(box->text(QAccessible::Name),
                     QString("%1, %2 hexadecimal digits").arg(name).arg(digits));
            QCOMPARE(box->text(QAccessible::Description),
                     QString("Field %1 of the frame after VOKA").arg(name));
            const auto labels = box->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            // The label's accessible name matches the box's name, while the label widget itself
            // still shows only the bare field name.
            QCOMPARE(labels.first().first->text(QAccessible::Name), box->text(QAccessible::Name));
            QCOMPARE(static_cast<QLabel*>(labels.first().first->object())->text(), name);
        }
        QAccessibleInterface* result = accessible(resultBox());
        QCOMPARE(result->text(QAccessible::Name), QString("CW Analysis Result"));
        QCOMPARE(result->relations(QAccessible::Label).size(), 1);
    }

    void theAmberHintAddsToTheDescriptionAndIsSpokenOnce() {
        entry(0)->setFocus();
        // G is not a hexadecimal digit, so the box is marked, and its description gains the hint
        // after a full stop.
        QTest::keyClicks(entry(0), "8G");
        QCOMPARE(accessible(entry(0))->text(QAccessible::Description),
                 QString("Field H0 of the frame after VOKA. Not a 2-digit hexadecimal number: "
                         "read as 08"));
        entry(0)->setFocus();
        QTest::keyClick(entry(0), 'Z');  // still marked: nothing more is said
        // Two keys went in while the box was marked, yet only one notification was made. The hint
        // is spoken when the mark first appears, not again while it stays.
        QCOMPARE(recorder.notifications, QStringList{"H0 8G read as 08"});
    }

    void aCheckIsSummedUpOnceAndTypingSaysNothing() {
        // Typing a whole frame moves the focus on to Check without speaking anything.
        typeFrame(fullFrame);
        QCOMPARE(recorder.notifications, QStringList());
        // Return on Check runs it. The time in the summary comes from the test services' clock.
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(recorder.notifications,
                 QStringList{"Check at 03:04:05 UTC: 2 faults, 2 at a limit"});
    }

    void aDecodingErrorIsSpokenInPlainWords() {
        // FFFF in B alone. One Check must give one plain-words notification naming the field.
        entry(6)->setText("FFFF");
        dialog->OnCheck();
        QCOMPARE(recorder.notifications,
                 QStringList{"Check at 03:04:05 UTC: Memory status in B has a code without "
                             "a name; check your copy of B"});
    }

    void aRefusalIsSpokenAndNothingIsInsertedOrDeleted() {
        entry(0)->setFocus();
        QTest::keyClick(entry(0), '8');
        // Reset after the accepted '8', so its insertion events do not count against the checks
        // below.
        recorder = {};
        // Key_unknown with text delivers a bare character with no key code. The notification
        // confirms this character is outside code page 932.
        QTest::sendKeyEvent(QTest::Click, entry(0), Qt::Key_unknown,
                            QString::fromUtf8("\xF0\x9F\x9B\xB0"), Qt::NoModifier);
        QCOMPARE(entry(0)->text(), QString("8"));
        QCOMPARE(recorder.notifications.size(), 1);
        QVERIFY(recorder.notifications.first().contains("code page 932"));
        // None of the three text-change events may occur, so a screen reader hears only the
        // refusal.
        QVERIFY(!recorder.events.contains(QAccessible::TextInserted));
        QVERIFY(!recorder.events.contains(QAccessible::TextRemoved));
        QVERIFY(!recorder.events.contains(QAccessible::TextUpdated));
    }

    void afterACheckTheCaretStartsTheNewBlock() {
        dialog->OnCheck();
        // The length of the text after the first Check is the position where the second Check's
        // block begins.
        const int secondBlock = resultBox()->toPlainText().size();
        dialog->OnCheck();
        QTextCursor caret = resultBox()->textCursor();
        QCOMPARE(caret.position(), secondBlock);
        caret.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Selecting from the caret to the end of its block yields the new block's heading line.
        QCOMPARE(caret.selectedText(), QString("Input at 2010-01-02 03:04:05UTC"));
        // Alt+L moves the focus into the result box; the caret must stay where the Check put it.
        QTest::keyClick(dialog, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(focused(), resultBox());
        QCOMPARE(resultBox()->textCursor().position(), secondBlock);
    }

    void keysReachH0TheResultAndThePanel() {
        // Alt+H, Alt+R and Alt+P reach H0, the result box and the panel in turn.
        QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(focused(), entry(0));
        QTest::keyClick(focused(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(focused(), resultBox());
        QTest::keyClick(focused(), Qt::Key_P, Qt::AltModifier);
        QVERIFY(dialog->informationPanel()->isAncestorOf(focused()));
        // The focus lands on the panel's list, not on the group around it.
        QCOMPARE(accessible(focused())->role(), QAccessible::List);
    }

    void thePanelIsAGroupWithAListOfReadableItemsAfterTheTemplatesControls() {
        entry(6)->setFocus();  // B's preview has more entries than a Check
        // A partial B typed key by key brings up the preview. The setText calls below then fill
        // every box without typing.
        QTest::keyClicks(entry(6), "2B7");
        for (int field = 0; field < 11; ++field) {
            entry(field)->setText(fullFrame[field]);
        }
        dialog->button(res::idCheck)->setFocus();
        dialog->OnCheck();
        QAccessibleInterface* panel = accessible(dialog->informationPanel());
        QCOMPARE(panel->role(), QAccessible::Grouping);
        QCOMPARE(panel->text(QAccessible::Name), QString("Frame health"));
        QAccessibleInterface* list = nullptr;
        QString last;
        for (int i = 0; i < panel->childCount(); ++i) {
            QAccessibleInterface* child = panel->child(i);
            // Keeps the last child with the List role. `last` ends up as the name of the final
            // child, whatever its role.
            list = child->role() == QAccessible::List ? child : list;
            last = child->text(QAccessible::Name);
        }
        QVERIFY(list != nullptr);
        QCOMPARE(list->text(QAccessible::Name), QString("Last Check"));
        QStringList items;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QVERIFY(!item->state().invisible);
            items << item->text(QAccessible::Name);
        }
        QCOMPARE(items.size(), 9);
        // Each item reads as name, value with unit where there is one, state, then summary.
        QCOMPARE(items[1], QString("Battery voltage, 4.218 volts, UpperLimit, at a limit"));
        QCOMPARE(items[5],
                 QString::fromUtf8("EPS temperature, 25.8 degrees Celsius, Normal, normal"));
        QCOMPARE(items[7], QString("Memory status, Read, normal"));
        // The legend must be the panel's final child, after the list.
        QVERIFY2(last.startsWith("Legend"), qPrintable(last));

        // Tab from Clear, the template's last control, reaches the panel.
        dialog->button(res::idClear)->setFocus();
        // Tab order goes from Clear straight into the panel's list.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(accessible(focused()), list);
        // Down moves within the list. The Focus event it raises carries the item's full reading.
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(recorder.focused.last()->text(QAccessible::Name),
                 QString("Battery voltage, 4.218 volts, UpperLimit, at a limit"));
        QVERIFY(recorder.focused.last()->state().focused);
    }

    // The main caption is "Veskar", then the saved path alone; a message box still says
    // "Veskar".
    void captionIsThePathAloneAndMessageBoxesSayVeskar() {
        // Names the application, so the display name used by formatWindowTitle is set.
        ui::CBeaconApp::nameApplication();
        QCOMPARE(CaptionShown::of(dialog->windowTitle()), QString("Veskar"));
        QTemporaryDir dir;
        const QString path = dir.filePath("pass.txt");
        // The test services hand out this path as the file chosen for saving.
        services->savePaths = {path};
        dialog->OnSave();
        QCOMPARE(CaptionShown::of(dialog->windowTitle()), path);

        // A real DesktopServices, not the test one, so an actual message box is shown and the
        // timer has to close it.
        ui::DesktopServices desktop;
        QString caption;
        // Scheduled before showWarning, because the box is modal and the call returns only after
        // it closes.
        QTimer::singleShot(0, this, [&caption] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            caption = CaptionShown::of(box->windowTitle());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        desktop.showWarning(dialog, "A warning");
        QCOMPARE(caption, QString("Veskar"));
    }

    void theBannerIsNamed() {
        QStringList names;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Only labels that show a pixmap are collected; exactly one is expected.
            if (!label->pixmap().isNull()) {
                names << accessible(label)->text(QAccessible::Name);
            }
        }
        QCOMPARE(names, QStringList{"Veskar, VOKA-I beacon telemetry"});
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
