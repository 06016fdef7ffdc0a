// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "decoders/Notifier.h"

namespace check {

// The one way the program takes the decoders' message (an unknown day/night setting, in
// code page 932): handed to the caller's function as it comes, in the middle of the Check,
// so that a message box sees the text written so far. The dialog shows it in a box,
// veskar-decode writes it with the line's place, the pass view lists it with its line; a
// preview or a replay of a Check already shown passes no function and drops it.
class MessageHandler final : public decoders::Notifier {
  public:
    using Show = std::function<void(const std::string& cp932Text)>;

    explicit MessageHandler(Show show = {}) : show(std::move(show)) {}
    void showMessage(const std::string& cp932Text) override {
        if (show) {
            show(cp932Text);
        }
    }

  private:
    Show show;
};

}  // namespace check
