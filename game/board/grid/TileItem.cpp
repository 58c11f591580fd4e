/*
 * Makes the bonus coin that rests on a grid tile and carries it from creation to removal. The coin
 * starts as a child of its tile at zero scale, pops in on Show, and changes only its alpha while
 * the tile is highlighted. Release reports the credit, detaches the coin from the tile, then sends
 * it to the landing point or, without one, up into a fade. Show and Release first kill the tweens
 * on the transform, so a pending pop-in cannot go on scaling a coin that is leaving.
 */
#include "game/board/grid/TileItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/MotionPath.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/core/data/GameConstants.h"

namespace Board {

namespace {
// In tile units: the coin covers 0.42 of the tile and sits 0.30 right and up, so its far edges
// reach 0.30 + 0.21 = 0.51 from its parent's origin.
constexpr float kCoinSize = 0.42f;
constexpr Engine::Vector3 kCoinRest{0.30f, 0.30f, 0};
constexpr float kDimmed = 0.3f;
}  // namespace

BonusTileController* BonusTileController::Create(Engine::GameObject* tile) {
    Engine::GameObject* object = Engine::GameObject::Create(kName, tile, false);
    auto* picture = object->AddComponent<Engine::SpriteRenderer>();
    picture->sprite = Art::Bonus;
    picture->size = Engine::Vector2{1, 1};
    picture->color = Palette::BonusBadge;
    picture->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    picture->sortingOrder = 12;
    auto* item = object->AddComponent<BonusTileController>();
    item->type = TileType::Bonus;
    item->picture = Engine::Ref<Engine::SpriteRenderer>(picture);
    object->transform()->localPosition = kCoinRest;
    object->transform()->localScale = {0, 0, 1};
    // Activated last, once the picture, type and zero scale are set, so the coin never shows at
    // full size before Show.
    object->SetActive(true);
    return item;
}

void BonusTileController::Init(PuzzleTile2D*) { transform()->localScale = {0, 0, 1}; }

void BonusTileController::Show() {
    Engine::TweenManager::Kill(transform());
    // The delay equals the duration, so the coin is at full size two show times after the call.
    Engine::TweenScale(transform(), Engine::Vector3{kCoinSize, kCoinSize, 1}, GameConstants::PuzzleTileShowAnimTime)
        .SetEase(Engine::Ease::OutBack)
        .SetDelay(GameConstants::PuzzleTileShowAnimTime);
}

void BonusTileController::Release(bool forWholeWord) {
    if (onReleased) onReleased(forWholeWord);
    Engine::TweenManager::Kill(transform());
    // Leaves the tile but keeps its world pose, so the coin can finish its flight whatever happens
    // to the tile. From here localScale is the world scale.
    transform()->SetParent(nullptr, true);
    // The callback holds its own copy of onMoved and a reference it checks, so it needs nothing
    // from this component when it runs and skips the destroy if the object has already gone.
    Engine::Ref<Engine::GameObject> self(gameObject());
    auto moved = onMoved;
    auto done = [self, moved, forWholeWord] {
        if (moved) moved(forWholeWord);
        if (Engine::GameObject* o = self.Get()) Engine::GameObject::Destroy(o);
    };
    if (std::optional<Engine::Vector3> target = landing ? landing() : std::nullopt) {
        // One tile size up and right, then a curve to the coin counter, shrinking on the way.
        const Engine::Vector3 from = transform()->Position();
        // The lift follows the coin's scale: at a world scale of 0.42 it rises 0.42 and moves 0.42
        // to the right.
        const Engine::Vector3 lift = from + Engine::Vector3{transform()->localScale.x, transform()->localScale.y, 0};
        Engine::Sequence flight = Engine::Sequence::Create();
        flight.Append(Engine::TweenMove(transform(), lift, 0.2f));
        flight.AppendInterval(0.05f);
        Engine::PathOptions path;
        path.type = Engine::PathType::CubicBezier;
        const Engine::Vector3 to{target->x, target->y, 0};
        flight.Append(Engine::TweenPath(transform(), {Engine::Vector3{lift.x, to.y, 0}, Engine::Vector3{to.x, lift.y, 0}, to},
                                        GameConstants::AnimTime_500_ms, path)
                          .SetEase(Engine::Ease::InOutSine));
        flight.Join(Engine::TweenScale(transform(), Engine::Vector3{0.2f, 0.2f, 1}, GameConstants::AnimTime_500_ms));
        flight.AppendInterval(0.2f);
        flight.OnComplete(done);
        flight.SetLink(gameObject());
        return;
    }
    Engine::Vector3 to = transform()->Position() + Engine::Vector3{0, 1.5f, 0};
    Engine::TweenMove(transform(), to, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutQuad);
    // Rise and fade last equally long, so the end of the fade stands for both and carries the
    // shared callback.
    if (Engine::SpriteRenderer* p = picture.Get()) {
        Engine::TweenFade(p, 0, GameConstants::AnimTime_500_ms).OnComplete(done);
    } else {
        Engine::GameObject::Destroy(gameObject());
    }
}

// Dims the coin. Only alpha changes, so the badge colour is intact when UnHighlight sets alpha
// back to 1.
void BonusTileController::Highlight() {
    if (Engine::SpriteRenderer* p = picture.Get()) p->color.a = kDimmed;
}

void BonusTileController::UnHighlight() {
    if (Engine::SpriteRenderer* p = picture.Get()) p->color.a = 1;
}

}  // namespace Board
