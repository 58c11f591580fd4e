/*
 * Plays the level end from the reveal to the way out. OpenRoutine fades the screen in, shows the
 * widgets, then runs one animation sequence that a tap may finish early; after that it either
 * hands over to the gift box, whose collect resumes in AfterSectionGiftGranted, or works through
 * the queued popups. Both paths finish in ShowNextButton, which also gives the back key free. Next
 * and the back key then reload the counters or leave that to the section transition, and close the
 * screen through CloseRoutine. Until that reload the level counter still stands on the level just
 * completed, and the gift and the button labels depend on it.
 */
#include "game/screens/level_end/LevelEndScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/grants/Grants.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndWidgets.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <algorithm>
#include <string_view>

namespace ScreenManager {
namespace {

using Remote = Lexora::FirebaseRemoteConfigController;

Engine::WorldLocal<LevelEndScreenManager::Services> s_hooks;
Engine::WorldLocal<Engine::Event<>> s_checkEvent;
Engine::WorldLocal<Engine::Event<>> s_tapToContinue;
Engine::WorldLocal<Engine::Event<>> s_onSectionCompleted;
Engine::WorldLocal<Engine::Event<>> s_enableEventButton;
// Two lists with different timing: the show handlers start together and are waited for as a group,
// while the animate handlers are appended to the reveal sequence and play one after another.
Engine::WorldLocal<std::vector<LevelEndScreenManager::SequenceHandler>> s_animateEventButton;
Engine::WorldLocal<std::vector<LevelEndScreenManager::SequenceHandler>> s_showEventButton;

constexpr float kOpenFade = 0.3f;
constexpr float kCloseFade = 0.2f;
constexpr float kScreenFade = 0.25f;
constexpr float kRemoveAdsScale = 0.25f;
constexpr float kFirstInterval = 0.1f;
constexpr float kQueueWait = 0.5f;
constexpr float kAfterGiftWait = 0.5f;
constexpr float kGiftHideWait = 0.3f;
constexpr float kNextPop = 0.3f;
constexpr float kLabelRoll = 0.35f;

// Built anew for each use. Removing the stack entry depends on an action made for the same screen,
// method and name matching the one that was added, so adding and removing both go through here.
Manager::BackAction BackActionOf(LevelEndScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &LevelEndScreenManager::OnClickBackButton,
                                     LevelEndScreenManager::kOnClickBackButtonName);
}

GameDataController* Data() { return GameDataController::instance().Get(); }
int HighestPuzzleIndex() { return Data() ? Data()->HighestPuzzleIndex : 0; }

std::string LevelWord() {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(LevelEndScreenManager::kLevelKey) : std::string(LevelEndScreenManager::kLevelKey);
}

// Moves the counters in memory on from the level just completed. Calling it earlier would shift
// the block gift's level and the numbers on the Next button.
void ReloadCounters() {
    if (GameDataController* data = Data()) {
        data->SetHighestPuzzleIndex();
        data->SetScore();
    }
}

// A tween that is no longer active counts as finished, so a killed sequence can't hold up the
// waits that use this.
bool Unfinished(const Engine::Tween& tween) { return tween.IsActive() && !tween.IsComplete(); }

ButtonsScreenManager* Buttons() { return ButtonsScreenManager::instance().Get(); }

// The counters come first, because the game that starts next has to see the new level.
void StartNextLevel() {
    ReloadCounters();
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->StartGameOnNext();
}

}  // namespace

LevelEndScreenManager::Services& LevelEndScreenManager::Hooks() { return *s_hooks; }
Engine::Event<>& LevelEndScreenManager::CheckEvent() { return *s_checkEvent; }
Engine::Event<>& LevelEndScreenManager::TapToContinue() { return *s_tapToContinue; }
Engine::Event<>& LevelEndScreenManager::OnSectionCompleted() { return *s_onSectionCompleted; }
Engine::Event<>& LevelEndScreenManager::EnableEventButton() { return *s_enableEventButton; }
std::vector<LevelEndScreenManager::SequenceHandler>& LevelEndScreenManager::AnimateEventButton() { return *s_animateEventButton; }
std::vector<LevelEndScreenManager::SequenceHandler>& LevelEndScreenManager::ShowEventButton() { return *s_showEventButton; }

std::string LevelEndScreenManager::NextButtonLabel(const std::string& levelWord, int levelNumber) {
    return levelWord + " " + std::to_string(levelNumber);
}

void LevelEndScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // The builder wires a group on the canvas. Without one, the manager's own object supplies it,
    // which is why later code compares the group's object with gameObject() before switching it
    // off.
    if (!_canvasGroup) {
        Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
        _canvasGroup = group;
    }
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void LevelEndScreenManager::Start() {
    if (Engine::Button* next = nextButton.Get()) {
        next->onClick.AddListener(Engine::Action::Bind(this, &LevelEndScreenManager::OnClickNextButton));
        next->gameObject()->SetActive(false);
    }
    if (Engine::Button* tap = TapToContinueButton.Get()) {
        tap->onClick.AddListener(Engine::Action::Bind(this, &LevelEndScreenManager::OnClickTapToContinueButton));
    }
    // A gift a level made due in a run that ended before its collect is granted now.
    if (!open_) GrantDueBlockGift();
    // An opening may come before Start. The listeners above are still needed then, but the hiding
    // below would blank a running level end.
    if (open_) return;
    // The screen object waits, inactive, for the next level end.
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0;
        // Switched off only when the group sits on another object: this component runs the
        // screen's coroutines, so its own object has to stay active.
        if (group->gameObject() != gameObject()) group->gameObject()->SetActive(false);
    }
}

// --- fading ---

void LevelEndScreenManager::Fade(float alpha, float seconds) {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, alpha, seconds);
}

// Hides by alpha alone: the object stays active and the screen stays open, so ShowScreen can bring
// it back after a gift box or a popup.
void LevelEndScreenManager::HideScreen() {
    ++hideCount_;
    shown_ = false;
    Fade(0, kScreenFade);
}

void LevelEndScreenManager::ShowScreen() {
    ++showCount_;
    shown_ = true;
    Fade(1, kScreenFade);
}

// The fade for callers that have to wait: `done` is completed after the tween has been waited for,
// which turns the coroutine into a task they can await.
Engine::Routine LevelEndScreenManager::FadeRoutine(float alpha, float seconds, Engine::TaskCompletionSource<void> done) {
    Engine::Tween fade;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        fade = Engine::TweenFade(group, alpha, seconds);
    }
    co_await Engine::WaitForTween(fade);
    done.TrySetResult();
}

Engine::Task<void> LevelEndScreenManager::ShowScreenAsync() {
    ++showCount_;
    // Set when the fade starts, not when it ends; the returned task marks the end.
    shown_ = true;
    Engine::TaskCompletionSource<void> done;
    StartCoroutine(FadeRoutine(1, kScreenFade, done));
    return done.Task();
}

// --- opening ---

void LevelEndScreenManager::InitMenu() {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
        // The object is activated before the widgets are initialised below it, and at alpha 0, so
        // their reset isn't seen.
        group->gameObject()->SetActive(true);
    }
    if (auto* w = levelEndCompleteTextController.Get()) w->Init();
    if (auto* w = levelEndScoreController.Get()) w->Init();
    if (auto* w = levelEndGiftSlider.Get()) w->Init();
    if (auto* w = levelEndSectionSlider.Get()) w->Init();
    if (Engine::Button* next = nextButton.Get()) {
        next->gameObject()->SetActive(false);
        next->transform()->localScale = {0, 0, 0};
    }
    SetTapToContinueShown(false);
    if (GameDataController* data = Data()) {
        // A snapshot for this level end. The section event, the gift branch and the Next button
        // all decide from it, so they agree even if the counters are reloaded in between.
        sectionLevelIndexInfo = data->getSectionLevelIndexInfo();
        giftLevelIndexInfo = data->getGiftLevelIndexInfo2();
    }
    if (const auto& hide = Hooks().hideReviewPanel) hide();
    if (Engine::Button* removeAds = RemoveAdsButton.Get()) removeAds->transform()->localScale = {0, 0, 0};
}

void LevelEndScreenManager::SetTapToContinueShown(bool shown) {
    if (Engine::Button* tap = TapToContinueButton.Get()) tap->gameObject()->SetActive(shown);
}

// Marks the screen open before the coroutine starts, because Start checks the flag, and takes the
// back key until ShowNextButton or CloseRoutine frees it. The task completes when Next is shown
// or, with a block gift, when the gift path takes over; it doesn't mean that the player has left.
Engine::Task<void> LevelEndScreenManager::OpenScreenAsync() {
    Engine::TaskCompletionSource<void> done;
    open_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(backKeyHold_);
    StartCoroutine(OpenRoutine(done));
    return done.Task();
}

Engine::Routine LevelEndScreenManager::OpenRoutine(Engine::TaskCompletionSource<void> done) {
    Engine::Log::Info(kOpenLog);
    co_await Engine::WaitForEndOfFrame{};

    // The staged reveal.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStackWithoutBackButtonDisabled(BackActionOf(this), Manager::MenuType::LevelEnd);
    }
    // The last press on Next switched it off to swallow a second press; a new level end has to
    // switch it on again.
    if (Engine::Button* next = nextButton.Get()) next->SetInteractable(true);
    InitMenu();
    co_await Engine::WaitForEndOfFrame{};
    // Raised after InitMenu has set the alpha to 0, so the canvas doesn't jump to the top while it
    // still shows old content. CloseRoutine restores the order.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::TopOrder;
    shown_ = true;
    {
        Engine::TaskCompletionSource<void> faded;
        StartCoroutine(FadeRoutine(1, kOpenFade, faded));
        Engine::Task<void> fade = faded.Task();
        co_await Engine::WaitForTask(fade);
    }
    // The widgets start one gap apart and may overlap. Their sequences are collected and waited
    // for together, so the slowest one sets the end.
    std::vector<Engine::Sequence> shows;
    co_await Engine::WaitForSeconds{kWidgetGap};
    if (auto* w = levelEndCompleteTextController.Get()) shows.push_back(w->Show());
    co_await Engine::WaitForSeconds{kWidgetGap};
    if (auto* w = levelEndScoreController.Get()) shows.push_back(w->Show());
    co_await Engine::WaitForSeconds{kWidgetGap};
    if (auto* w = levelEndGiftSlider.Get()) shows.push_back(w->Show());
    co_await Engine::WaitForSeconds{kWidgetGap};
    if (auto* w = levelEndSectionSlider.Get()) shows.push_back(w->Show());
    // Callables built outside the awaits (g++ 12 miscompiles a capturing lambda inside one).
    std::function<bool()> shown = [shows] { return std::none_of(shows.begin(), shows.end(), Unfinished); };
    co_await Engine::WaitUntil{shown};

    if (Engine::Button* removeAds = RemoveAdsButton.Get()) {
        // InitMenu has scaled the button to zero; with ads removed it is switched off instead of
        // popping in.
        if (GameDataController::AdsRemoved()) {
            removeAds->gameObject()->SetActive(false);
        } else {
            co_await Engine::WaitForTween(Engine::TweenScale(removeAds->transform(), 1.0f, kRemoveAdsScale));
        }
    }

    // A copy, so a handler that adds or removes handlers while it runs can't invalidate this loop.
    const std::vector<SequenceHandler> showHandlers = ShowEventButton();
    Engine::Log::InfoF(kShowEventButtonLog, showHandlers.empty() ? std::string() : std::to_string(showHandlers.size()));
    std::vector<Engine::Sequence> buttons;
    for (const SequenceHandler& handler : showHandlers) {
        if (handler) buttons.push_back(handler());
    }
    Engine::Log::InfoF(kShowEventButtonTabLog, buttons.size());
    // With no handlers the list is empty and the condition is true at once.
    std::function<bool()> buttonsShown = [buttons] { return std::none_of(buttons.begin(), buttons.end(), Unfinished); };
    co_await Engine::WaitUntil{buttonsShown};
    Engine::Log::Info(kEndShowEventButtonLog);
    CheckEvents();

    // The reveal sequence, which tap-to-continue may complete early.
    Engine::Log::Info(kOpen1Log);
    Engine::Ref<LevelEndScreenManager> self(this);
    // Shared by the sequence's completion and the tap. Whichever comes first sets it and enables
    // the event buttons, so the other one does nothing.
    sequenceDone_ = false;
    levelEndSequence = Engine::Sequence::Create();
    levelEndSequence.AppendInterval(kFirstInterval);
    // The tap area appears 0.1 into the sequence, not before it, so a tap can't arrive while there
    // is no sequence to finish.
    levelEndSequence.AppendCallback([self] {
        if (LevelEndScreenManager* screen = self.Get()) screen->SetTapToContinueShown(true);
    });
    // Appended parts play in turn: score, gift slider, section slider, then the event buttons. A
    // missing widget simply leaves its part out.
    if (auto* w = levelEndScoreController.Get()) levelEndSequence.Append(w->Animate());
    if (auto* w = levelEndGiftSlider.Get()) levelEndSequence.Append(w->Animate());
    if (auto* w = levelEndSectionSlider.Get()) levelEndSequence.Append(w->Animate());
    for (const SequenceHandler& handler : AnimateEventButton()) {
        if (handler) levelEndSequence.Append(handler());
    }
    levelEndSequence.SetLink(this);

    Engine::Log::Info(kOpen2Log);
    // Raised as the sequence starts, not at its end, which gives the next section's cover the
    // length of the reveal to download.
    if (sectionLevelIndexInfo.isFinish()) {
        OnSectionCompleted().Invoke();
        if (const auto& download = Hooks().downloadNextSectionCover) download();
    }
    levelEndSequence.OnComplete([self] {
        if (LevelEndScreenManager* screen = self.Get(); screen && !screen->sequenceDone_) {
            screen->sequenceDone_ = true;
            EnableEventButtons();
        }
    });
    // Also ends when the screen itself is gone; otherwise the wait would read a dead object.
    std::function<bool()> revealed = [self] { return !self || self->sequenceDone_; };
    co_await Engine::WaitUntil{revealed};

    // The block gift, or the popups and then the next button.
    SetTapToContinueShown(false);
    if (giftLevelIndexInfo.isFinish()) {
        if (ButtonsScreenManager* b = Buttons()) b->HideLevelEndButtons();
        const LevelEndGiftSlider::Gift gift = LevelEndGiftSlider::BlockGift(HighestPuzzleIndex());
        GenericGiftBoxScreenManager* box = GenericGiftBoxScreenManager::instance().Get();
        if (box) {
            Engine::Rect from;
            if (Engine::RectTransform* image = GiftBoxImage.Get()) {
                const auto corners = image->GetWorldCorners();
                // Corners 0 and 2 lie diagonally opposite, so they span the whole picture; the box
                // gets this rectangle as its starting place. Without the picture the rectangle
                // stays at its default.
                from = Engine::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
            }
            // Granted at the collect, with the level's due record settled in the same step; a
            // doubling ad's pay is stored with the due record first.
            const int level = HighestPuzzleIndex();
            box->GrantWith(BlockGiftGrant(level));
            // The level is captured by value: the callback may run later and must name the level
            // the gift belongs to, not whatever the counter holds then.
            box->RecordDoublingWith([level] { RecordDoubledBlockGift(level); });
            const bool opened = box->OpenScreen(0, gift.coins, 0, 0, gift.parachutes, from,
                                                [self] {
                                                    if (LevelEndScreenManager* screen = self.Get())
                                                        screen->StartCoroutine(screen->AfterSectionGiftGranted());
                                                },
                                                FirebaseEventKeys::c_ad_rewarded_sectionend);
            if (opened) {
                co_await Engine::WaitForSeconds{kGiftHideWait};
                // Hidden after a short wait, so the box has begun to open before the level end
                // fades out beneath it. This routine ends here, and the box's callback resumes the
                // flow.
                HideScreen();
                done.TrySetResult();
                co_return;
            }
        }
        // Without a gift box screen to show it, the gift is granted as it stands; the level end goes on.
        GrantDueBlockGift();
        StartCoroutine(AfterSectionGiftGranted());
        done.TrySetResult();
        co_return;
    }

    if (ButtonsScreenManager* b = Buttons()) b->EnableShopButtons();
    if (const auto& review = Hooks().showReviewPanel) review();
    HandleTutorialPopUps();
    Engine::Log::Info(kEnqueuedLog);
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    // Read before the queue is worked off, since it would look empty afterwards. The result
    // decides whether to pause first and whether the screen has to be brought back after the
    // popups.
    const bool empty = !queue || queue->IsPopupQueueEmpty();
    Engine::Log::InfoF(kEnqueuedEmptyLog, empty ? "True" : "False");
    if (!empty) co_await Engine::WaitForSeconds{kQueueWait};
    co_await ShowQueuedPopUps();
    if (!empty) {
        Engine::Task<void> show = ShowScreenAsync();
        co_await Engine::WaitForTask(show);
        if (ButtonsScreenManager* b = Buttons()) b->ShowLevelEndButtons();
    }
    ShowNextButton();
    done.TrySetResult();
}

// One id per level, so collecting in the gift box and the catch-up in GrantDueBlockGift can't both
// pay for the same level. Settling the slot within the grant removes the due record along with the
// payment.
Lexora::Grant LevelEndScreenManager::BlockGiftGrant(int levelIndex) {
    Lexora::Grant grant(Lexora::Grants::Id(kBlockGiftGrant, levelIndex));
    grant.Settles(PuzzleStateManager::kBlockGiftSlot);
    return grant;
}

void LevelEndScreenManager::RecordDoubledBlockGift(int levelIndex) {
    Engine::PlayerPrefs::Transaction record;
    // Stores the level number followed by the suffix: level 40 becomes "40" plus
    // kDoubledDueSuffix. If the run ends before the collect, GrantDueBlockGift reads the suffix
    // and pays the doubled counts.
    Lexora::Grants::SetPending(PuzzleStateManager::kBlockGiftSlot, std::to_string(levelIndex) + kDoubledDueSuffix);
    record.Commit();
}

// Pays a block gift that is still recorded as due, after a run that ended early or when no box
// could open. With no record it does nothing, so Start can call it without a check.
void LevelEndScreenManager::GrantDueBlockGift() {
    const std::optional<std::string> due = Lexora::Grants::Pending(PuzzleStateManager::kBlockGiftSlot);
    if (!due) return;
    std::string_view record = *due;
    const bool doubled = record.ends_with(kDoubledDueSuffix);
    // Removes the suffix so that just the level number is left to parse; the doubling is
    // remembered in `doubled`.
    if (doubled) record.remove_suffix(std::string_view(kDoubledDueSuffix).size());
    const std::optional<long long> level = Engine::Strings::ParseLong(record);
    // An unreadable record is logged and cleared; kept, it would fail again at each later attempt.
    if (!level) {
        Engine::Log::ErrorF(kBadDueGiftLog, *due);
        Lexora::Grants::ClearPending(PuzzleStateManager::kBlockGiftSlot);
        return;
    }
    Lexora::Grant grant = BlockGiftGrant(static_cast<int>(*level));
    // The gift was paid but its record is still there: clearing the record is all that remains to
    // do.
    if (Lexora::Grants::IsGranted(grant.id)) {
        Lexora::Grants::ClearPending(PuzzleStateManager::kBlockGiftSlot);
        return;
    }
    const LevelEndGiftSlider::Gift gift = LevelEndGiftSlider::BlockGift(static_cast<int>(*level));
    using Rewards::GiftKind;
    using Rewards::GiftRules;
    // The counts go through CollectedCount with the stored doubling, so the late payment follows
    // the record and not just the plain gift.
    grant.Coins(GiftRules::CollectedCount(GiftKind::Coin, gift.coins, doubled))
        .Boosters(Lexora::BoosterKind::Parachute, GiftRules::CollectedCount(GiftKind::Parachute, gift.parachutes, doubled));
    Lexora::Grants::Give(grant);
}

// Starts the queue without awaiting its task and then watches IsPopupActive. The controller is
// looked up again at each check, so the wait also ends if it disappears.
Engine::Routine LevelEndScreenManager::ShowQueuedPopUps() {
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    if (!queue) co_return;
    Engine::Tasks::Forget(queue->ShowPopUpsAsync());
    co_await Engine::WaitWhile{[] {
        LevelEndScreenController* q = LevelEndScreenController::instance().Get();
        return q && q->IsPopupActive;
    }};
}

// The second half of a level end with a block gift, reached from the box's callback or directly
// when no box opened. It repeats the popup steps of OpenRoutine, because that routine has already
// returned.
Engine::Routine LevelEndScreenManager::AfterSectionGiftGranted() {
    ShowScreen();
    if (auto* slider = levelEndGiftSlider.Get()) slider->ShowGiftGranted();
    co_await Engine::WaitForSeconds{kAfterGiftWait};
    if (ButtonsScreenManager* b = Buttons()) {
        b->EnableShopButtons();
        b->ShowLevelEndButtons();
    }
    if (const auto& review = Hooks().showReviewPanel) review();
    HandleTutorialPopUps();
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    const bool empty = !queue || queue->IsPopupQueueEmpty();
    co_await ShowQueuedPopUps();
    // The level-end buttons were already shown above; they and the screen are shown again just
    // when popups were waiting and may have covered them.
    if (!empty) {
        ShowScreen();
        if (ButtonsScreenManager* b = Buttons()) b->ShowLevelEndButtons();
    }
    ShowNextButton();
}

// Chooses what joins the popup queue. A rate level rules out the start-ads and parachute popups,
// while those two may both be queued at one level end. The offer wall is told whether one of the
// others has taken its turn.
void LevelEndScreenManager::HandleTutorialPopUps() {
    const Services& hooks = Hooks();
    const bool rate = hooks.isRateLevel && hooks.isRateLevel();
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    // Asked just while a popup is active or the level end is the current menu, so the rate popup
    // isn't queued over a different screen.
    if (rate && queue && ((queue->IsPopupActive) || (ui && ui->ActiveMenu() == Manager::MenuType::LevelEnd)) &&
        hooks.openRatePopup) {
        queue->EnqueuePopup(hooks.openRatePopup, 1);
    }
    bool startAds = false;
    // The remote switches come first in the chain, so the decide hook is called only when they
    // allow the popup. The variant shown before an ad is excluded here.
    if (!rate && !Remote::DisableAllRemoveAddsPurchases().Value() && Remote::start_ads_popup_enabled().Value() &&
        !Remote::start_ads_popup_show_before_ad().Value() && hooks.decideStartAdsPopup && hooks.decideStartAdsPopup() &&
        !GameDataController::AdsRemoved() && hooks.openStartAdsPopup && queue) {
        // Through the queue, so it never opens beside another level-end popup.
        queue->EnqueuePopup(hooks.openStartAdsPopup, 1);
        startAds = true;
    }
    if (!rate && HighestPuzzleIndex() >= Remote::parachute_gift_screen_show_level().Value() &&
        hooks.decideParachuteGiftScreen && hooks.decideParachuteGiftScreen() && hooks.openParachuteGiftScreen && queue) {
        queue->EnqueuePopup(hooks.openParachuteGiftScreen, 1);
        if (hooks.tryEnqueueOfferWall) hooks.tryEnqueueOfferWall(true);
        // Returns so that the offer wall is asked once; the call below would ask it a second time
        // with a different answer.
        return;
    }
    if (hooks.tryEnqueueOfferWall) hooks.tryEnqueueOfferWall(rate || startAds);
}

// --- the next button ---

void LevelEndScreenManager::SetNextTextEvent() {
    // The counter is still on the completed level: with index 11 the button first reads 12, the
    // level just finished, and the label kept for the roll reads 13.
    const std::string word = LevelWord();
    if (Engine::Text* label = nextButtonText.Get()) label->SetText(NextButtonLabel(word, HighestPuzzleIndex() + 1));
    nextLevelLabel_ = NextButtonLabel(word, HighestPuzzleIndex() + 2);
}

void LevelEndScreenManager::ShowNextButton() {
    SetNextTextEvent();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (Engine::GameObject* badge = hardLevelBadge.Get()) badge->SetActive(holder && holder->IsPuzzleHard(true));
    if (Engine::Button* next = nextButton.Get()) {
        next->gameObject()->SetActive(true);
        Engine::TweenManager::Kill(next->transform());
        next->transform()->localScale = {0, 0, 0};
        // The callback holds the label and a copy of its text, not the screen, so it stays valid
        // if the screen goes away before the roll.
        Engine::Ref<Engine::Text> label = nextButtonText;
        const std::string rolled = nextLevelLabel_;
        Engine::Sequence show = Engine::Sequence::Create();
        show.Append(Engine::TweenScale(next->transform(), 1.0f, kNextPop).SetEase(Engine::Ease::OutBack));
        // The pop takes 0.3 and the pause 0.35, so the number changes 0.65 after the button
        // appears.
        show.AppendInterval(kLabelRoll);
        show.AppendCallback([label, rolled] {
            if (Engine::Text* t = label.Get()) t->SetText(rolled);
        });
        show.SetLink(next);
    }
    // The counterpart of the hold taken in OpenScreenAsync: the back key works from the moment
    // there is a way out.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->EnableBackButton(backKeyHold_);
}

// Being interactable is part of the test: after a press on Next the button is still visible while
// it shrinks, but the back key must not leave a second time.
bool LevelEndScreenManager::IsNextButtonShown() const {
    const Engine::Button* next = nextButton.Get();
    return next && next->gameObject()->ActiveInHierarchy() && next->Interactable();
}

void LevelEndScreenManager::OnClickNextButton() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(BackActionOf(this), false);
    Engine::Button* next = nextButton.Get();
    if (next && !next->Interactable()) return;  // a second press waits for the next level end
    // Stays off until OpenRoutine switches it on again at the next level end.
    if (next) next->SetInteractable(false);
    if (ButtonsScreenManager* b = Buttons()) b->HideLevelEndButtons();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    // Uses the snapshot from InitMenu, as the transition reloads the counters itself. When no
    // transition is registered the next level starts directly, so Next always leads somewhere.
    if (NextLeadsToSectionTransition(holder && holder->IsMasterPuzzle(), sectionLevelIndexInfo.isFinish()) &&
        Hooks().startSectionTransition) {
        // The transition holds the back key from its opening on.
        if (ButtonsScreenManager* b = Buttons()) b->DisableShopButtons();
        Hooks().startSectionTransition();  // reloads the counters and starts the next level itself
    } else {
        StartNextLevel();
    }
    // Not awaited: the screen fades out while the next level or the transition is already
    // starting.
    Engine::Tasks::Forget(CloseScreenAsync());
}

void LevelEndScreenManager::OnClickBackButton() {
    // The back key leaves only once the screen offers its way out (Next), whatever set its
    // hold aside before that.
    if (!IsNextButtonShown()) return;
    if (ButtonsScreenManager* b = Buttons()) b->HideLevelEndButtons();
    // The counters move on before the game leaves the level end, so the home screen opens on the
    // new level.
    ReloadCounters();
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->LeaveLevelEnd();
    Engine::Tasks::Forget(CloseScreenAsync());
    // Without a registered home screen the next level starts instead, so the player isn't left on
    // an empty board.
    if (const auto& home = Manager::GameManager::Hooks().openMainScreen) home();
    else if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->StartGameOnNext();
}

void LevelEndScreenManager::OnClickTapToContinueButton() {
    SetTapToContinueShown(false);
    if (auto* w = levelEndScoreController.Get()) w->TapToContinue();
    if (auto* w = levelEndGiftSlider.Get()) w->TapToContinue();
    if (auto* w = levelEndSectionSlider.Get()) w->TapToContinue();
    // The widgets have been told to finish first; completing the sequence then brings it to its
    // end. One that has already ended is left alone.
    if (Unfinished(levelEndSequence)) levelEndSequence.Complete(false);
    // Covers the case where completing didn't run the OnComplete callback. If it did run, the flag
    // is already set and the buttons aren't enabled twice.
    if (!sequenceDone_) {
        sequenceDone_ = true;
        EnableEventButtons();
    }
}

void LevelEndScreenManager::CheckEvents() { CheckEvent().Invoke(); }

void LevelEndScreenManager::EnableEventButtons() { EnableEventButton().Invoke(); }

// --- closing ---

Engine::Task<void> LevelEndScreenManager::CloseScreenAsync() {
    Engine::TaskCompletionSource<void> done;
    StartCoroutine(CloseRoutine(done));
    return done.Task();
}

Engine::Routine LevelEndScreenManager::CloseRoutine(Engine::TaskCompletionSource<void> done) {
    // Lets go of the back key even if the screen closes before ShowNextButton did so; otherwise
    // the key would stay locked after the level end.
    backKeyHold_.ReleaseAll();
    // Next has already removed this entry, but the back key's path hasn't, so the removal belongs
    // here too.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(BackActionOf(this), false);
    if (Engine::Button* next = nextButton.Get()) {
        Engine::TweenManager::Kill(next->transform());
        (void)Engine::TweenScale(next->transform(), 0.0f, kCloseFade);
    }
    if (Engine::Button* removeAds = RemoveAdsButton.Get()) {
        // The button shrinks before the screen fades, so closing takes 0.25 + 0.2 = 0.45 with the
        // button and 0.2 once ads are removed. Next shrinks meanwhile without being waited for.
        if (GameDataController::AdsRemoved()) removeAds->gameObject()->SetActive(false);
        else co_await Engine::WaitForTween(Engine::TweenScale(removeAds->transform(), 0.0f, kRemoveAdsScale));
    }
    Engine::Tween fade;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        fade = Engine::TweenFade(group, 0, kCloseFade);
    }
    co_await Engine::WaitForTween(fade);
    // The flags drop after the fade, so the screen counts as open for as long as it can be seen.
    open_ = false;
    shown_ = false;
    if (Engine::CanvasGroup* group = _canvasGroup.Get(); group && group->gameObject() != gameObject()) {
        group->gameObject()->SetActive(false);
    }
    // Restored once the screen is invisible; earlier, the fading screen could slip behind other
    // canvases.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    done.TrySetResult();
}

}  // namespace ScreenManager
