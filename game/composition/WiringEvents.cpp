// The race's views and the weekly avatar event: their screens' contents, the level end's event
// buttons, the race's rank screen as a layout screen, and the board's avatar collectables.

#include "engine/async/Tasks.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/Tween.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/AutoPlayerAnswers.h"
#include "game/board/level/GameManager.h"
#include "engine/ui/Button.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/screens/nest_quest/NestQuestGiftScreenManager.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/screens/avatar_event/AvatarEventButton.h"
#include "game/screens/avatar_event/AvatarEventPopUp.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/nest_quest/NestQuestEventButton.h"
#include "game/screens/nest_quest/NestQuestInfoScreen.h"
#include "game/screens/nest_quest/NestQuestPopUp.h"
#include "game/screens/nest_quest/NestQuestRankScreen.h"

#include <set>
#include <string>

namespace Game {
namespace {

Engine::Button* Shown(const Engine::Ref<Engine::Button>& button) { return Answers::Pressable(button); }

// The button a player presses to go on from a race or avatar event screen, if one is up.
Engine::Button* EventsAnswer() {
    if (LayoutScreenManager* layouts = LayoutScreenManager::instance().Get()) {
        auto rank = layouts->layouts.find(Manager::MenuType::NestQuestRankScreen);
        if (rank != layouts->layouts.end())
            if (auto* screen = dynamic_cast<NestQuest::NestQuestRankScreen*>(rank->second.Get()); screen && screen->IsShown()) {
                NestQuest::NestQuestGiftScreenManager* gift = screen->giftManager.Get();
                if (gift && gift->IsShown()) return Shown(gift->collectButton);
                if (Engine::Button* close = Shown(screen->closeButton)) return close;
            }
    }
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get()) {
        // An offered race is joined; the popup's other states are closed.
        auto join = popups->popUps.find(Manager::MenuType::NestQuestPopUp);
        if (join != popups->popUps.end() && join->second && join->second->IsShown()) {
            auto race = NestQuestController::instance();
            auto* popup = dynamic_cast<NestQuest::NestQuestPopUp*>(join->second.Get());
            if (race && popup && race->NestQuestInfo.Status == NestQuestStatus::New)
                if (Engine::Button* start = Shown(popup->button)) return start;
            return Shown(join->second->closeButton);
        }
        auto avatar = popups->popUps.find(Manager::MenuType::AvatarEventPopUp);
        if (avatar != popups->popUps.end())
            if (auto* popup = dynamic_cast<AvatarEvent::AvatarEventPopUp*>(avatar->second.Get()); popup && popup->IsShown())
                return Shown(popup->playButton) ? popup->playButton.Get() : Shown(popup->closeButton);
    }
    return nullptr;
}

// Home's race offer: a match that ended while no screen could show it waits, played, behind
// the race button; its rank screen is opened once per match (the prize was paid at its end).
Engine::Button* RaceOffer() {
    static Engine::WorldLocal<std::set<std::string>> opened;
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    auto race = NestQuestController::instance();
    auto* button = NestQuest::NestQuestEventButton::Current();
    if (!ui || !ui->IsMainMenuActive() || !race || !button || !button->IsShownInColumn()) return nullptr;
    if (race->NestQuestInfo.Status != NestQuestStatus::Played) return nullptr;
    Engine::Button* tap = Shown(button->eventButton);
    if (!tap || !opened->insert(NestQuest::NestQuestLocalDataController::GetMatchId()).second) return nullptr;
    return tap;
}

}  // namespace

void WireEvents() {
    NestQuest::NestQuestPopUp::RegisterContent();
    NestQuest::NestQuestRankScreen::RegisterContent();
    NestQuestInfoScreen::RegisterContent();
    AvatarEvent::AvatarEventPopUp::RegisterContent();

    // The rank screen is a layout screen.
    NestQuestController::Services().openRankScreen = [](Engine::Action onClose) -> Engine::Task<bool> {
        LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
        if (!layouts) return Engine::Tasks::FromResult(false);
        return layouts->OpenScreen(Manager::MenuType::NestQuestRankScreen, std::move(onClose));
    };

    NestQuestController::Services().isLevelEnding = [] {
        auto game = Manager::GameManager::instance();
        return game && game->IsLevelEnding();
    };

    // The level end's event buttons: each comes in, then plays its share of the reveal.
    using ScreenManager::LevelEndScreenManager;
    LevelEndScreenManager::ShowEventButton().push_back([] {
        auto* race = NestQuest::NestQuestEventButton::Current();
        return race ? race->ShowEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::ShowEventButton().push_back([] {
        auto* avatar = AvatarEvent::AvatarEventButton::Current();
        return avatar ? avatar->ShowEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::AnimateEventButton().push_back([] {
        auto* race = NestQuest::NestQuestEventButton::Current();
        return race ? race->AnimateEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::AnimateEventButton().push_back([] {
        auto* avatar = AvatarEvent::AvatarEventButton::Current();
        return avatar ? avatar->AnimateEventButton() : Engine::Sequence::Create();
    });
    static Engine::WorldLocal<std::vector<Engine::EventToken>> tokens;
    tokens->clear();
    tokens->push_back(LevelEndScreenManager::EnableEventButton().Subscribe([] {
        if (auto* race = NestQuest::NestQuestEventButton::Current()) race->OnEnableEventButton();
        if (auto* avatar = AvatarEvent::AvatarEventButton::Current()) avatar->OnEnableEventButton();
    }));
    // Each level end offers the join popup by the race's popup rule.
    tokens->push_back(LevelEndScreenManager::CheckEvent().Subscribe([] {
        if (auto race = NestQuestController::instance()) race->OfferJoinAtLevelEnd();
    }));
    tokens->push_back(LevelEndScreenManager::TapToContinue().Subscribe([] {
        if (auto* race = NestQuest::NestQuestEventButton::Current()) race->ShowOnLevelEndScreenFast();
    }));

    // The automated player answers the race's and the avatar event's screens that the level
    // end shows on its queue, as a player would: it collects a prize, then closes the screen;
    // it joins an offered race and lets the avatar popup go on. At home it answers them too,
    // and opens a played race's rank screen.
    auto previousPreferred = Board::AutoPlayer::PreferredButton();
    Board::AutoPlayer::PreferredButton() = [previousPreferred]() -> Engine::Button* {
        if (Engine::Button* answer = EventsAnswer()) return answer;
        if (Engine::Button* offer = RaceOffer()) return offer;
        return previousPreferred ? previousPreferred() : nullptr;
    };
    auto previousAnswer = Board::AutoPlayer::LevelEndAnswer();
    Board::AutoPlayer::LevelEndAnswer() = [previousAnswer]() -> Engine::Button* {
        if (previousAnswer)
            if (Engine::Button* answer = previousAnswer()) return answer;
        return EventsAnswer();
    };

    // The grid's avatar collectables.
    auto& extras = Board::ExtrasServices::Services();
    extras.avatarEventActive = [] {
        auto avatar = AvatarEvent::AvatarEventController::instance();
        return avatar && avatar->Active();
    };
    extras.avatarEventFull = [] {
        auto avatar = AvatarEvent::AvatarEventController::instance();
        return avatar && avatar->IsFull();
    };
    extras.avatarCollectedInLevel = [] {
        auto avatar = AvatarEvent::AvatarEventController::instance();
        return avatar ? avatar->CollectableCountForInLevel : 0;
    };
    extras.setAvatarCollectedInLevel = [](int count) {
        if (auto avatar = AvatarEvent::AvatarEventController::instance()) avatar->CollectableCountForInLevel = count;
        AvatarEvent::AvatarEventLocalInfoController::SetCollectableCountInLevel(count);
    };
}

}  // namespace Game
