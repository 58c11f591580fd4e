/*
 * Tells when a counted booster's one-time tutorial is due, opens it over the button and sends an
 * unpayable tap to the shop; storing the shown key is left to the caller.
 */
#include "game/board/boosters/CountedBooster.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"

namespace Booster {

bool TutorialDue(int tutorialIndex, const char* shownKey) {
    return HighestPuzzleIndex() == tutorialIndex && Engine::PlayerPrefs::GetInt(shownKey, 0) == 0;
}

void OpenTutorial(const BoosterParts& parts, const std::string& textKey) {
    if (const auto& open = BoosterServices::Services().openTutorialForButton) open(parts.rectTransform.Get(), Localized(textKey), 0);
}

bool SentToShop(int freeCount, int cost) {
    if (!BoosterRules::MustOpenShop(freeCount, CoinCredit(), cost)) return false;
    // The answer stays true without a shop hook, so the tap is used up.
    if (const auto& shop = BoosterServices::Services().openShopForCoin) shop();
    return true;
}

}  // namespace Booster
