// SPDX-License-Identifier: MIT
#include "text/JsonString.h"

namespace text {
namespace {

// Appends to the referenced string, giving jsonString the add(char) and add(std::string_view)
// writer that appendJsonString needs.
struct StringOut {
    std::string& text;
    void add(char c) { text += c; }
    void add(std::string_view piece) { text += piece; }
};

}  // namespace

std::string jsonString(std::string_view text) {
    std::string json;
    // Two extra bytes for the quotes; escapes grow it further.
    json.reserve(text.size() + 2);
    StringOut out{json};
    appendJsonString(out, text);
    return json;
}

}  // namespace text
