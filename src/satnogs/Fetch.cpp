// SPDX-License-Identifier: MIT
#include "satnogs/Fetch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <stdexcept>
#include <thread>

#include "satnogs/Observation.h"
#include "text/Printable.h"

namespace satnogs {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A page of observations is some hundred kilobytes; 16 MiB is no page we would read.
constexpr std::size_t largestPage = std::size_t{16} << 20U;
// The network pages a window of any length; a list longer than this is a server going round.
constexpr int mostPages = 1000;
// A 429 is answered this many times before the request is given up, and a wait longer than
// an hour is not waited for: the operator is told to come back.
constexpr int mostTries = 5;
// Compared with the wait a 429 asks for, in seconds; retryAfterSeconds turns a number of more than
// nine digits into 1e9, which is above this, so such an answer ends the request instead of
// sleeping.
constexpr double longestWait = 3600;
// When a 429 names no time to wait.
constexpr double usualWait = 60;
// A download cut off is continued where it stopped this many times in one run.
constexpr int mostResumes = 3;

// Begins every line that Run::message writes; progress lines are written without it.
const char* const fetchPrefix = "veskar-satnogs: ";

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "scheme://host:port" of an absolute URL, lower-cased; empty for a relative one.
std::string origin(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || url.find_first_of("/?#") < scheme) {
        return {};
    }
    return lowerCase(url.substr(0, url.find_first_of("/?#", scheme + 3)));
}

std::string hostOf(const std::string& url) {
    const std::string whole = origin(url);
    return whole.empty() ? whole : whole.substr(whole.find("://") + 3);
}

// The next page's URL as it is asked for: on the network's own server, with the scheme the
// operator gave (a server behind a proxy may name itself http:// in its links), a link
// relative to the server resolved against it; empty when it points to another server.
std::string sameServer(const std::string& next, const std::string& current) {
    const std::string home = origin(current);
    // A link that starts with a single '/' is a path on the current server and is joined to its
    // origin. A link that starts with "//" is excluded here because it names a host.
    if (next.rfind('/', 0) == 0 && next.rfind("//", 0) != 0) {
        return home + next;
    }
    if (hostOf(next) != hostOf(current)) {
        return {};
    }
    return home + next.substr(origin(next).size());
}

// Holds what one fetch run shares: the options and HTTP client it borrows from fetch, the message
// stream, the listing pace, and whether a progress line is still open. Every message first ends an
// open progress line, so the two never share a line.
struct Run {
    const FetchOptions& options;
    Http& http;
    std::ostream& out;
    ListingPace pace;
    bool lineOpen = false;  // a progress line drawn in place waits for its end

    // Converts the fractional seconds to a steady_clock duration. It sleeps through options.sleep
    // when one is given, and on this thread otherwise.
    void sleep(double secondsToWait) const {
        const auto duration = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(secondsToWait));
        if (options.sleep) {
            options.sleep(duration);
        } else {
            std::this_thread::sleep_for(duration);
        }
    }

    void endLine() {
        if (lineOpen) {
            out << "\n";
            lineOpen = false;
        }
    }

    // Ends any open progress line first, then writes the prefixed text and flushes so that the
    // message shows at once.
    void message(const std::string& text) {
        endLine();
        out << fetchPrefix << text << "\n";
        out.flush();
    }

    void progress(const std::string& line, bool last) {
        if (options.terminal) {
            // "\r" returns to the start of the line and "\x1b[K" erases whatever a longer earlier
            // line left. The line stays open until last is true. Off a terminal, only the last
            // line of an item is written, so a log gets one line per observation.
            out << "\r" << line << "\x1b[K";
            lineOpen = !last;
            if (last) {
                out << "\n";
            }
        } else if (last) {
            out << line << "\n";
        }
        out.flush();
    }

    // How long a 429 asks to wait, or nothing when it asks too much.
    std::optional<double> waitFor(const std::map<std::string, std::string>& headers,
                                  const std::string& url) {
        // Without a Retry-After header, or with one that retryAfterSeconds cannot read, the wait
        // is usualWait. Header names arrive lower-cased from Http.
        double wait = usualWait;
        const auto retry = headers.find("retry-after");
        if (retry != headers.end()) {
            const std::optional<double> asked =
                retryAfterSeconds(retry->second, std::time(nullptr));
            wait = asked ? *asked : usualWait;
        }
        // A wait of more than an hour is reported and refused. The caller then gives up the
        // request instead of sleeping.
        if (wait > longestWait) {
            message(text::printable(url) + ": the server asks to wait " +
                    std::to_string(static_cast<long long>(wait)) +
                    " s before the next request; try again later");
            return std::nullopt;
        }
        message(text::printable(url) + ": too many requests; waiting " +
                std::to_string(std::llround(wait)) + " s as the server asks");
        return wait;
    }

    // Sleeps until the pace allows another listing request, then records one as sent before the
    // request goes out, so a request that fails still counts toward the hour. The shown count is
    // the truncated wait plus one, so it is never shown as zero.
    void keepPace() {
        const auto now = ListingPace::Clock::now();
        const auto wait = pace.waitBefore(now);
        if (wait > ListingPace::Clock::duration::zero()) {
            message("waiting " +
                    std::to_string(std::chrono::duration_cast<seconds>(wait).count() + 1) +
                    " s: the network answers " + std::to_string(listingRequestsAnHour) +
                    " listing requests an hour");
            sleep(std::chrono::duration<double>(wait).count());
        }
        pace.sent(ListingPace::Clock::now());
    }

    // One page's answer, or nothing after saying why.
    std::optional<HttpReply> listingPage(const std::string& url) {
        // Every attempt, including a retry after a 429, passes keepPace first, so retries count
        // against the hourly rate as well. After mostTries answers of 429 the page is given up.
        for (int attempt = 1; attempt <= mostTries; ++attempt) {
            keepPace();
            HttpReply reply = http.get(url, largestPage);
            if (reply.status == 429) {
                const std::optional<double> wait = waitFor(reply.headers, url);
                if (!wait) {
                    return std::nullopt;
                }
                sleep(*wait);
                continue;
            }
            // Http::get reports a transport failure, an over-long body or over-long headers as
            // status 0, with the reason in error.
            if (reply.status == 0) {
                message("cannot list observations at " + text::printable(url) + ": " +
                        text::printable(reply.error));
                return std::nullopt;
            }
            if (reply.status != 200) {
                message("cannot list observations at " + text::printable(url) +
                        ": the server answered HTTP " + std::to_string(reply.status));
                return std::nullopt;
            }
            return reply;
        }
        message("cannot list observations at " + text::printable(url) +
                ": the server still answers too many requests");
        return std::nullopt;
    }

    std::string firstPage() const {
        std::string base = options.network;
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        return base + "/api/observations/?norad_cat_id=" + std::to_string(options.norad) +
               "&start=" + morse::formatUtc(options.from) + "&end=" + morse::formatUtc(options.to);
    }

    // Every page's observations, once each; false when a page could not be had.
    bool list(std::vector<Observation>& observations) {
        // Observation ids already taken. An observation listed again on a later page is kept only
        // the first time.
        std::set<std::int64_t> seen;
        std::string url = firstPage();
        for (int page = 0; !url.empty(); ++page) {
            // Up to mostPages pages are fetched. Needing one more ends the listing as failed, but
            // the observations already gathered stay in the output.
            if (page == mostPages) {
                message("the observations list goes on past " + std::to_string(mostPages) +
                        " pages; the rest is left");
                return false;
            }
            const std::optional<HttpReply> reply = listingPage(url);
            if (!reply) {
                return false;
            }
            ObservationPage read;
            try {
                read = readObservationPage(reply->body);
            } catch (const std::runtime_error& error) {
                message("cannot list observations at " + text::printable(url) + ": " +
                        text::printable(error.what()));
                return false;
            }
            for (const std::string& reason : read.skipped) {
                message(text::printable(url) + ": " + text::printable(reason) + "; left out");
            }
            for (Observation& observation : read.observations) {
                if (seen.insert(observation.id).second) {
                    observations.push_back(std::move(observation));
                }
            }
            const auto link = reply->headers.find("link");
            // The next page comes from the Link header when it names one, and from the page's own
            // next field otherwise. An empty next ends the loop with success.
            std::string next = link != reply->headers.end() ? nextLink(link->second) : "";
            next = next.empty() ? read.next : next;
            // The next page is asked of the same server only: a list that points elsewhere
            // would have this program fetch from hosts the operator never named.
            const std::string asked = next.empty() ? next : sameServer(next, url);
            if (!next.empty() && asked.empty()) {
                message(text::printable(url) + ": the next page is on another server (" +
                        text::printable(next) + "); the rest is left");
                return false;
            }
            url = asked;
        }
        return true;
    }

    // Writes the metadata to a ".part" file and renames it into place, so the metadata name only
    // ever holds a whole file. The rename replaces an existing file.
    bool writeMetadata(const Observation& observation) {
        const fs::path target = options.dir / metadataName(observation);
        const fs::path temporary = target.string() + ".part";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << metadataJson(observation, options.norad);
            if (!file.flush()) {
                message("cannot write " + text::printable(temporary.string()));
                return false;
            }
        }
        std::error_code error;
        fs::rename(temporary, target, error);
        if (error) {
            message("cannot write " + text::printable(target.string()) + ": " + error.message());
            return false;
        }
        return true;
    }

    static std::string describe(const Observation& observation) {
        std::string text = "observation " + std::to_string(observation.id);
        if (!observation.stationName.empty()) {
            text += " (" + text::printable(observation.stationName) + ")";
        }
        return text;
    }

    // Downloads the audio into its part file and names it when whole; false after saying why.
    bool download(const Observation& observation, const std::string& counter) {
        const std::string name = audioName(observation);
        const fs::path target = options.dir / name;
        const fs::path part = target.string() + ".part";
        const std::string& url = observation.payload;
        int percentShown = -1;
        // Http::download calls this with the bytes in the part file and the whole size, which is 0
        // when unknown. The line is redrawn only when the percent changes: 1,500,000 of 3,000,000
        // bytes shows 50%, and further bytes redraw nothing until 51%.
        const auto shown = [&](std::uint64_t have, std::uint64_t total) {
            const int percent = total > 0 ? static_cast<int>(have * 100 / total) : -1;
            if (options.terminal && percent != percentShown) {
                percentShown = percent;
                progress(counter + name + (percent >= 0 ? " " + std::to_string(percent) + "%" : ""),
                         false);
            }
        };
        // These bound the loop: at most four waits for a 429, three resumes and one restart.
        int waits = 0;
        int resumes = 0;
        bool restarted = false;
        while (true) {
            // Each pass continues from the part file's current size, since Http::download asks
            // from there.
            const Download got = http.download(url, part, options.largestAudio, shown);
            if (got.complete) {
                std::error_code error;
                fs::rename(part, target, error);
                if (error) {
                    message("cannot write " + text::printable(target.string()) + ": " +
                            error.message());
                    return false;
                }
                progress(counter + name + " 100%", true);
                return true;
            }
            // The fifth 429 is not waited for. It falls through and is reported with its status.
            if (got.status == 429 && ++waits < mostTries) {
                const std::optional<double> wait = waitFor(got.headers, url);
                if (!wait) {
                    return false;
                }
                sleep(*wait);
                continue;
            }
            if (got.status == 416 && !restarted) {
                // The part file is not a beginning of this file: it is fetched anew.
                restarted = true;
                // With the part gone, the next call asks from byte 0. A second 416 is reported as
                // a failure.
                fs::remove(part);
                continue;
            }
            // Http::download leaves a non-zero status beside an error only when the answer had
            // begun to be written to the part file. Only such a cut-off transfer is continued,
            // from the part's new size.
            if (!got.error.empty() && got.status != 0 && ++resumes <= mostResumes) {
                message(describe(observation) + ": " + text::printable(url) + ": " +
                        text::printable(got.error) + "; continuing where it stopped");
                continue;
            }
            // With no error text the status itself is the reason, as for a 404 or a fifth 429.
            const std::string reason =
                got.error.empty() ? "the server answered HTTP " + std::to_string(got.status)
                                  : got.error;
            message(describe(observation) + ": cannot download " + text::printable(url) + ": " +
                    text::printable(reason) +
                    (fs::exists(part) ? "; the part fetched is kept for the next run" : ""));
            return false;
        }
    }

    // Adds each observation to exactly one count of the summary. Missing metadata is written even
    // when the audio is already here. A metadata failure counts as failed and skips the download.
    void fetchOne(const Observation& observation, int index, int count, FetchSummary& summary) {
        const std::string counter =
            "observation " + std::to_string(index) + " of " + std::to_string(count) + ": ";
        const std::string name = audioName(observation);
        if (observation.payload.empty()) {
            ++summary.withoutAudio;
            message(describe(observation) + " has no audio; skipped");
            return;
        }
        std::error_code error;
        // Whether the audio is here is decided before the metadata is written. An error in the
        // check counts as the file not being here.
        const bool here = fs::is_regular_file(options.dir / name, error);
        if (!fs::exists(options.dir / metadataName(observation), error) &&
            !writeMetadata(observation)) {
            ++summary.failed;
            return;
        }
        if (here) {
            ++summary.alreadyHere;
            progress(counter + name + " already here", true);
            return;
        }
        if (download(observation, counter)) {
            ++summary.fetched;
        } else {
            ++summary.failed;
        }
    }
};

}  // namespace

// Loads the times of earlier runs at once, so the first waitBefore already counts them.
ListingPace::ListingPace(fs::path file, int perHour) : file_(std::move(file)), perHour_(perHour) {
    load();
}

// The file holds one time a line, in seconds since 1970; it is ours, but is read as any
// file is: a few lines at most, anything else in it ignored.
void ListingPace::load() {
    // Without a file, the pace lives in memory for this run only.
    if (file_.empty()) {
        return;
    }
    std::ifstream in(file_);
    std::string line;
    // At most four times perHour lines are read, which is 240 at the usual rate. A line is used
    // only when it is 1 to 12 digits, which stoll reads without overflow.
    for (int lines = 0; lines < 4 * perHour_ && std::getline(in, line); ++lines) {
        if (line.empty() || line.size() > 12 ||
            line.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        sent_.emplace_back(std::chrono::seconds(std::stoll(line)));
    }
    // Sorted oldest first; waitBefore and sent rely on this when they drop from the front.
    std::sort(sent_.begin(), sent_.end());
}

void ListingPace::save() const {
    if (file_.empty()) {
        return;
    }
    std::error_code error;
    // A failure to make the folder, or later to rename, is not reported; the file then stays as it
    // was.
    fs::create_directories(file_.parent_path(), error);
    // Written to a ".part" file and renamed over the old one, so the file never holds half a list.
    const fs::path temporary = file_.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const Clock::time_point time : sent_) {
            out << std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count()
                << "\n";
        }
        if (!out.flush()) {
            return;  // the pace is then kept for this run alone
        }
    }
    fs::rename(temporary, file_, error);
}

ListingPace::Clock::duration ListingPace::waitBefore(Clock::time_point now) {
    // Times an hour old or older no longer count and are dropped.
    while (!sent_.empty() && now - sent_.front() >= std::chrono::hours(1)) {
        sent_.pop_front();
    }
    if (static_cast<int>(sent_.size()) < perHour_) {
        return Clock::duration::zero();
    }
    // Waits until the oldest counted request turns an hour old: at 60 an hour, if the oldest was
    // sent 40 minutes ago, the wait is 20 minutes.
    return sent_.front() + std::chrono::hours(1) - now;
}

void ListingPace::sent(Clock::time_point now) {
    // Drops the oldest until there is room, so afterwards at most perHour times are held. The file
    // is rewritten at every request.
    while (static_cast<int>(sent_.size()) >= perHour_) {
        sent_.pop_front();
    }
    sent_.push_back(now);
    save();
}

namespace {

fs::path cacheRoot() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    fs::path base;
    // XDG_CACHE_HOME is used only when it is absolute. Otherwise HOME/.cache is used, or ./.cache
    // when HOME is unset.
    if (cache != nullptr && fs::path(cache).is_absolute()) {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr ? home : ".") / ".cache";
    }
    return base / "veskar" / "satnogs";
}

}  // namespace

fs::path defaultCacheFolder(std::int64_t norad) {
    return cacheRoot() / std::to_string(norad);
}

fs::path defaultPaceFile() {
    return cacheRoot() / "listing-requests";
}

// Makes the folder first and stops before any request if it cannot. A listing cut short still has
// its gathered observations fetched, with listingFailed set. Progress lines count observations
// from 1.
FetchSummary fetch(const FetchOptions& options, Http& http, std::ostream& messages) {
    // The pace is loaded from options.paceFile; an empty path keeps it in memory.
    Run run{options, http, messages, ListingPace(options.paceFile), false};
    FetchSummary summary;
    std::error_code error;
    fs::create_directories(options.dir, error);
    if (error) {
        run.message("cannot make the folder " + text::printable(options.dir.string()) + ": " +
                    error.message());
        summary.listingFailed = true;
        return summary;
    }
    std::vector<Observation> observations;
    summary.listingFailed = !run.list(observations);
    summary.listed = static_cast<int>(observations.size());
    for (std::size_t i = 0; i < observations.size(); ++i) {
        run.fetchOne(observations[i], static_cast<int>(i + 1),
                     static_cast<int>(observations.size()), summary);
    }
    // Closes a progress line that is still open at the end.
    run.endLine();
    return summary;
}

}  // namespace satnogs
