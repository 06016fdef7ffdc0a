// SPDX-License-Identifier: MIT
#include <algorithm>
#include <map>

#include "share/ServerUrl.h"
#include "share/Text.h"
#include "share/Transport.h"
#include "text/Printable.h"

namespace share {
namespace {

// Bytes of a server's answer body that attemptText shows at most, before the body is made one
// line.
constexpr std::size_t longestShownAnswer = 200;

// A url that unusableUrl rejects is never posted: its reason becomes an impossible result.
// Otherwise the answer's body and error text go through answerWithoutCredentials, which strips the
// url's credentials from them.
HttpResult postOrSayWhyNot(Transport& transport, const Job& job) {
    if (const std::optional<std::string> why = unusableUrl(job.url)) {
        return HttpResult::impossible(*why);
    }
    return answerWithoutCredentials(job.url, transport.post(job.url, job.body));
}

// Counts the jobs after the current one that go to the same server key. Once that server is given
// up on, these are the ones handed back untried.
std::size_t jobsLeftFor(const std::string& server, std::vector<Job>::const_iterator from,
                        std::vector<Job>::const_iterator end) {
    return static_cast<std::size_t>(std::count_if(
        from, end, [&server](const Job& job) { return serverKey(job.url) == server; }));
}

}  // namespace

bool deliverDue(Outbox& outbox, Transport& transport, const DeliveryRun& run,
                const std::function<void(const Attempt&)>& tell, const GaveUp& gaveUp) {
    const std::optional<std::vector<Job>> jobs =
        outbox.takeDue(run.clock(), run.leaseSeconds, run.urls);
    if (!jobs) {
        return false;
    }
    // Consecutive failures per server key in this run; a sent or refused answer resets the count
    // to 0. When a server reaches failuresBeforeGivingUp, its later jobs are not posted but kept
    // in untried.
    std::map<std::string, int> failuresInARow;
    std::vector<Job> untried;
    for (auto job = jobs->begin(); job != jobs->end(); ++job) {
        const std::string server = serverKey(job->url);
        int& failures = failuresInARow[server];
        if (failures >= failuresBeforeGivingUp) {
            untried.push_back(*job);
            continue;
        }
        const HttpResult result = postOrSayWhyNot(transport, *job);
        if (!outbox.record(*job, result, run.clock())) {
            return false;
        }
        tell({*job, result});
        failures = outcomeOf(result) == Outcome::Failed ? failures + 1 : 0;
        // Fires once per server: only the failure that brings the count to the limit equals it,
        // and later jobs for that server are skipped before posting.
        if (failures == failuresBeforeGivingUp && gaveUp) {
            gaveUp(job->url, jobsLeftFor(server, job + 1, jobs->end()));
        }
    }
    return outbox.handBack(untried);
}

HttpResult answerWithoutCredentials(const std::string& url, HttpResult result) {
    result.body = hidingCredentialsOf(url, std::move(result.body));
    result.error = hidingCredentialsOf(url, std::move(result.error));
    return result;
}

std::string attemptText(const HttpResult& result) {
    const Outcome outcome = outcomeOf(result);
    if (outcome == Outcome::Sent) {
        return "sent";
    }
    if (result.permanent) {
        return "cannot be sent: " + text::printable(result.error);
    }
    std::string said = result.status != 0 ? "HTTP " + std::to_string(result.status)
                                          : text::printable(result.error);
    if (!result.location.empty()) {
        said += ", pointing to " + shownUrl(result.location);
    }
    if (result.status != 0 && !result.body.empty()) {
        said += ": " + text::printable(oneLine(result.body.substr(0, longestShownAnswer)));
    }
    // For example, status 404 with an empty body gives "refused: HTTP 404". Status 0 with a
    // transport error gives "will retry: " followed by that error.
    return (outcome == Outcome::Refused ? "refused: " : "will retry: ") + said;
}

}  // namespace share
