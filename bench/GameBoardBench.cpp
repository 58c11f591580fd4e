// The board's speed goals, headless: building the grid of a 7-word level from a warm tile
// pool (goal: under 0.3 ms median), and one gameplay frame with a full grid, a swipe in
// progress and letters in flight (goal: under 0.2 ms median).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Input.h"
#include "game/board/BoardScene.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/plate/AnimatedLetterManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <benchmark/benchmark.h>

namespace {

// Seven words of seven letters on a 7 x 7 grid: rows 0, 2, 4, 6 across and columns 0, 3, 6
// down, crossing where they meet.
Puzzle SevenWordPuzzle() {
    Puzzle p;
    p.rowCount = 7;
    p.columnCount = 7;
    p.letters = u"ABCDEFG";
    auto cell = [](int r, int c) { return static_cast<char16_t>(u'A' + (r * 7 + c) % 26); };
    for (int r : {0, 2, 4, 6}) {
        PuzzleWord w;
        w.startRow = r;
        w.isHorizontal = true;
        for (int c = 0; c < 7; ++c) w.word.push_back(cell(r, c));
        p.puzzleWords.push_back(w);
    }
    for (int c : {0, 3, 6}) {
        PuzzleWord w;
        w.startColumn = c;
        for (int r = 0; r < 7; ++r) w.word.push_back(cell(r, c));
        p.puzzleWords.push_back(w);
    }
    return p;
}

struct Board {
    Engine::World world;
    GridSystem* grid = nullptr;
    PlateSystem* plate = nullptr;
    Pool::PuzzleTilePool* pool = nullptr;

    Board() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        auto* holder = Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
        for (const ::Board::BoardEntry& entry : ::Board::BoardManagers()) {
            if (entry.objectName != "GameplayAutoStart") entry.add(Engine::GameObject::Create(entry.objectName));
        }
        holder->currentPuzzle = std::make_shared<Puzzle>(SevenWordPuzzle());
        grid = GridSystem::instance().Get();
        plate = PlateSystem::instance().Get();
        pool = Pool::PuzzleTilePool::instance().Get();
        world.StepFrames(2);
    }
    // Every tile back to the pool at once, as after a hide wave.
    void ReturnTiles() {
        for (auto& row : grid->tilesArray2D) {
            for (PuzzleTile2D* t : row) {
                if (t && !pool->IsIdle(t)) pool->Return(t);
            }
        }
    }
};

void BM_BuildSevenWordGridFromWarmPool(benchmark::State& state) {
    Board board;
    board.grid->ShowPuzzleTiles();  // warms the pool to the level's 49 cells
    board.ReturnTiles();
    for (auto _ : state) {
        board.grid->ShowPuzzleTiles();
        state.PauseTiming();
        board.ReturnTiles();
        // A level is built a second after the last one's tiles left: their animations are over.
        Engine::TweenManager::KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSevenWordGridFromWarmPool)->Unit(benchmark::kMillisecond)->ComputeStatistics("median", [](const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
});

void BM_GameplayFrameWithSwipeAndFlight(benchmark::State& state) {
    Board board;
    board.grid->ShowPuzzleTiles();
    board.plate->Show();
    board.world.StepFor(1.5);
    // A finger pressed on the plate, dragged over three letters and held there.
    auto& letters = board.plate->collectableLetters;
    Engine::Vector2 p = ::Board::AutoPlayer::ScreenPointOf(letters[0]->transform()->Position());
    Engine::Input::SimulatePointerDown(p.x, p.y);
    board.world.Step();
    for (int i = 1; i < 3; ++i) {
        p = ::Board::AutoPlayer::ScreenPointOf(letters[static_cast<size_t>(i)]->transform()->Position());
        Engine::Input::SimulatePointerMove(p.x, p.y);
        board.world.Step();
    }
    auto* flights = AnimatedLetterManager::instance().Get();
    const PuzzleWord word = PuzzleMetaData::instance()->currentPuzzle->puzzleWords[0];
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) {
            state.PauseTiming();
            flights->AnimateFoundPuzzleWord(word);  // a new flight while the last one lands
            state.ResumeTiming();
        }
        board.world.Step();
    }
}
BENCHMARK(BM_GameplayFrameWithSwipeAndFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
