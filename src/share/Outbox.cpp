// SPDX-License-Identifier: MIT
#include "share/Outbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <unordered_map>

#include "files/AtomicFile.h"
#include "share/Descriptor.h"
#include "share/ServerUrl.h"
#include "share/Text.h"
#include "text/Printable.h"

namespace share {
namespace {

// The older header is still accepted when reading. outboxText writes only the newer one, so the
// next full save rewrites the file under it.
constexpr std::string_view headerV1 = "veskar-outbox 1";
constexpr std::string_view header = "veskar-outbox 2";
// Thirty days in seconds: how long after its queued time a fully sent entry is kept before queue
// drops it.
constexpr std::time_t keepSentFor = std::time_t{30} * 24 * 3600;
// Bytes of a server's body, or of a redirection's address, kept in a delivery's message.
constexpr std::size_t longestMessage = 300;
// The outbox holds the servers' addresses, which may carry a password.
constexpr mode_t privateFile = 0600;
constexpr mode_t privateFolder = 0700;

// Reads errno at the moment of the call, so it must come before any other call that may change
// errno.
std::string errnoText() {
    return std::strerror(errno);
}

// Holds an exclusive lock on a file beside the outbox while it lives.
class FileLock {
  public:
    // Opens or creates the lock file, readable by its owner only, then waits in flock until every
    // other holder lets go. A failed lock closes the descriptor and leaves -1, which held()
    // reports.
    explicit FileLock(const std::string& path)
        : descriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, privateFile)) {
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX) != 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    ~FileLock() {
        if (descriptor >= 0) {
            ::close(descriptor);  // releases the lock
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return descriptor >= 0; }

  private:
    int descriptor;
};

// An outbox made by an earlier release may be readable by everyone: it is narrowed to its
// owner before anything more is written to it.
bool narrowToOwner(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return false;
    }
    // Nothing is done when neither group nor others have any bit set. Otherwise only the owner's
    // bits are kept, so 0644 becomes 0600.
    return (status.st_mode & 077) == 0 || ::fchmod(descriptor, status.st_mode & 0700) == 0;
}

bool narrowExisting(const std::string& path) {
    const Descriptor existing(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // A file that does not exist yet needs no narrowing and counts as done. Any other open error
    // fails, with errno as open left it.
    return existing.get() < 0 ? errno == ENOENT : narrowToOwner(existing.get());
}

std::string claimFolderOf(const std::string& outbox) {
    // A folder beside the outbox, holding one locked file for each run that has taken jobs.
    return outbox + ".claims";
}

// The claims of the runs that still live, by name. The file of a claim whose lock can be
// taken belongs to a run that ended: it is removed. A claim that cannot be tested counts as
// living: a frame that waits longer is better than a frame posted twice.
std::set<std::string> liveClaims(const std::string& folder) {
    std::set<std::string> live;
    std::error_code error;
    // Any error listing the folder, including a missing folder, leaves the iterator at its end, so
    // no claim counts as live.
    for (const auto& each : std::filesystem::directory_iterator(folder, error)) {
        const std::string path = each.path().string();
        // O_NOFOLLOW refuses to open a symbolic link in a claim's place. The descriptor closes at
        // the end of each turn, releasing any lock taken here.
        const Descriptor claim(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (claim.get() < 0) {
            // ENOENT means the file went away between listing and opening, as happens when its run
            // removes it at its end, so it is not live.
            if (errno != ENOENT) {
                live.insert(each.path().filename().string());
            }
            continue;
        }
        // A lock taken at once, without waiting, means no run holds the file.
        if (::flock(claim.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        } else {
            live.insert(each.path().filename().string());
        }
    }
    return live;
}

// Texts in the file are one field of a tab-separated line: '%', tab and line ends escaped.
std::string escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '%':
                result += "%25";
                break;
            case '\t':
                result += "%09";
                break;
            case '\n':
                result += "%0A";
                break;
            case '\r':
                result += "%0D";
                break;
            default:
                result += c;
        }
    }
    return result;
}

// Decodes a '%' followed by exactly two hex digits, so "%0A" gives a line end. A '%' without two
// hex digits after it, as in "%G1" or a '%' at the very end, is kept as it stands.
std::string unescaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr ==
                text.data() + i + 3) {
            result += static_cast<char>(byte);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Returns at least one field in every case: an empty line gives one empty field, and two tabs in a
// row give an empty field between them. readLine relies on fields[0] existing.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Every number of the outbox (an id, a time, a count of attempts) is at least 0 and far
// below its type's largest, so that counting on from it, or adding a backoff or a month to
// it, cannot overflow whatever a damaged or edited file holds.
template <class T>
bool numberOf(std::string_view text, T& value) {
    // Rejects empty text, any trailing character, negatives, and anything above a quarter of the
    // type's largest value; for an int that is anything above 536870911.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           value >= 0 && value <= std::numeric_limits<T>::max() / 4;
}

// Waiting leaves the switch, so the function ends with a return for every value.
const char* stateName(DeliveryState state) {
    switch (state) {
        case DeliveryState::Sent:
            return "sent";
        case DeliveryState::Refused:
            return "refused";
        case DeliveryState::Waiting:
            break;
    }
    return "waiting";
}

// The inverse of stateName; a name stateName does not give yields nothing.
std::optional<DeliveryState> stateOf(std::string_view name) {
    constexpr std::array<DeliveryState, 3> states{DeliveryState::Waiting, DeliveryState::Sent,
                                                  DeliveryState::Refused};
    const auto* const found =
        std::find_if(states.begin(), states.end(),
                     [name](DeliveryState state) { return name == stateName(state); });
    return found != states.end() ? std::optional(*found) : std::nullopt;
}

// The file read line by line: the entries, and each journal line applied as it comes.
class OutboxReader {
  public:
    // Lines after the header are dispatched on their first field. A "to" line before any "frame"
    // line, or an unknown kind, counts as damaged. "answer" and "back" are journal lines appended
    // after the snapshot, and each is applied to the contents read so far.
    bool readLine(std::string_view line, long number) {
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (number == 1) {
            return line == header || line == headerV1;
        }
        const std::string_view kind = fields[0];
        if (kind == "next") {
            // The id the next queued entry gets.
            return fields.size() == 2 && numberOf(fields[1], contents.nextId);
        }
        if (kind == "frame") {
            return readEntry(fields);
        }
        if (kind == "to" && !contents.entries.empty()) {
            return readDelivery(fields);
        }
        if (kind == "answer") {
            return readAnswer(fields);
        }
        if (kind == "back") {
            return readHandBack(fields);
        }
        return false;
    }

    OutboxContents contents;

  private:
    // "frame ID QUEUED TIMESTAMP FRAME BODY"
    bool readEntry(const std::vector<std::string_view>& fields) {
        if (fields.size() != 6) {
            return false;
        }
        // The entry is added before its fields are checked. A false return makes parseOutbox drop
        // all contents, so the half-read entry goes nowhere.
        OutboxEntry& entry = contents.entries.emplace_back();
        long long queued = 0;
        entry.timestamp = unescaped(fields[3]);
        entry.frame = unescaped(fields[4]);
        entry.body = unescaped(fields[5]);
        const bool read = numberOf(fields[1], entry.id) && numberOf(fields[2], queued);
        entry.queued = static_cast<std::time_t>(queued);
        // try_emplace keeps the first entry read with a given id, so journal lines for a repeated
        // id act on that entry.
        byId.try_emplace(entry.id, contents.entries.size() - 1);
        return read;
    }

    // "to STATE ATTEMPTS NEXT URL MESSAGE [CLAIM]". A server named twice in one entry (an
    // outbox of an earlier release) is kept once, in its most advanced state.
    bool readDelivery(const std::vector<std::string_view>& fields) {
        // Six fields is a line without a claim, as an outbox under the older header has.
        if (fields.size() != 6 && fields.size() != 7) {
            return false;
        }
        Delivery delivery;
        const std::optional<DeliveryState> state = stateOf(fields[1]);
        long long next = 0;
        delivery.url = unescaped(fields[4]);
        delivery.message = unescaped(fields[5]);
        delivery.claim = fields.size() == 7 ? unescaped(fields[6]) : std::string();
        // An unknown state becomes Waiting only as a placeholder: read is then false and the whole
        // file is refused.
        delivery.state = state.value_or(DeliveryState::Waiting);
        const bool read =
            state && numberOf(fields[2], delivery.attempts) && numberOf(fields[3], next);
        delivery.nextAttempt = static_cast<std::time_t>(next);
        keepOnce(contents.entries.back().deliveries, std::move(delivery));
        return read;
    }

    // Ranks states for keepOnce: Sent 2, Refused 1, Waiting 0. On a tie the delivery read first
    // stays.
    static int progress(DeliveryState state) {
        return state == DeliveryState::Sent ? 2 : state == DeliveryState::Refused ? 1 : 0;
    }

    static void keepOnce(std::vector<Delivery>& deliveries, Delivery delivery) {
        // Servers are matched by serverKey, not by the exact url.
        const std::string key = serverKey(delivery.url);
        const auto same =
            std::find_if(deliveries.begin(), deliveries.end(),
                         [&key](const Delivery& d) { return serverKey(d.url) == key; });
        if (same == deliveries.end()) {
            deliveries.push_back(std::move(delivery));
        } else if (progress(delivery.state) > progress(same->state)) {
            *same = std::move(delivery);
        }
    }

    // The delivery a journal line speaks of, while the run that wrote it still has it.
    Delivery* claimed(std::string_view id, std::string_view url, std::string_view claim,
                      bool& read) {
        // A bad id gives nullptr with read false, so the line counts as damaged. A good id whose
        // entry or delivery is not found gives nullptr with read true, so the line is skipped. A
        // delivery matches only on the exact url, the same claim and the Waiting state. A line
        // whose delivery has since been answered, handed back or made due again therefore finds
        // nothing.
        long number = 0;
        read = numberOf(id, number);
        const auto found = byId.find(number);
        if (!read || found == byId.end()) {
            return nullptr;
        }
        const std::string wantedUrl = unescaped(url);
        const std::string wantedClaim = unescaped(claim);
        std::vector<Delivery>& deliveries = contents.entries[found->second].deliveries;
        const auto delivery =
            std::find_if(deliveries.begin(), deliveries.end(), [&](const Delivery& each) {
                return each.url == wantedUrl && each.claim == wantedClaim &&
                       each.state == DeliveryState::Waiting;
            });
        return delivery != deliveries.end() ? &*delivery : nullptr;
    }

    // "answer ID URL CLAIM OUTCOME TIME MESSAGE", OUTCOME one of sent, refused, failed.
    bool readAnswer(const std::vector<std::string_view>& fields) {
        long long time = 0;
        // The time is checked before the outcome word; either one failing makes the line damaged.
        if (fields.size() != 7 || !numberOf(fields[5], time)) {
            return false;
        }
        const std::string_view outcome = fields[4];
        if (outcome != "sent" && outcome != "refused" && outcome != "failed") {
            return false;
        }
        bool read = false;
        Delivery* delivery = claimed(fields[1], fields[2], fields[3], read);
        if (delivery == nullptr) {
            return read;  // answered already, or the entry is gone
        }
        // Clearing the claim frees the delivery, and makes a second answer line for the same claim
        // find nothing.
        delivery->claim.clear();
        delivery->message = unescaped(fields[6]);
        if (outcome == "sent" || outcome == "refused") {
            delivery->state = outcome == "sent" ? DeliveryState::Sent : DeliveryState::Refused;
            // For a sent or refused answer, nextAttempt holds the time of the answer.
            delivery->nextAttempt = static_cast<std::time_t>(time);
        } else {
            // A failure counts one more attempt and waits the backoff for that count. For example,
            // the second failure at time T is due again at T + 120.
            ++delivery->attempts;
            delivery->nextAttempt =
                static_cast<std::time_t>(time) + backoffSeconds(delivery->attempts);
        }
        return true;
    }

    // "back ID URL CLAIM NEXT": taken, not tried, due again at NEXT.
    bool readHandBack(const std::vector<std::string_view>& fields) {
        // Attempts stay as they were, since nothing was tried. NEXT is the due time the job had
        // before its lease.
        long long next = 0;
        if (fields.size() != 5 || !numberOf(fields[4], next)) {
            return false;
        }
        bool read = false;
        Delivery* delivery = claimed(fields[1], fields[2], fields[3], read);
        if (delivery != nullptr) {
            delivery->claim.clear();
            delivery->nextAttempt = static_cast<std::time_t>(next);
        }
        return read;
    }

    // Maps an entry id to its index in contents.entries. Indices stay valid because entries are
    // only appended while reading.
    std::unordered_map<long, std::size_t> byId;
};

// An entry with no deliveries counts as fully sent. An entry queued with no servers is therefore
// dropped after its 30 days, like any sent one.
bool fullySent(const OutboxEntry& entry) {
    return std::all_of(entry.deliveries.begin(), entry.deliveries.end(),
                       [](const Delivery& d) { return d.state == DeliveryState::Sent; });
}

// The server's own words, on one line and not too long; where a redirection pointed.
std::string serverMessage(const HttpResult& result) {
    std::string message = "HTTP " + std::to_string(result.status);
    if (!result.location.empty()) {
        // The location is cut to longestMessage before its credentials are removed.
        message += ", pointing to " + withoutCredentials(result.location.substr(0, longestMessage));
    }
    // The body is cut, made one line and trimmed. An empty or blank body adds nothing, leaving a
    // message such as "HTTP 503".
    const std::string said(trimmed(oneLine(result.body.substr(0, longestMessage))));
    if (!said.empty()) {
        message += ": " + said;
    }
    return message;
}

// A sent answer leaves no message. An answer with a status gets the server's words; otherwise the
// transport's error text is kept unchanged.
std::string answerLine(const Job& job, const HttpResult& result, std::time_t now) {
    const std::string message = isSent(result)       ? std::string()
                                : result.status != 0 ? serverMessage(result)
                                                     : result.error;
    return "answer\t" + std::to_string(job.id) + '\t' + escaped(job.url) + '\t' +
           escaped(job.claim) + '\t' + std::string(outcomeWord(outcomeOf(result))) + '\t' +
           std::to_string(static_cast<long long>(now)) + '\t' + escaped(message) + '\n';
}

// The end of a line that was being appended when its writer died: cut, so that the next
// line starts on a line of its own.
bool cutTornLine(int descriptor) {
    // A failed seek returns -1 and fails; an empty file needs no cut.
    off_t end = ::lseek(descriptor, 0, SEEK_END);
    if (end <= 0) {
        return end == 0;
    }
    std::array<char, 4096> block{};
    // Scans back in 4096-byte blocks for the last line end. When the file already ends with one,
    // kept equals end and nothing is truncated.
    for (off_t at = end; at > 0;) {
        const off_t start = std::max<off_t>(0, at - static_cast<off_t>(block.size()));
        const ssize_t got =
            ::pread(descriptor, block.data(), static_cast<std::size_t>(at - start), start);
        if (got != at - start) {
            return false;
        }
        const auto lineEnd = std::find(std::make_reverse_iterator(block.begin() + got),
                                       std::make_reverse_iterator(block.begin()), '\n');
        if (lineEnd != std::make_reverse_iterator(block.begin())) {
            // kept is the offset just past that line end. For a file whose last line end is
            // followed by three bytes, those three bytes are cut.
            const off_t kept = start + (lineEnd.base() - block.begin());
            return kept == end || ::ftruncate(descriptor, kept) == 0;
        }
        at = start;
    }
    // With no line end anywhere, the whole file is one torn line and is emptied.
    return ::ftruncate(descriptor, 0) == 0;
}

// Loops until every byte is written, retrying on EINTR. A write of 0 bytes counts as failure, so
// the loop cannot spin.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends the whole file to text. On failure errno is what open or read left, which load tests for
// ENOENT.
bool readAll(const std::string& path, std::string& text) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    std::array<char, 65536> block{};
    for (;;) {
        const ssize_t got = ::read(file.get(), block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

// This run's claim on the jobs it took: a file in the claims folder, locked while it lives.
class RunClaim {
  public:
    RunClaim(int descriptor, std::string path, std::string name)
        : descriptor(descriptor), path(std::move(path)), claimName(std::move(name)) {}
    // Removes the file before closing it, so the lock is held until the name is gone.
    ~RunClaim() {
        ::unlink(path.c_str());
        ::close(descriptor);
    }
    RunClaim(const RunClaim&) = delete;
    RunClaim& operator=(const RunClaim&) = delete;
    const std::string& name() const { return claimName; }

    // A new claim; nothing, with why, when none can be made.
    static std::unique_ptr<RunClaim> make(const std::string& folder, std::string& why) {
        // The folder is made owner-only; a folder that already exists is used as it is.
        if (::mkdir(folder.c_str(), privateFolder) != 0 && errno != EEXIST) {
            why = "cannot create " + text::printable(folder) + ": " + errnoText();
            return nullptr;
        }
        // The name is the pid, the nanoseconds since the epoch and this counter, joined by '-'.
        // One counter for the whole process keeps names apart when two claims are made within the
        // same clock tick.
        static std::atomic<unsigned> counter{0};
        for (int tries = 0; tries < 16; ++tries) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const std::string unique = std::to_string(::getpid()) + "-" +
                                       std::to_string(std::chrono::nanoseconds(now).count()) + "-" +
                                       std::to_string(counter++);
            std::string path = folder;
            path += '/';
            path += unique;
            const int descriptor =
                ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, privateFile);
            // O_EXCL fails on a name that is taken; the next try has a fresh counter value and
            // time. After sixteen taken names in a row, the loop gives up.
            if (descriptor < 0 && errno == EEXIST) {
                continue;
            }
            // The lock on the new file is taken without waiting. When creating or locking fails,
            // why names the path and errno, and a file that was created is removed.
            if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
                why = "cannot claim " + text::printable(path) + ": " + errnoText();
                if (descriptor >= 0) {
                    ::unlink(path.c_str());
                    ::close(descriptor);
                }
                return nullptr;
            }
            return std::make_unique<RunClaim>(descriptor, path, unique);
        }
        why = "cannot claim a file in " + text::printable(folder) + ": every name is taken";
        return nullptr;
    }

  private:
    int descriptor;
    std::string path;
    std::string claimName;
};

// 60 seconds for 0 or 1 failures, doubling for each further one until 3600. So 2 gives 120, 3
// gives 240, and 7 gives 3840, capped to 3600. The loop stops once 3600 is reached, so no count of
// failures can overflow it.
int backoffSeconds(int failures) {
    int seconds = 60;
    for (int i = 1; i < failures && seconds < 3600; ++i) {
        seconds *= 2;
    }
    return std::min(seconds, 3600);
}

bool isSent(const HttpResult& result) {
    // A permanent result is never sent, whatever its status.
    return !result.permanent && result.status >= 200 && result.status <= 299;
}

bool isRefusal(const HttpResult& result) {
    const int status = result.status;
    // A 4xx status is refused, except 408 and 429, which are retried. A permanent result is
    // refused whatever its status. Anything else not sent, such as 503, a 3xx or status 0, is
    // Failed and retried.
    return result.permanent || (status >= 400 && status <= 499 && status != 408 && status != 429);
}

Outcome outcomeOf(const HttpResult& result) {
    return isSent(result) ? Outcome::Sent : isRefusal(result) ? Outcome::Refused : Outcome::Failed;
}

// These are the same words readAnswer accepts in an answer line.
std::string_view outcomeWord(Outcome outcome) {
    switch (outcome) {
        case Outcome::Sent:
            return "sent";
        case Outcome::Refused:
            return "refused";
        case Outcome::Failed:
            break;
    }
    return "failed";
}

// Empty text gives default contents. Reading stops at the first damaged line and returns nothing,
// with problem naming that line.
std::optional<OutboxContents> parseOutbox(std::string_view text, std::string& problem) {
    OutboxReader reader;
    long number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const bool torn = end == std::string_view::npos;
        text.remove_prefix(torn ? text.size() : end + 1);
        // The last line, not ended, is an append its writer did not finish: never read, even
        // when what came of it reads as an answer, since the next append cuts it off.
        if (torn && number > 1) {
            break;
        }
        if (!reader.readLine(line, number)) {
            problem = "line " + std::to_string(number) + " is damaged; the file was left as it is";
            return std::nullopt;
        }
        ++number;
    }
    return std::move(reader.contents);
}

// Writes a snapshot only. Journal lines applied on reading are folded into the "to" lines, so a
// full save drops them. Every "to" line gets the claim field, empty or not.
std::string outboxText(const OutboxContents& contents) {
    std::string text = std::string(header) + "\nnext\t" + std::to_string(contents.nextId) + '\n';
    for (const OutboxEntry& entry : contents.entries) {
        text += "frame\t" + std::to_string(entry.id) + '\t' +
                std::to_string(static_cast<long long>(entry.queued)) + '\t' +
                escaped(entry.timestamp) + '\t' + escaped(entry.frame) + '\t' +
                escaped(entry.body) + '\n';
        for (const Delivery& delivery : entry.deliveries) {
            text += std::string("to\t") + stateName(delivery.state) + '\t' +
                    std::to_string(delivery.attempts) + '\t' +
                    std::to_string(static_cast<long long>(delivery.nextAttempt)) + '\t' +
                    escaped(delivery.url) + '\t' + escaped(delivery.message) + '\t' +
                    escaped(delivery.claim) + '\n';
        }
    }
    return text;
}

Outbox::Outbox(std::string path) : file(std::move(path)) {}

Outbox::~Outbox() = default;

// Keeps the reason, prefixed with the outbox path, and returns false so callers can return
// fail(...) directly.
bool Outbox::fail(const std::string& reason) {
    failure = "outbox " + text::printable(file) + ": " + reason;
    return false;
}

// A missing file leaves contents as the caller made them and succeeds. A damaged file fails and is
// never rewritten.
bool Outbox::load(OutboxContents& contents) {
    std::string text;
    if (!readAll(file, text)) {
        if (errno == ENOENT) {
            return true;  // an empty outbox
        }
        return fail(errnoText());
    }
    std::string problem;
    std::optional<OutboxContents> read = parseOutbox(text, problem);
    if (!read) {
        return fail(problem);
    }
    contents = std::move(*read);
    return true;
}

// Writes the file owner-only through AtomicFile; a failed commit records its error and returns
// false.
bool Outbox::save(const OutboxContents& contents) {
    files::AtomicFile out(file, files::AtomicFile::Temporary::Unnamed,
                          files::AtomicFile::Access::OwnerOnly);
    if (!out.isOpen()) {
        return fail(out.error());
    }
    out.stream() << outboxText(contents);
    return out.commit() || fail(out.error());
}

// Without Create, a missing outbox is not made: change sees empty contents, with no lock taken,
// and nothing is written. Otherwise the folder is made, the lock taken, the file narrowed to its
// owner, loaded and changed, all under one lock. The contents are then saved whole, except for
// Read. A change that returns false stops before saving.
bool Outbox::update(const Change& change, Access access) {
    failure.clear();
    std::error_code folderError;
    if (access != Access::Create && !std::filesystem::exists(file, folderError) && !folderError) {
        OutboxContents none;
        return change(none);
    }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), folderError);
    if (folderError) {
        return fail("cannot create its folder: " + folderError.message());
    }
    const FileLock lock(file + ".lock");
    if (!lock.held()) {
        return fail("cannot lock it: " + errnoText());
    }
    if (!narrowExisting(file)) {
        return fail("cannot make it readable by its owner alone: " + errnoText());
    }
    OutboxContents stored;
    if (!load(stored) || !change(stored)) {
        return false;
    }
    return access == Access::Read || save(stored);
}

// Opens without O_CREAT, so the outbox must already exist. Under the same lock that update takes,
// it cuts a torn last line, writes the lines at the end and syncs the data before reporting
// success.
bool Outbox::append(const std::string& lines) {
    failure.clear();
    const FileLock lock(file + ".lock");
    if (!lock.held()) {
        return fail("cannot lock it: " + errnoText());
    }
    const Descriptor out(::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC));
    if (out.get() < 0) {
        return fail("cannot add the answers to it: " + errnoText());
    }
    if (!narrowToOwner(out.get())) {
        return fail("cannot make it readable by its owner alone: " + errnoText());
    }
    if (!cutTornLine(out.get()) || !writeAll(out.get(), lines) || ::fdatasync(out.get()) != 0) {
        return fail("cannot add the answers to it: " + errnoText());
    }
    return true;
}

bool Outbox::claimForThisRun() {
    // One claim per Outbox, made when the first job is taken and kept for later calls until the
    // Outbox goes. Its file stays locked all that time.
    if (claim != nullptr) {
        return true;
    }
    std::string why;
    claim = RunClaim::make(claimFolderOf(file), why);
    return claim != nullptr || fail(why);
}

// Before adding, fully sent entries older than 30 days are dropped. A form whose timestamp and
// frame match a stored entry, or an earlier form in the same call, is counted in alreadyThere
// instead of being added.
std::optional<Outbox::Added> Outbox::queue(const std::vector<SidsForm>& forms,
                                           const std::vector<std::string>& urls, std::time_t now) {
    Added added;
    const std::vector<std::string> servers = distinctServers(urls);
    const bool done = update(
        [&](OutboxContents& contents) {
            std::vector<OutboxEntry>& entries = contents.entries;
            std::erase_if(entries, [now](const OutboxEntry& entry) {
                return fullySent(entry) && entry.queued + keepSentFor < now;
            });
            std::set<std::pair<std::string_view, std::string_view>> there;
            for (const OutboxEntry& entry : entries) {
                there.emplace(entry.timestamp, entry.frame);
            }
            std::vector<OutboxEntry> fresh;
            for (const SidsForm& form : forms) {
                if (!there.emplace(form.timestamp, form.frame).second) {
                    ++added.alreadyThere;
                    continue;
                }
                OutboxEntry& entry = fresh.emplace_back();
                // Ids come from nextId, which is saved in the "next" line, so an id is not given
                // out again after old entries are dropped.
                entry = {contents.nextId++,     now, form.timestamp, form.frame,
                         formBody(form.fields), {}};
                for (const std::string& url : servers) {
                    // Each new entry gets a Waiting delivery, due now, for each of servers.
                    entry.deliveries.push_back({url, DeliveryState::Waiting, 0, now, {}, {}});
                }
                ++added.added;
            }
            there.clear();  // it views the entries, which grow next
            std::move(fresh.begin(), fresh.end(), std::back_inserter(entries));
            return true;
        },
        Access::Create);
    return done ? std::optional<Added>(added) : std::nullopt;
}

// Takes every Waiting delivery that is due and goes to one of the urls' servers, unless its claim
// belongs to a living run. Each taken delivery gets this run's claim and a lease, and is not due
// again until now + leaseSeconds. If this run dies, its jobs wait out the lease; their claim is
// then found dead and they are taken again.
std::optional<std::vector<Job>> Outbox::takeDue(std::time_t now, int leaseSeconds,
                                                const std::vector<std::string>& urls) {
    std::vector<Job> jobs;
    std::set<std::string> wanted;
    for (const std::string& url : urls) {
        // Wanted servers are compared by serverKey, as deliveries are.
        wanted.insert(serverKey(url));
    }
    const bool done = update(
        [&](OutboxContents& contents) {
            std::optional<std::set<std::string>> live;
            for (OutboxEntry& entry : contents.entries) {
                for (Delivery& delivery : entry.deliveries) {
                    if (delivery.state != DeliveryState::Waiting || delivery.nextAttempt > now ||
                        !wanted.contains(serverKey(delivery.url))) {
                        continue;
                    }
                    if (!delivery.claim.empty()) {
                        // The claims folder is scanned at most once per call, and only when a due
                        // delivery carries a claim.
                        if (!live) {
                            live = liveClaims(claimFolderOf(file));
                        }
                        if (live->contains(delivery.claim)) {
                            continue;  // in flight in a run that still lives
                        }
                    }
                    // The claim file is made only once a job is found, so a call with nothing due
                    // makes none. Failing to make it stops the update before saving.
                    if (!claimForThisRun()) {
                        return false;
                    }
                    jobs.push_back({entry.id, delivery.url, entry.body, entry.frame,
                                    entry.timestamp, claim->name(), delivery.nextAttempt});
                    delivery.claim = claim->name();
                    delivery.nextAttempt = now + leaseSeconds;
                }
            }
            return true;
        },
        Access::Change);
    return done ? std::optional<std::vector<Job>>(std::move(jobs)) : std::nullopt;
}

bool Outbox::record(const Job& job, const HttpResult& result, std::time_t now) {
    // Appends one answer line. parseOutbox applies it to the delivery on every later read until a
    // full save folds it in.
    return append(answerLine(job, result, now));
}

bool Outbox::handBack(const std::vector<Job>& jobs) {
    std::string lines;
    for (const Job& job : jobs) {
        lines += "back\t";
        lines += std::to_string(job.id) + '\t' + escaped(job.url) + '\t' + escaped(job.claim);
        lines += '\t' + std::to_string(static_cast<long long>(job.dueSince)) + '\n';
    }
    // With no jobs, nothing is written.
    return lines.empty() || append(lines);
}

namespace {

// A delivery made due now, to be taken by the next look at the outbox.
void dueNow(Delivery& delivery, std::time_t now) {
    // Also turns a Refused delivery back to Waiting. Dropping the claim means an answer line for
    // the old claim finds nothing.
    delivery.state = DeliveryState::Waiting;
    delivery.nextAttempt = now;
    delivery.claim.clear();
}

}  // namespace

bool Outbox::inFlight(const Delivery& delivery, std::optional<std::set<std::string>>& live) const {
    // Only a Waiting delivery with a claim can be in flight. live is scanned on first need and
    // kept in the caller's optional for later deliveries.
    if (delivery.claim.empty() || delivery.state != DeliveryState::Waiting) {
        return false;
    }
    if (!live) {
        live = liveClaims(claimFolderOf(file));
    }
    return live->contains(delivery.claim);
}

bool Outbox::queueAgain(const SidsForm& form, const std::vector<std::string>& urls,
                        std::time_t now) {
    const std::vector<std::string> servers = distinctServers(urls);
    return update(
        [&](OutboxContents& contents) {
            // Finds the entry by timestamp and frame, or adds one. A server the entry lacks gets a
            // new delivery. A server it has is made due now, with attempts and message reset, even
            // when sent or refused, unless a living run holds it.
            const auto same = std::find_if(
                contents.entries.begin(), contents.entries.end(), [&form](const OutboxEntry& e) {
                    return e.timestamp == form.timestamp && e.frame == form.frame;
                });
            OutboxEntry& entry =
                same != contents.entries.end()
                    ? *same
                    : contents.entries.emplace_back(OutboxEntry{contents.nextId++,
                                                                now,
                                                                form.timestamp,
                                                                form.frame,
                                                                formBody(form.fields),
                                                                {}});
            std::optional<std::set<std::string>> live;
            for (const std::string& url : servers) {
                const std::string key = serverKey(url);
                const auto delivery =
                    std::find_if(entry.deliveries.begin(), entry.deliveries.end(),
                                 [&key](const Delivery& d) { return serverKey(d.url) == key; });
                if (delivery == entry.deliveries.end()) {
                    entry.deliveries.push_back({url, DeliveryState::Waiting, 0, now, {}, {}});
                } else if (!inFlight(*delivery, live)) {
                    dueNow(*delivery, now);
                    delivery->attempts = 0;
                    delivery->message.clear();
                }
            }
            entry.queued = now;  // kept its 30 days from this sending
            return true;
        },
        Access::Create);
}

// Makes each delivery for the urls' servers that is not sent and not in flight due now, refused
// ones included. Unlike queueAgain, attempts and messages stay as they are. Returns how many were
// made due, 0 when there is no outbox file, or nothing on failure.
std::optional<int> Outbox::retryNow(const std::vector<std::string>& urls, std::time_t now) {
    std::set<std::string> wanted;
    for (const std::string& url : urls) {
        wanted.insert(serverKey(url));
    }
    int madeDue = 0;
    const bool done = update(
        [&](OutboxContents& contents) {
            std::optional<std::set<std::string>> live;
            for (OutboxEntry& entry : contents.entries) {
                for (Delivery& delivery : entry.deliveries) {
                    if (delivery.state == DeliveryState::Sent ||
                        !wanted.contains(serverKey(delivery.url)) || inFlight(delivery, live)) {
                        continue;
                    }
                    dueNow(delivery, now);
                    ++madeDue;
                }
            }
            return true;
        },
        Access::Change);
    return done ? std::optional<int>(madeDue) : std::nullopt;
}

std::optional<std::vector<OutboxEntry>> Outbox::entries() {
    std::vector<OutboxEntry> all;
    const bool done = update(
        [&all](OutboxContents& stored) {
            // With Read access, contents are loaded under the lock and never saved; a missing
            // outbox gives an empty list.
            all = std::move(stored.entries);
            return true;
        },
        Access::Read);
    return done ? std::optional<std::vector<OutboxEntry>>(std::move(all)) : std::nullopt;
}

std::optional<OutboxTally> Outbox::tally() {
    const std::optional<std::vector<OutboxEntry>> all = entries();
    if (!all) {
        return std::nullopt;
    }
    // An entry with any refused delivery counts as refused; otherwise one with any waiting
    // delivery counts as waiting; otherwise it counts as sent. Each entry therefore lands in
    // exactly one count.
    OutboxTally tally;
    const Delivery* lastProblem = nullptr;
    for (const OutboxEntry& entry : *all) {
        bool waiting = false;
        bool refused = false;
        for (const Delivery& delivery : entry.deliveries) {
            waiting = waiting || delivery.state == DeliveryState::Waiting;
            refused = refused || delivery.state == DeliveryState::Refused;
            // nextAttempt is the earliest of all waiting deliveries, leased ones included.
            if (delivery.state == DeliveryState::Waiting &&
                (!tally.nextAttempt || delivery.nextAttempt < *tally.nextAttempt)) {
                tally.nextAttempt = delivery.nextAttempt;
            }
            // lastProblem comes from the last delivery in file order that has a message and is not
            // sent.
            if (!delivery.message.empty() && delivery.state != DeliveryState::Sent) {
                lastProblem = &delivery;
            }
        }
        tally.refused += refused ? 1 : 0;
        tally.waiting += waiting && !refused ? 1 : 0;
        tally.sent += fullySent(entry) ? 1 : 0;
    }
    if (lastProblem != nullptr) {
        tally.lastProblem =
            shownUrl(lastProblem->url) + ": " + text::printable(lastProblem->message);
    }
    return tally;
}

}  // namespace share
