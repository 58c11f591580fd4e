/*
 * Moves an event button between its slot and a place beside the screen, draws its time line and
 * ring, and plays the level end's collection. While the view is enabled, screen broadcasts drive
 * the show and hide methods; the level end gets its two sequences through the callbacks registered
 * in Awake. ShowEventButton has to come before AnimateEventButton, since it draws the ring at its
 * old value, from which the second sequence grows it. AnimateEventButton sets commitArmed_, and
 * whichever comes first of the sequence's completion, the tap or the enabling broadcast clears it
 * in SetEventData. Coroutines and tween callbacks outlast single calls, so they look their objects
 * up again.
 */
#include "game/screens/events/EventButtonView.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/events/common/EventButtonCollectable.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace LiveEvents {
namespace {

// The number of characters in "long_format", the marker that ShortLongFormat cuts from the front.
constexpr size_t kMarkerLength = 11;
constexpr size_t kShortestLongForm = 14;
constexpr size_t kTimeLength = 5;
constexpr float kPlusIn = 0.75f;
constexpr float kPlusFade = 0.3f;
constexpr float kPlusOutDelay = 0.3f;
constexpr float kPlusOut = 0.35f;
constexpr float kFirstPause = 0.25f;
constexpr float kPieceStagger = 0.2f;
constexpr float kBadgePulse = 1.75f;
constexpr float kBadgePulseSeconds = 0.2f;
constexpr int kHomeWaitMs = 250;
// Two frame ends at a slow frame rate: the column places a slot just taken in.
constexpr float kPlaceWait = 0.1f;

}  // namespace

// Keeps a started ring visibly started and an unfinished one visibly unfinished: 0.05 is drawn as
// 0.14 and 0.99 as 0.892. The exact comparisons work because clamp returns the bounds themselves,
// and AnimateEventButton relies on getting exactly 1 for a full ring and at most about 0.9 for
// others.
float EventButtonView::RingFill(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == 0.0f || value == 1.0f) return value;
    return 0.1f + 0.8f * value;
}

std::string EventButtonView::ShortLongFormat(const std::string& text) {
    if (text.size() > kShortestLongForm && text.rfind("long_format", 0) == 0) {
        // For "long_format5 Jan 09:30" (22 characters) this takes 22 - 11 - 5 = 6 characters from
        // position 11, giving "5 Jan " with its trailing space.
        return text.substr(kMarkerLength, text.size() - kMarkerLength - kTimeLength);
    }
    return text;
}

// The two builders stay registered when the view is disabled, as OnDisable does not take them out.
// They therefore hold a Ref instead of a bare this, and answer with an empty sequence once the
// view is gone or inactive.
void EventButtonView::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &EventButtonView::OnClickButton));
    ResetCollectableAnimationElements();
    StopSliderShines();
    // The level end asks every registered button; one that is not active answers nothing.
    Engine::Ref<EventButtonView> self(this);
    ScreenManager::LevelEndScreenManager::ShowEventButton().push_back([self]() -> Engine::Sequence {
        EventButtonView* view = self.Get();
        return view && view->IsActiveAndEnabled() ? view->ShowEventButton() : Engine::Sequence::Create();
    });
    ScreenManager::LevelEndScreenManager::AnimateEventButton().push_back([self]() -> Engine::Sequence {
        EventButtonView* view = self.Get();
        return view && view->IsActiveAndEnabled() ? view->AnimateEventButton() : Engine::Sequence::Create();
    });
}

void EventButtonView::TestCollectable(float delay, int count) {
    ResetCollectableAnimationElements();
    std::vector<EventButtonCollectable*> pieces;
    for (const auto& piece : collectables)
        if (piece) pieces.push_back(piece.Get());
    std::shuffle(pieces.begin(), pieces.end(), std::mt19937{std::random_device{}()});
    // Piece k starts after k times the delay, so a delay of 0.2 gives 0, 0.2 and 0.4 seconds. A
    // count above the number of pieces flies each piece once.
    for (int k = 0; k < count && k < static_cast<int>(pieces.size()); ++k) pieces[static_cast<size_t>(k)]->Animate(delay * static_cast<float>(k));
}

Engine::Task<void> EventButtonView::PlayLevelEnd() {
    Engine::Ref<EventButtonView> self(this);
    // An empty sequence (the event not running, nothing collected) has nothing to wait for.
    Engine::Sequence show = ShowEventButton();
    if (show.Duration() > 0) co_await Engine::AwaitCompletion(show);
    // The view can be destroyed during a wait, so self is asked after each one before a member is
    // touched.
    if (!self) co_return;
    Engine::Sequence collection = self->AnimateEventButton();
    if (collection.Duration() > 0) co_await Engine::AwaitCompletion(collection);
    if (!self) co_return;
    // As the level end ends: the button takes taps again (and a commit still armed is made).
    self->OnEnableEventButton();
}

void EventButtonView::OnEnable() {
    using ScreenManager::ButtonsScreenManager;
    using ScreenManager::LevelEndScreenManager;
    SubscribeController();
    // Old tokens go first, so enabling again cannot leave two subscriptions to one broadcast. The
    // handlers below capture a bare this, which is why OnDisable has to drop the tokens.
    tokens_.clear();
    tokens_.push_back(LevelEndScreenManager::EnableEventButton().Subscribe([this] { OnEnableEventButton(); }));
    tokens_.push_back(LevelEndScreenManager::TapToContinue().Subscribe([this] { ShowOnLevelEndScreenFast(); }));
    tokens_.push_back(ButtonsScreenManager::MainScreenButtonsShowed().Subscribe([this] { ShowOnMainScreen(); }));
    tokens_.push_back(ButtonsScreenManager::MainScreenButtonsHided().Subscribe([this] { Hide(); }));
    tokens_.push_back(ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe([this] { Hide(); }));
    tokens_.push_back(ButtonsScreenManager::LevelEndScreenButtonsShowed().Subscribe([this] { Show(); }));
}

// Also resets the three tokens kept for the event's own controller; OnEnable calls
// SubscribeController again, so nothing has to survive the disabling.
void EventButtonView::OnDisable() {
    tokens_.clear();
    stateToken_.Reset();
    timeToken_.Reset();
    themeToken_.Reset();
}

void EventButtonView::OnClickButton() {
    const LiveEventState state = State();
    if (state == LiveEventState::None || state == LiveEventState::Playing || state == LiveEventState::Locked) {
        // The click does not wait for the pop-up: its task is let run by itself.
        if (PopupScreenManager* popups = PopupScreenManager::instance().Get()) Engine::Tasks::Forget(popups->OpenPopup(PopUpType()));
        return;
    }
    Engine::Log::Info(fmt::format(fmt::runtime(kNothingToDoLog), ToString(state)));
}

void EventButtonView::OnStateChanged(LiveEventState state) {
    if (state == LiveEventState::DontShow) Hide();
    // Runs after Hide too, so the look is already that of the new state while the face slides out.
    UpdateButtonAppearance();
}

// States other than Playing and None ignore the tick. A Locked button thus keeps its line with the
// level to reach instead of having a countdown written over it.
void EventButtonView::UpdateCountdownText(const std::string& remainingTime) {
    const LiveEventState state = State();
    if (state == LiveEventState::Playing) {
        ShowTimeLine(remainingTime, false);
    } else if (state == LiveEventState::None) {
        ShowTimeLine(kLockPrefix + ShortLongFormat(remainingTime), false);
    }
}

void EventButtonView::ShowTimeLine(std::string line, bool lockedLevel) {
    // Both members are stored before the text is bound, because the bound function reads them each
    // time it runs, also after a later language change. With a start level of 9 and the word
    // "Level", the locked line ends in "Level 10".
    timeLine_ = std::move(line);
    lockedLevel_ = lockedLevel;
    Engine::Text* time = timeText.Get();
    if (!time) return;
    // Bound to the "level" text, so the lock line follows the language; other lines are
    // shown as they were given.
    Engine::Ref<EventButtonView> self(this);
    LocalizedText::Bind(time, "level", [self](const std::string& level) {
        const EventButtonView* view = self.Get();
        if (!view) return std::string();
        return view->lockedLevel_ ? fmt::format("{0}{1} {2}", kLockPrefix, level, view->StartLevel() + 1) : view->timeLine_;
    });
}

// The marker and the time text exclude each other, so one call switches both.
void EventButtonView::SetClaim(bool claim) {
    if (Engine::GameObject* marker = claimTransform.Get()) marker->SetActive(claim);
    if (Engine::Text* time = timeText.Get()) time->gameObject()->SetActive(!claim);
}

void EventButtonView::ShowBadge(bool shown, const std::string& text) {
    if (Engine::Image* badge = redCircleImage.Get()) badge->gameObject()->SetActive(shown);
    if (Engine::Text* label = redCircleText.Get()) label->SetText(text);
}

bool EventButtonView::ShowLockedOrNone() {
    const LiveEventState state = State();
    // A running event's time left, computed now: the countdown speaks only once a minute (and
    // not at all to a button made after its last step).
    if (state == LiveEventState::Playing || state == LiveEventState::New) ShowTimeLine(RemainingTime(), false);
    if (state != LiveEventState::Locked && state != LiveEventState::None) return false;
    // From here on, everything a running event may have left behind is cleared: the claim marker
    // (which also brings the time text back), the badge and the ring.
    SetClaim(false);
    if (state == LiveEventState::Locked) {
        // The line is empty because, with lockedLevel set, the bound function builds the text from
        // StartLevel instead.
        ShowTimeLine("", true);
    } else {
        ShowTimeLine(kLockPrefix + ShortLongFormat(RemainingTime()), false);
    }
    ShowBadge(false, "");
    InitSlider(0);
    return true;
}

void EventButtonView::InitSlider(float sliderValue) {
    if (Engine::Image* ring = sliderImage.Get()) ring->fillAmount = sliderValue;
    // The ring fills clockwise from the top, so the handle turns the other way round.
    if (Engine::Transform* handle = handlerEdgeImage.Get()) handle->localRotationZ = -sliderValue * 360.0f;
}

void EventButtonView::StartSliderShines() {
    Engine::Image* first = uiShiny1.Get();
    Engine::Image* second = uiShiny2.Get();
    if (first) first->gameObject()->SetActive(true);
    if (second) second->gameObject()->SetActive(true);
    // A second start replaces the running tween; otherwise two tweens would write the same
    // rotations.
    if (shineTweener) shineTweener.Kill();
    Engine::Ref<EventButtonView> self(this);
    // -180 and 180 degrees are the same orientation, so the endless loop restarts without a
    // visible jump.
    shineTweener = Engine::Tween::Virtual(-180, 180, kShineSeconds, [self](float angle) {
        EventButtonView* view = self.Get();
        if (!view) return;
        if (Engine::Image* a = view->uiShiny1.Get()) a->transform()->localRotationZ = angle;
        if (Engine::Image* b = view->uiShiny2.Get()) b->transform()->localRotationZ = angle;
    });
    shineTweener.SetLoops(-1).SetLink(this);
}

// May be called with no shine running, as Awake does before a tween has been made.
void EventButtonView::StopSliderShines() {
    if (shineTweener) shineTweener.Kill();
    shineTweener = {};
    if (Engine::Image* first = uiShiny1.Get()) {
        Engine::TweenManager::Kill(first->transform());
        first->gameObject()->SetActive(false);
    }
    if (Engine::Image* second = uiShiny2.Get()) second->gameObject()->SetActive(false);
}

void EventButtonView::ResetCollectableAnimationElements() {
    for (const auto& piece : collectables)
        if (EventButtonCollectable* c = piece.Get()) c->ResetCollectableAnimationElement();
    if (Engine::Text* plus = plusText.Get()) {
        // The fade is killed before the alpha is cleared, or a fade still running would make the
        // label visible again.
        Engine::TweenManager::Kill(plus);
        plus->color.a = 0;
    }
}

// A face still sliding does not count as shown: it must be within one unit of its slot on both
// axes. The tolerance absorbs rounding in the positions, so 0.6 off still counts and 3 off does
// not.
bool EventButtonView::IsShownInColumn() const {
    const EventButtonPositionHelper* helper = eventButtonPositionHelper.Get();
    const Engine::RectTransform* moving = face.Get();
    if (!helper || !helper->isActive || !moving || !gameObject()->ActiveInHierarchy()) return false;
    const Engine::Vector3 at = moving->Position();
    const Engine::Vector3 slot = helper->ShowingPosition();
    return std::abs(at.x - slot.x) < 1.0f && std::abs(at.y - slot.y) < 1.0f;
}

bool EventButtonView::IsClickable() const {
    const Engine::Button* b = button.Get();
    return b && b->Interactable();
}

void EventButtonView::SlideFaceTo(bool shown, float seconds) {
    Engine::RectTransform* moving = face.Get();
    EventButtonPositionHelper* helper = eventButtonPositionHelper.Get();
    if (!moving || !helper) return;
    // Ends a slide still under way, so a Hide during a show starts from where the face is now and
    // the two do not fight over x.
    Engine::TweenManager::Kill(moving);
    const Engine::Vector3 target = shown ? helper->ShowingPosition() : helper->HidingPosition();
    // Along x only: the face keeps its slot's height, so it lands right when the side column
    // moves the slot while it slides.
    Engine::Tween slide = Engine::TweenMoveX(moving, target.x, seconds);
    if (!shown) slide.SetEase(Engine::Ease::OutCubic);
    slide.SetLink(this);
}

// Brings the slot into the column first, if it is not there yet, and then slides the face. The
// helper is fetched again after waits, since the slot may be destroyed meanwhile. A slot already
// active skips the activation and keeps the face where it stands.
Engine::Routine EventButtonView::SlideIn(bool fromHome) {
    EventButtonPositionHelper* helper = eventButtonPositionHelper.Get();
    if (helper && !helper->isActive) {
        if (fromHome) co_await Engine::WaitForSecondsRealtime{kHomeWaitMs / 1000.0f};
        if (!(helper = eventButtonPositionHelper.Get())) co_return;
        // A named local, so the task lives in the coroutine's frame until the wait on it is over.
        Engine::Task<void> activating = helper->Activate();
        co_await Engine::WaitForTask(activating);
        // The column's layout needs this frame to place the new slot; the face is positioned only
        // afterwards.
        co_await Engine::WaitForEndOfFrame{};
        // The face waits beside the screen until it slides in.
        if (Engine::RectTransform* moving = face.Get(); moving && (helper = eventButtonPositionHelper.Get())) {
            moving->SetPosition(helper->HidingPosition());
        }
    }
    if (fromHome) co_await Engine::WaitForEndOfFrame{};
    SlideFaceTo(true, kShowSeconds);
}

void EventButtonView::ShowOnMainScreen() {
    // Home is back: no level end is left to show the last level's pieces.
    PiecesShown();
    const LiveEventState state = State();
    // PiecesShown has already run by now, so pieces left from a level end are settled even when
    // the button stays away.
    if (state == LiveEventState::None || state == LiveEventState::Locked || state == LiveEventState::DontShow) return;
    UpdateButtonAppearance();
    StartCoroutine(SlideIn(true));
}

// Unlike ShowOnMainScreen this does not call PiecesShown: the level's pieces are still to be
// shown, and the ring must keep its old value until they are.
void EventButtonView::Show() {
    if (BreakLevelEnd()) return;
    UpdateButtonAppearance();
    StartCoroutine(SlideIn(false));
}

void EventButtonView::Hide() { SlideFaceTo(false, kHideSeconds); }

Engine::Sequence EventButtonView::ShowEventButton() {
    Engine::Sequence sequence = Engine::Sequence::Create();
    if (State() != LiveEventState::Playing) return sequence;
    ResetCollectableAnimationElements();
    StopSliderShines();
    UpdateButtonAppearance();
    // Taps stay off until OnEnableEventButton turns them on again. The early return above leaves
    // the button as it was.
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    // The slide itself waits for the slot's place in the column (a slot just taken into the
    // column has it after the layout's next pass); the sequence lasts as long.
    StartCoroutine(SlideIn(false));
    // 0.35 + 0.1 = 0.45 seconds. The non-zero length is also what makes PlayLevelEnd wait for the
    // reveal.
    sequence.AppendInterval(kShowSeconds + kPlaceWait);
    sequence.SetLink(this);
    return sequence;
}

Engine::Sequence EventButtonView::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    // Keeps the finished sequence alive, so ShowOnLevelEndScreenFast can still ask whether it is
    // complete.
    levelEndSequence.SetAutoKill(false);
    // Disarmed before the early return, so a level without pieces cannot inherit the flag of an
    // earlier one.
    commitArmed_ = false;
    const int pieces = State() == LiveEventState::Playing ? PiecesThisLevel() : 0;
    if (pieces == 0) return levelEndSequence;
    commitArmed_ = true;
    Engine::Ref<EventButtonView> self(this);
    if (Engine::Text* plus = plusText.Get()) plus->SetText(fmt::format("+{0}", pieces));
    levelEndSequence.AppendInterval(kFirstPause);

    // Only a button in its column shows the flight; a hidden one only commits.
    if (IsShownInColumn()) {
        std::vector<EventButtonCollectable*> chosen;
        for (const auto& piece : collectables)
            if (EventButtonCollectable* c = piece.Get()) chosen.push_back(c);
        static thread_local std::mt19937 random{std::random_device{}()};
        std::shuffle(chosen.begin(), chosen.end(), random);
        // The label carries the true number while the flight is limited by the piece objects: 5
        // pieces with 3 objects show "+5" and three flights.
        if (static_cast<int>(chosen.size()) > pieces) chosen.resize(static_cast<size_t>(pieces));
        const Engine::Vector3 target = icon ? icon->Position() : transform()->Position();
        for (size_t k = 0; k < chosen.size(); ++k) {
            Engine::Sequence flight = chosen[k]->AnimateSequence(kPieceStagger * static_cast<float>(k), target);
            if (k == 0) {
                levelEndSequence.Append(flight);
            } else {
                // Joined flights share the first one's start and are spread only by their own
                // offsets of 0.2 and 0.4 seconds.
                levelEndSequence.Join(flight);
            }
        }
        if (Engine::Text* plus = plusText.Get()) {
            // Inserted at a fixed time, so the label fades in from 0.75 to 1.05 seconds while
            // pieces may still fly. The fade-out is appended and so follows the flights, after its
            // own delay.
            levelEndSequence.Insert(kPlusIn, Engine::TweenFade(plus, 1, kPlusFade));
            levelEndSequence.Append(Engine::TweenFade(plus, 0, kPlusOut).SetDelay(kPlusOutDelay));
        }
    }
    // The starting value is the fill as drawn, so only the target goes through RingFill: a ring
    // value of 0.75 ends at 0.7. Both are read now, while the sequence is built, not when the
    // ring's turn comes.
    const float from = sliderImage ? sliderImage->fillAmount : 0.0f;
    const float to = RingFill(RingValueAfterCommit());
    levelEndSequence.AppendCallback([self] {
        if (self) self->StartSliderShines();
    });
    levelEndSequence.Append(Engine::Tween::Virtual(from, to, kRingSeconds, [self](float v) {
        if (self) self->InitSlider(v);
    }));
    // A ring that is not full loses its shines once it has grown. A full one keeps them and its
    // badge pulses to 1.75 and back, two loops of 0.2 seconds.
    if (to < 1.0f) {
        levelEndSequence.AppendCallback([self] {
            if (self) self->StopSliderShines();
        });
    } else if (Engine::Image* badge = redCircleImage.Get()) {
        levelEndSequence.Append(Engine::TweenScale(badge->transform(), kBadgePulse, kBadgePulseSeconds).SetLoops(2, Engine::LoopType::Yoyo));
    }
    levelEndSequence.OnComplete([self] {
        if (self) self->SetEventData();
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

void EventButtonView::SetEventData() {
    if (!commitArmed_) return;
    // Cleared before the work, so later calls for the same level end return at once.
    commitArmed_ = false;
    // Must come before the redraw: RingValue leaves out pieces still to show, so the other order
    // would draw the old total.
    PiecesShown();
    UpdateButtonAppearance();
    if (RingValue() < 1.0f) StopSliderShines();
}

void EventButtonView::OnEnableEventButton() {
    // The level end's tap-to-continue completes its sequence without the completion steps:
    // the pieces are put back and the showing ends here instead.
    if (commitArmed_) {
        ResetCollectableAnimationElements();
        SetEventData();
    }
    // Done whether or not a showing was armed, since ShowEventButton turns taps off even for a
    // level without pieces.
    if (Engine::Button* b = button.Get()) b->SetInteractable(true);
}

void EventButtonView::ShowOnLevelEndScreenFast() {
    // The first test covers a tap before a level-end sequence was ever built, when the handle is
    // still empty.
    if (levelEndSequence && levelEndSequence.IsActive() && !levelEndSequence.IsComplete()) levelEndSequence.Complete(true);
    // Ends the showing even if completing the sequence did not; if it did, the cleared flag makes
    // this call do nothing.
    SetEventData();
}

}  // namespace LiveEvents
