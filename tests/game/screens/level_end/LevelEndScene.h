#pragma once
// The managers a level-end screen works with, made in the current world: the counters, the
// texts in English, the puzzle holder, the back stack, the currency bar, the level-end popup
// queue, the gift box, the level driver and the level-end screen itself.

#include "engine/core/GameObject.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

namespace LevelEndTest {

struct LevelEndScene {
    GameDataController* data = nullptr;
    Manager::UIManager* ui = nullptr;
    LevelEndScreenController* queue = nullptr;
    GenericGiftBoxScreenManager* giftBox = nullptr;
    Manager::GameManager* game = nullptr;
    ScreenManager::LevelEndScreenManager* screen = nullptr;
};

inline LevelEndScene MakeLevelEndScene() {
    LevelEndScene made;
    made.data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    texts->language = "en";
    texts->LoadTranslations();
    Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
    Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
    made.ui = Manager::UIManager::instance().Get();
    Engine::GameObject::Create("ButtonsScreenManager")->AddComponent<ScreenManager::ButtonsScreenManager>();
    made.queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
    made.giftBox = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
    made.game = Engine::GameObject::Create("GameManager")->AddComponent<Manager::GameManager>();
    ScreenManager::AddLevelEndScreenManager(Engine::GameObject::Create("LevelEndScreenManager"));
    made.screen = ScreenManager::LevelEndScreenManager::instance().Get();
    return made;
}

}  // namespace LevelEndTest
