// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace share {

// A server's address is the operator's text, and the same server can be written in more
// than one way ("HTTP://Example.org:80" and "http://example.org/"). These say which server
// an address names, how it may be shown, and whether it can be posted to at all.

// The address as compared: scheme and host in lower case, the scheme's own port and the
// fragment left out, an empty path as "/". Credentials stay: another account is another
// sender.
std::string serverKey(std::string_view url);

// The addresses in their order, each server once (the first spelling kept).
std::vector<std::string> distinctServers(const std::vector<std::string>& urls);

// The address without the "user:password@" it may carry: what is shown of it anywhere.
std::string withoutCredentials(std::string_view url);

// The text (a server's answer, an error) with the credentials of the address taken out
// wherever it repeats them.
std::string hidingCredentialsOf(std::string_view url, std::string text);

// The address as printed: without credentials, through text::printable, and cut short
// when it is longer than any server's.
std::string shownUrl(std::string_view url);

// Addresses longer than this are no server's: the station refuses them and they are not
// posted to. No telemetry endpoint needs more, and servers and proxies commonly refuse
// longer ones.
inline constexpr std::size_t longestUrl = 2048;

// Why no request can ever be made to this address (empty, too long, not http or https,
// a blank or control character in it), or nothing when it may be tried.
std::optional<std::string> unusableUrl(std::string_view url);

// The servers to queue frames for: each once, and only those a request can be made to; the
// others named with why ("http://x/...: the address is empty"), for the operator.
struct ServersToSend {
    std::vector<std::string> usable;
    std::vector<std::string> problems;
};
ServersToSend serversToSend(const std::vector<std::string>& urls);

}  // namespace share
