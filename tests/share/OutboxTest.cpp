// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <map>
#include <thread>

#include "common/LocalHttpServer.h"
#include "share/Outbox.h"
#include "share/ServerUrl.h"
#include "share/ShareFixture.h"
#include "share/Transport.h"

namespace {

using share::DeliveryState;
using share::HttpResult;

const std::string serverA = "http://127.0.0.1:1/a";
const std::string serverB = "http://127.0.0.1:1/b";

class OutboxTest : public ScratchFolder {
  protected:
    std::string path() const { return (dir / "data" / "outbox.txt").string(); }

    std::vector<share::SidsForm> forms(int count) {
        std::vector<share::SidsForm> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(
                *share::sidsForm(exampleStation(), checks.check(exampleFrame, fixedTime + i), "1")
                     .form);
        }
        return all;
    }

    std::vector<share::Job> due(share::Outbox& outbox, std::time_t now) {
        const auto jobs = outbox.takeDue(now, 30, {serverA, serverB});
        EXPECT_TRUE(jobs) << outbox.error();
        return jobs.value_or(std::vector<share::Job>{});
    }

    Checks checks;
};

TEST_F(OutboxTest, KeepsEachFrameUntilEveryServerTookIt) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {serverA, serverB}, fixedTime)) << outbox.error();
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 2U);
    EXPECT_TRUE(outbox.record(jobs[0], {200, "", ""}, fixedTime));
    EXPECT_TRUE(outbox.record(jobs[1], {0, "", "connection refused"}, fixedTime));

    auto tally = outbox.tally();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->waiting, 1);
    EXPECT_EQ(tally->lastProblem, serverB + ": connection refused");
    EXPECT_EQ(*tally->nextAttempt, fixedTime + 60);

    // Only the server that has not taken it yet gets it again, and only once it is due.
    EXPECT_TRUE(due(outbox, fixedTime + 59).empty());
    const auto again = due(outbox, fixedTime + 60);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0].url, serverB);
    EXPECT_TRUE(outbox.record(again[0], {201, "", ""}, fixedTime + 61));
    tally = outbox.tally();
    EXPECT_EQ(tally->waiting, 0);
    EXPECT_EQ(tally->sent, 1);
    EXPECT_TRUE(due(outbox, fixedTime + 100000).empty());
}

TEST_F(OutboxTest, ARefusalIsKeptAsideWithTheServersMessage) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {serverA}, fixedTime));
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_TRUE(outbox.record(jobs[0], {400, "bad frame\nfield x\n", ""}, fixedTime));
    const auto entries = outbox.entries();
    ASSERT_TRUE(entries);
    const share::Delivery& delivery = (*entries)[0].deliveries[0];
    EXPECT_EQ(delivery.state, DeliveryState::Refused);
    EXPECT_EQ(delivery.message, "HTTP 400: bad frame field x");
    EXPECT_EQ(outbox.tally()->refused, 1);
    EXPECT_TRUE(due(outbox, fixedTime + 100000).empty());
}

TEST_F(OutboxTest, BacksOffUpToAnHour) {
    EXPECT_EQ(share::backoffSeconds(1), 60);
    EXPECT_EQ(share::backoffSeconds(2), 120);
    EXPECT_EQ(share::backoffSeconds(6), 1920);
    EXPECT_EQ(share::backoffSeconds(7), 3600);
    EXPECT_EQ(share::backoffSeconds(50), 3600);

    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {serverA}, fixedTime));
    std::time_t now = fixedTime;
    for (const HttpResult& failure :
         {HttpResult{500, "oops", ""}, HttpResult{429, "", ""}, HttpResult{0, "", "timed out"}}) {
        const auto jobs = due(outbox, now);
        ASSERT_EQ(jobs.size(), 1U);
        EXPECT_TRUE(outbox.record(jobs[0], failure, now));
        now = *outbox.tally()->nextAttempt;
    }
    EXPECT_EQ(now, fixedTime + 60 + 120 + 240);
    EXPECT_EQ((*outbox.entries())[0].deliveries[0].message, "timed out");
}

TEST_F(OutboxTest, AFrameIsQueuedOnce) {
    share::Outbox outbox(path());
    const auto first = outbox.queue(forms(2), {serverA}, fixedTime);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->added, 2);
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 2U);
    EXPECT_TRUE(outbox.record(jobs[0], {200, "", ""}, fixedTime));
    // The same log sent again: nothing new, and the delivered frame is not sent twice.
    const auto second = outbox.queue(forms(2), {serverA}, fixedTime + 10);
    EXPECT_EQ(second->added, 0);
    EXPECT_EQ(second->alreadyThere, 2);
    EXPECT_TRUE(due(outbox, fixedTime + 10).empty());  // the other one is still leased
}

// Sent anew at the operator's word: due at once for every server named, wherever it was.
TEST_F(OutboxTest, AFrameSentAgainIsDueAtOnceForEachServer) {
    share::Outbox outbox(path());
    const auto form = forms(1);
    ASSERT_TRUE(outbox.queue(form, {serverA}, fixedTime));
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 1U);
    ASSERT_TRUE(outbox.record(jobs[0], {200, "", ""}, fixedTime + 5));
    EXPECT_EQ((*outbox.entries())[0].deliveries[0].nextAttempt, fixedTime + 5);  // sent then

    ASSERT_TRUE(outbox.queueAgain(form[0], {serverA, serverB}, fixedTime + 100));
    const auto again = due(outbox, fixedTime + 100);
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(again[0].url, serverA);
    EXPECT_EQ(again[1].url, serverB);
    // A request in flight is left to its answer; the frame stays one entry.
    ASSERT_TRUE(outbox.queueAgain(form[0], {serverA}, fixedTime + 101));
    EXPECT_TRUE(due(outbox, fixedTime + 101).empty());
    EXPECT_EQ(outbox.entries()->size(), 1U);
}

TEST_F(OutboxTest, AFrameNotInTheOutboxIsQueuedWhenSentAgain) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queueAgain(forms(1)[0], {serverA}, fixedTime));
    EXPECT_EQ(due(outbox, fixedTime).size(), 1U);
}

// "Retry now": what waits for its backoff or was refused is due at once; what was sent, or
// is meant for a server no longer ticked, is not.
TEST_F(OutboxTest, RetryNowMakesWaitingAndRefusedFramesDue) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(3), {serverA, serverB}, fixedTime));
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 6U);
    const HttpResult answers[] = {{200, "", ""}, {200, "", ""},    {0, "", "connection refused"},
                                  {200, "", ""}, {400, "bad", ""}, {500, "down", ""}};
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(outbox.record(jobs[i], answers[i], fixedTime));
    }
    EXPECT_TRUE(due(outbox, fixedTime + 1).empty());  // backing off

    const auto madeDue = outbox.retryNow({serverA}, fixedTime + 1);
    ASSERT_TRUE(madeDue) << outbox.error();
    EXPECT_EQ(*madeDue, 2);  // the failed and the refused frame of serverA
    const auto forA = due(outbox, fixedTime + 1);
    ASSERT_EQ(forA.size(), 2U);
    EXPECT_EQ(forA[0].url, serverA);
    EXPECT_EQ(forA[1].url, serverA);
    // Taken, they are in flight: a second Retry now leaves them to their answers.
    EXPECT_EQ(outbox.retryNow({serverA, serverB}, fixedTime + 2).value_or(-1), 1);
    const auto forB = due(outbox, fixedTime + 2);
    ASSERT_EQ(forB.size(), 1U);
    EXPECT_EQ(forB[0].url, serverB);
}

// A process that took its jobs and died before any answer: the outbox on disk still holds
// every frame, and they are due again once the lease ran out.
TEST_F(OutboxTest, SurvivesACrash) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(3), {serverA}, fixedTime));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        share::Outbox own(path());
        const auto jobs = own.takeDue(fixedTime, 30, {serverA});
        own.record((*jobs)[0], {200, "", ""}, fixedTime);
        // Dies half-way through replacing the file: a stray temporary file stays behind.
        std::ofstream(path() + ".half", std::ios::binary) << "veskar-outbox 1\nframe\t";
        ::_exit(9);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);

    EXPECT_TRUE(due(outbox, fixedTime + 29).empty());
    const auto jobs = due(outbox, fixedTime + 30);
    ASSERT_EQ(jobs.size(), 2U);  // the one the crashed process delivered is not sent again
    EXPECT_EQ(outbox.tally()->sent, 1);
}

TEST_F(OutboxTest, ADamagedFileIsLeftAsItIsAndSaidSo) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(path(), std::ios::binary) << "veskar-outbox 1\nnext\t2\nframe\tx\n";
    share::Outbox outbox(path());
    EXPECT_FALSE(outbox.queue(forms(1), {serverA}, fixedTime));
    EXPECT_EQ(outbox.error(),
              "outbox " + path() + ": line 3 is damaged; the file was left as it is");
    EXPECT_EQ(slurp(path()), "veskar-outbox 1\nnext\t2\nframe\tx\n");
}

// A number that counting on from, or adding a backoff to, would overflow is damage, not a
// value: every number the outbox keeps is read through the same bounds.
TEST_F(OutboxTest, NumbersBeyondTheirBoundsAreDamage) {
    for (const char* next : {"9223372036854775807", "-1", "4611686018427387904"}) {
        std::string problem;
        EXPECT_FALSE(
            share::parseOutbox(std::string("veskar-outbox 2\nnext\t") + next + "\n", problem))
            << next;
        EXPECT_EQ(problem, "line 2 is damaged; the file was left as it is") << next;
    }
    std::string problem;
    EXPECT_TRUE(share::parseOutbox("veskar-outbox 2\nnext\t2305843009213693951\n", problem))
        << problem;
}

TEST_F(OutboxTest, KeepsTextsWithTabsAndLineEnds) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {serverA}, fixedTime));
    const auto jobs = due(outbox, fixedTime);
    EXPECT_TRUE(outbox.record(jobs[0], {0, "", "one\ttwo\r\n100%"}, fixedTime));
    EXPECT_EQ((*outbox.entries())[0].deliveries[0].message, "one\ttwo\r\n100%");
}

TEST_F(OutboxTest, AServerNoLongerTickedGetsNothing) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {serverA, serverB}, fixedTime));
    const auto jobs = outbox.takeDue(fixedTime, 30, {serverB});
    ASSERT_TRUE(jobs);
    ASSERT_EQ(jobs->size(), 1U);
    EXPECT_EQ((*jobs)[0].url, serverB);
    EXPECT_TRUE(outbox.takeDue(fixedTime, 30, {})->empty());
    EXPECT_EQ(due(outbox, fixedTime).size(), 1U);  // A's waited for it
}

TEST_F(OutboxTest, NothingIsWrittenUntilAFrameIsQueued) {
    share::Outbox outbox(path());
    EXPECT_TRUE(due(outbox, fixedTime).empty());
    const auto tally = outbox.tally();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->waiting + tally->sent + tally->refused, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

TEST_F(OutboxTest, AServerListedTwiceIsOneServer) {
    share::Outbox outbox(path());
    const std::vector<std::string> twice{serverA, "HTTP://127.0.0.1:1/a#top", serverA, serverB};
    ASSERT_TRUE(outbox.queue(forms(1), twice, fixedTime)) << outbox.error();
    const auto jobs = outbox.takeDue(fixedTime, 30, twice);
    ASSERT_TRUE(jobs);
    ASSERT_EQ(jobs->size(), 2U);
    EXPECT_EQ((*jobs)[0].url, serverA);
    EXPECT_EQ((*jobs)[1].url, serverB);
    // Another spelling of a server still names it.
    const auto again = outbox.takeDue(fixedTime + 1000, 30, {"http://127.0.0.1:1/a"});
    EXPECT_TRUE(again && again->empty());  // this run holds it
}

// An outbox written by an earlier release may name one server twice for a frame: the frame
// is sent there once, and a server that took it is not sent it again.
TEST_F(OutboxTest, AnEarlierOutboxNamingAServerTwiceIsReadWithItOnce) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(path(), std::ios::binary)
        << "veskar-outbox 1\nnext\t3\n"
           "frame\t1\t1262401445\tT1\tVOKA 1\tbody1\n"
           "to\tsent\t0\t1262401445\thttp://127.0.0.1:1/a\t\n"
           "to\twaiting\t0\t1262401445\thttp://127.0.0.1:1/a\t\n"
           "frame\t2\t1262401445\tT2\tVOKA 2\tbody2\n"
           "to\twaiting\t0\t1262401445\thttp://127.0.0.1:1/a\t\n"
           "to\twaiting\t0\t1262401445\tHTTP://127.0.0.1:1/a\t\n";
    share::Outbox outbox(path());
    const auto entries = outbox.entries();
    ASSERT_TRUE(entries) << outbox.error();
    ASSERT_EQ(entries->size(), 2U);
    EXPECT_EQ((*entries)[0].deliveries.size(), 1U);
    EXPECT_EQ((*entries)[0].deliveries[0].state, DeliveryState::Sent);
    EXPECT_EQ((*entries)[1].deliveries.size(), 1U);
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(jobs[0].frame, "VOKA 2");
}

// The outbox holds the servers' addresses, which may carry a password.
TEST_F(OutboxTest, TheOutboxIsReadableByItsOwnerAlone) {
    const mode_t mask = ::umask(022);
    share::Outbox outbox(path());
    const std::string withPassword = "http://user:secret@127.0.0.1:1/a";
    ASSERT_TRUE(outbox.queue(forms(1), {withPassword}, fixedTime));
    struct stat status {};
    ASSERT_EQ(::stat(path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);

    // One made by an earlier release, readable by everyone, is narrowed at the next use.
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    const auto jobs = *outbox.takeDue(fixedTime, 30, {withPassword});
    ASSERT_EQ(::stat(path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_TRUE(outbox.record(jobs[0], {500, "", ""}, fixedTime)) << outbox.error();
    ASSERT_EQ(::stat(path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    ::umask(mask);
}

// Each answer is added to the file, not written with the whole outbox: a run of N frames
// costs N short appends, not N copies of the file.
TEST_F(OutboxTest, AnAnswerIsAddedToTheFileNotWrittenWhole) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(3), {serverA}, fixedTime));
    const auto jobs = due(outbox, fixedTime);
    ASSERT_EQ(jobs.size(), 3U);
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    EXPECT_TRUE(outbox.record(jobs[0], {200, "", ""}, fixedTime));
    EXPECT_TRUE(outbox.record(jobs[1], {400, "no", ""}, fixedTime));
    EXPECT_TRUE(outbox.record(jobs[2], {0, "", "timed out"}, fixedTime));
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, longer
    EXPECT_GT(after.st_size, before.st_size);
    const auto tally = outbox.tally();
    EXPECT_EQ(tally->sent, 1);
    EXPECT_EQ(tally->refused, 1);
    EXPECT_EQ(tally->waiting, 1);
    EXPECT_EQ(*tally->nextAttempt, fixedTime + 60);
}

// A line being added when the machine went down is left out, and the next answer starts on
// a line of its own.
// An answer whose line was not ended is one its writer did not finish (a crash, a full
// disk): it is never read, even when what was written of it reads as a whole answer, since
// the next answer written cuts it off.
TEST_F(OutboxTest, AnAnswerCutShortIsLeftOut) {
    for (const bool wholeButForItsEnd : {false, true}) {
        std::filesystem::remove(path());
        share::Outbox outbox(path());
        ASSERT_TRUE(outbox.queue(forms(2), {serverA}, fixedTime));
        const auto jobs = due(outbox, fixedTime);
        ASSERT_EQ(jobs.size(), 2U);
        if (wholeButForItsEnd) {
            ASSERT_TRUE(outbox.record(jobs[0], {201, "", ""}, fixedTime)) << outbox.error();
            std::filesystem::resize_file(path(), std::filesystem::file_size(path()) - 1);
        } else {
            std::ofstream(path(), std::ios::binary | std::ios::app) << "answer\t1\thttp://127";
        }
        EXPECT_EQ(outbox.tally()->waiting, 2) << outbox.error();
        EXPECT_TRUE(outbox.record(jobs[1], {200, "", ""}, fixedTime)) << outbox.error();
        const auto tally = outbox.tally();
        ASSERT_TRUE(tally) << outbox.error();
        EXPECT_EQ(tally->sent, 1) << "whole but for its end: " << wholeButForItsEnd;
        EXPECT_EQ(tally->waiting, 1);
    }
}

TEST_F(OutboxTest, JobsHandedBackAreDueAsTheyWere) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(2), {serverA}, fixedTime));
    const auto jobs = due(outbox, fixedTime + 5);
    ASSERT_EQ(jobs.size(), 2U);
    EXPECT_TRUE(outbox.handBack(jobs)) << outbox.error();
    share::Outbox other(path());
    const auto again = other.takeDue(fixedTime + 5, 30, {serverA});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 2U);
}

TEST_F(OutboxTest, WhatAServerSaidIsShownPrintable) {
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {"http://user:secret@127.0.0.1:1/a"}, fixedTime));
    const auto jobs = *outbox.takeDue(fixedTime, 30, {"http://user:secret@127.0.0.1:1/a"});
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_TRUE(outbox.record(jobs[0], {400, "bad \x1b]0;owned\x07 frame", ""}, fixedTime));
    EXPECT_EQ(outbox.tally()->lastProblem,
              "http://127.0.0.1:1/a: HTTP 400: bad \\x1B]0;owned\\x07 frame");
}

// Two runs on one outbox (the dialog and veskar-decode, or veskar-decode twice) with a slow
// server: a frame in flight in one run is not taken by the other, however long the request
// takes, so every frame is posted once.
class TwoSenders : public OutboxTest {
  protected:
    void SetUp() override {
        OutboxTest::SetUp();
        transport = share::makeHttpTransport(10);
        if (!transport) {
            GTEST_SKIP() << "built without an HTTP transport";
        }
        std::vector<LocalHttpServer::Reply> slow(frames, {200, "OK", 150});
        server.script(slow);
        share::Outbox outbox(path());
        ASSERT_TRUE(outbox.queue(forms(frames), {server.url()}, fixedTime)) << outbox.error();
    }

    // A run whose clock says the lease ran out long ago, started once the first run's
    // first request is in flight.
    void sendLater(share::Outbox& outbox) {
        while (server.requests().empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const share::DeliveryRun late{[] { return fixedTime + 100000; }, 1, {server.url()}};
        EXPECT_TRUE(share::deliverDue(outbox, *transport, late, [](const share::Attempt&) {}))
            << outbox.error();
    }

    void sendNow(share::Outbox& outbox) {
        const share::DeliveryRun run{[] { return fixedTime; }, 1, {server.url()}};
        EXPECT_TRUE(share::deliverDue(outbox, *transport, run, [](const share::Attempt&) {}))
            << outbox.error();
    }

    void expectEachFramePostedOnce() {
        std::map<std::string, int> posts;
        for (const auto& request : server.requests()) {
            ++posts[request.body];
        }
        EXPECT_EQ(posts.size(), static_cast<std::size_t>(frames));
        for (const auto& [body, count] : posts) {
            EXPECT_EQ(count, 1) << body;
        }
        share::Outbox outbox(path());
        EXPECT_EQ(outbox.tally()->sent, frames);
    }

    static constexpr int frames = 6;
    LocalHttpServer server;
    std::unique_ptr<share::Transport> transport;
};

TEST_F(TwoSenders, InOneProcess) {
    share::Outbox first(path());
    share::Outbox second(path());
    std::thread firstRun([&] { sendNow(first); });
    sendLater(second);
    firstRun.join();
    expectEachFramePostedOnce();
}

TEST_F(TwoSenders, InTwoProcesses) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        share::Outbox own(path());
        sendNow(own);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    share::Outbox outbox(path());
    sendLater(outbox);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectEachFramePostedOnce();
}

// A run killed while its request is in flight: no other run takes the frame while it lives;
// once it is dead the frame is due again after its lease, and its claim is cleared away.
TEST_F(OutboxTest, ARunKilledMidRequestLeavesItsFrameDueAgain) {
    const auto transport = share::makeHttpTransport(10);
    if (!transport) {
        GTEST_SKIP() << "built without an HTTP transport";
    }
    LocalHttpServer server;
    server.script({{200, "OK", 1500}});
    share::Outbox outbox(path());
    ASSERT_TRUE(outbox.queue(forms(1), {server.url()}, fixedTime));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        share::Outbox own(path());
        const share::DeliveryRun run{[] { return fixedTime; }, 30, {server.url()}};
        share::deliverDue(own, *transport, run, [](const share::Attempt&) {});
        ::_exit(0);
    }
    while (server.requests().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto whileItLives = outbox.takeDue(fixedTime + 100000, 30, {server.url()});
    ASSERT_TRUE(whileItLives) << outbox.error();
    EXPECT_TRUE(whileItLives->empty());

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(outbox.takeDue(fixedTime + 29, 30, {server.url()})->empty());
    const auto jobs = outbox.takeDue(fixedTime + 30, 30, {server.url()});
    ASSERT_TRUE(jobs) << outbox.error();
    EXPECT_EQ(jobs->size(), 1U);
    EXPECT_EQ(outbox.tally()->waiting, 1);
    std::size_t claims = 0;
    for (const auto& each : std::filesystem::directory_iterator(path() + ".claims")) {
        claims += each.path().filename().string().starts_with(std::to_string(child) + "-") ? 1 : 0;
    }
    EXPECT_EQ(claims, 0U);
}

struct SameServer {
    const char* name;
    const char* one;
    const char* other;
    bool same;
};

class ServerUrl : public testing::TestWithParam<SameServer> {};

TEST_P(ServerUrl, NamesTheSameServerOrNot) {
    EXPECT_EQ(share::serverKey(GetParam().one) == share::serverKey(GetParam().other),
              GetParam().same);
    EXPECT_EQ(share::distinctServers({GetParam().one, GetParam().other}).size(),
              GetParam().same ? 1U : 2U);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ServerUrl,
    testing::Values(
        SameServer{"Identical", "https://db.satnogs.org/api/telemetry/",
                   "https://db.satnogs.org/api/telemetry/", true},
        SameServer{"SchemeAndHostCase", "https://db.satnogs.org/api/telemetry/",
                   "HTTPS://DB.SatNOGS.org/api/telemetry/", true},
        SameServer{"TheSchemesOwnPort", "http://example.org:80/t", "http://example.org/t", true},
        SameServer{"HttpsOwnPort", "https://example.org:443/t", "https://example.org/t", true},
        SameServer{"NoPath", "http://example.org", "http://example.org/", true},
        SameServer{"Fragment", "http://example.org/t#x", "http://example.org/t", true},
        SameServer{"Blanks", " http://example.org/t ", "http://example.org/t", true},
        SameServer{"PathCase", "http://example.org/T", "http://example.org/t", false},
        SameServer{"OtherPort", "http://example.org:8080/t", "http://example.org/t", false},
        SameServer{"OtherScheme", "https://example.org/t", "http://example.org/t", false},
        SameServer{"OtherQuery", "http://example.org/t?a=1", "http://example.org/t?a=2", false},
        SameServer{"OtherAccount", "http://a:x@example.org/t", "http://b:x@example.org/t", false}),
    [](const testing::TestParamInfo<SameServer>& info) { return std::string(info.param.name); });

struct Shown {
    const char* name;
    std::string url;
    std::string shown;
};

// What a server says is shown without the password it may repeat, and without cutting
// letters out of its words for a user name that is no secret.
TEST(ServerText, HidesThePasswordAndNothingElse) {
    struct Case {
        const char* url;
        const char* said;
        const char* shown;
    };
    for (const Case& c : {
             Case{"http://a@example.org/", "bad frame", "bad frame"},
             Case{"http://op:s3cret@example.org/", "op:s3cret may not send", "*** may not send"},
             Case{"http://op:s3cret@example.org/", "password s3cret is wrong",
                  "password *** is wrong"},
             Case{"http://op:ab@example.org/", "a bad cab for op:ab", "a bad cab for ***"},
         }) {
        EXPECT_EQ(share::hidingCredentialsOf(c.url, c.said), c.shown) << c.url << " " << c.said;
    }
}

class ShownUrl : public testing::TestWithParam<Shown> {};

TEST_P(ShownUrl, NeverShowsCredentials) {
    EXPECT_EQ(share::shownUrl(GetParam().url), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShownUrl,
    testing::Values(
        Shown{"Plain", "https://db.satnogs.org/api/telemetry/",
              "https://db.satnogs.org/api/telemetry/"},
        Shown{"UserAndPassword", "https://op:s3cret@example.org/t", "https://example.org/t"},
        Shown{"UserOnly", "http://op@example.org:8080/t?x=1", "http://example.org:8080/t?x=1"},
        Shown{"AtInThePassword", "http://op:p@ss@example.org/t", "http://example.org/t"},
        Shown{"AtInThePath", "http://example.org/users/@me", "http://example.org/users/@me"},
        Shown{"NoPath", "http://op:pw@example.org", "http://example.org"},
        Shown{"VeryLong", "http://op:pw@e.org/" + std::string(300, 'a'),
              "http://e.org/" + std::string(187, 'a') + "... (313 characters)"},
        Shown{"ControlCharacters", "http://example.org/\x1b[2J", "http://example.org/\\x1B[2J"}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

struct Unusable {
    const char* name;
    std::string url;
    const char* why;
};

class UnusableUrl : public testing::TestWithParam<Unusable> {};

TEST_P(UnusableUrl, SaysWhy) {
    const std::optional<std::string> why = share::unusableUrl(GetParam().url);
    if (std::string(GetParam().why).empty()) {
        EXPECT_FALSE(why) << *why;
    } else {
        ASSERT_TRUE(why);
        EXPECT_EQ(*why, GetParam().why);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UnusableUrl,
    testing::Values(Unusable{"Usual", "https://db.satnogs.org/api/telemetry/", ""},
                    Unusable{"Empty", "", "the address is empty"},
                    Unusable{"TenMegabytes", "http://example.org/" + std::string(10'000'000, 'a'),
                             "the address is 10000019 characters long, more than 2048"},
                    Unusable{"OtherScheme", "ftp://example.org/t",
                             "only http:// and https:// addresses are posted to"},
                    Unusable{"NoScheme", "example.org/t",
                             "only http:// and https:// addresses are posted to"},
                    Unusable{"NoHost", "http:///t", "the address names no host"},
                    Unusable{"Blank", "http://example.org/a b",
                             "the address holds a blank or a control character"},
                    Unusable{"LineEnd", "http://example.org/\r\nX: y",
                             "the address holds a blank or a control character"}),
    [](const testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

// The file as the fuzzer feeds it: what is read writes a file that reads back the same.
TEST(OutboxFile, WhatIsReadIsWrittenBackTheSame) {
    const std::string text =
        "veskar-outbox 2\nnext\t3\n"
        "frame\t1\t5\tT%091\tVOKA 1\tbody1\n"
        "to\twaiting\t2\t100\thttp://a/\tfailed%0Aonce\tsomeone\n"
        "to\tsent\t0\t5\thttp://b/\t\t\n"
        "answer\t1\thttp://a/\tsomeone\tfailed\t200\tagain\n"
        "back\t9\thttp://a/\tsomeone\t7\n";
    std::string problem;
    const auto read = share::parseOutbox(text, problem);
    ASSERT_TRUE(read) << problem;
    ASSERT_EQ(read->entries.size(), 1U);
    const share::Delivery& a = read->entries[0].deliveries[0];
    EXPECT_EQ(read->entries[0].timestamp, "T\t1");
    EXPECT_EQ(a.attempts, 3);
    EXPECT_EQ(a.nextAttempt, 200 + share::backoffSeconds(3));
    EXPECT_EQ(a.message, "again");
    EXPECT_TRUE(a.claim.empty());
    const std::string written = share::outboxText(*read);
    const auto again = share::parseOutbox(written, problem);
    ASSERT_TRUE(again) << problem;
    EXPECT_EQ(share::outboxText(*again), written);
}

}  // namespace
