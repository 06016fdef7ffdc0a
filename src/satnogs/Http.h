// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace satnogs {

// A server's answer. status is 0 when no answer came; error then says why in words.
struct HttpReply {
    long status = 0;
    std::map<std::string, std::string> headers;  // the last answer's, names lower-cased
    std::string body;
    std::string error;
};

// What a download got.
struct Download {
    long status = 0;  // of the last answer; 0 when none came
    std::map<std::string, std::string> headers;
    bool complete = false;  // the whole file is in the part file
    std::string error;      // empty when complete, or when the server answered other than 200/206
};

// HTTP over libcurl, http and https only (a server's redirect to file:// or any other scheme
// is refused), for a program that runs one request at a time.
class Http {
  public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // GET url; a body longer than maxBytes is an error, not an answer.
    HttpReply get(const std::string& url, std::size_t maxBytes);

    // GET url into part, continuing from part's size with a Range request when it has one
    // (a server that sends the whole file again instead has it written from the start).
    // progress hears the bytes in the part file and the whole file's size when known (0
    // when not). A file larger than maxBytes is an error.
    Download download(const std::string& url, const std::filesystem::path& part,
                      std::uint64_t maxBytes,
                      const std::function<void(std::uint64_t, std::uint64_t)>& progress);

  private:
    void* curl_;
};

// The seconds to wait that a Retry-After header gives: a number of seconds or an HTTP date
// (then from now, given as seconds since 1970). Nothing for a value that is neither.
std::optional<double> retryAfterSeconds(const std::string& value, std::int64_t now);

}  // namespace satnogs
