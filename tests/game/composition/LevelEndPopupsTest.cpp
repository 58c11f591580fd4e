#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"
#include "platform/store/StoreService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ScreenManager::RemoveAdsScreenManager;

// The level end of a player past the first interstitial (the notice comes after the ad in this
// configuration) who has also reached the parachute gift's level: both popups are due at once.
class LevelEndPopupsTest : public CompositionTest::WholeGameTest {};

TEST_F(LevelEndPopupsTest, TheStartAdsNoticeAndTheParachuteGiftTakeTurnsAndTheLevelEndGoesOn) {
    CompositionTest::StorePlayer(nullptr, 12);
    Engine::PlayerPrefs::SetInt(RemoveAdsScreenManager::REMOVE_ADS_POP_UP_SHOWED, RemoveAdsScreenManager::kInterstitialShown);
    Engine::PlayerPrefs::Save();
    const int parachutesBefore = Engine::PlayerPrefs::GetInt("lexora.multiple_random_booster.free_count", 0);

    Engine::World world;
    Engine::ScopedLogCapture log;
    CompositionTest::UseRemoteValues("level_end_popups.json", R"({"start_ads_popup_show_before_ad": false, "parachute_gift_screen_show_level": 5})");
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world, 1));
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);
    ASSERT_NE(player, nullptr);

    // What is up, frame by frame: the order in which the popups appear, and whether two ever
    // share the screen.
    std::vector<std::string> appeared;
    bool together = false;
    bool wasNotice = false, wasGift = false;
    int parachutesAfterGift = -1;
    auto watch = [&] {
        RemoveAdsScreenManager* notice = RemoveAdsScreenManager::instance().Get();
        ParachuteGiftScreenManager* gift = ParachuteGiftScreenManager::instance().Get();
        const bool noticeUp = notice && notice->IsShown();
        const bool giftUp = gift && gift->gameObject()->ActiveSelf();
        if (noticeUp && !wasNotice) appeared.push_back("start-ads notice");
        if (giftUp && !wasGift) appeared.push_back("parachute gift");
        together = together || (noticeUp && giftUp);
        if (wasGift && !giftUp) parachutesAfterGift = Engine::PlayerPrefs::GetInt("lexora.multiple_random_booster.free_count", 0);
        wasNotice = noticeUp;
        wasGift = giftUp;
        return player->IsDone();
    };
    ASSERT_TRUE(world.StepUntil(watch, 60 * 240)) << "the next level starts after the popups";
    EXPECT_EQ(appeared, (std::vector<std::string>{"start-ads notice", "parachute gift"}));
    EXPECT_FALSE(together) << "one popup at a time";
    EXPECT_EQ(RemoveAdsScreenManager::GetInterstitialShowed(), RemoveAdsScreenManager::kStartAdsClosed);
    EXPECT_FALSE(ParachuteGiftScreenManager::DecideIfShow());
    EXPECT_EQ(parachutesAfterGift, parachutesBefore + 6) << "stored when the gift screen has gone";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0), 13);
    ::unsetenv("LEXORA_REMOTE_CONFIG");
}

// The remove-ads popup over the main scene buys the no-ads product from the store: ads are
// removed for good (stored before the order is confirmed), the shop's success panel shows the
// no-ads gift over the popup, then the popup closes and the level-end purchase is reported.
TEST_F(LevelEndPopupsTest, TheRemoveAdsPurchaseRemovesTheAdsAndClosesThePopup) {
    CompositionTest::StorePlayer(nullptr, 12);
    Engine::PlayerPrefs::Save();
    Engine::World world;
    Engine::ScopedLogCapture log;
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
    world.StepFor(2.0);
    RemoveAdsScreenManager* popup = RemoveAdsScreenManager::instance().Get();
    ASSERT_NE(popup, nullptr);
    popup->OpenScreen();
    world.StepFor(0.8);
    ASSERT_TRUE(popup->IsRemoveAdsPopUpOpen());
    popup->removeAdsButton->Press();
    world.StepFor(1.0);  // the store answers
    const auto& calls = Platform::Store::StoreService::Get().CallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "purchase com.qorvendalix.mirelvanto.noads"), calls.end());
    EXPECT_TRUE(ShopScreenManager::IsAdsRemoved());
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(ShopScreenManager::kAdsRemovedPrefKey), 1) << "on disk before the confirmation";
    EXPECT_TRUE(popup->IsRemoveAdsPopUpOpen()) << "the gift plays first";
    EXPECT_TRUE(ShopScreenManager::instance()->IsSuccessPanelShowing());
    EXPECT_TRUE(Manager::UIManager::instance()->IsInputBlocked()) << "held through the gift";
    world.StepFor(6.0);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
    const auto& events = Platform::AnalyticsService::Instance().Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "c_purchase_removeads_levelend"; }));
    Engine::PlayerPrefs::ReloadForTests();
    EXPECT_TRUE(ShopScreenManager::IsAdsRemoved()) << "stored";
}

}  // namespace
