// SPDX-License-Identifier: MIT
// The sharing windows as the operator sees them, in English and Japanese, on the screen the
// test runs on: a laptop's 1280x800, or 1920x1080 at twice the scale (QT_SCALE_FACTOR=2),
// which leaves 960x540 for the windows. Each field shows its example whole, the server list
// keeps four rows with every problem shown, and both dialogs open inside the screen.
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include "DialogTest.h"
#include "common/ExampleFrame.h"
#include "ui/app/Translations.h"
#include "ui/sharing/ReceptionReportDialog.h"
#include "ui/sharing/StationDialog.h"

namespace {

// The width a line edit leaves for its text.
int roomForText(const QLineEdit* edit) {
    // Builds the same style option the line edit paints with, asks the style for the contents
    // rectangle, then takes off the text margins and the line edit's own 2 pixels on each side; a
    // 200-pixel contents rectangle with no text margins leaves 200 - 0 - 0 - 4 = 196 pixels.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The frame width comes from the style, so the contents rectangle shrinks by the frame just as
    // it does when the field is painted.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    const int ownMargin = 2;  // the line edit's on either side of its text
    return contents.width() - margins.left() - margins.right() - 2 * ownMargin;
}

// Builds the failure message for a window outside the screen: its title, frame position and size,
// and the available size of its screen. The frame geometry includes the title bar and border, so
// it matches what verifyInsideTheScreen compares.
QString inside(const QWidget* window) {
    return QStringLiteral("%1 at %2,%3 %4x%5 on a screen of %6x%7")
        .arg(window->windowTitle())
        .arg(window->frameGeometry().x())
        .arg(window->frameGeometry().y())
        .arg(window->frameGeometry().width())
        .arg(window->frameGeometry().height())
        .arg(window->screen()->availableGeometry().width())
        .arg(window->screen()->availableGeometry().height());
}

}  // namespace

// Each test runs once per row of language_data, so every window is measured in both English and
// Japanese; cleanup closes the dialog and puts the C locale back before the next row.
class SharingLayoutTest : public DialogTest {
    Q_OBJECT

  private:
    // Installed for each row by openIn and set back to the C locale by cleanup, so a Japanese row
    // never leaks into the next test.
    ui::Translations translations;

    // The C locale gives the untranslated English texts, and ja_JP gives the Japanese ones.
    void language_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("C");
        QTest::newRow("Japanese") << QStringLiteral("ja_JP");
    }

    // The translation goes in before openDialog, so the dialog's texts are built in the row's
    // language from the start.
    void openIn(const QString& locale) {
        translations.install(QLocale(locale));
        QVERIFY(openDialog());
    }

    // The Station dialog with a problem in every field it can have one in.
    std::unique_ptr<ui::StationDialog> stationWithEveryProblem() {
        // No saved station is passed, so the dialog opens with its fields as a new station would
        // show them, parented to the main dialog.
        auto station = std::make_unique<ui::StationDialog>(std::nullopt, dialog);
        station->show();
        // A null return lets the caller's QVERIFY fail the test, rather than typing into a window
        // that never appeared.
        if (!QTest::qWaitForWindowExposed(station.get())) {
            return nullptr;
        }
        // Adds "ZZ" to every line edit, then Return asks the dialog to save; the test below
        // expects problem text afterwards, so every field is left in error.
        for (auto* edit : station->findChildren<QLineEdit*>()) {
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("ZZ"));
        }
        QTest::keyClick(station.get(), Qt::Key_Return);
        return station;
    }

    // Retried until the timeout, because the window may still be placed after show returns; on
    // failure the message from inside() names where it ended up.
    static void verifyInsideTheScreen(QWidget* window) {
        QTRY_VERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()),
                     qPrintable(inside(window)));
    }

  private slots:
    // Runs after each row, so the next row or test starts with no dialog open and with the English
    // texts.
    void cleanup() {
        closeDialog();
        translations.install(QLocale::c());
    }

    void everyExampleShowsWhole_data() { language_data(); }
    void everyExampleShowsWhole() {
        QFETCH(QString, locale);
        openIn(locale);
        ui::StationDialog station(std::nullopt, dialog);
        station.show();
        QVERIFY(QTest::qWaitForWindowExposed(&station));
        // Fields without a placeholder are skipped. Each placeholder is measured in the field's
        // own font and must fit in roomForText, so no example is cut off at the edge.
        for (const QLineEdit* edit : station.findChildren<QLineEdit*>()) {
            if (edit->placeholderText().isEmpty()) {
                continue;
            }
            const int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
            QVERIFY2(needed <= roomForText(edit),
                     qPrintable(QStringLiteral("\"%1\" needs %2 pixels; its field has %3")
                                    .arg(edit->placeholderText())
                                    .arg(needed)
                                    .arg(roomForText(edit))));
        }
    }

    void theServerListKeepsFourRowsWithEveryProblemShown_data() { language_data(); }
    void theServerListKeepsFourRowsWithEveryProblemShown() {
        QFETCH(QString, locale);
        openIn(locale);
        const auto station = stationWithEveryProblem();
        QVERIFY(station != nullptr);
        QVERIFY(!station->problemText().isEmpty());
        // For the Japanese row, two openings of the English problem texts must not appear, which
        // shows that the problems were translated too.
        if (locale != QLatin1String("C")) {  // every problem in the operator's language
            QVERIFY2(!station->problemText().contains(QStringLiteral("Give the")) &&
                         !station->problemText().contains(QStringLiteral("A call sign")),
                     qPrintable(station->problemText()));
        }
        const auto* servers = station->findChild<QTableWidget*>();
        QVERIFY(servers != nullptr);
        // The viewport must hold serverRowsShown rows at the header's default row height; the
        // message gives the fraction that fits, so a 100-pixel viewport with 30-pixel rows reports
        // room for 3.33 rows.
        const int rowHeight = servers->verticalHeader()->defaultSectionSize();
        QVERIFY2(servers->viewport()->height() >= ui::StationDialog::serverRowsShown * rowHeight,
                 qPrintable(QStringLiteral("room for %1 rows of %2 pixels")
                                .arg(double(servers->viewport()->height()) / rowHeight)
                                .arg(rowHeight)));
        // A word-wrapping label needs the height it asks for at its current width; any other label
        // needs its size hint in both height and width. Hidden labels pass.
        for (const QLabel* label : station->findChildren<QLabel*>()) {
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(label->isHidden() ||
                         (label->height() >= needed &&
                          (label->wordWrap() || label->width() >= label->sizeHint().width())),
                     qPrintable(QStringLiteral("cut: ") + label->text()));
        }
        // The render is named by locale and screen name, so runs on different screens and
        // languages do not overwrite each other's pictures.
        station->grab().save(QStringLiteral(VESKAR_RENDER_DIR "/station-problems-%1-%2.png")
                                 .arg(locale)
                                 .arg(station->screen()->name()));
        // Checked last, after the problems have grown the dialog.
        verifyInsideTheScreen(station.get());
    }

    void theReceptionReportFitsTheScreen_data() { language_data(); }
    void theReceptionReportFitsTheScreen() {
        QFETCH(QString, locale);
        openIn(locale);
        // Three frames are checked: the first entry takes focus, each field of the example frame
        // is typed into whichever field has focus, and Return checks the frame, which the size
        // comparison then requires to be three entries in the history.
        for (int i = 0; i < 3; ++i) {
            entry(0)->setFocus();
            for (const std::string& field : exampleFrame) {
                QTest::keyClicks(focused(), QString::fromStdString(field));
            }
            QTest::keyClick(focused(), Qt::Key_Return);
        }
        QCOMPARE(dialog->checkSession().history().size(), std::size_t{3});
        // The report gets the three checked frames, no station and the test's services, and it is
        // shown on the same screen as the dialog.
        ui::ReceptionReportDialog report(dialog->checkSession().history(), std::nullopt, *services,
                                         dialog);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        verifyInsideTheScreen(&report);
        // The frame list must still be visible once the report has been fitted onto the screen.
        QVERIFY(report.findChild<QListWidget*>()->isVisible());
    }
};

QTEST_MAIN(SharingLayoutTest)
#include "SharingLayoutTest.moc"
