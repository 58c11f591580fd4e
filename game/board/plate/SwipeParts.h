#pragma once
// The swipe as its parts see it. The plate letters report their touches to the swipe, the
// formed-word label asks how long the word is, and the swipe asks the plate how many letters it
// dealt. CollectingManager is the swipe and PlateSystem the plate; each part reaches the other
// through Current() and never names it, so the plate builds on the swipe and the swipe on its
// letters and label, and none of them the other way.

#include "game/board/BoardFwd.h"

#include <cstddef>

namespace Board {

class Swipe {
public:
    // The board's swipe, or null (letters made on their own).
    static Swipe* Current();

    // A press on the letter starts a swipe with it, unless the plate is blocked.
    virtual void PressLetter(PlateLetter* letter) = 0;
    // The finger entered the letter while pressed: it joins the swipe in progress.
    virtual void EnterLetter(PlateLetter* letter) = 0;
    // The finger was lifted: the swipe in progress is submitted.
    virtual void ReleaseLetters() = 0;
    // Letters in the word formed so far.
    virtual std::size_t WordLength() const = 0;

protected:
    ~Swipe() = default;
};

class SwipePlate {
public:
    // The board's plate, or null.
    static SwipePlate* Current();

    virtual int LetterCount() const = 0;

protected:
    ~SwipePlate() = default;
};

}  // namespace Board
