/*
 * Runs the animated widgets of the level end: completed text, score, gift slider and section
 * slider. Init hides a widget and sets the values from before the level; Show then returns its
 * reveal as a sequence. For the score and the sliders, Animate returns the move to the values
 * after the level, and TapToContinue jumps straight to that end state. Both starting and final
 * values are derived from GameDataController's counters, so these steps rely on the counters not
 * having been reloaded yet. Init has to come first, because it loads the level info that the later
 * slider steps use.
 */
#include "game/screens/level_end/LevelEndWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <cmath>

namespace ScreenManager {
namespace {

using Remote = Lexora::FirebaseRemoteConfigController;

// Timings of the gift info bubble in seconds, except the shake strength. The fade is slightly
// shorter than the scale it runs beside, so the bubble is fully opaque before it reaches full
// size.
constexpr float kBubbleFade = 0.2f;
constexpr float kBubbleScale = 0.25f;
constexpr float kBubbleShake = 1.0f;
constexpr float kBubbleShakeStrength = 8;
constexpr float kBubbleHold = 1.5f;

// Zero-based: during the level end this is the index of the level just completed, so its displayed
// number is one higher. Falls back to 0 without a data controller.
int HighestPuzzleIndex() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}

void PlaySound(const std::string& clip) {
    if (!clip.empty()) Engine::AudioEngine::Instance().PlayOneShot(clip, 1);
}

// Like PlaySound, but hands back the handle so that a tap can cut the sound short. An empty clip
// gives an empty handle, which StopSound accepts.
Engine::SoundHandle StartSound(const std::string& clip) {
    return clip.empty() ? Engine::SoundHandle{} : Engine::AudioEngine::Instance().PlayOneShot(clip, 1);
}

// Clears the handle even when the sound has already ended, so calling it again does nothing.
void StopSound(Engine::SoundHandle& handle) {
    Engine::AudioEngine& audio = Engine::AudioEngine::Instance();
    if (handle && audio.IsPlaying(handle)) audio.Stop(handle);
    handle = {};
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Start state of every widget: transparent and shrunk to nothing.
void Hide(Engine::Behaviour* widget, Engine::CanvasGroup* group) {
    if (group) group->alpha = 0;
    widget->transform()->localScale = {0, 0, 0};
}

// The show step of every widget: its sound, a fade in, then a pop to full size.
Engine::Sequence ShowSequence(Engine::Behaviour* widget, const std::string& sound, float duration, Engine::Tween fade) {
    Engine::Sequence show = Engine::Sequence::Create();
    // Played from a callback so that the sound starts when the sequence gets here, not when it is
    // built.
    show.AppendCallback([sound] { PlaySound(sound); });
    show.Append(fade);
    // Appended, not joined: the pop begins after the fade, so a reveal lasts twice the given
    // duration.
    show.Append(Engine::TweenScale(widget->transform(), 1.0f, duration).SetEase(Engine::Ease::OutBack));
    show.SetLink(widget);
    return show;
}

// The show step of a widget that fades as a group (waiting as long without one).
Engine::Sequence ShowGroup(Engine::Behaviour* widget, const Engine::Ref<Engine::CanvasGroup>& group, const std::string& sound,
                           float duration) {
    // The empty delayed call keeps the timing equal with and without a group, so whatever is
    // chained behind the reveal starts at the same moment.
    Engine::Tween fade = group ? Engine::TweenFade(group.Get(), 1, duration) : Engine::Tween::DelayedCall(duration, [] {});
    return ShowSequence(widget, sound, duration, fade);
}

void SetSlider(const Engine::Ref<Engine::Slider>& slider, const Engine::Ref<Engine::Text>& text, float value) {
    Engine::Slider* s = slider.Get();
    if (!s) return;
    s->SetValue(value);
    // Rounding down keeps the label on the old count until the new one is really reached: at 6.9
    // of 20 it still reads "6/20". The maximum comes from the slider, so FillSlider must have set
    // it before.
    if (Engine::Text* t = text.Get()) t->SetText(SliderLabel(static_cast<int>(std::floor(value)), static_cast<int>(s->MaxValue())));
}

void FillSlider(const Engine::Ref<Engine::Slider>& slider, const Engine::Ref<Engine::Text>& text, const SectionLevelIndexInfo& info) {
    if (Engine::Slider* s = slider.Get()) {
        s->SetMinValue(0);
        s->SetMaxValue(static_cast<float>(info.SectionLevelCount));
        s->SetInteractable(false);
        // SectionLevelIndex counts from 1 and includes the completed level, so the position before
        // it is one less: the 7th level of 20 starts at 6 and the label reads "6/20".
        s->SetValue(static_cast<float>(info.SectionLevelIndex - 1));
    }
    if (Engine::Text* t = text.Get()) t->SetText(SliderLabel(info.SectionLevelIndex - 1, info.SectionLevelCount));
}

// The slider's move from the position before the level to the one after it.
Engine::Sequence SliderSequence(Engine::Behaviour* widget, const Engine::Ref<Engine::Slider>& slider,
                                const Engine::Ref<Engine::Text>& text, const SectionLevelIndexInfo& info,
                                const std::string& sound, Engine::SoundHandle* audio, float duration) {
    // For the 7th level the slider runs from 6 to 7.
    const float end = static_cast<float>(info.SectionLevelIndex);
    const float start = end - 1;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendCallback([slider, text, start] { SetSlider(slider, text, start); });
    // Writes through a pointer to the widget's own handle field, because the handle exists only
    // once the sound has started. The widget must therefore outlive the sequence.
    sequence.AppendCallback([sound, audio] { *audio = StartSound(sound); });
    sequence.Append(Engine::Tween::Virtual(start, end, duration, [slider, text](float v) { SetSlider(slider, text, v); })
                        .SetEase(Engine::Ease::OutQuad));
    sequence.SetLink(widget);
    return sequence;
}

// Skipping: a playing sequence is completed with its callbacks, otherwise the final state is set.
void SkipSlider(Engine::Sequence& sequence, const Engine::Ref<Engine::Slider>& slider, const Engine::Ref<Engine::Text>& text,
                const SectionLevelIndexInfo& info, Engine::SoundHandle& audio) {
    // A sequence still running is completed with its callbacks. One that was never built, or has
    // ended, takes the other branch, which may run repeatedly because it only sets the final
    // value.
    if (sequence.IsActive() && !sequence.IsComplete()) {
        sequence.Complete(true);
        sequence = {};
    } else {
        SetSlider(slider, text, static_cast<float>(info.SectionLevelIndex));
    }
    // Must come after the completion: running the remaining callbacks can itself start the count
    // sound, which would then play on after the skip.
    StopSound(audio);
}

}  // namespace

std::string SliderLabel(int value, int maximum) { return std::to_string(value) + "/" + std::to_string(maximum); }

// --- complete text ---

void LevelEndCompleteTextController::Init() {
    Engine::Text* label = text.Get();
    if (label) {
        label->color.a = 0;
        // Without a localization manager the key itself serves as the format.
        std::string format = kTextKey;
        if (Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get()) {
            format = texts->GetLocalizedValue(kTextKey);
        }
        // With a highest index of 41 the placeholder becomes "42", the number of the completed
        // level.
        label->SetText(Engine::Strings::Replace(format, "{0}", std::to_string(HighestPuzzleIndex() + 1)));
    }
    transform()->localScale = {0, 0, 0};
}

Engine::Sequence LevelEndCompleteTextController::Show() {
    // This widget fades the text's own colour instead of a canvas group, so it builds its fade
    // here and passes it to the shared reveal.
    Engine::Tween fade = text ? Engine::TweenFade(text.Get(), 1, sliderShowDuration) : Engine::Tween::DelayedCall(sliderShowDuration, [] {});
    return ShowSequence(this, showSound, sliderShowDuration, fade);
}

// --- score ---

int LevelEndScoreController::EndScore() {
    GameDataController* data = GameDataController::instance().Get();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    const int before = data ? data->Score : 0;
    // The stored score does not yet contain the level: 1200 stored plus 85 earned gives 1285. Once
    // the counters include the level, this sum would count it twice. Without a current puzzle
    // nothing is added.
    return before + (holder && holder->currentPuzzle ? holder->currentPuzzle->GetScore() : 0);
}

void LevelEndScoreController::InitScore() {
    GameDataController* data = GameDataController::instance().Get();
    if (Engine::Text* t = scoreText.Get()) t->SetText(std::to_string(data ? data->Score : 0));
}

void LevelEndScoreController::Init() {
    Hide(this, canvasGroup.Get());
    SetActive(haloSlowImage, false);
    SetActive(haloFastImage, false);
    InitScore();
}

Engine::Sequence LevelEndScoreController::Show() { return ShowGroup(this, canvasGroup, showSound, sliderShowDuration); }

Engine::Sequence LevelEndScoreController::Animate() {
    GameDataController* data = GameDataController::instance().Get();
    // Both ends of the count are fixed when the sequence is built, not when it plays.
    const int from = data ? data->Score : 0;
    const int to = EndScore();
    // The callbacks go through this reference and check it, so they do nothing if the widget is
    // gone by the time they run.
    Engine::Ref<LevelEndScoreController> self(this);
    levelEndSequence = Engine::Sequence::Create();
    levelEndSequence.AppendCallback([self] {
        if (LevelEndScoreController* s = self.Get()) {
            s->audioSource_ = StartSound(s->countSound);
            SetActive(s->haloFastImage, true);
        }
    });
    if (Engine::Text* t = scoreText.Get()) levelEndSequence.Append(Engine::TweenCounter(t, from, to, sliderUpDuration));
    else levelEndSequence.AppendInterval(sliderUpDuration);
    levelEndSequence.AppendCallback([self] {
        if (LevelEndScoreController* s = self.Get()) {
            SetActive(s->haloFastImage, false);
            SetActive(s->haloSlowImage, true);
        }
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

void LevelEndScoreController::TapToContinue() {
    // Completing with callbacks also performs the halo swap and lands on the final score. The
    // other branch sets the same end state by hand, for a count that has not been built or is
    // already over.
    if (levelEndSequence.IsActive() && !levelEndSequence.IsComplete()) {
        levelEndSequence.Complete(true);
        levelEndSequence = {};
    } else {
        SetActive(haloFastImage, false);
        SetActive(haloSlowImage, true);
        if (Engine::Text* t = scoreText.Get()) t->SetText(std::to_string(EndScore()));
    }
    // Last, since completing the sequence may only just have started the sound.
    StopSound(audioSource_);
}

// --- the sliders ---

void LevelEndSlider::FillSlider(const SectionLevelIndexInfo& info) { ScreenManager::FillSlider(_slider, sliderText, info); }

Engine::Sequence LevelEndSlider::ShowSlider() { return ShowGroup(this, canvasGroup, sliderShowSound, sliderShowDuration); }

Engine::Sequence LevelEndSlider::AnimateSlider(const SectionLevelIndexInfo& info) {
    levelEndSequence = SliderSequence(this, _slider, sliderText, info, sliderUpSound, &audioSource_, sliderUpDuration);
    return levelEndSequence;
}

void LevelEndSlider::SkipSlider(const SectionLevelIndexInfo& info) {
    ScreenManager::SkipSlider(levelEndSequence, _slider, sliderText, info, audioSource_);
}

// --- gift slider ---

LevelEndGiftSlider::Gift LevelEndGiftSlider::BlockGift(int lastLevelIndexOfBlock) {
    Gift gift;
    // These defaults stand for whatever could not be read. If the coin amount is read as 80 and
    // the next read throws, the gift is 80 coins, as the parachute level stays at -1.
    int coins = 100;
    int parachuteLevel = -1;
    int parachuteCount = 10;
    try {
        Lexora::Economy::EconomyController* economy = Lexora::Economy::EconomyController::instance().Get();
        // The coin gift equals the current hint price; the remote value is used only without an
        // economy controller.
        coins = economy ? economy->HintPrice() : Remote::section_end_gift_count().Value();
        parachuteLevel = Remote::section_end_gift_parachute_level().Value();
        parachuteCount = Remote::section_end_gift_parachute_count().Value();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kReadErrorLog, e.what());
    }
    // A block gives either parachutes or coins, not both. The level compared is the zero-based
    // index of the block's last level.
    if (lastLevelIndexOfBlock == parachuteLevel) gift.parachutes = parachuteCount;
    else gift.coins = coins;
    return gift;
}

std::string LevelEndGiftSlider::GiftText(const Gift& gift) {
    // Each amount above zero gets its own line ending in a line break; a gift with neither gives
    // an empty string.
    std::string text;
    if (gift.coins > 0) text += std::to_string(gift.coins) + "<sprite name=coin>\n";
    if (gift.parachutes > 0) text += std::to_string(gift.parachutes) + "<sprite name=parachute>\n";
    return text;
}

void LevelEndGiftSlider::Start() {
    ResetGiftInfoPopUp();
    if (Engine::Button* button = giftButton.Get()) button->onClick.AddListener(Engine::Action::Bind(this, &LevelEndGiftSlider::OnClickGiftButton));
}

void LevelEndGiftSlider::Init() {
    // Read before the calls below, since both the slider and the bubble text are computed from it.
    // Without a data controller the previous info stays.
    if (GameDataController* data = GameDataController::instance().Get()) giftLevelIndexInfo = data->getGiftLevelIndexInfo2();
    InitSlider();
    InitInfoPopUp();
    ResetGiftInfoPopUp();
    Hide(this, canvasGroup.Get());
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
    // Undoes ShowGiftGranted from an earlier gift; the tick is switched off in InitSlider.
    SetActive(fullGiftImage, true);
    SetActive(emptyGiftImage, false);
}

void LevelEndGiftSlider::InitSlider() {
    FillSlider(giftLevelIndexInfo);
    SetActive(tickImage, false);
}

void LevelEndGiftSlider::InitInfoPopUp() {
    // Index of the block's last level: the completed level's index plus the levels left in the
    // block. At index 12, as the 3rd level of 10, that is 12 + 7 = 19, so the bubble shows the
    // gift that waits at the block's end.
    const int last = HighestPuzzleIndex() + (giftLevelIndexInfo.SectionLevelCount - giftLevelIndexInfo.SectionLevelIndex);
    Engine::Log::InfoF(kInfoLog, giftLevelIndexInfo.SectionLevelIndex, giftLevelIndexInfo.SectionLevelCount, last);
    if (Engine::Text* t = giftText.Get()) t->SetText(GiftText(BlockGift(last)));
}

void LevelEndGiftSlider::ResetGiftInfoPopUp() {
    if (Engine::RectTransform* bubble = giftBGImage.Get()) {
        bubble->localRotationZ = 0;
        bubble->localScale = {0, 0, 0};
    }
    if (Engine::CanvasGroup* group = giftBGCanvasGroup.Get()) group->alpha = 0;
}

Engine::Sequence LevelEndGiftSlider::Show() { return ShowSlider(); }

Engine::Sequence LevelEndGiftSlider::Animate() { return AnimateSlider(giftLevelIndexInfo); }

void LevelEndGiftSlider::TapToContinue() { SkipSlider(giftLevelIndexInfo); }

void LevelEndGiftSlider::ShowGiftGranted() {
    SetActive(tickImage, true);
    SetActive(fullGiftImage, false);
    SetActive(emptyGiftImage, true);
}

void LevelEndGiftSlider::OnClickGiftButton() { StartCoroutine(GiftInfoRoutine()); }

Engine::Routine LevelEndGiftSlider::GiftInfoRoutine() {
    // Disabled until the end of the routine, so a second click cannot start another run on the
    // same bubble. That is roughly 2.85 seconds: wait, scale, shake and hold.
    if (Engine::Button* button = giftButton.Get()) button->SetInteractable(false);
    co_await Engine::WaitForSeconds{0.1f};
    Engine::RectTransform* bubble = giftBGImage.Get();
    // Not awaited, so the fade runs alongside the scale below.
    if (Engine::CanvasGroup* group = giftBGCanvasGroup.Get()) (void)Engine::TweenFade(group, 1, kBubbleFade);
    if (bubble) {
        co_await Engine::WaitForTween(Engine::TweenScale(bubble, 1.0f, kBubbleScale).SetEase(Engine::Ease::OutBack));
        Engine::ShakeSettings shake;
        shake.vibrato = 5;
        shake.randomness = 90;
        co_await Engine::WaitForTween(Engine::ShakeRotation(bubble, kBubbleShake, kBubbleShakeStrength, shake));
        // Sets the bubble upright again, whatever angle the shake ended on.
        bubble->localRotationZ = 0;
    }
    co_await Engine::WaitForSeconds{kBubbleHold};
    if (bubble) (void)Engine::TweenScale(bubble, 0.0f, kBubbleScale);
    if (Engine::CanvasGroup* group = giftBGCanvasGroup.Get()) (void)Engine::TweenFade(group, 0, kBubbleFade);
    if (Engine::Button* button = giftButton.Get()) button->SetInteractable(true);
}

// --- section slider ---

void LevelEndSectionSlider::Init() {
    if (GameDataController* data = GameDataController::instance().Get()) sectionLevelIndexInfo = data->getSectionLevelIndexInfo();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    // Past the last puzzle there is no section progress to load, so slider and name keep their
    // contents. With 500 puzzles, index 499 still fills them and 500 does not.
    if (!holder || HighestPuzzleIndex() < holder->AllPuzzleCount) {
        InitSlider();
        if (Engine::Text* name = sliderName.Get()) {
            Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
            name->SetText(texts ? texts->GetSectionName() : std::string());
        }
    }
    Hide(this, canvasGroup.Get());
}

void LevelEndSectionSlider::InitSlider() { FillSlider(sectionLevelIndexInfo); }

Engine::Sequence LevelEndSectionSlider::Show() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    // A master puzzle has no section progress: the empty sequence can be chained like any other,
    // while the widget stays at the zero scale set by Init.
    if (holder && holder->IsMasterPuzzle()) return Engine::Sequence::Create().SetLink(this);
    return ShowSlider();
}

Engine::Sequence LevelEndSectionSlider::Animate() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (!holder || !holder->IsMasterPuzzle()) return AnimateSlider(sectionLevelIndexInfo);
    // Stored as well as returned, so that a later skip acts on this sequence and not on one left
    // from an earlier level.
    levelEndSequence = Engine::Sequence::Create().SetLink(this);
    return levelEndSequence;
}

void LevelEndSectionSlider::TapToContinue() { SkipSlider(sectionLevelIndexInfo); }

}  // namespace ScreenManager
