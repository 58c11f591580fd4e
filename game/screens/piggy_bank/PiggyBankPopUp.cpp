/*
 * Builds the piggy bank popup and plays its two animations: the count-up after opening and the
 * break after a purchase. OpenScreen loads the coin count the player last saw, opens through the
 * base, then starts the clock and lets AnimateStartAsync run the badge from that count to the
 * bank's present total. CloseScreen stores the present total as seen, so the next opening animates
 * just what was added since. OnSuccessBuy starts AnimateBreakPiggyCR, which holds input, plays the
 * hammer, sends the paid coins off and closes the popup. BuildContent must have wired the parts
 * first, and the animations skip parts that are null.
 */
#include "game/screens/piggy_bank/PiggyBankPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/localization/LocalizedText.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/piggy_bank/PiggyBankArt.h"
#include "game/shop/IapButtonHandler.h"
#include "game/shop/piggy/PiggyBankController.h"
#include "game/shop/piggy/PiggyBankLocalDataController.h"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace ShopOffer::PiggyBank {
namespace {

using Engine::GameObject;

// Kept per world, so popups in separate worlds don't replace each other. Awake fills it and
// OnDestroy empties it.
Engine::WorldLocal<Engine::Ref<PiggyBankPopUp>> s_current;

PiggyBankController* Controller() { return PiggyBankController::instance().Get(); }
// Without a controller the stored count stands in, so the badge still has a number to show.
int Total() {
    PiggyBankController* piggy = Controller();
    return piggy ? piggy->TotalCollectedCoinCount : PiggyBankLocalDataController::GetCollectedCoinCount();
}
// Measured against the controller's own limit, or against kDefaultMax when there is no controller.
bool FullAt(int count) {
    PiggyBankController* piggy = Controller();
    return PiggyBankRules::IsFull(count, piggy ? piggy->MaxCollectedCoinCount : PiggyBankRules::kDefaultMax);
}

// Draws points in the square from -1 to 1 until one falls inside the unit circle, which spreads
// them evenly over the disc. (0.9, 0.9) gives 1.62 and is drawn again; (0.6, 0.5) gives 0.61 and
// is taken. About four draws in five succeed, so the loop ends quickly.
Engine::Vector3 RandomInUnitDisc() {
    static thread_local std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        const float x = unit(random), y = unit(random);
        if (x * x + y * y <= 1.0f) return {x, y, 0};
    }
}

}  // namespace

// --- hammer ---

void PiggyHammerController::OnEnable() {
    // The resting pose, reached again each time the object is enabled: tilted to 50 degrees,
    // invisible, with the whole pig showing. AnimatePiggyBreakCR sets the same pose itself, so it
    // can also be replayed while the object stays enabled.
    if (Engine::Image* hammer = Hammer.Get()) {
        hammer->transform()->localRotationZ = 50;
        hammer->color.a = 0;
    }
    if (GameObject* normal = PiggyNormal.Get()) normal->SetActive(true);
    if (GameObject* broken = PiggyBroken.Get()) broken->SetActive(false);
}

void PiggyHammerController::AnimateCoinTest() { StartCoroutine(AnimatePiggyBreakCR()); }

Engine::Routine PiggyHammerController::AnimatePiggyBreakCR() {
    Engine::Image* hammer = Hammer.Get();
    if (!hammer) co_return;
    Engine::Transform* t = hammer->transform();
    t->localRotationZ = 50;
    if (GameObject* normal = PiggyNormal.Get()) normal->SetActive(true);
    if (GameObject* broken = PiggyBroken.Get()) broken->SetActive(false);
    hammer->color.a = 0;
    co_await Engine::NextFrame{};
    Engine::TweenFade(hammer, 1, 0.25f).SetLink(hammer);
    co_await Engine::WaitForSeconds{0.25f};
    co_await Engine::WaitForSeconds{0.6f};
    // Wind-up: the hammer leans back from 50 to 15 degrees, and the next tween swings it through
    // to 90.
    Engine::TweenLocalRotate(t, 15, 0.5f).SetEase(Engine::Ease::InBack).SetLink(hammer);
    co_await Engine::WaitForSeconds{0.5f};
    Engine::TweenLocalRotate(t, 90, 0.25f).SetEase(Engine::Ease::InCubic).SetLink(hammer);
    co_await Engine::NextFrame{};
    // Together with the next wait this makes 0.37 seconds against a swing of 0.25, so the pig is
    // swapped for the broken one about 0.12 seconds after the hammer has landed.
    co_await Engine::WaitForSeconds{0.22f};
    co_await Engine::WaitForSeconds{0.15f};
    if (GameObject* normal = PiggyNormal.Get()) normal->SetActive(false);
    if (GameObject* broken = PiggyBroken.Get()) broken->SetActive(true);
    co_await Engine::WaitForSeconds{0.5f};
    Engine::TweenLocalRotate(t, 15, 0.5f).SetEase(Engine::Ease::OutBack).SetLink(hammer);
    co_await Engine::WaitForSeconds{0.5f};
    co_await Engine::WaitForSeconds{0.2f};
    Engine::TweenFade(hammer, 0, 0.2f).SetEase(Engine::Ease::OutBack).SetLink(hammer);
    co_await Engine::WaitForSeconds{0.2f};
}

// --- popup ---

PiggyBankPopUp* PiggyBankPopUp::Current() {
    // The reference outlives a close, so a popup that exists but isn't shown must be filtered out
    // here.
    PiggyBankPopUp* popup = s_current->Get();
    return popup && popup->IsShown() ? popup : nullptr;
}

void PiggyBankPopUp::Awake() {
    PopupScreenBase::Awake();
    *s_current = Engine::Ref<PiggyBankPopUp>(this);
}

void PiggyBankPopUp::OnDestroy() {
    // Clears the slot just when it still names this popup. If a newer one has taken it in Awake,
    // the older one's destruction leaves it alone.
    if (s_current->Get() == this) *s_current = {};
}

void PiggyBankPopUp::OnEnable() { ShowCountdown(PiggyBankController::TimeCounting()); }

Engine::Task<void> PiggyBankPopUp::InitMenu() {
    co_await PopupScreenBase::InitMenu();
    // Puts the whole pig back, since a popup reused after a break would otherwise still show the
    // pieces.
    if (GameObject* normal = PiggyNormal.Get()) normal->SetActive(true);
    if (GameObject* broken = PiggyBroken.Get()) broken->SetActive(false);
    // Shows the count from before this opening, not the total. TotalCollectableCountBeforeOpen
    // must therefore be loaded by now, which is why OpenScreen reads it before calling the base.
    InitPiggyBank();
    StopClock();
    InitInfoText();
    if (Engine::Text* t = timeText.Get()) t->SetText("");
    // Only an open window sells the bank: a popup left in the rotation after a purchase or the
    // window's end shows the bank without selling it again.
    PiggyBankController* piggy = Controller();
    if (Engine::Button* claim = claimButton.Get()) claim->gameObject()->SetActive(piggy && piggy->Active);
}

Engine::Task<bool> PiggyBankPopUp::OpenScreen(Engine::Action onClose) {
    // The popup can be destroyed during any of the waits below, so self is tested after each one
    // before members are touched.
    Engine::Ref<PiggyBankPopUp> self(this);
    TotalCollectableCountBeforeOpen = PiggyBankLocalDataController::GetCollectedCoinCountWhenOpened();
    Engine::Log::InfoF(kKeptCountLog, TotalCollectableCountBeforeOpen);
    const bool opened = co_await PopupScreenBase::OpenScreen(std::move(onClose));
    if (!self || !opened) co_return opened;
    co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
    if (!self) co_return opened;
    // The clock and the count-up start only after a successful opening and a pause of 100 ms. The
    // returned task ends when the count-up has finished, not when the popup appears.
    TickClock();
    co_await AnimateStartAsync();
    co_return opened;
}

Engine::Task<void> PiggyBankPopUp::CloseScreen() {
    // Marks the present total as seen. If the player closes at 120 and a level adds 15, the next
    // opening counts from 120 to 135.
    PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(Total());
    co_await PopupScreenBase::CloseScreen();
}

void PiggyBankPopUp::SetCollectableCountWhenOpened(int count) { PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(count); }

// The count and the full label fill the same area of the badge, so showing one has to hide the
// other. This also undoes the moment in AnimateStartAsync when the full label stands in for the
// count.
void PiggyBankPopUp::ShowCount(int count) {
    if (Engine::Text* t = coinCountText.Get()) {
        t->gameObject()->SetActive(true);
        t->SetText(fmt::format(fmt::runtime(kCountFormat), count, coinTag));
    }
    if (Engine::Text* full = fullText.Get()) full->gameObject()->SetActive(false);
}

void PiggyBankPopUp::ShowFullLook(bool full) {
    if (Engine::Image* back = CoinCountBGImage.Get()) back->color = full ? fullColor : emptyColor;
    const Engine::Color textColor = full ? Engine::Color{1, 1, 1, 1} : Engine::Color{0, 0, 0, 1};
    if (Engine::Text* t = coinCountText.Get()) t->color = textColor;
}

void PiggyBankPopUp::InitPiggyBank() {
    // A shake or bounce cut short by closing could leave the badge tilted or enlarged, so it is
    // set straight before each start. The badge also begins transparent, and AnimateStartAsync
    // fades it in.
    if (Engine::Transform* badge = coinCountBadge.Get()) {
        badge->localRotationZ = 0;
        badge->localScale = {1, 1, 1};
    }
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) group->alpha = 0;
    ShowCount(TotalCollectableCountBeforeOpen);
    ShowFullLook(FullAt(TotalCollectableCountBeforeOpen));
}

void PiggyBankPopUp::InitInfoText() {
    // Chosen by the count from before the opening. If the bank fills up during this visit,
    // AnimateStartAsync switches the text at its end.
    if (Engine::Text* info = infoText.Get()) LocalizedText::Bind(info, FullAt(TotalCollectableCountBeforeOpen) ? kInfoFullKey : kInfoKey);
}

// Fades the badge in, then, if the bank has grown, flies the coins and counts up together. A bank
// that is now full goes on to show the full label for a moment, then the count again and the new
// info text. Delays are in real time, and self is tested after those that have work following
// them.
Engine::Task<void> PiggyBankPopUp::AnimateStartAsync() {
    Engine::Ref<PiggyBankPopUp> self(this);
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) Engine::TweenFade(group, 1, 0.25f).SetLink(group);
    co_await Engine::Tasks::Delay(250, Engine::DelayType::Realtime);
    if (!self) co_return;
    const int kept = TotalCollectableCountBeforeOpen;
    const int total = Total();
    Engine::Log::InfoF(kCompareLog, kept, total);
    // Nothing new to show. This also covers a total below the kept count, as when the bank has
    // been emptied, so the badge never counts backwards.
    if (kept >= total) co_return;

    // How long the badge shakes and counts. Three coins give 0.3 + 0.15 * 0 = 0.3 seconds, five
    // give 0.6, and one gives 0, which skips the animation below. The size is cast before 3 is
    // taken away, because an unsigned size below 3 would wrap to a huge number.
    const float w = duration + delayCoins * (static_cast<float>(CoinImages.size()) - 3.0f);
    Engine::Transform* start = CoinImageStart.Get();
    Engine::Transform* end = CoinImageEnd.Get();
    for (size_t i = 0; i < CoinImages.size(); ++i) {
        Engine::Transform* coin = CoinImages[i].Get();
        if (!coin || !start || !end) continue;
        coin->gameObject()->SetActive(true);
        // Scaled by 100 below, this scatters the coins up to 100 units around the start point, so
        // they don't leave as one stack.
        const Engine::Vector3 jitter = RandomInUnitDisc();
        const Engine::Vector3 from = start->Position();
        coin->SetPosition({from.x + jitter.x * 100, from.y + jitter.y * 100, 0});
        const Engine::Vector3 to = end->Position();
        // The path bends through the midpoint moved by 120 and 80. From (0, 0) to (200, 100) that
        // is (220, 130) instead of (100, 50), which gives a curve rather than a straight line.
        const Engine::Vector3 bend{(from.x + to.x) / 2 + 120, (from.y + to.y) / 2 + 80, 0};
        Engine::Ref<Engine::Transform> ref(coin);
        Engine::TweenPath(coin, {bend, to}, duration, {})
            .SetDelay(delayCoins * static_cast<float>(i))
            .SetEase(Engine::Ease::InOutSine)
            .SetLink(coin->gameObject())
            .OnComplete([ref] {
                if (Engine::Transform* c = ref.Get()) c->gameObject()->SetActive(false);
            });
    }
    // Starts the count at 45% of one flight, about 135 ms, while the first coin is still on its
    // way.
    const int delayMs = static_cast<int>(duration * 0.45f * 1000);
    co_await Engine::Tasks::Delay(delayMs, Engine::DelayType::Realtime);
    if (!self) co_return;
    Engine::Log::InfoF(kDelayLog, delayMs);
    Engine::Transform* badge = coinCountBadge.Get();
    if (w > 0) {
        if (badge) {
            Engine::Ref<Engine::Transform> badgeRef(badge);
            // A shake may end off its starting angle, so the rotation is set back to 0 on
            // completion.
            Engine::ShakeRotation(badge, w, 20, {30, 90, true})
                .SetLink(badge->gameObject())
                .OnComplete([badgeRef] {
                    if (Engine::Transform* b = badgeRef.Get()) b->localRotationZ = 0;
                });
        }
        if (Engine::Text* t = coinCountText.Get()) {
            // The counter gets its own copy of the tag, so its callback doesn't reach back into
            // the popup.
            const std::string tag = coinTag;
            Engine::TweenCounter(t, kept, total, w, [tag](int n) { return fmt::format(fmt::runtime(kCountFormat), n, tag); }).SetLink(t);
        }
    } else {
        ShowCount(total);
    }
    // With fewer than two coins w can be zero or negative. The clamp turns that into no wait.
    const int coinMs = static_cast<int>(std::max(0.0f, w) * 1000);
    co_await Engine::Tasks::Delay(coinMs, Engine::DelayType::Realtime);
    if (!self) co_return;
    Engine::Log::InfoF(kDelayForCoinLog, coinMs);
    // Sets the exact total, whatever value the counter's last step left on the badge.
    ShowCount(total);
    if (!FullAt(total)) {
        if (badge) {
            Engine::Sequence bounce = Engine::Sequence::Create();
            bounce.Append(Engine::TweenScale(badge, 1.25f, 0.2f));
            bounce.Append(Engine::TweenScale(badge, 1.0f, 0.2f));
            bounce.SetLink(badge->gameObject());
        }
        // Matches the bounce of two 0.2 second halves, so the opening task ends with it.
        co_await Engine::Tasks::Delay(400, Engine::DelayType::Realtime);
        co_return;
    }
    // Leaves the final number readable for half a second before the full label takes its place.
    co_await Engine::Tasks::Delay(500, Engine::DelayType::Realtime);
    if (!self) co_return;
    ShowFullLook(true);
    if (Engine::Text* t = coinCountText.Get()) t->gameObject()->SetActive(false);
    if (Engine::Text* full = fullText.Get()) full->gameObject()->SetActive(true);
    if (badge) {
        Engine::Sequence bounce = Engine::Sequence::Create();
        bounce.Append(Engine::TweenScale(badge, 1.65f, 0.4f).SetEase(Engine::Ease::InOutSine));
        bounce.Append(Engine::TweenScale(badge, 1.0f, 0.4f).SetEase(Engine::Ease::InOutSine));
        bounce.SetLink(badge->gameObject());
    }
    // The bounce lasts 0.4 + 0.4 seconds. After it ShowCount hides the full label and brings the
    // number back, now in the full colours.
    co_await Engine::Tasks::Delay(800, Engine::DelayType::Realtime);
    if (!self) co_return;
    ShowCount(total);
    if (Engine::Text* info = infoText.Get()) {
        LocalizedText::Bind(info, kInfoFullKey);
        // Not waited for: the opening task ends while the text is still being typed.
        Engine::TweenTypewriter(info, 1.75f).SetLink(info);
    }
}

void PiggyBankPopUp::OnSuccessBuy(int paidCoins) { StartCoroutine(AnimateBreakPiggyCR(paidCoins)); }

Engine::Routine PiggyBankPopUp::AnimateBreakPiggyCR(int paidCoins) {
    // Reported by IsBreaking until the popup is about to close.
    breaking_ = true;
    CoinGiftController* gift = coinGiftController.Get();
    if (gift) gift->Init(paidCoins);
    // The screen and the back key stay held through the whole break, so the player can't close the
    // popup halfway. ReleaseAll below must be reached on each path, so an early return added in
    // between would leave input blocked.
    breakHold_.Take(Manager::HoldTarget::Screen | Manager::HoldTarget::BackKey);
    if (Engine::Button* claim = claimButton.Get()) claim->gameObject()->SetActive(false);
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) Engine::TweenFade(group, 0, 0.3f).SetLink(group);
    co_await Engine::WaitForSeconds{0.3f};
    if (PiggyHammerController* hammer = _piggyHammerController.Get()) {
        // The hammer object is built inactive. Enabling it runs its OnEnable, which sets the
        // starting pose before the blow.
        hammer->gameObject()->SetActive(true);
        co_await hammer->AnimatePiggyBreakCR();
    }
    co_await Engine::WaitForSeconds{0.5f};
    // Granted with the order: the item only plays its collect, the coins fly to the bar.
    if (gift) {
        gift->Show();
        (void)gift->Take(false);
        gift->PlayCollect();
    }
    breakHold_.ReleaseAll();
    breaking_ = false;
    // The routine doesn't wait for the close. CloseScreen also stores the total as seen, so the
    // next opening starts from the bank as it stands after the purchase.
    Engine::Tasks::Forget(CloseScreen());
}

// --- content ---

GameObject* PiggyBankPopUp::BuildContent(GameObject* parent) {
    GameObject* root = Popups::MakeRoot(Manager::MenuType::PiggyBankPopUp, parent);
    GameObject* panel = Popups::MakeCard(root, {880, 1180});
    Popups::AddTitle(panel, 680, 62, "piggy_bank_title");

    // The pig, whole and broken, with the hammer over it.
    GameObject* pigHolder = Home::Anchored("Pig", panel, {0.5f, 1}, {0.5f, 1}, {480, 400}, {0, -360});
    GameObject* normal = Home::Stretched("PiggyNormal", pigHolder, {0, 0}, {0, 0});
    normal->AddComponent<Engine::Image>()->sprite = Art::Pig;
    GameObject* broken = Home::Stretched("PiggyBroken", pigHolder, {0, 0}, {0, 0});
    broken->AddComponent<Engine::Image>()->sprite = Art::PigBroken;
    broken->SetActive(false);
    // Start and end have different parents, the panel and the pig. AnimateStartAsync therefore
    // reads both through Position rather than through their anchored offsets.
    GameObject* coinTarget = Home::Anchored("CoinImageEnd", pigHolder, {0.5f, 1}, {0.5f, 1}, {10, 10}, {-10, -70});
    GameObject* coinStart = Home::Anchored("CoinImageStart", panel, {0.5f, 1}, {0.5f, 1}, {10, 10}, {-300, -200});
    GameObject* hammerObject = Home::Anchored("Hammer", pigHolder, {1, 0.5f}, {1, 0.5f}, {220, 220}, {10, -60});
    // The pivot lies a tenth of the way up from the lower edge, so the hammer swings around its
    // foot instead of spinning about its middle.
    Home::RectOf(hammerObject)->SetPivot({0.5f, 0.1f});
    auto* hammerImage = hammerObject->AddComponent<Engine::Image>();
    hammerImage->sprite = Art::Hammer;
    hammerImage->raycastTarget = false;
    auto* hammer = hammerObject->AddComponent<PiggyHammerController>();
    hammer->Hammer = hammerImage;
    hammer->PiggyNormal = normal;
    hammer->PiggyBroken = broken;
    hammerObject->SetActive(false);

    // The badge with the bank's coins.
    GameObject* badge = Home::Anchored("CoinCount", panel, {0.5f, 1}, {0.5f, 1}, {420, 96}, {0, -600});
    auto* badgeGroup = badge->AddComponent<Engine::CanvasGroup>();
    auto* badgeBack = badge->AddComponent<Engine::Image>();
    badgeBack->sprite = Home::Art::Pill;
    badgeBack->color = Art::BadgeEmpty;
    Engine::Text* countText = Home::AddLabel(Home::Stretched("Count", badge, {16, 0}, {-16, 0}), "", 50, Home::Palette::TextOnLight);
    Engine::Text* fullLabel = Home::AddLabel(Home::Stretched("Full", badge, {16, 0}, {-16, 0}), "", 44, Home::Palette::TextOnDark);
    LocalizedText::Bind(fullLabel, kFullKey);
    fullLabel->gameObject()->SetActive(false);

    // The remaining time beside a small clock.
    const Popups::Clock clock = Popups::AddClock(panel, -720);

    GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 170}, {0, -870});
    Engine::Text* infoLabel = Home::AddLabel(info, "", 40, Home::Palette::Muted);

    // The buy button shows the store's price; the automated player passes it by.
    GameObject* buy = Home::Anchored("ClaimButton", panel, {0.5f, 0}, {0.5f, 0}, {520, 140}, {0, 110});
    auto* buyImage = buy->AddComponent<Engine::Image>();
    buyImage->sprite = Home::Art::Pill;
    buyImage->color = Home::Palette::RowSelected;
    auto* buyButton = buy->AddComponent<Engine::Button>();
    Engine::Text* price = Home::AddLabel(Home::Stretched("Price", buy, {16, 0}, {-16, 0}), "", 50, Home::Palette::TextOnDark);
    auto* handler = buy->AddComponent<IapButtonHandler>();
    handler->_iapCatalogItemInfoAndroid.productCatalogItem = {PiggyBankController::ProductId(), Platform::Store::ProductType::Consumable};
    handler->_priceText = Engine::Ref<Engine::Text>(price);
    // Shown as the price until a real one is set.
    handler->SetLocalizedPriceString(IapButtonHandler::UNINITIALIZED_PRICE_STRING);
    buy->SetTag(Board::AutoPlayer::kPassOverTag);

    // The coins that fly into the pig, and the item that flies the bought coins to the bar.
    std::vector<Engine::Ref<Engine::Transform>> coins;
    // Three is also the number the timing in AnimateStartAsync counts from, so more or fewer coins
    // lengthen or shorten the count-up.
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = Home::Anchored("CoinImage", panel, {0.5f, 1}, {0.5f, 1}, {80, 80}, {-300, -200});
        auto* coinImage = coin->AddComponent<Engine::Image>();
        coinImage->sprite = Home::Art::Coin;
        coinImage->raycastTarget = false;
        coin->SetActive(false);
        coins.emplace_back(coin->transform());
    }
    GameObject* giftObject = Home::Anchored("CoinGift", pigHolder, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130}, {0, -40});
    giftObject->AddComponent<Engine::Image>()->sprite = Home::Art::Coin;
    Engine::Text* giftCount =
        Home::AddLabel(Home::Anchored("Count", giftObject, {0.5f, 0}, {0.5f, 0}, {260, 60}, {0, -40}), "", 48, Home::Palette::Title);
    auto* gift = giftObject->AddComponent<CoinGiftController>();
    gift->countText = giftCount;
    // At zero scale the coin item is invisible over the pig until the break brings it out.
    giftObject->transform()->localScale = {0, 0, 1};

    Engine::Button* closeButton = Home::AddCloseButton(panel);

    auto* popup = Popups::AddPopup<PiggyBankPopUp>(root, Manager::MenuType::PiggyBankPopUp, panel, closeButton);
    popup->CoinImages = coins;
    popup->CoinImageStart = Engine::Ref<Engine::Transform>(coinStart->transform());
    popup->CoinImageEnd = Engine::Ref<Engine::Transform>(coinTarget->transform());
    popup->coinCountText = countText;
    popup->fullText = fullLabel;
    popup->coinCountBadge = Engine::Ref<Engine::Transform>(badge->transform());
    popup->CoinCountBGImage = badgeBack;
    popup->CoinCountCanvasGroup = badgeGroup;
    popup->emptyColor = Art::BadgeEmpty;
    popup->fullColor = Art::BadgeFull;
    popup->infoText = infoLabel;
    popup->claimButton = buyButton;
    popup->claimPrice = handler;
    popup->minuteHand = clock.minuteHand;
    popup->timeText = clock.time;
    popup->PiggyNormal = normal;
    popup->PiggyBroken = broken;
    popup->_piggyHammerController = hammer;
    popup->coinGiftController = gift;
    return root;
}

// Must run before the popup is first asked for by its menu type, as it is what ties the type to
// its builder.
void PiggyBankPopUp::RegisterContent() { Popups::Register(Manager::MenuType::PiggyBankPopUp, &PiggyBankPopUp::BuildContent); }

}  // namespace ShopOffer::PiggyBank
