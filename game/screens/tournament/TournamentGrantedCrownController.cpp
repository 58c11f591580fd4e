/*
 * Builds a canvas with one crown image and flies it from the focused crown of the tournament
 * screen's strip to a fixed place at the left edge. Current makes the canvas on first use and
 * keeps it for the world; Init poses the crown and picks its two sprites, and Move starts the
 * coroutine of the flight, so Init has to come before Move. The group's alpha decides what is
 * seen: Awake and the start of Init set it to 0, the end of Init to 1, and the flight fades it
 * back to 0.
 */
#include "game/screens/tournament/TournamentGrantedCrownController.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/ParticleBursts.h"
#include "game/core/util/Helpers.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/tournament/CrownScroller.h"
#include "game/screens/tournament/TournamentScreen.h"

namespace Tournament {
namespace {

Engine::WorldLocal<Engine::Ref<TournamentGrantedCrownController>> s_current;

// The crown over home's profile button, the first of home's left column: the column's top
// edge, 24 units up.
constexpr Engine::Vector2 kProfileCrownSize{90, 64};
// Offsets from the middle of the canvas's left edge, the {0, 0.5} anchor of both the landing image
// and its burst; the two share them so that the burst goes off where the crown lands.
constexpr float kProfileCrownX = 135;
constexpr float kProfileCrownY = GameConstants::SideColumnLeftTopY + 24;

}  // namespace

TournamentGrantedCrownController* TournamentGrantedCrownController::Current() {
    if (TournamentGrantedCrownController* existing = s_current->Get()) return existing;
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("TournamentGrantedCrownCanvas");
    // The root stays inactive while it is put together, so that Awake runs at the SetActive(true)
    // near the end, when the group, images and bursts it works on are assigned.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>()->sortingOrder = kCanvasOrder;
    Home::AddPhoneScaler(root);
    // The crown and its landing fade together; the landing burst stays out of that fade.
    Engine::GameObject* flight = Home::Stretched("Flight", root, {0, 0}, {0, 0});
    auto* group = flight->AddComponent<Engine::CanvasGroup>();
    Engine::GameObject* target = Home::Anchored("Target", flight, {0, 0.5f}, {0, 0.5f}, kProfileCrownSize, {kProfileCrownX, kProfileCrownY});
    auto* targetImage = target->AddComponent<Engine::Image>();
    targetImage->sprite = Home::Art::Crown;
    // Hidden until the crown lands; meanwhile its rect serves as the flight's goal for place, size
    // and scale.
    target->SetActive(false);
    Engine::GameObject* flying = Home::Anchored("Crown", flight, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 110}, {0, 0});
    // Sparkles left behind the crown while it flies.
    Effects::BurstLook trail;
    trail.count = 10;
    trail.rate = 45;
    trail.speedMin = 20;
    trail.speedMax = 90;
    trail.sizeMin = 16;
    trail.sizeMax = 30;
    trail.lifetime = 0.5f;
    trail.radius = 30;
    trail.color = Home::Palette::Title;
    Engine::ParticleSystem* source = Effects::MakeCanvasBurst(flying, "SourceParticle", trail);
    auto* crown = flying->AddComponent<Engine::Image>();
    crown->sprite = Home::Art::Crown;
    crown->preserveAspect = true;
    // The burst where the crown lands.
    Engine::GameObject* landing = Home::Anchored("TargetBurst", root, {0, 0.5f}, {0, 0.5f}, kProfileCrownSize, {kProfileCrownX, kProfileCrownY});
    Effects::BurstLook burst;
    burst.count = 18;
    burst.radius = 20;
    burst.color = Home::Palette::Title;
    Engine::ParticleSystem* targetBurst = Effects::MakeCanvasBurst(landing, "TargetParticle", burst);
    auto* controller = root->AddComponent<TournamentGrantedCrownController>();
    controller->canvasGroup = group;
    controller->crownImage = crown;
    controller->targetImage = targetImage;
    controller->sourceParticleImage = source;
    controller->targetParticleImage = targetBurst;
    controller->scrollCrownSprite = Home::Art::Crown;
    controller->profileCrownSprite = Home::Art::Crown;
    root->SetActive(true);
    return controller;
}

// The canvas lies over the tournament screen, so the group and both images are taken out of
// raycasting or they would swallow its taps.
void TournamentGrantedCrownController::Awake() {
    *s_current = Engine::Ref<TournamentGrantedCrownController>(this);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        group->alpha = 0;
    }
    if (Engine::Image* crown = crownImage.Get()) crown->raycastTarget = false;
    if (Engine::Image* target = targetImage.Get()) target->raycastTarget = false;
    StopBursts();
}

void TournamentGrantedCrownController::StopBursts() {
    // Clearing as well as stopping removes sparkles still alive from an earlier flight.
    for (const auto& burst : {sourceParticleImage, targetParticleImage})
        if (Engine::ParticleSystem* p = burst.Get()) p->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void TournamentGrantedCrownController::OnDestroy() {
    if (s_current->Get() == this) *s_current = {};
}

void TournamentGrantedCrownController::Init(TournamentScreen& screen) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    StopBursts();
    auto controller = TournamentController::instance();
    // -1 stands for no crown: no controller, or a total below the first milestone. The sprites and
    // the pose taken from the strip both need an index of 0 or more.
    const int index = controller ? CrownSpriteHolder::CalculateCrownIndex(controller->CrownPoint, controller->ScrollCrownPoints) : -1;
    CrownScroller* strip = screen.crownScroller.Get();
    if (index >= 0) {
        if (strip && index < static_cast<int>(strip->crowns.size()))
            if (Engine::Image* onStrip = strip->crowns[static_cast<size_t>(index)].Get()) scrollCrownSprite = onStrip->sprite;
        const auto& lookup = Booster::HomeServices().profileCrownSprite;
        if (const std::string sprite = lookup ? lookup(index) : std::string(); !sprite.empty()) profileCrownSprite = sprite;
    }
    Engine::Image* crown = crownImage.Get();
    if (!crown) return;
    // Over the strip's focused crown: its place, scale and size.
    if (strip && index >= 0 && index < static_cast<int>(strip->crowns.size())) {
        if (Engine::Image* focused = strip->crowns[static_cast<size_t>(index)].Get()) {
            auto* from = static_cast<Engine::RectTransform*>(focused->transform());
            auto* to = static_cast<Engine::RectTransform*>(crown->transform());
            // The two crowns have different parents, so the place is copied as a world position.
            // The size can go into the size delta because the flying crown is anchored to a single
            // point, where the two are equal.
            to->SetPosition(from->Position());
            to->localScale = from->localScale;
            to->SetSizeDelta(from->Size());
        }
    }
    crown->sprite = scrollCrownSprite;
    crown->preserveAspect = true;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

void TournamentGrantedCrownController::Move() { StartCoroutine(AnimateCrown()); }

// With moveDuration at 1.5 the look changes 1.0 s in, the crown lands at 1.5 s and the fade is
// over at 1.7 s, counted from the frame after the start; flying_ stays true through the fade.
Engine::Routine TournamentGrantedCrownController::AnimateCrown() {
    flying_ = true;
    co_await Engine::NextFrame{};
    if (Engine::ParticleSystem* source = sourceParticleImage.Get()) source->Play();
    Engine::Image* crown = crownImage.Get();
    Engine::Image* target = targetImage.Get();
    if (crown && target) {
        auto* moving = static_cast<Engine::RectTransform*>(crown->transform());
        auto* landing = static_cast<Engine::RectTransform*>(target->transform());
        // The three tweens and the two waits below all derive from moveDuration, which is what
        // makes the burst meet the crown's arrival.
        Util::Helpers::DoPathBezier(moving, landing->Position(), moveDuration).SetLink(this);
        Engine::TweenSizeDelta(moving, landing->Size(), moveDuration).SetLink(this);
        Engine::TweenScale(moving, landing->localScale, moveDuration).SetLink(this);
    }
    co_await Engine::WaitForSeconds{moveDuration * 2 / 3};
    // Each Ref is read again after a wait, since its object may have been destroyed while the
    // coroutine slept.
    if ((crown = crownImage.Get())) crown->sprite = profileCrownSprite;
    co_await Engine::WaitForSeconds{moveDuration / 3};
    if (Engine::ParticleSystem* landing = targetParticleImage.Get()) {
        landing->gameObject()->SetActive(true);
        landing->Play();
    }
    if (Engine::ParticleSystem* source = sourceParticleImage.Get()) source->Stop();
    if ((target = targetImage.Get())) {
        target->gameObject()->SetActive(true);
        target->sprite = profileCrownSprite;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 0, kFadeSeconds).SetLink(this);
    co_await Engine::WaitForSeconds{kFadeSeconds};
    flying_ = false;
}

}  // namespace Tournament
