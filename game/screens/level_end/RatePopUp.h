#pragma once
// The star-rating popup of a few remote-chosen level ends. More than three stars sends the
// player to the store's in-app review (or, when no review flow could be prepared, to the
// game's page in the store) and ends the question for good; fewer only close it, so it comes
// back at the next listed level. The level end queues it on its popup queue.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "game/core/navigation/PopupScreenBase.h"

#include <memory>
#include <string>
#include <vector>

namespace ScreenManager {

class RatePopUp : public PopupScreenBase {
public:
    static constexpr const char* RATE_SCREEN_DONT_ASK_AGAIN_PREF_KEY = "RateScreen_DontAskAgain";
    static constexpr const char* kStoreUrl = "market://details?id=com.qorvendalix.mirelvanto";
    static constexpr const char* kReviewTimeoutLog = "RatePopUp: the review service did not answer in time";
    // A review service that does not answer within this many real seconds counts as failed, so
    // the level-end queue behind the popup never stalls.
    static constexpr double kReviewTimeLimit = 5.0;

    Engine::Ref<Engine::Button> sendButton;
    std::string enableStar, disableStar;
    std::vector<Engine::Ref<Engine::Button>> rateButtons;
    std::vector<Engine::Ref<Engine::Image>> rateButtonImages;
    int Rate = 0;
    bool IsReviewReadyToLunch = false;

    // Whether the level just completed asks for a rating.
    static bool IsLevelAskRateLevel();
    static bool IsRateLevel(const std::vector<int>& levels, int completedLevelIndex, bool dontAskAgain);

    Engine::Task<void> InitMenu() override;
    void OnClickStarButton(int rate);
    void OnClickSendButton();
    Engine::Task<void> GoToStore();
    Engine::Task<void> PrepareReviewObjectAsync();
    Engine::Task<void> launchFlowOperationRoutineAsync();

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;

private:
    struct ReviewInfo;
    std::shared_ptr<ReviewInfo> _playReviewInfo;
};

}  // namespace ScreenManager
