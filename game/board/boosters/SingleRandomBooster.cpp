/*
 * Reveals one tile picked by the grid and charges a free use or coins for it. The free count lives
 * both in FreeBoosterCount and in PlayerPrefs, and each change writes both before the badges are
 * redrawn. Prices arrive through the economy subscription and update only the cost and the badges.
 * A click runs in a fixed order: shop check, tile search, feedback, charge, analytics.
 */
#include "game/board/boosters/SingleRandomBooster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/CountedBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"

#include <algorithm>

namespace Booster {

using Engine::PlayerPrefs;

void SingleRandomBooster::Awake() {
    SingletonBehaviour::Awake();
    WireButton(this, &SingleRandomBooster::OnClick);
}

void SingleRandomBooster::Start() {
    StartHidden(this);
    // The count and the price are both loaded before the badges are drawn at the end, since the
    // badges show the two together.
    SetFreeBoosterCount();
    TutorialIndex = Lexora::FirebaseRemoteConfigController::single_random_booster_first_appear_level().Value();
    priceToken_ = FollowPrices(this);
    if (auto economy = Lexora::Economy::EconomyController::instance()) BoosterCost = economy->HintPrice();
    SetBoosterAppearance();
}

void SingleRandomBooster::SetBoosterAppearance() { ShowBadges(parts, FreeBoosterCount, BoosterCost); }

// Reads the stored count into the field rather than storing one; a missing key counts as 0.
void SingleRandomBooster::SetFreeBoosterCount() { FreeBoosterCount = PlayerPrefs::GetInt(kFreeCountKey, 0); }

void SingleRandomBooster::SaveFreeBoosterCount(int boosterCount) {
    FreeBoosterCount = boosterCount;
    PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount);
    SetBoosterAppearance();
}

void SingleRandomBooster::UpdateBoosterCost(int newCost) {
    BoosterCost = newCost;
    SetBoosterAppearance();
}

void SingleRandomBooster::OnNewPriceSet(int hintPrice, int) { UpdateBoosterCost(hintPrice); }

void SingleRandomBooster::Show() {
    FirstAppearIndex = 0;
    SlideIn(this, &SingleRandomBooster::AfterShown);
}

void SingleRandomBooster::AfterShown() {
    if (!TutorialDue(TutorialIndex, kTutorialKey)) return;
    // The tutorial grants at least the initial free lamps; a larger count the player has stays.
    SaveFreeBoosterCount(std::max(FreeBoosterCount, initialFreeBoosterCount));
    SetFreeBoosterCount();
    SetBoosterAppearance();
    PlayerPrefs::SetInt(kTutorialKey, 1);
    TestTutorial();
}

void SingleRandomBooster::TestTutorial() { OpenTutorial(parts, kTutorialTextKey); }

void SingleRandomBooster::Hide() { SlideTo(parts.rectTransform.Get(), hidePosition); }

void SingleRandomBooster::OnClick() {
    Engine::Log::InfoF(kCreditLog, FreeBoosterCount, CoinCredit());
    if (SentToShop(FreeBoosterCount, BoosterCost)) return;
    GridSystem* grid = GridSystem::instance().Get();
    PuzzleTile2D* tile = grid ? grid->FindTileForSingleRandomBooster() : nullptr;
    // With no grid or no tile to reveal, the click ends before the charge, so it costs nothing.
    if (!tile) return;
    tile->PlayFeedBacksForSingleRandomBooster();
    UpdateCredit();
    SendBoosterEvents(kEventName);
}

void SingleRandomBooster::UpdateCredit() {
    const BoosterRules::Charge charge = BoosterRules::ChargeOneUse(FreeBoosterCount, CoinCredit(), BoosterCost);
    // Either coins or a free use is taken, never both. A charge of 200 coins goes to consumeCoin
    // and leaves the stored count alone; a charge without coins that lowers the count from 2 to 1
    // stores the 1. If neither changed, only the badges are redrawn.
    if (charge.coinsSpent > 0) {
        if (const auto& spend = BoosterServices::Services().consumeCoin) spend(charge.coinsSpent);
    } else if (charge.freeCount != FreeBoosterCount) {
        FreeBoosterCount = charge.freeCount;
        PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount);
        Engine::Log::InfoF(kCreditLog, FreeBoosterCount, CoinCredit());
    }
    SetBoosterAppearance();
}

}  // namespace Booster
