// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DialogTest.h"
#include "Templates.h"
#include "ui/app/Windows.h"
#include "ui/dialog/AboutDialog.h"
#include "ui/dialog/Artwork.h"
#include "ui/dialog/BeaconDialog.h"

// Tests of the window menu, the about item, the keyboard help, the artwork and the about box; init
// opens a dialog before each test and cleanup closes it after.
class WindowMenuTest : public DialogTest {
    Q_OBJECT

  private:
    // Title of the about box last seen by the timer in closeAboutBoxWith. It is cleared before
    // each use, so a box that never appears leaves it empty and the comparison fails.
    QString aboutTitle;

    // Once the about box is up, notes its title and closes it with the given key.
    void closeAboutBoxWith(Qt::Key key) {
        aboutTitle.clear();
        // Must be scheduled before the call that shows the box, because the tests read aboutTitle
        // right after that call returns. The call returns only once the box is closed, so the
        // zero-delay timer fires inside the box's own event loop and finds it as the active modal
        // widget.
        QTimer::singleShot(0, this, [this, key] {
            QWidget* about = QApplication::activeModalWidget();
            // Fails if the item showed nothing, leaving no modal widget or only the dialog itself.
            // A failure here leaves the lambda only, but QTest still records it.
            QVERIFY(about != nullptr && about != dialog);
            aboutTitle = about->windowTitle();
            QTest::keyClick(about, key);
        });
    }

    // The window menu's texts, an empty one for a separator, and the keys of its items.
    static QStringList menuOf(const ui::CBeaconDialog& window) {
        // One entry per action, so a separator shows up as an empty string and the group breaks
        // keep their places in the list.
        QStringList items;
        for (const QAction* item : window.GetSystemMenu()->actions()) {
            items << item->text();
            if (!item->shortcut().isEmpty()) {
                // For example "Pass view\tCtrl+P" becomes "Pass view\tCtrl+P [Ctrl+P]". An item
                // whose text names a key it does not actually have then fails the comparison.
                items.last() += QStringLiteral(" [%1]").arg(item->shortcut().toString());
            }
        }
        return items;
    }

  private slots:
    void init() { QVERIFY(openDialog()); }

    void cleanup() { closeDialog(); }

    void menuEndsWithASeparatorAndTheAboutItem() {
        const QList<QAction*> items = dialog->GetSystemMenu()->actions();
        // Needs at least the separator and the about item before it can index from the end.
        QVERIFY(items.size() >= 2);
        QVERIFY(items[items.size() - 2]->isSeparator());
        QCOMPARE(items.last()->text(), QString::fromUtf8("Veskar のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    }

    void choosingTheItemOpensTheAboutBoxAndReturnsUnchanged() {
        // A Check first gives the analysis text something in it, so the comparison after the two
        // about boxes can show they left it unchanged.
        dialog->OnCheck();
        const std::string before = dialog->analysisText();
        // The box is opened twice, closed once with Escape and once with Return, so both ways of
        // dismissing it are covered.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            closeAboutBoxWith(key);
            dialog->GetSystemMenu()->actions().last()->trigger();
            QCOMPARE(aboutTitle, QString::fromUtf8("Veskarのﾊﾞｰｼﾞｮﾝ情報"));
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->analysisText(), before);
        QCOMPARE(dialog->windowTitle(), QString("Veskar"));
    }

    // Every window attached from one table: the menu's items in its order, with their keys,
    // whatever order the menu's groups were attached in.
    void everyWindowHasItsItemsInTheMenuInOrder() {
        QTemporaryDir home;  // sharing reads the station and the outbox from here
        QVERIFY(home.isValid());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        // Empty strings stand for separators. Each keyed item shows its key twice: after the tab
        // in its own text, and in the brackets that menuOf adds.
        const QStringList expected{
            QStringLiteral("Mi&nimise"),
            QStringLiteral("&Close"),
            QStringLiteral("Pass view\tCtrl+P [Ctrl+P]"),
            QString::fromUtf8("Open recording…\tCtrl+O [Ctrl+O]"),
            QString::fromUtf8("&Listen…\tCtrl+L [Ctrl+L]"),
            QString(),
            QString::fromUtf8("&Station…"),
            QStringLiteral("Sen&d [F9]"),
            QStringLiteral("Re&try now"),
            QString::fromUtf8("&Reception report…"),
            QString(),
            QString::fromUtf8("Veskar のﾊﾞｰｼﾞｮﾝ情報(&A)..."),
        };
        // This dialog gets every window through attachWindows, in the table's own order.
        ui::CBeaconDialog inOrder(*services);
        ui::attachWindows(inOrder, *services);
        QCOMPARE(menuOf(inOrder), expected);
        ui::CBeaconDialog backwards(*services);
        // This dialog gets the same windows group by group in reverse order. Equal menus show that
        // the items are placed by group, not by the order they were attached in.
        for (const ui::MenuGroup group :
             {ui::MenuGroup::About, ui::MenuGroup::Sharing, ui::MenuGroup::Windows}) {
            for (const ui::WindowAttachment& window : ui::everyWindow) {
                if (window.group == group) {
                    ui::attachWindow(backwards, *services, window);
                }
            }
        }
        QCOMPARE(menuOf(backwards), expected);
        // The keys work with the menu closed: the items are the dialog's own actions too.
        for (const QAction* item : inOrder.GetSystemMenu()->actions()) {
            // Separators and items without a key are skipped. Every keyed item must also be one of
            // the dialog's own actions, so its key fires while the menu is hidden.
            QVERIFY(item->isSeparator() || item->shortcut().isEmpty() ||
                    inOrder.actions().contains(item));
        }
    }

    void altSpaceThenAOpensTheAboutBox() {
        // Alt+Space opens the window menu; QTRY_VERIFY keeps waiting until the menu has actually
        // been shown.
        QTest::keyClick(dialog, Qt::Key_Space, Qt::AltModifier);
        QMenu* menu = dialog->GetSystemMenu();
        QTRY_VERIFY(menu->isVisible());
        closeAboutBoxWith(Qt::Key_Escape);
        // A is the accelerator given by "(&A)" in the about item's text.
        QTest::keyClick(menu, Qt::Key_A);
        // QTRY_COMPARE waits, because the box opens only after the menu has handled the key.
        QTRY_COMPARE(aboutTitle, QString::fromUtf8("Veskarのﾊﾞｰｼﾞｮﾝ情報"));
    }

    void rightClickOnTheBackgroundOpensTheMenu() {
        // The same point is given in both dialog and global coordinates, and the event's reason is
        // the mouse.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(400, 20),
                                dialog->mapToGlobal(QPoint(400, 20)));
        // sendEvent delivers the event at once and to the dialog itself, not to whatever child
        // lies under the point.
        QApplication::sendEvent(dialog, &click);
        QTRY_VERIFY(dialog->GetSystemMenu()->isVisible());
        // Closed here so the popup does not stay open past this test.
        dialog->GetSystemMenu()->close();
    }

    void windowIconIsSet() {
        QVERIFY(!dialog->windowIcon().isNull());
        // The icon must offer a 128×128 size in particular; any other size alone is not enough.
        QVERIFY(dialog->windowIcon().availableSizes().contains(QSize(128, 128)));
    }

    void f1ShowsTheKeyboardHelp() {
        QTest::keyClick(dialog, Qt::Key_F1);
        // F1 must produce exactly one message through the test services, and nothing else.
        QCOMPARE(services->messages.size(), 1);
        const QString help = services->messages[0];
        QVERIFY(help.contains("Enter runs Check"));
        // A menu item's ellipsis ends a sentence without a full stop of its own.
        QVERIFY2(!help.contains(QString::fromUtf8("….")) && !help.contains(".."), qPrintable(help));
    }

    void artworkIsDrawnFromItsSources() {
        for (const char* name : {"icon", "banner", "panel"}) {
            // Each SVG source must parse from the resources. The name is passed as the failure
            // message.
            QVERIFY2(QSvgRenderer(QStringLiteral(":/artwork/%1.svg").arg(name)).isValid(), name);
        }
        const QImage banner = ui::artworkPixmap("banner").toImage();
        QCOMPARE(banner.size(), QSize(300, 40));
        // A fully opaque pixel near the corner shows the banner is painted edge to edge rather
        // than left transparent there.
        QVERIFY(banner.pixelColor(5, 5).alpha() == 255);
        QCOMPARE(ui::artworkPixmap("panel").size(), QSize(109, 317));
    }

    void aboutBoxShowsItsTextsAndRenders() {
        ui::CAboutDialog about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QStringList texts;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            texts << label->text();
        }
        QVERIFY(texts.contains("Veskar Version 1.0"));
        // Ok is the default button, which is why Return closes the box in the menu tests.
        QVERIFY(about.button(res::idOk)->isDefault());
        // VESKAR_RENDER_DIR is pasted in as a string literal; the test fails if the picture cannot
        // be written there.
        QVERIFY(about.grab().save(QStringLiteral(VESKAR_RENDER_DIR "/about-box.png")));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init before it and
// cleanup after.
QTEST_MAIN(WindowMenuTest)
#include "WindowMenuTest.moc"
