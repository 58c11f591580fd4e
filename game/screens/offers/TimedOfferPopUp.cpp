/*
 * Builds the timed offers' popups and runs them from opening to close. The menu type gives the
 * family, the family gives the card layout, and the finished parts are handed to the popup
 * component. An opening is refused when the offer is not running or no card is left to show.
 * Otherwise the parts are put in their starting state and the opening animation or confetti plays
 * from there. While the popup is enabled, its family's controller drives the countdown, hides
 * bought cards and closes the popup when the offer ends.
 */
#include "game/screens/offers/TimedOfferPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/UiTweens.h"
#include "game/screens/offers/OfferBurst.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/board/level/AutoPlayer.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/IapButtonHandler.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/home/FitToParent.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/offers/OfferArt.h"
#include "game/shop/offers/TimedOfferController.h"

namespace Offers {
namespace {

using Engine::GameObject;
using Manager::MenuType;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 1250;

// A family is found by its main popup or by one of its gameplay popups, so several screens can
// share one family and its controller. A type that no family lists falls back to Buy1Get2Free.
FamilyId FamilyOf(MenuType type) {
    for (const OfferFamily& family : Families()) {
        if (family.popup == type) return family.id;
        for (const GameplayPopup& popup : family.gameplayPopups)
            if (popup.type == type) return family.id;
    }
    return FamilyId::Buy1Get2Free;
}

// The products a popup sells: the family's on sale, or the one of a single-product popup.
std::vector<const OfferProduct*> ProductsOf(MenuType type) {
    const OfferFamily& family = Family(FamilyOf(type));
    for (const GameplayPopup& popup : family.gameplayPopups)
        if (popup.type == type)
            if (const OfferProduct* product = family.Find(Shop::ProductId(popup.code))) return {product};
    // Products are taken whether or not they are on sale now. ShowCards decides at each opening
    // which of their cards are visible, so the built popup need not be rebuilt when the sale
    // changes.
    std::vector<const OfferProduct*> all;
    for (const OfferProduct& product : family.products) all.push_back(&product);
    return all;
}

// The size is a box to fit into: preserveAspect keeps the sprite's own shape inside it. Raycasts
// are off so that a picture does not take taps meant for something else.
GameObject* Picture(GameObject* parent, const char* sprite, Engine::Vector2 size, Engine::Vector2 at) {
    GameObject* object = MakeUi("Picture", parent, size, at);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return object;
}

// The offer's tilted pill ("x2", "%50", the discount) over a card's corner.
GameObject* DiscountBadge(GameObject* parent, Engine::Vector2 size, Engine::Vector2 at) {
    GameObject* badge = MakeUi("DiscountLabel", parent, size, at);
    // The tilt is on the badge object, so a label added under it turns with it.
    Rect(badge)->localRotationZ = -12;
    auto* image = badge->AddComponent<Engine::Image>();
    image->sprite = Rewards::Art::kPillSprite;
    image->color = Art::kBadge;
    image->raycastTarget = false;
    return badge;
}

// A gift offer's bundle: its picture with the discount label, the gifts, the buy button.
void BuildBundle(GameObject* panel, const OfferFamily& family, const OfferProduct& product, std::vector<TimedOfferPopUp::Card>& cards) {
    // The card is 820 x 760 and centred 180 below the panel's middle. It runs from 200 above the
    // middle to 560 below it, inside the panel's half height of 625 and under the clock's centre
    // at 395.
    GameObject* card = MakeUi(product.code.c_str(), panel, {kPanelWidth - 80, 760}, {0, -180});
    Picture(card, family.icon, {260, 260}, {0, 250});
    GameObject* badge = DiscountBadge(card, {300, 120}, {250, 320});
    Engine::Text* label = MakeLabel(badge, {280, 100}, {0, 2}, 36);
    label->richText = true;
    LocalizedText::Bind(label, "first_purchase_offer_discount_label", [](const std::string& text) { return Art::DiscountLabel(text); });
    Art::MakeContentsRow(card, product.contents(), {0, 20}, 130, 190, 52);
    Art::MakePurchaseButton(card, Shop::ProductId(product.code), {0, -250}, {480, 140}, 56)->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
    // The product code stays with the card as its key: ShowCards finds the product by it, and
    // OnPurchased matches the bought product against it.
    cards.push_back({product.code, Engine::Ref<GameObject>(card)});
}

// Twice the coin count: the count and its gift side by side ("1000 + 1000"), the doubled sum
// under them, the buy button.
void BuildDoubleCoins(GameObject* panel, const OfferFamily& family, const OfferProduct& product, std::vector<TimedOfferPopUp::Card>& cards) {
    GameObject* card = MakeUi(product.code.c_str(), panel, {kPanelWidth - 80, 760}, {0, -180});
    Picture(card, family.icon, {260, 260}, {0, 250});
    GameObject* badge = DiscountBadge(card, {200, 110}, {230, 320});
    MakeLabel(badge, {190, 100}, {0, 2}, 56)->SetText("x2");
    // The contents hold the doubled sum, so a product of 2000 coins reads "1000 + 1000". The
    // division is whole, so the total has to be even for the two halves to add up to the row
    // below.
    const int count = product.contents().coins / 2;
    MakeLabel(card, {kPanelWidth - 160, 80}, {0, 80}, 60, Rewards::Art::kTextOnLight)->SetText(std::to_string(count) + " + " + std::to_string(count));
    Art::MakeContentsRow(card, product.contents(), {0, -55}, 130, 200, 60);
    Art::MakePurchaseButton(card, Shop::ProductId(product.code), {0, -250}, {480, 140}, 56)->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
    cards.push_back({product.code, Engine::Ref<GameObject>(card)});
}

// Where the removal of ads' parts rest once its opening has played, in its card.
constexpr Engine::Vector2 kTvAt{0, 230};
constexpr Engine::Vector2 kTvDrop{0, 140};  // the television starts this much higher
constexpr Engine::Vector2 kDiscountLabelSize{230, 110};
constexpr float kButtonY = -250;
constexpr float kOldPriceY = -110;  // the struck price, lifted off the button
constexpr Engine::Color kOnButton{1, 1, 1, 1};

// The removal of ads at its sale price: a television whose screen shows the no-ads icon, the
// "%50" label, the regular price struck through over the purchase button.
void BuildRemoveAds(GameObject* panel, const OfferProduct& product, TimedOfferPopUp::AdsParts& ads,
                    std::vector<TimedOfferPopUp::Card>& cards) {
    GameObject* card = MakeUi(product.code.c_str(), panel, {kPanelWidth - 80, 760}, {0, -180});
    // The television is 280 high and centred at 230, which puts its foot at 90; the shadow's
    // centre at 92 lies on that line. It is made before the television so that it is drawn under
    // it.
    GameObject* shadow = MakeUi("TvShadow", card, {100, 10}, {kTvAt.x, kTvAt.y - 138});
    auto* shadowImage = shadow->AddComponent<Engine::Image>();
    shadowImage->sprite = Rewards::Art::kRoundSprite;
    shadowImage->color = {0.13f, 0.16f, 0.30f, 0.22f};
    shadowImage->raycastTarget = false;
    GameObject* tv = Picture(card, "Offers/tv.svg", {320, 280}, kTvAt);
    // The picture's screen (104 x 76 of its 160 x 140, left of the middle) clips the icon.
    GameObject* screen = MakeUi("Screen", tv, {208, 152}, {-20, -8});
    // The picture is shown at twice its own size, 320 x 280, so its 104 x 76 screen becomes a mask
    // of 208 x 152. Without the mask the icon would be seen sliding across the television's frame.
    screen->AddComponent<Engine::RectMask2D>();
    GameObject* icon = Picture(screen, "Gifts/NoAds", {120, 120}, {0, 0});
    GameObject* badge = DiscountBadge(card, kDiscountLabelSize, {240, 320});
    Engine::Text* percent = MakeLabel(badge, {220, 100}, {0, 2}, 50);
    percent->SetText("%50");
    IapButtonHandler* buy = Art::MakePurchaseButton(card, Shop::ProductId(product.code), {0, kButtonY}, {480, 140}, 56);
    buy->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
    // Drawn over the button, which it covers until it lifts off.
    GameObject* old = MakeUi("OldPrice", card, {400, 70}, {0, kOldPriceY});
    Engine::Text* oldText = MakeLabel(old, {400, 70}, {0, 0}, 50, Rewards::Art::kTextOnLight);
    // This is the price known while building. InitRemoveAds empties the text and AnimateRemoveAds
    // asks for the price again, so an opening does not depend on the store having been ready here.
    oldText->SetText(IapController::Instance().GetProductPriceById(Shop::ProductId(product.regularCode)));
    // A child of the old price, so the line rides along when the price lifts off the button.
    GameObject* strike = MakeUi("RedLine", old, {240, 8}, {0, 0});
    auto* strikeImage = strike->AddComponent<Engine::Image>();
    strikeImage->color = Art::kStrike;
    strikeImage->raycastTarget = false;
    ads.tv = Engine::Ref<Engine::RectTransform>(Rect(tv));
    ads.tvShadow = Engine::Ref<Engine::RectTransform>(Rect(shadow));
    ads.icon = Engine::Ref<Engine::RectTransform>(Rect(icon));
    ads.discountLabel = Engine::Ref<Engine::RectTransform>(Rect(badge));
    ads.oldPrice = Engine::Ref<Engine::RectTransform>(Rect(old));
    ads.strike = Engine::Ref<Engine::RectTransform>(Rect(strike));
    ads.purchaseButton = Engine::Ref<Engine::RectTransform>(Rect(buy->gameObject()));
    if (Engine::Text* price = buy->_priceText.Get()) ads.newPrice = Engine::Ref<Engine::RectTransform>(Rect(price->gameObject()));
    ads.percentText = Engine::Ref<Engine::Text>(percent);
    ads.oldPriceText = Engine::Ref<Engine::Text>(oldText);
    ads.regularProduct = Shop::ProductId(product.regularCode);
    cards.push_back({product.code, Engine::Ref<GameObject>(card)});
}

// The removal of ads' parts as they are now; any may be gone with its object.
struct AdsNow {
    Engine::RectTransform *tv, *shadow, *icon, *label, *old, *strike, *button, *price;
    Engine::Text *oldText, *percent;
};
// The values fill AdsNow by position, and InitRemoveAds and AnimateRemoveAds unpack it by position
// too. Swapping two parts of the same type would still compile but move the wrong one, so the
// fields, this list and both unpackings must change together.
AdsNow Now(const TimedOfferPopUp::AdsParts& ads) {
    return {ads.tv.Get(),     ads.tvShadow.Get(),       ads.icon.Get(),    ads.discountLabel.Get(), ads.oldPrice.Get(),
            ads.strike.Get(), ads.purchaseButton.Get(), ads.newPrice.Get(), ads.oldPriceText.Get(),  ads.percentText.Get()};
}

// The families whose popup opens with confetti the first time in a run, and whose purchase in the
// popup ends in confetti.
bool BurstsOnFirstOpening(FamilyId id) {
    return id == FamilyId::FirstPurchase || id == FamilyId::Easter || id == FamilyId::WomensDay;
}
// Holiday is here but not among the families that burst on opening, so its confetti comes with a
// purchase only. BuildContent makes the burst objects from these answers; the later code just
// tests whether a burst exists.
bool BurstsOnPurchase(FamilyId id) {
    return id == FamilyId::FirstPurchase || id == FamilyId::Holiday || id == FamilyId::Easter || id == FamilyId::WomensDay;
}
// The families whose panel shows faintly at its first opening and fades in behind the confetti.
bool FadesInOnFirstOpening(FamilyId id) { return id == FamilyId::WomensDay; }

// One product per card, stacked from the clock down.
void BuildCards(GameObject* panel, const OfferFamily& family, const std::vector<const OfferProduct*>& products,
                std::vector<TimedOfferPopUp::Card>& cards) {
    if (products.size() == 1) {
        // A single product's popup: the family's picture over its one card, with the "x3" of the
        // offer (each product holds three times its regular pack).
        Picture(panel, family.icon, {300, 300}, {0, 120});
        GameObject* badge = DiscountBadge(panel, {200, 110}, {200, 220});
        MakeLabel(badge, {190, 100}, {0, 2}, 56)->SetText("x3");
    }
    // Under the clock, whole inside the panel: four cards a little lower than three.
    const float height = products.size() > 3 ? 170 : 200;
    const float step = height + 14;
    // The first card's centre is half a height below the top line. Three cards of 200 stand at 80,
    // -134 and -348 and end at -448; four of 170 stand at 115, -69, -253 and -437 and end at -522.
    // Both stay above the panel's lower edge at -625.
    float y = (products.size() > 3 ? 200 : 180) - height / 2;
    // A lone card goes under the family's picture, which reaches down to -30; the card's top is at
    // -150.
    if (products.size() == 1) y = -250;
    for (const OfferProduct* product : products) {
        GameObject* card = MakeUi(product->code.c_str(), panel, {kPanelWidth - 100, height}, {0, y});
        auto* back = card->AddComponent<Engine::Image>();
        back->sprite = Rewards::Art::kPanelSprite;
        back->color = Art::kCard;
        back->raycastTarget = false;
        const Shop::Contents contents = product->contents();
        // Parachutes, hammers or bulbs make the contents row longer than coins alone, so it is
        // drawn smaller and further left. The buy button takes the card's right part, from 95 to
        // 375 of a half width of 400.
        const bool bundle = contents.parachutes || contents.hammers || contents.bulbs;
        Art::MakeContentsRow(card, contents, {bundle ? -150.0f : -120.0f, 0}, bundle ? 70 : 110, bundle ? 110 : 200, bundle ? 34 : 48);
        IapButtonHandler* buy = Art::MakePurchaseButton(card, Shop::ProductId(product->code), {235, 0}, {280, height - 60}, 44);
        buy->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
        cards.push_back({product->code, Engine::Ref<GameObject>(card)});
        y -= step;
    }
}

}  // namespace

// Looked up at each use and possibly null, so callers check the result before using it.
TimedOfferController* TimedOfferPopUp::Controller() const { return TimedOfferController::Of(familyId); }

// Without a controller the popup gets no countdown and no offer events. The tokens are dropped in
// OnDisable, so enabling the popup again does not leave two subscriptions to the same event.
void TimedOfferPopUp::OnEnable() {
    TimedOfferController* offer = Controller();
    if (!offer) return;
    ShowCountdown(offer->TimeCounting);
    // The callbacks hold a Ref instead of this, so one that runs after the popup is destroyed
    // finds nothing and does nothing.
    Engine::Ref<TimedOfferPopUp> self(this);
    tokens_.push_back(offer->OfferEnded.Subscribe([self] {
        if (auto* popup = self.Get(); popup && popup->IsShown()) Engine::Tasks::Forget(popup->CloseScreen());
    }));
    tokens_.push_back(offer->OfferPurchased.Subscribe([self](const std::string& productId) {
        if (auto* popup = self.Get()) popup->OnPurchased(productId);
    }));
}

void TimedOfferPopUp::OnDisable() {
    ClockPopup::OnDisable();
    tokens_.clear();
}

// Reads each card's own flag, not its state in the hierarchy. OpenScreen counts before the popup
// is up, when an inactive parent would make every card seem hidden.
int TimedOfferPopUp::VisibleCards() const {
    int shown = 0;
    for (const Card& card : cards)
        if (const GameObject* object = card.object.Get(); object && object->ActiveSelf()) ++shown;
    return shown;
}

// Card visibility is decided here alone: before an opening, in InitMenu and after a purchase.
void TimedOfferPopUp::ShowCards() {
    TimedOfferController* offer = Controller();
    const OfferFamily& family = Family(familyId);
    const std::vector<const OfferProduct*> sale = family.OnSale();
    for (const Card& card : cards) {
        const OfferProduct* product = family.Find(Shop::ProductId(card.code));
        const bool onSale = std::find(sale.begin(), sale.end(), product) != sale.end();
        // A card shows when its code is known to the family, the product is on sale and it has not
        // been bought. Without a controller nothing counts as bought. The null test comes first
        // because IsBought needs a real product.
        if (GameObject* object = card.object.Get()) object->SetActive(product && onSale && !(offer && offer->IsBought(*product)));
    }
}

void TimedOfferPopUp::OnPurchased(const std::string& productId) {
    // A purchase reported while the popup is hidden needs no work, since the next opening runs
    // ShowCards again.
    if (!IsShown()) return;
    bool mine = false;
    // Popups of one family share a controller, so the event also reaches those that sell other
    // products. Only a popup with a card for this product goes on.
    for (const Card& card : cards) mine = mine || Shop::ProductId(card.code) == productId;
    if (!mine) return;
    // The count of visible cards below relies on this refresh, and the refresh relies on the
    // controller already counting the product as bought when it raises the event.
    ShowCards();
    if (OfferBurst* burst = purchaseBurst.Get()) burst->Play();
    // The shop's success panel shows what was granted; with nothing left here the popup closes,
    // once the confetti has had its moment.
    if (VisibleCards() == 0) StartCoroutine(CloseAfterBurst());
}

Engine::Routine TimedOfferPopUp::CloseAfterBurst() {
    // A family without a purchase burst skips the wait and closes straight away.
    if (purchaseBurst.Get()) co_await Engine::WaitForSecondsRealtime{kCloseAfterBurst};
    // If the player has closed the popup during the wait, CloseScreen sees that it is not shown
    // and returns.
    Engine::Tasks::Forget(CloseScreen());
}

Engine::Routine TimedOfferPopUp::OpenBurstRoutine() {
    co_await Engine::WaitForSecondsRealtime{kOpenBurstDelay};
    if (OfferBurst* burst = openBurst.Get()) burst->Play();
}

// The first opening of a popup that has panelFade: confetti at once, a second's wait, then half a
// second of fading, so the panel is whole after about 1.5 seconds.
Engine::Routine TimedOfferPopUp::FadeInPanelRoutine() {
    if (OfferBurst* burst = openBurst.Get()) burst->Play();
    co_await Engine::WaitForSeconds{1.0f};
    if (Engine::CanvasGroup* group = panelFade.Get()) {
        // InitMenu also tweens this group's alpha; killing what is left of that keeps two tweens
        // from pulling at one value.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, 0.5f);
    }
}

// Gives false when the offer is not running or has nothing left to sell. On those paths onClose is
// not called here, so the opener has to go by the result.
Engine::Task<bool> TimedOfferPopUp::OpenScreen(Engine::Action onClose) {
    TimedOfferController* offer = Controller();
    if (!offer || !offer->Active) {
        Engine::Log::InfoF(kNotRunningLog, Family(familyId).name);
        co_return false;
    }
    // Nothing of it left on sale (its product bought): nothing to show either.
    ShowCards();
    // Has to follow ShowCards: before it, the cards still have the visibility of the last opening
    // or of the build.
    if (VisibleCards() == 0) {
        Engine::Log::InfoF(kSoldOutLog, Family(familyId).name);
        co_return false;
    }
    Engine::Ref<TimedOfferPopUp> self(this);
    const bool opened = co_await PopupScreenBase::OpenScreen(std::move(onClose));
    // The popup may have been destroyed during the wait, so self is tested before a member is
    // touched again.
    if (!opened || !self) co_return opened;
    if (ads.tv.Get()) AnimateRemoveAds();
    // The popup object is kept for the run once built: the confetti greets its first opening.
    if (!openedThisSession_) {
        // Set only after a successful opening. InitMenu reads this flag to choose between the
        // faint and the full panel, so it must still be false during the first opening, and a
        // refused one does not use up the greeting.
        openedThisSession_ = true;
        if (panelFade.Get()) StartCoroutine(FadeInPanelRoutine());
        else if (openBurst.Get()) StartCoroutine(OpenBurstRoutine());
    }
    co_return true;
}

Engine::Task<void> TimedOfferPopUp::InitMenu() {
    ShowCards();
    if (Engine::CanvasGroup* group = panelFade.Get()) {
        // On the first opening the panel goes to its faint alpha and FadeInPanelRoutine raises it
        // later. On later openings it goes straight to 1, which also mends a fade cut short by an
        // early close.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, openedThisSession_ ? 1.0f : kFaintPanelAlpha, 0.1f);
    }
    if (TimedOfferController* offer = Controller())
        if (Engine::Text* time = timeText.Get()) time->SetText(offer->GetRemainingTime());
    StopClock();
    TickClock();
    if (ads.tv.Get()) InitRemoveAds();
    co_return;
}

// Puts the television, labels, prices and button in the pose AnimateRemoveAds starts from. Each
// part is tested by itself, so a missing one does not keep the rest from being reset.
void TimedOfferPopUp::InitRemoveAds() {
    StopRemoveAds();
    const auto [tv, shadow, icon, label, old, strike, button, price, oldText, percent] = Now(ads);
    // A tween left from an earlier opening would go on writing over the starting pose set below.
    for (Engine::Transform* t : std::initializer_list<Engine::Transform*>{tv, shadow, icon, label, old, strike, button, price})
        if (t) Engine::TweenManager::Kill(t);
    if (button) button->localScale = {0, 0, 1};
    if (price) price->localScale = {0, 0, 1};
    if (old) {
        old->localScale = {1, 1, 1};
        // The old price starts at the button's own height, -250, in the colour meant for the
        // button. It lifts to -110 later in the sequence.
        old->SetAnchoredPosition({0, kButtonY});
    }
    if (oldText) {
        Engine::TweenManager::Kill(oldText);
        oldText->color = kOnButton;
        oldText->SetText("");
    }
    if (strike) strike->localScale = {0, 1, 1};
    if (label) {
        label->SetSizeDelta({50, kDiscountLabelSize.y});
        label->gameObject()->SetActive(false);
    }
    if (percent) percent->SetText("");
    if (icon) icon->SetAnchoredPosition({-120, 0});  // off its screen's middle until the loop starts
    // The shadow is 100 x 10 unscaled, so it starts at 130 x 25 and grows to 260 x 50 as the
    // television comes down from 370 to 230.
    if (shadow) shadow->localScale = {1.3f, 2.5f, 1};
    if (tv) {
        tv->localRotationZ = -10;
        tv->SetAnchoredPosition(kTvAt + kTvDrop);
    }
}

void TimedOfferPopUp::AnimateRemoveAds() {
    const auto [tv, shadow, icon, label, old, strike, button, price, oldText, percent] = Now(ads);
    // The sequence needs all of these parts, so it does not start if one is gone. The icon is left
    // out of the test because AnimateIcon checks for it itself.
    if (!tv || !shadow || !label || !old || !strike || !button || !price || !oldText || !percent) return;
    // The regular price as the store gives it now (empty while the store is not ready).
    const std::string regularPrice = IapController::Instance().GetProductPriceById(ads.regularProduct);
    Engine::Ref<TimedOfferPopUp> self(this);
    Engine::GameObject* labelObject = label->gameObject();
    adsSequence = Engine::Sequence::Create();
    // Times are seconds from the sequence's start. The drop, the turn upright and the shadow's
    // growth share 0.25 to 0.75, so the television seems to land as one piece, and the icon's loop
    // begins at that moment.
    adsSequence.Insert(0.25f, Engine::TweenAnchorPos(tv, kTvAt, 0.5f).SetEase(Engine::Ease::OutBack));
    adsSequence.Insert(0.25f, Engine::TweenLocalRotate(tv, 0, 0.5f).SetEase(Engine::Ease::OutBack));
    adsSequence.Insert(0.25f, Engine::TweenScale(shadow, Engine::Vector3{2.6f, 5, 1}, 0.5f).SetEase(Engine::Ease::OutBack));
    adsSequence.InsertCallback(0.75f, [self] {
        if (auto* popup = self.Get()) popup->AnimateIcon();
    });
    adsSequence.InsertCallback(0.85f, [labelObject] { labelObject->SetActive(true); });
    adsSequence.Insert(0.85f, Engine::TweenSizeDelta(label, kDiscountLabelSize, 0.35f).SetEase(Engine::Ease::OutBack));
    adsSequence.Insert(1.2f, Engine::TweenText(percent, "%50", 0.3f));
    // The price text appears at the moment the button starts to grow, so the two arrive together.
    adsSequence.InsertCallback(1.35f, [oldText, regularPrice] { oldText->SetText(regularPrice); });
    adsSequence.Insert(1.35f, Engine::TweenScale(button, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack));
    // From here each step begins as the one before ends: the button is full at 1.35 + 0.35 = 1.7,
    // the line is drawn by 2.05, the old price has lifted by 2.4 and the new price is full at
    // 2.65. Changing one duration means moving the later times too.
    adsSequence.Insert(1.7f, Engine::TweenScaleX(strike, 1, 0.35f));
    adsSequence.Insert(2.05f, Engine::TweenAnchorPosY(old, kOldPriceY, 0.35f).SetEase(Engine::Ease::InOutBack));
    // The colour changes during the lift because the text leaves the button for the light panel,
    // where the button's white would be hard to read.
    adsSequence.Insert(2.05f, Engine::TweenColor(oldText, Rewards::Art::kTextOnLight, 0.35f));
    adsSequence.Insert(2.4f, Engine::TweenScale(price, 1.0f, 0.25f).SetEase(Engine::Ease::OutBack));
    // A closing pulse to draw the eye: the button swells to 1.25 and is back at its own size by
    // 2.85.
    adsSequence.Insert(2.65f, Engine::TweenScale(button, 1.25f, 0.1f));
    adsSequence.Insert(2.75f, Engine::TweenScale(button, 1.0f, 0.1f));
    adsSequence.SetLink(this);
}

// The icon has its own sequence because it repeats without end, while adsSequence plays through
// once.
void TimedOfferPopUp::AnimateIcon() {
    Engine::RectTransform* icon = ads.icon.Get();
    if (!icon) return;
    if (iconSequence) iconSequence.Kill();
    icon->SetAnchoredPosition({-150, 0});
    // The icon slides onto the screen, nods, rests, slides off the other side, and comes again.
    iconSequence = Engine::Sequence::Create();
    // One round: on the screen by 0.6, the nod out and back by 1.1, rest until 5.6, off the right
    // side by 5.95, and a second's pause before the reset at 6.95.
    iconSequence.Insert(0.25f, Engine::TweenAnchorPosX(icon, 0, 0.35f).SetEase(Engine::Ease::OutBack));
    iconSequence.Insert(0.6f, Engine::TweenLocalRotate(icon, 15, 0.25f).SetEase(Engine::Ease::InBack));
    iconSequence.Insert(0.6f, Engine::TweenScale(icon, 1.25f, 0.25f).SetEase(Engine::Ease::InBack));
    iconSequence.Insert(0.85f, Engine::TweenLocalRotate(icon, 0, 0.25f).SetEase(Engine::Ease::InBack));
    iconSequence.Insert(0.85f, Engine::TweenScale(icon, 1.0f, 0.25f).SetEase(Engine::Ease::InBack));
    iconSequence.Insert(5.6f, Engine::TweenAnchorPosX(icon, 150, 0.35f).SetEase(Engine::Ease::InBack));
    // Returns the icon to the left, so the next round slides in from the same side as the first.
    iconSequence.InsertCallback(6.95f, [icon] { icon->SetAnchoredPosition({-150, 0}); });
    iconSequence.SetId(kIconTweenId);
    iconSequence.SetLoops(-1, Engine::LoopType::Restart);
    iconSequence.SetLink(this);
}

// Used before a reset and on closing. A kill can catch the icon in mid-nod, so its scale, turn and
// place are restored; the other parts keep their pose until InitRemoveAds. For the other families
// the sequences and the icon are empty, so there is nothing to stop.
void TimedOfferPopUp::StopRemoveAds() {
    if (adsSequence) adsSequence.Kill();
    if (iconSequence) iconSequence.Kill();
    Engine::TweenManager::Kill(kIconTweenId);
    if (Engine::RectTransform* icon = ads.icon.Get()) {
        icon->localScale = {1, 1, 1};
        icon->localRotationZ = 0;
        icon->SetAnchoredPosition({0, 0});
    }
}

Engine::Task<void> TimedOfferPopUp::CloseScreen() {
    // A close can be asked for by the offer's end, by a last purchase or by the player, so a
    // request that comes when the popup is no longer shown does nothing.
    if (!IsShown()) co_return;
    if (timeCounterSequence) timeCounterSequence.Kill();
    StopRemoveAds();
    Engine::Log::Info(kClosingLog);
    co_await PopupScreenBase::CloseScreen();
}

GameObject* TimedOfferPopUp::BuildContent(MenuType type, GameObject* parent) {
    const OfferFamily& family = Family(FamilyOf(type));
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(type), parent, false);
    // With the anchors at the parent's corners, a size delta of zero means exactly the parent's
    // size. The root and the backdrop below both fill any screen shape this way.
    Rect(root)->SetAnchors({0, 0}, {1, 1});
    Rect(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    GameObject* dim = MakeUi("Backdrop", root, {0, 0}, {0, 0});
    Rect(dim)->SetAnchors({0, 0}, {1, 1});
    Rect(dim)->SetSizeDelta({0, 0});
    dim->AddComponent<Engine::Image>()->color = Rewards::Art::kBackdrop;

    GameObject* panel = MakeUi("InnerPanel", root, {kPanelWidth, kPanelHeight}, {0, 0});
    Home::FitInside(panel);  // whole on a short (landscape) screen
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Rewards::Art::kPanelSprite;
    card->color = Rewards::Art::kPanel;
    GameObject* ribbon = MakeUi("Ribbon", panel, {kPanelWidth - 120, 130}, {0, kPanelHeight / 2 - 90});
    auto* ribbonImage = ribbon->AddComponent<Engine::Image>();
    ribbonImage->sprite = Rewards::Art::kPillSprite;
    ribbonImage->color = Art::kRibbon;
    ribbonImage->raycastTarget = false;
    LocalizedText::Bind(MakeLabel(ribbon, {kPanelWidth - 200, 110}, {0, 3}, 60, Rewards::Art::kTitle), family.TitleKey());
    const Art::Clock clock = Art::MakeClock(panel, {0, kPanelHeight / 2 - 230}, 420);

    std::vector<Card> cards;
    TimedOfferPopUp::AdsParts ads;
    const std::vector<const OfferProduct*> products = ProductsOf(type);
    // The removal of ads and the double coins use the first product only, so those families must
    // have at least one. The last branch puts each bundle card in the same place, which relies on
    // ShowCards leaving no more than one visible.
    if (family.id == FamilyId::RemoveAds) BuildRemoveAds(panel, *products[0], ads, cards);
    else if (family.id == FamilyId::CoinPacks || family.id == FamilyId::Buy1Get2Free) BuildCards(panel, family, products, cards);
    else if (family.id == FamilyId::ValentinesDay) BuildDoubleCoins(panel, family, *products[0], cards);
    else
        for (const OfferProduct* product : products) BuildBundle(panel, family, *product, cards);

    // Centred at 410, 585 with a half size of 55, the button reaches 465 and 640, so it hangs 15
    // over the panel's corner at 450, 625.
    GameObject* close = MakeUi("CloseButton", panel, {110, 110}, {kPanelWidth / 2 - 40, kPanelHeight / 2 - 40});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Rewards::Art::kRoundSprite;
    closeImage->color = Rewards::Art::kCloseRed;
    auto* closeButton = close->AddComponent<Engine::Button>();
    MakeLabel(close, {100, 100}, {0, 4}, 56)->SetText("X");
    // Last, so the confetti flies over the panel's parts.
    OfferBurst* openBurst = BurstsOnFirstOpening(family.id) ? OfferBurst::Make(panel, {0, 80}) : nullptr;
    OfferBurst* purchaseBurst = BurstsOnPurchase(family.id) ? OfferBurst::Make(panel, {0, 80}) : nullptr;

    auto* popup = Popups::AddPopup<TimedOfferPopUp>(root, type, panel, closeButton);
    // OnEnable and Controller find the offer by this id, so it has to be set before the popup is
    // first enabled.
    popup->familyId = family.id;
    popup->cards = std::move(cards);
    popup->ads = std::move(ads);
    popup->openBurst = Engine::Ref<OfferBurst>(openBurst);
    popup->purchaseBurst = Engine::Ref<OfferBurst>(purchaseBurst);
    // The group is on the panel, so the backdrop beside it keeps its full strength while the panel
    // is faint. Its presence is also what makes OpenScreen choose FadeInPanelRoutine over the
    // delayed burst.
    if (FadesInOnFirstOpening(family.id)) popup->panelFade = Engine::Ref<Engine::CanvasGroup>(panel->AddComponent<Engine::CanvasGroup>());
    popup->timeText = clock.text;
    popup->minuteHand = Engine::Ref<Engine::Transform>(clock.hand);
    return root;
}

void TimedOfferPopUp::RegisterContent() {
    // Only builders are registered here; a popup's objects are made when its builder is called.
    // The type is captured by value because the loop variable is gone by then. A popup type added
    // to a family must be added to this list as well.
    for (MenuType type : {MenuType::FirstPurchaseOfferPopUp, MenuType::RemoveAdsOfferPopUp, MenuType::CoinPacksOfferPopUp,
                          MenuType::HolidayOfferPopUp, MenuType::EasterDayOfferPopUp, MenuType::Buy1Get2FreeOfferAllPopup,
                          MenuType::Buy1Get2FreeOfferSuperBundlePopup, MenuType::Buy1Get2FreeOfferPack1Popup,
                          MenuType::WomensDayOfferPopUp, MenuType::ValentinesDayOfferPopUp})
        Popups::Register(type, [type](GameObject* parent) { return BuildContent(type, parent); });
}

}  // namespace Offers
