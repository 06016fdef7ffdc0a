// SPDX-License-Identifier: MIT
#include "listen/UdpSocket.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace udp_socket {

int bind(const std::string& host, const std::string& port, std::string& reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // AI_NUMERICSERV takes the port as digits only, so no service name is looked up.
    if (const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); error != 0) {
        reason = ::gai_strerror(error);
        return -1;
    }
    reason = "no address";
    int bound = -1;
    // The lookup may give several addresses, IPv4 and IPv6 among them; the first that binds is
    // kept, and reason holds the error of the last that failed.
    for (const addrinfo* at = found; at != nullptr && bound < 0; at = at->ai_next) {
        const int descriptor =
            ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (descriptor < 0) {
            reason = std::strerror(errno);
        } else if (::bind(descriptor, at->ai_addr, at->ai_addrlen) != 0) {
            reason = std::strerror(errno);
            ::close(descriptor);
        } else {
            bound = descriptor;
        }
    }
    ::freeaddrinfo(found);
    return bound;
}

void enlargeBuffer(int descriptor, int bytes) {
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

long receive(int descriptor, unsigned char* buffer, std::size_t capacity) {
    // MSG_TRUNC makes recv report the datagram's full length even when only capacity bytes were
    // copied, and MSG_DONTWAIT keeps it from blocking.
    return ::recv(descriptor, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC);
}

}  // namespace udp_socket
