// SPDX-License-Identifier: MIT
#include "satnogs/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "Version.h"

namespace satnogs {
namespace {

// A server that stops sending is given up after a minute without a byte: the observations
// are kept for later, and a run that hangs helps nobody.
constexpr long connectSeconds = 30;
// Used as libcurl's low-speed time with a limit of 1 byte a second: a transfer slower than that
// for 60 seconds is aborted.
constexpr long stalledSeconds = 60;
// The most redirects libcurl follows for one request.
constexpr long redirects = 5;

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    // Strips spaces, tabs, CR and LF at both ends, so " text/html\r\n" gives "text/html"; text of
    // blanks only gives an empty string.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The headers of the latest answer: a redirect's headers are forgotten when the next answer
// begins. A server's headers are read up to 64 KiB in all: more is no answer we use.
struct Headers {
    // Names are lower-cased and trimmed, and values are trimmed; a repeated name keeps its last
    // value.
    std::map<std::string, std::string> values;
    // Counted over every answer of the request, redirects included; it is not reset when values is
    // cleared.
    std::size_t bytes = 0;
    bool tooLong = false;
};

// libcurl calls this once per header line, including the status line and the closing blank line.
// Returning anything other than the line's length aborts the transfer, which is how the 64 KiB
// limit stops it.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = *static_cast<Headers*>(user);
    const std::string line(data, size * count);
    headers.bytes += line.size();
    if (headers.bytes > std::size_t{64} * 1024) {
        headers.tooLong = true;
        return 0;
    }
    // A status line starts a new answer, such as the one after a redirect, so the earlier headers
    // are cleared.
    if (line.rfind("HTTP/", 0) == 0) {
        headers.values.clear();
        return line.size();
    }
    // Lines without a colon, such as the blank line that ends the headers, are skipped.
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        headers.values[lowered(trimmed(line.substr(0, colon)))] = trimmed(line.substr(colon + 1));
    }
    return line.size();
}

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLong = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    // The check comes before the append, so text never exceeds limit. Returning 0 makes libcurl
    // abort with a write error, which Http::get reports through tooLong instead.
    if (body.text.size() + bytes > body.limit) {
        body.tooLong = true;
        return 0;
    }
    body.text.append(data, bytes);
    return bytes;
}

// Where a download's bytes go: the part file, continued or written anew as the status says;
// an answer that is no file (404, 429) is kept short for its message.
struct Sink {
    CURL* curl = nullptr;
    // The headers of this request; startSink reads Content-Range from them.
    const Headers* headers = nullptr;
    std::filesystem::path part;
    std::uint64_t offset = 0;  // the bytes already in the part file when asked
    std::uint64_t limit = 0;
    // Points to download's progress argument, which is called after each chunk written when it
    // holds a function.
    const std::function<void(std::uint64_t, std::uint64_t)>* progress = nullptr;
    std::ofstream file;
    // Set by the first body chunk, when the status and headers are known, or by download for an
    // empty body.
    bool started = false;
    // True only for a 200 or 206, whose bytes go to the part file.
    bool toFile = false;
    // Bytes in the part file so far; after a 206 this includes offset.
    std::uint64_t have = 0;
    std::uint64_t total = 0;
    // Why a callback stopped the transfer; download reports it before libcurl's own error.
    std::string problem;
};

// The whole size from "bytes FIRST-LAST/TOTAL", and whether FIRST is where the part ends.
bool rangeFits(const std::string& range, std::uint64_t offset, std::uint64_t& total) {
    unsigned long long first = 0;
    unsigned long long last = 0;
    unsigned long long whole = 0;
    if (std::sscanf(range.c_str(), "bytes %llu-%llu/%llu", &first, &last, &whole) != 3) {
        return false;
    }
    total = whole;
    // Offset 1000 with "bytes 1000-4999/5000" fits, and total becomes 5000. "bytes 0-4999/5000",
    // or a range that stops short of the end, does not fit. A "*" size fails the parse.
    return first == offset && last + 1 == whole;
}

bool startSink(Sink& sink) {
    sink.started = true;
    long status = 0;
    curl_easy_getinfo(sink.curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(sink.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // A 206 must start exactly where the part ends and run to the end of the file; its bytes are
    // appended.
    if (status == 206) {
        const auto range = sink.headers->values.find("content-range");
        if (range == sink.headers->values.end() ||
            !rangeFits(range->second, sink.offset, sink.total)) {
            sink.problem = "the server sent another part of the file than the one asked for";
            return false;
        }
        sink.have = sink.offset;
        sink.file.open(sink.part, std::ios::binary | std::ios::app);
    } else if (status == 200) {
        sink.total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
        sink.have = 0;
        sink.file.open(sink.part, std::ios::binary | std::ios::trunc);
    } else {
        // Any other status is an error page: its bytes are not written, and the status stands for
        // it.
        return true;
    }
    sink.toFile = true;
    // For a 206, total is the whole file's size, so a file known to be too large is refused before
    // a byte is written.
    if (sink.total > sink.limit) {
        sink.problem = "the file is larger than " + std::to_string(sink.limit) + " bytes";
        return false;
    }
    if (!sink.file) {
        sink.problem = "cannot write " + sink.part.string();
        return false;
    }
    return true;
}

std::size_t onDownload(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (!sink.started && !startSink(sink)) {
        return 0;
    }
    if (!sink.toFile) {
        return bytes;  // an error page: the status is its message
    }
    if (sink.have + bytes > sink.limit) {
        sink.problem = "the file is larger than " + std::to_string(sink.limit) + " bytes";
        return 0;
    }
    sink.file.write(data, static_cast<std::streamsize>(bytes));
    // Flushing each chunk keeps the part file's size on disk, which the next call reads as its
    // offset, in step with have.
    sink.file.flush();
    if (!sink.file) {
        sink.problem = "cannot write " + sink.part.string();
        return 0;
    }
    sink.have += bytes;
    if (*sink.progress) {
        (*sink.progress)(sink.have, sink.total);
    }
    return bytes;
}

void initialiseOnce() {
    static std::once_flag once;
    // curl_global_init must run once before any handle is made; call_once ensures that when
    // several Http objects are made, even from several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void commonOptions(CURL* curl, Headers& headers) {
    // The one handle serves every request, so the reset clears the options of the previous
    // request, a download's range among them.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, for the request and for every redirect it follows.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, redirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "veskar-satnogs/" VESKAR_VERSION);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    // The headers go into the caller's Headers, which must outlive curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
}

}  // namespace

Http::Http() {
    initialiseOnce();
    // curl_ stays null when libcurl cannot make a handle; get and download then report that
    // instead of sending.
    curl_ = curl_easy_init();
}

Http::~Http() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
}

// Reads the body into memory up to maxBytes. Any failure gives status 0, a reason and no body. The
// order of precedence is an over-long body, then over-long headers, then libcurl's error, so an
// abort from a callback is named by its cause. The final answer's headers are returned even on
// failure.
HttpReply Http::get(const std::string& url, std::size_t maxBytes) {
    HttpReply reply;
    auto* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        reply.error = "libcurl could not be started";
        return reply;
    }
    Headers headers;
    Body body;
    body.limit = maxBytes;
    commonOptions(curl, headers);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    // A status that is not 2xx is not an error here; it is left for the caller to judge.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.headers = std::move(headers.values);
    if (body.tooLong) {
        reply.error = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
    } else if (headers.tooLong) {
        reply.error = "the answer's headers are longer than 64 KiB";
    } else if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
    }
    if (!reply.error.empty()) {
        reply.status = 0;
        return reply;
    }
    reply.body = std::move(body.text);
    return reply;
}

// Asks from the part file's current size, so a call after a cut-off continues it: a part of 1000
// bytes sends the range "1000-".
Download Http::download(const std::string& url, const std::filesystem::path& part,
                        std::uint64_t maxBytes,
                        const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    Download result;
    auto* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
        result.error = "libcurl could not be started";
        return result;
    }
    std::error_code ignored;
    // A missing or unreadable part counts as empty, and then no range is asked.
    const std::uint64_t offset = std::filesystem::is_regular_file(part, ignored)
                                     ? std::filesystem::file_size(part, ignored)
                                     : 0;
    Headers headers;
    Sink sink;
    sink.curl = curl;
    sink.headers = &headers;
    sink.part = part;
    sink.offset = offset;
    sink.limit = maxBytes;
    sink.progress = &progress;
    commonOptions(curl, headers);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onDownload);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const std::string range = std::to_string(offset) + "-";
    if (offset > 0) {
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.headers = std::move(headers.values);
    // A 200 or 206 with no body never reaches onDownload, so startSink runs here. For a 200 this
    // still truncates the part file and sets total to 0, which counts as complete.
    if (!sink.started && (result.status == 200 || result.status == 206) && code == CURLE_OK) {
        startSink(sink);  // an empty file
    }
    // Closed before the caller renames or removes the part.
    sink.file.close();
    if (!sink.problem.empty()) {
        result.error = sink.problem;
    } else if (headers.tooLong) {
        result.error = "the answer's headers are longer than 64 KiB";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        if (sink.toFile) {
            result.error += " after " + std::to_string(sink.have) + " bytes";
        }
    } else if (sink.toFile) {
        // A total of 0 (unknown) counts as complete on a clean end. Otherwise every byte must be
        // present: offset 1000, total 5000 and 4000 bytes received give have 5000, which is
        // complete.
        result.complete = sink.total == 0 || sink.have == sink.total;
        if (!result.complete) {
            result.error = "the file ended after " + std::to_string(sink.have) + " of " +
                           std::to_string(sink.total) + " bytes";
        }
    }
    // The status is zeroed only for an error that came before anything went to the part file.
    // Run::download relies on a non-zero status with an error meaning a cut-off transfer it may
    // continue.
    if (!result.error.empty() && !sink.toFile) {
        result.status = 0;
    }
    return result;
}

// Reads Retry-After either as a count of seconds or as an HTTP date: "120" gives 120. More than
// nine digits gives 1e9 without parsing, which keeps stod from overflowing. A date is read by
// curl_getdate, which returns -1 when it cannot read it, and a date already past gives 0.
std::optional<double> retryAfterSeconds(const std::string& value, std::int64_t now) {
    const std::string text = trimmed(value);
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        return text.size() > 9 ? 1e9 : std::stod(text);
    }
    const time_t when = curl_getdate(text.c_str(), nullptr);
    if (when < 0) {
        return std::nullopt;
    }
    return when > now ? static_cast<double>(when - now) : 0.0;
}

}  // namespace satnogs
