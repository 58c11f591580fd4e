/*
 * Judges a found grid word and, when it earns praise, plays a ribbon banner with a random praise
 * word. DecideCelebrate waits a moment, asks Decide, and starts AnimateBanner, which places the
 * ribbon, takes a word through ChangeWord and PickWord, and runs the opening, the trails and the
 * fade. A banner may begin while an older one still runs, so AnimateBanner first stops the
 * coroutine held in animationCoroutine and kills its tweens. The word list is a cache that a
 * language change empties.
 */
#include "game/board/extras/MotivationAnimationController.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SkeletonAnimation.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/MotivationParticleController.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

// The first matching rule wins, so a bonus word that completes the level counts as LevelComplete.
// An unpraised word raises the count: from 0, three such words bring it to 3 and the fourth to 4,
// where 4 % 4 is 0, so that word is praised as Counted and the count returns to 0.
MotivationAnimationController::Praise MotivationAnimationController::Decide(const Puzzle& puzzle, const PuzzleWord& foundWord,
                                                                            int& count) {
    Praise praise = Praise::None;
    const auto& words = puzzle.puzzleWords;
    // The empty check matters because std::all_of is true for an empty range, which would make a
    // puzzle without words look complete.
    if (!words.empty() && std::all_of(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; })) {
        praise = Praise::LevelComplete;
    } else if (foundWord.isBonusWord) {
        praise = Praise::BonusWord;
    } else if (!words.empty() && foundWord.Length() >= kLongWordLetters && foundWord.Length() == words.front().Length()) {
        praise = Praise::AsLongAsFirstWord;
    }
    if (praise == Praise::None) {
        ++count;
        if (count % kEveryNth == 0) praise = Praise::Counted;
    }
    if (praise != Praise::None) count = 0;
    return praise;
}

std::vector<std::string> MotivationAnimationController::ParseWords(const std::string& text) {
    std::vector<std::string> words;
    for (std::string_view part : Engine::Strings::SplitDroppingEmpty(text, ",")) words.emplace_back(part);
    return words;
}

void MotivationAnimationController::Awake() {
    SingletonBehaviour::Awake();
    if (Engine::SkeletonAnimation* ribbon = skeletonAnimation.Get()) ribbon->gameObject()->SetActive(false);
    // The words of the old language go; the next praise reads the list of the new one.
    Engine::Ref<MotivationAnimationController> self(this);
    // The callback holds a Ref rather than this, so it does nothing once the controller is gone.
    languageChanged_ = Manager::LocalizationManager::LanguageChanged().Subscribe([self](const std::string&) {
        if (MotivationAnimationController* praise = self.Get()) praise->motivationWords.clear();
    });
}

void MotivationAnimationController::OnDestroy() { languageChanged_.Reset(); }

void MotivationAnimationController::Start() {
    if (Board::WorldLabel* label = textMesh.Get()) label->SetAlpha(0);
}

bool MotivationAnimationController::IsBannerShowing() const {
    const Engine::SkeletonAnimation* ribbon = skeletonAnimation.Get();
    return ribbon && ribbon->gameObject()->ActiveSelf();
}

// foundWord is taken by value because the routine is suspended before using it, when the caller's
// word may no longer exist. The puzzle is looked up after the wait for the same reason, and a
// level gone by then ends the routine with the count unchanged.
Engine::Routine MotivationAnimationController::DecideCelebrate(PuzzleWord foundWord) {
    co_await Engine::WaitForSeconds{kDecideWait};
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (!holder || !holder->currentPuzzle) co_return;
    if (Decide(*holder->currentPuzzle, foundWord, celebControlCount) == Praise::None) co_return;
    // The banner's first step stops the one before, still held in animationCoroutine.
    Engine::Coroutine banner = StartCoroutine(AnimateBanner());
    // The handle is replaced only now: were it set before AnimateBanner reached its StopCoroutine
    // call, the new banner would stop itself.
    animationCoroutine = banner;
}

std::string MotivationAnimationController::PickWord(std::vector<std::string>& words, const std::string& localizedList) {
    try {
        // The list is filled on first use and again after a language switch empties it.
        if (words.empty()) words = ParseWords(localizedList);
        // Must come before the distribution: with no words, size() - 1 would wrap round to a huge
        // index. The throw is caught just below and becomes the fallback word.
        if (words.empty()) throw std::out_of_range("there are no praise words");
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        return words[pick(Random())];
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return kFallbackWord;
    }
}

void MotivationAnimationController::ChangeWord() {
    std::string list;
    if (motivationWords.empty()) {
        list = kWordsKey;
        if (auto texts = Manager::LocalizationManager::instance()) list = texts->GetLocalizedValue(kWordsKey);
    }
    motivationWord = PickWord(motivationWords, list);
    if (Board::WorldLabel* label = textMesh.Get()) label->SetText(Engine::Strings::ToUtf16(motivationWord));
}

// The waits add up to 0.005 + 0.2 + 0.5 + 0.3 = 1.005 seconds from the opening to the hiding of
// the ribbon.
Engine::Routine MotivationAnimationController::AnimateBanner() {
    Engine::SkeletonAnimation* ribbon = skeletonAnimation.Get();
    if (!ribbon) co_return;
    Engine::GameObject* ribbonObject = ribbon->gameObject();
    // The place is worked out once and kept for later banners; while the word holder or the camera
    // is missing the flag stays false and the next banner tries again.
    if (!isSetPosition) {
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        CollectedWord* word = game ? game->collectedWord.Get() : nullptr;
        Engine::Camera* camera = Engine::Camera::main();
        if (word && camera) {
            // Just above the formed word's holder, so the next word the player forms is never
            // drawn over the praise; below it where the screen has no room above (the word at
            // the top of a landscape screen).
            Engine::Vector3 top = word->transform()->Position();
            Engine::Vector3 bottom = top;
            if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(word->transform())) {
                const auto corners = rect->GetWorldCorners();
                top.y = std::max(corners[0].y, corners[2].y);
                bottom.y = std::min(corners[0].y, corners[2].y);
            }
            const float screenTop = camera->ScreenToWorldPoint({0, static_cast<float>(Engine::Screen::Height()), 0}).y;
            Engine::Vector3 at = camera->ScreenToWorldPoint(top);
            at.y += kRibbonHalfHeight + kRibbonGap;
            // With the holder's top at y 4 and the screen's top at 5, the centre is 4 + 0.75 + 0.1
            // = 4.85 and the ribbon would reach 5.6, so it goes below instead.
            if (at.y + kRibbonHalfHeight > screenTop) {
                at = camera->ScreenToWorldPoint(bottom);
                at.y -= kRibbonHalfHeight + kRibbonGap;
            }
            at.z = 0;
            ribbonObject->transform()->SetPosition(at);
            isSetPosition = true;
        }
    }
    Board::WorldLabel* label = textMesh.Get();
    Engine::Transform* textTransform = label ? label->transform() : nullptr;
    if (textTransform) Engine::TweenManager::Kill(textTransform);
    // Without this the older banner would go on after its wait and deactivate the ribbon in the
    // middle of this one.
    if (animationCoroutine) StopCoroutine(animationCoroutine);
    for (auto& trail : motivationParticleControllers) {
        if (MotivationParticleController* t = trail.Get()) t->Stop();
    }
    ChangeWord();
    ++banners_;
    // The opacity is read once, before the first fade can change it. A fade that was cut short
    // leaves the alpha somewhere in between, so it is restored below, after the kill, or the
    // running fade would overwrite it.
    if (!ribbonOpacity_) ribbonOpacity_ = ribbon->skeleton().color.a;
    Engine::TweenManager::Kill(ribbonObject->transform());
    ribbon->skeleton().color.a = *ribbonOpacity_;
    ribbonObject->SetActive(true);
    ribbon->AnimationState().ClearTrack(0);
    ribbon->Initialize(true);
    if (textTransform) textTransform->localScale.x = 0.1f;

    if (!motivationClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(motivationClip, 1);
    ribbon->AnimationState().SetAnimation(0, kOpening, false);

    co_await Engine::WaitForSeconds{0.005f};
    Engine::Ref<Board::WorldLabel> labelRef(label);
    if (label && textTransform) {
        // The text's transform is the target of both tweens, which is how the next banner's Kill
        // on it ends them.
        Engine::Tween::To([labelRef] { return labelRef ? labelRef->Alpha() : 0.0f; },
                          [labelRef](float a) { if (labelRef) labelRef->SetAlpha(a); }, 1.0f, 0.25f)
            .SetTarget(textTransform);
        Engine::Tween::To([textTransform] { return textTransform->localScale.x; },
                          [textTransform](float x) { textTransform->localScale.x = x; }, 1.0f, 0.25f)
            .SetEase(Engine::Ease::OutBack)
            .SetTarget(textTransform);
    }
    co_await Engine::WaitForSeconds{0.2f};
    for (auto& trail : motivationParticleControllers) {
        if (MotivationParticleController* t = trail.Get()) t->Animate();
    }
    co_await Engine::WaitForSeconds{0.5f};
    ribbon->AnimationState().AddAnimation(0, kFadeOut, false, 0);
    if (label && textTransform) {
        Engine::Tween::To([labelRef] { return labelRef ? labelRef->Alpha() : 0.0f; },
                          [labelRef](float a) { if (labelRef) labelRef->SetAlpha(a); }, 0.0f, kFadeOutSeconds)
            .SetTarget(textTransform);
    }
    // The ribbon fades with its word and is gone when the word is: no empty ribbon stays.
    Engine::Ref<Engine::SkeletonAnimation> ribbonRef(ribbon);
    Engine::Tween::To([ribbonRef] { return ribbonRef ? ribbonRef->skeleton().color.a : 0.0f; },
                      [ribbonRef](float a) { if (ribbonRef) ribbonRef->skeleton().color.a = a; }, 0.0f, kFadeOutSeconds)
        .SetTarget(ribbonObject->transform());
    co_await Engine::WaitForSeconds{kFadeOutSeconds};
    ribbon->AnimationState().ClearTrack(0);
    ribbonObject->SetActive(false);
}
