#pragma once
// Home of a player far into the game (210 levels), past home's tutorials, in English, on
// Thursday 31 December 2026 (UTC): the weekly avatar event's day, in ISO week 53, with 42 of
// the week's collectables gathered (30 of them when the popup last opened). Tests of home's
// side buttons and of the screens they open start from it, at the shape they choose.

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

namespace HomeTest {

using CompositionTest::Shape;

class LateHomeGame : public CompositionTest::WholeGameTest {
protected:
    virtual Shape ScreenShape() const { return {720, 1280}; }
    void SetUp() override {
        using Manager::MainScreenManager;
        using AvatarEvent::AvatarEventLocalInfoController;
        const Shape s = ScreenShape();
        Engine::PlayerPrefs::DeleteAll();
        ::AvatarEventLocalInfoController::ResetForTests();
        DailyPuzzle::FrameDailyPuzzlePiecesStateManager::SetTodayForTests(Engine::DateTime{2026, 12, 31, 12, 0, 0});
        LiveEvents::LiveEventClock::Install([] { return Engine::DateTime(2026, 12, 31, 11, 0, 0).SpecifyKind(Engine::DateTimeKind::Utc); },
                                            LiveEvents::LiveEventTimeZone::FromId("UTC").value());
        CompositionTest::StoreEnglishPlayerPastTheTutorials(210);
        Engine::PlayerPrefs::SetInt(Booster::LeaderboardButton::kTutorialShowedPrefKey, 1);
        Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(AvatarEventLocalInfoController::AVATAR_EVENT_WEEK_OF_YEAR, 53);
        Engine::PlayerPrefs::SetInt(AvatarEventLocalInfoController::Avatar_EVENT_COLLECTABLE_COUNT, 42);
        Engine::PlayerPrefs::SetInt(AvatarEventLocalInfoController::Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 30);
        Engine::PlayerPrefs::Save();
        Engine::Screen::SetSize(s.width, s.height);
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
    }
    void TearDown() override {
        ::AvatarEventLocalInfoController::ResetForTests();
        Forget();
    }

    Engine::World world;
};

}  // namespace HomeTest
