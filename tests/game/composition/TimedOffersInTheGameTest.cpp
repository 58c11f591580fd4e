// The timed offers in the whole game, one per window kind, with the remote values of a test: the
// recurring first-purchase offer and the dated Easter offer open at the level and on the dates
// the remote configuration gives, their button stands in home's right column, their popup opens
// from home's queue, and a purchase through the pointer on the store stand-in grants the bundle
// once and ends the offer. Every family's popup, the home column and the shop's offer tiles are
// kept as build/<dir>/artifacts/offer-<popup>-<w>x<h>.png at a phone and a tablet shape.

#include "engine/core/Application.h"
#include "engine/async/Tasks.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/plate/CollectingManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/level_end/GameplayPopupManager.h"
#include "game/screens/offers/OfferBurst.h"
#include "game/screens/offers/ShopButtonBadge.h"
#include "game/screens/offers/TimedOfferButton.h"
#include "game/screens/offers/TimedOfferPopUp.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "tests/game/composition/RotationPopup.h"
#include "game/shop/IapButtonHandler.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/offers/OfferShopTiles.h"
#include "game/shop/offers/ShopOfferSection.h"
#include "game/shop/offers/TimedOfferController.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using Engine::PlayerPrefs;
using Manager::MenuType;
using Offers::FamilyId;
using Offers::TimedOfferController;

// BuyFromThePopup reads this stored count before and after a purchase and compares the difference
// with the parachutes it was told to expect, so a count the player already had does not matter.
constexpr const char* kParachutesKey = "lexora.multiple_random_booster.free_count";

using CompositionTest::Shape;

// Every offer off but the ones a test names.
constexpr const char* kAllOff = R"("first_purchase_offer_start_level": 100000, "remove_ads_offer_start_level": 100000,
    "coin_packs_offer_start_level": 100000, "holiday_offer_enabled": 0, "easter_day_offer_enabled": false,
    "buy_1_get_2_free_offer_start_level": 100000)";

// Fixture of the tests below and the base of the two that run per screen shape. A test first calls
// StartAtHome with its levels, remote values and date; the static helpers then look the managers
// up through their singletons, so they need the started game.
class TimedOffersInTheGameTest : public CompositionTest::WholeGameTest {
protected:
    // The environment variable belongs to the whole process, so it is removed here. Left set, it
    // would still be there for the next test run in the same process.
    void TearDown() override {
        ::unsetenv("LEXORA_REMOTE_CONFIG");
        Forget();
    }
    // The main scene of a player with `levels` completed levels on the home screen, on the given
    // remote values (JSON members) and clock.
    void StartAtHome(int levels, const std::string& remote, Engine::DateTime now, std::optional<Shape> shape = std::nullopt) {
        // The order matters: old preferences go first, then the remote values, the clock, the
        // stored player and the screen's size are put in place, and the game starts last. Clearing
        // any later would wipe the player just stored.
        PlayerPrefs::DeleteAll();
        // `remote` holds bare JSON members and gets its braces here, which is why tests add theirs
        // to kAllOff with a leading comma. A member may then stand twice, such as a start level of
        // 100000 followed by 40, and the tests count on the later one winning.
        CompositionTest::UseRemoteValues("offers.json", "{" + remote + "}");
        clock = now;
        // The offers ask this function for the time instead of the machine's clock, so dated
        // offers run the same on any day. It captures the fixture and reads `clock` at each call,
        // so it may be called only while the fixture lives.
        TimedOfferController::Clock() = [this] { return clock; };
        CompositionTest::StoreEnglishPlayerPastTheTutorials(levels);
        // A known, small balance. The purchase checks add to whatever is stored just before the
        // tap, so with this balance untouched a 700 coin bundle has to end at 800.
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 100);
        PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::Save();
        if (shape) Engine::Screen::SetSize(shape->width, shape->height);
        ASSERT_TRUE(CompositionTest::StartAtHome(world, false));
    }
    void Tap(Engine::Button* button) { CompositionTest::Tap(world, button); }
    static MenuType Active() { return Manager::UIManager::instance()->ActiveMenu(); }
    // Null both for a type with no registered popup and for a registered popup of another class,
    // because of the dynamic cast. The popup manager itself has to exist already.
    static Offers::TimedOfferPopUp* Popup(MenuType type) {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        auto found = popups->popUps.find(type);
        return found == popups->popUps.end() ? nullptr : dynamic_cast<Offers::TimedOfferPopUp*>(found->second.Get());
    }
    // The handler in the first card that is alive and switched on; hidden cards are passed over.
    // In a popup with several visible cards this is the first one's, and null means that no card
    // is active or that the card has no handler.
    static IapButtonHandler* BuyButtonOf(Offers::TimedOfferPopUp* popup) {
        for (const auto& card : popup->cards)
            if (Engine::GameObject* object = card.object.Get(); object && object->ActiveSelf())
                return object->GetComponentInChildren<IapButtonHandler>();
        return nullptr;
    }
    // Both flags have to hold: the position helper counts the button as active, and the button
    // itself is showing. A family without a button gives false.
    static bool ButtonInColumn(FamilyId id) {
        Offers::TimedOfferButton* button = Offers::TimedOfferButton::Of(id);
        return button && button->eventButtonPositionHelper->isActive && button->showing;
    }
    // The badge is looked up as a component on the coin button's own object. A missing button or
    // badge also reads as not shown, so the tests pair the negative check with a positive one
    // while an offer runs.
    static bool BadgeShown() {
        auto* coin = ScreenManager::ButtonsScreenManager::instance()->coinButtonRectTransform.Get();
        auto* badge = coin ? coin->gameObject()->GetComponent<Offers::ShopButtonBadge>() : nullptr;
        return badge && badge->IsShown();
    }
    // Looks in the list the gameplay popup manager picks from, not at what is on the screen. A
    // popup can be in the rotation while home is in front.
    static bool InRotation(MenuType type) {
        const auto& list = GameplayPopupManager::instance()->popupList;
        return std::find(list.begin(), list.end(), type) != list.end();
    }

    // The whole purchase from a family's open popup: the pointer buys, the bundle is granted
    // once, the offer ends, the popup closes and the button leaves the column.
    void BuyFromThePopup(FamilyId id, MenuType type, int coins, int parachutes) {
        // Waits for the popup, so a caller may come here straight from a tap on the home button or
        // from home's queue. The asserts that end a function early need one that returns void,
        // hence the expected amounts come in as arguments and nothing goes back.
        ASSERT_TRUE(world.StepUntil([&] { return Active() == type; }, 60 * 5));
        Offers::TimedOfferPopUp* popup = Popup(type);
        ASSERT_NE(popup, nullptr);
        TimedOfferController* offer = TimedOfferController::Of(id);
        ASSERT_TRUE(offer && offer->Active);
        IapButtonHandler* buy = BuyButtonOf(popup);
        ASSERT_NE(buy, nullptr);
        // The purchase button becomes ready some frames after the popup is in front. The tap waits
        // for that, and then another second so that the popup has come to rest under the pointer.
        ASSERT_TRUE(world.StepUntil([&] { return buy->IsReady(); }, 120));
        world.StepFor(1.0);
        // Taken just before the tap, so the checks measure this purchase alone and not what the
        // player was given or spent earlier.
        const int coinsBefore = PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0);
        const int parachutesBefore = PlayerPrefs::GetInt(kParachutesKey, 0);
        Tap(buy->gameObject()->GetComponent<Engine::Button>());
        // Waits for the exact total. Two grants landing in the same frame would jump past it and
        // run into the limit; a second grant that arrives later is caught by the last check of
        // this method.
        ASSERT_TRUE(world.StepUntil([&] { return PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0) == coinsBefore + coins; }, 180))
            << "granted with the store order";
        EXPECT_EQ(PlayerPrefs::StoredInt(Offers::Family(id).boughtKey, 0), 1);
        // Read in the frame in which the coins arrived, with no further wait, so the boosters have
        // to be granted together with the coins.
        EXPECT_EQ(PlayerPrefs::GetInt(kParachutesKey, 0) - parachutesBefore, parachutes);
        EXPECT_TRUE(world.StepUntil([&] { return !offer->Active; }, 60)) << "bought: the offer ends";
        ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 3)) << "the popup closes";
        // The shop's success panel also follows a purchase made in a popup. It has to be gone, and
        // a second has to pass, before the column is looked at, as the button needs time to leave
        // it.
        ASSERT_TRUE(world.StepUntil([&] { return !ShopScreenManager::instance()->IsSuccessPanelShowing(); }, 60 * 8));
        world.StepFor(1.0);
        EXPECT_FALSE(ButtonInColumn(id)) << "the button leaves the column";
        EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coinsBefore + coins) << "granted once";
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    // The time the offers see. StartAtHome sets it and no test moves it afterwards, so it stands
    // still while the world's own frame time goes on.
    Engine::DateTime clock;
};

// One level short: 39 completed against a start at 40. Together with the next test, which
// completes exactly 40, it pins the limit as inclusive.
TEST_F(TimedOffersInTheGameTest, TheRecurringOfferWaitsForItsRemoteLevel) {
    StartAtHome(39, std::string(kAllOff) + R"(, "first_purchase_offer_start_level": 40)", Engine::DateTime{2026, 12, 28, 12, 0, 0});
    // Time for a late popup, button or badge to turn up before the checks that nothing did;
    // checked at once, they could pass too early.
    world.StepFor(3.0);
    EXPECT_FALSE(TimedOfferController::Of(FamilyId::FirstPurchase)->Active);
    EXPECT_FALSE(ButtonInColumn(FamilyId::FirstPurchase));
    EXPECT_FALSE(BadgeShown()) << "no offer runs";
    EXPECT_EQ(Active(), MenuType::MainMenu);
}

TEST_F(TimedOffersInTheGameTest, TheRecurringOfferAtItsRemoteLevelIsBoughtFromItsQueuedPopup) {
    // The first two gift amounts are the ones followed here: 700 coins and 3 parachutes, the
    // numbers handed to BuyFromThePopup below. The last two are not checked.
    StartAtHome(40, std::string(kAllOff) + R"(, "first_purchase_offer_start_level": 40, "first_purchase_offer_gift_amounts": "700,3,1,1")",
                Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::FirstPurchaseOfferPopUp; }, 60 * 5)) << "opened from home's queue";
    // Kept through the closing and the second opening, so the count of plays at the end belongs to
    // the same burst and shows that the second opening added none.
    Offers::OfferBurst* confetti = Popup(MenuType::FirstPurchaseOfferPopUp)->openBurst.Get();
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(world.StepUntil([&] { return confetti->Plays() == 1; }, 60 * 3)) << "its first opening in the run";
    // One more frame after the burst has started, so that it has particles to count.
    world.Step();
    EXPECT_GT(confetti->ParticleCount(), 0);
    world.StepFor(0.3);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([] { return ButtonInColumn(FamilyId::FirstPurchase); }, 60 * 3))
        << "its button in home's column " << Manager::MenuTypeName(Active()) << " " << Offers::TimedOfferButton::Of(FamilyId::FirstPurchase)->showing
        << Offers::TimedOfferButton::Of(FamilyId::FirstPurchase)->eventButtonPositionHelper->isActive;
    world.StepFor(1.0);
    EXPECT_FALSE(Offers::TimedOfferButton::Of(FamilyId::FirstPurchase)->TimerText->GetText().empty());
    EXPECT_TRUE(BadgeShown()) << "the shop button tells of the running offer";
    // The second opening, this time from home's button. BuyFromThePopup waits for the popup to be
    // in front before it buys.
    Tap(Offers::TimedOfferButton::Of(FamilyId::FirstPurchase)->mainScreenButton.Get());
    BuyFromThePopup(FamilyId::FirstPurchase, MenuType::FirstPurchaseOfferPopUp, 700, 3);
    EXPECT_EQ(PlayerPrefs::GetString(Offers::Family(FamilyId::FirstPurchase).endTimeKey), "");
    EXPECT_EQ(confetti->Plays(), 1) << "none at a second opening";
    EXPECT_EQ(Popup(MenuType::FirstPurchaseOfferPopUp)->purchaseBurst.Get()->Plays(), 1) << "the purchase's";
    EXPECT_FALSE(BadgeShown()) << "bought: nothing runs";
}

// The shop's tile of a running offer shows its time left as the shop opens, and its clock's
// hand turns with the countdown; the shop button's badge rests while the shop is open.
TEST_F(TimedOffersInTheGameTest, AShopTileShowsItsOffersTimeLeftAtOnceAndItsClockTicks) {
    StartAtHome(40, std::string(kAllOff) + R"(, "first_purchase_offer_start_level": 40)", Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::FirstPurchaseOfferPopUp; }, 60 * 5));
    world.StepFor(1.0);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::MainMenu; }, 60 * 3));
    // Home's buttons slide back in after the queue's popup has closed. The pointer needs the coin
    // button in its place, so the tap waits for that.
    world.StepFor(2.0);
    Tap(ScreenManager::ButtonsScreenManager::instance()->coinButton.Get());
    ASSERT_TRUE(ShopScreenManager::instance()->IsOpen());
    Offers::OfferShopTiles* tiles = ShopScreenManager::instance()->offerSection->gameObject()->GetComponent<Offers::OfferShopTiles>();
    ASSERT_NE(tiles, nullptr);
    const Offers::OfferShopTiles::Tile* tile = tiles->TileOf(Shop::ProductId("firstpurchaseoffer"));
    ASSERT_TRUE(tile && tile->object.Get()->ActiveInHierarchy());
    // `rfind` from position 0 tests for a prefix. The next check asks for something after it, so a
    // label without a time would fail. Nothing is stepped between the tap and these checks, since
    // the time has to be there as the shop opens.
    EXPECT_EQ(tile->timeText->GetText().rfind("Ends in: ", 0), 0u) << "at once: " << tile->timeText->GetText();
    EXPECT_GT(tile->timeText->GetText().size(), std::string("Ends in: ").size());
    EXPECT_FALSE(BadgeShown());
    const float before = tile->minuteHand->localRotationZ;
    world.StepFor(1.5);
    EXPECT_NE(tile->minuteHand->localRotationZ, before) << "the hand ticks";
    // The offer was not bought, so the badge has to come back once the shop is closed.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.5);
    EXPECT_TRUE(BadgeShown());
}

// The removal of ads' popup opens with its timeline: the television drops in level, the "%50"
// label is typed, the purchase button grows and the regular price, struck through, lifts off it.
TEST_F(TimedOffersInTheGameTest, TheRemoveAdsPopupPlaysItsOpening) {
    StartAtHome(40, std::string(kAllOff) + R"(, "remove_ads_offer_start_level": 40)", Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::RemoveAdsOfferPopUp; }, 60 * 5));
    const Offers::TimedOfferPopUp::AdsParts& ads = Popup(MenuType::RemoveAdsOfferPopUp)->ads;
    ASSERT_TRUE(ads.tv.Get() && ads.purchaseButton.Get() && ads.oldPrice.Get());
    // The starting pose, read with no step after the popup came to the front. A wait before these
    // two checks would let the timeline move on and make them fail.
    EXPECT_NE(ads.tv->localRotationZ, 0.0f) << "tilted before it drops in";
    EXPECT_LT(ads.purchaseButton->localScale.x, 0.5f);
    // Longer than the whole timeline, so the values below are its resting pose: no tilt and full
    // scale.
    world.StepFor(3.5);
    EXPECT_NEAR(ads.tv->localRotationZ, 0.0f, 0.01f);
    EXPECT_NEAR(ads.purchaseButton->localScale.x, 1.0f, 0.01f);
    EXPECT_NEAR(ads.newPrice->localScale.x, 1.0f, 0.01f);
    EXPECT_NEAR(ads.strike->localScale.x, 1.0f, 0.01f);
    EXPECT_GT(ads.oldPrice->AnchoredPosition().y, ads.purchaseButton->AnchoredPosition().y + 100) << "lifted off the button";
    EXPECT_EQ(ads.percentText->GetText(), "%50");
    EXPECT_FALSE(ads.oldPriceText->GetText().empty());
}

TEST_F(TimedOffersInTheGameTest, TheDatedOfferInsideItsRemoteDatesIsBoughtFromItsQueuedPopupAndLeavesTheRotation) {
    // Fifteen days from 20 December run into 4 January, and the clock stands at noon on the 28th,
    // inside them. Dates are written day first. The later `true` replaces the `false` that kAllOff
    // holds for this offer.
    StartAtHome(14, std::string(kAllOff) + R"(, "easter_day_offer_enabled": true, "easter_day_offer_start_date": "20/12/2026",
                "easter_day_offer_duration_in_days": 15)",
                Engine::DateTime{2026, 12, 28, 12, 0, 0});
    EXPECT_TRUE(InRotation(MenuType::EasterDayOfferPopUp)) << "in the gameplay rotation";
    // No gift amounts are among the remote values, so the 2000 coins and 15 parachutes are what
    // the offer gives without them.
    BuyFromThePopup(FamilyId::Easter, MenuType::EasterDayOfferPopUp, 2000, 15);
    EXPECT_FALSE(InRotation(MenuType::EasterDayOfferPopUp)) << "bought: out of the rotation";
}

// A level's start asks the in-gameplay rotation: at a completed-level count its turn falls on
// (every third), the running buy-one-get-two-free offer's single-product popup opens over the
// board and holds it; the player buys through the pointer, the product is granted once with its
// order, the popup closes, the board takes swipes again and that product's popup leaves the
// rotation while the other product's stays.
TEST_F(TimedOffersInTheGameTest, ALevelStartOpensTheRotationsOfferOverTheBoardAndItIsBoughtThroughThePointer) {
    // The number 21 does two things here: it is the offer's start level, and as a multiple of
    // three it is a count at which the rotation has its turn. Another level has to meet both.
    StartAtHome(21, std::string(kAllOff) + R"(, "buy_1_get_2_free_offer_start_level": 21)", Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::Buy1Get2FreeOfferAllPopup; }, 60 * 5)) << "home's queue first";
    world.StepFor(1.0);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::MainMenu; }, 60 * 3));
    // Both single-product popups have to be in the rotation beforehand; otherwise the check after
    // the purchase, that one left and the other stayed, would prove nothing.
    ASSERT_TRUE(InRotation(MenuType::Buy1Get2FreeOfferSuperBundlePopup) && InRotation(MenuType::Buy1Get2FreeOfferPack1Popup));
    world.StepFor(2.0);
    Tap(Manager::MainScreenManager::instance()->playButton->playButton.Get());
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::Buy1Get2FreeOfferSuperBundlePopup; }, 60 * 10))
        << "opened at the level's start: " << Manager::UIManager::instance()->NavigationStateText();
    world.StepFor(1.0);
    EXPECT_EQ(CollectingManager::instance()->collectingState, CollectingState::Blocked) << "the board is held under it";

    Offers::TimedOfferPopUp* popup = Popup(MenuType::Buy1Get2FreeOfferSuperBundlePopup);
    ASSERT_NE(popup, nullptr);
    // One card, so BuyButtonOf can only find the button of the product that this popup sells.
    EXPECT_EQ(popup->VisibleCards(), 1);
    IapButtonHandler* buy = BuyButtonOf(popup);
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return buy->IsReady(); }, 120));
    // BuyFromThePopup does not fit here, as it waits for the whole offer to end, and this one goes
    // on with its other products. The expected coins come from the family's first product, which
    // has to be the one in this popup.
    const Offers::OfferFamily& family = Offers::Family(FamilyId::Buy1Get2Free);
    const int coins = family.products[0].contents().coins;
    ASSERT_GT(coins, 0);
    const int coinsBefore = PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0);
    Tap(buy->gameObject()->GetComponent<Engine::Button>());
    ASSERT_TRUE(world.StepUntil([&] { return PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0) == coinsBefore + coins; }, 180))
        << "granted with the store order";
    // Each product of this family has its own bought key, made from its code, so buying one leaves
    // the others on sale.
    EXPECT_EQ(PlayerPrefs::StoredInt(family.BoughtKeyOf(family.products[0].code), 0), 1);
    ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 3)) << "nothing left in it: the popup closes";
    ASSERT_TRUE(world.StepUntil([&] { return !ShopScreenManager::instance()->IsSuccessPanelShowing(); }, 60 * 8));
    ASSERT_TRUE(world.StepUntil([] { return CollectingManager::instance()->collectingState == CollectingState::Released; }, 60 * 3))
        << "the board takes swipes again";
    EXPECT_EQ(Active(), MenuType::Gameplay);
    EXPECT_TRUE(TimedOfferController::Of(FamilyId::Buy1Get2Free)->Active) << "three products still on sale";
    EXPECT_FALSE(InRotation(MenuType::Buy1Get2FreeOfferSuperBundlePopup)) << "bought: its popup is out of the rotation";
    EXPECT_TRUE(InRotation(MenuType::Buy1Get2FreeOfferPack1Popup));
    world.StepFor(2.0);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coinsBefore + coins) << "granted once";
}

// A level whose start is due both the rotation's offer and the shuffle booster's tutorial shows
// them one at a time: the offer over the board first, the tutorial card once it has closed.
TEST_F(TimedOffersInTheGameTest, TheRotationsOfferAndADueTutorialNeverShowTogether) {
    // The same level makes both due: 21 is the offer's start and its turn in the rotation, and the
    // remote values also set the shuffle booster's first level to 21.
    StartAtHome(21, std::string(kAllOff) + R"(, "buy_1_get_2_free_offer_start_level": 21, "shuffle_booster_first_appear_level": 21)",
                Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::Buy1Get2FreeOfferAllPopup; }, 60 * 5));
    world.StepFor(1.0);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::MainMenu; }, 60 * 3));
    world.StepFor(2.0);
    // The stored player is past the tutorials. Without its key the shuffle tutorial is due again,
    // and it is removed just before the level starts so that home's start still sees a player who
    // has had it.
    PlayerPrefs::DeleteKey(Booster::ShuffleBooster::kTutorialKey);
    Tap(Manager::MainScreenManager::instance()->playButton->playButton.Get());
    auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
    ASSERT_NE(tutorial, nullptr);
    bool together = false, offerShown = false;
    // Both flags stick once set, so an overlap of a single frame is still known at the end. That
    // works as long as this runs after each step.
    auto watch = [&] {
        const bool offer = CompositionTest::RotationPopupInFront() != nullptr;
        offerShown = offerShown || offer;
        together = together || (offer && tutorial->IsOpen());
    };
    // Runs its full 480 frames and does not stop when the offer appears, so a tutorial card that
    // opens over it some seconds later is seen too.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Step();
        watch();
    }
    ASSERT_TRUE(offerShown) << "the offer opens at the level's start";
    EXPECT_FALSE(together) << "the tutorial card opened over the offer";
    ASSERT_TRUE(CompositionTest::CloseTheRotationPopup(world));
    // The condition also records, so the wait for the tutorial goes on watching for an overlap in
    // each frame it tests.
    EXPECT_TRUE(world.StepUntil([&]() -> bool { watch(); return tutorial->IsOpen(); }, 60 * 8)) << "the tutorial follows the offer";
    EXPECT_FALSE(together);
}

// Women's Day inside the remote dates: its popup from home's queue, then its home button through
// the pointer, its popup again and the purchase through the pointer; in the rotation until bought.
// The Women's Day popup's first opening in a run: its panel shows faintly, its confetti flies,
// and a second later the panel fades in whole; opened again, it shows whole at once, with no
// confetti.
TEST_F(TimedOffersInTheGameTest, TheWomensDayPopupFadesInWithConfettiAtItsFirstOpening) {
    StartAtHome(14, std::string(kAllOff) + R"(, "womens_day_offer_start_date": "27/12/2026", "womens_day_offer_duration_in_days": 2)",
                Engine::DateTime{2026, 12, 28, 12, 0, 0});
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::WomensDayOfferPopUp; }, 60 * 5));
    Offers::TimedOfferPopUp* popup = Popup(MenuType::WomensDayOfferPopUp);
    ASSERT_NE(popup, nullptr);
    Engine::CanvasGroup* panel = popup->innerPanel ? popup->innerPanel->gameObject()->GetComponent<Engine::CanvasGroup>() : nullptr;
    ASSERT_NE(panel, nullptr) << "the panel fades as a whole";
    ASSERT_NE(popup->openBurst.Get(), nullptr) << "confetti greets the opening";
    // Half a second falls inside the first second, while the panel is still faint. The 1.5 s that
    // follow bring it to two seconds, past the delay and the fade.
    world.StepFor(0.5);
    EXPECT_LT(panel->alpha, 0.5f) << "faint at first";
    EXPECT_EQ(popup->openBurst->Plays(), 1);
    world.StepFor(1.5);
    EXPECT_NEAR(panel->alpha, 1.0f, 0.01f) << "whole a second later";
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 3));
    world.StepFor(1.0);
    // Opened straight through the manager, with the returned task left to run by itself; the
    // world's steps below carry it on.
    Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(MenuType::WomensDayOfferPopUp));
    ASSERT_TRUE(world.StepUntil([&] { return popup->IsShown(); }, 60 * 3));
    // The same half second at which the panel was still faint the first time, so a full alpha here
    // tells the two openings apart.
    world.StepFor(0.5);
    EXPECT_NEAR(panel->alpha, 1.0f, 0.01f) << "opened again: whole at once";
    EXPECT_EQ(popup->openBurst->Plays(), 1) << "and no confetti";
}

TEST_F(TimedOffersInTheGameTest, TheWomensDayOfferInsideItsRemoteDatesIsBoughtThroughItsHomeButtonAndPopup) {
    StartAtHome(14, std::string(kAllOff) + R"(, "womens_day_offer_start_date": "27/12/2026", "womens_day_offer_duration_in_days": 2)",
                Engine::DateTime{2026, 12, 28, 12, 0, 0});
    EXPECT_TRUE(InRotation(MenuType::WomensDayOfferPopUp)) << "in the gameplay rotation";
    // kAllOff does not name the Valentine's offer. It stays off because the test's date lies
    // outside the dates it has without remote values.
    EXPECT_FALSE(TimedOfferController::Of(FamilyId::ValentinesDay)->Active) << "outside its default dates";
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::WomensDayOfferPopUp; }, 60 * 5)) << "opened from home's queue";
    world.StepFor(1.0);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(world.StepUntil([] { return ButtonInColumn(FamilyId::WomensDay); }, 60 * 3)) << "its button in home's column";
    world.StepFor(1.0);
    // Two days from the 27th leave just under twelve hours at noon on the 28th, hence 11 hours.
    // The rest of the text is left out of the comparison, as it changes with the time shown.
    EXPECT_EQ(Offers::TimedOfferButton::Of(FamilyId::WomensDay)->TimerText->GetText().substr(0, 3), "11h") << "to the 29th's end";
    Tap(Offers::TimedOfferButton::Of(FamilyId::WomensDay)->mainScreenButton.Get());
    BuyFromThePopup(FamilyId::WomensDay, MenuType::WomensDayOfferPopUp, 2000, 15);
    EXPECT_FALSE(InRotation(MenuType::WomensDayOfferPopUp)) << "bought: out of the rotation";
}

// The two dated offers' buttons in home's column, their popups opened by their buttons and the
// shop's Women's Day tile, kept as build/<dir>/artifacts/offer-dated-*-<w>x<h>.png.
class DatedOfferShapesTest : public TimedOffersInTheGameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(DatedOfferShapesTest, TheDatedOffersButtonsPopupsAndShopTileStayOnTheScreen) {
    const Shape s = GetParam();
    // Both offers get a start date but no duration, so their own durations have to reach from the
    // 20th to noon on the 28th.
    StartAtHome(30, std::string(kAllOff) + R"(, "womens_day_offer_start_date": "20/12/2026", "valentines_day_offer_start_date": "20/12/2026")",
                Engine::DateTime{2026, 12, 28, 12, 0, 0}, s);
    // Each round closes one popup of home's queue, and the bound keeps a popup that will not close
    // from looping for ever; the assert after the loop then reports it.
    for (int i = 0; i < 4 && Active() != MenuType::MainMenu; ++i) {
        world.StepFor(1.0);
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.StepFor(1.0);
    }
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::MainMenu; }, 60 * 5));
    ASSERT_TRUE(world.StepUntil([] { return ButtonInColumn(FamilyId::WomensDay) && ButtonInColumn(FamilyId::ValentinesDay); }, 60 * 3));
    world.StepFor(1.0);
    TestSupport::ScreenshotFonts fonts;
    const std::string shapeName = CompositionTest::ShapeName(s);
    auto shot = [&](const std::string& name) {
        EXPECT_TRUE(TestSupport::KeepFrame(world, "offer-dated-" + name + "-" + shapeName, fonts));
    };
    // Each fault is added as a failure of its own without ending the test, so one run lists them
    // all and still keeps its pictures.
    for (const std::string& fault : TestSupport::LayoutFaults(world, 0)) ADD_FAILURE() << "home: " << fault;
    shot("home");
    for (FamilyId id : {FamilyId::WomensDay, FamilyId::ValentinesDay}) {
        const MenuType type = Offers::Family(id).popup;
        SCOPED_TRACE(Manager::MenuTypeName(type));
        Tap(Offers::TimedOfferButton::Of(id)->mainScreenButton.Get());
        ASSERT_TRUE(world.StepUntil([&] { return Active() == type; }, 120));
        world.StepFor(1.5);
        Offers::TimedOfferPopUp* popup = Popup(type);
        ASSERT_NE(popup, nullptr);
        for (const std::string& fault : TestSupport::LayoutFaults(world, 0)) ADD_FAILURE() << fault;
        EXPECT_EQ(popup->VisibleCards(), 1);
        shot(Manager::MenuTypeName(type));
        // Closed through the pointer, so the close button has to be within reach on this shape.
        // The pause after it lets home settle before the next button is tapped.
        Tap(popup->closeButton.Get());
        ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 120));
        world.StepFor(0.8);
    }
    Tap(ScreenManager::ButtonsScreenManager::instance()->coinButton.Get());
    world.StepFor(1.5);
    ASSERT_TRUE(ShopScreenManager::instance()->IsOpen());
    Offers::OfferShopTiles* tiles = ShopScreenManager::instance()->offerSection->GetComponent<Offers::OfferShopTiles>();
    ASSERT_NE(tiles, nullptr);
    // TileOf gives null for a product without a tile, which is also how the Valentine's check
    // below tells that the shop does not sell it.
    ASSERT_NE(tiles->TileOf(Shop::ProductId("womensday")), nullptr);
    EXPECT_TRUE(tiles->TileOf(Shop::ProductId("womensday"))->object->ActiveSelf());
    EXPECT_EQ(tiles->TileOf(Shop::ProductId("valentinesdayoffer")), nullptr) << "Valentine's is not sold in the shop";
    // Scrolled to the offers at the list's end.
    ShopScreenManager::instance()->viewport->gameObject()->GetComponent<Engine::ScrollRect>()->SetNormalizedPosition({0.5f, 0});
    world.StepFor(0.5);
    shot("shop");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DatedOfferShapesTest,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

class TimedOfferShapesTest : public TimedOffersInTheGameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TimedOfferShapesTest, EveryPopupTheHomeColumnAndTheShopTilesStayOnTheScreen) {
    const Shape s = GetParam();
    // kAllOff is left out on purpose of coverage: the offers keep their own start levels, and 210
    // completed levels have to be past them, as each popup below must show at least one card.
    StartAtHome(210, R"("easter_day_offer_start_date": "20/12/2026", "holiday_offer_enabled": 1)", Engine::DateTime{2026, 12, 28, 12, 0, 0}, s);
    // Through home's queue first, as a player would.
    for (int i = 0; i < 6 && Active() != MenuType::MainMenu; ++i) {
        world.StepFor(1.0);
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.StepFor(1.0);
    }
    ASSERT_TRUE(world.StepUntil([] { return Active() == MenuType::MainMenu; }, 60 * 5));
    TestSupport::ScreenshotFonts fonts;
    const std::string shapeName = CompositionTest::ShapeName(s);
    // One frame drawn for each picture (drawing every frame of the run would only slow it).
    auto shot = [&](const std::string& name) {
        EXPECT_TRUE(TestSupport::KeepFrame(world, "offer-" + name + "-" + shapeName, fonts));
    };
    world.StepFor(2.0);
    for (const std::string& fault : TestSupport::LayoutFaults(world, 0)) ADD_FAILURE() << "home: " << fault;
    shot("home");
    const Engine::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    for (MenuType type : {MenuType::FirstPurchaseOfferPopUp, MenuType::RemoveAdsOfferPopUp, MenuType::CoinPacksOfferPopUp,
                          MenuType::HolidayOfferPopUp, MenuType::EasterDayOfferPopUp, MenuType::Buy1Get2FreeOfferAllPopup,
                          MenuType::Buy1Get2FreeOfferSuperBundlePopup, MenuType::Buy1Get2FreeOfferPack1Popup}) {
        SCOPED_TRACE(Manager::MenuTypeName(type));
        // Opened directly, so a popup can be checked without waiting for its turn in home's queue
        // or in the gameplay rotation.
        Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(type));
        ASSERT_TRUE(world.StepUntil([&] { return Active() == type; }, 120));
        // Past the openings' animations (the removal of ads' ends 2.85 s after its drop-in).
        world.StepFor(4.0);
        Offers::TimedOfferPopUp* popup = Popup(type);
        ASSERT_NE(popup, nullptr);
        // Corners 0 and 2 lie opposite each other. Taking the smaller and larger of the two makes
        // the check hold whichever way the axes run, and one unit is allowed for rounding.
        const auto c = popup->innerPanel->GetWorldCorners();
        EXPECT_GE(std::min(c[0].x, c[2].x), screen.x - 1);
        EXPECT_LE(std::max(c[0].x, c[2].x), screen.width + 1);
        EXPECT_GE(std::min(c[0].y, c[2].y), -1);
        EXPECT_LE(std::max(c[0].y, c[2].y), screen.height + 1);
        EXPECT_GT(popup->VisibleCards(), 0);
        shot(Manager::MenuTypeName(type));
        // The burst is played by hand, so the picture needs no purchase, and it is taken 0.3 s in,
        // while the particles are in flight.
        if (Offers::OfferBurst* confetti = popup->purchaseBurst.Get(); confetti && type == MenuType::FirstPurchaseOfferPopUp) {
            // The look of a purchase's confetti over the panel.
            confetti->Play();
            world.StepFor(0.3);
            shot(std::string(Manager::MenuTypeName(type)) + "-confetti");
        }
        popup->closeButton->Press();
        ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 120));
        world.StepFor(0.8);
    }
    // The shop from the currency bar's coin button, with the running offers' tiles on top.
    Tap(ScreenManager::ButtonsScreenManager::instance()->coinButton.Get());
    world.StepFor(1.5);
    ASSERT_TRUE(ShopScreenManager::instance()->IsOpen());
    shot("shop");
    // Scrolled to the end of the list, where the running offers' tiles stand.
    Engine::ScrollRect* scroll = ShopScreenManager::instance()->viewport->gameObject()->GetComponentInParent<Engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Zero is the bottom of the list and one its top. The wait after it lets the list come to rest
    // before the last picture.
    scroll->SetVerticalNormalizedPosition(0);
    world.StepFor(1.2);
    shot("shop-offers");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, TimedOfferShapesTest,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

}  // namespace
