// SPDX-License-Identifier: MIT
#include "ui/dialog/EntryValidator.h"

#include "ui/dialog/CodePage.h"

namespace ui {

EntryValidator::EntryValidator(std::function<void(const QString&)> onRefused, QObject* parent)
    : QValidator(parent), onRefused(std::move(onRefused)) {}

// The whole text the edit would leave is checked, not only the typed part. Invalid makes the box
// drop the edit, and the notice goes out on each refused attempt.
QValidator::State EntryValidator::validate(QString& input, int& /*position*/) const {
    if (cp932CanHold(input)) {
        return Acceptable;
    }
    onRefused(refusedCharacterNotice());
    return Invalid;
}

}  // namespace ui
