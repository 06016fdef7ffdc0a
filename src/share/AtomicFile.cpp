// SPDX-License-Identifier: MIT
#include "share/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace share {
namespace {

// The umask can only be read by setting it, so it is set to 0 and put back at once. The result
// clears the masked bits, so 0666 under 022 gives 0644.
mode_t lessTheUmask(unsigned permissions) {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(permissions) & ~mask;
}

}  // namespace

// mkstemp creates a new, unique target.XXXXXX in the same folder, which keeps the later rename
// within one file system; the descriptor is closed, and the file is reopened as a truncated
// stream.
AtomicFile::AtomicFile(std::string target, unsigned permissions) : target(std::move(target)) {
    std::vector<char> name(this->target.begin(), this->target.end());
    const std::string suffix = ".XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        fail("cannot create a file beside it");
        return;
    }
    fchmod(descriptor, lessTheUmask(permissions));
    close(descriptor);
    temporary = name.data();
    file.open(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
        fail("cannot write a file beside it");
    }
}

// A file that was never committed is removed, leaving the target untouched.
AtomicFile::~AtomicFile() {
    if (!temporary.empty()) {
        file.close();
        std::remove(temporary.c_str());
    }
}

// Reads errno, so it must come directly after the call that failed.
bool AtomicFile::fail(const std::string& what) {
    failure = what + ": " + std::strerror(errno);
    return false;
}

// fsync needs a descriptor that the stream does not give, so the closed file is reopened to sync
// it before the rename. Clearing temporary keeps the destructor from removing the renamed file.
bool AtomicFile::commit() {
    if (temporary.empty()) {
        return false;
    }
    file.flush();
    if (!file) {
        return fail("writing failed");
    }
    file.close();
    const int descriptor = open(temporary.c_str(), O_RDONLY);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (!synced) {
        return fail("writing to disk failed");
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot replace it");
    }
    temporary.clear();
    return true;
}

}  // namespace share
