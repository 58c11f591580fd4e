#pragma once
// The grid as its tiles see it: what a tile asks of the grid it lies on (the tile size, whether
// taps are held, the scan, the dictionary, the hammer's highlight) and the grid's hooks into
// features built elsewhere, which the tiles call too. GridSystem is the grid; a tile reaches it
// through Current() and never names it, so the grid builds on its tiles and not the other way.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileTypes.h"

#include <functional>
#include <string>
#include <vector>

struct PuzzleWord;

namespace Board {

class TileGrid {
public:
    // What the grid uses of features built elsewhere. Their owners install these; one left
    // unset is skipped (the dictionary opener, the tutorials and the special tiles then do
    // nothing).
    struct Services {
        std::function<void()> showDictionaryButton;                       // DictionaryButton.Show
        std::function<bool()> hasMeaningProvider;                         // DictionaryManager.HasMeaningProvider
        std::function<void(std::vector<std::u16string>)> openDictionary;  // DictionaryScreenManager.OpenScreen
        std::function<void(bool hadProgress)> setDailyPuzzleTiles;  // SetDailyPuzzleTile / ...First
        std::function<void()> setEventTiles;                        // SetEventTiles
        std::function<void()> decideAndShowGameplayNotifications;
        std::function<void()> decideAndShowGameplayTutorials;
        std::function<void(int level)> checkAndShowGameplayPopup;       // GameplayPopupManager
        std::function<void(const PuzzleWord&)> onWordFoundCollectable;  // the tournament collectable
        // The hammer booster: tutorial, panel and hit animation.
        std::function<bool()> isHammerTutorialActive;
        std::function<void()> stopHammerTutorial;
        std::function<void(PuzzleTile2D*)> closeHammerPanel;
        std::function<void(PuzzleTile2D*)> playHammerHit;  // its hit calls AnimateForHammerBooster
        std::function<void()> disableHammerButton;
        // After the last parachute: hide the parachutes, bring the buttons back.
        std::function<void()> afterLastParachute;
        // The item template of a special tile type; unset: the built-in bonus coin, no other item.
        std::function<TileItem*(TileType, Engine::GameObject* tile)> makeItem;
    };
    static Services& Hooks();

    // The grid on the board, or null (tiles made on their own).
    static TileGrid* Current();

    virtual Engine::Vector2 TileSize() const = 0;
    virtual bool IsClickEnabled() const = 0;
    // Completes the words whose letters are all revealed.
    virtual void ScanForFoundWords() = 0;
    // A found tile was tapped: the dictionary for its found words.
    virtual void OpenDictionaryInGame(const PuzzleTile2D& tile) = 0;
    virtual void UnHighlightWordForHammerBooster(PuzzleTile2D* exceptTile) = 0;

protected:
    ~TileGrid() = default;
};

}  // namespace Board
