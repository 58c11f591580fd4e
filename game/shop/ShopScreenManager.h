#pragma once
// The shop: a full-screen overlay (screen id ShopScreen) whose scrolled content lists the coin
// packs, the bundles, the removal of ads, the diamond packs and the parachute packs, each with a
// purchase button. It opens from the currency bar's coin button (at the coin packs), its diamond
// button (at the diamond packs), the boosters short of coins and the daily puzzle short of
// diamonds; its close button and the back key close it. While it is open the board is held and
// the banner hidden; closing it during a level shows the banner again, and a ready rewarded ad
// then offers coins for a video.
//
// It also owns the purchase success panel, an overlay of its own that shows, also while the shop
// is closed, what a purchase gave. The grant itself is the purchase controller's, made and saved
// before the store confirms the order: the panel's gift items only play what is stored.
//
// The remove-ads flag: the int 1 under "AdsRemovedPrefKey" once ads are removed; missing or any
// other value means not removed.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/InstanceRef.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/shop/ShopAmounts.h"

#include <functional>
#include <string>
#include <vector>

namespace Manager {
class BackAction;
}

class IapButtonHandler;
namespace Shop {
class ShopOfferSection;
}

class ShopScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* kAdsRemovedPrefKey = "AdsRemovedPrefKey";
    static constexpr const char* kTitleKey = "shop_title";
    static constexpr const char* kCoinsKey = "shop_coins";
    static constexpr const char* kBundlesKey = "shop_bundles";
    static constexpr const char* kDiamondsKey = "shop_diamonds";
    static constexpr const char* kParachutesKey = "shop_parachutes";
    static constexpr const char* kRemoveAdsKey = "remove_ads_title";
    static constexpr const char* kSuccessKey = "shop_success";
    static constexpr const char* kCloseOperationName = "CloseScreen";
    static constexpr const char* kRemoveAdsShopEvent = "c_purchase_removeads_shop";
    static constexpr const char* kRemoveAdsLevelEndEvent = "c_purchase_removeads_levelend";
    static constexpr const char* kHideBannerSkippedLog = "RemoveAds() hide banner skipped: {}";
    static constexpr const char* kDiamondInitLog = "{0} var init edelim";
    static constexpr int kClosedSortingOrder = 50;
    static constexpr float kSuccessShowSeconds = 1.5f;
    static constexpr float kSuccessHoldSeconds = 2.5f;

    // What the shop reaches above its module, installed by the composition.
    struct Hooks {
        // ButtonsScreenManager::UpdateButtonsForShop: the currency buttons for an open shop.
        std::function<void(bool isOpening)> updateButtonsForShop;
        // LevelEndScreenManager::HandleRemoveAdsButton: the level end's remove-ads button.
        std::function<void()> handleLevelEndRemoveAdsButton;
        // Whether the remove-ads offer runs, and its end (the offer comes later).
        std::function<bool()> isRemoveAdsOfferActive;
        std::function<void()> endRemoveAdsOffer;
    };
    static Hooks& Services();

    // The shop's parts (built in code when the object has none).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::Transform> NoAdsButton;
    Engine::Ref<Engine::Button> closeButton;
    int canvasSortingOrder = kClosedSortingOrder;
    // The content's position that shows the diamond packs at the top.
    float diamondSectionPosition = 0;
    std::vector<Engine::Ref<IapButtonHandler>> purchaseButtons;
    // The section of running offers at the end of the list (the offers fill it).
    Engine::Ref<Shop::ShopOfferSection> offerSection;

    Engine::Ref<Engine::CanvasGroup> onSuccessPanelCanvasGroup;
    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<HammerGiftController> hammerGiftController;
    Engine::Ref<BulbGiftController> bulbGiftController;
    Engine::Ref<ParachuteGiftController> parachuteGiftController;
    Engine::Ref<DiamondGiftController> diamondGiftController;
    Engine::Ref<NoAdsGiftController> noAdsGiftController;
    // The contents the panel is showing; all 0 when it shows nothing.
    int CoinCount = 0, HammerCount = 0, BulbCount = 0, ParachuteCount = 0, DiamondCount = 0;
    // What was bought, as the card keeps showing it once the gift items have flown off.
    Engine::Ref<Engine::GameObject> boughtRow;
    bool isBannerShowedWhenOpened = false;

    static InstanceRef<ShopScreenManager> instance() { return InstanceRef<ShopScreenManager>(s_instance); }

    void OpenScreen();
    void OpenScreenForCoin();
    void OpenScreenForDiamond();
    void CloseScreen();
    bool IsOpen() const { return open_; }
    // The purchase button of a product, if the shop sells it.
    IapButtonHandler* PurchaseButtonOf(const std::string& productId) const;

    // The success panel for what a purchase gave (already stored). The numbered forms show the
    // contents of that bundle or pack.
    void OnSuccessBundleBuy(int bundleNo);
    void OnSuccessCoinPackBuy(int packNo);
    void OnSuccessBuyDiamond(int packNo);
    void OnSuccessBuyParachute(int packNo);
    // The no-ads purchase (ads already removed): holds input through its panel, then hides
    // what shows ads, sends its analytics and closes the remove-ads popup in front.
    void OnSuccessBuyNoAds();
    void ShowGranted(const Shop::Contents& contents);
    bool IsSuccessPanelShowing() const;

    // True once the remove-ads purchase has been granted, across starts.
    static bool IsAdsRemoved();
    // Stores ads as removed (the grant path calls it inside its transaction).
    static void RemoveAds();
    // What follows a removal on screen: the banner hidden, the level end's button refreshed.
    static void ApplyAdsRemoved();
    // Sets the flag back to not removed (developer use).
    static void RemoveRemoveAdsPurchased();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    void ResetAllGifts();
    void InitGifts(const Shop::Contents& contents);
    Manager::BackAction CloseAction();
    Engine::Routine Opening();
    Engine::Routine Closing();
    Engine::Routine AnimateBuyBundles();
    Engine::Routine AnimateNoAds();
    void ShowPanel();
    void HidePanel();
    // Stops the panel's routine; a removal of ads it showed ends at once (what follows the
    // removal, and its hold released).
    void StopPanel();
    void FinishNoAds();
    void ShowBought();

    static inline Engine::Ref<ShopScreenManager> s_instance;
    Manager::InputHold boardHold_{"shop screen"};
    Manager::InputHold noAdsHold_{"shop no-ads purchase"};
    Engine::Coroutine panelRoutine_;
    Engine::EventToken granted_;
    bool open_ = false;
    bool hasPanelRoutine_ = false;
    bool noAdsShowing_ = false;
    Shop::Contents bought_;
};
