/*
 * Runs one opening of the pop-up in three stages: InitMenu fills the button, texts and gift area
 * from the controller's state, AnimateSlider grows the bar and passes the reached gifts to
 * HandOut, and AfterClose stores the total for the next opening. State and total are asked of the
 * controller when needed, since both can change while the pop-up is open. The asynchronous steps
 * hold a Ref to the pop-up and the opening number they began with, and stop after a wait once
 * either no longer fits.
 */
#include "game/events/weekly_event/WeeklyEventPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/localization/LocalizedText.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <fmt/format.h>

#include <cmath>

namespace WeeklyEvent {
namespace {

Engine::WorldLocal<Engine::Event<>> s_popUpClosed;

using LiveEvents::LiveEventState;
using Storage = WeeklyEventLocalInfoController;
using BoxState = DailyPuzzle::SliderGiftBoxState;
constexpr const char* kSpriteTag = "<sprite>";

WeeklyEventController* Controller() { return WeeklyEventController::instance().Get(); }
// Without a controller the state is DontShow, so AnimateSlider ends at once and InitSliderArea
// leaves the gift area as it is.
LiveEventState State() {
    WeeklyEventController* c = Controller();
    return c ? c->state : LiveEventState::DontShow;
}
// The controller's total wins over the stored one while a controller exists, so whoever changes
// only the stored count must also update the controller.
int Total() {
    WeeklyEventController* c = Controller();
    return c ? c->TotalCollectableCount : Storage::GetCollectableCount();
}

void SetShown(Engine::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

Engine::Event<>& WeeklyEventPopUp::PopUpClosed() { return *s_popUpClosed; }

void WeeklyEventPopUp::OnEnable() {
    const LiveEventState state = State();
    // The countdown is followed only if the state at enabling is None or Playing, the two states
    // in which OnTimeCounting shows something.
    if (state == LiveEventState::None || state == LiveEventState::Playing) {
        timeToken_ = WeeklyEventController::TimeCounting().Subscribe([this](const std::string& text) { OnTimeCounting(text); });
    }
    stateToken_ = WeeklyEventController::StateChanged().Subscribe([this](LiveEventState s) { OnStateChanged(s); });
    themeToken_ = WeeklyEventController::ThemeSet().Subscribe([this](const WeeklyEventThemeSO& theme) { OnThemeSet(theme); });
    // The theme may have been set before this subscription, so the active one is applied at once
    // instead of waiting for the next ThemeSet.
    if (WeeklyEventController* c = Controller()) {
        if (c->activeThemeSo) OnThemeSet(*c->activeThemeSo);
    }
}

// The handlers capture a raw this, so the subscriptions must not outlive the enabled pop-up.
void WeeklyEventPopUp::OnDisable() {
    timeToken_.Reset();
    stateToken_.Reset();
    themeToken_.Reset();
}

void WeeklyEventPopUp::OnThemeSet(const WeeklyEventThemeSO& themeSo) {
    Engine::Log::Info(fmt::format(fmt::runtime(kThemeLog), themeSo.name));
    // Stored before the line is refreshed below, because WithCollectableSprite takes the sprite
    // name from ThemeSo.
    ThemeSo = themeSo;
    if (Engine::Image* background = PopUpBGImage.Get()) background->sprite = themeSo.PopupBGSprite;
    if (Engine::Image* picture = collectableImage.Get()) {
        picture->sprite = themeSo.CollectableSprite;
        picture->transform()->localScale = {themeSo.CollectableScale, themeSo.CollectableScale, themeSo.CollectableScale};
    }
    if (Engine::Image* disc = collectableBgImage.Get()) disc->sprite = themeSo.CollectableBGSprite;
    // Lines already shown with the collectable's sprite take the new one.
    for (Engine::Text* text : {infoText.Get()}) {
        if (!text) continue;
        if (auto* bound = text->gameObject()->GetComponent<LocalizedText>()) bound->SetLocalizedText();
    }
}

Engine::Task<void> WeeklyEventPopUp::InitMenu() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(true);
    // A restart flag left from an earlier opening would make this opening's close store 0 instead
    // of the total seen.
    restarted_ = false;
    InitPlayButton();
    WeeklyEventController* c = Controller();
    InitTimeCounter(State(), c ? c->GetRemainingTime() : std::string());
    InitInfoTexts();
    InitSliderArea();
    co_return;
}

void WeeklyEventPopUp::InitPlayButton() {
    const LiveEventState state = State();
    WeeklyEventController* c = Controller();
    bool shown = true;
    // In Played the button reads as a continue button; in other states the shared label decides,
    // and its false result hides the button altogether.
    if (state == LiveEventState::Played) {
        ShowLine(playButtonText.Get(), "continue_button");
    } else {
        shown = ShowSharedPlayLabel(state, c ? c->GetRemainingTime() : std::string(), WeeklyEventController::StartLevel() + 1,
                                    Storage::GetCollectableCount() > 0);
    }
    if (!shown) {
        if (Engine::Button* play = playButton.Get()) play->gameObject()->SetActive(false);
        return;
    }
    ShowPlayButton(state != LiveEventState::Played);
}

void WeeklyEventPopUp::InitInfoTexts() {
    const LiveEventState state = State();
    Engine::Text* info = infoText.Get();
    Engine::Text* tutorial = popUpInfoTutorialText.Get();
    if (state == LiveEventState::None || state == LiveEventState::Locked) {
        ShowTutorialInfo("locked_event_info_tutorial_text");
        return;
    }
    SetShown(tutorial, false);
    if (state == LiveEventState::Played) {
        SetShown(info, true);
        // Stays empty until AnimateSlider calls InitPlayedTexts, which happens only if the bar
        // grew or a gift is ready.
        ShowPlain(info, "");
    } else if (state == LiveEventState::Playing && info) {
        SetShown(info, true);
        // The formatter may run again later, for instance when OnThemeSet refreshes the line, so
        // it holds a Ref and returns the text unchanged once the pop-up is gone.
        Engine::Ref<WeeklyEventPopUp> self(this);
        ShowLine(info, "weekly_event_popup_info", [self](const std::string& text) { return self ? self->WithCollectableSprite(text) : text; });
    }
}

void WeeklyEventPopUp::InitPlayedTexts(bool hasGift) {
    Engine::Ref<WeeklyEventPopUp> self(this);
    if (hasGift) {
        ShowLine(infoText.Get(), "weekly_event_info_played1",
                 [self](const std::string& text) { return self ? self->WithCollectableSprite(text) : text; });
        return;
    }
    // Captured by value, so a later refresh of the line keeps the number of this period even if
    // the controller's total has changed since.
    const int total = Total();
    ShowLine(infoText.Get(), "weekly_event_info_played2", [self, total](const std::string& text) {
        const std::string line = FormatLine(text, total);
        return self ? self->WithCollectableSprite(line) : line;
    });
}

// With the monarch theme, or with no theme set yet, a bare sprite tag gains name=butterfly. Tags
// that already carry a name do not match, so a second pass changes nothing.
std::string WeeklyEventPopUp::WithCollectableSprite(std::string text) const {
    const std::string name = ThemeSo ? ThemeSo->spriteFontAssetIndex : WeeklyEventThemes::Generic().spriteFontAssetIndex;
    return Engine::Strings::Replace(text, kSpriteTag, "<sprite name=" + name + ">");
}

void WeeklyEventPopUp::InitSliderArea() {
    const LiveEventState state = State();
    Engine::Log::Info(fmt::format(fmt::runtime(kInitSliderLog), LiveEvents::ToString(state)));
    Engine::GameObject* container = GiftSliderContainer.Get();
    if (state == LiveEventState::None || state == LiveEventState::Locked) {
        if (container) container->SetActive(false);
        return;
    }
    if (state != LiveEventState::Played && state != LiveEventState::Playing) return;
    if (container) container->SetActive(true);
    if (PartialSliderManager* bar = partialSliderManager.Get()) bar->Init();
    if (PartialGiftManager* gifts = partialGiftManager.Get()) gifts->Init();
}

void WeeklyEventPopUp::OnStateChanged(LiveEventState state) {
    // Other state changes leave an open pop-up as it is; its content is not rebuilt here.
    if (state == LiveEventState::DontShow && IsShown()) Engine::Tasks::Forget(CloseScreen());
}

// The same tick goes to different places: behind the lock prefix on the play button in None, into
// the time text in Playing.
void WeeklyEventPopUp::OnTimeCounting(const std::string& remainingTime) {
    const LiveEventState state = State();
    if (state == LiveEventState::None) {
        ShowPlain(playButtonText.Get(), kLockPrefix + WithoutLongFormatMarker(remainingTime));
    } else if (state == LiveEventState::Playing) {
        ShowPlain(timeText.Get(), remainingTime);
    }
}

// Scales a coin amount by the ratio of the rewarded video price to the base hint price: 50 coins
// with a base of 100 and a video price of 120 give 60. The cast to double comes first, as an
// integer division of 50 by 100 would give 0. Without an active economy the amount is returned
// unchanged.
int WeeklyEventPopUp::CalculateCoinCount(int coinCount) {
    auto* economy = Lexora::Economy::EconomyController::instance().Get();
    if (!economy || !economy->UseEconomy()) return coinCount;
    const double scaled = static_cast<double>(coinCount) / economy->BaseHintPrice * economy->RewardedVideoPrice();
    return static_cast<int>(std::nearbyint(scaled));
}

// Sets up the grant's id and the progress written with it; HandOut passes the coins, bulbs and
// hammers to HandOutGift separately. The id takes the round as it is now, before a restart raises
// it: the fourth gift of round 2 keeps round 2 in its id, and the next first gift gets round 3.
Lexora::Grant WeeklyEventPopUp::GiftGrant(int giftIndex, bool restartsCycle) {
    Lexora::Grant grant(Lexora::Grants::Id(kGrantKind, Storage::GetSavedWeekOfYear(), Storage::GetGiftRound(), giftIndex));
    const int cycle = WeeklyEventController::kGiftCounts.back();
    grant.Also([giftIndex, restartsCycle, cycle] {
        Storage::SetGiftClaimed(giftIndex);
        if (!restartsCycle) return;
        Storage::DeleteAllGiftClaimed();
        // The remainder past the last threshold carries over: with a last threshold of 20, a count
        // of 23 becomes 3. The count when opened goes to 0 with it, so the next opening grows the
        // bar from 0 to 3.
        Storage::SetCollectableCount(Storage::GetCollectableCount() % cycle);
        Storage::SetCollectableCountWhenOpened(0);
    });
    return grant;
}

Engine::Task<void> WeeklyEventPopUp::AnimateSlider() {
    Engine::Ref<WeeklyEventPopUp> self(this);
    // Compared after the waits: another number means the pop-up was closed or opened again
    // meanwhile, and this run must not touch the newer opening.
    const int opening = Openings();
    const LiveEventState state = State();
    if (state != LiveEventState::Playing && state != LiveEventState::Played) co_return;
    const int from = Storage::GetCollectableCountWhenOpened();
    const int to = Total();
    Engine::Log::Info(fmt::format(fmt::runtime(kOpenedCountsLog), from, to));
    // Input is blocked only when there is growth to animate; with equal counts the gifts are
    // checked straight away, which finds those left over from an earlier opening.
    if (from < to) {
        BlockInput();
        if (PartialSliderManager* bar = partialSliderManager.Get()) co_await bar->IncreaseAndAnimateSliders(from, to);
        if (!self || self->Openings() != opening) co_return;
    }
    std::vector<int> giftsToClaim;
    if (PartialGiftManager* gifts = self->partialGiftManager.Get()) {
        // Must precede the loop, which reads the boxes' states. Collecting by ascending index also
        // keeps the claims in order, as the store holds just the highest one.
        gifts->UpdateGiftStates();
        for (int i = 0; i < static_cast<int>(gifts->partialGiftControllers.size()); ++i) {
            if (PartialGiftController* gift = gifts->Gift(i); gift && gift->State == BoxState::ReadyToClaim) giftsToClaim.push_back(i);
        }
    }
    const bool hasGift = !giftsToClaim.empty();
    Engine::Log::Info(fmt::format(fmt::runtime(kHasGiftLog), hasGift));
    if (state == LiveEventState::Played) {
        SetShown(infoText.Get(), true);
        // With a gift waiting in Played the close buttons stay hidden, and the pop-up closes
        // itself after the last gift.
        SetCloseButtonsShown(!hasGift);
        if (from < to || hasGift) InitPlayedTexts(hasGift);
    }
    if (!hasGift) {
        UnBlockInput();
        co_return;
    }
    BlockInput();
    co_await Engine::Tasks::Delay(kGiftWaitMs);
    if (!self || self->Openings() != opening) co_return;
    co_await HandOut(self, std::move(giftsToClaim), opening);
}

// Static and holding a Ref, because the pop-up can disappear during a wait; the pointer is
// therefore fetched again after the waits. One pass hides the pop-up, opens the gift box, waits
// for the collect and shows the pop-up again.
Engine::Task<void> WeeklyEventPopUp::HandOut(Engine::Ref<WeeklyEventPopUp> self, std::vector<int> giftsToClaim, int opening) {
    for (size_t n = 0; n < giftsToClaim.size(); ++n) {
        const int index = giftsToClaim[n];
        const bool last = n + 1 == giftsToClaim.size();
        // Asked anew for each gift, so a period that ends during the hand-out no longer restarts
        // the cycle.
        const bool restarts = index == 3 && State() == LiveEventState::Playing;
        WeeklyEventPopUp* popUp = self.Get();
        if (!popUp || popUp->Openings() != opening) co_return;
        Engine::Task<void> hiding = popUp->HideScreen();
        // The first gift box does not wait for the pop-up to hide; later ones do.
        if (n > 0) co_await hiding;
        if (!(popUp = self.Get()) || popUp->Openings() != opening) co_return;
        popUp->UnBlockInput();

        PartialGiftManager* gifts = popUp->partialGiftManager.Get();
        PartialGiftController* box = gifts ? gifts->Gift(index) : nullptr;
        if (!box) co_return;
        GenericRoundGiftBoxScreenManager* screen = GenericRoundGiftBoxScreenManager::instance().Get();
        const GiftContents gift{box->CoinCount, box->BulbCount, box->HammerCount, 0};
        const OpenGiftBox open = [screen, index, gift](Engine::Rect from, std::function<void()> granted) {
            return screen->OpenScreen(index, gift.coins, gift.bulbs, gift.hammers, from, std::move(granted),
                                      FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
        };
        Engine::Task<void> collected = HandOutGift(screen, GiftGrant(index, restarts), gift, box->giftBoxImage.Get(), open);
        // Sent before the collect is awaited, so it does not depend on the pop-up still existing
        // afterwards.
        if (WeeklyEventController* c = Controller()) c->SendCompleteEvent(index);
        co_await collected;

        if (!(popUp = self.Get())) co_return;
        // Done before the opening check, so the controller's total follows the reduced stored
        // count even if the pop-up was closed during the collect. Otherwise Total would go on
        // returning the count from before the restart.
        if (restarts) {
            popUp->restarted_ = true;
            if (WeeklyEventController* c = Controller()) c->TotalCollectableCount = Storage::GetCollectableCount();
        }
        // The pop-up was closed meanwhile: the gift is granted and claimed; nothing more shows.
        if (popUp->Openings() != opening) co_return;
        popUp->BlockInput();
        // After a restart the claims are deleted, so the fourth box is not marked as claimed.
        if (PartialGiftManager* boxes = popUp->partialGiftManager.Get(); boxes && !restarts) {
            if (PartialGiftController* claimed = boxes->Gift(index)) claimed->UpdateState(BoxState::Claimed);
        }
        Engine::Tasks::Forget(popUp->ShowScreen());
        if (!last) {
            co_await Engine::Tasks::Delay(kGiftWaitMs);
            continue;
        }
        const LiveEventState state = State();
        // A restarted cycle or an ended period leaves nothing more to do here, so the pop-up shows
        // for one more wait and closes itself. In a running cycle the player gets the buttons and
        // input back.
        if (restarts || state == LiveEventState::Played) {
            co_await Engine::Tasks::Delay(kGiftWaitMs);
            if (!(popUp = self.Get()) || popUp->Openings() != opening) co_return;
            popUp->UnBlockInput();
            co_await popUp->CloseScreen();
            co_return;
        }
        popUp->SetCloseButtonsShown(true);
        popUp->UnBlockInput();
    }
}

// Closing at a total of 12 and reopening at 15 animates from 12 to 15. After a restart 0 is stored
// instead, so the carried remainder still gets its animation. The count is written before the
// event is raised: a subscriber that resets the period would otherwise have its 0 overwritten by
// the old total.
Engine::Task<void> WeeklyEventPopUp::AfterClose() {
    if (restarted_) {
        Storage::SetCollectableCountWhenOpened(0);
    } else {
        Storage::SetCollectableCountWhenOpened(Total());
    }
    restarted_ = false;
    Engine::Event<>& closed = PopUpClosed();
    if (closed.Count() > 0) closed.Invoke();
    co_return;
}

}  // namespace WeeklyEvent
