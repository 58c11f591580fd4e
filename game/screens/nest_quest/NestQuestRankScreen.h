#pragma once
// The race's rank screen: the track with one row per player (the player's own first, the others
// in the order they were first reported, placeholders for seats not taken), each bird flying from
// the score shown last time to the current one; over a finished match, the prize layer. Closing
// it stores the scores just shown and lets the race controller reset a finished match.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <vector>

namespace NestQuest {

class NestQuestPlayer;
class NestQuestGiftScreenManager;

class NestQuestRankScreen : public ScreenManager::LayoutScreenBase {
public:
    static constexpr const char* kRankCoinLog = "Rank:{} CoinCount:{}";
    static constexpr const char* kInitFinishedLog = "NestQuestRankScreen.InitMenu() finished";
    static constexpr int kCanvasOrder = 90;  // under the currency bar, which stays in view

    std::vector<Engine::Ref<NestQuestPlayer>> players;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<NestQuestGiftScreenManager> giftManager;

    static int GetCoinCountForRank(int rank);
    Engine::Task<void> InitMenu() override;
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    void EnableButtons();
    void DisableButtons();

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
};

}  // namespace NestQuest
