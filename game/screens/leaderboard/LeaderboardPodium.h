#pragma once
// A podium of a board's top records: a fixed set of items, one per top rank, each with the
// avatar, crown, name and score of one record, entering one after the other (the last rank
// first). It takes the list the top read of a board gives; nothing in the game opens it yet.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/competition/leaderboard/LeaderboardController.h"
#include "game/online/connection/NakamaLeaderboardData.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Leaderboard {

class LeaderboardPodiumItemController : public Engine::Behaviour {
public:
    static constexpr const char* kAnonymous = "Anonymous";

    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Image> crownImage;
    Engine::Ref<Engine::Image> borderImage;
    Engine::Ref<Engine::Image> scoreImage;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> particle;  // the own item's burst
    Engine::Ref<Engine::Image> uiShiny;   // the crown's shine
    Engine::Ref<Engine::GameObject> avatarObject;
    Engine::Vector3 firstPos{0, 0, 0};
    TarvoStudio::Auth::LeaderboardRecordMetadata LeaderboardRecordMetadata;
    bool isMe = false;
    Engine::Sequence sequence;
    Engine::Color defaultBorder{1, 1, 1, 1};
    Engine::Color isMeBorder{1, 0.85f, 0.35f, 1};
    Engine::Color defaultScore{0.36f, 0.33f, 0.62f, 1};
    Engine::Color isMeScore{0.98f, 0.62f, 0.18f, 1};

    void Init(const Platform::GameServer::LeaderboardRecord& record);
    // The record's metadata; a text that cannot be read gives an anonymous card.
    void SetLeaderboardRecordMetadata(const Platform::GameServer::LeaderboardRecord& record);
    void Show();
    void Hide();
    void ResetUI();
    void PlayCrownShinny();

protected:
    void Awake() override;

private:
    std::mt19937 random_{std::random_device{}()};
};

class LeaderboardPodiumListController : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<LeaderboardPodiumItemController>> leaderboardPodiumItemControllers;
    std::optional<RecordList> leaderboardRecordList;
    Engine::Ref<Engine::Text> warningText;

    void OpenScreen(std::optional<RecordList> records);
    void CloseScreen();
    void InitMenu();
    void UpdateItems();
    void ResetLeaderboardPodiumItems();

protected:
    void Start() override;

private:
    Engine::Routine Enter();
};

// Builds a podium of `places` items (hidden until opened) under `parent`.
LeaderboardPodiumListController* CreateLeaderboardPodium(Engine::GameObject* parent, int places = 3);

}  // namespace Leaderboard
