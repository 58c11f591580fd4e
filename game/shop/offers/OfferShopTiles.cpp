/*
 * Makes the shop's offer tiles once and then keeps their visibility and clocks in step with the
 * offer controllers. Each opening of the shop refreshes the tiles and subscribes to the
 * countdowns, and closing it drops the subscriptions. While it is open, visibility is asked anew
 * every frame through OnSale, whereas the time text moves only with the controllers' ticks through
 * ShowTime. Tiles are hidden and shown but not made again, so every product that could be sold has
 * one from the start.
 */
#include "game/shop/offers/OfferShopTiles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/offers/OfferArt.h"
#include "game/shop/offers/TimedOfferController.h"

#include <algorithm>
#include <cmath>

namespace Offers {
namespace {

using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;

constexpr Engine::Color kTileColor{1.0f, 0.93f, 0.72f, 1.0f};
constexpr const char* kSalesEndsInKey = "sales_ends_in";
constexpr float kClockScale = 0.55f;

// With no localization manager the English words stand in, so the line still reads "Ends in: 1h
// 59m".
std::string SalesEndsIn() {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return (texts ? texts->GetLocalizedValue(kSalesEndsInKey) : std::string("Ends in")) + ": ";
}

}  // namespace

// Takes the short code from the table. The family must have a controller with an open window, and
// the product must exist and not be bought, before the current variant is looked at.
bool OfferShopTiles::OnSale(FamilyId id, const std::string& code) {
    TimedOfferController* offer = TimedOfferController::Of(id);
    if (!offer || !offer->Active) return false;
    const OfferFamily& family = Family(id);
    const OfferProduct* product = family.Find(Shop::ProductId(code));
    if (!product || offer->IsBought(*product)) return false;
    // This family keeps no bought flag, so whether ads are removed is asked directly.
    if (id == FamilyId::RemoveAds && ShopScreenManager::IsAdsRemoved()) return false;
    const std::vector<const OfferProduct*> sale = family.OnSale();
    // Comparing addresses works because product and the entries of sale point into the same row of
    // the table. With holiday variant 1, the tile of "christmas2" is found by Find but is not in
    // this list, so it stays hidden.
    return std::find(sale.begin(), sale.end(), product) != sale.end();
}

void OfferShopTiles::Refresh() {
    for (const Tile& tile : tiles)
        if (Engine::GameObject* object = tile.object.Get()) {
            const bool show = OnSale(tile.family, tile.code);
            // This runs every frame, so SetActive is called only when the state really changes.
            if (object->ActiveSelf() != show) object->SetActive(show);
        }
}

// Takes the full store id and gives null when no tile has it, as is the case before the shop first
// opens. The pointer leads into tiles and does not outlive a change to that list.
const OfferShopTiles::Tile* OfferShopTiles::TileOf(const std::string& productId) const {
    for (const Tile& tile : tiles)
        if (Shop::ProductId(tile.code) == productId) return &tile;
    return nullptr;
}

// OnEnable compares against this frame to tell being added to the scene from being opened later.
void OfferShopTiles::Awake() { addedFrame_ = Engine::Time::frameCount(); }

void OfferShopTiles::OnEnable() {
    // The shop is shut while the main scene is made (it is made open and shuts at its start):
    // the tiles are made the first time it opens, not with the scene's first frame.
    if (!built_ && Engine::Time::frameCount() != addedFrame_) Build();
    Refresh();
    for (int f = 0; f < kFamilyCount; ++f) {
        TimedOfferController* offer = TimedOfferController::Of(static_cast<FamilyId>(f));
        if (!offer) continue;
        // The callback holds a Ref instead of a bare this, so a tick that arrives after the
        // component is gone finds null and does nothing.
        Engine::Ref<OfferShopTiles> self(this);
        const FamilyId id = static_cast<FamilyId>(f);
        // The time left at once, not a second later with the next tick.
        if (offer->Active) ShowTime(id, offer->GetRemainingTime(), false);
        tokens_.push_back(offer->TimeCounting.Subscribe([self, id](const std::string& text) {
            if (auto* tiles = self.Get()) tiles->ShowTime(id, text, true);
        }));
    }
}

// The text is written on hidden tiles too, so a tile that appears later already has its time. Only
// a real tick turns a hand, and only on a tile that can be seen.
void OfferShopTiles::ShowTime(FamilyId id, const std::string& remaining, bool tick) {
    const std::string line = SalesEndsIn() + remaining;
    for (const Tile& tile : tiles) {
        if (tile.family != id) continue;
        if (Engine::Text* time = tile.timeText.Get()) time->SetText(line);
        Engine::Transform* hand = tile.minuteHand.Get();
        if (!tick || !hand || !tile.object.Get() || !tile.object.Get()->ActiveInHierarchy()) continue;
        // A quarter turn each second, as the popups' clocks go.
        Engine::TweenManager::Kill(hand, true);
        // Keeps the angle within one turn so that it does not grow for as long as the shop is
        // open: from -360 it starts again at 0 and heads for -90. The earlier tween is killed
        // first, or two would write the same angle.
        const float from = std::fmod(hand->localRotationZ, 360.0f);
        hand->localRotationZ = from;
        (void)Engine::TweenLocalRotate(hand, from - 90, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(hand);
    }
}

// Without this, each reopening would add a second set of subscriptions, and one tick would turn
// every hand more than once.
void OfferShopTiles::OnDisable() { tokens_.clear(); }

OfferShopTiles* OfferShopTiles::AddTo(Engine::GameObject* section) { return section->AddComponent<OfferShopTiles>(); }

void OfferShopTiles::Build() {
    built_ = true;
    Engine::GameObject* section = gameObject();
    for (const OfferFamily& family : Families()) {
        if (!family.inShop) continue;
        for (const OfferProduct& product : family.products) {
            Engine::GameObject* tile = MakeUi(product.code.c_str(), section, {470, 330}, {0, 0});
            auto* image = tile->AddComponent<Engine::Image>();
            image->sprite = Rewards::Art::kPanelSprite;
            image->color = kTileColor;
            image->raycastTarget = false;
            LocalizedText::Bind(MakeLabel(tile, {440, 56}, {0, 130}, 36, Rewards::Art::kTextOnLight), family.TitleKey());
            // Read once, so a tile keeps showing the amounts that held when it was made.
            const Shop::Contents contents = product.contents();
            // The removal of ads has no amount and MakeContentsRow draws only counted things, so
            // it gets a picture of its own.
            if (contents.removeAds) {
                Engine::GameObject* icon = MakeUi("Icon", tile, {120, 120}, {0, 45});
                auto* picture = icon->AddComponent<Engine::Image>();
                picture->sprite = "Gifts/NoAds";
                picture->preserveAspect = true;
                picture->raycastTarget = false;
            } else {
                // Boosters mean more columns, hence smaller icons set closer: four parts at step
                // 106 have their centres from -159 to 159, inside the tile's half width of 235.
                const bool bundle = contents.parachutes || contents.hammers || contents.bulbs;
                Art::MakeContentsRow(tile, contents, {0, bundle ? 55.0f : 60.0f}, bundle ? 66 : 84, bundle ? 106 : 200, bundle ? 32 : 40);
            }
            // Between what the product holds and its purchase button, on one line.
            const Art::Clock clock = Art::MakeClock(tile, {0, -36}, 460);
            // The text's parent is the clock's pill, so scaling it shrinks the watch, hand and
            // text together: 460 wide becomes 253.
            clock.text->transform()->Parent()->localScale = {kClockScale, kClockScale, 1};
            clock.text->wordWrapping = false;
            clock.text->autoSize = true;
            clock.text->fontSizeMax = 44;
            Art::MakePurchaseButton(tile, Shop::ProductId(product.code), {0, -112}, {320, 96}, 44);
            // Starts hidden; the Refresh that follows Build in OnEnable shows the ones on sale.
            tile->SetActive(false);
            tiles.push_back({family.id, product.code, Engine::Ref<Engine::GameObject>(tile), Engine::Ref<Engine::Text>(clock.text),
                             Engine::Ref<Engine::Transform>(clock.hand)});
        }
    }
}

}  // namespace Offers
