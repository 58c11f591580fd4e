/*
 * Runs the prize layer from fade-in to fade-out: the egg rises, then either opens onto the coins
 * or stays closed while a text types out, and only then can the player collect. Show is a
 * coroutine that stores the match, coins, rank and callback, and OnCollect later uses them up.
 * Show decides once, at its start, whether coins will fly, and OnCollect acts on that flag. The
 * egg runs its own looping beats through Play, which first returns it to the closed pose.
 * ResetScreen puts the layer back to its hidden state, at Awake and after each collect.
 */
#include "game/screens/nest_quest/NestQuestGiftScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/core/data/GameConstants.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/nest_quest/NestQuestArt.h"

namespace NestQuest {
namespace {

// Without a localization manager the key itself is shown, so a label is never left empty by this
// helper.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

// Ranks count from 1 and the threshold itself still wins, so an unset rank of 0 gets no prize.
bool IsPrizeRank(int rank) { return rank >= 1 && rank <= GameConstants::NestQuestMatchGiftThreshold; }

}  // namespace

// --- the egg ---

const char* NestQuestGiftEgg::SkinFor(int rank) { return rank == 3 ? skinBronze : rank == 2 ? skinSilver : skinGold; }

// Kills the tweens by their target and puts both halves and the shell back to rest. The idle beats
// loop forever, so without this a new beat would fight the old one over the same rotation or
// position.
void NestQuestGiftEgg::StopBeats() {
    for (Engine::Image* half : {top.Get(), bottom.Get()}) {
        if (!half) continue;
        Engine::TweenManager::Kill(Engine::TweenId(half->transform()));
        half->transform()->localRotationZ = 0;
        static_cast<Engine::RectTransform*>(half->transform())->SetAnchoredPosition(half == top.Get() ? topRest : bottomRest);
    }
    if (Engine::RectTransform* s = shell.Get()) {
        Engine::TweenManager::Kill(Engine::TweenId(s));
        s->localRotationZ = 0;
        s->localScale = {1, 1, 1};
    }
}

void NestQuestGiftEgg::OnDisable() { StopBeats(); }

// OnDisable killed the beats, so the last one is started again. An opening plays only once, so it
// resumes as the hover over the open egg; an egg that never played stays still.
void NestQuestGiftEgg::OnEnable() {
    if (played_) Play(animation_ == Animation::Opening ? Animation::OpeningIdle : animation_);
}

void NestQuestGiftEgg::Init(int rank) {
    skin_ = SkinFor(rank);
    const Engine::Color tint = rank == 3 ? Palette::Bronze : rank == 2 ? Palette::Silver : Palette::Gold;
    for (Engine::Image* half : {top.Get(), bottom.Get()})
        if (half) half->color = tint;
    if (Engine::ParticleSystem* p = uiParticle.Get()) {
        p->main.startColor = Engine::Color::White();
        // Clears living sparkles too, so a second showing does not begin with the rest of an
        // earlier burst.
        p->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    Play(Animation::Idle);
}

// Every beat is linked to this egg and starts from the closed pose, so a beat that follows another
// must set its own starting pose.
void NestQuestGiftEgg::Play(Animation a) {
    animation_ = a;
    played_ = true;
    StopBeats();
    Engine::RectTransform* s = shell.Get();
    auto* lid = top ? static_cast<Engine::RectTransform*>(top->transform()) : nullptr;
    constexpr int kForever = -1;
    switch (a) {
        case Animation::Idle:
            if (s) {
                // Starts at one end of the swing: -5 to 5 degrees takes 0.5 s, and the yoyo brings
                // it back in another 0.5 s.
                s->localRotationZ = -5;
                Engine::TweenLocalRotate(s, 5, 0.5f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            }
            break;
        case Animation::Opening:
            if (lid) {
                // The lid needs 0.3 s, the same as firstDuration, so the coins appear just as it
                // is off.
                Engine::TweenAnchorPos(lid, topRest + Engine::Vector2{-70, 150}, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(this);
                Engine::TweenLocalRotate(lid, 28, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(this);
            }
            if (s) Engine::PunchScale(s, {0.12f, -0.1f, 0}, 0.3f).SetLink(this);
            break;
        case Animation::OpeningIdle:
            if (lid) {
                // StopBeats has just closed the egg, so the end pose of the opening is set again
                // at once; the lid then hovers between 150 and 165 above its rest.
                lid->SetAnchoredPosition(topRest + Engine::Vector2{-70, 150});
                lid->localRotationZ = 28;
                Engine::TweenAnchorPosY(lid, topRest.y + 165, 0.8f).SetEase(Engine::Ease::InOutSine).SetLoops(kForever, Engine::LoopType::Yoyo).SetLink(this);
            }
            break;
    }
}

// --- the layer ---

void NestQuestGiftScreenManager::Awake() { ResetScreen(); }

void NestQuestGiftScreenManager::ResetScreen() {
    if (Engine::Button* b = collectButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->gameObject()->SetActive(false);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;  // a reset layer lets the screen's buttons be tapped again
    }
    shown_ = false;
}

// The layer can be destroyed during any wait, so self is checked after each co_await before a
// member is touched.
Engine::Task<void> NestQuestGiftScreenManager::Show(std::string matchId, int coinCount, int rank, Engine::Action onClose) {
    Engine::Ref<NestQuestGiftScreenManager> self(this);
    matchId_ = std::move(matchId);
    coins_ = coinCount;
    rank_ = rank;
    shown_ = true;
    const std::optional<NestQuestRules::Prize> unshown = NestQuestRules::UnshownPrize();
    // All four conditions must hold for a flight. If the unshown prize belongs to another match,
    // the egg still opens to the coins, but the collect leaves that prize pending.
    fliesPrize_ = IsPrizeRank(rank) && coinCount > 0 && unshown && unshown->matchId == matchId_;
    if (IsPrizeRank(rank) && !fliesPrize_) Engine::Log::InfoF(kShownBeforeLog, matchId_);
    if (Engine::Text* t = collectButtonText.Get()) t->SetText(Localized(fliesPrize_ ? "tap_to_collect" : "tap_to_continue"));
    onClose_ = std::move(onClose);
    // Kept in a member because OnCollect needs the same action to take its entry off the stack.
    collectAction_ = Manager::BackAction(Engine::Action::Bind(this, &NestQuestGiftScreenManager::OnCollect), "OnCollect");
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(collectAction_, Manager::MenuType::NestQuestGiftScreen);
        // Taken after the entry is pushed: the back key stays held until the collect.
        ui->DisableBackButton(backKeyHold_);
    }
    // The egg: bronze for the third place, silver for the second, gold for any other.
    if (NestQuestGiftEgg* e = egg.Get()) e->Init(rank);
    Engine::RectTransform* eggRect = eggTransform.Get();
    if (eggRect) {
        eggRect->localScale = {0.4f, 0.4f, 1};
        eggRect->SetAnchoredPosition({0, -260});
    }
    // Clears what an earlier showing left behind: the coins stay hidden until the egg opens, and
    // the text stays empty until it is known to be needed.
    if (Engine::GameObject* gift = coinGift.Get()) gift->SetActive(false);
    if (Engine::Text* t = coinCountText.Get()) t->SetText(std::to_string(coinCount));
    if (Engine::Text* t = noPrizeText.Get()) t->SetText("");

    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Taps are caught from the first frame of the fade, while the group becomes interactable
        // only at the end of the reveal.
        group->blocksRaycasts = true;
        Engine::Tween fade = Engine::TweenFade(group, 1, 0.35f).SetLink(this);
        co_await Engine::AwaitCompletion(fade);
    }
    if (!self) co_return;
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (eggRect) {
        // Scale and move both last 1 s, so waiting for the move covers both.
        Engine::TweenScale(eggRect, 1.0f, 1.0f).SetLink(this);
        Engine::Tween move = Engine::TweenAnchorPos(eggRect, {0, 80}, 1.0f).SetEase(Engine::Ease::OutBack).SetLink(this);
        co_await Engine::AwaitCompletion(move);
        if (!self) co_return;
    }
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (!IsPrizeRank(rank)) {
        // Without a prize the egg keeps the idle rocking that Init started, and the text types out
        // over 2 s.
        if (Engine::Text* t = noPrizeText.Get()) {
            t->SetText(Localized("nest_quest_popup_info_text_not_gifted"));
            Engine::Tween type = Engine::TweenTypewriter(t, 2.0f).SetLink(this);
            co_await Engine::AwaitCompletion(type);
            if (!self) co_return;
        }
    } else {
        NestQuestGiftEgg* e = egg.Get();
        if (e) e->Play(NestQuestGiftEgg::Animation::Opening);
        co_await Engine::Tasks::Delay(NestQuestGiftEgg::firstDuration, Engine::DelayType::Realtime);
        if (!self) co_return;
        // The egg is fetched again after each wait, as it may be gone while the layer lives on.
        if ((e = egg.Get()))
            if (Engine::ParticleSystem* burst = e->uiParticle.Get()) burst->Play();
        if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(kOpenSound);
        if (Engine::GameObject* gift = coinGift.Get()) {
            gift->SetActive(true);
            gift->transform()->localScale = {0.3f, 0.3f, 1};
            // The 0.4 s pop ends within the 500 ms wait that follows, before the lid starts to
            // hover.
            Engine::TweenScale(gift->transform(), 1.0f, 0.4f).SetEase(Engine::Ease::OutBack).SetLink(this);
        }
        co_await Engine::Tasks::Delay(NestQuestGiftEgg::secondDuration, Engine::DelayType::Realtime);
        if (!self) co_return;
        if ((e = egg.Get())) e->Play(NestQuestGiftEgg::Animation::OpeningIdle);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
    if (Engine::Button* b = collectButton.Get()) {
        b->gameObject()->SetActive(true);
        // Old listeners go first, so the button holds one OnCollect however often the layer is
        // shown.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Engine::Action::Bind(this, &NestQuestGiftScreenManager::OnCollect));
    }
}

// Both the button and the back stack entry lead here; clearing shown_ at once lets only the first
// call through.
void NestQuestGiftScreenManager::OnCollect() {
    if (!shown_) return;
    shown_ = false;
    if (Engine::Button* b = collectButton.Get()) b->onClick.RemoveAllListeners();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (ui) ui->RemoveFromBackButtonStack(collectAction_, true);
    if (fliesPrize_) {
        // Paid when the match ended: the flight credits nothing, and the prize counts as shown.
        fliesPrize_ = false;
        Lexora::Grants::ClearPending(NestQuestRules::kPrizeSlot);
        if (ScreenManager::ButtonsScreenManager* bar = ScreenManager::ButtonsScreenManager::instance().Get()) bar->UpdateCoinTextBasedCoinCount();
        if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(kCollectSound);
        if (RewardFlights* flights = RewardFlights::Current(); flights && coinGift) flights->FlyCoins(coins_, coinGift->transform()->Position());
    }
    // The callback is moved out before it runs, so it runs once, and a new one stored during the
    // call is not overwritten. The back key hold ends only after it returns.
    if (Engine::Action close = std::exchange(onClose_, {})) close();
    if (ui) ui->EnableBackButton(backKeyHold_);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        Engine::Ref<NestQuestGiftScreenManager> self(this);
        // Raycasts stay blocked during the 0.5 s fade and are freed by ResetScreen at its end. The
        // lambda holds a reference, not a bare pointer, so a destroyed layer is skipped.
        Engine::TweenFade(group, 0, 0.5f).SetLink(this).OnComplete([self] {
            if (auto* layer = self.Get()) layer->ResetScreen();
        });
    } else {
        ResetScreen();
    }
}

}  // namespace NestQuest
