// SPDX-License-Identifier: MIT
// The HTTP transport of veskar-decode, on libcurl. libcurl is loaded when the first frame is
// sent, not when the program starts: it brings some thirty libraries (TLS, Kerberos, LDAP),
// which take more memory than decoding a log of any length, and time to load on every run.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>

#include "share/Transport.h"

namespace share {
namespace {

// The functions of libcurl that sending uses, from the library loaded at run time.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));  // NOLINT: how dlsym is used
    return function != nullptr;
}

// libcurl, loaded once and kept for the run; nothing and why when it cannot be.
const std::optional<Curl>& loadedCurl(std::string& why) {
    static std::string error;
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            error = std::string("libcurl could not be loaded: ") + dlerror();
            return std::nullopt;
        }
        Curl found{};
        if (find(library, "curl_global_init", found.globalInit) &&
            find(library, "curl_global_cleanup", found.globalCleanup) &&
            find(library, "curl_easy_init", found.easyInit) &&
            find(library, "curl_easy_setopt", found.easySetopt) &&
            find(library, "curl_easy_perform", found.easyPerform) &&
            find(library, "curl_easy_getinfo", found.easyGetinfo) &&
            find(library, "curl_easy_strerror", found.easyStrerror) &&
            find(library, "curl_easy_cleanup", found.easyCleanup) &&
            find(library, "curl_slist_append", found.slistAppend) &&
            find(library, "curl_slist_free_all", found.slistFreeAll)) {
            return found;
        }
        error = std::string("libcurl lacks a function: ") + dlerror();
        return std::nullopt;
    }();
    why = error;
    return curl;
}

// The answer's body, up to maxAnswerBytes: a longer one ends the transfer (returning less
// than was given makes libcurl stop), and the request is judged by its status alone.
struct AnswerBody {
    std::string text;
    bool cut = false;
};

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* answer) {
    auto& body = *static_cast<AnswerBody*>(answer);
    const std::size_t given = size * count;
    const std::size_t room = maxAnswerBytes - body.text.size();
    body.text.append(data, std::min(given, room));
    if (given > room) {
        body.cut = true;
        return 0;
    }
    return given;
}

// Errors that no later attempt can mend: the address itself is wrong.
bool isAboutTheAddress(CURLcode code) {
    return code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL ||
           code == CURLE_BAD_FUNCTION_ARGUMENT;
}

class CurlTransport : public Transport {
  public:
    CurlTransport(int totalSeconds, int connectTimeoutSeconds)
        : total(totalSeconds), connect(std::min(connectTimeoutSeconds, totalSeconds)) {}
    ~CurlTransport() override {
        if (started) {
            (**library).globalCleanup();
        }
    }
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpResult post(const std::string& url, const std::string& body) override;

  private:
    // Loads and starts libcurl at the first post; false, with why, when it cannot.
    bool start(std::string& why) {
        if (library == nullptr) {
            library = &loadedCurl(why);
        }
        if (!library->has_value()) {
            return false;
        }
        if (!started) {
            started = (**library).globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            why = started ? "" : "the HTTP library could not start";
        }
        return started;
    }

    // The options of one request; the first that libcurl refuses, or CURLE_OK.
    CURLcode prepare(CURL* curl, const std::string& url, const std::string& body,
                     curl_slist* headers, AnswerBody& answer) const;
    void readAnswer(CURL* curl, CURLcode code, const AnswerBody& answer, HttpResult& result) const;

    long total;
    long connect;
    const std::optional<Curl>* library = nullptr;
    bool started = false;
};

CURLcode CurlTransport::prepare(CURL* curl, const std::string& url, const std::string& body,
                                curl_slist* headers, AnswerBody& answer) const {
    const Curl& lib = **library;
    const CURLcode address = lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    if (address != CURLE_OK) {
        return address;
    }
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The frame goes to the server the operator named, or nowhere: a redirection could
    // carry it to another host, or turn the POST into a GET whose 2xx says nothing.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    lib.easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, connect);
    lib.easySetopt(curl, CURLOPT_TIMEOUT, total);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &answer);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "Veskar");
    return CURLE_OK;
}

void CurlTransport::readAnswer(CURL* curl, CURLcode code, const AnswerBody& answer,
                               HttpResult& result) const {
    const Curl& lib = **library;
    // A status line that came is the server's answer, even when the body after it was cut
    // short, stalled or reset: a 201 then a dropped connection took the frame, and asking
    // again would post it twice.
    long status = 0;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const bool answered =
        code == CURLE_OK || (code == CURLE_WRITE_ERROR && answer.cut) || status != 0;
    if (!answered) {
        result.error = code == CURLE_OPERATION_TIMEDOUT ? "timed out" : lib.easyStrerror(code);
        result.permanent = isAboutTheAddress(code);
        return;
    }
    result.status = static_cast<int>(status);
    result.body = answer.text;
    char* location = nullptr;
    if (status >= 300 && status <= 399 &&
        lib.easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr) {
        result.location = location;
    }
}

HttpResult CurlTransport::post(const std::string& url, const std::string& body) {
    HttpResult result;
    std::string why;
    if (!start(why)) {
        result.error = why;
        return result;
    }
    const Curl& lib = **library;
    CURL* curl = lib.easyInit();
    if (curl == nullptr) {
        result.error = "the HTTP library could not start";
        return result;
    }
    curl_slist* headers =
        lib.slistAppend(nullptr, (std::string("Content-Type: ") + formContentType).c_str());
    AnswerBody answer;
    const CURLcode refused = prepare(curl, url, body, headers, answer);
    if (refused != CURLE_OK) {
        result.error = std::string("the address cannot be used: ") + lib.easyStrerror(refused);
        result.permanent = true;
    } else {
        readAnswer(curl, lib.easyPerform(curl), answer, result);
    }
    lib.slistFreeAll(headers);
    lib.easyCleanup(curl);
    return result;
}

}  // namespace

std::unique_ptr<Transport> makeHttpTransport(int totalSeconds, int connectTimeoutSeconds) {
    return std::make_unique<CurlTransport>(totalSeconds, connectTimeoutSeconds);
}

}  // namespace share
