#pragma once
// The items the live events and the daily puzzle leave on hidden grid tiles: a piece of the
// daily picture, which flies to the gameplay's piece counter when its letter is revealed
// (and the grid then places the next piece), and the weekly and avatar event collectables,
// which pop up beside their tile, fade and are counted for the level. An event item returns
// to its tile invisible and turns the tile regular, so a later reveal collects nothing.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileItem.h"

#include <string>

namespace Board {
struct WeeklyEventTheme;
}

namespace WeeklyEvent {
class WeeklyEventTileButterflyAnimator;
}

namespace Board::Extras {

// What the three items share: the picture, the sparkles, the rest on the tile.
class EventTileItem : public TileItem {
public:
    static constexpr float kDimmed = 0.3f;
    static constexpr float kShowDelay = 1.0f;

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::ParticleSystem> particles;
    float shownSize = 0.75f;
    PuzzleTile2D* puzzleTile2D = nullptr;

    void Init(PuzzleTile2D* tile) override;
    void Show() override;
    void Highlight() override;
    void UnHighlight() override;
    // The tile's width in world units (the grid's tile size, else the tile's own scale).
    float TileWidth() const;
};

class DailyPuzzleTileController : public EventTileItem {
public:
    static constexpr const char* kName = "daily";
    float movingDuration = 0.6f;
    void Release(bool forWholeWord) override { (void)forWholeWord; Move(); }
    void Move();
};

// The weekly and the avatar collectable: counted, then a "+1" pops up while the item rises
// sideways towards the screen's middle and fades.
class EventCollectableTileController : public EventTileItem {
public:
    Engine::Ref<WorldLabel> textMesh;
    void Release(bool forWholeWord) override { (void)forWholeWord; Collect(); }
    void Collect();
    // Sideways offset of the pop: 1.2 tile widths, to the left for an item right of the middle.
    static float SideOffset(float worldX, float tileWidth);

protected:
    virtual void Count() = 0;
};

class WeeklyEventTileController : public EventCollectableTileController {
public:
    static constexpr const char* kName = "weekly";
    static constexpr const char* kThemeLog = "WeeklyEvent PopUp OnThemeSet {0}";
    // The butterfly drawn on the tile: it flaps while it waits and shows whole when collected.
    Engine::Ref<WeeklyEvent::WeeklyEventTileButterflyAnimator> butterfly;
    void ApplyTheme(const WeeklyEventTheme& theme);
    void Show() override;
    // The butterfly's parts dim with the picture, so a tutorial's highlight shows the tile.
    void Highlight() override;
    void UnHighlight() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Count() override;

private:
    Engine::EventToken themeToken_;
};

class AvatarEventTileController : public EventCollectableTileController {
public:
    static constexpr const char* kName = "avatar";

protected:
    void Count() override;
};

// The item of a special tile type, made on the tile (the grid's item template).
TileItem* MakeTileItem(TileType type, Engine::GameObject* tile);

}  // namespace Board::Extras
