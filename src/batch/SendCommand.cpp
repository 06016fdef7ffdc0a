// SPDX-License-Identifier: MIT
#include "batch/SendCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "Version.h"
#include "batch/BatchDecoder.h"
#include "share/Outbox.h"
#include "share/ServerUrl.h"
#include "share/SidsForm.h"
#include "share/StationFile.h"
#include "share/Transport.h"
#include "text/Printable.h"

namespace batch {
namespace {

// A job is leased for this long from when the run takes it. While the run lives its claim
// keeps the job from every other run however long it takes; should the run be killed, the
// jobs it took less than this long ago wait out the lease, since a server may already hold
// the one that was being posted.
constexpr int leaseSeconds = share::requestSeconds + 40;

// The station's ticked servers, each once however often it is listed, and only those a
// request can be made to; why each other one is left out is said.
std::vector<std::string> serversOf(const share::Station& station, std::ostream& errors) {
    share::ServersToSend servers = share::serversToSend(station.enabledUrls());
    for (const std::string& problem : servers.problems) {
        errors << "veskar-decode: not sent to " << problem << '\n';
    }
    return std::move(servers.usable);
}

// Turns each Check into the form the servers take; says why a frame is not sent.
class FormCollector : public check::FrameWriter {
  public:
    FormCollector(const share::Station& station, std::ostream& errors)
        : station(station), errors(errors) {}

    void frame(const check::CheckRecord& record, std::string& /*out*/) override {
        // Several stations' copies joined are no reception of ours: posted under our call
        // sign they would say we heard what we did not. It stays in the analysis.
        if (decoder->frameCombinedFrom()) {
            errors << record.origin.name << ':' << record.origin.line
                   << ": not sent: a combined frame is not this station's reception\n";
            return;
        }
        share::SidsResult result = share::sidsForm(station, record, VESKAR_VERSION);
        if (result.form && !decoder->frameHasItsTime()) {
            result = {std::nullopt,
                      "the line gives no time, and the frame is sent with the "
                      "time it was heard"};
        }
        if (!result.form) {
            errors << record.origin.name << ':' << record.origin.line
                   << ": not sent: " << result.notSent << '\n';
            ++notSent;
            return;
        }
        forms.push_back(std::move(*result.form));
    }

    std::vector<share::SidsForm> forms;
    long notSent = 0;
    const BatchDecoder* decoder = nullptr;  // the decoder this writes for, once it exists

  private:
    const share::Station& station;
    std::ostream& errors;
};

void showRequests(const share::Station& station, const std::vector<share::SidsForm>& forms,
                  std::ostream& out, std::ostream& errors) {
    std::vector<std::string> urls = serversOf(station, errors);
    for (std::string& url : urls) {
        url = share::shownUrl(url);
    }
    if (urls.empty()) {
        urls.emplace_back("(no server enabled yet)");
    }
    for (const share::SidsForm& form : forms) {
        out << "# " << text::printable(form.timestamp) << ' ' << text::printable(form.frame)
            << '\n';
        for (const std::string& url : urls) {
            out << "POST " << url << "\nContent-Type: " << share::formContentType << "\n\n"
                << share::formBody(form.fields) << "\n\n";
        }
    }
}

std::optional<share::Station> stationOf(const SendOptions& options, std::ostream& errors) {
    const std::string path = options.stationFile.value_or(share::defaultStationPath());
    const share::LoadedStation loaded = share::loadStation(path);
    for (const std::string& problem : loaded.problems) {
        errors << "veskar-decode: " << problem << '\n';
    }
    if (!loaded.station && !options.stationFile) {
        errors << "veskar-decode: no station is set up: save one in Veskar's Station dialog, "
                  "or give --station FILE\n";
    }
    return loaded.station;
}

// Queues the frames and sends everything due in the outbox; tells of each attempt.
int forward(const share::Station& station, const std::vector<share::SidsForm>& forms,
            std::ostream& out, std::ostream& errors, const check::Clock& clock) {
    const std::unique_ptr<share::Transport> transport =
        share::makeHttpTransport(share::requestSeconds, share::connectSeconds);
    if (!transport) {
        errors << "veskar-decode: this build has no HTTP transport (it was built without "
                  "libcurl); only --send --dry-run works\n";
        return 2;
    }
    const std::vector<std::string> servers = serversOf(station, errors);
    if (servers.empty()) {
        errors << "veskar-decode: no ticked telemetry server can be posted to\n";
        return 2;
    }
    share::Outbox outbox(share::defaultOutboxPath());
    const auto queued = outbox.queue(forms, servers, clock());
    if (!queued) {
        errors << "veskar-decode: " << outbox.error() << '\n';
        return 2;
    }
    const auto tell = [&out](const share::Attempt& attempt) {
        out << text::printable(attempt.job.timestamp) << ' ' << text::printable(attempt.job.frame)
            << " -> " << share::shownUrl(attempt.job.url) << ": "
            << share::attemptText(attempt.result) << '\n';
    };
    const auto gaveUp = [&errors](const std::string& url, std::size_t framesLeft) {
        errors << "veskar-decode: " << share::shownUrl(url) << ": " << share::failuresBeforeGivingUp
               << " failures in a row; not sent to it again in "
               << "this run, " << framesLeft << " more of its frames stay in the outbox\n";
    };
    const share::DeliveryRun run{clock, leaseSeconds, servers};
    if (!share::deliverDue(outbox, *transport, run, tell, gaveUp)) {
        errors << "veskar-decode: " << outbox.error() << '\n';
        return 2;
    }
    const auto tally = outbox.tally();
    if (!tally) {
        errors << "veskar-decode: " << outbox.error() << '\n';
        return 2;
    }
    out << "outbox " << text::printable(outbox.path()) << ": " << tally->waiting << " waiting, "
        << tally->sent << " sent, " << tally->refused << " refused";
    if (queued->alreadyThere > 0) {
        out << "; " << queued->alreadyThere << " of this run's frames were there already";
    }
    out << '\n';
    const bool someLeftOut = !share::serversToSend(station.enabledUrls()).problems.empty();
    return tally->waiting > 0 || tally->refused > 0 || someLeftOut ? 1 : 0;
}

// Whether a log is read as it is written (a pipe from veskar-cw, a FIFO, a terminal) rather
// than a file read whole: its frames are then sent as each comes, since the input may stay
// open for hours.
bool comesAsWritten(const std::string& log) {
    struct stat found = {};
    const int got = log == "-" ? fstat(STDIN_FILENO, &found) : stat(log.c_str(), &found);
    return got == 0 && !S_ISREG(found.st_mode);
}

}  // namespace

int runSend(const SendOptions& options, LogReader readLogs, std::ostream& out, std::ostream& errors,
            const check::Clock& clock) {
    const std::optional<share::Station> station = stationOf(options, errors);
    if (!station) {
        return 2;
    }
    if (!options.dryRun && station->enabledUrls().empty()) {
        errors << "veskar-decode: no telemetry server is enabled for the station\n";
        return 2;
    }
    auto collector = std::make_unique<FormCollector>(*station, errors);
    FormCollector& forms = *collector;
    BatchDecoder batch(std::move(collector), out, errors, clock);
    forms.decoder = &batch;
    int status = 0;
    bool failed = false;  // a delivery could not use the outbox or the network at all
    const auto deliver = [&] {
        if (options.dryRun) {
            showRequests(*station, forms.forms, out, errors);
        } else {
            status = forward(*station, forms.forms, out, errors, clock);
            failed = failed || status == 2;
        }
        forms.forms.clear();
        out.flush();
    };
    if (std::any_of(options.logs.begin(), options.logs.end(), comesAsWritten)) {
        batch.setBeforeWaiting([&] {
            if (!forms.forms.empty()) {
                deliver();
            }
        });
    }
    const bool allRead = readLogs(options.logs, batch);
    batch.finish();
    // The rest, and what waits in the outbox from before; the outbox's tally last.
    deliver();
    if (!allRead || failed) {
        return 2;
    }
    const bool allSent = batch.skippedLines() == 0 && forms.notSent == 0 && status == 0;
    return allSent ? 0 : 1;
}

}  // namespace batch
