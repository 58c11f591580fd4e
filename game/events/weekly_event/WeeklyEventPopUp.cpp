#include "game/events/weekly_event/WeeklyEventPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/media/SoundManager.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <fmt/format.h>

#include <memory>

#include <cmath>

namespace WeeklyEvent {
namespace {

Engine::WorldLocal<Engine::Event<>> s_popUpClosed;

using LiveEvents::LiveEventState;
using Storage = WeeklyEventLocalInfoController;
using BoxState = DailyPuzzle::SliderGiftBoxState;
constexpr const char* kSpriteTag = "<sprite>";
constexpr const char* kCollectableSpriteName = "butterfly";
constexpr float kSegmentSeconds = 1.0f;

WeeklyEventController* Controller() { return WeeklyEventController::instance().Get(); }
LiveEventState State() {
    WeeklyEventController* c = Controller();
    return c ? c->state : LiveEventState::DontShow;
}
int Total() {
    WeeklyEventController* c = Controller();
    return c ? c->TotalCollectableCount : Storage::GetCollectableCount();
}

std::string WithCollectableSprite(std::string text) {
    const std::string tag = std::string("<sprite name=") + kCollectableSpriteName + ">";
    for (size_t at = text.find(kSpriteTag); at != std::string::npos; at = text.find(kSpriteTag, at + tag.size()))
        text.replace(at, std::string(kSpriteTag).size(), tag);
    return text;
}

void SetShown(Engine::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

Engine::Event<>& WeeklyEventPopUp::PopUpClosed() { return *s_popUpClosed; }

void WeeklyEventPopUp::OnEnable() {
    const LiveEventState state = State();
    if (state == LiveEventState::None || state == LiveEventState::Playing) {
        timeToken_ = WeeklyEventController::TimeCounting().Subscribe([this](const std::string& text) { OnTimeCounting(text); });
    }
    stateToken_ = WeeklyEventController::StateChanged().Subscribe([this](LiveEventState s) { OnStateChanged(s); });
}

void WeeklyEventPopUp::OnDisable() {
    timeToken_.Reset();
    stateToken_.Reset();
}

Engine::Task<void> WeeklyEventPopUp::InitMenu() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(true);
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
    Engine::Button* play = playButton.Get();
    Engine::Text* label = playButtonText.Get();
    WeeklyEventController* c = Controller();
    std::string text;
    bool known = true;
    switch (state) {
        case LiveEventState::None:
            text = kLockPrefix + WithoutLongFormatMarker(c ? c->GetRemainingTime() : std::string());
            break;
        case LiveEventState::Played: text = Localized("continue_button"); break;
        case LiveEventState::Playing: text = Localized(Storage::GetCollectableCount() > 0 ? "continue_button" : "start_button"); break;
        case LiveEventState::Locked:
            text = fmt::format(fmt::runtime(Localized("reach_level_xx")), WeeklyEventController::StartLevel() + 1);
            break;
        default: known = false; break;
    }
    if (!known) {
        if (play) play->gameObject()->SetActive(false);
        return;
    }
    SetCloseButtonsShown(state != LiveEventState::Played);
    if (play) {
        play->gameObject()->SetActive(true);
        play->SetInteractable(true);
    }
    if (label) label->SetText(text);
}

void WeeklyEventPopUp::InitInfoTexts() {
    const LiveEventState state = State();
    Engine::Text* info = infoText.Get();
    Engine::Text* tutorial = popUpInfoTutorialText.Get();
    if (state == LiveEventState::None || state == LiveEventState::Locked) {
        if (info) info->SetText("");
        SetShown(tutorial, true);
        if (tutorial) tutorial->SetText(WithLineBreaks(Localized("locked_event_info_tutorial_text")));
        return;
    }
    SetShown(tutorial, false);
    if (state == LiveEventState::Played) {
        SetShown(info, true);
        if (info) info->SetText("");
    } else if (state == LiveEventState::Playing && info) {
        SetShown(info, true);
        info->SetText(WithLineBreaks(WithCollectableSprite(Localized("weekly_event_popup_info"))));
    }
}

void WeeklyEventPopUp::InitPlayedTexts(bool hasGift) {
    const std::string text = hasGift ? Localized("weekly_event_info_played1")
                                     : fmt::format(fmt::runtime(Localized("weekly_event_info_played2")), Total());
    if (Engine::Text* info = infoText.Get()) info->SetText(WithLineBreaks(WithCollectableSprite(text)));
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
    const int shown = Storage::GetCollectableCountWhenOpened();
    for (size_t i = 0; i < giftBoxes.size(); ++i) {
        GiftBox& box = giftBoxes[i];
        box.CoinCount = kGiftContents[i].coins;
        box.BulbCount = kGiftContents[i].bulbs;
        box.HammerCount = kGiftContents[i].hammers;
        if (Engine::Text* count = box.destinationCollectableCountText.Get()) {
            count->SetText(std::to_string(WeeklyEventController::kGiftCounts[i]));
        }
    }
    DrawSlider(shown);
}

void WeeklyEventPopUp::DrawSlider(int total) {
    for (int i = 0; i < static_cast<int>(segmentFills.size()); ++i) {
        if (Engine::Image* fill = segmentFills[i].Get()) fill->fillAmount = PartialSliderManager::GetSliderValue(i, total);
    }
    if (Engine::Text* text = totalCollectableCountText.Get()) text->SetText(std::to_string(total));
    UpdateGiftStates();
}

void WeeklyEventPopUp::UpdateGiftStates() {
    for (int i = 0; i < static_cast<int>(giftBoxes.size()); ++i) {
        GiftBox& box = giftBoxes[i];
        box.State = PartialGiftManager::GetState(i);
        const bool claimed = box.State == BoxState::Claimed;
        if (Engine::GameObject* tick = box.tickImage.Get()) tick->SetActive(claimed);
        if (Engine::GameObject* count = box.CountContainer.Get()) count->SetActive(!claimed);
        if (Engine::RectTransform* image = box.giftBoxImage.Get()) {
            image->localScale = claimed ? Engine::Vector3{0.8f, 0.8f, 1} : Engine::Vector3{1, 1, 1};
            if (auto* picture = image->gameObject()->GetComponent<Engine::Image>()) {
                picture->color.a = box.State == BoxState::NotReached ? 0.55f : 1.0f;
            }
        }
    }
}

void WeeklyEventPopUp::OnStateChanged(LiveEventState state) {
    if (state == LiveEventState::DontShow && IsShown()) Engine::Tasks::Forget(CloseScreen());
}

void WeeklyEventPopUp::OnTimeCounting(const std::string& remainingTime) {
    const LiveEventState state = State();
    if (state == LiveEventState::None) {
        if (Engine::Text* label = playButtonText.Get()) label->SetText(kLockPrefix + WithoutLongFormatMarker(remainingTime));
    } else if (state == LiveEventState::Playing) {
        if (Engine::Text* time = timeText.Get()) time->SetText(remainingTime);
    }
}

int WeeklyEventPopUp::CalculateCoinCount(int coinCount) {
    auto* economy = Lexora::Economy::EconomyController::instance().Get();
    if (!economy || !economy->UseEconomy()) return coinCount;
    const double scaled = static_cast<double>(coinCount) / economy->BaseHintPrice * economy->RewardedVideoPrice();
    return static_cast<int>(std::nearbyint(scaled));
}

Lexora::Grant WeeklyEventPopUp::GiftGrant(int giftIndex, bool restartsCycle) {
    Lexora::Grant grant(Lexora::Grants::Id(kGrantKind, Storage::GetSavedWeekOfYear(), Storage::GetGiftRound(), giftIndex));
    const int cycle = WeeklyEventController::kGiftCounts.back();
    grant.Also([giftIndex, restartsCycle, cycle] {
        Storage::SetGiftClaimed(giftIndex);
        if (!restartsCycle) return;
        Storage::DeleteAllGiftClaimed();
        Storage::SetCollectableCount(Storage::GetCollectableCount() % cycle);
        Storage::SetCollectableCountWhenOpened(0);
    });
    return grant;
}

Engine::Task<void> WeeklyEventPopUp::AnimateBar(Engine::Ref<WeeklyEventPopUp> self, int from, int to) {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("SFX_UI_Seri5_Bar_Fill");
    const int moving = PartialSliderManager::GetAnimatedSliderCount(from, to);
    if (Engine::Text* text = self->totalCollectableCountText.Get()) {
        (void)Engine::TweenCounter(text, from, to, kSegmentSeconds * static_cast<float>(moving));
    }
    for (int i = 0; i < static_cast<int>(self->segmentFills.size()); ++i) {
        if (!self) co_return;
        const float start = PartialSliderManager::GetSliderValue(i, from);
        const float end = PartialSliderManager::GetSliderValue(i, to);
        Engine::Image* fill = self->segmentFills[i].Get();
        if (!fill || start == end) continue;
        fill->fillAmount = start;
        Engine::Tween grow = Engine::TweenFillAmount(fill, end, kSegmentSeconds);
        co_await Engine::AwaitCompletion(grow);
    }
}

Engine::Task<void> WeeklyEventPopUp::AnimateSlider() {
    Engine::Ref<WeeklyEventPopUp> self(this);
    const int opening = Openings();
    const LiveEventState state = State();
    if (state != LiveEventState::Playing && state != LiveEventState::Played) co_return;
    const int from = Storage::GetCollectableCountWhenOpened();
    const int to = Total();
    Engine::Log::Info(fmt::format(fmt::runtime(kOpenedCountsLog), from, to));
    if (from < to) {
        BlockInput();
        co_await AnimateBar(self, from, to);
        if (!self || self->Openings() != opening) co_return;
    }
    UpdateGiftStates();
    std::vector<int> giftsToClaim;
    for (int i = 0; i < static_cast<int>(giftBoxes.size()); ++i) {
        if (giftBoxes[i].State == BoxState::ReadyToClaim) giftsToClaim.push_back(i);
    }
    const bool hasGift = !giftsToClaim.empty();
    Engine::Log::Info(fmt::format(fmt::runtime(kHasGiftLog), hasGift));
    if (state == LiveEventState::Played) {
        SetShown(infoText.Get(), true);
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

Engine::Task<void> WeeklyEventPopUp::HandOut(Engine::Ref<WeeklyEventPopUp> self, std::vector<int> giftsToClaim, int opening) {
    for (size_t n = 0; n < giftsToClaim.size(); ++n) {
        const int index = giftsToClaim[n];
        const bool last = n + 1 == giftsToClaim.size();
        const bool restarts = index == 3 && State() == LiveEventState::Playing;
        WeeklyEventPopUp* popUp = self.Get();
        if (!popUp || popUp->Openings() != opening) co_return;
        Engine::Task<void> hiding = popUp->HideScreen();
        if (n > 0) co_await hiding;
        if (!(popUp = self.Get()) || popUp->Openings() != opening) co_return;
        popUp->UnBlockInput();

        const GiftBox& box = popUp->giftBoxes[index];
        Lexora::Grant grant = GiftGrant(index, restarts);
        // The completion source lives only in the box's callback, so a box that goes away
        // with the world frees the waiting hand-out.
        auto granted = std::make_unique<Engine::TaskCompletionSource<void>>();
        Engine::Task<void> collected = granted->Task();
        GenericRoundGiftBoxScreenManager* screen = GenericRoundGiftBoxScreenManager::instance().Get();
        bool opened = false;
        if (screen && !screen->IsOpen()) {
            Engine::Rect from;
            if (Engine::RectTransform* image = box.giftBoxImage.Get()) {
                const auto corners = image->GetWorldCorners();
                from = Engine::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
            }
            screen->GrantWith(grant);
            opened = screen->OpenScreen(index, box.CoinCount, box.BulbCount, box.HammerCount, from,
                                        [source = *granted]() mutable { source.TrySetResult(); }, FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
        }
        if (!opened) {
            // Without a gift box screen to show it, the gift is granted as it stands.
            grant.Coins(box.CoinCount)
                .Boosters(Lexora::BoosterKind::Bulb, box.BulbCount)
                .Boosters(Lexora::BoosterKind::Hammer, box.HammerCount);
            Lexora::Grants::Give(grant);
            granted->TrySetResult();
        }
        if (WeeklyEventController* c = Controller()) c->SendCompleteEvent(index);
        granted.reset();
        co_await collected;

        if (!(popUp = self.Get())) co_return;
        if (restarts) {
            popUp->restarted_ = true;
            if (WeeklyEventController* c = Controller()) c->TotalCollectableCount = Storage::GetCollectableCount();
        }
        // The pop-up was closed meanwhile: the gift is granted and claimed; nothing more shows.
        if (popUp->Openings() != opening) co_return;
        popUp->BlockInput();
        popUp->giftBoxes[index].State = BoxState::Claimed;
        if (!restarts) popUp->UpdateGiftStates();
        Engine::Tasks::Forget(popUp->ShowScreen());
        if (!last) {
            co_await Engine::Tasks::Delay(kGiftWaitMs);
            continue;
        }
        const LiveEventState state = State();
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
