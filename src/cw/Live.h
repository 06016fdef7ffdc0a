// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace cw {

// Where veskar-cw listens when it decodes as the audio is heard.
struct LiveSource {
    enum class Kind { Raw, Udp, Device };
    Kind kind = Kind::Raw;
    double rawRate = 0;  // --raw RATE: standard input's sample rate
    std::string where;   // --udp [HOST:]PORT, --device NAME
};

struct LiveOptions {
    LiveSource source;
    bool json = false;
    double minConfidence = 0;
    std::string recordFile;
    std::string recordDirectory;
};

// Listens until the source ends, fails, or SIGINT or SIGTERM comes, writing each frame's
// lines as soon as it is decided. The exit status: 0 when listening ended as asked (or the
// pipe closed), 1 when the source failed on the way (the recording so far is kept), 2 when
// it could not start.
int listenLive(const LiveOptions& options);

// Names the capture devices on standard output, one a line: NAME<TAB>DESCRIPTION. The exit
// status.
int listDevices();

}  // namespace cw
