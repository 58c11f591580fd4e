#pragma once
// What the boosters and the in-level tutorials use of modules above the board: the currency
// bar (spending coins), the shop, the coin gift item that pays the rewarded coin button, and
// the tutorial overlay that presents the one-step tutorials. The composition installs them;
// an unset hook is skipped (an unset spend charges nothing, an unset overlay shows nothing
// and, for the forms whose caller waits for the close, closes at once).
//
// The hooks belong to the current engine world.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace Booster {

struct BoosterServices {
    // ButtonsScreenManager.ConsumeCoin: stores the lower credit and counts the coin text down.
    std::function<void(int coins)> consumeCoin;
    // ShopScreenManager.OpenScreenForCoin.
    std::function<void()> openShopForCoin;
    // The coin gift item over `at` (the rewarded coin button): reset and bound to the coins,
    // granted the moment the ad pays (credited and saved once), then shown and collected (the
    // collect only flies the coins to the bar).
    std::function<void(int coins, Engine::Transform* at)> initCoinGift;
    std::function<void()> grantCoinGift;
    std::function<void()> showCoinGift;
    std::function<void()> collectCoinGift;

    // TutorialScreenManager, the one-step tutorial overlay.
    std::function<void(Engine::RectTransform* button, std::string text, float delay)> openTutorialForButton;
    std::function<void(Engine::RectTransform* button, std::string text, float delay)> openTutorialForShuffleButton;
    std::function<void(std::string text, std::function<void()> opened, std::function<void()> closed,
                       bool blackImageEnabled, float yPos)>
        openTutorialForOnlyInfo;
    std::function<void(std::string word, std::string text)> openForHowToPlayTutorial;
    std::function<void()> closeTutorial;
    // The overlay's container above its dimming panel (a button moved there stays visible).
    std::function<Engine::Transform*()> tutorialSafeArea;

    static BoosterServices& Services();
};

}  // namespace Booster
