/*
 * Builds the items of special grid tiles and plays their life on the tile: Init sets an item on
 * its tile at zero scale, Show grows it, and a release counts it and sends it off. The daily piece
 * destroys itself after its flight, while an event collectable is put back on its tile through
 * Init. Counters, themes and screen positions are reached through the hooks of ExtrasServices, and
 * a hook is tested before it is called because it may be unset. The weekly item also carries a
 * butterfly made of separate sprites, which has to follow the item's dimming, theme and
 * collection.
 */
#include "game/board/extras/EventTileItems.h"

#include "game/board/extras/WeeklyEventTileButterflyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/MotionPath.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"

namespace Board::Extras {
namespace {

using Engine::GameObject;

// Empty when there is no position or no main camera, which leaves the fallback to the caller. z is
// forced to 0 so that the target lies in the plane of the flight's control points.
std::optional<Engine::Vector3> ScreenToWorld(std::optional<Engine::Vector3> screen) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!screen || !camera) return std::nullopt;
    Engine::Vector3 world = camera->ScreenToWorldPoint(*screen);
    world.z = 0;
    return world;
}

// A picture that is gone reads as fully transparent, so a fade still running over it has a value
// to work with.
float AlphaOf(const Engine::Ref<Engine::SpriteRenderer>& sprite) {
    const Engine::SpriteRenderer* s = sprite.Get();
    return s ? s->color.a : 0.0f;
}

void SetAlpha(const Engine::Ref<Engine::SpriteRenderer>& sprite, float alpha) {
    if (Engine::SpriteRenderer* s = sprite.Get()) s->color.a = alpha;
}

}  // namespace

// --- shared ---

float EventTileItem::TileWidth() const {
    // A grid whose tile size is still zero is passed over. With neither grid nor tile the width is
    // 1, so offsets built from it do not collapse to zero.
    if (GridSystem* grid = GridSystem::instance().Get(); grid && grid->tileSize.x > 0) return grid->tileSize.x;
    return puzzleTile2D ? puzzleTile2D->transform()->localScale.x : 1.0f;
}

// Serves both a new item and one that Collect() brings back, so it resets whatever a collection
// changed: parent, position, scale, alpha and sparkles. With a null tile the item keeps its
// present parent.
void EventTileItem::Init(PuzzleTile2D* tile) {
    puzzleTile2D = tile;
    if (tile) {
        transform()->SetParent(tile->transform(), false);
        transform()->localPosition = {0, 0, 0};
    }
    // Zero scale is what hides the item until Show(); the alpha is already back at 1.
    transform()->localScale = {0, 0, 1};
    SetAlpha(spriteRenderer, 1);
    if (Engine::ParticleSystem* p = particles.Get()) p->Stop();
}

void EventTileItem::Show() {
    // Stops an earlier scale tween, which would otherwise pull against the new one.
    Engine::TweenManager::Kill(transform());
    Engine::Ref<EventTileItem> self(this);
    Engine::TweenScale(transform(), Engine::Vector3{shownSize, shownSize, 1}, GameConstants::AnimTime_300_ms)
        .SetEase(Engine::Ease::OutBack)
        .SetDelay(kShowDelay)
        .OnComplete([self] {
            // Sparkles start only when the picture has reached its size, more than a second after
            // the call because of the 1 second delay.
            if (EventTileItem* item = self.Get()) {
                if (Engine::ParticleSystem* p = item->particles.Get()) p->Play();
            }
        });
}

void EventTileItem::Highlight() {
    // The highlight is meant for the tile beneath: the item fades to 0.3 so that it does not cover
    // it.
    SetAlpha(spriteRenderer, kDimmed);
}

void EventTileItem::UnHighlight() { SetAlpha(spriteRenderer, 1); }

// --- the daily piece ---

void DailyPuzzleTileController::Move() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    // Counted before the flight, so a flight cut short does not lose the piece.
    if (hooks.addPuzzlePiece) hooks.addPuzzlePiece();
    // The delayed growth from Show() may still be waiting and would fight the shrinking below.
    Engine::TweenManager::Kill(transform());
    // Leaves the tile but keeps its world position, since the path below is given in world
    // coordinates.
    transform()->SetParent(nullptr, true);
    std::optional<Engine::Vector3> target = ScreenToWorld(hooks.puzzlePieceCounter ? hooks.puzzlePieceCounter() : std::nullopt);
    const Engine::Vector3 from = transform()->Position();
    // Without a counter to aim at, the piece rises straight up by 2.5 tile widths: with tiles 0.8
    // wide, by 2 units.
    const Engine::Vector3 to = target.value_or(from + Engine::Vector3{0, 2.5f * TileWidth(), 0});
    Engine::Ref<GameObject> self(gameObject());
    Engine::Sequence flight = Engine::Sequence::Create();
    flight.AppendInterval(0.05f);
    Engine::PathOptions path;
    path.type = Engine::PathType::CubicBezier;
    // The points are two controls and then the end. From (0, 0) to (3, 5) the controls are (0, 5)
    // and (3, 0), an S-curve that both leaves and arrives vertically.
    flight.Append(Engine::TweenPath(transform(), {Engine::Vector3{from.x, to.y, 0}, Engine::Vector3{to.x, from.y, 0}, to},
                                    movingDuration, path)
                      .SetEase(Engine::Ease::InOutSine));
    flight.Join(Engine::TweenScale(transform(), Engine::Vector3{0.3f, 0.3f, 1}, movingDuration));
    // Runs on landing, ahead of the closing pause: the counter hears of this piece before the next
    // one is placed.
    flight.AppendCallback([] {
        if (const auto& landed = ExtrasServices::Services().puzzlePieceLanded) landed();
        SpecialTiles::SetDailyPuzzleTile(true);
    });
    // The piece rests on the counter for a moment before it is destroyed. With the default
    // duration the whole run takes 0.05 + 0.6 + 0.2 = 0.85 seconds.
    flight.AppendInterval(0.2f);
    flight.OnComplete([self] {
        if (GameObject* o = self.Get()) GameObject::Destroy(o);
    });
    flight.SetLink(gameObject());
}

// --- the event collectables ---

float EventCollectableTileController::SideOffset(float worldX, float tileWidth) {
    const float offset = 1.2f * tileWidth;
    // With tiles 1 wide, an item at x = 2 moves by -1.2 and one at x = -2 by +1.2. An item exactly
    // in the middle goes right.
    return worldX > 0 ? -offset : offset;
}

void EventCollectableTileController::Collect() {
    // Comes before the animation, so the count stands even if the pop is cut short. The weekly
    // item also switches its butterfly over for collecting in this call.
    Count();
    const float width = TileWidth();
    const Engine::Vector3 at = transform()->Position();
    const float side = SideOffset(at.x, width);
    PuzzleTile2D* tile = puzzleTile2D;
    // Done now and not when the pop ends, so that a reveal during the animation already finds a
    // regular tile.
    if (tile) tile->tileType = TileType::Regular;
    Engine::TweenManager::Kill(transform());
    // Out of the tile with its world position kept, so the tile's own movement or scaling does not
    // disturb the pop. Init() attaches it again at the end.
    transform()->SetParent(nullptr, true);
    if (Engine::ParticleSystem* p = particles.Get()) p->Stop();
    WorldLabel* label = textMesh.Get();
    Engine::Ref<WorldLabel> labelRef(label);
    Engine::Transform* labelTransform = label ? label->transform() : nullptr;
    // The label is optional. It starts clear and at half size, and the first 0.25 seconds bring it
    // to full.
    if (label) {
        label->SetVisible(true);
        label->SetAlpha(0);
        labelTransform->localScale = {0.5f, 0.5f, 1};
    }
    Engine::Ref<EventCollectableTileController> self(this);
    auto fadeLabel = [labelRef](float to, float time) {
        return Engine::Tween::To([labelRef] { return labelRef ? labelRef->Alpha() : 0.0f; },
                                 [labelRef](float a) { if (labelRef) labelRef->SetAlpha(a); }, to, time);
    };
    // The fade holds its own Ref to the picture and so does not need the item itself.
    Engine::Ref<Engine::SpriteRenderer> picture = spriteRenderer;
    Engine::Sequence pop = Engine::Sequence::Create();
    if (label) {
        pop.Append(fadeLabel(1.0f, 0.25f));
        pop.Join(Engine::TweenScale(labelTransform, Engine::Vector3{1, 1, 1}, 0.25f).SetEase(Engine::Ease::OutBack));
    }
    Engine::PathOptions path;
    path.type = Engine::PathType::CubicBezier;
    const Engine::Vector3 to{at.x + side, at.y + 2 * width, at.z};
    // Both controls lie at the top: an item at (2, 0) with tiles 1 wide ends at (0.8, 2) by way of
    // (2, 2) and (0.8, 2), so it climbs first and then bends sideways. The joins below fade label
    // and picture over the same half second.
    pop.Append(Engine::TweenPath(transform(), {Engine::Vector3{at.x, to.y, at.z}, Engine::Vector3{to.x, to.y, at.z}, to}, 0.5f, path));
    if (label) pop.Join(fadeLabel(0.0f, 0.5f));
    pop.Join(Engine::Tween::To([picture] { return AlphaOf(picture); }, [picture](float a) { SetAlpha(picture, a); }, 0.0f, 0.5f));
    pop.AppendInterval(0.5f);
    // Reached after 0.25 + 0.5 + 0.5 = 1.25 seconds, or 1 second without a label. Init() restores
    // full alpha but also zero scale, so the item stays unseen until another Show(). It does not
    // touch the label, which is cleared separately.
    pop.OnComplete([self, tile] {
        if (EventCollectableTileController* item = self.Get()) {
            item->Init(tile);
            if (WorldLabel* l = item->textMesh.Get()) l->SetAlpha(0);
        }
    });
    pop.SetLink(gameObject());
}

void WeeklyEventTileController::OnEnable() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    // Later themes arrive through the subscription; one that was set before this item was enabled
    // is fetched below. Both routes are needed, as either order can occur.
    if (hooks.subscribeWeeklyThemeSet) {
        Engine::Ref<WeeklyEventTileController> self(this);
        themeToken_ = hooks.subscribeWeeklyThemeSet([self](const WeeklyEventTheme& theme) {
            if (WeeklyEventTileController* item = self.Get()) item->ApplyTheme(theme);
        });
    }
    if (hooks.weeklyTheme) {
        if (std::optional<WeeklyEventTheme> theme = hooks.weeklyTheme()) ApplyTheme(*theme);
    }
}

// Giving up the token ends the subscription made in OnEnable().
void WeeklyEventTileController::OnDisable() { themeToken_ = {}; }

void WeeklyEventTileController::ApplyTheme(const WeeklyEventTheme& theme) {
    Engine::Log::InfoF(kThemeLog, theme.CollectableSprite);
    // A theme without a collectable picture is ignored as a whole, its wings and body included.
    if (theme.CollectableSprite.empty()) return;
    if (Engine::SpriteRenderer* s = spriteRenderer.Get()) s->sprite = theme.CollectableSprite;
    WeeklyEvent::WeeklyEventTileButterflyAnimator* b = butterfly.Get();
    if (!b) return;
    const std::pair<Engine::SpriteRenderer*, const std::string*> parts[] = {
        {b->LeftWing.Get(), &theme.LeftWingSprite}, {b->RightWing.Get(), &theme.RightWingSprite}, {b->body.Get(), &theme.BodySprite}};
    // An empty name leaves that part with the picture it has, so a theme may replace only some
    // parts.
    for (const auto& [part, sprite] : parts)
        if (part && !sprite->empty()) part->sprite = *sprite;
}

// The base class changes only the item's own picture; the wings and body are separate sprites and
// must be set along with it, here and in UnHighlight().
void WeeklyEventTileController::Highlight() {
    EventTileItem::Highlight();
    if (WeeklyEvent::WeeklyEventTileButterflyAnimator* b = butterfly.Get()) b->SetAlpha(kDimmed);
}

void WeeklyEventTileController::UnHighlight() {
    EventTileItem::UnHighlight();
    if (WeeklyEvent::WeeklyEventTileButterflyAnimator* b = butterfly.Get()) b->SetAlpha(1);
}

void WeeklyEventTileController::Show() {
    EventTileItem::Show();
    // Starts at once, while the base class still waits out its delay, so the butterfly is already
    // in motion as it grows.
    if (WeeklyEvent::WeeklyEventTileButterflyAnimator* b = butterfly.Get()) b->Animate();
}

void WeeklyEventTileController::Count() {
    if (WeeklyEvent::WeeklyEventTileButterflyAnimator* b = butterfly.Get()) b->SetForCollect();
    const ExtrasServices& hooks = ExtrasServices::Services();
    // The count is read, raised by one and written back, so both hooks are needed; with only one
    // of them nothing is counted.
    if (hooks.weeklyCollectedInLevel && hooks.setWeeklyCollectedInLevel) {
        hooks.setWeeklyCollectedInLevel(hooks.weeklyCollectedInLevel() + 1);
    }
}

void AvatarEventTileController::Count() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (hooks.avatarCollectedInLevel && hooks.setAvatarCollectedInLevel) {
        hooks.setAvatarCollectedInLevel(hooks.avatarCollectedInLevel() + 1);
    }
}

// --- making them ---

namespace {

// Assembles what the items share: a 1 by 1 picture, a sparkle emitter as its child and the
// controller T wired to both. T must derive from EventTileItem. As the picture is one unit wide,
// shownSize is the share of the tile it fills when the tile is its parent: 0.75 gives three
// quarters.
template <typename T>
T* MakeItem(GameObject* tile, const char* name, const char* sprite, Engine::Color color, Engine::Vector2 emitter,
            float shownSize, bool withLabel) {
    GameObject* object = GameObject::Create(name, tile, false);
    auto* picture = object->AddComponent<Engine::SpriteRenderer>();
    picture->sprite = sprite;
    picture->size = Engine::Vector2{1, 1};
    picture->color = color;
    picture->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    picture->sortingOrder = 12;
    GameObject* sparkleObject = GameObject::Create("Sparkles", object);
    auto* sparkles = sparkleObject->AddComponent<Engine::ParticleSystem>();
    // Left to Show(), because the item begins at zero scale.
    sparkles->main.playOnAwake = false;
    sparkles->main.loop = true;
    sparkles->main.startLifetime = 0.8f;
    sparkles->main.startSpeed = 0.15f;
    sparkles->main.startSize = Engine::MinMaxCurve(0.05f, 0.12f);
    sparkles->main.startColor = Palette::Sparkle;
    sparkles->emission.rateOverTime = 6;
    sparkles->shape.shapeType = Engine::ParticleSystemShapeType::Box;
    sparkles->shape.scale = {emitter.x, emitter.y, 1};
    sparkles->sprite = Art::Sparkle;
    sparkles->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    // One above the picture's 12, so the sparkles draw over it.
    sparkles->sortingOrder = 13;
    T* item = object->AddComponent<T>();
    item->spriteRenderer = Engine::Ref<Engine::SpriteRenderer>(picture);
    item->particles = Engine::Ref<Engine::ParticleSystem>(sparkles);
    item->shownSize = shownSize;
    // Only the event collectables have a textMesh. For the daily piece this block is not compiled,
    // which is what lets one template serve all three.
    if constexpr (std::is_base_of_v<EventCollectableTileController, T>) {
        if (withLabel) {
            GameObject* labelObject = GameObject::Create("PlusOne", object);
            labelObject->transform()->localPosition = {0, 0.9f, 0};
            auto* label = labelObject->AddComponent<WorldLabel>();
            label->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
            label->sortingOrder = 5;
            label->worldSize = {1.4f, 0.8f};
            label->SetText(u"+1");
            label->SetColor(Palette::TextOnDark);
            // Stays clear until Collect() fades it in.
            label->SetAlpha(0);
            item->textMesh = Engine::Ref<WorldLabel>(label);
        }
    }
    return item;
}

// The butterfly's parts over the item's whole picture, which shows only when collected.
WeeklyEvent::WeeklyEventTileButterflyAnimator* AddButterfly(GameObject* item, Engine::SpriteRenderer* whole) {
    auto part = [item](const char* name, const char* sprite, Engine::Vector2 size, Engine::Vector3 at, int order) {
        GameObject* object = GameObject::Create(name, item);
        object->transform()->localPosition = at;
        auto* picture = object->AddComponent<Engine::SpriteRenderer>();
        picture->sprite = sprite;
        picture->size = size;
        picture->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
        picture->sortingOrder = order;
        return picture;
    };
    auto* animator = item->AddComponent<WeeklyEvent::WeeklyEventTileButterflyAnimator>();
    // The orders stack the parts: shadow 11 at the back, wings 12, body 13 in front.
    animator->shadow = part("Shadow", Art::ButterflyShadow, {0.9f, 0.28f}, {0, -0.42f, 0}, 11);
    // Each wing turns about the body: its picture's inner edge sits on the middle.
    animator->LeftWing = part("LeftWing", Art::ButterflyLeftWing, {0.5f, 1}, {-0.25f, 0, 0}, 12);
    // Being 0.5 wide and centred at 0.25, it covers 0 to 0.5; the left wing mirrors it.
    animator->RightWing = part("RightWing", Art::ButterflyRightWing, {0.5f, 1}, {0.25f, 0, 0}, 12);
    animator->body = part("Body", Art::ButterflyBody, {0.25f, 1}, {0, 0, 0}, 13);
    animator->wholeButterfly = Engine::Ref<Engine::SpriteRenderer>(whole);
    // Called last, when the animator has all of its parts.
    animator->Init();
    return animator;
}

}  // namespace

// Gives null for a regular tile, so the caller must expect that. The switch has no default: a type
// added to the enum without a case here also ends in null.
TileItem* MakeTileItem(TileType type, GameObject* tile) {
    switch (type) {
        case TileType::Bonus: {
            BonusTileController* coin = BonusTileController::Create(tile);
            coin->onReleased = [](bool) {
                // Granted at once: a coin revealed just before a quit is not lost.
                Lexora::Grants::Credit(Lexora::Grant("").Coins(1));
                // The total is read after the grant above, so the display gets the new one.
                if (GameDataController* data = GameDataController::instance().Get())
                    if (const auto& show = ExtrasServices::Services().showCoinCredit) show(data->CoinCredit);
            };
            // Worked out when the coin asks and not when it is made, so it follows where the icon
            // and camera are then. It is empty when the hook, the icon or the camera is missing.
            coin->landing = [] {
                const auto& icon = ExtrasServices::Services().coinIcon;
                auto found = icon ? icon() : std::nullopt;
                return ScreenToWorld(found ? std::optional<Engine::Vector3>(found->first) : std::nullopt);
            };
            return coin;
        }
        case TileType::Daily:
            // No "+1" label here: this piece flies to a counter instead of popping up beside its
            // tile.
            return MakeItem<DailyPuzzleTileController>(tile, DailyPuzzleTileController::kName, Art::PuzzlePiece,
                                                       Palette::PuzzlePiece, {0.65f, 0.65f}, 0.8f, false);
        case TileType::WeeklyEvent: {
            auto* item = MakeItem<WeeklyEventTileController>(tile, WeeklyEventTileController::kName, Art::Butterfly,
                                                             Engine::Color::White(), {0.75f, 0.75f}, 0.75f, true);
            // The item's own renderer doubles as the whole butterfly that appears on collection.
            item->butterfly = AddButterfly(item->gameObject(), item->spriteRenderer.Get());
            return item;
        }
        case TileType::AvatarEvent:
            return MakeItem<AvatarEventTileController>(tile, AvatarEventTileController::kName, Art::Star,
                                                       Palette::AvatarCollectable, {1, 1}, 0.75f, true);
        case TileType::Regular: break;
    }
    return nullptr;
}

}  // namespace Board::Extras
