/*
 * Builds a plate letter from sprites, a label and a round collider, and switches its look as the
 * swipe takes it in or lets it go. Set prepares it for a deal, Show grows it to the scale Set
 * stored, and OnSelect, OnDeSelect and ResetScaleAndPositions change its colours and ring. Pointer
 * events are passed to the current Board::Swipe, which decides whether they count. Tweens run on
 * the disc, the ring and the transforms, so a running one is killed before a new look is applied
 * to the same part.
 */
#include "game/board/plate/PlateLetter.h"

#include "engine/core/GameObject.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/WorldLabel.h"
#include "game/board/plate/SwipeParts.h"
#include "game/core/data/GameConstants.h"
#include "game/puzzle/model/PuzzleMetaData.h"

namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

constexpr int kBackgroundOrder = 0;
constexpr int kRingOrder = 1;
constexpr int kTextOrder = 10;

SpriteRenderer* MakePart(const char* name, GameObject* parent, const char* sprite, int order) {
    GameObject* object = GameObject::Create(name, parent);
    auto* r = object->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    // Parts are one unit wide, so the scale of the letter object alone sets its size.
    r->size = Engine::Vector2{1, 1};
    r->sortingLayerName = std::string(GameConstants::LAYER_PLATE_COLLECTABLES);
    r->sortingOrder = order;
    return r;
}

}  // namespace

PlateLetter* PlateLetter::Create(GameObject* parent) {
    GameObject* object = GameObject::Create("PlateLetter", parent, false);
    auto* letter = object->AddComponent<PlateLetter>();
    letter->idleBackgroundColor = Board::Palette::PlateLetterIdleBackground;
    letter->idleTextColor = Board::Palette::PlateLetterIdleText;
    SpriteRenderer* bg = MakePart("Background", object, Board::Art::PlateLetter, kBackgroundOrder);
    bg->color = letter->idleBackgroundColor;
    letter->background = Engine::Ref<SpriteRenderer>(bg);
    SpriteRenderer* ring = MakePart("Ring", object, Board::Art::Ring, kRingOrder);
    // The ring starts transparent and at zero scale, so nothing shows until the first OnSelect.
    ring->color.a = 0;
    ring->transform()->localScale = {0, 0, 1};
    letter->ring = Engine::Ref<SpriteRenderer>(ring);
    GameObject* textObject = GameObject::Create("Text", object);
    auto* label = textObject->AddComponent<Board::WorldLabel>();
    label->sortingLayerName = std::string(GameConstants::LAYER_PLATE_COLLECTABLES);
    label->sortingOrder = kTextOrder;
    label->fontShare = 0.72f;
    label->SetColor(letter->idleTextColor);
    letter->text = Engine::Ref<Board::WorldLabel>(label);
    auto* collider = object->AddComponent<Engine::CircleCollider2D>();
    // Half of the one-unit disc, so the touch area matches the drawn circle and scales with it.
    collider->radius = 0.5f;
    letter->collider = Engine::Ref<Engine::CircleCollider2D>(collider);
    return letter;
}

// Stores the target scale without applying it, so it has to come before Show. The level colour is
// read here, which gives a letter reused from the pool the tint of the new level.
void PlateLetter::Set(char16_t c, float scaleX, float scaleY) {
    puzzleChar = c;
    if (Board::WorldLabel* label = text.Get()) label->SetText(std::u16string_view(&c, 1));
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    selectTint = holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor;
    if (SpriteRenderer* r = ring.Get()) {
        // The fade runs on the renderer and the growth on its transform, so each needs its own
        // Kill. A pulse left from earlier use would otherwise overwrite the reset below.
        Engine::TweenManager::Kill(r);
        Engine::TweenManager::Kill(r->transform());
        r->color = selectTint;
        r->color.a = 0;
        r->transform()->localScale = {0, 0, 1};
    }
    firstScale = {scaleX, scaleY};
}

// Grows from the current scale to firstScale, and OutBack overshoots a little before settling. The
// delay lets the caller stagger the letters of one deal.
void PlateLetter::Show(float delay) {
    Engine::TweenScale(transform(), Engine::Vector3{firstScale.x, firstScale.y, 0}, GameConstants::LetterShowAnimTime)
        .SetEase(Engine::Ease::OutBack)
        .SetDelay(delay);
}

void PlateLetter::OnSelect() {
    // The select feedback: the disc takes the level colour and the letter turns white.
    if (SpriteRenderer* bg = background.Get()) {
        Engine::TweenManager::Kill(bg);
        Engine::TweenColor(bg, selectTint, kSelectTime);
    }
    if (Board::WorldLabel* label = text.Get()) label->SetColor(Board::Palette::PlateLetterSelectedText);
    if (SpriteRenderer* r = ring.Get()) {
        Engine::TweenManager::Kill(r);
        Engine::TweenManager::Kill(r->transform());
        // The pulse restarts at full opacity and normal size, then fades out while growing to 1.25
        // times over 0.4 seconds. Choosing the letter again soon after begins a fresh pulse.
        r->color.a = 1;
        r->transform()->localScale = {1, 1, 1};
        Engine::TweenFade(r, 0, kRingTime);
        Engine::TweenScale(r->transform(), Engine::Vector3{kRingGrowth, kRingGrowth, 1}, kRingTime);
    }
}

// The ring is left alone: a pulse still running fades to nothing by itself.
void PlateLetter::OnDeSelect() {
    if (SpriteRenderer* bg = background.Get()) {
        Engine::TweenManager::Kill(bg);
        Engine::TweenColor(bg, idleBackgroundColor, kSelectTime);
    }
    if (Board::WorldLabel* label = text.Get()) label->SetColor(idleTextColor);
}

// Snaps the colours back at once, with no tween, and restores the rotation. The letter's own
// position and scale are not touched, so this can run while the letter stays in its place on the
// plate.
void PlateLetter::ResetScaleAndPositions() {
    transform()->localRotationZ = firstLocalRotation;
    if (SpriteRenderer* bg = background.Get()) {
        // Without the Kill, a colour tween begun by OnSelect would carry on and tint the disc
        // again after the reset.
        Engine::TweenManager::Kill(bg);
        bg->color = idleBackgroundColor;
    }
    if (Board::WorldLabel* label = text.Get()) label->SetColor(idleTextColor);
    if (SpriteRenderer* r = ring.Get()) {
        Engine::TweenManager::Kill(r);
        Engine::TweenManager::Kill(r->transform());
        r->color.a = 0;
        r->transform()->localScale = {1, 1, 1};
    }
}

void PlateLetter::ResetCollectable() { puzzleChar = u' '; }

// Judges by the disc's opacity alone, so the idle colour must be at most half opaque and the tint
// more than that. During the 0.1 second colour tween the answer can lag behind the selection.
bool PlateLetter::IsSelectedLook() const {
    const SpriteRenderer* bg = background.Get();
    return bg && bg->color.a > 0.5f;
}

void PlateLetter::OnPointerDown(Engine::PointerEventData&) {
    // With no swipe present the event is dropped.
    if (Board::Swipe* swipe = Board::Swipe::Current()) swipe->PressLetter(this);
}

void PlateLetter::OnPointerEnter(Engine::PointerEventData&) {
    // The pointer can also enter without a press; the swipe ignores that unless it is collecting.
    if (Board::Swipe* swipe = Board::Swipe::Current()) swipe->EnterLetter(this);
}

void PlateLetter::OnPointerUp(Engine::PointerEventData&) {
    if (Board::Swipe* swipe = Board::Swipe::Current()) swipe->ReleaseLetters();
}
