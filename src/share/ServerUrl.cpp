// SPDX-License-Identifier: MIT
#include "share/ServerUrl.h"

#include <algorithm>

#include "share/Text.h"
#include "text/Printable.h"

namespace share {
namespace {

// partsOf looks only for the first occurrence of this.
constexpr std::string_view schemeEnd = "://";

// An address cut in its parts: SCHEME://[USERINFO@]HOST[:PORT]REST, as HTTP clients cut it
// (the authority ends at the first '/', '?', '#' or '\', the user part at its last '@').
struct UrlParts {
    std::string_view scheme;
    std::string_view userInfo;  // without its '@'; empty when none
    bool hasUserInfo = false;
    std::string_view hostAndPort;
    std::string_view rest;  // path, query and fragment
};

std::optional<UrlParts> partsOf(std::string_view url) {
    const std::size_t end = url.find(schemeEnd);
    if (end == std::string_view::npos || end == 0) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = url.substr(0, end);
    const std::string_view afterScheme = url.substr(end + schemeEnd.size());
    const std::size_t authorityEnd =
        std::min(afterScheme.find_first_of("/?#\\"), afterScheme.size());
    std::string_view authority = afterScheme.substr(0, authorityEnd);
    parts.rest = afterScheme.substr(authorityEnd);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        parts.userInfo = authority.substr(0, at);
        parts.hasUserInfo = true;
        authority = authority.substr(at + 1);
    }
    parts.hostAndPort = authority;
    return parts;
}

// Lowers ASCII letters only, whatever the locale; every other byte is kept.
std::string lowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return result;
}

// "example.org:80" for http is "example.org"; an empty port is no port.
std::string hostKey(std::string_view hostAndPort, std::string_view scheme) {
    // "[::1]" has its last colon before a ']' and is kept whole, while "[::1]:8080" keeps its port
    // because 8080 is neither scheme's usual port.
    std::string host = lowerCase(hostAndPort);
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.find(']', colon) != std::string::npos) {
        return host;  // no port (an IPv6 address's colons are inside its brackets)
    }
    const std::string_view port = std::string_view(host).substr(colon + 1);
    const bool usual =
        port.empty() || (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
    return usual ? host.substr(0, colon) : host;
}

}  // namespace

std::string serverKey(std::string_view url) {
    url = trimmed(url);
    const std::optional<UrlParts> parts = partsOf(url);
    if (!parts) {
        return std::string(url);
    }
    const std::string scheme = lowerCase(parts->scheme);
    std::string key = scheme + std::string(schemeEnd);
    if (parts->hasUserInfo) {
        key += std::string(parts->userInfo) + '@';
    }
    key += hostKey(parts->hostAndPort, scheme);
    std::string_view rest = parts->rest.substr(0, parts->rest.find('#'));
    key += rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
    return key;
}

// Keeps the first spelling of each server in the order given; later addresses with the same key
// are dropped.
std::vector<std::string> distinctServers(const std::vector<std::string>& urls) {
    std::vector<std::string> distinct;
    std::vector<std::string> keys;
    for (const std::string& url : urls) {
        std::string key = serverKey(url);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(std::move(key));
            distinct.push_back(url);
        }
    }
    return distinct;
}

std::string withoutCredentials(std::string_view url) {
    const std::optional<UrlParts> parts = partsOf(url);
    if (!parts || !parts->hasUserInfo) {
        return std::string(url);
    }
    return std::string(parts->scheme) + std::string(schemeEnd) + std::string(parts->hostAndPort) +
           std::string(parts->rest);
}

std::string hidingCredentialsOf(std::string_view url, std::string text) {
    const std::optional<UrlParts> parts = partsOf(url);
    if (!parts || parts->userInfo.empty()) {
        return text;
    }
    // A user name alone is no secret, and hiding a short one would cut letters out of
    // every word: only the whole user:password, and a password long enough to be one, go.
    const std::string userInfo(parts->userInfo);
    const std::size_t colon = userInfo.find(':');
    if (colon == std::string::npos) {
        return text;
    }
    const auto hide = [&text](const std::string& secret) {
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), "***");
        }
    };
    hide(userInfo);
    constexpr std::size_t shortestHidden = 6;
    if (userInfo.size() - colon - 1 >= shortestHidden) {
        hide(userInfo.substr(colon + 1));
    }
    return text;
}

std::string shownUrl(std::string_view url) {
    // The length is counted after the credentials are removed, and the length reported is that of
    // the whole address without them.
    constexpr std::size_t longestShown = 200;
    const std::string shown = withoutCredentials(url);
    if (shown.size() <= longestShown) {
        return text::printable(shown);
    }
    return text::printable(shown.substr(0, longestShown)) + "... (" + std::to_string(shown.size()) +
           " characters)";
}

std::optional<std::string> unusableUrl(std::string_view url) {
    if (url.empty()) {
        return "the address is empty";
    }
    if (url.size() > longestUrl) {
        return "the address is " + std::to_string(url.size()) + " characters long, more than " +
               std::to_string(longestUrl);
    }
    // Any byte up to 0x20, space included, or DEL makes the address unusable.
    const bool blankOrControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (blankOrControl) {
        return std::string("the address holds a blank or a control character");
    }
    const std::optional<UrlParts> parts = partsOf(url);
    // An address that cannot be cut gets an empty scheme and is refused by the next check, so
    // parts surely holds a value when its host is looked at.
    const std::string scheme = parts ? lowerCase(parts->scheme) : std::string();
    if (scheme != "http" && scheme != "https") {
        return std::string("only http:// and https:// addresses are posted to");
    }
    if (parts->hostAndPort.empty()) {
        return std::string("the address names no host");
    }
    return std::nullopt;
}

ServersToSend serversToSend(const std::vector<std::string>& urls) {
    ServersToSend servers;
    // Duplicates are dropped before the checks, so each problem is listed once, and it shows the
    // address through shownUrl, without its credentials.
    for (std::string& url : distinctServers(urls)) {
        if (const std::optional<std::string> why = unusableUrl(url)) {
            servers.problems.push_back(shownUrl(url) + ": " + *why);
        } else {
            servers.usable.push_back(std::move(url));
        }
    }
    return servers;
}

}  // namespace share
