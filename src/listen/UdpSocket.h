// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// The socket calls of the UDP source, apart from its reading of samples.
namespace udp_socket {

// A UDP socket bound to host (a name or an address) and port, close-on-exec; -1 with the
// reason when none could be bound.
int bind(const std::string& host, const std::string& port, std::string& reason);

// Asks for a larger receive buffer; the system's limit is no failure.
void enlargeBuffer(int descriptor, int bytes);

// One datagram without waiting, into buffer: its whole length even when longer than capacity,
// or -1 with errno set (EAGAIN when none waits).
long receive(int descriptor, unsigned char* buffer, std::size_t capacity);

}  // namespace udp_socket
