/*
 * Shows the word being formed and plays how it ends. StartCollecting makes the label visible and
 * empty, UpdateText fills it and fits the background, and then a pulse for a found word or a
 * tinted shake for a wrong one fades it out. Visibility is carried by the canvas group's alpha, so
 * the object stays active throughout. StartCollecting and both animations first stop what is
 * running, or an old fade would hide a new word.
 */
#include "game/board/plate/CollectedWord.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/BoardPalette.h"
#include "game/board/plate/SwipeParts.h"
#include "game/core/data/GameConstants.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <algorithm>

using Engine::GameObject;
using Engine::RectTransform;

CollectedWord* CollectedWord::Create(GameObject* parent, float height) {
    GameObject* holder = GameObject::CreateWith<RectTransform>("CollectedWordHolder", parent);
    auto* holderRect = static_cast<RectTransform*>(holder->transform());
    holderRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    holderRect->SetSizeDelta({kMinWidth, height});
    // Created inactive so that Awake waits for the activation below; it looks up the group, text
    // and image, which must exist by then.
    GameObject* object = GameObject::CreateWith<RectTransform>("CollectedWord", holder, false);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetSizeDelta({kMinWidth, height});
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // Lets pointer input pass through the label, so it cannot interrupt a swipe.
    group->blocksRaycasts = false;
    GameObject* bgObject = GameObject::CreateWith<RectTransform>("CollectingBg", object);
    static_cast<RectTransform*>(bgObject->transform())->Stretch();
    auto* bg = bgObject->AddComponent<Engine::Image>();
    bg->sprite = Board::Art::WordLabel;
    bg->raycastTarget = false;
    GameObject* textObject = GameObject::CreateWith<RectTransform>("CollectedString", object);
    static_cast<RectTransform*>(textObject->transform())->Stretch();
    auto* text = textObject->AddComponent<Engine::Text>();
    text->raycastTarget = false;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->wordWrapping = false;
    text->richText = false;
    // A height of 100 gives a font size of 62.
    text->fontSize = height * 0.62f;
    text->color = Board::Palette::FormedWordText;
    text->characterSpacing = 6;
    auto* word = object->AddComponent<CollectedWord>();
    object->SetActive(true);
    (void)word;
    return object->GetComponent<CollectedWord>();
}

// The references are resolved first because colouring and hiding work through them and silently
// skip any that is null.
void CollectedWord::Awake() {
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(gameObject()->GetComponent<Engine::CanvasGroup>());
    collectedStringText = Engine::Ref<Engine::Text>(gameObject()->GetComponentInChildren<Engine::Text>(true));
    CollectingBgImage = Engine::Ref<Engine::Image>(gameObject()->GetComponentInChildren<Engine::Image>(true));
    ColorCollectingWord();
    HideAndReset();
}

void CollectedWord::Start() { HideAndReset(); }

RectTransform* CollectedWord::Rect() const { return static_cast<RectTransform*>(transform()); }

void CollectedWord::ColorCollectingWord() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (Engine::Image* bg = CollectingBgImage.Get()) bg->color = holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor;
}

// Also runs from Awake before any sequence exists, so it relies on Kill accepting an empty handle.
void CollectedWord::HideAndReset() {
    sequence.Kill();
    if (Engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
    if (Engine::Text* t = collectedStringText.Get()) t->SetText(std::string());
}

void CollectedWord::StartCollecting() {
    Engine::TweenManager::Kill(transform());
    sequence.Kill();
    // The shake has its own handle, so killing the other sequence does not stop it.
    if (noWordSequence) {
        noWordSequence.Pause();
        noWordSequence.Kill();
    }
    if (Engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    // A shake cut off midway leaves the label off centre.
    Rect()->SetAnchoredPosition({0, 0});
    if (Engine::Text* t = collectedStringText.Get()) t->SetText(std::string());
    ColorCollectingWord();  // back from a wrong word's tint
    FitBackground();
}

void CollectedWord::UpdateText(const std::u16string& s) {
    if (Engine::Text* t = collectedStringText.Get()) t->SetText(std::u16string_view(s));
    FitBackground();
}

// Widens the label with its text but never below the minimum width, and keeps the height. Must
// follow every text change that should be visible.
void CollectedWord::FitBackground() {
    Engine::Text* t = collectedStringText.Get();
    if (!t) return;
    // Padding is added only to real text; empty text gives 0 and the minimum width applies.
    const float width = t->GetText().empty() ? 0 : t->PreferredWidth() + kPadding;
    Rect()->SetSizeDelta({std::max(kMinWidth, width), Rect()->SizeDelta().y});
    // The label is already opaque when a swipe starts, so without this an empty background would
    // show before the first letter.
    if (Engine::Image* bg = CollectingBgImage.Get()) bg->SetEnabled(!t->GetText().empty());
}

// A clip with an empty name is treated as having no sound.
void CollectedWord::PlaySound(Clips clip) {
    const std::string& name = clips[static_cast<size_t>(clip)];
    if (!name.empty()) Engine::AudioEngine::Instance().PlayOneShot(name, 1);
}

void CollectedWord::AnimateFoundWord() {
    Engine::TweenManager::Kill(transform());
    sequence.Kill();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->alpha = 1;
    Rect()->SetAnchoredPosition({0, 0});
    // An interrupted pulse may have left another scale, and this one has to start from 1.
    transform()->localScale = {1, 1, 1};
    sequence = Engine::Sequence::Create();
    // Two yoyo loops go from 1 to 1.2 and back to 1, so the scale needs no reset before the fade.
    sequence.Append(Engine::TweenScale(transform(), 1.2f, GameConstants::AnimTime_100_ms)
                        .SetLoops(2, Engine::LoopType::Yoyo)
                        .SetEase(Engine::Ease::Flash));
    // Only the opacity goes; the text itself stays until it is next cleared or replaced.
    if (group) sequence.Append(Engine::TweenFade(group, 0, GameConstants::AnimTime_100_ms).SetEase(Engine::Ease::InQuint));
    sequence.SetLink(this);
}

// Needs the swipe to be still current, as its length decides the outcome: with no swipe or fewer
// than two letters, the label just disappears instead of shaking.
void CollectedWord::AnimateNoWord() {
    Board::Swipe* swipe = Board::Swipe::Current();
    if (!swipe || swipe->WordLength() < 2) {
        HideAndReset();
        return;
    }
    Engine::TweenManager::Kill(transform());
    sequence.Kill();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->alpha = 1;
    RectTransform* rect = Rect();
    rect->SetAnchoredPosition({0, 0});
    // Tinted as well as shaken, so a wrong word reads as wrong at a glance.
    if (Engine::Image* bg = CollectingBgImage.Get()) bg->color = Board::Palette::WrongWordBackground;
    auto moveX = [rect](float x) {
        return Engine::TweenAnchorPosX(rect, x, GameConstants::AnimTime_100_ms);
    };
    noWordSequence = Engine::Sequence::Create();
    noWordSequence.Append(moveX(-kShakeOffset));
    // The yoyo ends where it began, at the left. With an offset of 10 the whole shake runs 0, -10,
    // 10, -10, 0, and the next move brings it home.
    noWordSequence.Append(moveX(kShakeOffset).SetLoops(2, Engine::LoopType::Yoyo));
    noWordSequence.Append(moveX(0));
    if (group) noWordSequence.Append(Engine::TweenFade(group, 0, 0.15f));
    noWordSequence.SetLink(this);
}

// Gives the label's text whether or not it can be seen; Opacity tells whether it has faded.
std::string CollectedWord::Shown() const {
    const Engine::Text* t = collectedStringText.Get();
    return t ? t->GetText() : std::string();
}

// A missing group reads as fully transparent.
float CollectedWord::Opacity() const {
    const Engine::CanvasGroup* g = canvasGroup.Get();
    return g ? g->alpha : 0;
}
