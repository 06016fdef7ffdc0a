// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DialogTest.h"
#include "Templates.h"
#include "check/CheckOperation.h"
#include "common/ExampleFrame.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/CodePage.h"
#include "ui/dialog/ResultBox.h"

namespace {

const QStringList fullFrame{"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"};

// The block that the core appends for these texts on a fresh program state.
std::string coreBlock(const QStringList& texts) {
    // A fresh state on every call, so the expected block is what the core writes for these texts
    // alone, apart from any earlier Checks.
    decoders::ProgramState state;
    std::string result;
    check::FrameTexts frame;
    for (int i = 0; i < texts.size(); ++i) {
        frame[static_cast<std::size_t>(i)] = texts[i].toStdString();
    }
    // The dialog's headings must match this one, so both rely on the recording clock giving the
    // same time.
    RecordingServices clock;
    SilentNotifier quiet;
    check::runCheck(
        state, result, frame, [&] { return clock.now(); }, quiet);
    return result;
}

// The eleven box texts of a frame whose first fields are given.
QStringList frameOf(QStringList texts) {
    // Pads with empty strings, e.g. {"86", "A6", "00"} becomes those three followed by eight
    // empties.
    while (texts.size() < 11) {
        texts << QString();
    }
    return texts;
}

// The whole frame with single spaces between groups and nothing after the last one.
const QString typedOnPaper("86 A6 00 7F C0 1234 2B75 90 8F 80 80");
// Index 11 stands for the Check button; boxes use 0 to 10.
constexpr int onCheck = 11;  // the place after F

}  // namespace

class BeaconDialogTest : public DialogTest {
    Q_OBJECT

  private:
    QPushButton* checkButton() const { return dialog->button(res::idCheck); }
    std::string boxBytes() const { return ui::toCp932Lines(resultBox()->toPlainText()); }
    void focusEntry(int field) {
        entry(field)->setFocus();
        // Puts the caret at the end without selecting, so typed keys are added after any existing
        // text.
        entry(field)->end(false);
    }
    void typeFrame(const QStringList& texts) {
        focusEntry(0);
        for (const QString& text : texts) {
            QTest::keyClicks(focused(), text);
        }
    }

    // Keys as an operator types them, each to the control with the focus; '\n' is Enter.
    static void typeKeys(const QString& keys) {
        for (const QChar key : keys) {
            if (key == '\n') {
                QTest::keyClick(focused(), Qt::Key_Return);
            } else {
                // toLatin1 turns an ASCII character into the key to click. A space goes through as
                // an ordinary key, not as Enter.
                QTest::keyClick(focused(), key.toLatin1());
            }
        }
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (int field = 0; field < 11; ++field) {
            texts << entry(field)->text();
        }
        return texts;
    }
    QWidget* place(int where) const {
        // 0 to 10 name a box, and onCheck names the button.
        return where == onCheck ? static_cast<QWidget*>(checkButton()) : entry(where);
    }
    // The number of Checks run is the length of the session's history.
    int checksRun() const { return static_cast<int>(dialog->checkSession().history().size()); }

  private slots:
    void init() { QVERIFY(openDialog()); }

    void cleanup() { closeDialog(); }

    void focusStartsOnCheck() { QCOMPARE(focused(), checkButton()); }

    void secondDigitAdvancesWithTheNextTextSelected() {
        // Presetting box 1 shows that its text is selected when the focus arrives, so typing
        // replaces it.
        entry(1)->setText("12");
        focusEntry(0);
        // One digit is not enough to move on; the focus stays in H0.
        QTest::keyClick(focused(), '8');
        QCOMPARE(focused(), entry(0));
        QTest::keyClick(focused(), '6');
        QCOMPARE(focused(), entry(1));
        QCOMPARE(entry(1)->selectedText(), QString("12"));
    }

    void thirdCharacterStaysAndDeletingBackToTwoAdvances() {
        entry(0)->setText("86");
        focusEntry(0);
        // A third character stays in a box that is already full. Deleting it back to two
        // characters is what moves the focus on.
        QTest::keyClick(focused(), '7');
        QCOMPARE(focused(), entry(0));
        QCOMPARE(entry(0)->text(), QString("867"));
        QTest::keyClick(focused(), Qt::Key_Backspace);
        QCOMPARE(focused(), entry(1));
    }

    void doubleByteCharacterCountsTwo() {
        focusEntry(0);
        // One wide character fills both places in H0, so the focus moves on exactly as it would
        // after two digits.
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString::fromUtf8("あ"),
                            Qt::NoModifier);
        QCOMPARE(focused(), entry(1));
    }

    void pastingFourCharactersIntoAAdvancesToB() {
        QGuiApplication::clipboard()->setText("2B75");
        focusEntry(5);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry(5)->text(), QString("2B75"));
        QCOMPARE(focused(), entry(6));
    }

    void writingBackDoesNotMoveTheFocus() {
        // After "86" the focus is in box 1. Check and Clear, called directly, must leave it there.
        typeFrame({"86"});
        QCOMPARE(focused(), entry(1));
        dialog->OnCheck();
        dialog->OnClear();
        QCOMPARE(focused(), entry(1));
    }

    void typedFrameEndsOnCheckAndEnterRunsIt() {
        typeFrame(fullFrame);
        QCOMPARE(focused(), checkButton());
        QTest::keyClick(focused(), Qt::Key_Return);
        // The box's text, converted back to code page 932 bytes, must equal what the core writes.
        QCOMPARE(boxBytes(), coreBlock(fullFrame));
        QCOMPARE(dialog->analysisText(), coreBlock(fullFrame));
        // Space clicks the focused Check button, so the same frame is checked again and the same
        // block is appended.
        QTest::keyClick(focused(), Qt::Key_Space);  // the same frame again, the same block
        QCOMPARE(dialog->analysisText(), coreBlock(fullFrame) + coreBlock(fullFrame));
        // The result counts as unsaved after a Check.
        QVERIFY(resultBox()->document()->isModified());
    }

    // A frame typed as written on paper, from H0 or from Check where the focus starts: a
    // space ends a group and is never stored; spaces between groups count once; the space
    // after the last group runs no Check, a deliberate Space on Check does.
    void typingGroupsWithSpaces_data() {
        QTest::addColumn<bool>("fromH0");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("focusAfter");
        const QStringList nextFrame{"11",   "22", "33", "44", "55", "6666",
                                    "7777", "88", "99", "AA", "BB"};
        QTest::newRow("fromH0") << true << typedOnPaper << fullFrame << 0 << onCheck;
        QTest::newRow("fromCheckAtTheStart") << false << typedOnPaper << fullFrame << 0 << onCheck;
        QTest::newRow("spaceAfterTheLastGroup")
            << false << typedOnPaper + " " << fullFrame << 0 << onCheck;
        // The first trailing space ends F and moves to Check without pressing it; the second
        // presses Check, giving one Check.
        QTest::newRow("aSecondSpaceAfterTheFramePressesCheck")
            << false << typedOnPaper + "  " << fullFrame << 1 << onCheck;
        // Extra spaces skip no boxes, so after three groups the focus sits in box 3.
        QTest::newRow("spacesBetweenGroupsCountOnce")
            << true << "86  A6   00" << frameOf({"86", "A6", "00"}) << 0 << 3;
        // Short groups end at their space and stay as typed; "7F" then fills box 3 and the focus
        // moves to 4.
        QTest::newRow("aShortGroupEndsAtItsSpace")
            << true << "8 A6 1 7F" << frameOf({"8", "A6", "1", "7F"}) << 0 << 4;
        // Enter runs the first frame. Typing again on Check starts a new frame from H0, replacing
        // every box.
        QTest::newRow("nextFrameTypedOnCheckAfterEnter")
            << false << typedOnPaper + "\n11 22 33 44 55 6666 7777 88 99 AA BB" << nextFrame << 1
            << onCheck;
        // A digit typed on Check goes into H0, lower case kept as typed; two digits move the focus
        // to box 1.
        QTest::newRow("lowerCaseDigitOnCheck") << false << "a5" << frameOf({"a5"}) << 0 << 1;
        // A space on Check with nothing typed presses it at once.
        QTest::newRow("spaceOnCheckWithNothingTyped")
            << false << " " << frameOf({}) << 1 << onCheck;
    }

    void typingGroupsWithSpaces() {
        QFETCH(bool, fromH0);
        QFETCH(QString, keys);
        QFETCH(QStringList, boxes);
        QFETCH(int, checks);
        QFETCH(int, focusAfter);
        // Rows that start from H0 use Alt+H; the others confirm the focus begins on Check.
        if (fromH0) {
            QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
            QCOMPARE(focused(), entry(0));
        } else {
            QCOMPARE(focused(), checkButton());
        }
        typeKeys(keys);
        QCOMPARE(boxTexts(), boxes);
        QCOMPARE(checksRun(), checks);
        QCOMPARE(focused(), place(focusAfter));
    }

    // Japanese input commits a space as text, often the ideographic one.
    void spaceFromAnInputMethodMovesOn() {
        QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
        typeKeys("8");
        QInputMethodEvent commit;
        // U+3000 arrives as committed input-method text, not as a key event.
        commit.setCommitString(QString(QChar(0x3000)));
        QApplication::sendEvent(focused(), &commit);
        QCOMPARE(focused(), entry(1));
        typeKeys("A6");
        QCOMPARE(boxTexts(), frameOf({"8", "A6"}));
    }

    void enterInAnEntryBoxOrTheResultBoxRunsCheck() {
        typeFrame({"8"});
        // Return in an entry box runs Check, and the dialog stays open instead of being accepted.
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(dialog->analysisText(), coreBlock({"8"}));
        QVERIFY(dialog->isVisible());

        resultBox()->setFocus();
        // Return in the result box also runs Check rather than inserting a line break.
        QTest::keyClick(resultBox(), Qt::Key_Return);
        const std::string shown = boxBytes();
        QCOMPARE(shown, coreBlock({"8"}) + coreBlock({"8"}));  // no line break was added
        QCOMPARE(dialog->analysisText(), shown);
    }

    void resultBoxKeys() {
        resultBox()->setFocus();
        QTest::keyClicks(resultBox(), "a");
        // Ctrl+Return inserts a line break and Ctrl+Tab a tab, while a plain Tab moves the focus
        // out.
        QTest::keyClick(resultBox(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(resultBox(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(resultBox(), "b");
        QCOMPARE(resultBox()->toPlainText(), QString("a\n\tb"));
        QTest::keyClick(resultBox(), Qt::Key_Tab);
        QVERIFY(focused() != resultBox());
    }

    void operatorTextAtTheEndIsFollowedDirectlyByTheHeading() {
        resultBox()->setFocus();
        QTest::keyClicks(resultBox(), "note");
        dialog->OnCheck();
        // The heading follows the operator's text directly, with no line break added between them.
        QCOMPARE(boxBytes(), "note" + coreBlock({}));
        QCOMPARE(dialog->analysisText(), boxBytes());
    }

    void clearKeepsEntriesCaptionAndEchoValues() {
        typeFrame(fullFrame);
        dialog->OnCheck();
        // Clear empties the result and the analysis text, but keeps the boxes, the caption and the
        // state left by the last Check.
        dialog->OnClear();
        QCOMPARE(resultBox()->toPlainText(), QString());
        QCOMPARE(dialog->analysisText(), std::string());
        for (int field = 0; field < fullFrame.size(); ++field) {
            QCOMPARE(entry(field)->text(), fullFrame[field]);
        }
        QCOMPARE(dialog->windowTitle(), QString("Veskar"));
        QCOMPARE(dialog->programState().rawH0, 0x86);
        QVERIFY(dialog->programState().fieldH0.empty());
    }

    void escapeClosesAtOnceWithAnUnsavedResult() {
        dialog->OnCheck();
        // Escape closes at once, with no question about the unsaved result, and the dialog is
        // rejected.
        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->QDialog::result(), int(QDialog::Rejected));
    }

    void closeButtonCloses() {
        dialog->button(res::idCancel)->click();
        QVERIFY(!dialog->isVisible());
    }

    void decodingErrorIsShownAfterTheBoxIsRefreshed() {
        std::string shownThen;
        // Captures the box at the moment the warning appears, proving the box was refreshed before
        // it.
        services->onWarning = [&] { shownThen = boxBytes(); };
        typeFrame({"", "", "", "", "", "", "FFFF"});
        entry(6)->setText("FFFF");
        dialog->OnCheck();
        // The box says which field, what it holds, what the report shows and what to do;
        // the report's line is the system's message alone.
        QCOMPARE(services->warnings,
                 QStringList{"B, the status word, was typed as FFFF. Memory status (bits 3–4 "
                             "of it) reads 3: a code without a name, so the rest of the status "
                             "word and the sun sensor are not decoded. The report shows "
                             "\"memoryStatus error @ getMemoryStatus\" in their place.\n\n"
                             "Check your copy of B and correct it; if it is right, the satellite "
                             "sent a code Veskar does not know."});
        QCOMPARE(shownThen, dialog->analysisText());
        // The report's error line is followed by an empty line, with CR LF line ends.
        QVERIFY(shownThen.find("memoryStatus error @ getMemoryStatus\r\n\r\n") !=
                std::string::npos);
    }

    void saveWritesTheBoxBytesAndShowsThePath() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pass.txt");
        typeFrame(fullFrame);
        dialog->OnCheck();
        // The caret moves to the end, so the note follows the block.
        resultBox()->moveCursor(QTextCursor::End);
        resultBox()->setFocus();
        QTest::keyClicks(resultBox(), "good pass");
        services->savePaths = {path};
        dialog->OnSave();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file holds the box bytes followed by a single 0x1A byte. The contains check looks
        // for the code-page bytes written after 25.8.
        QCOMPARE(bytes.toStdString(), coreBlock(fullFrame) + "good pass" + '\x1A');
        QVERIFY(bytes.contains("25.8 [\x81\x8E]"));
        QCOMPARE(dialog->windowTitle(), path);
        // Saving clears the unsaved mark.
        QVERIFY(!resultBox()->document()->isModified());
        QVERIFY(services->errors.isEmpty());
    }

    void savingAgainReplacesTheWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pass.txt");
        // Two Checks are saved, then the result is cleared and saved to the same path. The file
        // shrinks to one byte, so the second save replaces the first rather than writing over part
        // of it.
        dialog->OnCheck();
        dialog->OnCheck();
        services->savePaths = {path};
        dialog->OnSave();
        dialog->OnClear();
        services->savePaths = {path};
        dialog->OnSave();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x1A"));
    }

    void cancelledSaveKeepsTheCaptionAndClearsTheMark() {
        dialog->OnCheck();
        // An empty path acts as a cancelled save dialog. The caption stays, yet the mark is
        // cleared.
        services->savePaths = {QString()};
        dialog->OnSave();
        QCOMPARE(dialog->windowTitle(), QString("Veskar"));
        QVERIFY(!resultBox()->document()->isModified());
    }

    void failedSaveNamesTheFileAndKeepsEverything() {
        QTemporaryDir dir;
        const QString earlier = dir.filePath("earlier.txt");
        services->savePaths = {earlier};
        dialog->OnSave();
        dialog->OnCheck();
        // A directory and a file in a missing directory, both of which fail to open for writing.
        const QStringList failing{dir.path(), dir.filePath("missing/pass.txt")};
        for (const QString& path : failing) {
            services->savePaths = {path};
            dialog->OnSave();
            // After a failure the unsaved mark and the caption from the earlier save stay as they
            // were.
            QVERIFY(resultBox()->document()->isModified());
            QCOMPARE(dialog->windowTitle(), earlier);
        }
        QCOMPARE(services->errors.size(), 2);
        // The error names the path with the platform's own separators.
        QVERIFY(services->errors[0].contains(QDir::toNativeSeparators(dir.path())));
        QVERIFY(services->errors[1].contains("missing"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The earlier file is untouched: it still holds only what was saved before any Check.
        QCOMPARE(file.readAll(), QByteArray("\x1A"));
        // The dialog still runs a Check after both failures.
        dialog->OnCheck();  // still usable
    }

    void charactersOutsideTheCodePageAreRefused() {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x9B\xB0");  // a satellite
        focusEntry(0);
        QTest::keyClick(focused(), '8');
        // A character outside the code page is refused in an entry box, and the focus does not
        // move.
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, emoji, Qt::NoModifier);
        QCOMPARE(entry(0)->text(), QString("8"));
        QCOMPARE(focused(), entry(0));

        resultBox()->setFocus();
        QTest::keyClicks(resultBox(), "ok");
        QTest::sendKeyEvent(QTest::Click, resultBox(), Qt::Key_unknown, emoji, Qt::NoModifier);
        QGuiApplication::clipboard()->setText("x" + emoji);
        QTest::keyClick(resultBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(resultBox()->toPlainText(), QString("ok"));
        // Three refusals give three notices. The paste inserts nothing at all, not even its "x".
        QCOMPARE(services->notices.size(), 3);

        // Characters inside the code page are accepted. The analysis text, decoded back, must
        // equal the box's text.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("℃あｱ"));
        QTest::keyClick(resultBox(), Qt::Key_V, Qt::ControlModifier);
        dialog->OnCheck();
        QCOMPARE(ui::fromCp932Lines(dialog->analysisText()), resultBox()->toPlainText());
    }

    void entryBoxesHaveNoLengthLimit() {
        // A 100000-character paste must be kept whole.
        const QString longText(100000, 'A');
        QGuiApplication::clipboard()->setText(longText);
        focusEntry(0);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry(0)->text().size(), longText.size());
    }

    void rendersToAPicture() {
        typeFrame(fullFrame);
        dialog->OnCheck();
        // Flushes posted events so the panel lays out its entries before the grab.
        QCoreApplication::sendPostedEvents();  // the panel lays out its new entries
        const QString path = QStringLiteral(VESKAR_RENDER_DIR "/main-dialog.png");
        QVERIFY(dialog->grab().save(path));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init before it and
// cleanup after.
QTEST_MAIN(BeaconDialogTest)
#include "BeaconDialogTest.moc"
