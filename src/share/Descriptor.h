// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

namespace share {

// An open file descriptor, closed when it goes, so that no early return leaks it.
class Descriptor {
  public:
    explicit Descriptor(int number) : number(number) {}
    ~Descriptor() {
        if (number >= 0) {
            ::close(number);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return number; }

  private:
    int number;
};

}  // namespace share
