/*
 * Runs the break around an interstitial in two halves that share `announced_`, `coinCount` and
 * `grantId_`. The opening before the ad fixes the amount and the grant id and plays the entrance;
 * the opening after the ad pays that amount, holds the screen briefly and fades it out. A second
 * half without a first one pays nothing, and closing the screen cancels an announced break. One
 * sequence drives all the animation, so each step kills the previous one before building its own,
 * and both ways out end in Deactivate.
 */
#include "game/screens/level_end/InterstitialAdScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/rewards/items/GiftItemController.h"

#include <fmt/format.h>

#include <exception>

namespace ScreenManager {
namespace {

using Remote = Lexora::FirebaseRemoteConfigController;

constexpr float kTitleIn = 0.3f;
constexpr float kMugRise = 0.5f;
// Counted from the end of the screen's fade-in: the mug starts 0.15 after it and lands at 0.15 +
// 0.5 = 0.65, when the title and the reward line, both 0.3 long, are already in place.
constexpr float kMugDelay = 0.15f;
constexpr float kRewardIn = 0.3f;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Needs both the remote switch and a loaded ad; with the switch off the ad manager isn't asked. A
// standard exception from either is logged and counts as no, so a failed lookup skips the break
// instead of stopping the level end.
bool InterstitialAdScreenManager::DecideShowInterstitialAdRewardScreen() {
    try {
        return Remote::interstitial_ad_reward_enabled().Value() && MyAdManager::IsInterstitialAdReady();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kDecideErrorLog) + e.what());
        return false;
    }
}

std::string InterstitialAdScreenManager::RewardLine(int amount) { return fmt::format(fmt::runtime(kRewardFormat), amount); }

std::string InterstitialAdScreenManager::LevelEndGrantId() {
    // During a level end the counter in memory still holds the level just completed.
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (holder && holder->CurrentPuzzleType == PuzzleType::DailyPuzzle) {
        const auto& selected = PuzzleMetaData::Services().selectedDailyDate;
        // The day is packed into one number with two digits each for month and day: month 3, day 7
        // ends in 0307. With no day selected the id falls through to the level-based one below.
        if (const std::optional<Engine::DateTime> day = selected ? selected() : std::nullopt)
            return Lexora::Grants::Id(kGiftGrant, "daily", day->Year() * 10000 + day->Month() * 100 + day->Day());
    }
    GameDataController* data = GameDataController::instance().Get();
    return Lexora::Grants::Id(kGiftGrant, data ? data->HighestPuzzleIndex : 0);
}

void InterstitialAdScreenManager::Awake() {
    SingletonBehaviour::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        if (!canvas) canvas = group->GetComponent<Engine::Canvas>();
    }
    // Remembers the order the canvas was built with; Deactivate puts it back after an opening has
    // raised it.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void InterstitialAdScreenManager::Start() {
    // A break may have been opened before Start runs; hiding it here would blank a screen that is
    // already announced.
    if (announced_) return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

bool InterstitialAdScreenManager::IsShown() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->gameObject()->ActiveInHierarchy();
}

void InterstitialAdScreenManager::InitMenu() {
    // Read once per break. The line on screen and the later payment both use this copy, so a
    // remote value that changes during the ad can't make them differ.
    coinCount = Remote::interstitial_ad_reward_coin_count().Value();
    if (::CoinGiftController* gift = CoinGiftController.Get()) gift->ResetGift();
    if (Engine::Text* title = titleText.Get()) {
        LocalizedText::Bind(title, kTitleKey);

        // Scale and alpha start at zero because the opening tweens animate both up to 1.
        title->transform()->localScale = {0, 0, 0};
        title->color.a = 0;
    }
    if (Engine::Text* line = coinCountText.Get()) line->SetText(RewardLine(coinCount));
    if (Engine::CanvasGroup* reward = rewardPart.Get()) reward->alpha = 0;
    if (Engine::RectTransform* mug = CoffeeMug.Get()) mug->SetAnchoredPosition({0, kMugStartY});
    SetActive(beans, false);
    SetActive(coins, false);
    SetActive(smokes, false);
}

void InterstitialAdScreenManager::OpenScreenBeforeAds() {
    InitMenu();
    announced_ = true;
    // Taken at the announcement and kept for the payment, so the grant stays tied to this level
    // end whatever the counter holds after the ad. It is set before the group check: a break
    // without a screen is still paid.
    grantId_ = LevelEndGrantId();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    group->gameObject()->SetActive(true);
    group->alpha = 0;
    // A closing sequence may still be running; left alive, its last callback would deactivate the
    // screen just opened.
    sequence_.Kill();
    Engine::TweenManager::Kill(group);
    Engine::Ref<InterstitialAdScreenManager> self(this);
    sequence_ = Engine::Sequence::Create();
    sequence_.Append(Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms));
    // The decorations stay inactive until the fade-in is over, so their effects don't start behind
    // a transparent screen.
    sequence_.AppendCallback([self] {
        if (InterstitialAdScreenManager* screen = self.Get()) {
            SetActive(screen->beans, true);
            SetActive(screen->coins, true);
            SetActive(screen->smokes, true);
        }
    });
    // The sequence's length so far, which is the end of the fade-in. Inserting at this position
    // makes title, mug and reward overlap, where Append would play them one after another.
    const float at = sequence_.Duration();
    if (Engine::Text* title = titleText.Get()) {
        sequence_.Insert(at, Engine::TweenFade(title, 1, kTitleIn));
        sequence_.Insert(at, Engine::TweenScale(title->transform(), 1.0f, kTitleIn).SetEase(Engine::Ease::OutBack));
    }
    if (Engine::RectTransform* mug = CoffeeMug.Get()) {
        sequence_.Insert(at + kMugDelay, Engine::TweenAnchorPosY(mug, 0, kMugRise).SetEase(Engine::Ease::OutBack));
    }
    if (Engine::CanvasGroup* reward = rewardPart.Get()) sequence_.Insert(at, Engine::TweenFade(reward, 1, kRewardIn));
    sequence_.SetLink(this);
}

void InterstitialAdScreenManager::OpenScreenAfterAds() {
    if (!announced_) {
        // An interstitial without an announced break (the break was off or not decided): no
        // amount was promised, so nothing is paid.
        Engine::Log::Info(kUnpairedLog);
        return;
    }
    // Cleared before the payment, so a repeated call takes the branch above and returns.
    announced_ = false;
    Engine::CanvasGroup* group = canvasGroup.Get();
    const int amount = coinCount;
    if (group) {
        group->gameObject()->SetActive(true);
        if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    }
    ::CoinGiftController* gift = CoinGiftController.Get();
    // Paid the moment the break is over, once for its level end; the screen that follows only
    // shows the coins.
    if (gift) gift->Init(amount);
    Lexora::Grant grant(grantId_);
    // The amount comes from the gift item when there is one, which was loaded with `amount` just
    // above, and directly from `amount` otherwise. A missing item costs the animation, not the
    // coins.
    Rewards::GiftRules::AddTo(grant, Rewards::GiftKind::Coin, gift ? gift->Take(false) : amount);
    Lexora::Grants::Give(grant);
    // The ad may have cut the fade-in short; the screen comes back at full alpha before it is held
    // and faded out.
    if (group) group->alpha = 1;
    sequence_.Kill();
    if (group) Engine::TweenManager::Kill(group);
    Engine::Ref<InterstitialAdScreenManager> self(this);
    Engine::Ref<::CoinGiftController> giftRef(gift);
    sequence_ = Engine::Sequence::Create();
    sequence_.AppendInterval(ShowTimeAfterAds);
    if (group) sequence_.Append(Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms));
    sequence_.AppendCallback([self, giftRef] {
        // The item lies outside the part that is deactivated here, so its coins still fly to
        // the bar.
        if (::CoinGiftController* g = giftRef.Get()) g->PlayCollect();
        if (InterstitialAdScreenManager* screen = self.Get()) screen->Deactivate();
    });
    sequence_.SetLink(this);
}

// Drops the announcement as well as the picture: an OpenScreenAfterAds that follows finds nothing
// announced and pays nothing.
void InterstitialAdScreenManager::CloseScreen() {
    announced_ = false;
    Engine::CanvasGroup* group = canvasGroup.Get();
    sequence_.Kill();
    // Nothing visible to fade, so the state is reset at once. Deactivate still runs, because the
    // canvas order may be raised.
    if (!group || !group->gameObject()->ActiveSelf()) {
        Deactivate();
        return;
    }
    Engine::TweenManager::Kill(group);
    Engine::Ref<InterstitialAdScreenManager> self(this);
    sequence_ = Engine::Sequence::Create();
    sequence_.Append(Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms));
    sequence_.AppendCallback([self] {
        if (InterstitialAdScreenManager* screen = self.Get()) screen->Deactivate();
    });
    sequence_.SetLink(this);
}

// The common end of both closing paths. It sets fixed values, so calling it on a screen that is
// already hidden changes nothing.
void InterstitialAdScreenManager::Deactivate() {
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

}  // namespace ScreenManager
