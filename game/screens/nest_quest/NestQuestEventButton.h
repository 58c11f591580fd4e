#pragma once
// The race's button beside the home screen and the level end: a ring of the player's score out
// of 5, the player's rank, a text with the time left, the start date or the start level, a glow
// while a match can be joined and, at the level end, a feather flying in with a "+1". A tap
// opens the join popup or the rank screen by status. It reads the race controller's state and
// follows its broadcasts; it changes nothing of the race.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/competition/nest_quest/NestQuestRecords.h"
#include "game/screens/common/EventSideButton.h"

#include <string>
#include <vector>

namespace NestQuest {

class NestQuestEventButton : public Screens::EventSideButton {
public:
    static constexpr const char* kNothingToDoLog = "Nothing to do status:{}";
    static constexpr const char* kHideLog = "NestQuestEventButton.Hide";
    static constexpr const char* kSetEventDataLog = "NestQuestEventButton SetEventData {}";
    static constexpr const char* kSetEventDataEndLog = "NestQuestEventButton SetEventData end";
    static constexpr const char* kRankFormat = "<style=rank>#</style>{}";
    // The "rank" style of the rank's "#": smaller than the number, in the badge's pale gold.
    static constexpr const char* kRankStyleName = "rank";
    static constexpr const char* kRankStyleOpening = "<size=70%><color=#FFE38A>";
    static constexpr const char* kRankStyleClosing = "</color></size>";
    // The feather's sounds: as it shows and as it lands in the button.
    static constexpr const char* kShowClip = "UI_Swipe";
    static constexpr const char* kPlaceClip = "UI_Collect";

    Engine::Ref<Engine::Button> eventButton;
    Engine::Ref<Engine::Image> sliderImage;
    Engine::Ref<Engine::RectTransform> eventButtonIcon;
    Engine::Ref<Engine::GameObject> rankBackground;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::GameObject> highLight;
    Engine::Ref<Engine::GameObject> resultHighLight;
    Engine::Ref<Engine::Text> plusText;
    Engine::Ref<Engine::RectTransform> collectable;  // the feather that flies in at a level end

    static NestQuestEventButton* Current();

    void OnClick();
    void OnStatusSet(NestQuestStatus status);
    void SetRankText(int rank);
    void InitSlider(int score);
    void HandleStatus();
    void ShowOnMainScreen();
    void Hide();
    void Show();
    // The level end's point flying in, after the button came in.
    Engine::Sequence AnimateEventButton();
    void ShowOnLevelEndScreenFast();
    void SetEventData();
    bool IsShownInColumn() const { return shown_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    Engine::Button* TapTarget() const override { return eventButton.Get(); }
    bool ShownAtLevelEnd() const override;
    void PrepareLevelEnd() override;
    void OnHomeButtons(bool shown) override;
    void OnLevelEndButtons(bool shown) override;

private:
    void SetFill(float fill);
    bool shown_ = false;
    bool homeButtonsUp_ = false;  // home's buttons are up (not covered by another screen)
    bool isDataSetForThisLevel = false;
};

}  // namespace NestQuest
