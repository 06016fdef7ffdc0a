// SPDX-License-Identifier: MIT
// The main dialog opens inside the screen, its title bar included, on the screens ctest
// gives it (tests/CMakeLists.txt): 1280x800 at 1x and 1920x1080 at 2x; at 1x it keeps its
// template's size.
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "DialogTest.h"
#include "ui/dialog/panel/InfoPanel.h"

namespace {

// A title bar of the window manager above the dialog.
constexpr int titleBar = 32;

}  // namespace

class ScreenFitTest : public DialogTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openDialog()); }

    void cleanup() { closeDialog(); }

    void dialogFitsTheScreen() {
        // Where it opens is the window manager's choice; its size, title bar included, is
        // the dialog's.
        const QRect screen = dialog->screen()->availableGeometry();
        const QSize window = dialog->size() + QSize(0, titleBar);
        QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        // Everything in it is inside it, the panel too.
        const QRect panel(dialog->informationPanel()->mapTo(dialog, QPoint(0, 0)),
                          dialog->informationPanel()->size());
        QVERIFY(dialog->rect().contains(panel));
        for (const int id : {res::idCheck, res::idClear, res::idSave, res::idCancel}) {
            QVERIFY(!panel.intersects(dialog->button(id)->geometry()));
        }
        QVERIFY(!panel.intersects(resultBox()->geometry()));
        // Where the screen has room, the dialog keeps its template's size.
        const QSize designed = dialog->mapDialogRect(0, 0, 375, 373).size();
        const bool roomy = screen.height() >= designed.height() + 2 * titleBar;
        QCOMPARE(dialog->size() == designed, roomy);
    }
};

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
