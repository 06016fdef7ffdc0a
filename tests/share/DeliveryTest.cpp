// SPDX-License-Identifier: MIT
// Delivery over the real HTTP transport to a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include "common/LocalHttpServer.h"
#include "share/ShareFixture.h"
#include "share/Transport.h"

namespace {

// Each test posts to its own local server through the real transport; the test is skipped when no
// transport is built. The outbox lives in the scratch folder, and the station's only server starts
// as the local one.
class DeliveryTest : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        transport = share::makeHttpTransport(1);
        if (!transport) {
            GTEST_SKIP() << "built without an HTTP transport";
        }
        // The outbox is optional so it can be built only after the scratch folder exists.
        outbox.emplace((dir / "outbox.txt").string());
        station = exampleStation();
        station.servers.push_back({server.url(), true});
    }

    // Each frame is checked at fixedTime plus its index, so their timestamps differ by one second
    // each. An ASSERT failure here only leaves this helper; the test goes on.
    void queue(int frames) {
        std::vector<share::SidsForm> forms;
        for (int i = 0; i < frames; ++i) {
            forms.push_back(
                *share::sidsForm(station, checks.check(exampleFrame, fixedTime + i), "1.0.0.1")
                     .form);
        }
        ASSERT_TRUE(outbox->queue(forms, station.enabledUrls(), now)) << outbox->error();
    }

    // One delivery run; the texts of its attempts.
    std::vector<std::string> deliver() {
        // The run's clock returns the fixture's now, so a test decides when frames are due by
        // moving now. Each attempt's text is collected in order, and every server given up on is
        // recorded as its URL and the count of frames left.
        std::vector<std::string> told;
        const share::DeliveryRun run{[this] { return now; }, 30, station.enabledUrls()};
        EXPECT_TRUE(share::deliverDue(
            *outbox, *transport, run,
            [&told](const share::Attempt& attempt) {
                told.push_back(share::attemptText(attempt.result));
            },
            [this](const std::string& url, std::size_t framesLeft) {
                gaveUp.push_back(url + " " + std::to_string(framesLeft));
            }))
            << outbox->error();
        return told;
    }

    // Replaces every server with this one URL, enabled.
    void sendOnlyTo(const std::string& url) { station.servers = {{url, true}}; }

    LocalHttpServer server;
    std::unique_ptr<share::Transport> transport;
    std::optional<share::Outbox> outbox;
    share::Station station;
    Checks checks;
    // Starts at fixedTime, so queued frames are due at once; tests move it forward to bring
    // retries due.
    std::time_t now = fixedTime;
    std::vector<std::string> gaveUp;
};

TEST_F(DeliveryTest, PostsTheFormAsTheNetworksTakeIt) {
    queue(1);
    EXPECT_EQ(deliver(), std::vector<std::string>{"sent"});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/telemetry/");
    EXPECT_NE(requests[0].headers.find("content-type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    // The colons in the timestamp are percent-encoded, and the frame is sent as a hex string.
    EXPECT_EQ(requests[0].body,
              "noradID=99999&source=JA1ABC&timestamp=2010-01-02T03%3A04%3A05.000Z&frame="
              "564F4B4120383620413620303020374620433020313233342032423735203930203846203830203830"
              "&locator=longLat&longitude=139.7E&latitude=35.6N&version=1.0.0.1");
    EXPECT_EQ(outbox->tally()->sent, 1);
}

TEST_F(DeliveryTest, EachAnswerIsRecorded) {
    // The three answers go to the three frames in order. 201 counts as sent, 400 refuses the frame
    // for good, and 500 leaves it waiting.
    server.script({{201, "created", 0},
                   {400, "frame not in the expected format", 0},
                   {500, "internal error", 0}});
    queue(3);
    EXPECT_EQ(deliver(), (std::vector<std::string>{
                             "sent", "refused: HTTP 400: frame not in the expected format",
                             "will retry: HTTP 500: internal error"}));
    const auto tally = outbox->tally();
    EXPECT_EQ(tally->sent, 1);
    EXPECT_EQ(tally->refused, 1);
    EXPECT_EQ(tally->waiting, 1);
    EXPECT_EQ(tally->lastProblem, server.url() + ": HTTP 500: internal error");

    // Sixty seconds later only the waiting frame is due. One more request is made, 4 in all.
    now += 60;
    EXPECT_EQ(deliver(), std::vector<std::string>{"sent"});
    EXPECT_EQ(server.requests().size(), 4U);
}

TEST_F(DeliveryTest, ASilentServerTimesOut) {
    // The reply is held back before it is sent (third field), and the transport reports a timeout
    // instead, so the frame waits.
    server.script({{200, "late", 1500}});
    queue(1);
    EXPECT_EQ(deliver(), std::vector<std::string>{"will retry: timed out"});
    EXPECT_EQ(outbox->tally()->waiting, 1);
}

TEST_F(DeliveryTest, AServerDownAndUpAgainGetsEachFrameExactlyOnce) {
    // With the server stopped, both attempts fail without reaching it, so the server records no
    // requests for them.
    server.stop();
    queue(2);
    const std::vector<std::string> told = deliver();
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(told[0].rfind("will retry: ", 0), 0U) << told[0];
    EXPECT_EQ(outbox->tally()->waiting, 2);

    // At 30 s the frames are not yet due; at 60 s they are. After being sent they are never due
    // again, which the two requests in total confirm.
    server.restart();
    now += 30;
    EXPECT_TRUE(deliver().empty());  // not due yet: backing off
    now += 30;
    EXPECT_EQ(deliver(), (std::vector<std::string>{"sent", "sent"}));
    now += 100000;
    EXPECT_TRUE(deliver().empty());
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(outbox->tally()->sent, 2);
}

// A server that fails three times in a row is left alone for the rest of the run: a server
// that takes the connection and never answers costs three deadlines, not one per frame.
TEST_F(DeliveryTest, ARunGivesUpOnAServerAfterThreeFailuresInARow) {
    // After three failures in a row the run gives up with two of five frames untried. All five
    // stay waiting.
    server.stop();
    queue(5);
    const std::vector<std::string> told = deliver();
    ASSERT_EQ(told.size(), 3U);
    EXPECT_EQ(gaveUp, std::vector<std::string>{server.url() + " 2"});
    EXPECT_EQ(outbox->tally()->waiting, 5);

    // The frames not tried are not held back by the failures of the others.
    share::Outbox later(outbox->path());
    const auto jobs = later.takeDue(now, 30, station.enabledUrls());
    ASSERT_TRUE(jobs) << later.error();
    ASSERT_EQ(jobs->size(), 2U);
    EXPECT_EQ((*jobs)[0].timestamp, "2010-01-02T03:04:08.000Z");
}

TEST_F(DeliveryTest, AnAnswerBetweenFailuresStartsTheCountAgain) {
    // The 200 comes after two failures and resets the count, and only two failures follow it.
    // Never three in a row, so all five frames are tried.
    server.script({{500, "", 0}, {500, "", 0}, {200, "", 0}, {500, "", 0}, {500, "", 0}});
    queue(5);
    EXPECT_EQ(deliver().size(), 5U);
    EXPECT_TRUE(gaveUp.empty());
}

// A server's answer is read up to 64 KiB; the request is judged by its status.
TEST_F(DeliveryTest, ALongAnswerIsCut) {
    // The body is 4 MiB, far past the cut-off.
    server.script({{201, std::string(4 * 1024 * 1024, 'x'), 0}});
    const share::HttpResult result = transport->post(server.url(), "frame=1");
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(result.body.size(), share::maxAnswerBytes);
    EXPECT_TRUE(share::isSent(result));
}

// A server that answers and then drops the connection before the body it announced has
// still answered: its 201 took the frame (asking again would post it twice), its 400
// refused it.
TEST_F(DeliveryTest, AnAnswerWhoseBodyIsCutShortIsJudgedByItsStatus) {
    // The reply promises 1000 bytes but sends five. The outcome still follows the status alone.
    for (const int status : {201, 400}) {
        LocalHttpServer::Reply reply(status, "short", 0);
        reply.announcedLength = 1000;
        server.script({reply});
        const share::HttpResult result = transport->post(server.url(), "frame=1");
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(share::isSent(result), status == 201);
        EXPECT_EQ(share::isRefusal(result), status == 400);
    }
}

TEST_F(DeliveryTest, WhatTheServerSaysIsPrintedEscaped) {
    // Escape and bell bytes are shown as \x1B and \x07, and the carriage return and line feed each
    // become a space, hence the two spaces before "more".
    server.script({{400,
                    "bad\x1b[2J\x1b]0;title\x07"
                    "frame\r\nmore",
                    0}});
    queue(1);
    EXPECT_EQ(deliver(), std::vector<std::string>{
                             "refused: HTTP 400: bad\\x1B[2J\\x1B]0;title\\x07frame  more"});
    EXPECT_EQ(outbox->tally()->lastProblem,
              server.url() + ": HTTP 400: bad\\x1B[2J\\x1B]0;title\\x07frame  more");
}

// A redirection is a failure, shown with where it points, and tried again later; the server
// it points to gets nothing.
class Redirection : public DeliveryTest, public testing::WithParamInterface<int> {};

// The Location carries a user name and password. The shown text names the other server by its
// plain URL without them, and that server receives nothing. The retry is set 60 s ahead.
TEST_P(Redirection, IsNotFollowed) {
    LocalHttpServer elsewhere;
    const std::string target = "http://op:secret@" + elsewhere.url().substr(7);
    server.script({{GetParam(), "moved", 0, "Location: " + target + "\r\n"}});
    queue(1);
    EXPECT_EQ(deliver(), std::vector<std::string>{"will retry: HTTP " + std::to_string(GetParam()) +
                                                  ", pointing to " + elsewhere.url() + ": moved"});
    EXPECT_TRUE(elsewhere.requests().empty());
    const auto tally = outbox->tally();
    EXPECT_EQ(tally->sent, 0);
    EXPECT_EQ(tally->waiting, 1);
    EXPECT_EQ(*tally->nextAttempt, now + 60);
    EXPECT_EQ(tally->lastProblem, server.url() + ": HTTP " + std::to_string(GetParam()) +
                                      ", pointing to " + elsewhere.url() + ": moved");
}

// Every redirect status listed here gets the same treatment.
INSTANTIATE_TEST_SUITE_P(Statuses, Redirection, testing::Values(301, 302, 303, 307, 308));

// An address no request can be made to is refused for good, with the reason: it is not
// tried again on every run.
struct BadAddress {
    const char* name;
    std::string url;
    std::string why;
};

class AnAddressThatCannotBeUsed : public DeliveryTest,
                                  public testing::WithParamInterface<BadAddress> {};

// Both frames are refused at once, and no server is given up on. Much later nothing is due, and no
// request ever reached the local server.
TEST_P(AnAddressThatCannotBeUsed, IsRefusedForGood) {
    sendOnlyTo(GetParam().url);
    queue(2);
    const std::vector<std::string> told = deliver();
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(told[0], "cannot be sent: " + GetParam().why);
    EXPECT_TRUE(gaveUp.empty());
    EXPECT_EQ(outbox->tally()->refused, 2);
    now += 100000;
    EXPECT_TRUE(deliver().empty());
    EXPECT_TRUE(server.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AnAddressThatCannotBeUsed,
    testing::Values(BadAddress{"TenMegabytes", "http://127.0.0.1:1/" + std::string(10'000'000, 'a'),
                               "the address is 10000019 characters long, more than 2048"},
                    BadAddress{"OtherScheme", "ftp://127.0.0.1:1/t",
                               "only http:// and https:// addresses are posted to"},
                    BadAddress{"RefusedByTheHttpLibrary", "http://[::1/t",
                               "URL using bad/illegal format or missing URL"}),
    [](const testing::TestParamInfo<BadAddress>& info) { return std::string(info.param.name); });

// One rule says what became of an attempt; the journal, veskar-decode --send's line and the
// dialog's warning all follow it.
struct AnswerCase {
    // told is compared only as a leading part of the attempt's full text.
    const char* name;
    share::HttpResult result;
    share::Outcome outcome;
    const char* word;
    const char* told;
};

class Outcome : public testing::TestWithParam<AnswerCase> {};

// The outcome, its word and the text are all derived from the same result.
TEST_P(Outcome, OfAnAnswer) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(share::outcomeOf(c.result), c.outcome);
    EXPECT_EQ(share::outcomeWord(share::outcomeOf(c.result)), c.word);
    EXPECT_EQ(share::attemptText(c.result).substr(0, std::string_view(c.told).size()), c.told);
}

// The permanent flag outranks the status, so even a 200 counts as refused.
share::HttpResult permanentAnswer(int status) {
    share::HttpResult result(status, {}, "no such host");
    result.permanent = true;
    return result;
}

// In this table 200 to 299 are sent and a redirect fails. 400 to 499 are refused, except 408 and
// 429, which fail and are tried again. 503 and a status of 0 with an error also fail. An
// impossible or permanent result is refused with "cannot be sent".
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Outcome,
    testing::Values(
        AnswerCase{"Created", {201, {}, {}}, share::Outcome::Sent, "sent", "sent"},
        AnswerCase{"LastOfTwoHundreds", {299, {}, {}}, share::Outcome::Sent, "sent", "sent"},
        AnswerCase{
            "Redirection", {307, {}, {}}, share::Outcome::Failed, "failed", "will retry: HTTP 307"},
        AnswerCase{"BadRequest",
                   {400, "bad frame", {}},
                   share::Outcome::Refused,
                   "refused",
                   "refused: HTTP 400: bad frame"},
        AnswerCase{"TimeoutAnswer",
                   {408, {}, {}},
                   share::Outcome::Failed,
                   "failed",
                   "will retry: HTTP 408"},
        AnswerCase{"TooManyRequests",
                   {429, {}, {}},
                   share::Outcome::Failed,
                   "failed",
                   "will retry: HTTP 429"},
        AnswerCase{"LastOfFourHundreds",
                   {499, {}, {}},
                   share::Outcome::Refused,
                   "refused",
                   "refused: HTTP 499"},
        AnswerCase{
            "ServerError", {503, {}, {}}, share::Outcome::Failed, "failed", "will retry: HTTP 503"},
        AnswerCase{"NoAnswer",
                   {0, {}, "timed out"},
                   share::Outcome::Failed,
                   "failed",
                   "will retry: timed out"},
        AnswerCase{"NeverPossible", share::HttpResult::impossible("no such scheme"),
                   share::Outcome::Refused, "refused", "cannot be sent: no such scheme"},
        AnswerCase{"PermanentWhateverTheStatus", permanentAnswer(200), share::Outcome::Refused,
                   "refused", "cannot be sent: no such host"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
