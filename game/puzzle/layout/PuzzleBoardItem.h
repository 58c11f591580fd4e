#pragma once
// One cell of the layout board: its place, its cell code and its letter.

#include <cstdint>
#include <string>

struct PuzzleBoardItem {
    static constexpr int32_t DEFAULT_NUMBER = -1;  // empty; the letter is "0"
    static constexpr int32_t FULL_NUMBER = 1;      // holds a letter
    static constexpr int32_t SELECET_NUMBER = -3;  // selected (the layout never selects)
    static constexpr char16_t kEmptyCharacter = u'0';

    int32_t row = 0;
    int32_t column = 0;
    int32_t characterNumber = DEFAULT_NUMBER;
    char16_t character = kEmptyCharacter;

    bool isEmpty() const { return characterNumber == DEFAULT_NUMBER; }
    bool isFull() const { return characterNumber == FULL_NUMBER; }
    bool isSelected() const { return characterNumber == SELECET_NUMBER; }
    void MakeFull(char16_t letter) {
        characterNumber = FULL_NUMBER;
        character = letter;
    }
    void MakeEmpty() {
        characterNumber = DEFAULT_NUMBER;
        character = kEmptyCharacter;
    }
    void SetSelected() { characterNumber = SELECET_NUMBER; }
    void UnSetSelected() { characterNumber = DEFAULT_NUMBER; }
    // "Sel" for a selected cell, otherwise "[row:column] = letter" (UTF-8).
    std::string ToString() const;
};
