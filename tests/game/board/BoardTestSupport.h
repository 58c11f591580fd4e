#pragma once
// A board built as the main scene builds it (camera, areas, pools, grid, plate, swipe, lines,
// flights, level driver) around a puzzle the test gives, with the counters, the texts and a
// small English word list; and the pointer moves a finger makes over plate letters.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/world2d/SpriteRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "game/board/BoardScene.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/model/PuzzleProviderManager.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BoardTest {

inline PuzzleWord Word(std::u16string w, int row, int column, bool horizontal, bool bonus = false) {
    PuzzleWord p;
    p.word = std::move(w);
    p.startRow = row;
    p.startColumn = column;
    p.isHorizontal = horizontal;
    p.isBonusWord = bonus;
    return p;
}

// CATS across the top, ACT down from its A; the plate holds C, A, T, S.
inline Puzzle CatsPuzzle() {
    Puzzle p;
    p.rowCount = 3;
    p.columnCount = 4;
    p.letters = u"CATS";
    p.puzzleWords = {Word(u"CATS", 0, 0, true), Word(u"ACT", 0, 1, false)};
    return p;
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        providerId_ = Engine::Resources::AddProvider(
            "boardtest/", [words = WordList()](std::string_view) -> std::optional<std::string> { return words; });
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        auto* localization = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        localization->language = "en";
        if (UseShippedSupply()) {
            // The English ready-made levels and word list, as the main scene has them.
            Lexora::AddPuzzleProviderManager(Engine::GameObject::Create("PuzzleProviderManager"));
            Lexora::AddDictionaryManager(Engine::GameObject::Create("DictionaryManager"));
            AddPuzzleMetaData(Engine::GameObject::Create("PuzzleMetaData"));
            holder = PuzzleMetaData::instance().Get();
        } else {
            Engine::GameObject* dictionaryObject = Engine::GameObject::Create("DictionaryManager", nullptr, false);
            auto* dictionary = dictionaryObject->AddComponent<Lexora::DictionaryManager>();
            dictionary->dictionaryInfos = {
                {"en", std::make_shared<DictionaryInfoAsset>("English", "boardtest/en/words", MeaningProvider())}};
            dictionaryObject->SetActive(true);
            holder = Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
        }
        ui = nullptr;
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        ui = Manager::UIManager::instance().Get();
        for (const Board::BoardEntry& entry : Board::BoardManagers()) {
            if (entry.objectName == "GameplayAutoStart") continue;
            entry.add(Engine::GameObject::Create(entry.objectName));
        }
        grid = GridSystem::instance().Get();
        plate = PlateSystem::instance().Get();
        swipe = CollectingManager::instance().Get();
        game = Manager::GameManager::instance().Get();
        tilePool = Pool::PuzzleTilePool::instance().Get();
        world.StepFrames(2);
        // The word list is read on a worker: extra words count only once it is in, which on a
        // loaded machine can take more frames than a test's first swipe waits.
        ASSERT_TRUE(TestSupport::StepUntil(world, [] {
            auto words = Lexora::DictionaryManager::CurrentDictionaryInfoAsset();
            return words && words->Loaded();
        }, 20)) << "the word list never loaded";
    }
    void TearDown() override { Engine::Resources::RemoveProvider(providerId_); }
    virtual bool UseShippedSupply() const { return false; }
    // The test word list, one word a line, and the language's word meanings (none by default).
    virtual std::string WordList() const { return "ACT\nCAT\nCATS\nSAT\nTAS"; }
    virtual std::shared_ptr<WordMeaningsProviderBase> MeaningProvider() const { return nullptr; }

    // Makes `p` the current puzzle (the level's own copy).
    void UsePuzzle(const Puzzle& p) { holder->currentPuzzle = std::make_shared<Puzzle>(p); }
    // Builds the grid of the current puzzle and lets the tiles pop in.
    void BuildGrid() {
        grid->ShowPuzzleTiles();
        world.StepFor(1.5);
    }
    PuzzleWord& Puzzled(size_t i) { return holder->currentPuzzle->puzzleWords.at(i); }
    PuzzleTile2D* Tile(int r, int c) { return grid->tilesArray2D.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)); }
    std::u16string SavedProgress() const { return PuzzleStateManager::ToProgressText(PuzzleStateManager::GetPuzzleState()); }

    // A finger over the plate: press on the first letter, drag over the rest, lift.
    static Engine::Vector2 At(const PlateLetter* letter) { return Board::AutoPlayer::ScreenPointOf(letter->transform()->Position()); }
    PlateLetter* Letter(char16_t c, int nth = 0) {
        for (PlateLetter* l : plate->collectableLetters) {
            if (l->puzzleChar == c && nth-- == 0) return l;
        }
        return nullptr;
    }
    void Press(const PlateLetter* l) {
        Engine::Vector2 p = At(l);
        Engine::Input::SimulatePointerDown(p.x, p.y);
        world.Step();
    }
    void DragTo(const PlateLetter* l) {
        Engine::Vector2 p = At(l);
        Engine::Input::SimulatePointerMove(p.x, p.y);
        world.Step();
    }
    void DragTo(Engine::Vector2 p) {
        Engine::Input::SimulatePointerMove(p.x, p.y);
        world.Step();
    }
    void Lift(Engine::Vector2 p) {
        Engine::Input::SimulatePointerUp(p.x, p.y);
        world.Step();
    }
    void Swipe(const std::u16string& word) {
        std::vector<PlateLetter*> path = Board::AutoPlayer::LettersFor(word, plate->collectableLetters);
        ASSERT_EQ(path.size(), word.size()) << "the plate cannot spell the word";
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) DragTo(path[i]);
        Lift(At(path.back()));
    }
    // Starts a level and shows its board on `p`; true once the plate is ready for a swipe. The
    // level start sets its own puzzle from the supply; this fixture has none, so the board is
    // shown straight from the test's puzzle.
    bool ShowTheLevel(const Puzzle& p) {
        game->StartGameOnNext();
        UsePuzzle(p);
        grid->ShowPuzzleTiles();
        plate->Show();
        return WaitForPlate();
    }
    void SwipeWhenReady(const std::u16string& word) {
        ASSERT_TRUE(WaitForPlate());
        Swipe(word);
    }
    // Waits until every plate letter has popped in and the swipe is free.
    bool WaitForPlate() {
        return world.StepUntil([this] {
            if (plate->collectableLetters.empty() || swipe->collectingState != CollectingState::Released) return false;
            for (PlateLetter* l : plate->collectableLetters) {
                if (l->transform()->localScale.x < l->firstScale.x * 0.99f) return false;
            }
            return true;
        }, 2000);
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    int providerId_ = 0;
    GameDataController* data = nullptr;
    PuzzleMetaData* holder = nullptr;
    Manager::UIManager* ui = nullptr;
    GridSystem* grid = nullptr;
    PlateSystem* plate = nullptr;
    CollectingManager* swipe = nullptr;
    Manager::GameManager* game = nullptr;
    Pool::PuzzleTilePool* tilePool = nullptr;
};

}  // namespace BoardTest
