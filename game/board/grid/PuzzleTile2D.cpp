/*
 * Runs one letter square of the crossword: builds its sprites, label and collider, and moves it
 * through the states NotFound, SelectForHammer and Found. Set fills a tile with its word data,
 * ShowForLoadPuzzle brings it in, and Hide ends by giving it to the tile pool; ResetTile clears
 * what one puzzle left on it. Each booster has its own path to Found, and those paths end by
 * asking the current Board::TileGrid to scan for completed words. Most methods test `state` first,
 * so the order of state changes and calls matters. Steps that belong to other systems go through
 * Board::TileGrid::Hooks(), where each hook is tested before it is called.
 */
#include "game/board/grid/PuzzleTile2D.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/WorldLabel.h"
#include "game/board/grid/TileGrid.h"
#include "game/board/grid/TileItem.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"

namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector3;

// The tile's parts share one sorting layer, so these orders alone stack them: highlight, then
// booster sprite, then the letter on top.
constexpr int kHighlightOrder = 1;
constexpr int kBoosterOrder = 2;
constexpr int kLetterOrder = 10;
// These three are factors on the grid's tile size, not absolute scales: with a side of 0.8 they
// give 0.6, 0.56 and 1.2.
constexpr float kHammerScale = 0.75f;
constexpr float kHammerHitScale = 0.7f;
constexpr float kLastWordScale = 1.5f;

// Falls back to the start colour when there is no PuzzleMetaData instance, so callers need no null
// check.
Engine::Color LevelColor() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    return holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor;
}

// Gives false when there is no UIManager, so a tap on a found tile then goes on to the dictionary
// checks.
bool IsHammerScreenActive() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->ActiveMenu() == Manager::MenuType::PickUpBoosterScreen;
}

// Prefers the grid's current tile size; the size stored by Set serves only when no grid is
// current.
Engine::Vector2 GridTileSize(const PuzzleTile2D& tile) {
    Board::TileGrid* grid = Board::TileGrid::Current();
    return grid ? grid->TileSize() : tile.tileSize;
}

// Adds one sprite as a child of the tile. Its size is 1 x 1 because the tile's transform is scaled
// to tileSize, which brings the part to the size of the cell.
SpriteRenderer* MakePart(const char* name, GameObject* tile, const char* sprite, int order) {
    GameObject* object = GameObject::Create(name, tile);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = Engine::Vector2{1, 1};
    renderer->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    renderer->sortingOrder = order;
    return renderer;
}

}  // namespace

// Builds the object tree and wires the references, but sets neither the colours, the hidden letter
// nor the disabled booster sprite. ResetTile puts those in place.
PuzzleTile2D* PuzzleTile2D::Create(GameObject* parent) {
    GameObject* object = GameObject::Create("PuzzleTile2D", parent, false);
    auto* tile = object->AddComponent<PuzzleTile2D>();
    tile->background = Engine::Ref<SpriteRenderer>(
        MakePart("Background", object, Board::Art::Tile, GameConstants::PuzzleTileNormalSorting));
    tile->highlight = Engine::Ref<SpriteRenderer>(MakePart("Highlight", object, Board::Art::TileHighlight, kHighlightOrder));
    tile->booster = Engine::Ref<SpriteRenderer>(MakePart("Booster", object, Board::Art::Hammer, kBoosterOrder));
    GameObject* letterObject = GameObject::Create("Letter", object);
    auto* label = letterObject->AddComponent<Board::WorldLabel>();
    label->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    label->sortingOrder = kLetterOrder;
    tile->letterText = Engine::Ref<Board::WorldLabel>(label);
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    // A unit box, like the sprites, so the tap area follows the scale of the transform.
    collider->size = {1, 1};
    tile->_collider2D = Engine::Ref<Engine::BoxCollider2D>(collider);
    return tile;
}

// Each call appends one index and one word, so characterIndexes and puzzleWordStrings stay
// parallel: entry i of one belongs to entry i of the other. A tile where two words cross can thus
// hold both. The row, column, type and size are overwritten by the latest call.
void PuzzleTile2D::Set(int charIndex, const std::u16string& word, int row_, int column_, float sizeX, float sizeY,
                       TileType type) {
    tileType = type;
    row = row_;
    column = column_;
    characterIndexes.push_back(charIndex);
    puzzleWordStrings.push_back(word);
    // Index 2 in "STONE" gives 'O'. An index outside the word leaves the letter as it was, which
    // is a space after ResetTile.
    if (charIndex >= 0 && static_cast<size_t>(charIndex) < word.size()) letter = word[static_cast<size_t>(charIndex)];
    if (Board::WorldLabel* label = letterText.Get()) label->SetText(std::u16string_view(&letter, 1));
    tileSize = {sizeX, sizeY};
    HandleTileType();
}

// Waits for the delay, then fades the background in while the tile scales to its cell size. Both
// run together because the scale is joined to the fade.
void PuzzleTile2D::ShowForLoadPuzzle(float delay) {
    SpriteRenderer* bg = background.Get();
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendInterval(delay);
    if (bg) sequence.Append(Engine::TweenFade(bg, 1, GameConstants::PuzzleTileShowAnimTime));
    sequence.Join(Engine::TweenScale(transform(), Vector3{tileSize.x, tileSize.y, 0}, GameConstants::PuzzleTileShowAnimTime));
    sequence.SetLink(this);
}

// For a letter that is already revealed while its word is not complete: the tile counts as Found,
// but the background keeps its colour. MarkAsFoundForInitialShow is the variant that also paints
// the background.
void PuzzleTile2D::MarkAsReleasedForInitialShow() {
    state = PuzzleTileState::Found;
    ShowLetter(Board::Palette::TileLetterRevealed);
}

void PuzzleTile2D::MarkAsFoundForInitialShow() {
    state = PuzzleTileState::Found;
    if (SpriteRenderer* bg = background.Get()) {
        // A colour or fade tween still running on the background would overwrite the colour set
        // next.
        Engine::TweenManager::Kill(bg);
        bg->color = LevelColor();
    }
    ShowLetter(Board::Palette::TileLetterFound);
    if (SpriteRenderer* h = highlight.Get()) h->color.a = 0;
}

// Plays the change for a tile of a completed word. It has no state check, so it also works on a
// tile whose letter a booster revealed earlier; such a tile is Found already and only changes its
// look.
void PuzzleTile2D::AnimateFoundTile(int charIndex) {
    PlaySound(charIndex);
    state = PuzzleTileState::Found;
    // True tells the special item that the whole word was completed; the booster paths pass false.
    ReleaseTileType(true);
    SpriteRenderer* bg = background.Get();
    if (bg) {
        // The kill has to come before the colour tween at the end of this method, or it would stop
        // that one too.
        Engine::TweenManager::Kill(bg);
        bg->sortingOrder = GameConstants::PuzzleTileNormalSorting;
    }
    ShowLetter(Board::Palette::TileLetterFound);
    if (SpriteRenderer* h = highlight.Get()) {
        Engine::TweenManager::Kill(h);
        h->color.a = 0;
    }
    if (bg) Engine::TweenColor(bg, LevelColor(), GameConstants::AnimTime_500_ms);
}

// Picks the clip by the letter's place in the word and wraps round at the end of the list.
void PuzzleTile2D::PlaySound(int charIndex) {
    if (clips.empty()) return;
    const size_t n = clips.size();
    // The second modulo keeps the index in range for negative input: with 5 clips, 7 gives 2, and
    // -1 gives (-1 + 5) % 5 = 4.
    const size_t index = static_cast<size_t>(((charIndex % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
    Engine::AudioEngine::Instance().PlayOneShot(clips[index], 1);
}

// Fades the background and letter while the tile moves down, then returns it to the pool. The
// target height is fixed when the method is called, before the delay: from y = 2 with a distance
// of 3 the tile ends at -1.
void PuzzleTile2D::Hide(float moveDistance, float delay) {
    KillAnimations();
    const float duration = GameConstants::PuzzleTileHideAnimTime;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendInterval(delay);
    if (SpriteRenderer* bg = background.Get()) sequence.Append(Engine::TweenFade(bg, 0, duration).SetEase(Engine::Ease::Linear));
    if (Board::WorldLabel* label = letterText.Get()) {
        // The label is fetched anew through the Ref on each step, because it may be gone while the
        // tween still runs.
        Engine::Ref<Board::WorldLabel> ref(label);
        sequence.Join(Engine::Tween::Virtual(label->Alpha(), 0, duration, [ref](float a) {
                          if (Board::WorldLabel* l = ref.Get()) l->SetAlpha(a);
                      }).SetEase(Engine::Ease::Linear));
    }
    sequence.Join(Engine::TweenMoveY(transform(), transform()->Position().y - moveDistance, duration)
                      .SetEase(Engine::Ease::Linear));
    Engine::Ref<PuzzleTile2D> self(this);
    // Appended last, so the tile goes back to the pool only after the fade and the move are over.
    // Without a pool the tile just stays faded out.
    sequence.AppendCallback([self] {
        PuzzleTile2D* tile = self.Get();
        if (!tile) return;
        if (Pool::PuzzleTilePool* pool = Pool::PuzzleTilePool::instance().Get()) pool->Return(tile);
    });
    sequence.SetLink(this);
}

// Tweens are registered on different targets: scale and move on the transform, fade and colour on
// the renderers. Each target therefore needs its own kill.
void PuzzleTile2D::KillAnimations() {
    Engine::TweenManager::Kill(transform());
    Engine::TweenManager::Kill(this);
    if (SpriteRenderer* bg = background.Get()) Engine::TweenManager::Kill(bg);
    if (SpriteRenderer* h = highlight.Get()) Engine::TweenManager::Kill(h);
}

// Makes the tile fit for another puzzle. Running tweens are stopped first, so none of them writes
// over the values set below. Position, scale and tileSize are not touched; with no current grid,
// taps are turned on.
void PuzzleTile2D::ResetTile() {
    KillAnimations();
    // Runs while the old state still stands, so it does nothing on a tile that was found; the loop
    // below removes the items in that case.
    ResetTileType();
    // Every item goes, not only the one of the tile's type: nothing piles up under a pooled
    // tile, and no later look-up finds a stale item.
    for (Board::TileItem* item : gameObject()->GetComponentsInChildren<Board::TileItem>(true)) {
        // Destroy leaves the object pending for a while, so it is detached first and later
        // searches among the tile's children no longer meet it.
        item->gameObject()->SetParent(nullptr);
        GameObject::Destroy(item->gameObject());
    }
    tileType = TileType::Regular;
    state = PuzzleTileState::NotFound;
    if (SpriteRenderer* bg = background.Get()) {
        bg->color = Board::Palette::TileHidden;
        bg->sortingOrder = GameConstants::PuzzleTileNormalSorting;
    }
    if (Board::WorldLabel* label = letterText.Get()) {
        // Hide leaves the letter at alpha 0. Alpha goes back to 1 here and visibility alone hides
        // the letter, so ShowLetter can bring it back.
        label->SetAlpha(1);
        label->SetVisible(false);
    }
    if (SpriteRenderer* b = booster.Get()) b->SetEnabled(false);
    if (SpriteRenderer* h = highlight.Get()) {
        h->SetEnabled(true);
        h->color = Board::Palette::TileHighlight;
        // The highlight stays enabled but fully transparent, so a highlight needs only a fade of
        // its alpha.
        h->color.a = 0;
    }
    // A tile set up while the grid's taps are held waits for them.
    Board::TileGrid* grid = Board::TileGrid::Current();
    if (grid && !grid->IsClickEnabled()) DisableClick();
    else EnableClick();
    puzzleWordStrings.clear();
    characterIndexes.clear();
    letter = u' ';
}

void PuzzleTile2D::ShowLetter(Engine::Color color) {
    if (Board::WorldLabel* label = letterText.Get()) {
        label->SetVisible(true);
        label->SetColor(color);
    }
}

// Needs both the visible flag and an alpha above zero: a letter faded out completely with
// SetLetterAlpha counts as not shown.
bool PuzzleTile2D::IsLetterShown() const {
    const Board::WorldLabel* label = letterText.Get();
    return label && label->IsVisible() && label->Alpha() > 0;
}

Engine::Color PuzzleTile2D::LetterColor() const {
    const Board::WorldLabel* label = letterText.Get();
    return label ? label->GetColor() : Engine::Color::Clear();
}

// --- special items ---

Board::TileItem* PuzzleTile2D::Item() const {
    // The search includes inactive items and matches on tileType, so changing tileType without
    // making a new item leaves this returning null. Items waiting for destruction are skipped
    // because they can still be among the children.
    for (Board::TileItem* item : gameObject()->GetComponentsInChildren<Board::TileItem>(true)) {
        if (item->type == tileType && !item->gameObject()->IsDestroyPending()) return item;
    }
    return nullptr;
}

// Makes the special item for the current tileType. If the makeItem hook is set, its answer is
// final: a null result means no item, even for Bonus. The built-in bonus item is made only when
// there is no hook.
void PuzzleTile2D::HandleTileType() {
    if (tileType == TileType::Regular) return;
    Board::TileItem* item = nullptr;
    if (const auto& make = Board::TileGrid::Hooks().makeItem) {
        item = make(tileType, gameObject());
    } else if (tileType == TileType::Bonus) {
        item = Board::BonusTileController::Create(gameObject());
    }
    if (!item) return;
    // Set before Init so that Item() can already find the item by its type.
    item->type = tileType;
    item->gameObject()->SetActive(true);
    item->Init(this);
}

void PuzzleTile2D::ShowTileType() {
    if (state != PuzzleTileState::NotFound) return;
    if (Board::TileItem* item = Item()) item->Show();
}

// Does not test `state`, because AnimateFoundTile and ReleaseForMultipleBooster have set it to
// Found before they call this.
void PuzzleTile2D::ReleaseTileType(bool forWholeWord) {
    if (tileType == TileType::Regular) return;
    if (Board::TileItem* item = Item()) item->Release(forWholeWord);
}

// Turns a tile that is still NotFound back into a regular one. In any other state both the type
// and the item are kept.
void PuzzleTile2D::ResetTileType() {
    if (state != PuzzleTileState::NotFound) return;
    if (tileType != TileType::Regular) {
        if (Board::TileItem* item = Item()) {
            item->gameObject()->SetParent(nullptr);
            GameObject::Destroy(item->gameObject());
        }
    }
    tileType = TileType::Regular;
}

void PuzzleTile2D::HighlightForTutorialTileType() {
    if (tileType == TileType::Bonus || tileType == TileType::WeeklyEvent || tileType == TileType::AvatarEvent) {
        if (Board::TileItem* item = Item()) item->Highlight();
    }
}

void PuzzleTile2D::UnHighlightForTutorialTileType() {
    if (tileType == TileType::Bonus || tileType == TileType::WeeklyEvent || tileType == TileType::AvatarEvent) {
        if (Board::TileItem* item = Item()) item->UnHighlight();
    }
}

// The type has to be stored first, since HandleTileType and Item() both read it. On a tile that is
// no longer NotFound the item is made but its Show is not called.
void PuzzleTile2D::SetTileTypeAndShow(TileType type) {
    tileType = type;
    HandleTileType();
    ShowTileType();
}

// --- taps ---

void PuzzleTile2D::EnableClick() {
    if (Engine::BoxCollider2D* c = _collider2D.Get()) c->SetEnabled(true);
}

void PuzzleTile2D::DisableClick() {
    if (Engine::BoxCollider2D* c = _collider2D.Get()) c->SetEnabled(false);
}

// Answers for this tile's collider, not for the grid's own click flag.
bool PuzzleTile2D::IsClickEnabled() const {
    const Engine::BoxCollider2D* c = _collider2D.Get();
    return c && c->Enabled();
}

void PuzzleTile2D::OnPointerDown(Engine::PointerEventData&) { OnClick(); }

// What a tap does depends on the state. A found tile opens the dictionary, unless the hammer
// screen is active or no meaning provider reports itself available. A tile offered to the hammer
// takes the hit, and a hidden one ignores the tap.
void PuzzleTile2D::OnClick() {
    Board::TileGrid* grid = Board::TileGrid::Current();
    const Board::TileGrid::Services& hooks = Board::TileGrid::Hooks();
    switch (state) {
        case PuzzleTileState::Found: {
            if (IsHammerScreenActive()) return;
            if (!hooks.hasMeaningProvider || !hooks.hasMeaningProvider()) return;
            if (grid) grid->OpenDictionaryInGame(*this);
            break;
        }
        case PuzzleTileState::SelectForHammer:
            // The hammer's button and its hold on the back key until the hit is charged.
            if (hooks.disableHammerButton) hooks.disableHammerButton();
            ReleaseForHammerBooster();
            break;
        case PuzzleTileState::NotFound:
            break;
    }
}

// --- boosters and highlights ---

void PuzzleTile2D::SetBackgroundAlpha(float alpha, float duration) {
    if (SpriteRenderer* bg = background.Get()) Engine::TweenFade(bg, alpha, duration);
}

void PuzzleTile2D::SetLetterAlpha(float alpha, float duration) {
    Board::WorldLabel* label = letterText.Get();
    if (!label) return;
    Engine::Ref<Board::WorldLabel> ref(label);
    Engine::Tween::Virtual(label->Alpha(), alpha, duration, [ref](float a) {
        if (Board::WorldLabel* l = ref.Get()) l->SetAlpha(a);
    }).SetLink(this);
}

// Reveals the letter at once, then plays the swell. The state is Found before the tile is passed
// to PuzzleStateManager and before the scan, so both see the letter as revealed.
void PuzzleTile2D::PlayFeedBacksForSingleRandomBooster() {
    if (state != PuzzleTileState::NotFound) return;
    Engine::TweenManager::Kill(transform());
    // The killed tween may have stopped halfway, so the scale is set to its resting value and the
    // swell starts from there: 0.8 to 1.2 and back to 0.8.
    transform()->localScale = {tileSize.x, tileSize.y, 1};
    ReleaseTileType(false);
    state = PuzzleTileState::Found;
    ShowLetter(Board::Palette::TileLetterRevealed);
    // The lamp's effect: the tile swells to 1.5 times and settles back.
    Engine::Sequence pop = Engine::Sequence::Create();
    pop.Append(Engine::TweenScale(transform(), Vector3{tileSize.x * kLampScale, tileSize.y * kLampScale, 1},
                                  GameConstants::AnimTime_200_ms));
    pop.Append(Engine::TweenScale(transform(), Vector3{tileSize.x, tileSize.y, 1}, GameConstants::AnimTime_200_ms));
    pop.SetLink(this);
    PuzzleStateManager::SetPuzzleState(*this);
    if (Board::TileGrid* grid = Board::TileGrid::Current()) grid->ScanForFoundWords();
}

// Offers a hidden tile to the hammer and raises it in the drawing order, while found tiles are
// dimmed. A tile already in SelectForHammer matches neither branch, so a repeated call does not
// restart it.
void PuzzleTile2D::HighlightForHammerBooster(float delay) {
    if (state == PuzzleTileState::NotFound) {
        state = PuzzleTileState::SelectForHammer;
        if (SpriteRenderer* bg = background.Get()) bg->sortingOrder = GameConstants::PuzzleTileHammerSorting;
        Engine::Vector2 size = GridTileSize(*this);
        Engine::TweenScale(transform(), Vector3{size.x * kHammerScale, size.y * kHammerScale, 0},
                           GameConstants::PuzzleTileHighlightAnimTime)
            .SetEase(Engine::Ease::InOutBack)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetDelay(delay);
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
    }
}

// Undoes HighlightForHammerBooster: offered tiles become NotFound again and found ones get full
// background alpha.
void PuzzleTile2D::UnHighlightForHammerBooster(float) {
    if (state == PuzzleTileState::SelectForHammer) {
        state = PuzzleTileState::NotFound;
        if (SpriteRenderer* bg = background.Get()) bg->sortingOrder = GameConstants::PuzzleTileNormalSorting;
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(1, GameConstants::MinAnimTime);
    }
}

// Takes the hit on this tile: ends the tutorial if it is active, closes the hammer mode, then
// reveals the letter. With a playHammerHit hook the tile leaves the reveal to it and runs none of
// the three steps in the else branch.
void PuzzleTile2D::ReleaseForHammerBooster() {
    if (state != PuzzleTileState::SelectForHammer) return;
    const Board::TileGrid::Services& hooks = Board::TileGrid::Hooks();
    if (hooks.isHammerTutorialActive && hooks.isHammerTutorialActive() && hooks.stopHammerTutorial) {
        hooks.stopHammerTutorial();
    }
    if (hooks.closeHammerPanel) {
        hooks.closeHammerPanel(this);
    } else if (Board::TileGrid* grid = Board::TileGrid::Current()) {
        // This tile is passed as the exception because it must stay in SelectForHammer;
        // StoreHammerReveal and AnimateForHammerBooster do nothing in another state.
        grid->UnHighlightWordForHammerBooster(this);
    }
    if (SpriteRenderer* bg = background.Get()) bg->sortingOrder = GameConstants::PuzzleTileNormalSorting;
    if (hooks.playHammerHit) {
        hooks.playHammerHit(this);
    } else {
        ReleaseTileType(false);
        StoreHammerReveal();
        AnimateForHammerBooster();
    }
    if (SpriteRenderer* h = highlight.Get()) Engine::TweenFade(h, 0, GameConstants::AnimTime_1000_ms);
}

// Has to run before the animation of the hit completes, because that sets the state to Found and
// this check would then fail.
void PuzzleTile2D::StoreHammerReveal() {
    if (state == PuzzleTileState::SelectForHammer) PuzzleStateManager::SetPuzzleState(*this);
}

// The state stays SelectForHammer during the pulse. The letter appears and the state becomes Found
// only when the pulse completes, and the scan follows after a further pause.
void PuzzleTile2D::AnimateForHammerBooster() {
    if (state != PuzzleTileState::SelectForHammer) return;
    if (SpriteRenderer* h = highlight.Get()) Engine::TweenFade(h, 0, GameConstants::PuzzleTileHighlightAnimTime);
    Engine::Vector2 size = GridTileSize(*this);
    Engine::Ref<PuzzleTile2D> self(this);
    Engine::TweenScale(transform(), Vector3{size.x * kHammerHitScale, size.y * kHammerHitScale, 0},
                       GameConstants::PuzzleTileHighlightAnimTime)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([self] {
            PuzzleTile2D* tile = self.Get();
            if (!tile) return;
            tile->state = PuzzleTileState::Found;
            tile->ShowLetter(Board::Palette::TileLetterRevealed);
            Engine::Tween::DelayedCall(GameConstants::AnimTime_1000_ms, [] {
                if (Board::TileGrid* grid = Board::TileGrid::Current()) grid->ScanForFoundWords();
            }).SetLink(tile);
        });
}

// Reveals one tile of a group. Pass isLast for a tile that is still NotFound, because the guard
// below returns before the scan and the hook are scheduled.
void PuzzleTile2D::ReleaseForMultipleBooster(bool isLast) {
    if (state != PuzzleTileState::NotFound) return;
    state = PuzzleTileState::Found;
    ReleaseTileType(false);
    ShowLetter(Board::Palette::TileLetterRevealed);
    if (!parachuteFitClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(parachuteFitClip, 1);
    if (!isLast) return;
    // One scan serves the whole group, so it waits for the last tile. The hook runs after the scan
    // has been called.
    Engine::Tween::DelayedCall(GameConstants::AnimTime_1000_ms, [] {
        if (Board::TileGrid* grid = Board::TileGrid::Current()) grid->ScanForFoundWords();
        if (const auto& after = Board::TileGrid::Hooks().afterLastParachute) after();
    }).SetLink(this);
}

void PuzzleTile2D::HighlightForLastWord(float delay) {
    SpriteRenderer* h = highlight.Get();
    if (h) {
        Engine::Color color = LevelColor();
        // Keeps the current alpha while the colour changes, so the highlight does not jump before
        // its delayed fade begins.
        color.a = h->color.a;
        h->color = color;
        Engine::TweenFade(h, 1, GameConstants::PuzzleTileHighlightAnimTime).SetDelay(delay);
    }
    Engine::Vector2 size = GridTileSize(*this);
    Engine::TweenScale(transform(), Vector3{size.x * kLastWordScale, size.y * kLastWordScale, 0},
                       GameConstants::PuzzleTileHighlightAnimTime)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetDelay(delay);
}

// Flashes the background to the given colour and back while the tile shakes along one axis. The
// resting position is read at the start and is also the last target, so the tile ends where it
// began.
void PuzzleTile2D::HighlightForAlreadyFoundTile(Engine::Color color, bool isHorizontal) {
    if (SpriteRenderer* bg = background.Get()) {
        Engine::TweenColor(bg, color, GameConstants::PuzzleTileHighlightAnimTime).SetLoops(2, Engine::LoopType::Yoyo);
    }
    const float d = tileSize.y / 4;  // a quarter of the click area's height, in the grid's units
    const Vector3 p = transform()->localPosition;
    Engine::Sequence shake = Engine::Sequence::Create();
    if (isHorizontal) {
        shake.Append(Engine::TweenLocalMoveX(transform(), p.x - d, GameConstants::AnimTime_100_ms));
        // With p.x = 1 and d = 0.2 the tile goes to 0.8, then to 1.2 and back to 0.8 in the two
        // loops, and the last step returns it to 1.
        shake.Append(Engine::TweenLocalMoveX(transform(), p.x + d, GameConstants::AnimTime_100_ms)
                         .SetLoops(2, Engine::LoopType::Yoyo));
        shake.Append(Engine::TweenLocalMoveX(transform(), p.x, GameConstants::AnimTime_100_ms));
    } else {
        shake.Append(Engine::TweenLocalMoveY(transform(), p.y - d, GameConstants::AnimTime_100_ms));
        shake.Append(Engine::TweenLocalMoveY(transform(), p.y + d, GameConstants::AnimTime_100_ms)
                         .SetLoops(2, Engine::LoopType::Yoyo));
        shake.Append(Engine::TweenLocalMoveY(transform(), p.y, GameConstants::AnimTime_100_ms));
    }
    shake.SetLink(this);
}

// Dims the tile, despite the name. The letter is dimmed only on found tiles, since a hidden tile
// shows none, and a tile in SelectForHammer is left alone.
void PuzzleTile2D::HighlightForHowToPlayTutorial() {
    if (state == PuzzleTileState::NotFound) {
        SetBackgroundAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
        SetLetterAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
    }
}

void PuzzleTile2D::UnHighlightForHowToPlayTutorial() {
    if (state == PuzzleTileState::NotFound) {
        SetBackgroundAlpha(1, GameConstants::MinAnimTime);
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(1, GameConstants::MinAnimTime);
        SetLetterAlpha(1, GameConstants::MinAnimTime);
    }
}

// Dims like HighlightForHowToPlayTutorial, but a hidden tile also highlights its special item if
// it has one of the three types that HighlightForTutorialTileType accepts.
void PuzzleTile2D::HighlightForTutorial() {
    if (state == PuzzleTileState::NotFound) {
        HighlightForTutorialTileType();
        SetBackgroundAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
        SetLetterAlpha(kDimmedAlpha, GameConstants::MinAnimTime);
    }
}

// Chooses its branch by the state at the time of this call, and restores alpha to 1 rather than to
// a remembered value.
void PuzzleTile2D::UnHighlightForTutorial() {
    if (state == PuzzleTileState::NotFound) {
        UnHighlightForTutorialTileType();
        SetBackgroundAlpha(1, GameConstants::MinAnimTime);
    } else if (state == PuzzleTileState::Found) {
        SetBackgroundAlpha(1, GameConstants::MinAnimTime);
        SetLetterAlpha(1, GameConstants::MinAnimTime);
    }
}
