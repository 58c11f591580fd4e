/*
 * Runs the tournament's side button in two copies, one on home and one on the level end, which
 * differ by their place field. The controller's status decides the look, the tap and whether a
 * copy may slide in; broadcasts from the controller and the screen managers, subscribed to in
 * OnEnable, drive the changes. On the level end, ShowEventButton brings the button in with the old
 * rank and AnimateEventButton builds the reveal of collectables and new rank. The reveal ends in
 * SetEventData, reached by completion, by a tap or by the enable broadcast, with revealArmed_
 * keeping it to one run. The functions at the end build both copies while inactive and activate
 * them once their fields are set.
 */
#include "game/screens/tournament/TournamentButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentLocalInfoController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/EventButtonCollectable.h"
#include "game/screens/events/EventArt.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tournament {
namespace {

// Filled in Awake by the copy whose place matches and emptied in OnDestroy, so either can be null.
Engine::WorldLocal<Engine::Ref<TournamentButton>> s_levelEnd;
// Home's button: the level end's copy stands where home's column places it.
Engine::WorldLocal<Engine::Ref<TournamentButton>> s_home;

// Without a controller the answer is DontShow, which both ShownAt tests refuse and TapFor maps to
// Nothing.
TournamentStatus Status() {
    auto controller = TournamentController::instance();
    return controller ? controller->TournamentInfo.TournamentStatus : TournamentStatus::DontShow;
}

bool HomeActive() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->IsMainMenuActive();
}

// The cast is unchecked: the component has to sit on an object whose transform is a RectTransform.
Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

// The level-end queue's close callback: the next queued popup follows.
Engine::Action QueueNext() {
    // The queue is looked up when the popup closes, not when the callback is made, so a queue that
    // has gone by then is skipped.
    return Engine::Action::Named(nullptr, "OnPopupClosed", [] {
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) queue->OnPopupClosed();
    });
}

}  // namespace

TournamentButton::TapAction TournamentButton::TapFor(TournamentStatus status) {
    switch (status) {
        case TournamentStatus::None:
        case TournamentStatus::New:
        case TournamentStatus::Locked: return TapAction::StartPopup;
        case TournamentStatus::Played:
        case TournamentStatus::Playing: return TapAction::TournamentScreen;
        case TournamentStatus::Tallying: return TapAction::TallyingNotice;
        default: return TapAction::Nothing;
    }
}

// Stricter than home for Tallying: a tournament being tallied keeps its button on home but doesn't
// bring one to the level end.
bool TournamentButton::ShownAtLevelEnd(TournamentStatus status) {
    return status == TournamentStatus::Played || status == TournamentStatus::Playing || status == TournamentStatus::New;
}

bool TournamentButton::ShownAtHome(TournamentStatus status) {
    return status != TournamentStatus::None && status != TournamentStatus::Locked && status != TournamentStatus::DontShow;
}

// Works by position: from a line that begins with the marker it drops the first 11 and the last 5
// characters, so a 20-character line keeps the 4 from index 11. A line without the marker comes
// back unchanged. The numbers depend on the layout of the controller's text and have to change
// with it.
std::string TournamentButton::TrimLockLine(const std::string& remaining) {
    const std::string marker = TournamentController::kLongFormat;
    if (remaining.rfind(marker, 0) == 0 && remaining.size() >= 15) return remaining.substr(11, remaining.size() - 11 - 5);
    return remaining;
}

TournamentButton* TournamentButton::AtLevelEnd() { return s_levelEnd->Get(); }
TournamentButton* TournamentButton::AtHome() { return s_home->Get(); }

void TournamentButton::Awake() {
    // place must be set before the object is first activated, since it picks the slot here and the
    // subscriptions in OnEnable.
    if (place == Place::LevelEnd) *s_levelEnd = Engine::Ref<TournamentButton>(this);
    else *s_home = Engine::Ref<TournamentButton>(this);
    // Has to be recorded before the reset at the end of this method, which puts the text back at
    // this position.
    if (Engine::Text* plus = plusText.Get()) plusTextInitPosition = plus->transform()->localPosition;
    if (Engine::Button* button = mainScreenButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, "OnClickButton", [this] { OnClickButton(); }));
    if (Engine::GameObject* badge = redCircle.Get())
        if (Engine::Transform* label = badge->transform()->Find("Text"))
            if (auto* text = label->gameObject()->GetComponent<Engine::Text>()) text->SetText("!");
    // Beside the screen, taking no room, until its screen's buttons bring it in.
    RectOf(this)->SetAnchoredPosition({hideX, RectOf(this)->AnchoredPosition().y});
    transform()->localScale = {0, 0, 1};
    ResetCollectableAnimationElements();
}

// A slot is emptied just when it still holds this button, so a newer button that has taken the
// slot over stays registered.
void TournamentButton::OnDestroy() {
    if (s_levelEnd->Get() == this) *s_levelEnd = {};
    if (s_home->Get() == this) *s_home = {};
}

void TournamentButton::OnEnable() {
    using ScreenManager::ButtonsScreenManager;
    using ScreenManager::LevelEndScreenManager;
    // The handlers hold a reference instead of this, so a broadcast that reaches a destroyed
    // button does nothing.
    Engine::Ref<TournamentButton> self(this);
    // Wraps a method without parameters as a broadcast handler with that check built in.
    auto on = [self](void (TournamentButton::*handler)()) {
        return [self, handler] {
            if (TournamentButton* b = self.Get()) (b->*handler)();
        };
    };
    // Enabling again starts from an empty list, so no handler is subscribed twice.
    tokens_.clear();
    tokens_.push_back(TournamentController::CountdownUpdate().Subscribe([self](const std::string& text) {
        if (TournamentButton* b = self.Get()) b->UpdateCountdownText(text);
    }));
    tokens_.push_back(TournamentController::StatusChanged().Subscribe([self](TournamentStatus status) {
        if (TournamentButton* b = self.Get()) b->OnStatusChanged(status);
    }));
    if (place == Place::LevelEnd) {
        tokens_.push_back(LevelEndScreenManager::TapToContinue().Subscribe(on(&TournamentButton::ShowOnLevelEndScreenFast)));
        tokens_.push_back(LevelEndScreenManager::EnableEventButton().Subscribe(on(&TournamentButton::OnEnableEventButton)));
        tokens_.push_back(ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe(on(&TournamentButton::Hide)));
        tokens_.push_back(ButtonsScreenManager::LevelEndScreenButtonsShowed().Subscribe(on(&TournamentButton::Show)));
        // Home's own button takes over when home's buttons come back.
        tokens_.push_back(ButtonsScreenManager::MainScreenButtonsShowed().Subscribe(on(&TournamentButton::Hide)));
    } else {
        // Home's buttons may have come up before this button was enabled, and that broadcast would
        // have been missed. The starting value is therefore read from the current screen; the two
        // handlers below keep it up to date.
        homeButtonsUp_ = HomeActive();
        tokens_.push_back(ButtonsScreenManager::MainScreenButtonsShowed().Subscribe([self] {
            if (TournamentButton* b = self.Get()) {
                b->homeButtonsUp_ = true;
                b->ShowOnMainScreen();
            }
        }));
        tokens_.push_back(ButtonsScreenManager::MainScreenButtonsHided().Subscribe([self] {
            if (TournamentButton* b = self.Get()) {
                b->homeButtonsUp_ = false;
                b->Hide();
            }
        }));
    }
    // The status may have changed while the button was disabled and not listening.
    UpdateButtonAppearance();
}

void TournamentButton::OnDisable() { tokens_.clear(); }

// Clears the look first, then turns on what the current status needs, so nothing is left over from
// the previous status. It can be called at any time and repeatedly. It also writes the current
// rank while Playing, which is why ShowEventButton puts the old rank in after calling it.
void TournamentButton::UpdateButtonAppearance() {
    auto controller = TournamentController::instance();
    const TournamentStatus status = Status();
    for (Engine::GameObject* part : {redCircle.Get(), resultTimerContainer.Get(), newTimerContainer.Get()})
        if (part) part->SetActive(false);
    Engine::Text* rank = rankText.Get();
    Engine::Text* result = resultText.Get();
    Engine::Text* time = timeText.Get();
    if (rank) rank->gameObject()->SetActive(false);
    if (Engine::Text* plus = plusText.Get()) plus->color.a = 0;
    switch (status) {
        case TournamentStatus::None:
            // None carries a countdown behind the lock picture; Locked below names a level instead
            // of a time.
            if (controller) ShowTimeLine(kLockSprite + TrimLockLine(controller->GetRemainingTime()), false);
            break;
        case TournamentStatus::Played:
        case TournamentStatus::Tallying:
            if (Engine::GameObject* badge = redCircle.Get()) badge->SetActive(true);
            if (Engine::GameObject* block = resultTimerContainer.Get()) block->SetActive(true);
            // Played and Tallying share the badge and the block and differ just in the bound text.
            if (result)
                LocalizedText::Bind(result, status == TournamentStatus::Played ? "tournament_button_result" : "tournament_button_tallying");
            break;
        case TournamentStatus::Playing:
            if (rank && controller) {
                rank->gameObject()->SetActive(true);
                rank->SetText(std::to_string(controller->TournamentInfo.Details.Rank));
            }
            if (controller) ShowTimeLine(controller->GetRemainingTime(), false);
            break;
        case TournamentStatus::New:
            if (Engine::GameObject* badge = redCircle.Get()) badge->SetActive(true);
            if (Engine::GameObject* block = newTimerContainer.Get()) block->SetActive(true);
            break;
        case TournamentStatus::Locked:
            ShowTimeLine({}, true);
            break;
        default: break;
    }
    // The time line shows only where a status writes one.
    if (time) {
        const bool timed = status == TournamentStatus::None || status == TournamentStatus::Playing || status == TournamentStatus::Locked;
        time->gameObject()->SetActive(timed);
    }
}

// A countdown tick rewrites the line just for the two statuses that show a time. For the others it
// is dropped; otherwise it would overwrite the level line of Locked.
void TournamentButton::UpdateCountdownText(const std::string& text) {
    const TournamentStatus status = Status();
    if (status == TournamentStatus::Playing) ShowTimeLine(text, false);
    else if (status == TournamentStatus::None) ShowTimeLine(kLockSprite + TrimLockLine(text), false);
}

// The line is kept in fields and not captured, because the bound formatter reads them whenever it
// runs. They are therefore written before the binding, and are kept even when there is no label.
void TournamentButton::ShowTimeLine(std::string line, bool lockedLevel) {
    timeLine_ = std::move(line);
    lockedLevel_ = lockedLevel;
    Engine::Text* time = timeText.Get();
    if (!time) return;
    // Bound to the "level" text, so the lock line follows the language; other lines are
    // shown as they were given.
    Engine::Ref<TournamentButton> self(this);
    LocalizedText::Bind(time, "level", [self](const std::string& level) {
        const TournamentButton* b = self.Get();
        if (!b) return std::string();
        if (!b->lockedLevel_) return b->timeLine_;
        // The configured value counts from zero while the player counts from one: a value of 20 is
        // shown as level 21.
        const int start = Lexora::FirebaseRemoteConfigController::tournament_event_start_level().Value() + 1;
        return std::string(kLockSprite) + level + " " + std::to_string(start);
    });
}

void TournamentButton::OnStatusChanged(TournamentStatus status) {
    // Hide clears shown_, but the check at the end can't bring the button straight back:
    // ShowOnMainScreen refuses DontShow.
    if (status == TournamentStatus::DontShow) Hide();
    UpdateButtonAppearance();
    // A status that arrives while home's buttons are up brings the button in at once; one that
    // arrives while another screen covers home waits for home's buttons to come back.
    if (place == Place::Home && HomeActive() && homeButtonsUp_ && !shown_) ShowOnMainScreen();
}

// The status is read at the moment of the tap, so the action follows the tournament's present
// state even if the look hasn't caught up.
void TournamentButton::OnClickButton() {
    auto controller = TournamentController::instance();
    const TournamentStatus status = Status();
    switch (TapFor(status)) {
        case TapAction::TournamentScreen:
            // controller is not null in this case: without one Status gives DontShow, and TapFor
            // never turns that into TournamentScreen.
            if (auto screens = LayoutScreenManager::instance())
                Engine::Tasks::Forget(screens->OpenScreen(controller->GetActiveTournamentScreen()));
            break;
        case TapAction::StartPopup:
            if (auto popups = PopupScreenManager::instance()) Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::TournamentStartPopUp));
            break;
        case TapAction::TallyingNotice:
            HandleEndingStatus();
            break;
        default:
            Engine::Log::Info(fmt::format(kNothingToDoLog, ToString(status)));
            break;
    }
}

// Lets the tallying notice rise and fade in, then fade out, and returns it to its start. Running
// tweens are killed first and the start values set again, so a second tap during the notice plays
// it from the beginning instead of mixing two runs.
void TournamentButton::HandleEndingStatus() {
    Engine::Text* warning = WarningText.Get();
    if (!warning) return;
    // The notice moves as a whole: its backing, when it has one, holds the text.
    Engine::Image* back = warningBack.Get();
    Engine::RectTransform* rect = back ? RectOf(back) : RectOf(warning);
    Engine::TweenManager::Kill(rect);
    Engine::TweenManager::Kill(warning);
    if (back) Engine::TweenManager::Kill(back);
    // The text carries no number in any language; a translation with "{0}" gets the level
    // from which the game server is used, as the player counts levels.
    LocalizedText::Bind(warning, "tournament_tallying_warning", [](const std::string& format) {
        return Texts::Fill(format, std::to_string(Lexora::FirebaseRemoteConfigController::nakama_support_start_level().Value() + 1));
    });
    warning->color = {1, 1, 1, 0};
    rect->SetAnchoredPosition({0, 0});
    // The notice climbs by its own height, 100 units in the layout MakeButton gives it.
    Engine::TweenAnchorPosY(rect, rect->Size().y, kWarningSeconds).SetEase(Engine::Ease::OutExpo).SetLink(this);
    Engine::Ref<Engine::RectTransform> moved(rect);
    // Two yoyo loops fade in and back out, twice kWarningSeconds in all. The rise takes just the
    // first half, so the notice stands still while it fades and drops back once it can't be seen.
    Engine::TweenFade(warning, 1, kWarningSeconds)
        .SetEase(Engine::Ease::OutExpo)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([moved] {
            if (Engine::RectTransform* r = moved.Get()) r->SetAnchoredPosition({0, 0});
        })
        .SetLink(this);
    if (back) {
        back->color.a = 0;
        // Same length, ease and loops as the text's fade, so backing and text come and go
        // together; only the peak alpha differs.
        Engine::TweenFade(back, kWarningBackAlpha, kWarningSeconds).SetEase(Engine::Ease::OutExpo).SetLoops(2, Engine::LoopType::Yoyo).SetLink(this);
    }
}

// --- sliding ---

void TournamentButton::SlideTo(float x, float seconds, bool easeOut) {
    // Whether this is a slide in or out is told by comparing x with showX exactly, so callers pass
    // the showX or hideX field itself, not a computed value. The slide already running is killed
    // first, or two tweens would pull the same x in different directions.
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(Engine::TweenId(rect));
    // A button out of sight keeps no room among the side buttons (they stack the buttons
    // whose scale is not 0); it takes its room back as it comes in.
    if (x == showX) rect->localScale = {1, 1, 1};
    Engine::Tween slide = Engine::TweenAnchorPosX(rect, x, seconds);
    if (easeOut) slide.SetEase(Engine::Ease::OutCubic);
    if (x != showX) {
        Engine::Ref<TournamentButton> self(this);
        // shown_ is asked again when the slide ends. ShowOnMainScreenRoutine sets it before its
        // wait, so an older slide out can finish during that wait; the button then keeps its scale
        // instead of being collapsed on its way back.
        slide.OnComplete([self] {
            if (TournamentButton* b = self.Get(); b && !b->shown_) b->transform()->localScale = {0, 0, 1};
        });
    }
    slide.SetLink(this);
}

void TournamentButton::Hide() {
    // Also calls off a ShowOnMainScreenRoutine that is still waiting, since it checks shown_
    // before sliding.
    shown_ = false;
    SlideTo(hideX, kHideSeconds, true);
}

// Copies just the height home's column gives its own button; x is kept because the slide owns it.
// The home copy has nothing to copy, and without a home button the height stays as it is.
void TournamentButton::StandWhereHomePlacesIt() {
    if (place != Place::LevelEnd) return;
    TournamentButton* home = s_home->Get();
    if (!home) return;
    Engine::RectTransform* rect = RectOf(this);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, Home::SideColumn::PlaceOf(RectOf(home))});
}

void TournamentButton::Show() {
    // A status the level end doesn't show leaves the button where it is, so a broadcast to show
    // the buttons is not a promise that this one appears.
    if (!ShownAtLevelEnd(Status())) return;
    StandWhereHomePlacesIt();
    UpdateButtonAppearance();
    shown_ = true;
    SlideTo(showX, kShowSeconds, false);
}

void TournamentButton::ShowOnMainScreen() {
    if (!ShownAtHome(Status())) return;
    UpdateButtonAppearance();
    StartCoroutine(ShowOnMainScreenRoutine());
}

// shown_ is set before the waits, so a status change that arrives meanwhile doesn't start a second
// routine from OnStatusChanged. A Hide during the waits clears it again, and the check at the end
// then skips the slide.
Engine::Routine TournamentButton::ShowOnMainScreenRoutine() {
    shown_ = true;
    co_await Engine::WaitForSeconds{kHomeWait};
    co_await Engine::WaitForEndOfFrame{};
    if (shown_) SlideTo(showX, kShowSeconds, false);
}

// --- the level end ---

void TournamentButton::ResetCollectableAnimationElements() {
    // Puts the pieces and the plus text back to their state before a reveal. Awake calls it for
    // the first state, ShowEventButton before a new reveal and OnEnableEventButton after one that
    // was cut short.
    for (const auto& item : eventButtonCollectables)
        if (LiveEvents::EventButtonCollectable* c = item.Get()) c->ResetCollectableAnimationElement();
    if (Engine::Text* plus = plusText.Get()) {
        // A fade still running would write the alpha again after the reset.
        Engine::TweenManager::Kill(plus);
        plus->color.a = 0;
        plus->transform()->localPosition = plusTextInitPosition;
    }
}

// A rank below 1 means there is none to show, so 0 gives an empty label and not "0".
void TournamentButton::ShowRank(int rank) {
    if (Engine::Text* r = rankText.Get()) r->SetText(rank < 1 ? std::string() : std::to_string(rank));
}

// Returns the slide in as a sequence for the caller to play or chain; it is empty when the status
// doesn't belong on the level end. The slide doesn't go through SlideTo, so the old slide is
// killed and the scale restored here.
Engine::Sequence TournamentButton::ShowEventButton() {
    Engine::Sequence sequence = Engine::Sequence::Create();
    if (!ShownAtLevelEnd(Status())) return sequence;
    StandWhereHomePlacesIt();
    ResetCollectableAnimationElements();
    UpdateButtonAppearance();
    // The rank before this level, until the reveal has run.
    if (auto controller = TournamentController::instance()) ShowRank(controller->TournamentInfo.Details.PreviousRank);
    // Taps are off during the reveal; OnEnableEventButton turns them on again.
    if (Engine::Button* b = mainScreenButton.Get()) b->SetInteractable(false);
    shown_ = true;
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(Engine::TweenId(rect));
    rect->localScale = {1, 1, 1};
    sequence.Append(Engine::TweenAnchorPosX(rect, showX, kShowSeconds));
    sequence.SetLink(this);
    return sequence;
}

// Swells and tilts the icon, then brings both back, each half lasting kRankPulseSeconds. Join runs
// the turn together with the scale appended just before it. Without an icon the sequence is empty
// and adds no time.
Engine::Sequence TournamentButton::RankUpSequence() {
    Engine::Sequence pulse = Engine::Sequence::Create();
    Engine::RectTransform* icon = eventButtonIcon.Get();
    if (!icon) return pulse;
    pulse.Append(Engine::TweenScale(icon, kRankPulseScale, kRankPulseSeconds).SetEase(Engine::Ease::InSine));
    pulse.Join(Engine::TweenLocalRotate(icon, kRankPulseDegrees, kRankPulseSeconds).SetEase(Engine::Ease::InSine));
    pulse.Append(Engine::TweenScale(icon, 1.0f, kRankPulseSeconds).SetEase(Engine::Ease::OutSine));
    pulse.Join(Engine::TweenLocalRotate(icon, 0.0f, kRankPulseSeconds).SetEase(Engine::Ease::OutSine));
    return pulse;
}

// Builds the level-end reveal and returns it, also keeping it in levelEndSequence so that a tap
// can finish it early. A status or count with nothing to reveal gives back an empty sequence and
// leaves revealArmed_ false, so SetEventData isn't run for it.
Engine::Sequence TournamentButton::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    // Without auto-kill the sequence stays after completing, until ShowOnLevelEndScreenFast kills
    // it.
    levelEndSequence.SetAutoKill(false);
    isDataSetForThisLevel = false;
    revealArmed_ = false;
    const TournamentStatus status = Status();
    if (!ShownAtLevelEnd(status)) return levelEndSequence;
    if (status == TournamentStatus::New) {
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) {
            // A new tournament has nothing collected to reveal, so its start popup is queued
            // instead. The managers are looked up when the queue reaches the entry; a missing one
            // gives false, and an opened popup hands over to the next entry when it closes.
            queue->EnqueuePopup([]() -> Engine::Task<bool> {
                PopupScreenManager* popups = PopupScreenManager::instance().Get();
                if (!popups) return Engine::Tasks::FromResult(false);
                return popups->OpenPopup(Manager::MenuType::TournamentStartPopUp, QueueNext());
            }, 1);
        }
        return levelEndSequence;
    }
    auto controller = TournamentController::instance();
    const int n = controller ? controller->collectableCountForInLevel : 0;
    // Also covers a missing controller, whose count is taken as 0.
    if (n <= 0) return levelEndSequence;
    // From here until SetEventData runs, the reveal owes its end; all three ways of finishing it
    // test this flag.
    revealArmed_ = true;
    Engine::Ref<TournamentButton> self(this);
    Engine::Text* plus = plusText.Get();
    if (plus) plus->SetText(fmt::format(kPlusFormat, n));
    levelEndSequence.AppendInterval(kFirstPause);
    // The pieces fly to where the icon is now, so the button should already stand in place;
    // without an icon they head for the button itself.
    const Engine::Vector3 target = eventButtonIcon ? eventButtonIcon->Position() : transform()->Position();
    int flown = 0;
    for (const auto& item : eventButtonCollectables) {
        LiveEvents::EventButtonCollectable* c = item.Get();
        if (!c) continue;
        // The number of flights is the smaller of n and the pieces present: 8 collected with five
        // pieces sends five while the text still says 8, and 3 collected sends three. Empty
        // references are passed over without using up a turn.
        if (flown == n) break;
        Engine::Sequence flight = c->AnimateSequence(kCollectableStagger * static_cast<float>(flown), target);
        // The first flight follows the pause; the others are joined to it and set apart by the
        // stagger, which is 0, 1, 2 and so on times kCollectableStagger.
        if (flown == 0) levelEndSequence.Append(flight);
        else levelEndSequence.Join(flight);
        ++flown;
    }
    if (plus) {
        // Insert uses an absolute time from the start of the sequence, so the text appears while
        // the pieces fly. The fade out is appended and so waits for the flights to end.
        levelEndSequence.Insert(kPlusIn, Engine::TweenFade(plus, 1, kPlusFade));
        levelEndSequence.Append(Engine::TweenFade(plus, 0, kPlusOut).SetDelay(kPlusOutDelay));
    }
    // The new rank replaces the previous one that ShowEventButton wrote, and is read when the
    // callback runs, not while the sequence is built.
    levelEndSequence.AppendCallback([self] {
        TournamentButton* b = self.Get();
        auto tournament = TournamentController::instance();
        if (b && tournament) b->ShowRank(tournament->TournamentInfo.Details.Rank);
    });
    // A smaller number is the better rank: going from 5 to 3 pulses the icon, while staying at 5
    // or falling to 7 doesn't.
    if (controller && controller->TournamentInfo.Details.Rank < controller->TournamentInfo.Details.PreviousRank)
        levelEndSequence.Append(RankUpSequence());
    levelEndSequence.OnComplete([self] {
        TournamentButton* b = self.Get();
        // The flag is tested because another path may already have run the end.
        if (b && b->revealArmed_) b->SetEventData();
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

void TournamentButton::SetEventData() {
    Engine::Log::Info(fmt::format(kSetEventDataLog, isDataSetForThisLevel ? "True" : "False"));
    // Cleared before the rest, so whichever path arrives next finds the end already done.
    revealArmed_ = false;
    UpdateButtonAppearance();
    isDataSetForThisLevel = true;
    if (TournamentLocalInfoController::GetFirstTimeJoinPopupLevel()) {
        TournamentLocalInfoController::SetFirstTimeJoinPopupLevel();
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) {
            // The screen to open is asked of the controller when the queue gets here, since other
            // entries may come first. Closing it moves the queue on through QueueNext; a missing
            // manager gives false and opens nothing.
            queue->EnqueuePopup([]() -> Engine::Task<bool> {
                LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
                auto tournament = TournamentController::instance();
                if (!layouts || !tournament) return Engine::Tasks::FromResult(false);
                return layouts->OpenScreen(tournament->GetActiveTournamentScreen(), QueueNext());
            }, 1);
        }
    }
    Engine::Log::Info(kSetEventDataEndLog);
}

void TournamentButton::ShowOnLevelEndScreenFast() {
    // Completing the reveal runs its end, unless the reveal had none.
    if (levelEndSequence) levelEndSequence.Kill(true);
    // Dropping the handle means a second tap has no sequence left to kill.
    levelEndSequence = {};
    // When completing the sequence has already run SetEventData, the flag is down and this is
    // skipped.
    if (revealArmed_) SetEventData();
    UpdateButtonAppearance();
}

void TournamentButton::OnEnableEventButton() {
    // The level end's tap-to-continue completes its sequence without the completion steps:
    // the collectables are put back and the reveal's end runs here instead.
    if (revealArmed_) {
        ResetCollectableAnimationElements();
        SetEventData();
    }
    // Outside the check on purpose of order: taps return even when there was no reveal, because
    // ShowEventButton turned them off in either case.
    if (Engine::Button* b = mainScreenButton.Get()) b->SetInteractable(true);
}

// --- the look ---

namespace {

constexpr Engine::Vector2 kButtonSize{170, 170};
constexpr float kShownX = 135;
// Measured from the parent's left edge: at -250 the 170-unit button lies wholly outside it, and
// kShownX brings it back in.
constexpr float kHiddenX = -250;
// The number of pieces made for the level end, and so the most that fly in one reveal.
constexpr int kCollectables = 5;

// Pictures made here don't catch taps, so a tap on the icon or the badge reaches the button's face
// behind them.
Engine::Image* AddPicture(Engine::GameObject* object, const char* sprite, Engine::Color color) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Engine::Text* AddQuietLabel(Engine::GameObject* object, const std::string& text, float size, Engine::Color color) {
    Engine::Text* label = Home::AddLabel(object, text, size, color);
    label->raycastTarget = false;
    return label;
}

// The button's face and parts, at its place in the left column; inactive until its owner
// has set its fields.
TournamentButton* MakeButton(const char* name, Engine::GameObject* parent, TournamentButton::Place place) {
    Engine::GameObject* object =
        Home::Anchored(name, parent, {0, 0.5f}, {0, 0.5f}, kButtonSize, {kHiddenX, 0});
    object->SetActive(false);
    // The face is made without AddPicture and keeps its raycast setting, as it is what the button
    // is tapped on.
    auto* face = object->AddComponent<Engine::Image>();
    face->sprite = Home::Art::Round;
    face->color = Home::Palette::Panel;
    auto* button = object->AddComponent<Engine::Button>();
    Engine::GameObject* icon = Home::Anchored("Icon", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 80}, {0, 14});
    AddPicture(icon, Home::Art::Crown, Home::Palette::Title);
    Engine::GameObject* badge = Home::Anchored("RedCircle", object, {1, 1}, {1, 1}, {56, 56}, {-16, -16});
    AddPicture(badge, Home::Art::Round, Home::Palette::Badge);
    AddQuietLabel(Home::Stretched("Text", badge, {0, 0}, {0, 0}), "!", 40, Home::Palette::TextOnDark);
    Engine::Text* rank = AddQuietLabel(Home::Anchored("Rank", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 60}, {0, 10}), "", 44,
                                       Home::Palette::TextOnLight);
    // The time or lock line, the result and the new pills share the place under the face.
    auto pill = [&](const char* pillName) {
        Engine::GameObject* line = Home::Anchored(pillName, object, {0.5f, 0}, {0.5f, 0}, {230, 54}, {0, -10});
        AddPicture(line, Home::Art::Pill, Home::Palette::SecondaryButton);
        return line;
    };
    Engine::GameObject* timeLine = pill("TimeBack");
    Engine::Text* time = AddQuietLabel(Home::Stretched("Time", timeLine, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
    Engine::GameObject* resultLine = pill("Result");
    Engine::Text* result = AddQuietLabel(Home::Stretched("Text", resultLine, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
    Engine::GameObject* newLine = pill("New");
    LocalizedText::Bind(AddQuietLabel(Home::Stretched("Text", newLine, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark), "new");
    // The tallying notice rises beside the button on a backing of its own, drawn over the
    // other side buttons and under the currency bar.
    Engine::GameObject* notice = Home::Anchored("Warning", object, {1, 0.5f}, {1, 0.5f}, {560, 100}, {300, -50});
    auto* noticeCanvas = notice->AddComponent<Engine::Canvas>();
    noticeCanvas->overrideSorting = true;
    noticeCanvas->sortingOrder = Events::kButtonsCanvasOrder + 5;
    Engine::GameObject* warningObject = Home::Stretched("Text", notice, {0, 0}, {0, 0});
    Engine::Image* warningBack = AddPicture(warningObject, Home::Art::Pill, Home::Palette::Dim);
    // Backing and label both start at alpha 0 and stay unseen until HandleEndingStatus fades them
    // in.
    warningBack->color.a = 0;
    Engine::Text* warning = AddQuietLabel(Home::Stretched("Label", warningObject, {24, 6}, {-24, -6}), "", 32, {1, 1, 1, 0});
    // The "+n" of the level-end reveal, beside the face (above it is the level end's title).
    Engine::Text* plus = AddQuietLabel(Home::Anchored("Plus", object, {1, 0.5f}, {1, 0.5f}, {130, 70}, {60, 20}), "", 52,
                                       Home::Palette::Title);
    plus->color.a = 0;

    // Added while the object is inactive, so the fields below are in place before Awake and
    // OnEnable read place, hideX, plusText and the rest. Setting the object active earlier would
    // register the button under its default place.
    auto* tournament = object->AddComponent<TournamentButton>();
    tournament->place = place;
    tournament->mainScreenButton = button;
    tournament->redCircle = badge;
    tournament->timeText = time;
    tournament->resultTimerContainer = resultLine;
    tournament->resultText = result;
    tournament->newTimerContainer = newLine;
    tournament->rankText = rank;
    tournament->WarningText = warning;
    tournament->warningBack = warningBack;
    tournament->eventButtonIcon = Home::RectOf(icon);
    tournament->plusText = plus;
    tournament->showX = kShownX;
    tournament->hideX = kHiddenX;
    return tournament;
}

}  // namespace

void AddTournamentButton(Engine::GameObject* homeRoot) {
    TournamentButton* button = MakeButton("TournamentButton", homeRoot, TournamentButton::Place::Home);
    // Its time line hangs 37 units under the button.
    Engine::RectTransform* rect = Home::RectOf(button->gameObject());
    // The column, not MakeButton, decides the height of home's button; the level-end copy later
    // asks for the same place. The label's 37 units are counted in, so the next button doesn't
    // cover the time line.
    Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftTournament, rect,
                          Home::SideColumn::WithLabelBelow(rect, 37));
    button->gameObject()->SetActive(true);
}

// Builds the level-end copy on a canvas of its own. It is not added to home's column, which is why
// it takes its height from home's button each time it is shown.
void AddTournamentLevelEndButton(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("TournamentButtonCanvas", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = Events::kButtonsCanvasOrder;
    Home::AddPhoneScaler(root);
    Engine::GameObject* panel = Home::Stretched("TournamentButtons", root, {0, 0}, {0, 0});
    TournamentButton* button = MakeButton("TournamentLevelEndButton", panel, TournamentButton::Place::LevelEnd);
    // Off the way through the game: the automated player's press passes over it.
    button->mainScreenButton->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
    // The collectables rise from the middle of the screen, where the level's words were, and
    // are drawn over the button.
    Engine::GameObject* flights = Home::Stretched("TournamentButtonFlights", panel, {0, 0}, {0, 0});
    for (int i = 0; i < kCollectables; ++i) {
        // Centres the row on the middle: for i from 0 to 4, x is -260, -130, 0, 130 and 260, while
        // y alternates between 120 and 70.
        const float x = (static_cast<float>(i) - (kCollectables - 1) / 2.0f) * 130.0f;
        const float y = 120.0f - 50.0f * static_cast<float>(i % 2);
        // An empty marker at the piece's starting place. It is a sibling and not a child of the
        // piece, so it stays put while the piece flies.
        Engine::GameObject* rest = Home::Anchored("CollectableRest", flights, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {x, y});
        Engine::GameObject* piece = Home::Anchored("Collectable", flights, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 74}, {x, y});
        AddPicture(piece, Home::Art::Crown, Home::Palette::Title);
        auto* collectable = piece->AddComponent<LiveEvents::EventButtonCollectable>();
        collectable->firstPositionTransform = Engine::Ref<Engine::Transform>(rest->transform());
        collectable->eventButtonIcon = Engine::Ref<Engine::Transform>(button->eventButtonIcon->transform());
        collectable->showClip = "UI_Swipe";
        collectable->placeClip = "UI_Collect";
        button->eventButtonCollectables.emplace_back(collectable);
    }
    // Activated last: Awake resets the collectables, so they have to be in the list by then.
    button->gameObject()->SetActive(true);
}

}  // namespace Tournament
