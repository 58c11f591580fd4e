// The boosters in the whole game: a ready-made level started from the home screen, where the
// free parachute drops by itself and the lamp, the hammer, the shuffle and the rewarded coin
// button are each used once through the pointer input; the coins, the free counts, the
// revealed tiles and the analytics calls follow.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/RewardedVideoButton.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/SeenScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace Booster;

void Click(Engine::World& world, Engine::Vector2 at) {
    Engine::Input::SimulatePointerDown(at.x, at.y);
    world.Step();
    Engine::Input::SimulatePointerUp(at.x, at.y);
    world.Step();
}

Engine::Vector2 Centre(const Engine::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

int Revealed() {
    int n = 0;
    for (PuzzleTile2D* t : GridSystem::instance()->DistinctTiles()) n += t->state == PuzzleTileState::Found;
    return n;
}

bool Sent(const std::string& name) {
    const auto& events = Platform::AnalyticsService::Instance().Events();
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
}

TEST(BoostersInALevelTest, EachBoosterUsedOnceChargesRevealsAndReports) {
    for (auto [name, value] : {std::pair{"LEXORA_NTP_SERVER", "127.0.0.1"}, std::pair{"LEXORA_NTP_PORT", "9"},
                               std::pair{"LEXORA_IP_INFO_URL", "http://127.0.0.1:9/"},
                               std::pair{"LEXORA_CONNECTIVITY_URL", "http://127.0.0.1:9/"},
                               std::pair{"LEXORA_AD_LENGTH", "2"}}) {
        ::setenv(name, value, 1);
    }
    using Engine::PlayerPrefs;
    PlayerPrefs::DeleteAll();
    // Level 8 of a player with coins, one free parachute, the hammer's two and no lamp; the
    // boosters' tutorials have been seen, and the welcome gift of this level taken.
    PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
    PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 1000);
    PlayerPrefs::SetInt(MultipleRandomBooster::kFreeCountKey, 1);
    // The one-time gift screens of these levels have been seen too.
    CompositionTest::StoreOneTimeScreensSeen();
    PlayerPrefs::Save();
    Engine::World world;
    Engine::ScopedLogCapture log;
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world, 1));
    world.Step();
    // The automated player answers the start screens; the level is played by hand.
    auto* player = Engine::GameObject::Find(Board::AutoPlayer::kObjectName)->GetComponent<Board::AutoPlayer>();
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    ASSERT_TRUE(world.StepUntil([&] { return game->IsLevelOpen(); }, 60 * 60));
    player->SetEnabled(false);
    GameDataController* data = GameDataController::instance().Get();
    SingleRandomBooster* lamp = SingleRandomBooster::instance().Get();
    PickupBooster* hammer = PickupBooster::instance().Get();
    MultipleRandomBooster* chutes = MultipleRandomBooster::instance().Get();
    ShuffleBooster* shuffle = ShuffleBooster::instance().Get();
    RewardedVideoButton* gift = RewardedVideoButton::instance().Get();

    // The free parachute drops at the start of the level.
    ASSERT_TRUE(world.StepUntil([&] { return chutes->FreeBoosterCount == 0; }, 60 * 10));
    world.StepFor(5);
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(MultipleRandomBooster::kUsedKey, -1), 7);

    // The lamp: no free lamp, so it costs the hint price.
    const int coins = data->CoinCredit;
    const int lampPrice = lamp->BoosterCost;
    ASSERT_GT(lampPrice, 0);
    Click(world, Centre(lamp->parts.rectTransform.Get()));
    world.StepFor(1);
    EXPECT_EQ(Revealed(), 2);
    EXPECT_EQ(data->CoinCredit, coins - lampPrice);
    EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), coins - lampPrice);

    // The hammer: its mode, then a tap on a hidden tile; a free hammer pays.
    Click(world, Centre(hammer->parts.rectTransform.Get()));
    world.StepFor(1);
    ASSERT_TRUE(hammer->IsPanelOpen());
    PuzzleTile2D* target = nullptr;
    for (PuzzleTile2D* t : GridSystem::instance()->DistinctTiles()) {
        if (t->state == PuzzleTileState::SelectForHammer) target = t;
    }
    ASSERT_NE(target, nullptr);
    Click(world, Board::AutoPlayer::ScreenPointOf(target->transform()->Position()));
    world.StepFor(3);
    EXPECT_FALSE(hammer->IsPanelOpen());
    EXPECT_EQ(target->state, PuzzleTileState::Found);
    EXPECT_EQ(Revealed(), 3);
    EXPECT_EQ(hammer->FreeBoosterCount, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PickupBooster::kFreeCountKey), 1);
    EXPECT_EQ(data->CoinCredit, coins - lampPrice);

    // The shuffle re-deals the plate, for free.
    Click(world, Centre(static_cast<Engine::RectTransform*>(shuffle->transform())));
    EXPECT_TRUE(PlateSystem::instance()->shuffleSequence.IsActive());
    world.StepFor(1);
    EXPECT_EQ(data->CoinCredit, coins - lampPrice);

    // The coin button arrives 20 s after the gameplay buttons came back; its ad pays.
    ASSERT_TRUE(world.StepUntil([&] { return gift->enableCounting; }, 60 * 30));
    const int reward = gift->RewardAmount;
    Click(world, Centre(gift->parts.rectTransform.Get()));
    ASSERT_TRUE(world.StepUntil([&] { return data->CoinCredit == coins - lampPrice + reward; }, 60 * 15));
    // Paid the moment the ad paid; the coin gift then shows over the button, and it slides away.
    world.StepFor(4);
    EXPECT_FALSE(gift->IsOut());
    EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), coins - lampPrice + reward);

    for (const char* name : {"c_booster_lamp", "c_booster_lamp_0008", "c_booster_hammer", "c_booster_hammer_0008",
                             "c_ad_rewarded_gameplay"}) {
        EXPECT_TRUE(Sent(name)) << name;
    }
    PlayerPrefs::DeleteAll();
}

}  // namespace
