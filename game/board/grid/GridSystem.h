#pragma once
// The crossword grid of a level. It measures the screen area given to the grid, lays the
// current puzzle out in square tiles centred in that area, fills every cell with a tile from
// the tile pool, writes the words' letters into their tiles, restores the level's saved
// progress, and at the end of a level sends the tiles away in a diagonal wave. It also
// reveals letters for the boosters, completes words whose letters are all revealed (the
// scan), plays the hints and highlights, and turns the tiles' taps off while a screen covers
// the board.
//
// Crossing tiles are one object: `tiles` holds such a tile once per word through it, and
// `tilesDic` has it in both words' lists; code that needs each tile once takes the distinct
// tiles of `tiles`.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileGrid.h"
#include "game/board/grid/TileTypes.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/Puzzle.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PuzzleStateMap;

class GridSystem : public SingletonBehaviour<GridSystem>, public Board::TileGrid {
public:
    static constexpr float kGap = 0.03f;
    static constexpr float kHideDistance = 3;
    static constexpr float kTutorialDelay = 1;
    static constexpr float kFoundLetterStep = 0.04f;
    static constexpr const char* kScanLog = "AnimateFoundWordsAfterScan birazdan checkgameover cagrilacak {}";
    static constexpr const char* kDictionaryEvent = "c_dictionary_puzzle";

    // The result of the layout maths: one square side and the centre of every cell.
    struct Layout {
        float side = 0;
        // [row][column], row 0 at the top.
        std::vector<std::vector<Engine::Vector2>> positions;
    };
    // The grid's layout for R rows and C columns in a W x H area whose top-left corner is
    // `topLeft`, in single precision as the game has always computed it.
    static Layout ComputeLayout(int rows, int columns, float width, float height, Engine::Vector2 topLeft);
    // Parachutes for a count of tiles: 2 below 10, 3 below 15, 4 below 20, else 5.
    static int ParachutesForTileCount(int tileCount);


    // Class-wide: a word completed by revealed letters (not by a swipe).
    static Engine::Event<const PuzzleWord&>& WordFound();

    // Editor-set: the screen area of the grid.
    Engine::Ref<Engine::RectTransform> puzzleArea;

    std::array<Engine::Vector2, 4> corners{};
    float tileContainerWidth = 0;
    float tileContainerHeight = 0;
    Engine::Vector2 tileSize{};
    std::vector<std::vector<PuzzleTile2D*>> tilesArray2D;
    std::vector<std::vector<Engine::Vector2>> tilesPositions2D;
    std::vector<PuzzleTile2D*> tiles;
    std::map<std::u16string, std::vector<PuzzleTile2D*>> tilesDic;
    // The puzzle shown: the puzzle holder's current puzzle (shared, so found flags are one).
    std::shared_ptr<Puzzle> puzzle;

    // Building and leaving.
    void SetGridLayoutDimensions();
    void SetGridLayout();
    void ShowPuzzleTiles();
    void HidePuzzleTiles();
    void MarkAsFound(const std::u16string& word);
    // Each covered tile once, in the order of `tiles`.
    std::vector<PuzzleTile2D*> DistinctTiles() const;
    // Whether the tile is still on the grid (not yet given back to the pool at a level's end).
    bool OnGrid(const PuzzleTile2D* tile) const;

    // Reveal and scan.
    void ScanForFoundWords() override;
    PuzzleTile2D* FindTileForSingleRandomBooster() const;
    PuzzleTile2D* FindTileForSingleRandomBoosterTutorial() const;
    std::vector<PuzzleTile2D*> FindTilesForMultipleRandomBooster(int maxCount) const;
    std::vector<PuzzleTile2D*> FindTilesForMultipleRandomBooster1(int freeCount) const;
    int GetMultipleRandomBoosterCount(std::optional<int> tileCount = std::nullopt) const;

    // Highlights.
    void HighlightWordForLast(const std::u16string& word);
    void HighlightWordForAlreadyFound(const PuzzleWord& puzzleWord);
    void HighlightWordForHammerBooster();
    void UnHighlightWordForHammerBooster(PuzzleTile2D* exceptTile = nullptr) override;
    void HighlightWordForHowToTutorial(const std::u16string& word);
    void UnHighlightWordForHowToTutorial(const std::u16string& word);
    void HighlightEventTiles(TileType tileType);
    void UnHighlightEventTiles(TileType tileType);

    // Taps on the tiles: take and release the caller's hold on them; the tiles answer taps
    // while nobody holds them.
    void DisableClick(Manager::InputHold& hold);
    void EnableClick(Manager::InputHold& hold);
    bool IsClickEnabled() const override { return clickEnabled_; }

    // A found tile was tapped: the dictionary for its found words.
    void OpenDictionaryInGame(const PuzzleTile2D& tile) override;
    Engine::Vector2 TileSize() const override { return tileSize; }
    // Whether a running scan has claimed the word and not marked it found yet.
    bool IsClaimedByScan(const std::u16string& word) const;

    // Debug: the saved progress as one log line.
    static std::string PrintSavedPuzzle(const PuzzleStateMap& progress);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RestoreProgress(const PuzzleStateMap& progress);
    void SetTileCollidersEnabled(bool enabled);
    Engine::Routine AnimateFoundWordsAfterScan(std::vector<std::u16string> words);

    bool clickEnabled_ = true;
    Engine::EventToken holdsChanged_;
    std::vector<std::u16string> claimed_;
};
