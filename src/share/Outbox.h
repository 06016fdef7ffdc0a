// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "share/SidsForm.h"

namespace share {

// What became of a frame at one server.
enum class DeliveryState { Waiting, Sent, Refused };

struct Delivery {
    std::string url;
    DeliveryState state = DeliveryState::Waiting;
    int attempts = 0;  // failed attempts so far
    // Waiting: not before this time. Sent or refused: when that answer came.
    std::time_t nextAttempt = 0;
    std::string message;  // the last failure, or the server's refusal
    std::string claim;    // the run whose request is in flight; empty when none
};

// A frame waiting in the outbox, with its delivery to each server enabled when it was queued.
struct OutboxEntry {
    long id = 0;
    std::time_t queued = 0;
    std::string timestamp;  // when it was heard, as the form gives it
    std::string frame;      // "VOKA 86 A6 ..."
    std::string body;       // the form, encoded
    std::vector<Delivery> deliveries;
};

// One POST to make: the frame's body to one server.
struct Job {
    long id = 0;
    std::string url;
    std::string body;
    std::string frame;
    std::string timestamp;
    std::string claim;         // the run that took it
    std::time_t dueSince = 0;  // when it became due: what it waits for again if handed back
};

// A server's answer: its HTTP status (0 when none came) and body, or the transport's error.
struct HttpResult {
    HttpResult() = default;
    HttpResult(int status, std::string body, std::string error)
        : status(status), body(std::move(body)), error(std::move(error)) {}
    // No request could be made, and none ever can be (the error says why): not retried.
    static HttpResult impossible(std::string why) {
        HttpResult result(0, {}, std::move(why));
        result.permanent = true;
        return result;
    }

    int status = 0;
    std::string body;      // at most maxAnswerBytes of it
    std::string error;     // "timed out", "connection refused", ...
    std::string location;  // where a 3xx answer points (never followed)
    bool permanent = false;
};

// A server's answer is read up to 64 KiB: more is no answer we use and would only cost
// memory. The request is still judged by its status.
inline constexpr std::size_t maxAnswerBytes = std::size_t{64} * 1024;

// Frames by their state, for the status line: a frame waits while any server has not
// taken it yet, is refused when a server refused it, sent when every server took it.
struct OutboxTally {
    int waiting = 0;
    int sent = 0;
    int refused = 0;
    std::string lastProblem;  // the newest refusal or failure, in words, printable
    std::optional<std::time_t> nextAttempt;
};

// How long to wait after the n-th failure: one minute, doubling up to an hour.
int backoffSeconds(int failures);

// 2xx: the server took the frame.
bool isSent(const HttpResult& result);
// 4xx (but 408 and 429), or a request that can never be made: not tried again.
bool isRefusal(const HttpResult& result);

// What became of an attempt, as the outbox's journal, veskar-decode --send and the dialog
// all tell it: sent; refused, never tried again; or failed, tried again later.
enum class Outcome { Sent, Refused, Failed };
Outcome outcomeOf(const HttpResult& result);
// "sent", "refused" or "failed", the journal's word.
std::string_view outcomeWord(Outcome outcome);

// The outbox file's contents: the entries and the next frame's number.
struct OutboxContents {
    std::vector<OutboxEntry> entries;
    long nextId = 1;
};
// The file's text read, its journal of answers applied and each server of an entry kept
// once; nothing, with the damaged line's number in problem, when it cannot be read.
std::optional<OutboxContents> parseOutbox(std::string_view text, std::string& problem);
// The text of a file holding these contents (no journal).
std::string outboxText(const OutboxContents& contents);

class RunClaim;

// The frames to be sent, kept on disk until every server they were queued for took them.
// Queueing and taking jobs lock the file, read it afresh, change it and replace it whole (a
// new file renamed over the old), so a crash leaves either the old or the new outbox, and
// the dialog and veskar-decode can share it. Each answer is appended to the file as a line
// of its own, so a run of N frames reads and writes the file a fixed number of times, not N.
//
// A job handed out is claimed by this Outbox's run: a file of its own beside the outbox,
// locked (flock) while the Outbox lives. No other run takes a job whose claim is still
// locked, however long its request takes; when the run ends without an answer (a crash, a
// kill), the lock goes with its process and the job is due again once its lease ran out.
// The file and the claims are readable by their owner alone: addresses may hold passwords.
class Outbox {
  public:
    explicit Outbox(std::string path);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Adds the frames for the servers (each server once); a frame already in the outbox
    // (same time and frame) is not added twice. Fully sent entries older than 30 days are
    // dropped.
    struct Added {
        int added = 0;
        int alreadyThere = 0;
    };
    std::optional<Added> queue(const std::vector<SidsForm>& forms,
                               const std::vector<std::string>& urls, std::time_t now);

    // The jobs due at now for the servers given (the ones the operator still sends to),
    // claimed by this run and leased for leaseSeconds: should this run die without an
    // answer, the job waits that long before another run takes it. Frames for other
    // servers wait until these are given again.
    std::optional<std::vector<Job>> takeDue(std::time_t now, int leaseSeconds,
                                            const std::vector<std::string>& urls);

    // What the server answered: 2xx sent; 4xx (but 408 and 429) refused, with the server's
    // message, and not tried again; anything else waits for the next attempt with backoff.
    bool record(const Job& job, const HttpResult& result, std::time_t now);

    // Jobs taken but not tried: free again for any run, due as they were before.
    bool handBack(const std::vector<Job>& jobs);

    // The operator sends a frame anew: it waits again for each of these servers, due now,
    // also where it was sent or refused; a server it was not queued for is added, and a frame
    // not in the outbox is queued. A request still in flight in a living run is left to its
    // answer.
    bool queueAgain(const SidsForm& form, const std::vector<std::string>& urls, std::time_t now);

    // "Retry now": every frame waiting for or refused by one of these servers is due now,
    // without its backoff. How many deliveries that made due; a request in flight in a living
    // run is left to its answer.
    std::optional<int> retryNow(const std::vector<std::string>& urls, std::time_t now);

    std::optional<std::vector<OutboxEntry>> entries();
    std::optional<OutboxTally> tally();

    // Why the last call failed: the file's name and the reason.
    const std::string& error() const { return failure; }
    const std::string& path() const { return file; }

  private:
    // False when the change cannot be made (error() says why): nothing is written.
    using Change = std::function<bool(OutboxContents&)>;
    // Nothing is created on disk until a frame is queued.
    enum class Access { Read, Change, Create };
    bool update(const Change& change, Access access);
    bool load(OutboxContents& contents);
    bool save(const OutboxContents& contents);
    bool append(const std::string& lines);
    bool fail(const std::string& reason);
    bool claimForThisRun();
    // Whether a living run (this one too) has the delivery's request in flight; live holds
    // the living claims once looked up.
    bool inFlight(const Delivery& delivery, std::optional<std::set<std::string>>& live) const;

    std::string file;
    std::string failure;
    std::unique_ptr<RunClaim> claim;
};

}  // namespace share
