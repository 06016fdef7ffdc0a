// SPDX-License-Identifier: MIT
// The dialog's texts follow the locale: Japanese for ja_JP, English for C; the system's own
// Japanese texts stay the same in both.
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "DialogTest.h"
#include "ui/app/Translations.h"
#include "ui/dialog/KeyboardHelp.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/dialog/panel/SendingLine.h"

class TranslationTest : public DialogTest {
    Q_OBJECT

  private:
    ui::Translations translations;

    QString helpShown() {
        services->messages.clear();
        QTest::keyClick(dialog, Qt::Key_F1);
        return services->messages.value(0);
    }

    // The texts of the window menu's first items.
    QStringList menuItems(int count) const {
        QStringList texts;
        for (const QAction* item : dialog->GetSystemMenu()->actions().mid(0, count)) {
            texts << item->text();
        }
        return texts;
    }

  private slots:
    void cleanup() { closeDialog(); }

    void japaneseLocale() {
        QVERIFY(translations.install(QLocale("ja_JP")));
        QVERIFY(openDialog());
        const QString help = helpShown();
        QVERIFY2(help.contains(QString::fromUtf8("フレーム")), qPrintable(help));
        QVERIFY(!help.contains("Enter runs Check"));
        QCOMPARE(dialog->informationPanel()->title(), QString::fromUtf8("最後のチェック"));
        // Qt's own texts, such as the entry boxes' edit menu, follow too.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"),
                 QString::fromUtf8("貼り付け(&P)"));
        QCOMPARE(dialog->GetSystemMenu()->actions().last()->text(),
                 QString::fromUtf8("Veskar のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        QCOMPARE(menuItems(2),
                 (QStringList{QString::fromUtf8("最小化(&N)"), QString::fromUtf8("閉じる(&C)")}));
        // The panel's sending line and its states.
        for (const QString& line :
             {ui::sendingLine({3, 1, 0, 2, 0.9}, true), ui::sendingLine({}, true),
              ui::notSentLine("x"), ui::outboxUnusableLine()}) {
            QVERIFY2(!line.contains(QRegularExpression("[a-z]{2}")), qPrintable(line));
        }
        QCOMPARE(dialog->button(res::idCheck)->text(), QString("Check"));
    }

    void cLocale() {
        translations.install(QLocale::c());
        QVERIFY(openDialog());
        QVERIFY(helpShown().contains("Enter runs Check"));
        QCOMPARE(dialog->informationPanel()->title(), QString("Last Check"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QString("&Paste"));
        // Plural forms come from the English texts when the locale has none of its own.
        QCOMPARE(QCoreApplication::translate("ui::PassView", "%n log(s) opened.", nullptr, 2),
                 QString("2 logs opened."));
        QCOMPARE(dialog->GetSystemMenu()->actions().last()->text(),
                 QString::fromUtf8("Veskar のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        QCOMPARE(menuItems(2), (QStringList{"Mi&nimise", "&Close"}));
        QCOMPARE(ui::sendingLine({3, 1, 0, 2, 0.9}, true),
                 QString("Sent 3, queued 1, failed 0, held back 2 heard below 0.9"));
        QCOMPARE(ui::sendingLine({}, true), QString("Nothing sent yet"));
        QCOMPARE(ui::sendingLine({}, false), QString());
    }
};

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
