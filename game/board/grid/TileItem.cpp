#include "game/board/grid/TileItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/core/data/GameConstants.h"

namespace Board {

namespace {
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
    object->SetActive(true);
    return item;
}

void BonusTileController::Init(PuzzleTile2D*) { transform()->localScale = {0, 0, 1}; }

void BonusTileController::Show() {
    Engine::TweenManager::Kill(transform());
    Engine::TweenScale(transform(), Engine::Vector3{kCoinSize, kCoinSize, 1}, GameConstants::PuzzleTileShowAnimTime)
        .SetEase(Engine::Ease::OutBack)
        .SetDelay(GameConstants::PuzzleTileShowAnimTime);
}

void BonusTileController::Release(bool forWholeWord) {
    Engine::TweenManager::Kill(transform());
    transform()->SetParent(nullptr, true);
    Engine::Vector3 to = transform()->Position() + Engine::Vector3{0, 1.5f, 0};
    Engine::Ref<Engine::GameObject> self(gameObject());
    auto moved = onMoved;
    Engine::TweenMove(transform(), to, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutQuad);
    if (Engine::SpriteRenderer* p = picture.Get()) {
        Engine::TweenFade(p, 0, GameConstants::AnimTime_500_ms).OnComplete([self, moved, forWholeWord] {
            if (moved) moved(forWholeWord);
            if (Engine::GameObject* o = self.Get()) Engine::GameObject::Destroy(o);
        });
    } else {
        Engine::GameObject::Destroy(gameObject());
    }
}

void BonusTileController::Highlight() {
    if (Engine::SpriteRenderer* p = picture.Get()) p->color.a = kDimmed;
}

void BonusTileController::UnHighlight() {
    if (Engine::SpriteRenderer* p = picture.Get()) p->color.a = 1;
}

}  // namespace Board
