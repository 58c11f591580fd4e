// The shop in the whole game: opened from the currency bar's coin button on the home screen, a
// coin pack bought through the pointer grows the stored balance and the bar's count, and the back
// key closes it; the diamond button opens it at the diamond packs; the daily puzzle's past day
// without diamonds and a booster without coins in a level open it too. The open shop is kept as
// build/<dir>/artifacts/shop-<w>x<h>.png at a phone and a tablet shape, upright and sideways.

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
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "game/rewards/wheel/GoldWheel.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/shop/IapButtonHandler.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "platform/store/StoreService.h"
#include "platform/ui/PlaceholderPanel.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/RotationPopup.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::PlayerPrefs;
using Manager::MenuType;

using CompositionTest::ScreenRect;
using CompositionTest::Shape;

class ShopInTheGameTest : public CompositionTest::WholeGameTest {
protected:
    // The main scene of a player past the daily puzzle's level, on the home screen.
    void StartAtHome(int coins, int diamonds, std::optional<Shape> shape = std::nullopt) {
        CompositionTest::StorePlayerPastTheDailyPuzzleOnItsDay();
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, coins);
        PlayerPrefs::SetInt(GameDataController::kDiamondCreditKey, diamonds);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::Save();
        if (shape) Engine::Screen::SetSize(shape->width, shape->height);
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
        shop = ShopScreenManager::instance().Get();
        bar = ScreenManager::ButtonsScreenManager::instance().Get();
        ASSERT_TRUE(shop && bar);
    }
    void Tap(Engine::Button* button) { CompositionTest::Tap(world, button); }
    MenuType Active() { return Manager::UIManager::instance()->ActiveMenu(); }
    // A rewarded ad that is ready by the time the shop closes offers coins for a video (the
    // shop's rule); a player who came for something else closes it.
    void CloseTheVideoOffer() {
        auto* video = ScreenManager::RewardedVideoScreenManager::instance().Get();
        if (!video || !video->IsOpen()) return;
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.StepFor(1.0);
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    ShopScreenManager* shop = nullptr;
    ScreenManager::ButtonsScreenManager* bar = nullptr;
};

TEST_F(ShopInTheGameTest, ACoinPackBoughtThroughThePointerFromTheBarGrowsTheBalanceAndTheBackKeyCloses) {
    StartAtHome(250, 5);
    Tap(bar->coinButton.Get());
    world.StepFor(1.0);
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_EQ(Active(), MenuType::ShopScreen);
    EXPECT_FALSE(bar->coinButton->Interactable()) << "the bar's buttons rest while the shop is open";

    IapButtonHandler* pack = shop->PurchaseButtonOf(Shop::ProductId("480gold"));
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return pack->IsReady(); }, 120));
    EXPECT_EQ(pack->LocalizedPriceString(), "USD 0.99");
    Tap(pack->gameObject()->GetComponent<Engine::Button>());
    ASSERT_TRUE(world.StepUntil([] { return PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey) == 730; }, 120))
        << "stored before the panel shows it";
    EXPECT_TRUE(shop->IsSuccessPanelShowing());
    EXPECT_TRUE(Platform::Store::StoreService::Get().PendingOrders().empty());
    ASSERT_TRUE(world.StepUntil([&] { return !shop->IsSuccessPanelShowing(); }, 60 * 8));
    world.StepFor(2.0);
    EXPECT_EQ(bar->ShownCoins(), 730) << "the bar counted up to the stored balance";
    EXPECT_EQ(GameDataController::instance()->CoinCredit, 730);

    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_FALSE(shop->IsOpen());
    // A rewarded ad is ready (the test ads always fill): the shop's close offers coins for it.
    auto* video = ScreenManager::RewardedVideoScreenManager::instance().Get();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsOpen());
    EXPECT_EQ(Active(), MenuType::RewardedVideoScreen);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_FALSE(video->IsOpen());
    EXPECT_EQ(Active(), MenuType::MainMenu);
    EXPECT_TRUE(bar->coinButton->Interactable());
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey), 730) << "granted once";
}

// A coin pack granted while the removal of ads shows its panel replaces that panel: the removal's
// hold on the screen and the back key goes with it, and the player's taps reach home again.
TEST_F(ShopInTheGameTest, APanelReplacedByTheNextPurchaseLetsGoOfItsHold) {
    StartAtHome(250, 5);
    const auto holds = Manager::InputHolds::Current();
    ShopScreenManager::RemoveAds();
    shop->OnSuccessBuyNoAds();
    world.StepFor(1.0);
    ASSERT_TRUE(holds->IsHeld(Manager::HoldTarget::Screen));
    shop->ShowGranted(Shop::Contents{.coins = 480});
    world.StepFor(0.1);
    EXPECT_FALSE(holds->IsHeld(Manager::HoldTarget::Screen)) << ::testing::PrintToString(holds->Holders(Manager::HoldTarget::Screen));
    EXPECT_FALSE(holds->IsHeld(Manager::HoldTarget::BackKey)) << ::testing::PrintToString(holds->Holders(Manager::HoldTarget::BackKey));
    ASSERT_TRUE(world.StepUntil([&] { return !shop->IsSuccessPanelShowing(); }, 60 * 8));
    Tap(bar->coinButton.Get());
    world.StepFor(1.0);
    EXPECT_TRUE(shop->IsOpen()) << "a tap reaches the bar after the panels";
}

// A gold spin bought with no wheel open: its prize is stored with the order for the wheel to
// show at its next turn; the shop's success panel never shows it.
TEST_F(ShopInTheGameTest, AGoldSpinsPrizeIsLeftToTheWheel) {
    StartAtHome(250, 5);
    auto& store = Platform::Store::StoreService::Get();
    ASSERT_TRUE(world.StepUntil([&] { return IapController::Instance().IAPInitState() == IapInitState::Initialized; }, 600));
    IapController::Instance().PurchaseProduct(LexoraSpinWheel::GoldWheel::kGoldSpinProductId);
    bool panelShown = false;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            panelShown = panelShown || shop->IsSuccessPanelShowing();
            return !store.CallLog().empty() && store.PendingOrders().empty() && Lexora::Grants::Pending("gold_wheel").has_value();
        },
        600));
    world.StepFor(2.0);
    EXPECT_FALSE(panelShown || shop->IsSuccessPanelShowing()) << "the wheel shows the spin's prize";
}

TEST_F(ShopInTheGameTest, TheDiamondButtonAndTheDailyPuzzleWithoutDiamondsOpenTheShop) {
    StartAtHome(250, 0);
    Tap(bar->diamondButton.Get());
    world.StepFor(1.0);
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_GT(shop->content->AnchoredPosition().y, 0) << "scrolled to the diamond packs";
    shop->closeButton->Press();
    world.StepFor(1.0);
    EXPECT_FALSE(shop->IsOpen());
    CloseTheVideoOffer();

    // A past day costs diamonds the player does not have.
    auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get();
    Tap(Manager::MainScreenManager::instance()->dailyPuzzleButton.Get());
    world.StepFor(1.5);
    ASSERT_TRUE(daily->IsOpen());
    // The first day of the month, before today, not played.
    int piece = 0;
    for (; piece < 35; ++piece) {
        daily->SelectPiece(piece);
        const Engine::DateTime day = daily->CurrentpuzzlePieceController.DateTime;
        if (day.Year() == 2026 && day.Month() == 5 && day.Day() < 10) break;
    }
    ASSERT_LT(piece, 35);
    world.Step();
    ASSERT_TRUE(daily->playButton->gameObject()->ActiveInHierarchy());
    Tap(daily->playButton.Get());
    world.StepFor(1.0);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(Active(), MenuType::ShopScreen);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(daily->IsOpen()) << "back where it was opened";
}

TEST_F(ShopInTheGameTest, ALampWithoutCoinsInALevelOpensTheShop) {
    StartAtHome(0, 0);
    Manager::MainScreenManager::instance()->playButton->playButton->Press();
    ASSERT_TRUE(world.StepUntil([] { return Manager::GameManager::instance()->IsLevelOpen(); }, 600));
    world.StepFor(3.0);
    // The level's start brings the rotation's offer at this count; the player closes it first.
    CompositionTest::CloseTheRotationPopup(world);
    Booster::SingleRandomBooster* lamp = Booster::SingleRandomBooster::instance().Get();
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->FreeBoosterCount, 0);
    lamp->parts.button->Press();
    world.StepFor(1.0);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(Active(), MenuType::ShopScreen);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_FALSE(shop->IsOpen());
    CloseTheVideoOffer();
    EXPECT_EQ(Active(), MenuType::Gameplay);
}

class ShopShapesTest : public ShopInTheGameTest, public ::testing::WithParamInterface<Shape> {};

// At every shape the shop's title and close button stay on the screen, clear of the currency
// bar's buttons, and the list starts below them.
TEST_P(ShopShapesTest, TheOpenShopStaysClearOfTheCurrencyBar) {
    const Shape s = GetParam();
    StartAtHome(250, 5, s);
    Tap(bar->coinButton.Get());
    world.StepFor(2.0);
    ASSERT_TRUE(shop->IsOpen());
    const Engine::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    const Engine::Rect close = ScreenRect(shop->closeButton->transform());
    const Engine::Rect list = ScreenRect(shop->viewport.Get());
    for (const Engine::Rect& part : {close, list}) {
        EXPECT_GE(part.x, screen.x - 1);
        EXPECT_LE(part.x + part.width, screen.width + 1);
        EXPECT_GE(part.y, -1);
        for (Engine::Button* currency : {bar->coinButton.Get(), bar->diamondButton.Get()})
            EXPECT_FALSE(part.Overlaps(ScreenRect(currency->transform()))) << "over the currency bar";
    }
    EXPECT_LE(close.y + close.height, screen.height + 1);
    TestSupport::ScreenshotFonts fonts;
    Engine::SoftwareRenderer software;
    Engine::FrameRenderer renderer(software, fonts.Library());
    world.StepFor(1.0);
    const std::string shapeName = CompositionTest::ShapeName(s);
    EXPECT_TRUE(renderer.SaveFrame((TestSupport::Artifacts() / ("shop-" + shapeName + ".png")).string()));
    if (s.width != 720) return;
    // The diamond packs, and the success panel of a bought pack over them.
    shop->content->SetAnchoredPosition({0, shop->diamondSectionPosition});
    IapButtonHandler* gems = shop->PurchaseButtonOf(Shop::ProductId("60gem"));
    ASSERT_TRUE(gems && gems->IsReady());
    world.StepFor(0.5);
    EXPECT_TRUE(renderer.SaveFrame((TestSupport::Artifacts() / ("shop-diamonds-" + shapeName + ".png")).string()));
    Tap(gems->gameObject()->GetComponent<Engine::Button>());
    ASSERT_TRUE(world.StepUntil([&] { return shop->IsSuccessPanelShowing(); }, 120));
    world.StepFor(1.0);
    EXPECT_TRUE(renderer.SaveFrame((TestSupport::Artifacts() / ("shop-success-" + shapeName + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShopShapesTest, CompositionTest::PhoneAndTabletShapes(), CompositionTest::ShapeCaseName);

// A purchase through the pointer at a phone and a tablet shape: the waiting panel stands over the
// game while the store's sheet shows the product and its price; a failed purchase hides the panel
// and the sheet tells the player nothing was bought (no coins, no success panel) until its OK; a
// purchase that goes through shows the success panel, which keeps what was bought on its card
// after the items fly off. Each is kept as build/<dir>/artifacts/shop-{waiting,failed,bought}-<w>x<h>.png.
class ShopPurchaseShapesTest : public ShopInTheGameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ShopPurchaseShapesTest, AFailedPurchaseShowsThenHidesTheWaitingPanelAndTellsThePlayer) {
    const Shape s = GetParam();
    StartAtHome(250, 5, s);
    auto& store = Platform::Store::StoreService::Get();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    Engine::GameObject* waiting = ui->WaitingPanel.Get();
    ASSERT_NE(waiting, nullptr);
    Tap(bar->coinButton.Get());
    world.StepFor(1.0);
    IapButtonHandler* pack = shop->PurchaseButtonOf(Shop::ProductId("480gold"));
    ASSERT_TRUE(pack && world.StepUntil([&] { return pack->IsReady(); }, 120));
    TestSupport::ScreenshotFonts fonts;
    Engine::SoftwareRenderer software;
    Engine::FrameRenderer renderer(software, fonts.Library());
    // Drawn only for the pictures kept: a tablet's frame drawn at every step took minutes under
    // the sanitizers.
    renderer.enabled = false;
    const std::string shapeName = CompositionTest::ShapeName(s);
    auto save = [&](const std::string& name) {
        renderer.RenderFrame();
        EXPECT_TRUE(renderer.SaveFrame((TestSupport::Artifacts() / ("shop-" + name + "-" + shapeName + ".png")).string()));
    };

    store.Script().outcome = Platform::Store::PurchaseOutcome::Failed;
    Tap(pack->gameObject()->GetComponent<Engine::Button>());
    EXPECT_TRUE(waiting->ActiveSelf()) << "shown while the store works";
    ASSERT_NE(store.Sheet(), nullptr);
    EXPECT_NE(store.SheetText().find("480gold"), std::string::npos) << store.SheetText();
    EXPECT_NE(store.SheetText().find("$0.99"), std::string::npos) << store.SheetText();
    save("waiting");
    ASSERT_TRUE(world.StepUntil([&] { return !waiting->ActiveSelf(); }, 120)) << "hidden when the store answers";
    EXPECT_NE(store.SheetText().find(Platform::Store::StoreService::kSheetFailed), std::string::npos) << store.SheetText();
    world.StepFor(0.5);
    save("failed");
    EXPECT_FALSE(shop->IsSuccessPanelShowing());
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey), 250) << "nothing bought";
    Engine::GameObject* ok = Platform::PlaceholderPanel::FindButton(store.Sheet(), Platform::Store::StoreService::kSheetOk);
    ASSERT_NE(ok, nullptr);
    Tap(ok->GetComponent<Engine::Button>());
    world.StepFor(0.2);
    EXPECT_EQ(store.Sheet(), nullptr) << "the player's OK closes the sheet";

    store.Script().outcome = Platform::Store::PurchaseOutcome::Purchased;
    Tap(pack->gameObject()->GetComponent<Engine::Button>());
    ASSERT_TRUE(world.StepUntil([&] { return shop->IsSuccessPanelShowing(); }, 120));
    EXPECT_EQ(store.Sheet(), nullptr) << "a purchase closes the sheet";
    world.StepFor(2.3);  // past the items' collect
    ASSERT_TRUE(shop->boughtRow.Get() && shop->boughtRow->ActiveInHierarchy()) << "the card still shows what was bought";
    save("bought");
    ASSERT_TRUE(world.StepUntil([&] { return !shop->IsSuccessPanelShowing(); }, 60 * 8));
    EXPECT_FALSE(waiting->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey), 730);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShopPurchaseShapesTest, ::testing::Values(Shape{720, 1280}, Shape{1536, 2048}),
                         CompositionTest::ShapeCaseName);

}  // namespace
