/*
 * Turns the race status, the stored next match level and the completed-level count into the
 * popup's two texts and the action of its button. InitMenu draws them through HandleStatus, while
 * OnButtonClick reads the same values afresh, so a click follows the state at that moment and not
 * the one last drawn. TextsFor and ButtonJoins split the New status by the same condition and have
 * to change together, or the caption would promise something the click does not do. BuildContent
 * creates the objects and sets the references that the other methods test before use.
 */
#include "game/screens/nest_quest/NestQuestPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/nest_quest/NestQuestArt.h"

#include <fmt/format.h>

namespace NestQuest {
namespace {

using Engine::GameObject;
using Remote = Lexora::FirebaseRemoteConfigController;

// Without a localization manager the key itself is returned, so a label shows the raw key rather
// than nothing.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

std::string Fill(const std::string& format, const std::string& value) { return Engine::Strings::Replace(format, "{0}", value); }

std::string LevelText(int level) { return Localized("level") + " " + std::to_string(level); }

// The event's start in local time, or empty while no event is known.
std::string StartText(const char* format) {
    NestQuestController* race = NestQuestController::instance().Get();
    if (!race) return {};
    const auto& event = race->NestQuestInfo.Details.Event;
    if (!event || !event->EventData || !event->EventData->DateRange) return {};
    return event->EventData->DateRange->StartDate.ToLocalTime().ToString(format, LiveEvents::LiveEventCalendar::Culture());
}

// A missing controller reads as None, which has no case of its own in TextsFor or OnButtonClick
// and so ends in their default branches.
NestQuestStatus Status() {
    NestQuestController* race = NestQuestController::instance().Get();
    return race ? race->NestQuestInfo.Status : NestQuestStatus::None;
}

// Falls back to 0 without a data controller; a stored next match level of 12 would then count as
// 12 levels still to play.
int StoredCompleted() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->GetHighestPuzzleIndexFromPlayerPrefs() : 0;
}

}  // namespace

NestQuestPopUp::Texts NestQuestPopUp::TextsFor(NestQuestStatus status, bool networkUser, int nextMatchLevel, int completed) {
    Texts texts;
    // The displayed level is one above the configured value: a configured 20 gives level 21, both
    // in the text and on the button.
    const int startLevel = Remote::nest_quest_event_start_level().Value() + 1;
    switch (status) {
        case NestQuestStatus::New:
            texts.infoKey = "nest_quest_popup_info_text_new";
            texts.info = Localized(texts.infoKey);
            // With next match level 25 and 22 levels completed the caption asks for 3 more. A
            // stored -1, or a level already reached, gives the start caption instead, so the
            // number filled in is at least 1.
            if (networkUser && nextMatchLevel != -1 && nextMatchLevel > completed) {
                texts.button = Fill(Localized("play_x_more_levels"), std::to_string(nextMatchLevel - completed));
            } else {
                texts.button = Localized("start_button");
            }
            break;
        case NestQuestStatus::WillPlay: {
            // One string serves the info text and the caption, so while no event is known the
            // button has an empty caption.
            const std::string date = StartText("dd MMMM, HH:mm");
            texts.infoKey = "nest_quest_popup_info_text_willplay";
            texts.info = Fill(Localized(texts.infoKey), date);
            texts.button = date;
            break;
        }
        case NestQuestStatus::Locked:
            texts.infoKey = "nest_quest_popup_info_text_locked";
            texts.info = Fill(Localized(texts.infoKey), std::to_string(startLevel));
            texts.button = LevelText(startLevel);
            break;
        default:
            // Tells HandleStatus to leave both labels as they are; the empty strings in this
            // result are not meant to be drawn.
            texts.changed = false;
            break;
    }
    return texts;
}

bool NestQuestPopUp::ButtonJoins(NestQuestStatus status, bool networkUser, int nextMatchLevel, int completed) {
    if (status != NestQuestStatus::New) return false;
    if (!networkUser) return true;
    // The opposite of the "play more" test in TextsFor. Next level 25 with 25 completed leaves 0
    // and joins; with 24 completed it leaves 1 and does not.
    return nextMatchLevel == -1 || nextMatchLevel - completed < 1;
}

void NestQuestPopUp::Awake() {
    PopupScreenBase::Awake();
    // Bound in Awake rather than in OnEnable, which can run again and would add a second listener,
    // so that one click would join twice.
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &NestQuestPopUp::OnButtonClick));
}

void NestQuestPopUp::OnEnable() {
    if (NestQuestController* race = NestQuestController::instance().Get())
        if (Engine::Text* t = timeText.Get()) t->SetText(race->GetRemainingTime());
    ShowCountdown(NestQuestController::TimeCounting());
}

Engine::Task<void> NestQuestPopUp::InitMenu() {
    co_await PopupScreenBase::InitMenu();
    // Stopping comes before starting, so a repeated InitMenu does not build on a clock left from
    // the previous one.
    StopClock();
    TickClock();
    HandleStatus();
}

void NestQuestPopUp::HandleStatus() {
    const NestQuestStatus status = Status();
    const bool networkUser = NestQuestController::NestQuestEventNetworkUser();
    const int next = NestQuestLocalDataController::GetNextMatchLevel();
    const int completed = StoredCompleted();
    if (status == NestQuestStatus::New) {
        // The join interval goes into the log only; the decision rests on the next level and the
        // completed count.
        Engine::Log::InfoF(kNetworkUserLog, networkUser ? "True" : "False");
        if (networkUser)
            Engine::Log::InfoF(kNextMatchLog, next, completed, next - completed, Remote::NestQuestEventJoinIntervalLevel().Value());
    }
    const Texts texts = TextsFor(status, networkUser, next, completed);
    if (!texts.changed) {
        Engine::Log::Info(kDefaultLog);
        return;
    }
    if (Engine::Text* t = infoText.Get()) t->SetText(texts.info);
    if (Engine::Text* t = buttonText.Get()) t->SetText(texts.button);
}

void NestQuestPopUp::OnButtonClick() {
    const NestQuestStatus status = Status();
    switch (status) {
        case NestQuestStatus::Locked:
        case NestQuestStatus::WillPlay:
            // The click handler returns void and cannot await, so the closing task is started and
            // let go.
            Engine::Tasks::Forget(CloseScreen());
            return;
        case NestQuestStatus::New: {
            const bool networkUser = NestQuestController::NestQuestEventNetworkUser();
            const int next = NestQuestLocalDataController::GetNextMatchLevel();
            const int completed = StoredCompleted();
            if (networkUser)
                Engine::Log::InfoF(kNextMatchLog, next, completed, next - completed, Remote::NestQuestEventJoinIntervalLevel().Value());
            // Uses the values just read and logged, so the log line shows what the decision was
            // based on.
            if (ButtonJoins(status, networkUser, next, completed)) {
                HandleStatusNew();
            } else {
                Engine::Tasks::Forget(CloseScreen());
            }
            return;
        }
        default:
            Engine::Log::Info(kDefaultLog);
            return;
    }
}

void NestQuestPopUp::HandleStatusNew() {
    // The join is not awaited: the popup closes without waiting for its result, and it also closes
    // when there is no controller.
    if (NestQuestController* race = NestQuestController::instance().Get()) Engine::Tasks::Forget(race->JoinNestQuestAsync());
    Engine::Tasks::Forget(CloseScreen());
}

// --- content ---

GameObject* NestQuestPopUp::BuildContent(GameObject* parent) {
    GameObject* root = Popups::MakeRoot(Manager::MenuType::NestQuestPopUp, parent);
    GameObject* panel = Popups::MakeCard(root, {880, 900});
    Popups::AddTitle(panel, 700, 62, "nest_quest_title");

    // Anchored to the top centre of the card, so y runs downwards from its upper edge as negative
    // numbers.
    GameObject* bird = Home::Anchored("Bird", panel, {0.5f, 1}, {0.5f, 1}, {240, 240}, {-120, -270});
    bird->AddComponent<Engine::Image>()->sprite = Art::Bird;
    GameObject* nest = Home::Anchored("Nest", panel, {0.5f, 1}, {0.5f, 1}, {220, 160}, {150, -320});
    nest->AddComponent<Engine::Image>()->sprite = Art::Nest;

    const Popups::Clock clock = Popups::AddClock(panel, -450);

    GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 200}, {0, -610});
    Engine::Text* infoText = Home::AddLabel(info, "", 40, Home::Palette::Muted);

    const Popups::CaptionedButton join = Popups::AddCaptionedButton("JoinButton", panel, 120, 48);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    auto* popup = Popups::AddPopup<NestQuestPopUp>(root, Manager::MenuType::NestQuestPopUp, panel, closeButton);
    // Awake adds the click listener only if the button reference is already set, so these
    // assignments have to be made before Awake runs.
    popup->minuteHand = clock.minuteHand;
    popup->timeText = clock.time;
    popup->infoText = infoText;
    popup->buttonText = join.caption;
    popup->button = join.button;
    return root;
}

void NestQuestPopUp::RegisterContent() { Popups::Register(Manager::MenuType::NestQuestPopUp, &NestQuestPopUp::BuildContent); }

}  // namespace NestQuest
