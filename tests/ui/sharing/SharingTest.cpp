// SPDX-License-Identifier: MIT
// Sharing from the dialog: the Station dialog, sending with Qt Network to a server of the
// test's own on 127.0.0.1, the status line and the reception report. Settings and outbox
// live in a scratch folder: XDG_CONFIG_HOME and XDG_DATA_HOME point there.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "DialogTest.h"
#include "common/ExampleFrame.h"
#include "common/LocalHttpServer.h"
#include "heard/HeardFrames.h"
#include "share/StationFile.h"
#include "ui/dialog/panel/InfoPanel.h"
#include "ui/sharing/ReceptionReportDialog.h"
#include "ui/sharing/Sharing.h"
#include "ui/sharing/StationDialog.h"
#include "ui/sharing/StationSettings.h"

namespace {

// The expected start of the POST body for the example frame sent by stationSendingTo's station.
// Tests compare only this many leading bytes, so whatever follows "version=" is not pinned down.
const QByteArray exampleBody =
    "noradID=99999&source=JA1ABC&timestamp=2010-01-02T03%3A04%3A05.000Z&frame="
    "564F4B4120383620413620303020374620433020313233342032423735203930203846203830203830"
    "&locator=longLat&longitude=139.7E&latitude=35.6N&version=";

// Fills a station form with fixed test values, keeps the offered servers and adds the given URL
// ticked; everyCheck decides whether each Check posts without F9. The result of checkStation is
// dereferenced, so the form must pass its checks.
share::Station stationSendingTo(const std::string& url, bool everyCheck = false) {
    share::StationForm form{"JA1ABC", "", "35.6", "139.7", "99999", "437.375", {}, everyCheck, ""};
    form.servers = share::offeredServers();
    form.servers.push_back({url, true});
    return *share::checkStation(form).station;
}

// The example frame as heard in a recording, the third digit of A only 0.62 likely.
void takeDoubtfulHeardFrame(ui::CBeaconDialog& dialog) {
    static const check::FrameTexts texts = exampleFrame;  // the frame holds views of them
    const check::Frame frame{
        texts, std::nullopt,
        check::FrameOrigin{check::FrameOrigin::Kind::Recording, "pass.wav", 0, 12.5}};
    // The doubt points at entry 5, character 2, best read as '3' at 0.62 and next as '1' at 0.31.
    // The default floor of 0.99 holds it back, and a floor of 0.5 lets it through.
    dialog.takeHeardFrame(frame, {heard::Doubt{5, 2, {'3', 0.62, '1', 0.31, 0, {}}}});
}

}  // namespace

// Each test gets empty config and data folders and a new local server from init; cleanup waits for
// outstanding replies before the dialog closes and the server goes.
class SharingTest : public DialogTest {
    Q_OBJECT

  private:
    // Lives as long as the test object; initTestCase points XDG_CONFIG_HOME and XDG_DATA_HOME
    // inside it, so settings and the outbox never touch the real home.
    QTemporaryDir home;
    std::unique_ptr<LocalHttpServer> server;
    // A child of the dialog found by attachSharing, not owned here; cleanup clears it before
    // closeDialog destroys it.
    ui::Sharing* sharing = nullptr;

    QString configFolder() const { return home.filePath(QStringLiteral("config")); }
    QString dataFolder() const { return home.filePath(QStringLiteral("data")); }

    // Fails the test with the problem text that saveStation reports.
    void saveStation(const share::Station& station) {
        QString problem;
        QVERIFY2(ui::saveStation(station, problem), qPrintable(problem));
    }

    // Sharing as the program attaches it, after the windows DialogTest attaches.
    ui::Sharing* attachSharing() {
        // Attaches every window of the Sharing menu group, as at program start, then returns the
        // Sharing object as a direct child of the dialog; the result is null if none was attached.
        for (const ui::WindowAttachment& window : ui::everyWindow) {
            if (window.group == ui::MenuGroup::Sharing) {
                ui::attachWindow(*dialog, *services, window);
            }
        }
        return dialog->findChild<ui::Sharing*>(QString(), Qt::FindDirectChildrenOnly);
    }

    void openWithSharing() {
        QVERIFY(openDialog());
        sharing = attachSharing();
        // The reply timeout is set below the 1500 delay that
        // aServerThatDoesNotAnswerKeepsTheFrameQueued scripts, so that test sees a timeout.
        sharing->setTimeout(700);
    }

    void typeExampleFrameAndCheck() {
        entry(0)->setFocus();
        // Selecting first means the typed field replaces any frame left from an earlier call; the
        // later fields go into whatever field focus moves to as typing goes on.
        entry(0)->selectAll();
        for (const char* field :
             {"86", "A6", "00", "7F", "C0", "1234", "2B75", "90", "8F", "80", "80"}) {
            QTest::keyClicks(focused(), QString::fromLatin1(field));
        }
        QTest::keyClick(focused(), Qt::Key_Return);
    }

    QString statusLine() const { return dialog->informationPanel()->statusLine(); }
    // The status label shows rich text that may include a link, while its tool tip holds the plain
    // status line, so the visible label whose tool tip equals that line is the one returned; the
    // result is null when no such label is shown.
    QLabel* statusLabel() const {
        for (auto* label : dialog->informationPanel()->findChildren<QLabel*>()) {
            if (!label->isHidden() && label->toolTip() == statusLine()) {
                return label;
            }
        }
        return nullptr;
    }
    QString statusLabelText() const {
        const QLabel* label = statusLabel();
        return label != nullptr ? label->text() : QString();
    }

    // Finds a field by its accessible name; the result is null when no field has that name.
    static QLineEdit* editNamed(QWidget* window, const char* name) {
        for (auto* each : window->findChildren<QLineEdit*>()) {
            if (each->accessibleName() == QLatin1String(name)) {
                return each;
            }
        }
        return nullptr;
    }

    // The field's text replaced by typing, as the operator does.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        // Backspace clears the selection, so the text is typed into an empty field key by key,
        // with each change passing through the field's handlers as the operator's would.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Runs the modal dialog that opens next through a function once it is up.
    template <class Dialog>
    void whenOpen(std::function<void(Dialog*)> act) {
        // The zero timer fires from the modal dialog's own event loop, once the call that opens it
        // is blocking. A failed QVERIFY here returns only from the lambda, and the test fails when
        // the function returns.
        QTimer::singleShot(0, this, [act] {
            auto* open = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(open != nullptr);
            act(open);
        });
    }

  private slots:
    // Set once before any dialog is opened, so every test's station path and outbox path lie in
    // the scratch folder.
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("XDG_CONFIG_HOME", configFolder().toUtf8());
        qputenv("XDG_DATA_HOME", dataFolder().toUtf8());
    }

    void init() {
        // Both folders are removed, so each test starts with no saved station and an empty outbox;
        // several tests then check that neither folder was created.
        QDir(configFolder()).removeRecursively();
        QDir(dataFolder()).removeRecursively();
        server = std::make_unique<LocalHttpServer>();
    }

    void cleanup() {
        if (dialog != nullptr) {
            // Waits until no reply is pending, so no answer arrives after the dialog and its
            // Sharing object are gone; this is skipped when the dialog was never opened.
            QTRY_COMPARE(sharing->pendingReplies(), 0);
        }
        sharing = nullptr;
        closeDialog();
        server.reset();
    }

    // Without a saved station, F9 gives one message and nothing else: no status line, no request,
    // and neither the config folder nor the data folder is created.
    void nothingIsSentOrWrittenWithoutAStation() {
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QCOMPARE(services->messages.size(), 1);
        QVERIFY(services->messages[0].startsWith(QStringLiteral("Set up the station first")));
        QCOMPARE(statusLine(), QString());
        QVERIFY(server->requests().empty());
        QVERIFY(!QFileInfo::exists(configFolder()));
        QVERIFY(!QFileInfo::exists(dataFolder()));
    }

    void sendSendsTheLastCheckOnce() {
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QVERIFY(server->requests().empty());  // not without the operator's word
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
        const auto request = server->requests()[0];
        // Only the leading bytes of the body are compared; the header is looked up as that exact
        // line in the headers the local server recorded.
        QCOMPARE(QByteArray::fromStdString(request.body).left(exampleBody.size()), exampleBody);
        QVERIFY(request.headers.find("content-type: application/x-www-form-urlencoded\r\n") !=
                std::string::npos);
        QTRY_COMPARE(statusLine(), QStringLiteral("Sent 1, queued 0, failed 0"));

        // The same frame again: the operator hears when and where it went, and Enter keeps
        // it from going twice.
        QString asked;
        // Registered before F9 because the question is modal and would block until answered;
        // Return picks the default answer, which, as the request count shows, sends nothing.
        whenOpen<QMessageBox>([&asked](QMessageBox* box) {
            asked = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(dialog, Qt::Key_F9);
        QCOMPARE(asked, QStringLiteral("This frame, heard at 2010-01-02 03:04:05 UTC, was already "
                                       "sent:\nsent to %1 at 2010-01-02 03:04:05 UTC\n\nSend it "
                                       "again to every server ticked in the Station dialog?")
                            .arg(QString::fromStdString(server->url())));
        // Gives a wrongly repeated post time to reach the server before the count is checked; the
        // question came as a box, so no service message is expected.
        QTest::qWait(200);
        QCOMPARE(server->requests().size(), std::size_t{1});
        QCOMPARE(services->messages.size(), 0);
    }

    void aFrameAlreadySentGoesAgainOnlyWhenConfirmed() {
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(statusLine(), QStringLiteral("Sent 1, queued 0, failed 0"));
        // Moves the test clock on 90 seconds, so the confirmed resend happens at a later time than
        // the first sending.
        services->clock += 90;
        whenOpen<QMessageBox>([](QMessageBox* box) {
            QApplication::setActiveWindow(box);  // the offscreen platform leaves it inactive
            QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);  // Send again
        });
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(server->requests().size(), std::size_t{2});
        // The resend carries the same body as the first post.
        QCOMPARE(server->requests()[1].body, server->requests()[0].body);
        QTRY_COMPARE(statusLine(), QStringLiteral("Sent 1, queued 0, failed 0"));
    }

    // After a failure, "Retry now" (the window menu, or the link on the status line) sends
    // what waits at once, without waiting out the backoff.
    void retryNowSendsWhatWaitsAtOnce_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("window menu") << true;
        QTest::newRow("status line") << false;
    }
    void retryNowSendsWhatWaitsAtOnce() {
        QFETCH(bool, fromMenu);
        // The server is stopped before the dialog opens, so the post is refused, the frame stays
        // queued, and the status line offers the Retry now link.
        saveStation(stationSendingTo(server->url()));
        server->stop();
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(sharing->pendingReplies(), 0);
        QTRY_VERIFY(statusLabelText().contains(QStringLiteral(">Retry now</a>")));
        QVERIFY(statusLine().startsWith(QStringLiteral("Sent 0, queued 1, failed 0")));

        server->restart();
        if (fromMenu) {
            // Alt+Space opens the window menu, and T then triggers the item with that key.
            QTest::keyClick(dialog, Qt::Key_Space, Qt::AltModifier);
            QMenu* menu = dialog->GetSystemMenu();
            QTRY_VERIFY(menu->isVisible());
            QTest::keyClick(menu, Qt::Key_T);
        } else {
            // Emits the link signal directly, as a click on the status line's link would.
            emit statusLabel()->linkActivated(QStringLiteral("#"));
        }
        QTRY_COMPARE(server->requests().size(), std::size_t{1});  // the clock stood still
        QTRY_COMPARE(statusLine(), QStringLiteral("Sent 1, queued 0, failed 0"));
        QVERIFY(!statusLabelText().contains(QStringLiteral("Retry now")));
    }

    // With no frame queued, Retry now answers with a message and posts nothing.
    void retryNowWithNothingWaitingSaysSo() {
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        sharing->retryNow();
        QCOMPARE(services->messages.size(), 1);
        QVERIFY2(services->messages[0].startsWith(QStringLiteral("No frame waits to be sent")),
                 qPrintable(services->messages[0]));
        QVERIFY(server->requests().empty());
    }

    void everyCheckIsSentWhenTheStationSaysSo() {
        // With everyCheck set, Check alone posts the frame, and no F9 is needed.
        saveStation(stationSendingTo(server->url(), true));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
    }

    void aRefusalIsShownWithTheServersMessage() {
        // Each scripted answer gives a status, a body and a delay; here the server refuses once
        // and quotes its reason.
        server->script({{400, "frame not in the expected format", 0}});
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        // Only the first line is compared, since the lines after it carry details; the server's
        // reason reaches the operator through a warning.
        QTRY_COMPARE(statusLine().section('\n', 0, 0),
                     QStringLiteral("Sent 0, queued 0, failed 1"));
        QCOMPARE(services->warnings.size(), 1);
        QVERIFY2(services->warnings[0].contains(
                     QStringLiteral("refused: HTTP 400: frame not in the expected format")),
                 qPrintable(services->warnings[0]));
    }

    void aServerThatDoesNotAnswerKeepsTheFrameQueued() {
        // The answer comes after 1500, past the 700 timeout set by openWithSharing, so the frame
        // counts as queued and not as failed.
        server->script({{200, "late", 1500}});
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_VERIFY(statusLine().contains(QStringLiteral("timed out")));
        QVERIFY(statusLine().startsWith(QStringLiteral("Sent 0, queued 1, failed 0")));
    }

    // The program closed while the server was down: the frame waits in the outbox, goes out
    // at a later start once its wait is over, and only once.
    void aFrameOutlivesTheProgramAndIsDeliveredOnce() {
        // The refused post leaves the frame in the outbox in the data folder; the dialog then
        // closes with it still waiting.
        saveStation(stationSendingTo(server->url()));
        server->stop();
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(sharing->pendingReplies(), 0);
        QVERIFY(statusLine().startsWith(QStringLiteral("Sent 0, queued 1, failed 0")));
        QVERIFY2(statusLine().contains(QStringLiteral("Connection refused")),
                 qPrintable(statusLine()));
        closeDialog();

        server->restart();
        // Counts add up across the starts: 30 seconds later the wait is not over and nothing is
        // sent, at 61 the frame goes once, and at 100000 the count stays 1 because the outbox no
        // longer holds it.
        for (const std::time_t later : {fixedTime + 30, fixedTime + 61, fixedTime + 100000}) {
            QVERIFY(openDialog());
            // The clock is set before attachSharing, so the outbox is judged at the new time when
            // Sharing starts.
            services->clock = later;
            sharing = attachSharing();
            // Gives a post time to start; otherwise pendingReplies could read 0 before anything
            // was sent.
            QTest::qWait(300);
            QTRY_COMPARE(sharing->pendingReplies(), 0);
            const std::size_t expected = later < fixedTime + 60 ? 0 : 1;
            QCOMPARE(server->requests().size(), expected);
            closeDialog();
        }
        QCOMPARE(QByteArray::fromStdString(server->requests()[0].body).left(exampleBody.size()),
                 exampleBody);
    }

    // The frame goes to the server named, or nowhere: a 307 would post it to another host,
    // a 302 would turn it into a GET there whose 201 says nothing.
    void aRedirectionIsNotFollowed_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("307") << 307;
        QTest::newRow("302") << 302;
    }
    void aRedirectionIsNotFollowed() {
        QFETCH(int, status);
        // A second server that would accept the frame; it must receive nothing.
        LocalHttpServer elsewhere;
        elsewhere.script({{201, "created", 0}});
        // The fourth element adds header lines, here a Location pointing at the second server.
        server->script({{status, "moved", 0, "Location: " + elsewhere.url() + "\r\n"}});
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
        QTRY_COMPARE(sharing->pendingReplies(), 0);
        // Gives a followed request time to reach the second server before its count is checked.
        QTest::qWait(200);
        QVERIFY(elsewhere.requests().empty());
        // A redirection not followed keeps the frame queued, not failed, and the status line names
        // the status and where it pointed.
        QVERIFY2(statusLine().startsWith(QStringLiteral("Sent 0, queued 1, failed 0")),
                 qPrintable(statusLine()));
        QVERIFY2(statusLine().contains(QStringLiteral("HTTP %1, pointing to %2")
                                           .arg(status)
                                           .arg(QString::fromStdString(elsewhere.url()))),
                 qPrintable(statusLine()));
    }

    // An address may carry a user and password: they go to the server, never to the screen.
    void credentialsAreNeverShown() {
        const std::string withPassword = "http://op:s3cret@" + server->url().substr(7);
        server->script({{400, "op:s3cret is not allowed to send", 0}});
        saveStation(stationSendingTo(withPassword));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(services->warnings.size(), 1);
        // The warning names the server by its URL without the user and password, even though the
        // server's own answer repeats them.
        QVERIFY2(services->warnings[0].startsWith(QString::fromStdString(server->url()) +
                                                  QStringLiteral(" refused")),
                 qPrintable(services->warnings[0]));
        QVERIFY2(!services->warnings[0].contains(QStringLiteral("s3cret")),
                 qPrintable(services->warnings[0]));
        QVERIFY2(!statusLine().contains(QStringLiteral("s3cret")), qPrintable(statusLine()));
    }

    void whatTheServerSaysIsShownEscaped() {
        // The answer carries escape and bell control characters; they must appear in the warning
        // as visible \x1B and \x07 text, and no raw escape character may reach the warning or the
        // status line.
        server->script({{400, "\x1b]0;owned\x07\x1b[2Jbad frame", 0}});
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(services->warnings.size(), 1);
        QVERIFY2(services->warnings[0].contains(
                     QStringLiteral("refused: HTTP 400: \\x1B]0;owned\\x07\\x1B[2Jbad frame")),
                 qPrintable(services->warnings[0]));
        QVERIFY(!services->warnings[0].contains(QChar(0x1b)));
        QVERIFY(!statusLine().contains(QChar(0x1b)));
    }

    // The answer is read up to 64 KiB; the request is still judged by its status.
    void aLongAnswerIsCutAndJudgedByItsStatus() {
        // A body of 4 MiB of 'x' with status 201 still counts as sent.
        server->script({{201, std::string(4 * 1024 * 1024, 'x'), 0}});
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QTRY_COMPARE(statusLine(), QStringLiteral("Sent 1, queued 0, failed 0"));
    }

    // A saved station with an address no server can have is named at the start, with the
    // reason, and nothing is queued or posted until it is saved again.
    void anAddressTooLongForAnyServerRefusesTheStation() {
        share::Station station = stationSendingTo(server->url());
        station.servers.push_back({"http://127.0.0.1:1/" + std::string(9000, 'a'), true});
        saveStation(station);
        openWithSharing();
        QCOMPARE(services->warnings.size(), 1);
        QVERIFY2(services->warnings[0].contains(QStringLiteral(
                     "A server's address is at most 2048 characters long; this one has 9019.")),
                 qPrintable(services->warnings[0]));
        // Because the station was refused at start, F9 answers as if no station had been set up,
        // and nothing is posted.
        typeExampleFrameAndCheck();
        QTest::keyClick(dialog, Qt::Key_F9);
        QCOMPARE(services->messages.size(), 1);
        QVERIFY2(services->messages[0].startsWith(QStringLiteral("Set up the station first")),
                 qPrintable(services->messages[0]));
        QVERIFY(server->requests().empty());
    }

    // The station posts every Check, but at the default floor of 0.99 the 0.62 character holds the
    // heard frame back: nothing is posted, and one frame is counted as held back.
    void aHeardFrameBelowTheFloorWaitsForTheOperator() {
        saveStation(stationSendingTo(server->url(), true));
        openWithSharing();
        takeDoubtfulHeardFrame(*dialog);
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QTest::qWait(200);
        QVERIFY(server->requests().empty());
        QCOMPARE(sharing->heldBackFrames(), 1);
        QTRY_COMPARE(statusLine().section('\n', 0, 0),
                     QStringLiteral("Nothing sent yet, held back 1 heard below 0.99"));
        QVERIFY2(statusLine().contains(QStringLiteral(
                     "Last held back: a character heard in the recording is only 0.62 likely")),
                 qPrintable(statusLine()));
        QTest::keyClick(dialog, Qt::Key_F9);  // asked for, it is refused in words
        QCOMPARE(services->messages.size(), 1);
        QVERIFY(services->messages[0].contains(QStringLiteral("check its amber box by hand")));

        // Typing the field over makes it the operator's text, so the next Check posts the frame;
        // the held back count stays on the status line.
        entry(5)->setFocus();
        entry(5)->selectAll();
        QTest::keyClicks(entry(5), QStringLiteral("1234"));  // the operator confirms it
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
        QTRY_COMPARE(statusLine().section('\n', 0, 0),
                     QStringLiteral("Sent 1, queued 0, failed 0, held back 1 heard below 0.99"));
    }

    // A frame combined from several stations' recordings is checked and kept with who heard
    // it, but never posted under the station's call sign; a frame the station heard still is.
    void aCombinedFrameIsKeptButNotSentAsTheStationsReception() {
        saveStation(stationSendingTo(server->url(), true));
        openWithSharing();
        // A recording combined from several stations, with no doubts. The check keeps who heard it
        // in the history, and the status line and F9 both refuse to post it as this station's
        // reception.
        static const check::FrameTexts texts = exampleFrame;  // the frame holds views of them
        check::FrameOrigin origin{check::FrameOrigin::Kind::Recording, "a.ogg; b.ogg", 0, 0};
        origin.combinedFrom = "heard by 2 of 3 (STATION-A, STATION-B)";
        dialog->takeHeardFrame(check::Frame{texts, std::nullopt, origin}, {});
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QCOMPARE(dialog->checkSession().history().back().origin.combinedFrom, origin.combinedFrom);
        QVERIFY2(statusLine().contains(QStringLiteral("(heard by 2 of 3 (STATION-A, STATION-B)) "
                                                      "is not this station's reception")),
                 qPrintable(statusLine()));
        QTest::qWait(200);
        QVERIFY(server->requests().empty());
        QTest::keyClick(dialog, Qt::Key_F9);  // asked for, it is refused in words
        QCOMPARE(services->messages.size(), 1);
        QVERIFY2(services->messages[0].contains(QStringLiteral("not this station's reception")),
                 qPrintable(services->messages[0]));

        // A frame typed by the operator is the station's own, so it is posted as every Check is.
        typeExampleFrameAndCheck();
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
    }

    void theStationsFloorDecidesWhatIsHeldBack() {
        // With the floor lowered to 0.5, the 0.62 character is no longer marked, the frame is
        // posted, and none is held back.
        share::Station station = stationSendingTo(server->url(), true);
        station.minConfidence = 0.5;
        saveStation(station);
        openWithSharing();
        takeDoubtfulHeardFrame(*dialog);
        QCOMPARE(entry(5)->toolTip(), QString());  // 0.62 is above this station's floor
        QTest::keyClick(dialog->button(res::idCheck), Qt::Key_Return);
        QTRY_COMPARE(server->requests().size(), std::size_t{1});
        QCOMPARE(sharing->heldBackFrames(), 0);
    }

    void theStationDialogSetsTheFloor() {
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        // The answer is registered first because editStation runs the dialog modally; the floor
        // starts at 0.99 and is typed with the current locale's decimal sign, giving "0.500".
        whenOpen<ui::StationDialog>([](ui::StationDialog* station) {
            auto* floor = station->findChild<QDoubleSpinBox*>(QStringLiteral("minConfidence"));
            QVERIFY(floor != nullptr);
            QCOMPARE(floor->value(), 0.99);
            station->grab().save(QStringLiteral(VESKAR_RENDER_DIR "/station-floor.png"));
            QCOMPARE(floor->accessibleName(),
                     QStringLiteral("Forward heard frames from confidence"));
            floor->setFocus();
            floor->selectAll();
            QTest::keyClicks(floor, QLocale().toString(0.5, 'f', 3));
            QTest::keyClick(floor, Qt::Key_Return);
            QVERIFY(!station->isVisible());
        });
        sharing->editStation();
        // The new floor reaches Sharing's station and the saved file, and a heard frame taken
        // afterwards is marked against it.
        QCOMPARE(sharing->station()->minConfidence, 0.5);
        const share::LoadedStation saved = share::loadStation(share::defaultStationPath());
        QVERIFY(saved.station);
        QCOMPARE(saved.station->minConfidence, 0.5);
        takeDoubtfulHeardFrame(*dialog);  // the boxes follow the new floor
        QCOMPARE(entry(5)->toolTip(), QString());
    }

    void theStationDialogNamesEveryWrongField() {
        openWithSharing();
        whenOpen<ui::StationDialog>([](ui::StationDialog* station) {
            // The call sign field has focus when the dialog opens, and only "J1" is typed; Return
            // then lists the call sign, position and NORAD number as wrong and leaves the dialog
            // open.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("J1"));  // call sign
            QTest::keyClick(station, Qt::Key_Return);
            const QString problems = station->problemText();
            QVERIFY(problems.contains(QStringLiteral("Call sign: ")));
            QVERIFY(problems.contains(QStringLiteral("Position: ")));
            QVERIFY(problems.contains(QStringLiteral("NORAD number: ")));
            QVERIFY(station->isVisible());
            station->reject();
        });
        // Cancelled, so there is no station and the config folder is never created.
        sharing->editStation();
        QVERIFY(!sharing->station());
        QVERIFY(!QFileInfo::exists(configFolder()));
    }

    void theStationDialogDerivesThePositionAndSaves() {
        openWithSharing();
        whenOpen<ui::StationDialog>([](ui::StationDialog* station) {
            auto edit = [station](const char* name) {
                for (auto* each : station->findChildren<QLineEdit*>()) {
                    if (each->accessibleName() == QLatin1String(name)) {
                        return each;
                    }
                }
                return static_cast<QLineEdit*>(nullptr);
            };
            // A four-character locator gives the square's position to a tenth, 48.5 and 11.0;
            // typing 48.1467 and 11.6083 derives JN58td back from it, and the call sign is saved
            // in capitals.
            QTest::keyClicks(edit("Call sign"), QStringLiteral("dl1abc"));
            QTest::keyClicks(edit("Locator"), QStringLiteral("JN58"));
            QCOMPARE(edit("Latitude")->text(), QStringLiteral("48.5"));
            QCOMPARE(edit("Longitude")->text(), QStringLiteral("11.0"));  // to a tenth
            edit("Latitude")->clear();
            QTest::keyClicks(edit("Latitude"), QStringLiteral("48.1467"));
            edit("Longitude")->clear();
            QTest::keyClicks(edit("Longitude"), QStringLiteral("11.6083"));
            QCOMPARE(edit("Locator")->text(), QStringLiteral("JN58td"));
            QTest::keyClicks(edit("NORAD number"), QStringLiteral("12345"));
            QTest::keyClick(edit("NORAD number"), Qt::Key_Return);
            QVERIFY(!station->isVisible());
        });
        sharing->editStation();
        QVERIFY(sharing->station());
        const share::LoadedStation saved = share::loadStation(share::defaultStationPath());
        QVERIFY(saved.station);
        QCOMPARE(QString::fromStdString(saved.station->callSign), QStringLiteral("DL1ABC"));
        QCOMPARE(QString::fromStdString(saved.station->locator), QStringLiteral("JN58td"));
        QCOMPARE(saved.station->noradId, 12345L);
        QVERIFY(saved.station->enabledUrls().empty());  // SatNOGS DB offered, not ticked
        // The new station holds the one offered server, unticked, so no URL is enabled.
        QCOMPARE(saved.station->servers.size(), std::size_t{1});
    }

    // A locator no typing completes is said under its field at once, and the position it
    // replaces goes with it; a position the operator typed stays, and Save refuses the pair.
    void aWrongLocatorIsSaidAndTakesItsPositionAlong() {
        openWithSharing();
        whenOpen<ui::StationDialog>([this](ui::StationDialog* station) {
            auto edit = [station](const char* name) { return editNamed(station, name); };
            auto* problem = station->findChild<QLabel*>(QStringLiteral("locatorProblem"));
            QVERIFY(problem != nullptr);
            QTest::keyClicks(edit("Call sign"), QStringLiteral("JA1ABC"));
            QTest::keyClicks(edit("NORAD number"), QStringLiteral("99999"));
            // A six-character locator fills the position to hundredths, 35.60 and 139.71, where
            // JN58 gave only tenths.
            QTest::keyClicks(edit("Locator"), QStringLiteral("PM95uo"));
            QCOMPARE(edit("Latitude")->text(), QStringLiteral("35.60"));
            QCOMPARE(edit("Longitude")->text(), QStringLiteral("139.71"));
            // "ZZ" clears the derived position and shows the problem at once; adding "99" makes
            // ZZ99, which is still refused, and Save names the locator first.
            retype(edit("Locator"), QStringLiteral("ZZ"));
            QVERIFY(problem->isVisible());
            QVERIFY2(problem->text().startsWith(QStringLiteral("ZZ is not a locator")),
                     qPrintable(problem->text()));
            QCOMPARE(edit("Latitude")->text(), QString());
            QCOMPARE(edit("Longitude")->text(), QString());
            QTest::keyClicks(edit("Locator"), QStringLiteral("99"));
            QTest::keyClick(edit("Locator"), Qt::Key_Return);
            QVERIFY(station->isVisible());
            QVERIFY2(station->problemText().startsWith(QStringLiteral("Locator: ")),
                     qPrintable(station->problemText()));

            retype(edit("Latitude"), QStringLiteral("35.6"));  // typed by hand: it stays
            retype(edit("Longitude"), QStringLiteral("139.7"));
            // A typed position derives PM95uo again and hides the problem; a whole locator, PM96,
            // then overwrites the typed latitude with 36.5.
            QCOMPARE(edit("Locator")->text(), QStringLiteral("PM95uo"));
            QVERIFY(!problem->isVisible());
            retype(edit("Locator"), QStringLiteral("PM96"));
            QCOMPARE(edit("Latitude")->text(), QStringLiteral("36.5"));  // a whole locator leads
            retype(edit("Latitude"), QStringLiteral("35.6"));
            // ZZ99 is not a locator, so the typed latitude 35.6 stays, and Save is refused with
            // the dialog still open.
            retype(edit("Locator"), QStringLiteral("ZZ99"));
            QCOMPARE(edit("Latitude")->text(), QStringLiteral("35.6"));
            QTest::keyClick(edit("Locator"), Qt::Key_Return);
            QVERIFY(station->isVisible());
            station->reject();
        });
        sharing->editStation();
        QVERIFY(!sharing->station());
        QVERIFY(!QFileInfo::exists(configFolder()));
    }

    // Saved from the locator alone, the station keeps the locator's precision.
    void aPositionFromTheLocatorIsSavedAsTheLocator() {
        openWithSharing();
        whenOpen<ui::StationDialog>([this](ui::StationDialog* station) {
            auto edit = [station](const char* name) { return editNamed(station, name); };
            QTest::keyClicks(edit("Call sign"), QStringLiteral("JA1ABC"));
            QTest::keyClicks(edit("Locator"), QStringLiteral("PM95uo"));
            QTest::keyClicks(edit("NORAD number"), QStringLiteral("99999"));
            QTest::keyClick(edit("NORAD number"), Qt::Key_Return);
            QVERIFY(!station->isVisible());
        });
        sharing->editStation();
        QVERIFY(sharing->station());
        // Saved with an empty latitude next to the locator, the position is shown from PM95uo as
        // 35.60N 139.71E, and the reopened dialog shows 35.60 again.
        const share::PositionTexts shown = share::positionTexts(*sharing->station());
        QCOMPARE(QString::fromStdString(shown.latitude + " " + shown.longitude),
                 QStringLiteral("35.60N 139.71E"));
        QFile saved(ui::stationSettingsPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray file = saved.readAll();
        QVERIFY2(file.contains("\nlatitude=\n") && file.contains("\nlocator=PM95uo\n"),
                 file.constData());
        whenOpen<ui::StationDialog>([this](ui::StationDialog* station) {
            QCOMPARE(editNamed(station, "Latitude")->text(), QStringLiteral("35.60"));
            station->reject();
        });
        sharing->editStation();
    }

    // The station file says where the station is: the dialog writes it for its owner alone,
    // also over a file that others could read, and keeps the file's other groups; a folder
    // in its place is refused with its name, neither read nor replaced.
    void theStationFileIsItsOwnersAlone() {
        // Before the station is saved, the file is given another group and made readable by group
        // and others.
        const QString path = ui::stationSettingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile wide(path);
        QVERIFY(wide.open(QIODevice::WriteOnly));
        wide.write("[other]\nkept=1\n");
        wide.close();
        QVERIFY(wide.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther));
        saveStation(stationSendingTo("http://127.0.0.1:9/"));
        // The user bits, which report the running user's access, are masked off, so the comparison
        // looks only at the owner, group and other bits: after saving, only the owner may read and
        // write.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The earlier group stays first, and the station group is added after a blank line.
        QVERIFY(saved.readAll().startsWith("[other]\nkept=1\n\n[station]\n"));

        // With a folder at the file's path, both load and save refuse and name the path, and the
        // folder is still there afterwards.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        QString problem;
        QVERIFY(!ui::loadSavedStation(problem));
        QCOMPARE(problem, path + QStringLiteral(": not a regular file but a folder"));
        QVERIFY(!ui::saveStation(stationSendingTo("http://127.0.0.1:9/"), problem));
        QCOMPARE(problem, QStringLiteral("The station could not be saved: %1: not a regular file "
                                         "but a folder; it is left as it was.")
                              .arg(path));
        QVERIFY(QFileInfo(path).isDir());
    }

    void settingsKeepAnAddressWithQuotedCharacters() {
        // An address with a query holding '=', ',' and ';' comes back from the settings file
        // unchanged.
        share::Station station = stationSendingTo("http://127.0.0.1:9/t?a=b,c;d");
        saveStation(station);
        const share::LoadedStation saved = share::loadStation(share::defaultStationPath());
        QVERIFY(saved.station);
        QCOMPARE(saved.station->enabledUrls(),
                 std::vector<std::string>{"http://127.0.0.1:9/t?a=b,c;d"});
    }

    void theReceptionReportHoldsTheTickedFrames() {
        saveStation(stationSendingTo(server->url()));
        openWithSharing();
        typeExampleFrameAndCheck();
        typeExampleFrameAndCheck();
        ui::ReceptionReportDialog report(dialog->checkSession().history(), sharing->station(),
                                         *services, dialog);
        const QString path = home.filePath(QStringLiteral("report.html"));
        // A path is given only when HTML is asked for, and any other choice returns nothing; the
        // report saved from combo index 1 is then read from that path.
        report.choosePath = [path](QWidget*, bool html) {
            return html ? std::optional<QString>(path) : std::nullopt;
        };
        report.show();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        auto* frames = report.findChild<QListWidget*>();
        frames->setFocus();
        frames->setCurrentRow(0);
        // Space on the first row unticks it, so the report counts 1 of the 2 checked frames.
        QTest::keyClick(frames, Qt::Key_Space);  // leaves the first Check out
        report.findChild<QComboBox*>()->setCurrentIndex(1);
        QTest::keyClick(&report, Qt::Key_Return);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(saved.readAll());
        QVERIFY(html.contains(QStringLiteral("<tr><th>Station</th><td>JA1ABC</td></tr>")));
        QVERIFY(html.contains(QStringLiteral("<tr><th>Frames</th><td>1</td></tr>")));
        QVERIFY(html.contains(QStringLiteral("<tr><th>Frequency</th><td>437.375 MHz</td></tr>")));
        // The report shows the frame in the dialog's field grouping and the values the dialog
        // derived from it.
        QVERIFY(html.contains(QStringLiteral("VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80")));
        QVERIFY(html.contains(QStringLiteral("25.8 [℃], Normal")));
    }
};

QTEST_MAIN(SharingTest)
#include "SharingTest.moc"
