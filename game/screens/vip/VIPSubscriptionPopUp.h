#pragma once
// The VIP subscription's sales popup (opened from the shop's VIP entry): the daily gift a member
// gets, the three periods (week, month, year) with the store's prices, the legal text of the
// chosen period and the buy button. While a subscription is active it shows the membership in
// place of the buy button; an expired or cancelled one can be bought again.
//
// When a purchase is confirmed while it is open, its thank-you panel shows the period and the
// daily gift (input held for its first 2 s); the panel's button closes the popup and, 1.5 s
// later, opens the daily gift popup for the first collection. It grants nothing itself: the gift
// is granted by the daily gift popup's collect.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupScreenBase.h"

#include <string>
#include <vector>

namespace VIPSubscription {

class VIPSubscriptionPopUp : public PopupScreenBase {
public:
    static constexpr const char* kCoinInfoKey = "vipsubscription_coin_count_info";
    static constexpr const char* kParachuteInfoKey = "vipsubscription_parachute_count_info";
    static constexpr const char* kDisclaimerKey = "vipsubscription_disclaimer";
    static constexpr const char* kWeekKey = "vipsubscription_period_week";
    static constexpr const char* kMonthKey = "vipsubscription_period_month";
    static constexpr const char* kYearKey = "vipsubscription_period_year";
    static constexpr const char* kStoreName = "Google Play";
    static constexpr const char* kStoreAppName = "Google Play Store";
    static constexpr const char* kCountFormat = "x{0}";
    static constexpr const char* kInitErrorLog = "VIPSubscriptionPopUp InitMenu: {0}";
    static constexpr const char* kPeriodSprite = "Vip/period.svg";
    static constexpr const char* kPeriodSelectedSprite = "Vip/period_selected.svg";
    static constexpr int kThankYouHoldMs = 2000;
    static constexpr int kDailyGiftDelayMs = 1500;

    Engine::Ref<Engine::Button> subscriptionButton;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> parachuteCountText;
    Engine::Ref<Engine::Text> weeklySubscriptionPriceText;
    Engine::Ref<Engine::Text> monthlySubscriptionPriceText;
    Engine::Ref<Engine::Text> yearlySubscriptionPriceText;
    std::vector<Engine::Ref<Engine::Button>> subscriptionButtons;  // week, month, year
    std::vector<Engine::Ref<Engine::Image>> subscriptionButtonImages;
    Engine::Ref<Engine::Text> disclaimerText;
    std::string unselectedSubscriptionButtonSprite = kPeriodSprite;
    std::string selectedSubscriptionButtonSprite = kPeriodSelectedSprite;
    float selectedButtonScale = 1.1f;
    float unselectedButtonScale = 1.0f;
    int selectedSubscriptionIndex = 1;
    Engine::Ref<Engine::GameObject> giftPanel;
    Engine::Ref<Engine::Text> giftPanelPeriodText;
    Engine::Ref<Engine::Text> giftPanelCoinCountText;
    Engine::Ref<Engine::Text> giftPanelParachuteCountText;
    Engine::Ref<Engine::Button> giftPanelCloseButton;
    // Shown in place of the buy button while a subscription is active.
    Engine::Ref<Engine::GameObject> activeLabel;
    int CoinCount = 100;
    int ParachuteCount = 100;

    Engine::Task<void> InitMenu() override;
    Engine::Task<void> CloseScreen() override;

    void OnClickSubscriptionButton(int index);
    void SetSelectedButton(int index);
    void SetDisclaimerText();
    // The localized "1 week", "1 month" or "1 year" of a period index (the week outside 1 and 2).
    static std::string GetSubscriptionPeriod(int index);
    // The confirmed purchase: the thank-you panel, when the popup is open.
    void OnSuccessBuy();
    // Whether the buy button is offered (no active subscription).
    bool IsSelling() const;
    bool IsThankYouShowing() const;

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy();
    void ShowSellingState();
    void CloseGiftPanel();
    static Engine::Task<void> HoldThankYou(Engine::Ref<VIPSubscriptionPopUp> self);
    static Engine::Task<void> CloseAndOpenDailyGift(Engine::Ref<VIPSubscriptionPopUp> self);
    Engine::Text* PriceTextOf(int index) const;

    Engine::EventToken purchased_;
    Manager::InputHold thankYouHold_{"vip_thank_you"};
    bool closingGiftPanel_ = false;
};

}  // namespace VIPSubscription
