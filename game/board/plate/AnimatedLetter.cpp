/*
 * Builds a letter on a coloured disc and takes it through one pooled use. Set comes first and
 * gives the character, colour, place and parent; GotoTile then plays one sequence from wherever
 * the letter stands and hands it back to the pool at the end. Because letters are reused, Set has
 * to overwrite the position and scale that the last flight left behind.
 */
#include "game/board/plate/AnimatedLetter.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/WorldLabel.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/plate/AnimatedLetterManager.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"
#include "game/core/util/Helpers.h"
#include "game/puzzle/model/PuzzleMetaData.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {
// Disc and character share a sorting layer, so the order is what lifts the character over the
// disc.
constexpr int kTextOrder = 10;
// The letter flies on a small disc of the level colour, legible over any tile.
constexpr float kDiscShare = 0.6f;
constexpr float kLetterShare = 0.42f;
}

AnimatedLetter* AnimatedLetter::Create(GameObject* parent) {
    GameObject* object = GameObject::Create("AnimatedLetter", parent, false);
    auto* letter = object->AddComponent<AnimatedLetter>();
    GameObject* discObject = GameObject::Create("Disc", object);
    auto* disc = discObject->AddComponent<Engine::SpriteRenderer>();
    disc->sprite = Board::Art::PlateLetter;
    disc->size = Engine::Vector2{1, 1};
    disc->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    // A share of the letter's own scale: at letter scale 0.5 the disc is 0.3 units wide.
    discObject->transform()->localScale = {kDiscShare, kDiscShare, 1};
    letter->disc = Engine::Ref<Engine::SpriteRenderer>(disc);
    GameObject* textObject = GameObject::Create("Text", object);
    auto* label = textObject->AddComponent<Board::WorldLabel>();
    label->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    label->sortingOrder = kTextOrder;
    label->fontShare = kLetterShare;
    label->SetColor(Board::Palette::FlyingLetter);
    letter->text = Engine::Ref<Board::WorldLabel>(label);
    return letter;
}

void AnimatedLetter::Set(float x, float y, char16_t c) {
    if (AnimatedLetterManager* manager = AnimatedLetterManager::instance().Get()) animatedArea = manager->AnimatedArea;
    // The view is given length 1 because a lone character has no terminator.
    if (Board::WorldLabel* label = text.Get()) label->SetText(std::u16string_view(&c, 1));
    if (Engine::SpriteRenderer* d = disc.Get()) {
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        d->color = holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor;
    }
    transform()->SetPosition({x, y, 0});
    // Reparented with the world position kept. The scale is set afterwards, since keeping the
    // world pose can change the local scale.
    if (GameObject* area = animatedArea.Get()) transform()->SetParent(area->transform(), true);
    transform()->localScale = {1, 1, 1};
}

// Launches the letter towards the tile at charIndex of the word. An unknown word or an index
// outside its tiles returns before the letter is activated or marked as flying.
void AnimatedLetter::GotoTile(const PuzzleWord& word, int charIndex) {
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid) return;
    auto it = grid->tilesDic.find(word.word);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (it == grid->tilesDic.end() || charIndex < 0 || static_cast<size_t>(charIndex) >= it->second.size()) return;
    Engine::Ref<PuzzleTile2D> target(it->second[static_cast<size_t>(charIndex)]);
    gameObject()->SetActive(true);
    flying_ = true;
    const Engine::Vector2 size = grid->tileSize;
    const float flight = GameConstants::AnimatedLetterAnimTime;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendInterval(kStartPause);
    // Staggers the letters: at the default delay, index 3 leaves after 0.05 + 3 * 0.04 = 0.17
    // seconds.
    sequence.AppendInterval(delay * static_cast<float>(charIndex));
    sequence.Append(Engine::TweenScale(transform(), Vector3{size.x * kFlightScale, size.y * kFlightScale, 1}, flight));
    Vector3 to = target->transform()->Position();
    // Join runs the path alongside the growth just appended; with Append the letter would grow
    // first and move afterwards.
    sequence.Join(Util::Helpers::DoPathBezier(transform(), {to.x, to.y, 0}, flight).SetEase(Engine::Ease::InOutSine));
    Engine::Ref<AnimatedLetter> self(this);
    // Fires on arrival, before the short landing scale, so the tile's reveal overlaps the letter's
    // last moment.
    sequence.AppendCallback([target, charIndex] {
        if (PuzzleTile2D* tile = target.Get()) tile->AnimateFoundTile(charIndex);
    });
    sequence.Append(Engine::TweenScale(transform(), Vector3{size.x * kLandingScale, size.y * kLandingScale, 1}, kLandingTime));
    sequence.AppendCallback([self] {
        AnimatedLetter* letter = self.Get();
        if (!letter) return;
        // Cleared before the return, so a letter waiting in the pool never counts as flying.
        letter->flying_ = false;
        if (Pool::AnimatedLetterPool* pool = Pool::AnimatedLetterPool::instance().Get()) pool->Return(letter);
    });
    sequence.SetLink(this);
}
