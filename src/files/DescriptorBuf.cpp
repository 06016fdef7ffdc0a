// SPDX-License-Identifier: MIT
#include "files/DescriptorBuf.h"

#include <unistd.h>

#include <cerrno>

namespace files {

// The put area is the whole buffer, 64 << 10 = 65536 bytes.
DescriptorBuf::DescriptorBuf(int descriptor)
    : descriptor(descriptor), buffer(std::size_t{64} << 10) {
    setp(buffer.data(), buffer.data() + buffer.size());
}

// Retries after EINTR and after short writes. Any other error is kept in failure, and from then on
// every call writes nothing and returns false.
bool DescriptorBuf::writeAll(const char* bytes, std::size_t count) {
    while (count > 0 && failure == 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno != EINTR) {
                failure = errno;
            }
            continue;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return failure == 0;
}

// The put area is reset first, so the buffer counts as empty even when the write fails.
bool DescriptorBuf::drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer.data(), buffer.data() + buffer.size());
    return writeAll(buffer.data(), pending);
}

// The character that did not fit goes into the emptied buffer.
DescriptorBuf::int_type DescriptorBuf::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// A longer text follows the buffered bytes straight to the descriptor, keeping their order; 0
// reports failure.
std::streamsize DescriptorBuf::xsputn(const char* text, std::streamsize count) {
    if (count <= epptr() - pptr()) {
        traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    if (!drain() || !writeAll(text, static_cast<std::size_t>(count))) {
        return 0;
    }
    return count;
}

int DescriptorBuf::sync() {
    return drain() ? 0 : -1;
}

}  // namespace files
