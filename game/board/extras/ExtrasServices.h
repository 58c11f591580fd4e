#pragma once
// What the jar, the dictionary button, the praise, the tile items and the special tiles use
// of features that sit above the board or are not built yet: the tutorial overlay, the
// currency bar, the live events, the daily puzzle, the leaderboard, the tournament and the
// welcome gift. The composition installs them in each world; an unset one is skipped and a
// query reads the default written beside it (no event running, no tutorial shown).

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace Board {

// The week's theme of the weekly event, as far as the board shows it.
struct WeeklyEventTheme {
    std::string CollectableSprite;     // the collectable's picture
    std::string spriteFontAssetIndex;  // its sprite name in the text font
    // The butterfly's parts the tile flaps (empty: the tile keeps its own).
    std::string LeftWingSprite;
    std::string RightWingSprite;
    std::string BodySprite;
};

struct ExtrasServices {
    // The one-step tutorial overlay.
    std::function<void(Engine::RectTransform* target, std::string text, float delay)> openTutorialForButton;
    std::function<void(std::string text, float delay)> openTutorialForDictionary;
    std::function<void(std::string text, std::function<void()> opened, std::function<void()> closed, bool darkBackdrop,
                       float verticalPosition)>
        openTutorialForOnlyInfo;
    // The how-to-play tutorial dims the other elements while an info tutorial points at tiles.
    std::function<void()> disableOtherElements;
    std::function<void()> enableOtherElements;

    // The currency bar: credit coins at once and fly their icons from a screen point.
    std::function<void(int coins, Engine::Vector3 from)> animateForExtraWordsGiftBox;
    // The bar's coin icon (screen point and size in pixels), where a bonus coin lands.
    std::function<std::optional<std::pair<Engine::Vector3, Engine::Vector2>>()> coinIcon;
    // The bar's coin counter shows a new balance.
    std::function<void(int credit)> showCoinCredit;

    // The weekly event (default: not running).
    std::function<bool()> weeklyEventActive;
    std::function<int()> weeklyCollectedInLevel;
    std::function<void(int)> setWeeklyCollectedInLevel;
    std::function<std::optional<WeeklyEventTheme>()> weeklyTheme;
    std::function<Engine::EventToken(std::function<void(const WeeklyEventTheme&)>)> subscribeWeeklyThemeSet;
    // The avatar event (default: not running).
    std::function<bool()> avatarEventActive;
    std::function<bool()> avatarEventFull;
    std::function<int()> avatarCollectedInLevel;
    std::function<void(int)> setAvatarCollectedInLevel;  // kept in the store by the event

    // The daily puzzle: one more piece collected; the piece counter's screen point; a piece
    // reached the counter.
    std::function<void()> addPuzzlePiece;
    std::function<std::optional<Engine::Vector3>()> puzzlePieceCounter;
    std::function<void()> puzzlePieceLanded;
    // Feature notices over gameplay: each tells whether it will show.
    std::function<bool()> leaderboardGameplayNotification;
    std::function<bool()> dailyPuzzleGameplayNotification;

    // The tournament (default: not counting).
    std::function<bool()> tournamentActiveInLevel;
    std::function<int()> tournamentCollectedInLevel;
    std::function<void(int)> setTournamentCollectedInLevel;
    std::function<std::string()> tournamentTutorialText;

    // The welcome gift screen.
    std::function<void()> openWelcomeGift;

    static ExtrasServices& Services();
};

}  // namespace Board
