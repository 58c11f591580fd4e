#pragma once
// A grid cell record kept with the puzzle records; nothing in the game reads it.

#include <cstdint>
#include <string>

struct BoardItem {
    static constexpr int32_t kNullNumber = -2;
    static constexpr char16_t kEmptyCharacter = u'0';

    int32_t row = 0;
    int32_t column = 0;
    int32_t characterNumber = 0;
    char16_t character = kEmptyCharacter;

    bool isNotNull() const { return characterNumber != kNullNumber; }
    bool isEmpty() const { return character == kEmptyCharacter; }
    // "Null" for a null cell, otherwise "[row:column] = character" (UTF-8).
    std::string ToString() const;
};
