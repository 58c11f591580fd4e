/*
 * Drives the race's side button on the home screen and at the level end. Status events and the
 * show calls end in HandleStatus, which rereads the controller and sets marks, ring and time label
 * from it; whether the button also slides depends on the status and on which buttons are up. At
 * the level end PrepareLevelEnd sets the ring back to the score before the level,
 * AnimateEventButton plays the gain from there, and ShowOnLevelEndScreenFast cuts that short.
 */
#include "game/screens/nest_quest/NestQuestEventButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/LiveEventCalendar.h"

#include <fmt/format.h>

#include <algorithm>

namespace NestQuest {
namespace {

void PlayEffect(const char* clip) {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(clip);
}


Engine::WorldLocal<Engine::Ref<NestQuestEventButton>> s_current;

NestQuestController* Race() { return NestQuestController::instance().Get(); }

// Without a controller the race counts as None, so callers need no null check of their own.
NestQuestStatus Status() {
    NestQuestController* race = Race();
    return race ? race->NestQuestInfo.Status : NestQuestStatus::None;
}

bool HomeActive() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->IsMainMenuActive();
}

}  // namespace

NestQuestEventButton* NestQuestEventButton::Current() { return s_current->Get(); }

void NestQuestEventButton::Awake() {
    *s_current = Engine::Ref<NestQuestEventButton>(this);
    Engine::RichText::RegisterStyle(kRankStyleName, kRankStyleOpening, kRankStyleClosing);
    if (Engine::Button* b = eventButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &NestQuestEventButton::OnClick));
    StartHidden();
}

void NestQuestEventButton::OnDestroy() {
    // A newer button may have taken the slot in its Awake; only the button still registered clears
    // it.
    if (s_current->Get() == this) *s_current = {};
}

void NestQuestEventButton::OnEnable() {
    // The handlers capture a Ref instead of `this` and test it, so an event that comes after the
    // button is gone does nothing.
    Engine::Ref<NestQuestEventButton> self(this);
    tokens_.push_back(NestQuestController::StatusSet().Subscribe([self](NestQuestStatus status) {
        if (auto* b = self.Get()) b->OnStatusSet(status);
    }));
    tokens_.push_back(NestQuestController::MatchRankStatusChanged().Subscribe([self](int rank) {
        if (auto* b = self.Get()) b->SetRankText(rank);
    }));
    tokens_.push_back(NestQuestController::TimeCounting().Subscribe([self](const std::string& text) {
        auto* b = self.Get();
        if (b && b->timeText) b->timeText->SetText(text);
    }));
    // A status that arrives while another screen covers home (the profile, the level menu)
    // waits for home's buttons to come back.
    homeButtonsUp_ = HomeActive();
    FollowButtonLayer();
}

// The flag is stored before anything slides, because OnStatusSet reads it later to choose between
// a slide and a plain refresh.
void NestQuestEventButton::OnHomeButtons(bool shown) {
    homeButtonsUp_ = shown;
    if (shown) ShowOnMainScreen();
    else Hide();
}

// Leaves homeButtonsUp_ alone: the level end's buttons say nothing about those of home.
void NestQuestEventButton::OnLevelEndButtons(bool shown) {
    if (shown) Show();
    else Hide();
}

void NestQuestEventButton::OnClick() {
    const NestQuestStatus status = Status();
    switch (status) {
        case NestQuestStatus::Locked:
        case NestQuestStatus::WillPlay:
        case NestQuestStatus::New:
            if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
                Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::NestQuestPopUp));
            return;
        case NestQuestStatus::Played:
        case NestQuestStatus::Playing:
            if (LayoutScreenManager* layouts = LayoutScreenManager::instance().Get())
                Engine::Tasks::Forget(layouts->OpenScreen(Manager::MenuType::NestQuestRankScreen));
            return;
        case NestQuestStatus::None:
            Engine::Log::InfoF(kNothingToDoLog, static_cast<int>(status));
            return;
    }
}

// The argument is unused since HandleStatus rereads the status from the controller. Away from
// home, or while its buttons are down, only the look is refreshed; the slide then waits for
// OnHomeButtons(true).
void NestQuestEventButton::OnStatusSet(NestQuestStatus status) {
    (void)status;
    if (!HomeActive() || !homeButtonsUp_) {
        HandleStatus();
    } else {
        ShowOnMainScreen();
    }
}

void NestQuestEventButton::SetRankText(int rank) {
    if (Engine::Text* t = rankText.Get()) t->SetText(fmt::format(kRankFormat, rank));
}

void NestQuestEventButton::SetFill(float fill) {
    Engine::Image* ring = sliderImage.Get();
    if (ring) ring->fillAmount = fill;
}

void NestQuestEventButton::InitSlider(int score) { SetFill(NestQuestRules::SliderFill(score)); }

void NestQuestEventButton::HandleStatus() {
    // All three marks go off first and the view only switches marks on. highLight and
    // resultHighLight may be the same object, as AddEventSideButtons wires them, so switching one
    // off after the other came on would lose the glow.
    for (auto* object : {rankBackground.Get(), highLight.Get(), resultHighLight.Get()})
        if (object) object->SetActive(false);
    NestQuestController* race = Race();
    const NestQuestStatus status = Status();
    const int ownScore = race ? race->NestQuestInfo.Details.MatchRankStatus.Score : 0;
    const int ownRank = race ? race->NestQuestInfo.Details.MatchRankStatus.Rank : 0;
    const NestQuestRules::ButtonView view = NestQuestRules::ViewFor(status, ownScore);
    // A negative sliderScore means the ring keeps the fill it has.
    if (view.sliderScore >= 0) InitSlider(view.sliderScore);
    if (view.rankShown) {
        if (auto* r = rankBackground.Get()) r->SetActive(true);
        SetRankText(ownRank);
    }
    if (view.highLight)
        if (auto* h = highLight.Get()) h->SetActive(true);
    if (view.resultHighLight)
        if (auto* h = resultHighLight.Get()) h->SetActive(true);
    Engine::Text* time = timeText.Get();
    if (!time) return;
    using Time = NestQuestRules::ButtonView::TimeText;
    switch (view.timeText) {
        case Time::Unchanged:
            break;
        case Time::StartLevel: {
            Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
            const std::string level = texts ? texts->GetLocalizedValue("level") : "Level";
            // The configured start level is 0-based and shown 1-based: a value of 9 reads "Level
            // 10".
            time->SetText(fmt::format("{} {}", level, Lexora::FirebaseRemoteConfigController::nest_quest_event_start_level().Value() + 1));
            break;
        }
        case Time::Remaining:
            time->SetText(race ? race->GetRemainingTime() : std::string());
            break;
        case Time::StartDate: {
            const auto& event = race ? race->NestQuestInfo.Details.Event : nullptr;
            // With any part of the event data absent, the label keeps its previous text.
            if (event && event->EventData && event->EventData->DateRange)
                time->SetText(event->EventData->DateRange->StartDate.ToLocalTime().ToString("dd MMM", LiveEvents::LiveEventCalendar::Culture()));
            break;
        }
    }
}

void NestQuestEventButton::ShowOnMainScreen() {
    const NestQuestStatus status = Status();
    // Runs before the check below, so the look is up to date even when the status keeps the button
    // off home.
    HandleStatus();
    if (!NestQuestRules::ShownAtHome(status)) {
        // A button that is already hidden is not slid out again.
        if (shown_) Hide();
        return;
    }
    shown_ = true;
    if (Engine::Button* b = eventButton.Get()) b->SetInteractable(true);
    SlideIn();
}

void NestQuestEventButton::Hide() {
    Engine::Log::Info(kHideLog);
    shown_ = false;
    SlideOut();
}

// A status with no place at the level end leaves the button as it stands; unlike ShowOnMainScreen,
// this does not hide it.
void NestQuestEventButton::Show() {
    if (!ShownAtLevelEnd()) return;
    HandleStatus();
    shown_ = true;
    SlideIn();
}

bool NestQuestEventButton::ShownAtLevelEnd() const { return NestQuestRules::ShownAtLevelEnd(Status()); }

void NestQuestEventButton::PrepareLevelEnd() {
    NestQuestController* race = Race();
    if (Engine::Text* plus = plusText.Get()) plus->color.a = 0;
    if (Engine::RectTransform* feather = collectable.Get()) feather->gameObject()->SetActive(false);
    HandleStatus();
    const int before = race ? std::clamp(race->NestQuestInfo.Details.ScoreBeforeSubmit, 0, 5) : 0;
    // Must follow HandleStatus, which may have set the ring to the new score already. The old
    // score is held to 0..5, so 7 would count as 5.
    InitSlider(before);
    shown_ = true;
}

// Returns a sequence in every case, so the caller can chain it unchecked. It is empty when the
// status has no place at the level end, and also for New, where just the "+1" text is set.
Engine::Sequence NestQuestEventButton::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    levelEndSequence.SetAutoKill(false);
    isDataSetForThisLevel = false;
    const NestQuestStatus status = Status();
    if (!NestQuestRules::ShownAtLevelEnd(status)) return levelEndSequence;
    Engine::Text* plus = plusText.Get();
    if (plus) plus->SetText("+1");
    if (status == NestQuestStatus::New) return levelEndSequence;
    NestQuestController* race = Race();
    // Same value and clamp as in PrepareLevelEnd, so the ring starts from where that left it. With
    // no controller both scores are equal and the ring stands still.
    const int before = race ? std::clamp(race->NestQuestInfo.Details.ScoreBeforeSubmit, 0, 5) : 0;
    const int after = race ? race->NestQuestInfo.Details.MatchRankStatus.Score : before;
    const float from = NestQuestRules::SliderFill(before);
    const float to = NestQuestRules::SliderFill(after);
    Engine::Ref<NestQuestEventButton> self(this);
    levelEndSequence.AppendInterval(0.25f);
    if (Engine::RectTransform* feather = collectable.Get()) {
        // Placed ahead of the move, so the feather is visible and at its start, below and left of
        // the button, when it sets off for the centre.
        levelEndSequence.AppendCallback([self] {
            auto* b = self.Get();
            if (!b || !b->collectable) return;
            b->collectable->gameObject()->SetActive(true);
            b->collectable->SetAnchoredPosition({-320, -260});
            b->collectable->localScale = {1, 1, 1};
            PlayEffect(kShowClip);
        });
        levelEndSequence.Append(Engine::TweenAnchorPos(feather, {0, 0}, 0.5f).SetEase(Engine::Ease::InQuad));
        levelEndSequence.AppendCallback([self] {
            if (auto* b = self.Get(); b && b->collectable) b->collectable->gameObject()->SetActive(false);
            PlayEffect(kPlaceClip);
        });
    }
    if (plus) {
        // With all parts present: wait to 0.25 s, feather to 0.75, "+1" fades in to 1.05, holds to
        // 1.35, is gone at 1.70, and the ring fills until 2.45. The insert at 0.75 matches the
        // feather's landing, so changing the wait or the flight means changing it too.
        levelEndSequence.Insert(0.75f, Engine::TweenFade(plus, 1, 0.3f));
        levelEndSequence.Append(Engine::TweenFade(plus, 0, 0.35f).SetDelay(0.3f));
    }
    levelEndSequence.Append(Engine::Tween::Virtual(from, to, 0.75f, [self](float value) {
        if (auto* b = self.Get()) b->SetFill(value);
    }));
    // Ends on HandleStatus through SetEventData, so rank, marks and time label match the current
    // status once the ring has filled.
    levelEndSequence.OnComplete([self] {
        if (auto* b = self.Get()) b->SetEventData();
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

void NestQuestEventButton::SetEventData() {
    // Logs the flag as it was before this call; AnimateEventButton clears it for each level.
    Engine::Log::InfoF(kSetEventDataLog, isDataSetForThisLevel ? "True" : "False");
    HandleStatus();
    isDataSetForThisLevel = true;
    Engine::Log::Info(kSetEventDataEndLog);
}

void NestQuestEventButton::ShowOnLevelEndScreenFast() {
    // Kill(true) jumps to the end state instead of stopping midway. SetEventData is still called
    // directly, because the empty sequences carry no completion callback and there may be no
    // sequence at all; running it twice just sets the same state again.
    if (levelEndSequence) levelEndSequence.Kill(true);
    SetEventData();
}

}  // namespace NestQuest
