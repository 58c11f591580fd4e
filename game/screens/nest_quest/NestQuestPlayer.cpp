/*
 * Plays one row of the race: the name plate slides in, then the bird shows its score badge and
 * flies from its previous score to the new one. The row's Init passes both scores to the bird, and
 * ShowAsync relies on them, so Init has to come first. Looping beats move the bird's body and
 * wing, while the flight moves the bird as a whole, so the two never compete for one position. A
 * bird that reaches the score threshold goes on to land and hides its badge.
 */
#include "game/screens/nest_quest/NestQuestPlayer.h"

#include "engine/async/Tasks.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/screens/nest_quest/NestQuestArt.h"

#include <algorithm>

namespace NestQuest {

// --- the bird ---

Engine::Vector2 NestQuestBirdController::PlaceOf(int value) const {
    // Without places the clamp would get an upper bound of -1, below its lower one, so that case
    // returns the origin. Otherwise a value past the end takes the last place: with six places, 7
    // gives index 5.
    if (places.empty()) return {};
    const int index = std::clamp(value, 0, static_cast<int>(places.size()) - 1);
    return places[static_cast<size_t>(index)];
}

const char* NestQuestBirdController::NameOf(Animation a) {
    switch (a) {
        case Animation::Idle: return idleAnimation;
        case Animation::Fly: return flyAnimation;
        case Animation::Landing: return landingAnimation;
        case Animation::LandingIdle: return landingIdleAnimation;
    }
    return idleAnimation;
}

// Returns body and wing to rest and kills their tweens, so a new beat neither adds to an old one
// nor starts from its half-way pose. The wing's position is left alone, as no beat moves it.
void NestQuestBirdController::StopBeats() {
    if (Engine::RectTransform* b = body.Get()) b->SetAnchoredPosition({0, 0});
    for (Engine::RectTransform* part : {body.Get(), wing.Get()}) {
        if (!part) continue;
        Engine::TweenManager::Kill(Engine::TweenId(part));
        part->localScale = {1, 1, 1};
        part->localRotationZ = 0;
    }
}

void NestQuestBirdController::OnDisable() { StopBeats(); }

// OnDisable stopped the beats, so the last one is started afresh; a bird that never played stays
// still.
void NestQuestBirdController::OnEnable() {
    if (played_) Play(animation);
}

void NestQuestBirdController::Play(Animation a) {
    animation = a;
    played_ = true;
    StopBeats();
    Engine::RectTransform* b = body.Get();
    Engine::RectTransform* w = wing.Get();
    constexpr int kForever = -1;
    switch (a) {
        case Animation::Idle:
            if (b) Engine::TweenAnchorPosY(b, 6, 0.6f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            if (w) Engine::TweenLocalRotate(w, 10, 0.6f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            break;
        case Animation::Fly:
            if (b) {
                b->localRotationZ = 8;  // leaning into the flight
                // The wing needs 0.12 s one way, so it makes a full flap in the 0.24 s the body
                // takes to rise or sink.
                Engine::TweenAnchorPosY(b, 10, 0.24f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            }
            if (w) Engine::TweenLocalRotate(w, 55, 0.12f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            break;
        case Animation::Landing:
            // No tween runs on the wing here; it holds this angle until the next Play resets it.
            if (w) w->localRotationZ = 40;  // wing held out to brake
            if (b) {
                b->localScale = {1.12f, 0.86f, 1};
                Engine::TweenScale(b, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack).SetLink(this);
            }
            break;
        case Animation::LandingIdle:
            if (b) Engine::TweenScaleY(b, 1.05f, 0.9f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            break;
    }
}

// Scores are clamped first, so the equality tests against the threshold below and in ShowAsync
// also hold for a score beyond it.
void NestQuestBirdController::Init(int pre, int now) {
    preScore = std::clamp(pre, 0, GameConstants::NestQuestMatchScoreThreshold);
    score = std::clamp(now, 0, GameConstants::NestQuestMatchScoreThreshold);
    // A bird that had reached the threshold before starts as landed, and ShowAsync then leaves it
    // that way.
    Play(preScore == GameConstants::NestQuestMatchScoreThreshold ? Animation::LandingIdle : Animation::Idle);
    // Hidden until AppearAsync scales it up.
    if (Engine::RectTransform* b = badge.Get()) b->localScale = {0, 0, 1};
    if (Engine::RectTransform* b = bird.Get()) {
        Engine::TweenManager::Kill(Engine::TweenId(b));
        b->SetAnchoredPosition(PlaceOf(preScore));
    }
    if (Engine::Text* t = badgeText.Get()) t->SetText(std::to_string(preScore));
}

Engine::Task<void> NestQuestBirdController::AppearAsync() {
    Engine::RectTransform* b = badge.Get();
    if (!b) co_return;
    Engine::TweenManager::Kill(Engine::TweenId(b));
    // A bird already home gets no badge, so its scale stays at zero.
    const float to = preScore == GameConstants::NestQuestMatchScoreThreshold ? 0.0f : 1.0f;
    Engine::Tween tween = Engine::TweenScale(b, to, 0.35f).SetLink(this);
    co_await Engine::AwaitCompletion(tween);
}

// The flight takes 1 s for each point: from 2 to 4 it lasts 2 s. The counter shares its duration
// and easing, so the number keeps pace with the bird. An equal or lower score moves nothing.
Engine::Task<void> NestQuestBirdController::GoWithNewScoreAsync() {
    const int steps = score - preScore;
    Engine::RectTransform* b = bird.Get();
    if (steps < 1 || !b) co_return;
    AnimationFly();
    if (Engine::Text* t = badgeText.Get()) Engine::TweenCounter(t, preScore, score, static_cast<float>(steps)).SetEase(Engine::Ease::OutSine).SetLink(this);
    Engine::Tween move = Engine::TweenAnchorPos(b, PlaceOf(score), static_cast<float>(steps)).SetEase(Engine::Ease::OutSine).SetLink(this);
    co_await Engine::AwaitCompletion(move);
}

Engine::Task<void> NestQuestBirdController::LandAsync() {
    Engine::RectTransform* b = bird.Get();
    if (!b) co_return;
    AnimationLanding();
    // Goes to the last place in the list, not to the score's own place, and takes 0.5 s, as long
    // as the body's squash needs to spring back.
    Engine::Tween move = Engine::TweenAnchorPos(b, places.empty() ? Engine::Vector2{} : places.back(), 0.5f).SetLink(this);
    co_await Engine::AwaitCompletion(move);
}

void NestQuestBirdController::AnimationIdle() { Play(Animation::Idle); }
void NestQuestBirdController::AnimationFly() { Play(Animation::Fly); }
void NestQuestBirdController::AnimationLanding() { Play(Animation::Landing); }

void NestQuestBirdController::AnimationLandingIdle() {
    if (Engine::RectTransform* b = badge.Get()) b->localScale = {0, 0, 1};
    Play(Animation::LandingIdle);
}

// With a threshold of 5, going from 3 to 5 shows the badge, flies for 2 s, lands in 0.5 s and ends
// in the landed idle; going from 3 to 4 flies for 1 s and returns to the plain idle.
Engine::Task<void> NestQuestBirdController::ShowAsync() {
    Engine::Ref<NestQuestBirdController> self(this);
    co_await AppearAsync();
    if (!self) co_return;
    if (score > preScore) {
        co_await GoWithNewScoreAsync();
        if (!self) co_return;
    }
    if (preScore > GameConstants::NestQuestMatchScoreThreshold - 1) co_return;  // already home
    if (score == GameConstants::NestQuestMatchScoreThreshold) {
        co_await LandAsync();
        if (!self) co_return;
        AnimationLandingIdle();
    } else {
        // Ends the flying beat, which loops forever and would otherwise go on at the new place.
        AnimationIdle();
    }
}

// --- the row ---

std::string NestQuestPlayer::ShownName() const { return nameText ? nameText->GetText() : std::string(); }

// Sets the row up in its starting state, with the plate at its hidden place and the bird at the
// previous score. A placeholder passes a new score of 0, so its bird does not fly forward.
void NestQuestPlayer::Init(const MatchUserInfo& shownInfo, int pre, bool you, bool isPlaceholder) {
    info = shownInfo;
    preScore = pre;
    isYou = you;
    placeholder = isPlaceholder;
    if (Engine::RectTransform* plate = namePlate.Get()) {
        Engine::TweenManager::Kill(Engine::TweenId(plate));
        plate->SetAnchoredPosition(hidePos);
    }
    // Keeps the index within the medal colours: rank 0 takes the first colour and a rank past the
    // user limit the last. The text is only raised to at least 1, so a rank past the limit still
    // shows its real number.
    const int medalIndex = std::clamp(info.Rank, 1, GameConstants::NestQuestMatchUserThreshold) - 1;
    if (Engine::Image* m = medal.Get()) m->color = Palette::Medal[medalIndex];
    if (Engine::Text* t = medalText.Get()) t->SetText(std::to_string(std::max(info.Rank, 1)));
    if (Engine::Text* t = nameText.Get()) {
        t->richText = false;  // another player's name is shown as written
        t->SetText(info.DisplayName);
    }
    if (Engine::Image* back = rowBackground.Get()) back->color = isYou ? Palette::OwnRow : Home::Palette::Row;
    if (NestQuestBirdController* b = birdController.Get()) b->Init(pre, placeholder ? 0 : info.Score);
}

Engine::Task<void> NestQuestPlayer::ShowName() {
    Engine::RectTransform* plate = namePlate.Get();
    // Without a plate this ends at once, and ShowAsync goes straight on to the bird.
    if (!plate) co_return;
    Engine::TweenManager::Kill(Engine::TweenId(plate));
    Engine::Tween slide = Engine::TweenAnchorPos(plate, showPos, 0.35f).SetEase(Engine::Ease::OutSine).SetLink(this);
    co_await Engine::AwaitCompletion(slide);
}

// The name comes in fully before the bird starts. The row may be destroyed while the plate slides,
// so self is checked before the bird is read.
Engine::Task<void> NestQuestPlayer::ShowAsync() {
    Engine::Ref<NestQuestPlayer> self(this);
    co_await ShowName();
    if (!self) co_return;
    if (NestQuestBirdController* b = birdController.Get()) co_await b->ShowAsync();
}

}  // namespace NestQuest
