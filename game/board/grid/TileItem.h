#pragma once
// A special item resting on a grid tile until the tile's letter is revealed: the bonus coin,
// the daily-puzzle piece, the weekly and avatar event collectables. The tile makes it from
// the grid's template of its type, finds it among its children and tells it when to show,
// leave and dim; what an item does when it leaves belongs to its event.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileTypes.h"

#include <functional>
#include <optional>

namespace Board {

class TileItem : public Engine::Behaviour {
public:
    TileType type = TileType::Regular;

    virtual void Init(PuzzleTile2D* tile) { (void)tile; }
    virtual void Show() {}
    // The letter under it is being revealed: a bonus or daily item flies off (Move), an event
    // collectable is collected (Collect). `forWholeWord` is true for a found word.
    virtual void Release(bool forWholeWord) { (void)forWholeWord; }
    virtual void Highlight() {}
    virtual void UnHighlight() {}
};

// The coin on a tile of a bonus word: pops in with the tile, flies up and fades when the
// letter is revealed.
class BonusTileController : public TileItem {
public:
    static constexpr const char* kName = "bonus";
    Engine::Ref<Engine::SpriteRenderer> picture;
    // Raised as the letter is revealed, before the coin flies (the coin is credited here),
    // and when it has left its tile.
    std::function<void(bool forWholeWord)> onReleased;
    std::function<void(bool forWholeWord)> onMoved;
    // Where the coin lands (world point), when the currency bar is there; else it rises and fades.
    std::function<std::optional<Engine::Vector3>()> landing;

    static BonusTileController* Create(Engine::GameObject* tile);

    void Init(PuzzleTile2D* tile) override;
    void Show() override;
    void Release(bool forWholeWord) override;
    void Highlight() override;
    void UnHighlight() override;
    void Move(bool forWholeWord) { Release(forWholeWord); }
};

}  // namespace Board
