/*
 * Drives the avatar event's side button on the home and level-end screens. The event controller
 * owns the state and the counts; the button reads them afresh on each redraw and listens for
 * countdown ticks and state changes. At a level's end PrepareLevelEnd sets the starting look,
 * AnimateEventButton plays the collected items into the ring, and SetEventData commits them when
 * the sequence completes and may queue the event popup. AddAvatarEventButton builds the object and
 * wires its references before it is switched on.
 */
#include "game/screens/avatar_event/AvatarEventButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/nest_quest/NestQuestArt.h"

#include <fmt/format.h>

#include <algorithm>

namespace AvatarEvent {
namespace {

using LiveEvents::LiveEventState;

Engine::WorldLocal<Engine::Ref<AvatarEventButton>> s_current;

AvatarEventController* Event() { return AvatarEventController::instance().Get(); }
// Without a controller the state reads as DontShow, so the button stays away and callers need no
// null check of their own.
LiveEventState State() {
    AvatarEventController* event = Event();
    return event ? event->state : LiveEventState::DontShow;
}

Engine::Task<bool> OpenPopup(Engine::Action onClose) {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    // With no popup manager the task is already finished with false, and onClose is dropped
    // without being run.
    if (!popups) return Engine::Tasks::FromResult(false);
    return popups->OpenPopup(Manager::MenuType::AvatarEventPopUp, std::move(onClose));
}

}  // namespace

AvatarEventButton* AvatarEventButton::Current() { return s_current->Get(); }

// Squeezes partial progress into 0.1 to 0.9: 0.01 shows as 0.108 and 0.99 as 0.892. A small start
// is visible, and the ring looks full only when it is, which the badge pulse in AnimateEventButton
// relies on.
float AvatarEventButton::DisplayedValue(float v) {
    if (v <= 0.0f || v >= 1.0f) return std::clamp(v, 0.0f, 1.0f);
    return v * 0.8f + 0.1f;
}

// Cuts the leading marker and the last five characters: 20 characters with a marker of 4 leave 11.
// A text without the marker, or shorter than 15, comes back whole. Sizes count bytes, not letters.
std::string AvatarEventButton::ShortOpeningText(const std::string& text) {
    const std::string marker = LiveEvents::LiveEventCalendar::kLongFormatMarker;
    if (text.rfind(marker, 0) != 0 || text.size() < 15) return text;
    return text.substr(marker.size(), text.size() - marker.size() - 5);
}

bool AvatarEventButton::BreakLevelEnd() {
    const LiveEventState state = State();
    return state != LiveEventState::Playing && state != LiveEventState::New;
}

void AvatarEventButton::Awake() {
    *s_current = Engine::Ref<AvatarEventButton>(this);
    if (Engine::Button* b = mainScreenButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &AvatarEventButton::OnClickButton));
    StartHidden();
}

// Clears the shared reference only if it still names this button, so a newer one that has already
// registered stays current.
void AvatarEventButton::OnDestroy() {
    if (s_current->Get() == this) *s_current = {};
}

void AvatarEventButton::OnEnable() {
    // The handlers hold a Ref, not a bare pointer, so an event that arrives after the button is
    // gone does nothing.
    Engine::Ref<AvatarEventButton> self(this);
    tokens_.push_back(AvatarEventController::TimeCounting().Subscribe([self](const std::string& text) {
        if (auto* b = self.Get()) b->UpdateCountdownText(text);
    }));
    tokens_.push_back(AvatarEventController::StateChanged().Subscribe([self](LiveEventState state) {
        if (auto* b = self.Get()) b->OnStateChanged(state);
    }));
    FollowButtonLayer();
}

void AvatarEventButton::OnHomeButtons(bool shown) {
    if (shown) ShowOnMainScreen();
    else Hide();
}

// Goes through Show, which tests BreakLevelEnd, whereas the home screen goes through
// ShowOnMainScreen and ShownAtHome. The two tests admit different states.
void AvatarEventButton::OnLevelEndButtons(bool shown) {
    if (shown) Show();
    else Hide();
}

void AvatarEventButton::OnClickButton() {
    const LiveEventState state = State();
    // The popup opens before the start and below the required level as well. The remaining states,
    // New among them, only write a log line.
    if (state == LiveEventState::None || state == LiveEventState::Playing || state == LiveEventState::Locked) {
        Engine::Tasks::Forget(OpenPopup({}));
        return;
    }
    Engine::Log::InfoF(kNothingToDoLog, LiveEvents::ToString(state));
}

// Takes the fill as displayed; raw progress must pass through DisplayedValue first.
void AvatarEventButton::InitSlider(float value) {
    if (Engine::Image* ring = sliderImage.Get()) ring->fillAmount = value;
}

// Locked and None return early with an empty ring and a lock text; the other states share the
// claim, badge and progress part below. It redraws only and never shows or hides the button
// itself.
void AvatarEventButton::UpdateButtonAppearance() {
    AvatarEventController* event = Event();
    const LiveEventState state = State();
    auto show = [](const auto& ref, bool shown) {
        if (auto* object = ref.Get()) object->SetActive(shown);
    };
    Engine::Text* time = timeText.Get();
    if (state == LiveEventState::Locked) {
        show(claimTransform, false);
        show(redCircleImage, false);
        Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
        if (time) {
            time->gameObject()->SetActive(true);
            // The level shown is one above StartLevel(): 19 there reads as 20 here.
            time->SetText(fmt::format("{}{} {}", kLockPrefix, texts ? texts->GetLocalizedValue("level") : "Level",
                                      AvatarEventController::StartLevel() + 1));
        }
        InitSlider(0);
        return;
    }
    if (state == LiveEventState::None) {
        show(claimTransform, false);
        show(redCircleImage, false);
        if (time && event) {
            time->gameObject()->SetActive(true);
            time->SetText(kLockPrefix + ShortOpeningText(event->GetRemainingTime()));
        }
        InitSlider(0);
        return;
    }
    const bool claim = event && event->GetUnClaimedGiftCount() >= 1;
    show(claimTransform, claim);
    // The claim pill and the time text take turns, so they are not shown together.
    if (time) time->gameObject()->SetActive(!claim);
    if (claim) {
        show(redCircleImage, true);
        // A fixed text: three unclaimed gifts still show "1".
        if (Engine::Text* t = redCircleText.Get()) t->SetText("1");
    } else {
        // The "!" marks an event in which nothing has been collected yet. Once something has been,
        // the badge stays hidden until a gift can be claimed.
        const bool none = !event || event->TotalCollectableCount == 0;
        show(redCircleImage, none);
        if (none)
            if (Engine::Text* t = redCircleText.Get()) t->SetText("!");
        if (time && event && state == LiveEventState::Playing) time->SetText(event->GetRemainingTime());
    }
    InitSlider(DisplayedValue(event ? event->GetSliderValue() : 0.0f));
}

// Ticks in other states are ignored, so the level text of a locked button is not overwritten by a
// countdown.
void AvatarEventButton::UpdateCountdownText(const std::string& text) {
    Engine::Text* time = timeText.Get();
    if (!time) return;
    const LiveEventState state = State();
    if (state == LiveEventState::Playing) time->SetText(text);
    if (state == LiveEventState::None) time->SetText(kLockPrefix + ShortOpeningText(text));
}

// Visibility follows the argument, but the redraw reads the state from the controller, so the
// controller must hold the new state before it raises the event.
void AvatarEventButton::OnStateChanged(LiveEventState state) {
    if (state == LiveEventState::DontShow) Hide();
    UpdateButtonAppearance();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (ui && ui->IsMainMenuActive() && state != LiveEventState::DontShow) ShowOnMainScreen();
}

// Names the states that hide the button, so a state added to the enum shows at home by default.
// BreakLevelEnd names the ones that show, so there a new state stays out.
bool AvatarEventButton::ShownAtHome() {
    const LiveEventState state = State();
    return state != LiveEventState::None && state != LiveEventState::Locked && state != LiveEventState::DontShow;
}

void AvatarEventButton::ShowOnMainScreen() {
    if (!ShownAtHome()) {
        Hide();
        return;
    }
    UpdateButtonAppearance();
    if (Engine::Button* b = mainScreenButton.Get()) b->SetInteractable(true);
    SlideIn();
}

void AvatarEventButton::Hide() { SlideOut(); }

// Unlike ShowOnMainScreen, it leaves the button as it is when the state does not fit, rather than
// sliding it out.
void AvatarEventButton::Show() {
    if (BreakLevelEnd()) return;
    UpdateButtonAppearance();
    SlideIn();
}

// Call this before AnimateEventButton, which fades the plus text up from the clear state set here
// and starts the ring from the fill drawn here.
void AvatarEventButton::PrepareLevelEnd() {
    for (const auto& c : eventButtonCollectables)
        if (Engine::RectTransform* r = c.Get()) r->gameObject()->SetActive(false);
    if (Engine::Text* plus = plusText.Get()) plus->color.a = 0;
    UpdateButtonAppearance();
}

Engine::Sequence AvatarEventButton::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    levelEndSequence.SetAutoKill(false);
    isDataSetForThisLevel = false;
    AvatarEventController* event = Event();
    // The empty sequence returned here has no completion handler, so SetEventData does not run
    // from it.
    if (BreakLevelEnd() || !event || event->CollectableCountForInLevel == 0) return levelEndSequence;
    const int count = event->CollectableCountForInLevel;
    Engine::Text* plus = plusText.Get();
    if (plus) plus->SetText(fmt::format("+{}", count));
    levelEndSequence.AppendInterval(0.25f);
    Engine::Ref<AvatarEventButton> self(this);
    // The flyers cap the flights, not the count: with 7 collected and 3 flyers, three fly while
    // the text says "+7".
    const size_t flights = std::min(static_cast<size_t>(count), eventButtonCollectables.size());
    for (size_t i = 0; i < flights; ++i) {
        Engine::RectTransform* flyer = eventButtonCollectables[i].Get();
        if (!flyer) continue;
        flyer->gameObject()->SetActive(true);
        // Each flyer starts 40 further left and 60 higher than the one before: (-260, -200),
        // (-300, -140), (-340, -80).
        flyer->SetAnchoredPosition({-260.0f - 40.0f * static_cast<float>(i), -200.0f + 60.0f * static_cast<float>(i)});
        flyer->localScale = {1, 1, 1};
        Engine::Tween fly = Engine::TweenAnchorPos(flyer, {0, 0}, 0.5f).SetDelay(0.2f * static_cast<float>(i)).SetEase(Engine::Ease::InQuad);
        fly.OnComplete([flyer = Engine::Ref<Engine::RectTransform>(flyer)] {
            if (Engine::RectTransform* r = flyer.Get()) r->gameObject()->SetActive(false);
        });
        // Only the first flight extends the sequence. The others join it and are spread out by
        // their own delays of 0.2 per step.
        if (i == 0) {
            levelEndSequence.Append(fly);
        } else {
            levelEndSequence.Join(fly);
        }
    }
    if (plus) {
        // 0.75 is the opening pause of 0.25 plus the 0.5 of the first flight, so the text appears
        // as the first item lands.
        levelEndSequence.Insert(0.75f, Engine::TweenFade(plus, 1, 0.3f));
        levelEndSequence.Append(Engine::TweenFade(plus, 0, 0.35f).SetDelay(0.3f));
    }
    const float from = sliderImage ? sliderImage->fillAmount : 0.0f;
    // This level's items are added by hand because SetEventData commits them only after the
    // animation. `from` is read off the ring and so is already a displayed value.
    const float to = DisplayedValue(AvatarEventController::GetSliderValue(count + event->TotalCollectableCount));
    levelEndSequence.Append(Engine::Tween::Virtual(from, to, 0.75f, [self](float value) {
        if (auto* b = self.Get()) b->InitSlider(value);
    }));
    // DisplayedValue reaches 1 only for full progress, so the badge does not pulse for a nearly
    // full ring. Two yoyo loops take it to 1.75 and back.
    if (to >= 1.0f)
        if (Engine::GameObject* badge = redCircleImage.Get())
            levelEndSequence.Append(Engine::TweenScale(badge->transform(), 1.75f, 0.2f).SetLoops(2, Engine::LoopType::Yoyo));
    levelEndSequence.OnComplete([self] {
        if (auto* b = self.Get()) b->SetEventData();
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

// isDataSetForThisLevel is cleared by AnimateEventButton and set here after the commit; this
// method only logs it and does not test it. With no controller it stays false.
void AvatarEventButton::SetEventData() {
    Engine::Log::InfoF(kSetEventDataLog, isDataSetForThisLevel ? "True" : "False");
    AvatarEventController* event = Event();
    if (!event) return;
    // Commits before the redraw, so that the badge and ring show the new totals.
    const bool due = event->CommitLevelCollectables();
    UpdateButtonAppearance();
    isDataSetForThisLevel = true;
    if (due) {
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) {
            // The queue gets a function, not an open popup, so OpenPopup runs when the queue calls
            // it. The close action looks the controller up again, as it may be gone by then, and
            // reports the close to it.
            queue->EnqueuePopup(
                [] {
                    return OpenPopup(Engine::Action::Named(LevelEndScreenController::instance().Get(), "OnPopupClosed", [] {
                        if (LevelEndScreenController* q = LevelEndScreenController::instance().Get()) q->OnPopupClosed();
                    }));
                },
                1);
        }
    }
    Engine::Log::Info(kSetEventDataEndLog);
}

void AddAvatarEventButton(Engine::GameObject* canvas) {
    NestQuest::SideButtonParts parts =
        NestQuest::MakeSideButton("AvatarEventButton", canvas, {1, 0.5f}, {-130, 0}, "AvatarEvent/butterfly.svg", {1, 1, 1, 1});
    // The column gets the same ShownAtHome test that ShowOnMainScreen uses, so both agree on when
    // the button has a place.
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightAvatarEvent, Home::RectOf(parts.root),
                          Home::SideColumn::While(Home::RectOf(parts.root), &AvatarEventButton::ShownAtHome,
                                                  NestQuest::kSideButtonLabelBelow));
    // The root stays off until the last line, because Awake needs mainScreenButton in place to
    // attach the click handler.
    parts.root->SetActive(false);
    auto* button = parts.root->AddComponent<AvatarEventButton>();
    button->mainScreenButton = parts.button;
    button->sliderImage = parts.ring;
    button->mainButterflyImage = Home::RectOf(parts.icon->gameObject());
    button->redCircleImage = parts.badge;
    button->redCircleText = parts.badgeText;
    button->timeText = parts.timeText;
    button->plusText = parts.plusText;
    Engine::GameObject* claim = Home::Anchored("Claim", parts.root, {0.5f, 0}, {0.5f, 0}, {200, 58}, {0, -4});
    auto* claimImage = claim->AddComponent<Engine::Image>();
    claimImage->sprite = Home::Art::Pill;
    claimImage->color = Home::Palette::RowSelected;
    // The pill, its label and the flyers lie over the button, so they are kept from catching its
    // taps.
    claimImage->raycastTarget = false;
    Engine::Text* claimText = Home::AddLabel(Home::Stretched("Text", claim, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
    claimText->raycastTarget = false;
    LocalizedText::Bind(claimText, "avatar_event_claim");
    claim->SetActive(false);
    button->claimTransform = claim;
    // The number made here is the most that AnimateEventButton can fly at once.
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* flyer = Home::Anchored("Collectable", parts.root, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 0});
        auto* image = flyer->AddComponent<Engine::Image>();
        image->sprite = "AvatarEvent/butterfly.svg";
        image->raycastTarget = false;
        flyer->SetActive(false);
        button->eventButtonCollectables.emplace_back(Home::RectOf(flyer));
    }
    // Repeats the -130 given to MakeSideButton above; change the two together, or the button
    // slides in to a different spot than it was built at.
    button->showX = -130;
    button->hideX = 450;
    parts.root->SetActive(true);
}

}  // namespace AvatarEvent
