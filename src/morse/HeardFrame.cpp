// SPDX-License-Identifier: MIT
#include "morse/HeardFrame.h"

#include <algorithm>

namespace morse {

// Treats the characters as independent and multiplies their probabilities; a field with no
// characters gives 1, and any character at 0 makes the whole field 0.
double HeardField::confidence() const {
    double product = 1;
    for (const HeardCharacter& character : characters) {
        product *= character.confidence;
    }
    return product;
}

// Only upper-case A to F count as letters, and a field with no characters passes, since all_of
// holds on an empty range.
bool HeardField::hexadecimal() const {
    return std::all_of(characters.begin(), characters.end(), [](const HeardCharacter& character) {
        const char c = character.symbol;
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

// Each field is already a product over its characters, so this is the product over every character
// heard; fields not heard contribute 1.
double HeardFrame::confidence() const {
    double product = 1;
    for (const HeardField& field : fields) {
        product *= field.confidence();
    }
    return product;
}

const char* describe(MissingAudio::Reason reason) {
    switch (reason) {
        case MissingAudio::Reason::NotANumber:
            return "samples that are not numbers (NaN or infinite)";
        case MissingAudio::Reason::FarBeyondFullScale:
            return "samples far beyond full scale";
        case MissingAudio::Reason::DigitalSilence:
            return "digital silence (a dropout)";
        case MissingAudio::Reason::NoiseBurst:
            return "a burst of noise far above the recording's own";
    }
    // Reached only for a value outside the four named reasons, such as one cast from an integer.
    return "unusable audio";
}

}  // namespace morse
