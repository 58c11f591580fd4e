// The VIP daily gift in the whole game: a player who holds an active subscription on the store
// stand-in finds the gift popup on the home screen at the start; its collect button (through
// the pointer) stores the coins and parachutes once and closes it. An expired subscription
// gives no popup. The popup is kept as build/<dir>/artifacts/vip-daily-gift-<w>x<h>.png.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/vip/VIPSubscriptionDailyGiftPopUp.h"
#include "game/shop/vip/VIPSubscriptionController.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"

#include "engine/ui/Image.h"
#include "game/board/boosters/BoosterArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Engine::PlayerPrefs;
using VIPSubscription::VIPSubscriptionController;
using VIPSubscription::VIPSubscriptionDailyGiftPopUp;

using CompositionTest::Shape;

// Each test case gets a new fixture object, and so its own world. The environment variable and the
// preferences outlive that object, so Start and TearDown bring them to a known state.
class VipDailyGiftInTheGame : public CompositionTest::WholeGameTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The variable belongs to the process: left set, it would still name a subscription when the
    // next test starts.
    void TearDown() override {
        unsetenv("LEXORA_STORE_SUBSCRIPTION");
        Forget();
    }
    // Prepares the environment, the preferences and the screen size first and starts the scene
    // last. It returns void because gtest's ASSERT macros need that in a helper.
    void Start(const char* subscription, Shape shape) {
        // A product and a state joined by a colon, here the second shown product with "active" or
        // "expired". setenv copies the text, so the temporary string may end with this statement.
        setenv("LEXORA_STORE_SUBSCRIPTION", (VIPSubscriptionController::ShownProducts()[1] + ":" + subscription).c_str(), 1);
        // Has to come before the writes below, which it would otherwise erase.
        PlayerPrefs::DeleteAll();
        CompositionTest::StoreEnglishPlayerPastTheTutorials(12);
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 40);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::Save();
        Engine::Screen::SetSize(shape.width, shape.height);
        ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
    }
    // Null when there is no manager, no entry of this type, or an entry of another class. A popup
    // that is found may still be hidden, so callers also ask IsShown.
    static VIPSubscriptionDailyGiftPopUp* Popup() {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return nullptr;
        auto found = popups->popUps.find(Manager::MenuType::VIPSubscriptionDailyGiftPopUp);
        return found == popups->popUps.end() ? nullptr : dynamic_cast<VIPSubscriptionDailyGiftPopUp*>(found->second.Get());
    }
    void Tap(Engine::Button* button) { CompositionTest::Tap(world, button); }

    Engine::World world;
    Engine::ScopedLogCapture log;
};

TEST_P(VipDailyGiftInTheGame, AnActiveSubscriptionQueuesTheGiftAtHomeAndItsCollectStoresItOnce) {
    const Shape shape = GetParam();
    Start("active", shape);
    VIPSubscriptionDailyGiftPopUp* popup = nullptr;
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
    // The lambda also assigns popup, so once the wait succeeds the pointer is set for the rest of
    // the test.
    ASSERT_TRUE(world.StepUntil([&] { return (popup = Popup()) && popup->IsShown(); }, 60 * 20)) << "queued on the home screen";
    world.StepFor(1.5);
    {
        // The parachutes show the parachute booster's own picture.
        Engine::Transform* parachutes = popup->transform()->Find("InnerPanel/ParachuteGift");
        ASSERT_NE(parachutes, nullptr);
        EXPECT_EQ(parachutes->gameObject()->GetComponent<Engine::Image>()->sprite, std::string(Booster::Art::Parachute));
    }
    {
        (void)TestSupport::KeepFrame(world, "vip-daily-gift-" + CompositionTest::ShapeName(shape));
    }
    // Earlier writes are finished before the balance is read; one that landed later would be
    // counted as part of the gift.
    PlayerPrefs::SaveAndWait();
    // The test compares a difference and not a fixed total: a stored 40 here has to become 140.
    const int coins = PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0);
    Tap(popup->CollectButton.Get());
    world.StepFor(0.5);
    // Read before the wait for the popup to close, so a grant made only at closing would fail
    // here.
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coins + 100) << "stored at the tap";
    EXPECT_TRUE(VIPSubscriptionController::IsGiftGranted(NtpDateTime::GameUtcNow()));
    ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 8));
    // Leaves time for a second grant after closing, which would show as 200 more coins instead of
    // 100.
    world.StepFor(2.0);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coins + 100) << "once";
    // Asks the controller directly, past the popup: the refusal has to come from the claim itself
    // and not from a hidden button.
    EXPECT_EQ(VIPSubscriptionController::ClaimDailyGift(NtpDateTime::GameUtcNow()), Lexora::GrantResult::Refused) << "taken today";
}

TEST_P(VipDailyGiftInTheGame, AnExpiredSubscriptionQueuesNoGift) {
    Start("expired", GetParam());
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
    // An absence can't be awaited with a condition, so the test runs a fixed time and then looks.
    world.StepFor(8.0);
    VIPSubscriptionDailyGiftPopUp* popup = Popup();
    // Passes both when no popup is registered and when one exists but stays hidden.
    EXPECT_FALSE(popup && popup->IsShown());
}

// Two tests on two shapes make four cases, one shape upright and one wide.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, VipDailyGiftInTheGame, ::testing::Values(Shape{720, 1280}, Shape{2048, 1536}),
                         CompositionTest::ShapeCaseName);

}  // namespace
