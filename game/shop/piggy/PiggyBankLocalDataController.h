#pragma once
// The piggy bank's stored counts: the bank's content, the content when its popup was last
// closed (the popup counts up from it) and an unused gift threshold.

namespace ShopOffer::PiggyBank {

class PiggyBankLocalDataController {
public:
    // Stored names kept as they are: installed games have them.
    static constexpr const char* Daily_EVENT_COLLECTABLE_COUNT = "PiggyBankCollectableCount3434455";
    static constexpr const char* Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT = "PiggyBankWhenPopupCollectableCount45432";
    static constexpr const char* DAILY_EVENT_GIFT_COUNT_THRESHOLD = "PiggyBankGiftCountThresholdsdfskljfsLasttt";

    static void SetCollectedCoinCount(int count);
    static int GetCollectedCoinCount();
    // Written and saved at once.
    static void SetCollectedCoinCountWhenOpened(int count);
    static int GetCollectedCoinCountWhenOpened();
    static void SetGiftCountThreshold(int count);
    static int GetGiftCountThreshold();
};

}  // namespace ShopOffer::PiggyBank
