// The VIP subscription bought in the whole game through the pointer: the shop's VIP entry opens
// the sales popup with the store's prices and the legal text of the chosen period; the buy button
// buys on the store stand-in, the subscription is active, the thank-you panel shows (holding the
// screen for its first 2 s) and its button leads to the daily gift popup, whose collect stores
// the gift once. A held subscription shows the membership instead of the buy button; an expired
// or cancelled one is offered again; below the start level the shop has no VIP entry. The popup
// and the thank-you are kept as build/<dir>/artifacts/vip-sales-<w>x<h>.png and
// vip-thank-you-<w>x<h>.png, the shop with its entry as vip-shop-entry-<w>x<h>.png.

#include "engine/core/Application.h"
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
#include "engine/ui/text/Text.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/vip/VIPSubscriptionDailyGiftPopUp.h"
#include "game/screens/vip/VIPSubscriptionPopUp.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/vip/VIPSubscriptionController.h"
#include "game/shop/vip/VIPSubscriptionShopBundle.h"
#include "platform/consent/ConsentService.h"
#include "platform/store/StoreService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Engine::PlayerPrefs;
using Manager::MenuType;
using Platform::Store::SubscriptionStatus;
using VIPSubscription::VIPSubscriptionController;
using VIPSubscription::VIPSubscriptionDailyGiftPopUp;
using VIPSubscription::VIPSubscriptionPopUp;
using VIPSubscription::VIPSubscriptionShopBundle;

using CompositionTest::Shape;

std::string Name(Shape shape) { return CompositionTest::ShapeName(shape); }

class VipSubscriptionGame {
public:
    ~VipSubscriptionGame() {
        ForgetTheStore();
        unsetenv("LEXORA_STORE_SUBSCRIPTION");
        PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
    // The main scene at home for a player of `completed` levels; `subscription` is what the
    // store stand-in holds at the start (monthly product: active, expired, cancelled) or empty.
    ::testing::AssertionResult Start(Shape shape, int completed, const std::string& subscription = "") {
        if (subscription.empty()) unsetenv("LEXORA_STORE_SUBSCRIPTION");
        else setenv("LEXORA_STORE_SUBSCRIPTION", (VIPSubscriptionController::ShownProducts()[1] + ":" + subscription).c_str(), 1);
        ForgetTheStore();
        PlayerPrefs::DeleteAll();
        CompositionTest::StoreEnglishPlayerPastTheTutorials(completed);
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 40);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::Save();
        Engine::Screen::SetSize(shape.width, shape.height);
        return CompositionTest::StartAtHome(world);
    }
    // The store stand-in keeps what was bought in the data folder: each test starts without it.
    static void ForgetTheStore() {
        const std::string& folder = Engine::Application::persistentDataPath();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove(std::filesystem::path(folder) / Platform::Store::StoreService::kStateFile, ignored);
    }
    template <typename T>
    static T* Popup(MenuType type) {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return nullptr;
        auto found = popups->popUps.find(type);
        return found == popups->popUps.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }
    static VIPSubscriptionPopUp* Sales() { return Popup<VIPSubscriptionPopUp>(MenuType::VIPSubscriptionPopUp); }
    static Engine::Rect ScreenRect(const Engine::Transform* transform) { return CompositionTest::ScreenRect(transform); }
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const Engine::Rect r = ScreenRect(button->transform());
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        Engine::Input::SimulatePointerDown(x, y);
        world.Step();
        Engine::Input::SimulatePointerUp(x, y);
        world.Step();
    }
    // Opens the shop from the currency bar, drags its list up until the VIP entry is in view and
    // taps the entry's button; true once the sales popup is open. The shop with the entry in view
    // is kept as `shot` when one is named.
    bool OpenVipFromTheShop(const std::string& shot = "") {
        // A held subscription's daily gift, queued at home, is closed first.
        auto* gift = Popup<VIPSubscriptionDailyGiftPopUp>(MenuType::VIPSubscriptionDailyGiftPopUp);
        if (gift && gift->IsShown()) {
            Tap(gift->closeButton.Get());
            world.StepFor(1.5);
        }
        Tap(ScreenManager::ButtonsScreenManager::instance()->coinButton.Get());
        world.StepFor(1.0);
        ShopScreenManager* shop = ShopScreenManager::instance().Get();
        VIPSubscriptionShopBundle* bundle = VIPSubscriptionShopBundle::Current();
        if (!shop || !shop->IsOpen() || !bundle || !bundle->gameObject()->ActiveInHierarchy()) return false;
        const Engine::Rect view = ScreenRect(shop->viewport.Get());
        for (int drag = 0; drag < 30; ++drag) {
            const Engine::Rect tile = ScreenRect(bundle->_button->transform());
            if (tile.y >= view.y && tile.y + tile.height <= view.y + view.height) break;
            const float x = view.x + view.width / 2, from = view.y + view.height * 0.3f;
            Engine::Input::SimulatePointerDown(x, from);
            world.Step();
            for (int step = 1; step <= 6; ++step) {
                Engine::Input::SimulatePointerMove(x, from + view.height * 0.06f * static_cast<float>(step));
                world.Step();
            }
            Engine::Input::SimulatePointerUp(x, from + view.height * 0.36f);
            world.StepFor(0.3);
        }
        if (!shot.empty()) {
            world.StepFor(0.5);
            Shot(shot);
        }
        Tap(bundle->_button.Get());
        return world.StepUntil([] { return Sales() && Sales()->IsShown(); }, 120) && (world.StepFor(1.5), true);
    }
    void Shot(const std::string& name) {
        (void)TestSupport::KeepFrame(world, name);
    }
    // The popup's panel is whole on the screen, below the currency bar.
    void ExpectOnScreen(const Engine::Transform* panel) {
        const Engine::Rect r = ScreenRect(panel);
        EXPECT_GE(r.x, -1);
        EXPECT_GE(r.y, -1);
        EXPECT_LE(r.x + r.width, static_cast<float>(Engine::Screen::Width()) + 1);
        EXPECT_LE(r.y + r.height, static_cast<float>(Engine::Screen::Height()) + 1);
        auto* bar = ScreenManager::ButtonsScreenManager::instance().Get();
        for (const Engine::Button* button : {bar->coinButton.Get(), bar->diamondButton.Get()}) {
            const Engine::Rect b = ScreenRect(button->transform());
            const bool apart = r.x >= b.x + b.width - 1 || b.x >= r.x + r.width - 1 || r.y >= b.y + b.height - 1 || b.y >= r.y + r.height - 1;
            EXPECT_TRUE(apart) << "clear of the currency bar: panel " << r.x << "," << r.y << " " << r.width << "x" << r.height << ", button " << b.x
                               << "," << b.y << " " << b.width << "x" << b.height;
        }
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
};

class VipBoughtInTheGame : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { TestSupport::KeepNetworkServicesOnTheMachine(); }
};

TEST_P(VipBoughtInTheGame, TheShopsEntrySellsThePeriodAndTheThankYouLeadsToTheDailyGiftGrantedOnce) {
    const Shape shape = GetParam();
    VipSubscriptionGame game;
    ASSERT_TRUE(game.Start(shape, 12));
    ASSERT_TRUE(game.OpenVipFromTheShop("vip-shop-entry-" + Name(shape)));
    VIPSubscriptionPopUp* popup = VipSubscriptionGame::Sales();
    game.ExpectOnScreen(popup->innerPanel.Get());
    EXPECT_TRUE(popup->IsSelling());
    EXPECT_EQ(popup->weeklySubscriptionPriceText->GetText(), "$2.99") << "the store's price texts";
    EXPECT_EQ(popup->monthlySubscriptionPriceText->GetText(), "$8.99");
    EXPECT_EQ(popup->yearlySubscriptionPriceText->GetText(), "$49.99");
    EXPECT_EQ(popup->coinCountText->GetText(), "100x coins");
    const std::string& legal = popup->disclaimerText->GetText();
    EXPECT_NE(legal.find("1 month subscription of $8.99"), std::string::npos) << legal;
    game.Shot("vip-sales-" + Name(shape));

    // The week chosen through its button: its price and period in the legal text; then the year, bought.
    game.Tap(popup->subscriptionButtons[0].Get());
    EXPECT_EQ(popup->selectedSubscriptionIndex, 0);
    EXPECT_NE(popup->disclaimerText->GetText().find("1 week subscription of $2.99"), std::string::npos);
    game.Tap(popup->subscriptionButtons[2].Get());
    game.world.StepFor(0.5);
    EXPECT_EQ(popup->subscriptionButtonImages[2]->sprite, VIPSubscriptionPopUp::kPeriodSelectedSprite);
    EXPECT_EQ(popup->subscriptionButtonImages[0]->sprite, VIPSubscriptionPopUp::kPeriodSprite);
    EXPECT_NEAR(popup->subscriptionButtons[2]->transform()->localScale.x, 1.1f, 1e-3);
    game.Tap(popup->subscriptionButton.Get());
    ASSERT_TRUE(game.world.StepUntil([&] { return popup->IsThankYouShowing(); }, 60 * 5)) << "the store confirmed the year";
    EXPECT_EQ(VIPSubscriptionController::Status(NtpDateTime::GameUtcNow()), SubscriptionStatus::Active);
    EXPECT_TRUE(Platform::Store::StoreService::Get().PendingOrders().empty());
    EXPECT_EQ(popup->giftPanelPeriodText->GetText(), "1 year");
    EXPECT_EQ(popup->giftPanelCoinCountText->GetText(), "x100");
    EXPECT_FALSE(popup->IsSelling()) << "the membership shows instead of the buy button";
    game.world.StepFor(1.0);
    game.Shot("vip-thank-you-" + Name(shape));

    // Held for its first 2 s: a tap on its button then does nothing.
    game.Tap(popup->giftPanelCloseButton.Get());
    game.world.StepFor(0.3);
    EXPECT_TRUE(popup->IsShown() && popup->IsThankYouShowing());
    game.world.StepFor(1.0);
    PlayerPrefs::SaveAndWait();
    const int coins = PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0);
    game.Tap(popup->giftPanelCloseButton.Get());
    ASSERT_TRUE(game.world.StepUntil([&] { return !popup->IsShown(); }, 120));
    VIPSubscriptionDailyGiftPopUp* gift = nullptr;
    ASSERT_TRUE(game.world.StepUntil(
        [&] { return (gift = VipSubscriptionGame::Popup<VIPSubscriptionDailyGiftPopUp>(MenuType::VIPSubscriptionDailyGiftPopUp)) && gift->IsShown(); },
        60 * 4))
        << "the daily gift opens after the thank-you";
    game.world.StepFor(1.2);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coins) << "nothing granted before the collect";
    game.Tap(gift->CollectButton.Get());
    game.world.StepFor(0.5);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coins + 100) << "stored at the collect";
    ASSERT_TRUE(game.world.StepUntil([&] { return !gift->IsShown(); }, 60 * 8));
    game.world.StepFor(2.0);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coins + 100) << "once";
    EXPECT_EQ(VIPSubscriptionController::ClaimDailyGift(NtpDateTime::GameUtcNow()), Lexora::GrantResult::Refused) << "taken today";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, VipBoughtInTheGame,
                         CompositionTest::PhoneAndTabletShapes(),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

TEST(VipThankYouInTheGame, TheBackKeyOnTheThankYouTakesTheSameWayToTheDailyGift) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    VipSubscriptionGame game;
    ASSERT_TRUE(game.Start({720, 1280}, 12));
    ASSERT_TRUE(game.OpenVipFromTheShop());
    VIPSubscriptionPopUp* popup = VipSubscriptionGame::Sales();
    game.Tap(popup->subscriptionButton.Get());
    ASSERT_TRUE(game.world.StepUntil([&] { return popup->IsThankYouShowing(); }, 60 * 5));
    game.world.StepFor(2.5);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(game.world.StepUntil([&] { return !popup->IsShown(); }, 120));
    EXPECT_TRUE(game.world.StepUntil(
        [] {
            auto* gift = VipSubscriptionGame::Popup<VIPSubscriptionDailyGiftPopUp>(MenuType::VIPSubscriptionDailyGiftPopUp);
            return gift && gift->IsShown();
        },
        60 * 4));
}

struct Held {
    const char* name;
    int completed;
    const char* subscription;  // "" for none
    bool entry;                // the shop shows the VIP entry
    bool selling;              // the popup offers the buy button
};

class VipHeldInTheGame : public ::testing::TestWithParam<Held> {
protected:
    void SetUp() override { TestSupport::KeepNetworkServicesOnTheMachine(); }
};

TEST_P(VipHeldInTheGame, TheEntryFollowsTheStartLevelAndTheBuyButtonTheSubscription) {
    const Held held = GetParam();
    VipSubscriptionGame game;
    ASSERT_TRUE(game.Start({720, 1280}, held.completed, held.subscription));
    VIPSubscriptionShopBundle* bundle = VIPSubscriptionShopBundle::Current();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->gameObject()->ActiveSelf(), held.entry);
    if (!held.entry) return;
    ASSERT_TRUE(game.OpenVipFromTheShop());
    if (held.subscription == std::string("active")) {
        EXPECT_FALSE(VipSubscriptionGame::Popup<VIPSubscriptionDailyGiftPopUp>(MenuType::VIPSubscriptionDailyGiftPopUp)->IsShown());
    }
    EXPECT_EQ(VipSubscriptionGame::Sales()->IsSelling(), held.selling);
    EXPECT_EQ(VipSubscriptionGame::Sales()->activeLabel->ActiveSelf(), !held.selling);
}

INSTANTIATE_TEST_SUITE_P(States, VipHeldInTheGame,
                         ::testing::Values(Held{"below_the_start_level", 2, "", false, true},
                                           Held{"at_the_start_level", 3, "", true, true},
                                           Held{"active", 12, "active", true, false},
                                           Held{"expired", 12, "expired", true, true},
                                           Held{"cancelled", 12, "cancelled", true, true}),
                         [](const ::testing::TestParamInfo<Held>& info) { return std::string(info.param.name); });

}  // namespace
