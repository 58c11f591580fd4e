#pragma once
// The board's part of the main scene: the camera that looks at the board, the gameplay
// background, the gameplay canvas with the grid and plate areas and the formed-word label,
// the three pools, the grid, the plate with its swipe and lines, the flying letters and the
// level driver, in their creation order; and the hooks by which the foundation and the
// puzzle supply reach the board.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/board/BoardFwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Board {

// The board's view: it keeps the grid and plate areas fitted to the screen's shape (stacked
// on a phone, side by side on a wide screen, both above the banner ad unless ads are removed)
// and the background covering the camera's view, and has the grid and the plate measure again
// whenever the screen changes or ads are removed.
class BoardView : public Engine::Behaviour {
public:
    static constexpr float kOrthographicSize = 5;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> veil;
    Engine::Ref<Engine::RectTransform> puzzleArea;
    Engine::Ref<Engine::RectTransform> plateArea;
    Engine::Ref<Engine::RectTransform> wordHolder;
    Engine::Ref<CollectedWord> collectedWord;
    Engine::Ref<Engine::Text> measuringText;
    Engine::Ref<Engine::GameObject> animatedArea;

    static BoardView* Current();
    // Places the areas for the current screen and, when anything moved, re-measures.
    void Fit();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    uint64_t screenVersion_ = 0;
    int width_ = 0, height_ = 0;
    bool adsRemoved_ = false;
};

// One board object of the main scene: the name of its object and how it is filled.
struct BoardEntry {
    std::string objectName;
    void (*add)(Engine::GameObject* object);
};
// The board's managers in creation order, for the main scene.
const std::vector<BoardEntry>& BoardManagers();

}  // namespace Board
