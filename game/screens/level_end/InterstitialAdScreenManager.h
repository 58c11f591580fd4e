#pragma once
// The short break before an interstitial at a level end: a title, a coffee mug that rises with
// beans, coins and steam, and the coins the player gets for watching. After the ad the coin
// gift stays for a moment and is paid. The level-end sequence decides, opens and closes it; it
// has no buttons and nothing on the back stack.
//
// The two halves are paired: only a break announced by OpenScreenBeforeAds is paid after the
// ad, with the amount it announced, and once: granted under the level end it was announced in
// (the completed level, or the daily puzzle's day), so a run restarted into the same level end
// pays nothing more. The coin gift item sits beside the faded part of
// the screen, so its collect effect still flies its coins when the screen goes inactive.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

class CoinGiftController;

namespace ScreenManager {

class InterstitialAdScreenManager : public SingletonBehaviour<InterstitialAdScreenManager> {
public:
    static constexpr const char* kTitleKey = "quick_break";
    static constexpr const char* kRewardFormat = "+{} <size=%110><sprite name=coin>";
    static constexpr const char* kDecideErrorLog = "DecideShowInterstitialAdRewardScreen";
    static constexpr const char* kUnpairedLog = "InterstitialAdScreenManager: no break was announced for this ad; nothing to pay";
    static constexpr float kMugStartY = -400;
    static constexpr const char* kGiftGrant = "interstitial_gift";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> rewardWordText;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<::CoinGiftController> CoinGiftController;
    int coinCount = 0;
    float ShowTimeBeforeAds = 0.5f;
    float ShowTimeAfterAds = 0.5f;
    Engine::Ref<Engine::RectTransform> CoffeeMug;
    Engine::Ref<Engine::CanvasGroup> rewardPart;
    Engine::Ref<Engine::GameObject> coins;
    Engine::Ref<Engine::GameObject> beans;
    Engine::Ref<Engine::GameObject> smokes;

    // Whether the break is to be shown before the next interstitial.
    static bool DecideShowInterstitialAdRewardScreen();
    void OpenScreenBeforeAds();
    void OpenScreenAfterAds();
    void CloseScreen();

    bool IsShown() const;
    // A break announced and not yet paid or closed.
    bool IsAnnounced() const { return announced_; }
    static std::string RewardLine(int coins);
    // The grant id of the break at the level end now running.
    static std::string LevelEndGrantId();

protected:
    void Awake() override;
    void Start() override;

private:
    void InitMenu();
    void Deactivate();

    bool announced_ = false;
    std::string grantId_;
    Engine::Sequence sequence_;
};

// Makes the screen's canvas under the main canvas, with its mug, decorations and coin gift.
void AddInterstitialAdScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
