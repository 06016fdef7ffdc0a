// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "share/Outbox.h"

namespace share {

// Posts a form to a server and waits for the answer (veskar-decode's way; the dialog sends
// with Qt Network, without waiting). A redirection is never followed: the frame goes to the
// server the operator named or to none, and a 3xx answer is a failure.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual HttpResult post(const std::string& url, const std::string& body) = 0;
};

constexpr const char* formContentType = "application/x-www-form-urlencoded";

// How long a request may take: to connect, and in all (a server that takes the connection
// and never answers costs no more than this).
inline constexpr int connectSeconds = 10;
inline constexpr int requestSeconds = 30;

// The transport this build has (libcurl), or nullptr when it was built without one.
std::unique_ptr<Transport> makeHttpTransport(int totalSeconds,
                                             int connectTimeoutSeconds = connectSeconds);

// One attempt of a delivery run, for the operator to read.
struct Attempt {
    Job job;
    HttpResult result;
};

// A run stops sending to a server after this many failures in a row (no answer, or an
// answer to try again later); its other frames stay queued for a later run.
inline constexpr int failuresBeforeGivingUp = 3;

// Sends every job due now to the servers given, one after the other, recording each answer
// as it comes; tells of each attempt, and of each server given up with the number of its
// frames left in the outbox. False when the outbox could not be read or written
// (outbox.error()).
struct DeliveryRun {
    std::function<std::time_t()> clock;
    int leaseSeconds;
    std::vector<std::string> urls;
};
using GaveUp = std::function<void(const std::string& url, std::size_t framesLeft)>;
bool deliverDue(Outbox& outbox, Transport& transport, const DeliveryRun& run,
                const std::function<void(const Attempt&)>& tell, const GaveUp& gaveUp = {});

// The answer with the credentials of the address taken out wherever it repeats them: what is
// kept and shown of it.
HttpResult answerWithoutCredentials(const std::string& url, HttpResult result);

// "sent", "refused: HTTP 400: bad frame", "will retry: timed out", "cannot be sent: the
// address is empty"; everything from outside printable.
std::string attemptText(const HttpResult& result);

}  // namespace share
