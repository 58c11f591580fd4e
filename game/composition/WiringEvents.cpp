// The race's views and the weekly avatar event: their screens' contents, the level end's event
// buttons, the race's rank screen as a layout screen, and the board's avatar collectables.

#include "engine/async/Tasks.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/Tween.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/level/GameManager.h"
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

namespace Game {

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
    tokens->push_back(LevelEndScreenManager::TapToContinue().Subscribe([] {
        if (auto* race = NestQuest::NestQuestEventButton::Current()) race->ShowOnLevelEndScreenFast();
    }));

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
