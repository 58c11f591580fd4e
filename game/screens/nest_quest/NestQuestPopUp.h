#pragma once
// The race's join popup: a ticking clock with the time left, a text by status and one button
// whose caption and action follow the status (join, wait some levels, a start date, a level to
// reach). It changes the race only through the controller's join.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/competition/nest_quest/NestQuestRecords.h"
#include "game/screens/common/ClockPopup.h"

#include <string>

namespace NestQuest {

class NestQuestPopUp : public Popups::ClockPopup {
public:
    static constexpr const char* kNetworkUserLog = "nestquest network user: {}";
    static constexpr const char* kNextMatchLog = "nextMatchLevel: {} instanceHighestPuzzleIndex: {} remainLevel: {} interval: {}";
    static constexpr const char* kDefaultLog = "default";

    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Button> button;

    // The texts for a status.
    struct Texts {
        std::string infoKey;
        std::string info;    // the key's text, formatted
        std::string button;  // the caption
        bool changed = true;
    };
    // completed: the stored completed-level count; nextMatchLevel -1 when none is stored.
    static Texts TextsFor(NestQuestStatus status, bool networkUser, int nextMatchLevel, int completed);
    // Whether the button joins (New only; a listed-network player must have played the levels).
    static bool ButtonJoins(NestQuestStatus status, bool networkUser, int nextMatchLevel, int completed);

    Engine::Task<void> InitMenu() override;
    void HandleStatus();
    void OnButtonClick();
    void HandleStatusNew();

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace NestQuest
