// SPDX-License-Identifier: MIT
#pragma once

// A text that the windows show translated, written where the fact is described (a row of
// analogChannels or statusItems) in plain C++. It stays the literal; lupdate is told to read
// VESKAR_TRANSLATABLE as QT_TRANSLATE_NOOP (src/CMakeLists.txt), so the text and its context
// are in the translation files, and a window shows it with
// QCoreApplication::translate(context, text).
#define VESKAR_TRANSLATABLE(context, text) text

namespace text {

// The contexts the core's translatable texts are kept under.
inline constexpr const char* panelLabelContext = "check::FrameSummary";
inline constexpr const char* spokenUnitContext = "ui::InfoPanel";

}  // namespace text
