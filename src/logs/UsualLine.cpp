// SPDX-License-Identifier: MIT
#include "logs/UsualLine.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace logs::usual {
namespace {

// What each byte of the layout may be, as masks of 0xFF: the byte itself (a letter, a
// separator or a space), a decimal digit, or one of A to F beside the digits.
struct Shape {
    std::array<char, lineSize> text{};
    std::array<unsigned char, lineSize> literal{};
    std::array<unsigned char, lineSize> digit{};
    std::array<unsigned char, lineSize> letter{};
};

constexpr Shape shape = [] {
    Shape s;
    std::size_t at = 0;
    for (const char c : head) {
        s.text[at++] = c;
    }
    for (const check::FrameField& field : check::frameFields) {
        s.text[at++] = ' ';
        for (int d = 0; d != field.digits; ++d) {
            s.text[at++] = 'h';  // a hexadecimal digit
        }
    }
    for (std::size_t i = 0; i != lineSize; ++i) {
        const bool hex = s.text[i] == 'h';
        const bool decimal = s.text[i] == 'd';
        s.literal[i] = hex || decimal ? 0 : 0xFF;
        s.digit[i] = hex || decimal ? 0xFF : 0;
        s.letter[i] = hex ? 0xFF : 0;
    }
    return s;
}();

static_assert(lineSize >= 16 && fieldStarts[0] == head.size() + 1);

#if defined(__SSE2__)
[[gnu::always_inline]] inline __m128i load(const void* at) {
    __m128i bytes{};
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// 0xFF for each of the 16 bytes from at that fits the layout.
[[gnu::always_inline]] inline __m128i fitting(const char* line, std::size_t at) {
    const __m128i bytes = load(line + at);
    const __m128i same =
        _mm_and_si128(_mm_cmpeq_epi8(bytes, load(&shape.text[at])), load(&shape.literal[at]));
    // A byte minus '0' (or 'A') that is at most 9 (or 5) stays when the smaller is taken.
    const __m128i decimal = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(decimal, _mm_set1_epi8(9)), decimal);
    const __m128i letter = _mm_sub_epi8(bytes, _mm_set1_epi8('A'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    return _mm_or_si128(same, _mm_or_si128(_mm_and_si128(isDigit, load(&shape.digit[at])),
                                           _mm_and_si128(isLetter, load(&shape.letter[at]))));
}
#endif

}  // namespace

bool isUsualLine(std::string_view line) {
    if (line.size() != lineSize) {
        return false;
    }
#if defined(__SSE2__)
    // Four loads of 16 bytes, the last one overlapping the third, cover the 62 bytes.
    static_assert(lineSize > 48 && lineSize <= 64);
    const char* at = line.data();
    const __m128i all = _mm_and_si128(_mm_and_si128(fitting(at, 0), fitting(at, 16)),
                                      _mm_and_si128(fitting(at, 32), fitting(at, lineSize - 16)));
    return _mm_movemask_epi8(all) == 0xFFFF;
#else
    for (std::size_t i = 0; i < lineSize; ++i) {
        const char c = line[i];
        const bool isDigit = c >= '0' && c <= '9';
        const bool fits = (shape.literal[i] != 0 && c == shape.text[i]) ||
                          (shape.digit[i] != 0 && isDigit) ||
                          (shape.letter[i] != 0 && c >= 'A' && c <= 'F');
        if (!fits) {
            return false;
        }
    }
    return true;
#endif
}

}  // namespace logs::usual
