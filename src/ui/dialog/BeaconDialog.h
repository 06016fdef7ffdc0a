// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/FrameFields.h"
#include "check/MessageHandler.h"
#include "check/Session.h"
#include "heard/HeardFrames.h"
#include "share/Station.h"
#include "ui/dialog/TemplateDialog.h"

namespace ui {

class Announcer;
class CloseGuard;
class GroupTyping;
class PanelPresenter;
class ResultBox;
class Services;

// The main dialog: eleven entry boxes for a frame, Check, Clear, Save and Close, and the
// result box. It wires the controls to the core and holds no decoding of its own. It owns
// the program's one Session and tells of every Check by frameChecked.
class CBeaconDialog : public TemplateDialog {
    Q_OBJECT

  public:
    explicit CBeaconDialog(Services& services, QWidget* parent = nullptr);

    void OnCheck();
    void OnSave();
    void OnClear();
    void OnCancel();
    void OnHelp();
    void OnAboutBox();
    void OnNextFrame();
    void OnFramePasted();
    void OnChangeH0();
    void OnChangeH1();
    void OnChangeH2();
    void OnChangeH3();
    void OnChangeH4();
    void OnChangeA();
    void OnChangeB();
    void OnChangeC();
    void OnChangeD();
    void OnChangeE();
    void OnChangeF();

    // Puts a frame heard elsewhere (in a recording) into the boxes and brings the dialog
    // forward with the focus on Check. The next Check of these same texts records the frame
    // with its time and origin; its heading shows the time frame.heading names (the Check's
    // for a frame taken by hand, the frame's own when a whole recording is checked). Each
    // box holding a character heard below the confidence floor is marked with its doubt
    // until the operator edits the box by hand; until then every Check carries the least
    // probability left unchecked (check::FrameOrigin::leastConfidence).
    void takeHeardFrame(const check::Frame& frame, const std::vector<heard::Doubt>& doubts = {});
    // The probability below which a heard character is marked (the station's floor).
    void setConfidenceFloor(double floor);

    const check::Session& checkSession() const { return session; }
    const decoders::ProgramState& programState() const { return session.programState(); }
    const std::string& analysisText() const { return resultText; }
    InfoPanel* informationPanel() const;

    // Enter (the OK command) runs Check and never ends the dialog; Esc and the close box
    // end it through OnCancel.
    void accept() override { OnCheck(); }
    void reject() override { OnCancel(); }

  signals:
    // After every Check, with its record in the Session's history.
    void frameChecked(const check::CheckRecord& record);

  private:
    bool OnInitDialog();
    void fitToScreen();
    QSize roomOnScreen() const;
    void DoDataExchange(bool saveAndValidate);
    void UpdateData(bool saveAndValidate);
    void exchangeResult(bool saveAndValidate);
    void advanceIfFull(std::size_t field);
    bool saveResult();
    bool writeSavedFile(const QString& path);
    void wireControls();
    void wireJumpKeys();
    void nameControls();
    void markDoubts();
    void forgetDoubts();
    bool retypedWhole(const check::FrameTexts& texts) const;
    void boxEditedByHand(std::size_t field);

    Services& services;
    check::MessageHandler notifier;  // in a message box
    check::Session session;

    QString savedPathName;
    ResultBox* resultEdit = nullptr;
    std::string entryH0, entryH1, entryH2, entryH3, entryH4, entryA, entryB, entryC, entryD, entryE;
    std::string& resultText;  // the Session's
    std::string entryF;
    QIcon dialogIcon;
    // The frame takeHeardFrame put into the boxes; its texts are views of heardTexts.
    std::optional<check::Frame> heardFrame;
    check::FrameTexts heardTexts;
    // The doubtful characters of the frame heard last, and the boxes edited since.
    std::vector<heard::Doubt> heardDoubts;
    std::array<bool, check::fieldCount> checkedByHand{};
    // Who heard the combined frame the boxes were filled from, until they are emptied, take
    // another frame or are all typed anew: the frame edited by hand and checked again is still
    // built on other stations' copies, not this station's reception.
    std::string combinedInBoxes;
    double confidenceFloor = share::defaultConfidenceFloor;

    // How much of resultText the result box shows; between two exchanges the handlers only
    // append to resultText or empty it, so the box needs only the rest.
    std::size_t resultShown = 0;
    PanelPresenter* panel = nullptr;
    CloseGuard* closeGuard = nullptr;
    GroupTyping* groupTyping = nullptr;
    Announcer* announcer = nullptr;

    static const std::array<std::string CBeaconDialog::*, check::fieldCount> entryTexts;
};

}  // namespace ui
