// SPDX-License-Identifier: MIT
#include "share/Locator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace share {
namespace {

// Each pair of characters splits the square of the pair before it: 18 fields of 20 x 10
// degrees, 10 squares, 24 subsquares, 10 extended squares.
struct Division {
    // The character for index 0. Field letters count from 'A' in either case; the other divisions
    // count from '0' or 'a'.
    char first;
    // Indices in the division: 18 letters A to R, 10 digits, 24 letters a to x, 10 digits.
    int parts;
    // Size of one of the division's squares in degrees east; the next field holds its size north.
    double longitudeDegrees;
    double latitudeDegrees;
};
constexpr std::array<Division, 4> divisions{{{'A', 18, 20.0, 10.0},
                                             {'0', 10, 2.0, 1.0},
                                             {'a', 24, 2.0 / 24, 1.0 / 24},
                                             {'0', 10, 0.2 / 24, 0.1 / 24}}};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The index a character stands for in its division, or -1.
int indexOf(char c, const Division& division) {
    // Field letters are compared in lower case, so 'P' and 'p' both give 15.
    const char base = division.first == 'A' ? 'a' : division.first;
    const int index = lower(c) - base;
    // 'S' as a field letter gives 18, past the 18 parts, so the result is -1.
    return index >= 0 && index < division.parts ? index : -1;
}

// The south-west corner of the locator's square and the square's size.
struct Square {
    Position corner;
    double width;
    double height;
};

std::optional<Square> squareOf(std::string_view locator) {
    if (!isLocator(locator)) {
        return std::nullopt;
    }
    // Starts from the south-west corner of the map, at latitude -90 and longitude -180.
    Square square{{-90.0, -180.0}, 360.0, 180.0};
    for (std::size_t pair = 0; pair * 2 < locator.size(); ++pair) {
        const Division& division = divisions[pair];
        // Each pair adds its indices times its division's size. For "PM95", P adds 15 x 20 to
        // reach longitude 120 and M adds 12 x 10 to reach latitude 30. Then 9 and 5 bring them to
        // 138 and 35, and the square is 2 by 1 degrees.
        square.corner.longitude += indexOf(locator[pair * 2], division) * division.longitudeDegrees;
        square.corner.latitude +=
            indexOf(locator[pair * 2 + 1], division) * division.latitudeDegrees;
        square.width = division.longitudeDegrees;
        square.height = division.latitudeDegrees;
    }
    return square;
}

}  // namespace

bool isLocator(std::string_view text) {
    if (text.size() != 4 && text.size() != 6 && text.size() != 8) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (indexOf(text[i], divisions[i / 2]) < 0) {
            return false;
        }
    }
    return true;
}

LocatorEntry locatorEntry(std::string_view text) {
    if (text.empty()) {
        return LocatorEntry::Empty;
    }
    // Text longer than 8 can never become a locator. Each character is tested against the division
    // of its pair, so "PM9" and "PM95v" are Partial, while "ZZ" is Wrong because 'Z' lies past
    // field R.
    if (text.size() > 8) {
        return LocatorEntry::Wrong;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (indexOf(text[i], divisions[i / 2]) < 0) {
            return LocatorEntry::Wrong;
        }
    }
    return isLocator(text) ? LocatorEntry::Whole : LocatorEntry::Partial;
}

int decimalsOfLocator(std::size_t length) {
    // Half a square, the most its centre can be off, must stay above the last decimal's
    // rounding: 0.5 degrees for 4 characters, 1/48 for 6, 1/480 for 8.
    switch (length) {
        case 4:
            return 1;
        case 6:
            return 2;
        case 8:
            return 3;
        default:
            return 6;
    }
}

// Does no validity check: the first two characters are upper-cased and the rest lower-cased, with
// digits untouched, so "pm95VQ" becomes "PM95vq".
std::string normalLocator(std::string_view locator) {
    std::string text(locator);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool field = i < 2;
        const char c = lower(text[i]);
        text[i] = field && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

std::optional<Position> centreOf(std::string_view locator) {
    const std::optional<Square> square = squareOf(locator);
    if (!square) {
        return std::nullopt;
    }
    // For "PM95" this gives latitude 35 + 0.5 and longitude 138 + 1, that is 35.5, 139.
    return Position{square->corner.latitude + square->height / 2,
                    square->corner.longitude + square->width / 2};
}

std::string locatorOf(const Position& position, int length) {
    // The east and north edges of the map belong to the last square.
    double longitude = std::fmin(position.longitude + 180.0, 360.0 - 1e-9);
    // Latitude 90 likewise stays in the top field rather than giving index 18.
    double latitude = std::fmin(position.latitude + 90.0, 180.0 - 1e-9);
    // Positions west or south of the map are clamped to its edge.
    longitude = std::fmax(longitude, 0.0);
    latitude = std::fmax(latitude, 0.0);
    std::string locator;
    for (std::size_t pair = 0; pair * 2 < static_cast<std::size_t>(length); ++pair) {
        const Division& division = divisions[pair];
        const int last = division.parts - 1;
        // The min keeps a rounding remainder from giving an index past the last. For 35.5, 139 at
        // length 4: 319 / 20 gives 15 ('P') and 125.5 / 10 gives 12 ('M'). The remainders 19 and
        // 5.5 then give 9 and 5, so the result is "PM95".
        const int east = std::min(static_cast<int>(longitude / division.longitudeDegrees), last);
        const int north = std::min(static_cast<int>(latitude / division.latitudeDegrees), last);
        // Letters come out in the usual spelling: upper-case field letters, lower-case subsquare
        // letters.
        locator += static_cast<char>(division.first + east);
        locator += static_cast<char>(division.first + north);
        longitude -= east * division.longitudeDegrees;
        latitude -= north * division.latitudeDegrees;
    }
    return locator;
}

bool contains(std::string_view locator, const Position& position) {
    const std::optional<Square> square = squareOf(locator);
    // The slack lets a position on a square's edge, or a hair past it from rounding, count as
    // inside. A point on a shared border is therefore in both squares.
    constexpr double slack = 1e-9;
    return square && position.latitude >= square->corner.latitude - slack &&
           position.latitude <= square->corner.latitude + square->height + slack &&
           position.longitude >= square->corner.longitude - slack &&
           position.longitude <= square->corner.longitude + square->width + slack;
}

}  // namespace share
