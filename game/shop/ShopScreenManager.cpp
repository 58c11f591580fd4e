/*
 * Builds the shop screen and its success panel in code, opens and closes the shop, and shows what
 * a granted order brought. The OrderGranted event leads to ShowGranted or OnSuccessBuyNoAds; both
 * stop a running panel coroutine, reset the panel and start a new one. The panel only animates
 * goods that are already stored. Opening and Closing are coroutines that look at open_ again after
 * a wait, because one can overtake the other. The no-ads panel also holds the UI input, so each
 * way out of it has to release noAdsHold_.
 */
#include "game/shop/ShopScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/SoleInstance.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "game/shop/IapButtonHandler.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/offers/ShopOfferSection.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using Engine::GameObject;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

constexpr Engine::Color kShopBackground{0.36f, 0.33f, 0.52f, 1.0f};
constexpr Engine::Color kTile{0.98f, 0.96f, 0.92f, 1.0f};
constexpr Engine::Color kSectionText{1.0f, 0.85f, 0.35f, 1.0f};
// The gaps follow from these sizes: columns at -250 and 250 with tiles 470 wide leave 30 units
// between them, and a row step of 360 leaves 30 between tiles 330 high.
constexpr float kTileWidth = 470;
constexpr float kTileHeight = 330;
constexpr float kRowStep = 360;
constexpr float kHeaderHeight = 120;
constexpr float kColumnX = 250;
// The top of the screen the currency bar keeps (canvas units of the 1080x1920 reference).
constexpr float kBarSpace = 200;

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
}

Manager::UIManager* Ui() { return Manager::UIManager::instance().Get(); }

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// A small icon with its count below, on a tile.
void MakeIconCount(GameObject* tile, const char* sprite, int count, Engine::Vector2 at, float size) {
    GameObject* icon = MakeUi("Icon", tile, {size, size}, at);
    auto* image = icon->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // Decoration takes no touches, so they reach the button or the scroll view.
    image->raycastTarget = false;
    // The label's centre lies 30 below the icon's lower edge: an icon of 150 at y 70 puts it at 70
    // - 75 - 30 = -35.
    MakeLabel(tile, {size + 60, 60}, {at.x, at.y - size / 2 - 30}, size > 120 ? 56 : 42, Rewards::Art::kTextOnLight)
        ->SetText(fmt::format("{}", count));
}

// Placed from the list's top edge: the list grows downwards.
void FromTop(GameObject* object) {
    // The position is read before the anchors change and written back afterwards, so the same
    // numbers now count from the parent's top centre: y -60 means 60 below the top edge.
    Engine::RectTransform* rect = Rect(object);
    const Engine::Vector2 at = rect->AnchoredPosition();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition(at);
}

// Lays out the list with a cursor: y starts at 0 and falls with each header and row, so -y is the
// height used so far. Tile places itself by the cursor but does not move it, because two tiles can
// share a row; code that calls Tile directly has to move y itself.
struct TileMaker {
    GameObject* content;
    std::vector<Engine::Ref<IapButtonHandler>>* buttons;
    float y = 0;  // the next free line, downwards from the content's top

    void Header(const char* key) {
        Engine::Text* label = MakeLabel(content, {900, kHeaderHeight - 20}, {0, y - kHeaderHeight / 2}, 64, kSectionText);
        FromTop(label->gameObject());
        LocalizedText::Bind(label, key);
        y -= kHeaderHeight;
    }

    // A tile with its purchase button; `fill` draws what it holds.
    GameObject* Tile(const std::string& productId, float x, const std::function<void(GameObject*)>& fill) {
        // The tile is centred in its row: with y at -120 the row runs to -480, and the tile's
        // centre is at -300, covering -135 to -465.
        GameObject* tile = MakeUi("Tile", content, {kTileWidth, kTileHeight}, {x, y - kRowStep / 2});
        FromTop(tile);
        auto* image = tile->AddComponent<Engine::Image>();
        image->sprite = Rewards::Art::kPanelSprite;
        image->color = kTile;
        image->raycastTarget = false;
        fill(tile);
        GameObject* buy = MakeUi("PurchaseButton", tile, {320, 96}, {0, -112});
        auto* buyImage = buy->AddComponent<Engine::Image>();
        buyImage->sprite = Rewards::Art::kPillSprite;
        buyImage->color = Rewards::Art::kCollectGreen;
        buy->AddComponent<Engine::Button>();
        Engine::Text* price = MakeLabel(buy, {300, 80}, {0, 3}, 44);
        auto* handler = buy->AddComponent<IapButtonHandler>();
        handler->_iapCatalogItemInfoAndroid.productCatalogItem = {productId, Platform::Store::ProductType::Consumable};
        handler->_priceText = Engine::Ref<Engine::Text>(price);
        handler->SetLocalizedPriceString(IapButtonHandler::UNINITIALIZED_PRICE_STRING);
        // Collected so that PurchaseButtonOf can find a button by its product id.
        buttons->push_back(Engine::Ref<IapButtonHandler>(handler));
        return tile;
    }

    // Tiles two to a row.
    void Rows(const std::vector<std::pair<std::string, std::function<void(GameObject*)>>>& tiles) {
        for (size_t i = 0; i < tiles.size(); i += 2) {
            // An odd last tile stands alone in the middle: five tiles give two pairs and one at x
            // 0. The same test keeps the second index in range.
            const bool pair = i + 1 < tiles.size();
            Tile(tiles[i].first, pair ? -kColumnX : 0, tiles[i].second);
            if (pair) Tile(tiles[i + 1].first, kColumnX, tiles[i + 1].second);
            y -= kRowStep;
        }
    }
};

std::function<void(GameObject*)> Single(const char* sprite, int count) {
    // The lambda keeps the sprite pointer, not a copy of the text, so the string must outlive it;
    // literals do.
    return [sprite, count](GameObject* tile) { MakeIconCount(tile, sprite, count, {0, 70}, 150); };
}

std::function<void(GameObject*)> BundleFill(const Shop::Contents& contents) {
    return [contents](GameObject* tile) {
        const std::pair<const char*, int> parts[] = {{"Gifts/Coin", contents.coins},
                                                     {"Gifts/Parachute", contents.parachutes},
                                                     {"Gifts/Hammer", contents.hammers},
                                                     {"Gifts/Bulb", contents.bulbs}};
        // Four columns 110 apart, at -165, -55, 55 and 165, so they are centred on the tile. A
        // part with count 0 is drawn as well.
        float x = -165;
        for (const auto& [sprite, count] : parts) {
            MakeIconCount(tile, sprite, count, {x, 85}, 84);
            x += 110;
        }
    };
}

}  // namespace

ShopScreenManager::Hooks& ShopScreenManager::Services() {
    // One set of hooks per world. A hook may be unset, so the code here tests each one before
    // calling it.
    static Engine::WorldLocal<Hooks> hooks;
    return *hooks;
}

// A missing key reads as 0, so ads stay on until a removal writes 1.
bool ShopScreenManager::IsAdsRemoved() { return Engine::PlayerPrefs::GetInt(kAdsRemovedPrefKey, 0) == 1; }

void ShopScreenManager::RemoveAds() { Engine::PlayerPrefs::SetInt(kAdsRemovedPrefKey, 1); }

void ShopScreenManager::RemoveRemoveAdsPurchased() { Engine::PlayerPrefs::SetInt(kAdsRemovedPrefKey, 0); }

void ShopScreenManager::ApplyAdsRemoved() {
    // An exception from the ad manager is logged and not passed on, so the hook below still runs
    // and FinishNoAds still reaches the release of its input hold.
    try {
        MyAdManager::HideBanner();
    } catch (const std::exception& error) {
        Engine::Log::WarningF(kHideBannerSkippedLog, error.what());
    }
    Call(Services().handleLevelEndRemoveAdsButton);
}

void ShopScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    if (!canvasGroup) Build();
    // Closing puts this order back after Opening has raised the canvas. Build has to run first, as
    // it makes the canvas.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    // The handler goes through a Ref and checks it, so a grant announced after the shop is gone
    // does nothing.
    Engine::Ref<ShopScreenManager> self(this);
    granted_ = IapController::OrderGranted().Subscribe([self](const Platform::Store::Order& order, const Lexora::Grant& grant) {
        ShopScreenManager* shop = self.Get();
        if (!shop) return;
        if (!order.productIds.empty() && IapController::IsShownByFeature(order.productIds.front())) return;
        // Filled by position: the values must stay in the order in which Shop::Contents declares
        // its fields.
        Shop::Contents contents{grant.coins, grant.hammers, grant.bulbs, grant.parachutes, grant.diamonds, grant.removeAds};
        // A grant that removes ads takes its own panel, which ends in FinishNoAds. A grant with
        // nothing to show opens no panel.
        if (contents.removeAds) shop->OnSuccessBuyNoAds();
        else if (!contents.Empty()) shop->ShowGranted(contents);
    });
}

void ShopScreenManager::Start() {
    if (Engine::Button* button = closeButton.Get()) button->onClick.AddListener(Engine::Action::Bind(this, &ShopScreenManager::CloseScreen));
    // The shop or its panel may have been opened before Start ran; the checks on open_ and
    // hasPanelRoutine_ keep this from switching them off again.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        if (!open_) group->gameObject()->SetActive(false);
    }
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get(); panel && !hasPanelRoutine_) panel->gameObject()->SetActive(false);
}

void ShopScreenManager::OnDestroy() {
    granted_.Reset();
    // The panel goes with the shop, and so does what it held.
    noAdsShowing_ = false;
    // A shop destroyed in the middle of the no-ads panel would otherwise leave the input blocked.
    noAdsHold_.ReleaseAll();
}

Manager::BackAction ShopScreenManager::CloseAction() {
    // OpenScreen adds and CloseScreen removes an action made here, so both pass the same target,
    // method and operation name.
    return Manager::BackAction::Bind(this, &ShopScreenManager::CloseScreen, kCloseOperationName);
}

void ShopScreenManager::OpenScreenForCoin() {
    // Scrolls even when the shop is already open, where OpenScreen returns at once.
    if (Engine::RectTransform* rect = content.Get()) rect->SetAnchoredPosition({0, 0});
    OpenScreen();
}

void ShopScreenManager::OpenScreenForDiamond() {
    // The list hangs from the viewport's top edge, so raising it by this positive offset brings
    // the diamond header up to that edge.
    if (Engine::RectTransform* rect = content.Get()) rect->SetAnchoredPosition({0, diamondSectionPosition});
    OpenScreen();
}

void ShopScreenManager::OpenScreen() {
    if (open_) return;
    // Set before the coroutine starts: a second call now returns early, and a Closing that is
    // still waiting sees that it has been overtaken.
    open_ = true;
    if (Manager::UIManager* ui = Ui()) ui->AddToBackButtonStack(CloseAction(), Manager::MenuType::ShopScreen);
    StartCoroutine(Opening());
    MaxEventsManager::GameShopEnter();
}

Engine::Routine ShopScreenManager::Opening() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        // A fade left over from Closing would go on changing alpha against the new one.
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
        group->gameObject()->SetActive(true);
    }
    if (const auto& buttons = Services().updateButtonsForShop) buttons(true);
    // Read before the banner is hidden on the next line, otherwise it would record the hidden
    // state.
    isBannerShowedWhenOpened = MyAdManager::IsBannerViewVisible();
    MyAdManager::HideBanner();
    if (Engine::Transform* noAds = NoAdsButton.Get()) {
        // Decided at each opening, so a removal bought during one visit hides the tile on the
        // next. The other tiles keep their places, as the list is not laid out again.
        const bool disabled = Lexora::FirebaseRemoteConfigController::DisableAllRemoveAddsPurchases().Value();
        noAds->gameObject()->SetActive(!disabled && !IsAdsRemoved());
    }
    PlaySwipe();
    co_await Engine::WaitForSeconds{0.1f};
    // Closed during the wait: stopping here keeps a shop on its way out from being raised, faded
    // in and given the board's input block.
    if (!open_) co_return;
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::ShopOrder;
    if ((group = canvasGroup.Get())) Engine::TweenFade(group, 1, 0.5f).SetLink(group);
    Manager::SetBoardInputBlocked(boardHold_, true);
    co_await Engine::WaitForSeconds{0.5f};
}

void ShopScreenManager::CloseScreen() {
    if (!open_) return;
    open_ = false;
    if (Manager::UIManager* ui = Ui()) ui->RemoveFromBackButtonStack(CloseAction(), false);
    StartCoroutine(Closing());
}

Engine::Routine ShopScreenManager::Closing() {
    co_await Engine::NextFrame{};
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The fade-in may still be running when the player closes quickly; two fades would fight
        // over alpha.
        Engine::TweenManager::Kill(group);
        Engine::TweenFade(group, 0, 0.2f).SetLink(group);
    }
    // As long as the fade takes, so that switching the object off does not cut it short.
    co_await Engine::WaitForSeconds{0.2f};
    if (open_) co_return;  // opened again meanwhile
    // From here the steps of Opening are undone: canvas order, menu buttons, board input. A shop
    // opened again during the wait has already left above and keeps them.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(false);
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (const auto& buttons = Services().updateButtonsForShop) buttons(false);
    Manager::SetBoardInputBlocked(boardHold_, false);
    Manager::UIManager* ui = Ui();
    // The banner returns only outside the main menu; without a UI manager it stays hidden.
    if (ui && !ui->IsMainMenuActive()) MyAdManager::ShowBanner();
    // Leaving the shop leads on to the rewarded video screen when an ad is ready and that screen
    // exists and is not open yet.
    if (MyAdManager::IsRewardedAdReady())
        if (auto* video = ScreenManager::RewardedVideoScreenManager::instance().Get(); video && !video->IsOpen()) video->OpenScreen();
}

IapButtonHandler* ShopScreenManager::PurchaseButtonOf(const std::string& productId) const {
    // Buttons that no longer exist are skipped. The result is null when no tile sells the product,
    // so callers have to check it.
    for (const Engine::Ref<IapButtonHandler>& button : purchaseButtons)
        if (IapButtonHandler* handler = button.Get(); handler && handler->CatalogItemInfo().productCatalogItem.id == productId)
            return handler;
    return nullptr;
}

// --- the success panel ---

void ShopScreenManager::OnSuccessBundleBuy(int bundleNo) { ShowGranted(Shop::ShopAmounts::Bundle(bundleNo)); }
// The number only selects what the panel draws: pack 2 shows 1340 coins without adding them to the
// wallet.
void ShopScreenManager::OnSuccessCoinPackBuy(int packNo) { ShowGranted(Shop::ShopAmounts::CoinPack(packNo)); }
void ShopScreenManager::OnSuccessBuyDiamond(int packNo) { ShowGranted(Shop::ShopAmounts::Diamond(packNo)); }
void ShopScreenManager::OnSuccessBuyParachute(int packNo) { ShowGranted(Shop::ShopAmounts::Parachute(packNo)); }

bool ShopScreenManager::IsSuccessPanelShowing() const {
    const Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get();
    // Follows the object's active flag, so it stays true through the fade-out, until HidePanel.
    return panel && panel->gameObject()->ActiveSelf();
}

void ShopScreenManager::ShowPanel() {
    Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get();
    if (!panel) return;
    // A panel stopped midway may still be fading; its tween has to end before alpha is set to 0
    // for the new fade-in.
    Engine::TweenManager::Kill(panel);
    panel->alpha = 0;
    panel->gameObject()->SetActive(true);
    ResetAllGifts();
    // Emptied here, so callers have to fill bought_ after ShowPanel and not before it.
    bought_ = {};
    if (GameObject* row = boughtRow.Get()) row->SetActive(false);
}

void ShopScreenManager::ShowBought() {
    GameObject* row = boughtRow.Get();
    if (!row) return;
    // Each child is detached before it is destroyed, so the child count falls at each pass and the
    // loop ends even if destruction is deferred.
    while (row->transform()->ChildCount() > 0) {
        GameObject* child = row->transform()->GetChild(0)->gameObject();
        child->transform()->SetParent(nullptr);
        GameObject::Destroy(child);
    }
    // An empty text marks a part that was not bought and is filtered out below. Removing ads has
    // no count, so a single blank carries it past the filter and draws nothing under its icon.
    const std::pair<const char*, std::string> parts[] = {
        {"Gifts/Coin", bought_.coins > 0 ? Rewards::GiftRules::CountText(Rewards::GiftKind::Coin, bought_.coins) : ""},
        {"Gifts/Hammer", bought_.hammers > 0 ? Rewards::GiftRules::CountText(Rewards::GiftKind::Hammer, bought_.hammers) : ""},
        {"Gifts/Bulb", bought_.bulbs > 0 ? Rewards::GiftRules::CountText(Rewards::GiftKind::Bulb, bought_.bulbs) : ""},
        {"Gifts/Parachute",
         bought_.parachutes > 0 ? Rewards::GiftRules::CountText(Rewards::GiftKind::Parachute, bought_.parachutes) : ""},
        {"Gifts/Diamond", bought_.diamonds > 0 ? Rewards::GiftRules::CountText(Rewards::GiftKind::Diamond, bought_.diamonds) : ""},
        {"Gifts/NoAds", bought_.removeAds ? " " : ""},
    };
    std::vector<std::pair<const char*, std::string>> shown;
    for (const auto& part : parts)
        if (!part.second.empty()) shown.push_back(part);
    // Where the gift items stood before they flew off: what was bought stays on the card.
    const float step = 200;
    // Centres the row: three parts stand at -200, 0 and 200, a single one at 0.
    float x = -step * (static_cast<float>(shown.size()) - 1) / 2;
    for (const auto& [sprite, count] : shown) {
        GameObject* icon = MakeUi("Bought", row, {150, 150}, {x, 30});
        auto* image = icon->AddComponent<Engine::Image>();
        image->sprite = sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        MakeLabel(row, {190, 70}, {x, -85}, 56, Rewards::Art::kTextOnLight)->SetText(count);
        x += step;
    }
    row->SetActive(true);
}

void ShopScreenManager::HidePanel() {
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get()) panel->gameObject()->SetActive(false);
    // The bundle animation has already cleared these by now. For the no-ads panel this clears what
    // a bundle panel stopped midway left behind.
    CoinCount = HammerCount = BulbCount = ParachuteCount = DiamondCount = 0;
}

void ShopScreenManager::ResetAllGifts() {
    // All six items are reset and hidden, so that only those the next purchase switches on appear,
    // with nothing left from the one before.
    GiftItemController* items[] = {coinGiftController.Get(), hammerGiftController.Get(), bulbGiftController.Get(),
                                   parachuteGiftController.Get(), diamondGiftController.Get(), noAdsGiftController.Get()};
    for (GiftItemController* item : items)
        if (item) {
            item->ResetGift();
            item->gameObject()->SetActive(false);
        }
}

void ShopScreenManager::InitGifts(const Shop::Contents& contents) {
    // ShowBought draws from this copy, because the counts below are already back at 0 when it
    // runs.
    bought_ = contents;
    CoinCount = contents.coins;
    HammerCount = contents.hammers;
    BulbCount = contents.bulbs;
    ParachuteCount = contents.parachutes;
    DiamondCount = contents.diamonds;
    // The items in use are collected first, since the place of each depends on how many there are.
    std::vector<std::pair<GiftItemController*, int>> used;
    const std::pair<GiftItemController*, int> all[] = {{coinGiftController.Get(), CoinCount},
                                                       {hammerGiftController.Get(), HammerCount},
                                                       {bulbGiftController.Get(), BulbCount},
                                                       {parachuteGiftController.Get(), ParachuteCount},
                                                       {diamondGiftController.Get(), DiamondCount}};
    for (const auto& [item, count] : all)
        if (item && count > 0) used.emplace_back(item, count);
    if (DiamondCount > 0) Engine::Log::InfoF(kDiamondInitLog, DiamondCount);
    // The items of this purchase stand side by side in the middle of the panel.
    const float step = 200;
    // Two items stand at -100 and 100. The size is cast before 1 is subtracted; as an unsigned
    // value, a size of 0 would wrap round to a huge number.
    float x = -step * (static_cast<float>(used.size()) - 1) / 2;
    for (auto& [item, count] : used) {
        item->gameObject()->SetActive(true);
        Rect(item->gameObject())->SetAnchoredPosition({x, -20});
        item->Init(count);
        x += step;
    }
}

void ShopScreenManager::StopPanel() {
    // Both panel coroutines clear this flag at their end, so StopCoroutine is only called for one
    // that has not finished. With this call ahead of each new panel, at most one coroutine drives
    // it.
    if (!hasPanelRoutine_) return;
    StopCoroutine(panelRoutine_);
    hasPanelRoutine_ = false;
    // A removal of ads cut short still ends as it would have: its hold goes with its panel.
    if (noAdsShowing_) FinishNoAds();
}

void ShopScreenManager::ShowGranted(const Shop::Contents& contents) {
    // A new purchase replaces the panel still on screen and does not queue behind it. The goods
    // were stored earlier, so only the rest of the animation is lost.
    StopPanel();
    ShowPanel();
    InitGifts(contents);
    hasPanelRoutine_ = true;
    panelRoutine_ = StartCoroutine(AnimateBuyBundles());
}

Engine::Routine ShopScreenManager::AnimateBuyBundles() {
    // The panel fades in, shows the gifts, plays their collect, holds what was bought and fades
    // out. Each fade is followed by a wait of the same length, so a changed duration has to be
    // changed in both places.
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get()) Engine::TweenFade(panel, 1, 0.3f).SetLink(panel);
    co_await Engine::WaitForSeconds{0.3f};
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
    GiftItemController* order[] = {coinGiftController.Get(), hammerGiftController.Get(), bulbGiftController.Get(),
                                   parachuteGiftController.Get(), diamondGiftController.Get()};
    // Items this purchase does not use are not collectable and are passed over, here and in the
    // collect loop.
    for (GiftItemController* item : order)
        if (item && item->IsCollectable()) item->Show();
    co_await Engine::WaitForSeconds{kSuccessShowSeconds};
    // Stored before the panel opened: the items only play their collect.
    for (GiftItemController* item : order)
        if (item && item->IsCollectable()) {
            (void)item->Take(false);
            item->PlayCollect();
        }
    CoinCount = HammerCount = BulbCount = ParachuteCount = DiamondCount = 0;
    ShowBought();
    co_await Engine::WaitForSeconds{kSuccessHoldSeconds};
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get()) Engine::TweenFade(panel, 0, 0.25f).SetLink(panel);
    co_await Engine::WaitForSeconds{0.25f};
    HidePanel();
    hasPanelRoutine_ = false;
}

void ShopScreenManager::OnSuccessBuyNoAds() {
    // Has to come before BlockInput: stopping an earlier no-ads panel runs FinishNoAds, which
    // would release the hold just taken.
    StopPanel();
    if (Manager::UIManager* ui = Ui()) ui->BlockInput(noAdsHold_);
    // Marks that FinishNoAds is still owed. The end of the animation or StopPanel settles it,
    // whichever comes first.
    noAdsShowing_ = true;
    ShowPanel();
    bought_ = Shop::ShopAmounts::NoAds();
    if (NoAdsGiftController* item = noAdsGiftController.Get()) {
        item->gameObject()->SetActive(true);
        Rect(item->gameObject())->SetAnchoredPosition({0, -20});
        item->Init();
    }
    hasPanelRoutine_ = true;
    panelRoutine_ = StartCoroutine(AnimateNoAds());
}

Engine::Routine ShopScreenManager::AnimateNoAds() {
    // Keeps the timing of the bundle panel with a single gift. The banner goes and the input
    // returns only after the panel has closed.
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get()) Engine::TweenFade(panel, 1, 0.3f).SetLink(panel);
    co_await Engine::WaitForSeconds{0.3f};
    if (NoAdsGiftController* item = noAdsGiftController.Get()) item->Show();
    co_await Engine::WaitForSeconds{kSuccessShowSeconds};
    if (NoAdsGiftController* item = noAdsGiftController.Get()) item->PlayCollect();
    ShowBought();
    co_await Engine::WaitForSeconds{kSuccessHoldSeconds};
    if (Engine::CanvasGroup* panel = onSuccessPanelCanvasGroup.Get()) Engine::TweenFade(panel, 0, 0.25f).SetLink(panel);
    co_await Engine::WaitForSeconds{0.25f};
    HidePanel();
    // Cleared before FinishNoAds, so a panel started from one of its hooks does not try to stop
    // this coroutine, which is already at its end.
    hasPanelRoutine_ = false;
    FinishNoAds();
}

void ShopScreenManager::FinishNoAds() {
    // Cleared first, so a StopPanel reached through the calls below cannot run this a second time.
    noAdsShowing_ = false;
    ApplyAdsRemoved();
    Manager::UIManager* ui = Ui();
    // Read once, before the popup is closed below and can change the active menu. Without a UI
    // manager the main menu is assumed, and neither screen event is sent.
    const Manager::MenuType active = ui ? ui->ActiveMenu() : Manager::MenuType::MainMenu;
    if (active == Manager::MenuType::ShopScreen) FirebaseEventController::SendFirebaseEvent(std::string(kRemoveAdsShopEvent));
    if (active == Manager::MenuType::RemoveAdsScreen) {
        FirebaseEventController::SendFirebaseEvent(std::string(kRemoveAdsLevelEndEvent));
        if (auto* popup = ScreenManager::RemoveAdsScreenManager::instance().Get()) popup->CloseScreen();
    }
    // Independent of the screen: a running remove-ads offer gets its own event, possibly besides
    // one of the two above, and is then ended, as there is nothing left to sell.
    if (const auto& offer = Services().isRemoveAdsOfferActive; offer && offer()) {
        FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_purchase_removeads_offer);
        Call(Services().endRemoveAdsOffer);
    }
    // Released last, after the popup and the offer are dealt with, so the player cannot touch them
    // in between. Without a manager the hold lets go by itself.
    if (ui) ui->UnBlockInput(noAdsHold_);
    else noAdsHold_.ReleaseAll();
}

// --- content ---

void ShopScreenManager::Build() {
    // The shop's canvas: the home screens' scaling (a phone matches the reference, a tablet or a
    // landscape screen fits it whole).
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("ShopCanvas", gameObject());
    auto* c = root->AddComponent<Engine::Canvas>();
    // Awake reads this value back as the order of the closed shop.
    c->sortingOrder = kClosedSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ResolutionFitter>();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    GameObject* background = MakeUi("Background", root, {0, 0}, {0, 0});
    Rect(background)->Stretch();
    background->AddComponent<Engine::Image>()->color = kShopBackground;

    // The frame the reference resolution keeps, centred: the title, the close button and the
    // scrolled list sit in it below the currency bar.
    GameObject* frame = MakeUi("Frame", root, {1080, 1920}, {0, 0});
    // Positions in the frame count from its centre, so its top edge is at 960. The title's centre
    // is at 960 - 200 - 70 = 690, which is 70 below the strip kept for the currency bar.
    Engine::Text* title = MakeLabel(frame, {640, 110}, {0, 960 - kBarSpace - 70}, 84, Rewards::Art::kTitle);
    LocalizedText::Bind(title, kTitleKey);
    GameObject* close = MakeUi("CloseButton", frame, {120, 120}, {430, 960 - kBarSpace - 70});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Rewards::Art::kRoundSprite;
    closeImage->color = Rewards::Art::kCloseRed;
    auto* closeBtn = close->AddComponent<Engine::Button>();
    MakeLabel(close, {110, 110}, {0, 4}, 60)->SetText("X");

    // The viewport runs from 960 - 200 - 150 = 610 down to -940, so it is 1550 high with its
    // centre at -165.
    const float top = 960 - kBarSpace - 150;
    const float bottom = -940;
    GameObject* view = MakeUi("Viewport", frame, {1040, top - bottom}, {0, (top + bottom) / 2});
    // Fully transparent, but it gives the viewport something to hit, so a drag that starts between
    // two tiles scrolls as well.
    view->AddComponent<Engine::Image>()->color = {1, 1, 1, 0};
    view->AddComponent<Engine::RectMask2D>();
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;

    GameObject* list = GameObject::CreateWith<Engine::RectTransform>("Content", view);
    Engine::RectTransform* listRect = Rect(list);
    // Anchor and pivot at the top let the list grow downwards; OpenScreenForCoin relies on y 0
    // being its start.
    listRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    listRect->SetPivot({0.5f, 1});
    listRect->SetAnchoredPosition({0, 0});

    TileMaker tiles{list, &purchaseButtons};
    tiles.Header(kCoinsKey);
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> coins;
    const char* coinCodes[] = {"480gold", "1340gold", "2940gold", "6240gold", "13440gold"};
    // The amount on a tile comes from the table behind the grants, while the code comes from the
    // array above. Both have to stay in step: pack 1 is "480gold" and shows 480.
    for (int pack = 1; pack <= 5; ++pack)
        coins.emplace_back(Shop::ProductId(coinCodes[pack - 1]), Single("Gifts/Coin", Shop::ShopAmounts::CoinPack(pack).coins));
    tiles.Rows(coins);

    tiles.Header(kBundlesKey);
    // The numbers 1 and 2 repeat the pairing of code and bundle in the grant table and have to
    // change together with it.
    tiles.Rows({{Shop::ProductId("superbundle"), BundleFill(Shop::ShopAmounts::Bundle(1))},
                {Shop::ProductId("ultimatebundle"), BundleFill(Shop::ShopAmounts::Bundle(2))}});

    GameObject* noAdsTile = tiles.Tile(Shop::ProductId("noads"), 0, [](GameObject* tile) {
        GameObject* icon = MakeUi("Icon", tile, {150, 150}, {0, 80});
        auto* image = icon->AddComponent<Engine::Image>();
        image->sprite = "Gifts/NoAds";
        image->preserveAspect = true;
        image->raycastTarget = false;
        LocalizedText::Bind(MakeLabel(tile, {440, 60}, {0, -20}, 44, Rewards::Art::kTextOnLight), kRemoveAdsKey);
    });
    // Tile leaves the cursor where it was, so the row of this single tile is stepped over by hand.
    tiles.y -= kRowStep;

    // The cursor is negative, the scroll offset positive. Coins take 120 + 3 * 360 = 1200, bundles
    // 120 + 360 = 480 and the no-ads row 360, so the diamonds start at 2040. Further down this is
    // capped at the distance the list can scroll.
    diamondSectionPosition = -tiles.y;
    tiles.Header(kDiamondsKey);
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> diamonds;
    const char* gemCodes[] = {"12gem", "60gem", "300gem"};
    for (int pack = 1; pack <= 3; ++pack)
        diamonds.emplace_back(Shop::ProductId(gemCodes[pack - 1]), Single("Gifts/Diamond", Shop::ShopAmounts::Diamond(pack).diamonds));
    tiles.Rows(diamonds);

    tiles.Header(kParachutesKey);
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> parachutes;
    const char* parachuteCodes[] = {"40parachutes", "260parachutes", "600parachutes", "1200parachutes"};
    for (int pack = 1; pack <= 4; ++pack)
        parachutes.emplace_back(Shop::ProductId(parachuteCodes[pack - 1]),
                                Single("Gifts/Parachute", Shop::ShopAmounts::Parachute(pack).parachutes));
    tiles.Rows(parachutes);
    // With two more sections of 840 each the tiles use 3720 units, and 40 of margin make 3760.
    // Less the viewport's 1550 that leaves 2210 to scroll, so the diamond offset of 2040 is not
    // cut.
    listRect->SetSizeDelta({1000, -tiles.y + 40});
    // The running offers' tiles, added by the offers, go after the packs.
    offerSection = Engine::Ref<Shop::ShopOfferSection>(Shop::ShopOfferSection::Add(list, -tiles.y + 40));
    // The diamond packs at the top, as far as the list can scroll.
    diamondSectionPosition = std::min(diamondSectionPosition, std::max(0.0f, -tiles.y + 40 - (top - bottom)));
    scroll->viewport = Engine::Ref<Engine::RectTransform>(Rect(view));
    scroll->content = Engine::Ref<Engine::RectTransform>(listRect);

    // The success panel: over the popups, so it also shows over the remove-ads popup.
    const Rewards::Art::PopupCanvas made = Rewards::Art::MakePopupCanvas("ShopSuccessCanvas", gameObject());
    made.canvas->sortingOrder = GameConstants::PopUpOrder + 10;
    made.group->alpha = 0;
    // Touches pass through the panel to the shop below it. The no-ads purchase blocks input
    // through the UI manager instead.
    made.group->blocksRaycasts = false;
    GameObject* dim = MakeUi("Dim", made.root, {0, 0}, {0, 0});
    Rect(dim)->Stretch();
    auto* dimImage = dim->AddComponent<Engine::Image>();
    dimImage->color = Rewards::Art::kBackdrop;
    dimImage->raycastTarget = false;
    GameObject* panel = MakeUi("SuccessPanel", made.root, {960, 620}, {0, 0});
    auto* panelImage = panel->AddComponent<Engine::Image>();
    panelImage->sprite = Rewards::Art::kPanelSprite;
    panelImage->color = Rewards::Art::kPanel;
    panelImage->raycastTarget = false;
    LocalizedText::Bind(MakeLabel(panel, {860, 120}, {0, 220}, 72, Rewards::Art::kTextOnLight), kSuccessKey);
    coinGiftController = Rewards::Art::MakeGiftItem<CoinGiftController>(panel, "CoinGift");
    hammerGiftController = Rewards::Art::MakeGiftItem<HammerGiftController>(panel, "HammerGift");
    bulbGiftController = Rewards::Art::MakeGiftItem<BulbGiftController>(panel, "BulbGift");
    parachuteGiftController = Rewards::Art::MakeGiftItem<ParachuteGiftController>(panel, "ParachuteGift");
    diamondGiftController = Rewards::Art::MakeGiftItem<DiamondGiftController>(panel, "DiamondGift");
    noAdsGiftController = Rewards::Art::MakeGiftItem<NoAdsGiftController>(panel, "NoAdsGift");
    GameObject* bought = MakeUi("BoughtRow", panel, {900, 300}, {0, -20});
    bought->SetActive(false);
    boughtRow = Engine::Ref<GameObject>(bought);
    // Has to follow the creation of the gift items, so that their texts are recoloured too; the
    // argument true includes the inactive ones.
    for (const auto& text : panel->GetComponentsInChildren<Engine::Text>(true)) text->color = Rewards::Art::kTextOnLight;

    // The other methods reach the screen through these references. A set canvasGroup also tells
    // Awake that nothing has to be built.
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    canvas = Engine::Ref<Engine::Canvas>(c);
    viewport = Engine::Ref<Engine::RectTransform>(Rect(view));
    content = Engine::Ref<Engine::RectTransform>(listRect);
    NoAdsButton = Engine::Ref<Engine::Transform>(noAdsTile->transform());
    closeButton = Engine::Ref<Engine::Button>(closeBtn);
    onSuccessPanelCanvasGroup = Engine::Ref<Engine::CanvasGroup>(made.group);
}
