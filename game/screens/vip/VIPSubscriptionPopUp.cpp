/*
 * Runs the VIP subscription screen from choosing a period to the first daily gift. The builder
 * lays out the card and the thank-you panel and fills the refs; InitMenu resets the card and loads
 * the prices at each opening. The selected index is shared state: the period buttons set it, and
 * the purchase, the disclaimer and the thank-you text read it. A purchase is answered through the
 * Purchased event, which opens the thank-you panel under a short input hold. Closing that panel
 * closes the popup and then opens the daily gift popup.
 */
#include "game/screens/vip/VIPSubscriptionPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/home/HomeArt.h"
#include "game/shop/IapController.h"
#include "game/shop/vip/VIPSubscriptionController.h"

#include <fmt/format.h>

namespace VIPSubscription {
namespace {

using Engine::GameObject;

// The card's width also sets the ribbon's: 860 less 140 gives 720.
constexpr float kPanelWidth = 860;
constexpr float kPanelHeight = 1400;
constexpr const char* kBadgeSprite = "Vip/badge.svg";
constexpr const char* kParachuteSprite = "Gifts/Parachute.svg";

// A text with its arguments; a translation whose placeholders do not match shows as it stands.
template <typename... Args>
std::string FormatText(const std::string& text, const Args&... args) {
    // The text is known only at run time, so a placeholder without an argument shows up as an
    // exception here: "{0} and {1}" with one argument comes back unchanged. An argument that the
    // text does not use is no error, so a translation may leave one out.
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error&) {
        return text;
    }
}

std::string Localized(const char* key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    // Without a localization manager the key itself is shown instead of an empty text.
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

GameObject* Picture(GameObject* parent, const char* name, const char* sprite, Engine::Vector2 size, Engine::Vector2 at) {
    // Anchored to the top centre of the parent, so a larger negative y in `at` lies further down.
    GameObject* object = Home::Anchored(name, parent, {0.5f, 1}, {0.5f, 1}, size, at);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // A picture is decoration only and must not catch taps meant for what lies under it.
    image->raycastTarget = false;
    return object;
}

// A label that shrinks a longer translation to its box.
Engine::Text* Shrinking(Engine::Text* label, float smallest) {
    label->autoSize = true;
    // The size the label has now becomes the upper limit, so call this after the font size is set.
    // The text can shrink from there but does not grow to fill its box.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = smallest;
    return label;
}

Engine::Text* TopLabel(GameObject* parent, const char* name, Engine::Vector2 size, Engine::Vector2 at, float fontSize, Engine::Color color) {
    // The lower limit is 60 percent of the given size: a label of 38 may shrink to 22.8.
    return Shrinking(Home::AddLabel(Home::Anchored(name, parent, {0.5f, 1}, {0.5f, 1}, size, at), "", fontSize, color), fontSize * 0.6f);
}

// The title on a ribbon at the top of a panel.
void Ribbon(GameObject* parent, const char* key) {
    GameObject* ribbon = Home::Anchored("Ribbon", parent, {0.5f, 1}, {0.5f, 1}, {kPanelWidth - 140, 130}, {0, -80});
    auto* image = ribbon->AddComponent<Engine::Image>();
    image->sprite = Home::Art::Pill;
    image->color = Home::Palette::SecondaryButton;
    image->raycastTarget = false;
    Engine::Text* title = Shrinking(Home::AddLabel(Home::Stretched("Title", ribbon, {30, 0}, {-30, 0}), "", 60, Home::Palette::Title), 30);
    // Without wrapping, a long title has to shrink (from 60 down to 30) instead of breaking into a
    // second line that the ribbon has no room for.
    title->wordWrapping = false;
    LocalizedText::Bind(title, key);
}

}  // namespace

// Wires the buttons once. The refs and the button list must be filled before this runs, since an
// empty slot is passed over and gets no listener.
void VIPSubscriptionPopUp::Awake() {
    PopupScreenBase::Awake();
    for (size_t i = 0; i < subscriptionButtons.size(); ++i) {
        Engine::Button* button = subscriptionButtons[i].Get();
        if (!button) continue;
        // A copy for each pass of the loop, so each listener keeps its own period number.
        const int index = static_cast<int>(i);
        Engine::Ref<VIPSubscriptionPopUp> self(this);
        // The index in the name keeps the listeners apart, "SelectPeriod0" and "SelectPeriod1" for
        // example. The popup is reached through a Ref that is checked at the tap, not through a
        // bare pointer.
        button->onClick.AddListener(Engine::Action::Named(this, "SelectPeriod" + std::to_string(index), [self, index] {
            if (VIPSubscriptionPopUp* popup = self.Get()) popup->OnClickSubscriptionButton(index);
        }));
        // Keeps each button's own image so that SetSelectedButton can swap its sprite. The image
        // list must already be as long as the button list, because slots beyond its end are not
        // filled.
        if (i < subscriptionButtonImages.size()) subscriptionButtonImages[i] = Engine::Ref<Engine::Image>(button->gameObject()->GetComponent<Engine::Image>());
    }
    if (Engine::Button* buy = subscriptionButton.Get()) buy->onClick.AddListener(Engine::Action::Bind(this, &VIPSubscriptionPopUp::Buy));
    if (Engine::Button* close = giftPanelCloseButton.Get())
        close->onClick.AddListener(Engine::Action::Bind(this, &VIPSubscriptionPopUp::CloseGiftPanel));
}

void VIPSubscriptionPopUp::OnEnable() {
    Engine::Ref<VIPSubscriptionPopUp> self(this);
    // Listens only while the popup is enabled. The returned token is kept in purchased_, and
    // OnDisable replaces it with an empty one to let the event go.
    purchased_ = VIPSubscriptionController::Purchased().Subscribe([self] {
        if (VIPSubscriptionPopUp* popup = self.Get()) popup->OnSuccessBuy();
    });
}

void VIPSubscriptionPopUp::OnDisable() { purchased_ = {}; }

// The result is dropped because success is handled elsewhere: the Purchased event leads to
// OnSuccessBuy.
void VIPSubscriptionPopUp::Buy() { (void)VIPSubscriptionController::BuySubscription(selectedSubscriptionIndex); }

// Puts the popup back into its selling state at each opening. The steps build on each other: the
// prices must be in their labels before the disclaimer is made, because it reads the price from
// there.
Engine::Task<void> VIPSubscriptionPopUp::InitMenu() {
    try {
        // Undoes what an earlier purchase left behind: OnSuccessBuy hides the card's close button,
        // and CloseGiftPanel hides the panel's button and sets the flag.
        closingGiftPanel_ = false;
        if (GameObject* panel = giftPanel.Get()) panel->SetActive(false);
        if (Engine::Button* close = giftPanelCloseButton.Get()) close->gameObject()->SetActive(true);
        if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(true);
        // A count of 100 becomes "100x" and is then put into the translated line. The formatters
        // capture these strings by value, so they do not depend on the locals of this call.
        const std::string coins = fmt::format("{}x", CoinCount), parachutes = fmt::format("{}x", ParachuteCount);
        if (Engine::Text* t = coinCountText.Get())
            LocalizedText::Bind(t, kCoinInfoKey, [coins](const std::string& text) { return FormatText(text, coins); });
        if (Engine::Text* t = parachuteCountText.Get())
            LocalizedText::Bind(t, kParachuteInfoKey, [parachutes](const std::string& text) { return FormatText(text, parachutes); });
        const IapController& store = IapController::Instance();
        for (int i = 0; i < VIPSubscriptionController::kPeriodCount; ++i)
            if (Engine::Text* price = PriceTextOf(i)) price->SetText(store.GetProductPriceById(VIPSubscriptionController::ShownProducts()[static_cast<size_t>(i)]));
        // The index itself is not reset, so the last chosen period is selected again. The call
        // brings sprites and scales in line with it.
        SetSelectedButton(selectedSubscriptionIndex);
        SetDisclaimerText();
        ShowSellingState();
    } catch (const std::exception& error) {
        // An exception from any step is logged and goes no further, so the task still finishes
        // normally. The steps after the failing one are skipped.
        Engine::Log::ErrorF(kInitErrorLog, error.what());
    }
    co_return;
}

// With the thank-you panel up this is passed twice. The first call goes to CloseGiftPanel, which
// sets closingGiftPanel_ and starts a task that calls CloseScreen again. The panel is still active
// then, so only the flag lets the second call through to the base class; without it the popup
// would never close.
Engine::Task<void> VIPSubscriptionPopUp::CloseScreen() {
    // The thank-you's way out, whichever button or key closes it, leads to the first gift.
    if (IsThankYouShowing() && !closingGiftPanel_) {
        // While the thank-you hold lasts, CloseGiftPanel returns at once, so an early close
        // request has no effect.
        CloseGiftPanel();
        co_return;
    }
    co_await PopupScreenBase::CloseScreen();
}

Engine::Text* VIPSubscriptionPopUp::PriceTextOf(int index) const {
    // The order week, month, year is the same as in the period buttons and the shown products, so
    // one index serves them all. Any other index gives null, which the callers check for.
    switch (index) {
        case 0: return weeklySubscriptionPriceText.Get();
        case 1: return monthlySubscriptionPriceText.Get();
        case 2: return yearlySubscriptionPriceText.Get();
        default: return nullptr;
    }
}

bool VIPSubscriptionPopUp::IsSelling() const {
    const Engine::Button* buy = subscriptionButton.Get();
    // Asks for the button's own active flag. ShowSellingState is what switches it.
    return buy && buy->gameObject()->ActiveSelf();
}

bool VIPSubscriptionPopUp::IsThankYouShowing() const {
    const GameObject* panel = giftPanel.Get();
    return panel && panel->ActiveSelf();
}

void VIPSubscriptionPopUp::ShowSellingState() {
    // The status is asked for anew at the current game time. The buy button and the active label
    // share one place on the card, so exactly one of them is switched on.
    const bool active = VIPSubscriptionController::Status(NtpDateTime::GameUtcNow()) == Platform::Store::SubscriptionStatus::Active;
    if (Engine::Button* buy = subscriptionButton.Get()) buy->gameObject()->SetActive(!active);
    if (GameObject* label = activeLabel.Get()) label->SetActive(active);
}

void VIPSubscriptionPopUp::OnClickSubscriptionButton(int index) {
    // The selection has to change first, because the disclaimer reads the selected index.
    SetSelectedButton(index);
    SetDisclaimerText();
}

// Goes over all the buttons, not just the tapped one, so the previously selected one falls back to
// the plain sprite and scale.
void VIPSubscriptionPopUp::SetSelectedButton(int index) {
    selectedSubscriptionIndex = index;
    for (size_t i = 0; i < subscriptionButtons.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        if (i < subscriptionButtonImages.size())
            if (Engine::Image* image = subscriptionButtonImages[i].Get())
                image->sprite = selected ? selectedSubscriptionButtonSprite : unselectedSubscriptionButtonSprite;
        if (Engine::Button* button = subscriptionButtons[i].Get()) {
            Engine::Transform* t = button->transform();
            // A quick second tap can come while the 0.25 second scaling still runs. The old tween
            // is stopped first so that two of them do not pull at the same transform.
            Engine::TweenManager::Kill(t);
            Engine::TweenScale(t, selected ? selectedButtonScale : unselectedButtonScale, 0.25f).SetLink(button->gameObject());
        }
    }
}

std::string VIPSubscriptionPopUp::GetSubscriptionPeriod(int index) {
    // Index 2 is the year and 1 the month; any other value falls back to the week. A text such as
    // "{0} month" becomes "1 month".
    const char* key = index == 2 ? kYearKey : index == 1 ? kMonthKey : kWeekKey;
    return FormatText(Localized(key), 1);
}

void VIPSubscriptionPopUp::SetDisclaimerText() {
    Engine::Text* label = disclaimerText.Get();
    if (!label) return;
    const Engine::Text* priceLabel = PriceTextOf(selectedSubscriptionIndex);
    // The price comes from the label as shown, so the disclaimer and the button cannot differ.
    // Without a label it is empty.
    const std::string price = priceLabel ? priceLabel->GetText() : std::string();
    const int index = selectedSubscriptionIndex;
    // Price and index are fixed in the formatter, so each new selection has to bind again. The
    // placeholders are {0} store, {1} app, {2} price and {3} period, and a translation may use
    // them in another order.
    LocalizedText::Bind(label, kDisclaimerKey, [price, index](const std::string& text) {
        return FormatText(text, kStoreName, kStoreAppName, price, GetSubscriptionPeriod(index));
    });
}

void VIPSubscriptionPopUp::OnSuccessBuy() {
    // A purchase reported while the popup is not shown, or a second one while the thank-you is
    // already up, changes nothing.
    if (!IsShown() || IsThankYouShowing()) return;
    // Keeps a hurried tap or the back key from dismissing the thank-you before it is seen.
    // HoldThankYou releases it.
    thankYouHold_.Take(Manager::HoldTarget::Screen | Manager::HoldTarget::BackKey);
    const int index = selectedSubscriptionIndex;
    if (Engine::Text* t = giftPanelPeriodText.Get())
        LocalizedText::Bind(t, index == 2 ? kYearKey : index == 1 ? kMonthKey : kWeekKey, [](const std::string& text) { return FormatText(text, 1); });
    if (Engine::Text* t = giftPanelCoinCountText.Get()) t->SetText(FormatText(kCountFormat, CoinCount));
    if (Engine::Text* t = giftPanelParachuteCountText.Get()) t->SetText(FormatText(kCountFormat, ParachuteCount));
    if (GameObject* panel = giftPanel.Get()) panel->SetActive(true);
    // The panel's own button is the way on (the back key takes the same way).
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(false);
    // Asks for the status again after the purchase, so the card under the panel shows the active
    // label once the subscription counts as active.
    ShowSellingState();
    Engine::Tasks::Forget(HoldThankYou(Engine::Ref<VIPSubscriptionPopUp>(this)));
}

Engine::Task<void> VIPSubscriptionPopUp::HoldThankYou(Engine::Ref<VIPSubscriptionPopUp> self) {
    // Counted in real time, so a changed game time scale does not stretch the hold. The popup may
    // be gone after the wait, which is why it is reached through a Ref.
    co_await Engine::Tasks::Delay(kThankYouHoldMs, Engine::DelayType::Realtime);
    if (VIPSubscriptionPopUp* popup = self.Get()) popup->thankYouHold_.ReleaseAll();
}

void VIPSubscriptionPopUp::CloseGiftPanel() {
    // Two reasons to ignore the call: the way out has already begun, or the thank-you hold is
    // still in force. The flag is set before the task starts, since the task's own CloseScreen
    // call depends on it.
    if (closingGiftPanel_ || thankYouHold_.Holds(Manager::HoldTarget::Screen)) return;
    closingGiftPanel_ = true;
    if (Engine::Button* close = giftPanelCloseButton.Get()) close->gameObject()->SetActive(false);
    Engine::Tasks::Forget(CloseAndOpenDailyGift(Engine::Ref<VIPSubscriptionPopUp>(this)));
}

Engine::Task<void> VIPSubscriptionPopUp::CloseAndOpenDailyGift(Engine::Ref<VIPSubscriptionPopUp> self) {
    // The popup is fully closed before the delay begins. What follows uses nothing of it, so the
    // gift still opens if the popup has been destroyed by then.
    if (VIPSubscriptionPopUp* popup = self.Get()) co_await popup->CloseScreen();
    co_await Engine::Tasks::Delay(kDailyGiftDelayMs, Engine::DelayType::Realtime);
    // Looked up only after the wait, and without a manager the task ends quietly.
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) co_return;
    Engine::Task<bool> opening = popups->OpenPopup(Manager::MenuType::VIPSubscriptionDailyGiftPopUp);
    (void)co_await opening;
}

// Makes all the parts first and adds the popup component at the end, when there is something to
// hand to it. Texts that depend on the counts, the store or the selection stay empty here until
// InitMenu or OnSuccessBuy fills them.
GameObject* VIPSubscriptionPopUp::BuildContent(GameObject* parent) {
    GameObject* root = Popups::MakeRoot(Manager::MenuType::VIPSubscriptionPopUp, parent);
    GameObject* panel = Popups::MakeCard(root, {kPanelWidth, kPanelHeight});
    Ribbon(panel, "vipsubscription_title");
    Picture(panel, "Badge", kBadgeSprite, {180, 160}, {0, -235});

    // What a member gets every day.
    LocalizedText::Bind(TopLabel(panel, "Daily", {760, 56}, {0, -345}, 38, Home::Palette::Muted), "vipsubscription_daily");
    Picture(panel, "CoinIcon", Home::Art::Coin, {100, 100}, {-190, -425});
    Picture(panel, "ParachuteIcon", kParachuteSprite, {100, 100}, {190, -425});
    Engine::Text* coinInfo = TopLabel(panel, "CoinCount", {360, 56}, {-190, -505}, 38, Home::Palette::TextOnLight);
    Engine::Text* parachuteInfo = TopLabel(panel, "ParachuteCount", {360, 56}, {190, -505}, 38, Home::Palette::TextOnLight);

    // The three periods with their prices.
    std::vector<Engine::Ref<Engine::Button>> periods;
    Engine::Text* prices[3] = {};
    const char* periodKeys[3] = {kWeekKey, kMonthKey, kYearKey};
    for (int i = 0; i < 3; ++i) {
        // The three buttons stand at x -275, 0 and 275. At 245 wide they leave gaps of 30, and the
        // row of 795 fits the 860 card.
        GameObject* object = Home::Anchored("PeriodButton", panel, {0.5f, 1}, {0.5f, 1}, {245, 225}, {-275.0f + 275.0f * static_cast<float>(i), -680});
        object->AddComponent<Engine::Image>()->sprite = kPeriodSprite;
        periods.emplace_back(object->AddComponent<Engine::Button>());
        Engine::Text* period = Shrinking(
            Home::AddLabel(Home::Anchored("Period", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 60}, {0, 50}), "", 38, Home::Palette::TextOnLight), 24);
        period->wordWrapping = false;
        LocalizedText::Bind(period, periodKeys[i], [](const std::string& text) { return FormatText(text, 1); });
        prices[i] = Home::AddLabel(Home::Anchored("Price", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 70}, {0, -35}), "", 48,
                                   Home::Palette::TextOnLight);
    }

    Engine::Text* disclaimer = TopLabel(panel, "Disclaimer", {790, 230}, {0, -980}, 26, Home::Palette::Muted);
    // The disclaimer is a paragraph, so it wraps, unlike the one-line period names. It can shrink
    // from 26 to 15.6 to fit its box.
    disclaimer->wordWrapping = true;

    Engine::Button* buy = Home::AddPillButton("SubscriptionButton", panel, {0.5f, 0}, {560, 140}, {0, 110}, Home::Palette::PrimaryButton,
                                              "vipsubscription_subscribe", 54);
    buy->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
    // Same anchor, size and position as the buy button, whose place it takes for a subscriber. It
    // starts hidden until ShowSellingState decides.
    GameObject* active = Home::Anchored("ActiveLabel", panel, {0.5f, 0}, {0.5f, 0}, {560, 140}, {0, 110});
    auto* activeBack = active->AddComponent<Engine::Image>();
    activeBack->sprite = Home::Art::Pill;
    activeBack->color = Home::Palette::RowSelected;
    activeBack->raycastTarget = false;
    LocalizedText::Bind(Shrinking(Home::AddLabel(Home::Stretched("Label", active, {20, 0}, {-20, 0}), "", 48, Home::Palette::TextOnDark), 30),
                        "vipsubscription_active");
    active->SetActive(false);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    // The thank-you panel, over the whole card.
    GameObject* gift = Home::Stretched("GiftPanel", panel, {0, 0}, {0, 0});
    // This backing does not give up its raycasts as the other backings do, so taps on the panel do
    // not fall through to the card's buttons.
    auto* giftBack = gift->AddComponent<Engine::Image>();
    giftBack->sprite = Home::Art::Panel;
    giftBack->color = Home::Palette::Panel;
    Ribbon(gift, "vipsubscription_thank_you");
    Picture(gift, "Badge", kBadgeSprite, {220, 200}, {0, -270});
    Engine::Text* giftPeriod = TopLabel(gift, "Period", {760, 80}, {0, -440}, 56, Home::Palette::TextOnLight);
    Engine::Text* giftInfo = TopLabel(gift, "Info", {760, 110}, {0, -545}, 36, Home::Palette::Muted);
    LocalizedText::Bind(giftInfo, "vipsubscription_thank_you_info");
    Picture(gift, "CoinIcon", Home::Art::Coin, {150, 150}, {-170, -760});
    Picture(gift, "ParachuteIcon", kParachuteSprite, {150, 150}, {170, -760});
    Engine::Text* giftCoins = TopLabel(gift, "CoinCount", {240, 64}, {-170, -880}, 52, Home::Palette::TextOnLight);
    Engine::Text* giftParachutes = TopLabel(gift, "ParachuteCount", {240, 64}, {170, -880}, 52, Home::Palette::TextOnLight);
    Engine::Button* giftClose = Home::AddPillButton("GiftPanelCloseButton", gift, {0.5f, 0}, {480, 130}, {0, 110}, Home::Palette::RowSelected,
                                                    "continue_button", 52);
    gift->SetActive(false);

    auto* popup = Popups::AddPopup<VIPSubscriptionPopUp>(root, Manager::MenuType::VIPSubscriptionPopUp, panel, closeButton);
    popup->subscriptionButton = buy;
    popup->coinCountText = coinInfo;
    popup->parachuteCountText = parachuteInfo;
    // The price order must match PriceTextOf: 0 week, 1 month, 2 year.
    popup->weeklySubscriptionPriceText = prices[0];
    popup->monthlySubscriptionPriceText = prices[1];
    popup->yearlySubscriptionPriceText = prices[2];
    popup->subscriptionButtons = periods;
    // One empty slot for each button. Awake fills them and does not grow the list, so without this
    // the selected sprite would never change.
    popup->subscriptionButtonImages.resize(periods.size());
    popup->disclaimerText = disclaimer;
    popup->giftPanel = Engine::Ref<GameObject>(gift);
    popup->giftPanelPeriodText = giftPeriod;
    popup->giftPanelCoinCountText = giftCoins;
    popup->giftPanelParachuteCountText = giftParachutes;
    popup->giftPanelCloseButton = giftClose;
    popup->activeLabel = Engine::Ref<GameObject>(active);
    return root;
}

// Hands over the builder function under this menu type, not a finished popup.
void VIPSubscriptionPopUp::RegisterContent() { Popups::Register(Manager::MenuType::VIPSubscriptionPopUp, &VIPSubscriptionPopUp::BuildContent); }

}  // namespace VIPSubscription
