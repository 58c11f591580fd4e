/*
 * Reads and writes go straight to PlayerPrefs with no copy held in memory, and a key that was
 * never written reads as 0, the same as an empty bank.
 */
#include "game/shop/piggy/PiggyBankLocalDataController.h"

#include "engine/prefs/PlayerPrefs.h"

namespace ShopOffer::PiggyBank {

using Engine::PlayerPrefs;

// Unlike the when-opened setter this does not call Save, so a caller that needs the count on disk
// at once has to save it.
void PiggyBankLocalDataController::SetCollectedCoinCount(int count) { PlayerPrefs::SetInt(Daily_EVENT_COLLECTABLE_COUNT, count); }
int PiggyBankLocalDataController::GetCollectedCoinCount() { return PlayerPrefs::GetInt(Daily_EVENT_COLLECTABLE_COUNT, 0); }

void PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(int count) {
    PlayerPrefs::SetInt(Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, count);
    PlayerPrefs::Save();
}
int PiggyBankLocalDataController::GetCollectedCoinCountWhenOpened() {
    return PlayerPrefs::GetInt(Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0);
}

void PiggyBankLocalDataController::SetGiftCountThreshold(int count) { PlayerPrefs::SetInt(DAILY_EVENT_GIFT_COUNT_THRESHOLD, count); }
int PiggyBankLocalDataController::GetGiftCountThreshold() { return PlayerPrefs::GetInt(DAILY_EVENT_GIFT_COUNT_THRESHOLD, 0); }

}  // namespace ShopOffer::PiggyBank
