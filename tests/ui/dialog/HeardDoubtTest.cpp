// SPDX-License-Identifier: MIT
// A frame heard in a recording comes into the boxes with its doubt: a box holding a character
// heard below the floor is marked amber and says which character and what else it may be;
// typing in the box clears its mark, and every Check carries the least probability left
// unchecked.
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include "DialogTest.h"
#include "check/Session.h"
#include "heard/HeardFrames.h"

namespace {

const QColor amber(0xFF, 0xD8, 0xA0);

// The example frame as heard, every character sure but the ones given.
check::Frame heardFrame() {
    static check::FrameTexts texts;  // the frame holds views of them
    const std::array<const char*, check::fieldCount> fields{"86",   "A6", "00", "7F", "C0", "1234",
                                                            "2B75", "90", "8F", "80", "80"};
    std::copy(fields.begin(), fields.end(), texts.begin());
    return check::Frame{
        texts, std::nullopt,
        check::FrameOrigin{check::FrameOrigin::Kind::Recording, "pass.wav", 0, 12.5}};
}

heard::Doubt doubtAt(std::size_t field, std::size_t digit, char symbol, double confidence,
                     char alternative, double alternativeConfidence) {
    return heard::Doubt{
        field, digit, {symbol, confidence, alternative, alternativeConfidence, 0, {}}};
}

// The fourth digit of A (field 5) and the second of H1 (field 1) below the floor, the first
// of H0 just above it.
const std::vector<heard::Doubt> doubts{doubtAt(0, 0, '8', 0.995, 'B', 0.004),
                                       doubtAt(1, 1, '6', 0.9, 'B', 0.08),
                                       doubtAt(5, 2, '3', 0.62, '1', 0.31)};

}  // namespace

class HeardDoubtTest : public DialogTest {
    Q_OBJECT

    bool isAmber(int field) const { return entry(field)->palette().color(QPalette::Base) == amber; }

  private slots:
    void init() { QVERIFY(openDialog()); }
    void cleanup() { closeDialog(); }

    void boxesBelowTheFloorAreMarkedWithTheirDoubt() {
        dialog->takeHeardFrame(heardFrame(), doubts);
        QVERIFY(!isAmber(0));  // 0.995 reaches the floor of 0.99
        QVERIFY(isAmber(1));
        QVERIFY(isAmber(5));
        QVERIFY(!isAmber(6));
        QCOMPARE(entry(5)->toolTip(), QString("Digit 3 of 4: 3 at 0.62, or 1 at 0.31"));
        QCOMPARE(entry(1)->toolTip(), QString("Digit 2 of 2: 6 at 0.9, or B at 0.08"));
        QVERIFY(entry(5)->accessibleDescription().contains("3 at 0.62"));
        QCOMPARE(entry(0)->toolTip(), QString());
        dialog->grab().save(QStringLiteral(VESKAR_RENDER_DIR "/heard-doubt.png"));
    }

    void aLowerFloorMarksFewerBoxes() {
        dialog->setConfidenceFloor(0.8);
        dialog->takeHeardFrame(heardFrame(), doubts);
        QVERIFY(!isAmber(1));
        QVERIFY(isAmber(5));
    }

    void aCheckCarriesTheLeastProbabilityLeftUnchecked() {
        dialog->takeHeardFrame(heardFrame(), doubts);
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        const check::CheckRecord& record = dialog->checkSession().history().back();
        QCOMPARE(record.origin.kind, check::FrameOrigin::Kind::Recording);
        QCOMPARE(record.origin.leastConfidence, 0.62);
        // A second Check of the same boxes is no more checked than the first.
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QCOMPARE(dialog->checkSession().history().back().origin.leastConfidence, 0.62);
    }

    void typingInABoxClearsItsMark() {
        dialog->takeHeardFrame(heardFrame(), doubts);
        entry(5)->setFocus();
        entry(5)->selectAll();
        QTest::keyClicks(entry(5), "1234");  // the operator confirms the heard text
        QVERIFY(!isAmber(5));
        QCOMPARE(entry(5)->toolTip(), QString());
        QVERIFY(isAmber(1));
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        const check::CheckRecord& record = dialog->checkSession().history().back();
        QCOMPARE(record.origin.kind, check::FrameOrigin::Kind::Recording);
        QCOMPARE(record.origin.leastConfidence, 0.9);

        entry(1)->setFocus();
        entry(1)->selectAll();
        QTest::keyClicks(entry(1), "AB");  // corrected: the frame is now the operator's
        QVERIFY(!isAmber(1));
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        const check::CheckRecord& corrected = dialog->checkSession().history().back();
        QCOMPARE(corrected.origin.kind, check::FrameOrigin::Kind::Boxes);
        QCOMPARE(corrected.origin.leastConfidence, 0.995);
    }

    void aTypedFrameCarriesNoDoubt() {
        dialog->takeHeardFrame(heardFrame(), doubts);
        dialog->OnNextFrame();
        QVERIFY(!isAmber(5));
        QTest::keyClicks(entry(0), "86A6007FC012342B75908F8080");
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QCOMPARE(dialog->checkSession().history().back().origin.leastConfidence, 1.0);
    }
};

QTEST_MAIN(HeardDoubtTest)
#include "HeardDoubtTest.moc"
