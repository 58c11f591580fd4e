#pragma once
// One cell of the crossword grid: a square, a letter that shows once the cell is found, a
// highlight layer for the hints and boosters, a touch area, and at most one special item
// resting on it until its letter is revealed. The grid takes tiles from the tile pool, sets
// them up for the words that pass through them and plays their animations; a tile where two
// words cross is one object holding both words and both letter indexes.
//
// The tile object is scaled to the grid's tile size, so its parts are one unit across.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileTypes.h"

#include <string>
#include <vector>

class PuzzleTile2D : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    // Sound clips of a found letter, by resource path; letters of a word cycle through them.
    static constexpr const char* kDefaultFoundClip = "Sounds/UI_Collect";
    static constexpr const char* kParachuteFitClip = "Sounds/SFX_UI_Seri5_Parachute_Place";
    static constexpr float kLampScale = 1.5f;
    static constexpr float kDimmedAlpha = 0.3f;

    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<Engine::SpriteRenderer> booster;
    Engine::Ref<Board::WorldLabel> letterText;
    Engine::Ref<Engine::BoxCollider2D> _collider2D;

    char16_t letter = u' ';
    PuzzleTileState state = PuzzleTileState::NotFound;
    std::vector<std::u16string> puzzleWordStrings;
    int row = 0, column = 0;
    std::vector<int> characterIndexes;
    std::vector<std::string> clips{kDefaultFoundClip};
    std::string parachuteFitClip = kParachuteFitClip;
    Engine::Vector2 tileSize{1, 1};
    TileType tileType = TileType::Regular;

    // Makes a tile object with its parts (the pool's template), inactive, under `parent`.
    static PuzzleTile2D* Create(Engine::GameObject* parent);

    // Set-up for one word through the tile; a crossing tile gets one call per word.
    void Set(int charIndex, const std::u16string& word, int row, int column, float sizeX, float sizeY,
             TileType tileType);
    void ShowForLoadPuzzle(float delay);
    void MarkAsReleasedForInitialShow();
    void MarkAsFoundForInitialShow();
    void AnimateFoundTile(int charIndex);
    void PlaySound(int charIndex);
    // After `delay`, fades and sinks `moveDistance` world units, then goes back to the pool.
    void Hide(float moveDistance, float delay);
    void ResetTile();

    // The special item.
    void HandleTileType();
    void ShowTileType();
    void ReleaseTileType(bool forWholeWord);
    void ResetTileType();
    void HighlightForTutorialTileType();
    void UnHighlightForTutorialTileType();
    void SetTileTypeAndShow(TileType type);
    // The item of the tile's type among its children, or null.
    Board::TileItem* Item() const;

    void EnableClick();
    void DisableClick();
    bool IsClickEnabled() const;

    // Reveals and highlights used by the boosters and hints.
    void PlayFeedBacksForSingleRandomBooster();
    void HighlightForHammerBooster(float delay);
    void UnHighlightForHammerBooster(float delay);
    void ReleaseForHammerBooster();
    // Records the letter a hammer's hit reveals in the level's progress; the hit's transaction
    // saves it together with the charge.
    void StoreHammerReveal();
    // Shows the hit: the tile pulses and then shows the letter stored at the blow.
    void AnimateForHammerBooster();
    void ReleaseForMultipleBooster(bool isLast);
    void HighlightForLastWord(float delay);
    void HighlightForAlreadyFoundTile(Engine::Color color, bool isHorizontal);
    void HighlightForHowToPlayTutorial();
    void UnHighlightForHowToPlayTutorial();
    void HighlightForTutorial();
    void UnHighlightForTutorial();

    // Whether the letter shows, and its colour (for tests and screenshots).
    bool IsLetterShown() const;
    Engine::Color LetterColor() const;

    void OnPointerDown(Engine::PointerEventData& data) override;

private:
    void OnClick();
    void ShowLetter(Engine::Color color);
    void KillAnimations();
    void SetBackgroundAlpha(float alpha, float duration);
    void SetLetterAlpha(float alpha, float duration);
};
