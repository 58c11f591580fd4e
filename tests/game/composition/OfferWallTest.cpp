// The offer wall in the whole game: its home button, popup and how-it-works overlay at four
// screen shapes (no two visible buttons overlap, the currency bar's included; the frames are
// kept under build/<dir>/artifacts/), and a signed-in player whose level end auto-shows the
// wall, links the account through the stand-in and is paid the reward once across a restart.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/async/Tasks.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/offer_wall/AlmediaInfoPopup.h"
#include "game/screens/offer_wall/AlmediaMainButton.h"
#include "game/screens/offer_wall/AlmediaPopup.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"
#include "platform/offerwall/OfferWallSdk.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Lexora::Almedia::AlmediaService;
using Lexora::Almedia::UI::AlmediaInfoPopup;
using Lexora::Almedia::UI::AlmediaMainButton;
using Lexora::Almedia::UI::AlmediaPopup;
using Manager::MainScreenManager;

constexpr const char* kKey = "7c2f9a04e8b13d5f6a90c2e4b7d18f35";
// Levels and amounts here tie in with the tests. Start level 10 lies below the stored progress of
// 20 and 12, so the level gate is passed, and the link reward of 25 is the sum the last test
// expects on top of the player's coins.
constexpr const char* kOn =
    R"({"unlinked_active":true,"linked_active":true,"start_level":10,"show_info_first":true,"link_reward":25,)"
    R"("cash_reward":"$5","reshow_after_days":3,"reshow_interval_days":7,"daily_show_count":2,"level_interval":3,)"
    R"("session_delay_minutes":0})";

// Looks the popup up afresh on each call and gives null while the manager or its entry is missing,
// or when the entry has another type. That lets a test poll it from the first frame on. The caller
// does not own the pointer.
AlmediaPopup* Popup() {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) return nullptr;
    auto it = popups->popUps.find(Manager::MenuType::AlmediaPopUp);
    return it == popups->popUps.end() ? nullptr : dynamic_cast<AlmediaPopup*>(it->second.Get());
}

// Collects the first parameter of each impression event, in the order of the event list. That
// parameter has to hold a string, since std::get throws on another alternative. Comparing the
// whole vector also catches an impression sent twice, not just a missing one.
std::vector<std::string> Impressions() {
    std::vector<std::string> types;
    for (const Platform::AnalyticsEvent& e : Platform::AnalyticsService::Instance().Events())
        if (e.name == AlmediaService::kEventImpression && !e.parameters.empty())
            types.push_back(std::get<std::string>(e.parameters.front().value));
    return types;
}

using CompositionTest::Shape;
// Width comes first: a phone and a tablet shape, each upright and sideways.
const Shape kShapes[] = {{720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}};

class OfferWallScreens : public CompositionTest::WholeGameTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The stored player and the screen size are set before the game starts, so the home screen is
    // built with both in place. If the start fails, the fatal assertion keeps gtest from running
    // the test body.
    void SetUp() override {
        const Shape s = GetParam();
        Engine::PlayerPrefs::DeleteAll();
        CompositionTest::StoreEnglishPlayerPastEveryTutorial(20);
        Engine::PlayerPrefs::Save();
        Engine::Screen::SetSize(s.width, s.height);
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
    }
    // The shape is part of the file name, so the runs for the four shapes do not overwrite each
    // other's frames.
    void Check(const std::string& name) {
        const Shape s = GetParam();
        const std::string file = name + "-" + CompositionTest::ShapeName(s);
        TestSupport::CheckLayoutAndKeepFrame(world, "offerwall-" + file);
    }
    Engine::World world;
};

TEST_P(OfferWallScreens, TheHomeButtonOpensThePopupAndItsInfoButtonTheOverlay) {
    AlmediaMainButton* button = AlmediaMainButton::Instance();
    ASSERT_NE(button, nullptr) << "made in the home buttons' panel";
    EXPECT_FALSE(button->Shown()) << "the offer wall is off by default";
    // Switched on: the button slides in on the next gate refresh.
    std::string error;
    // The override only supplies the settings. The button moves after eligibility is forced and
    // the gates are refreshed, and the second that follows leaves time for the slide.
    ASSERT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(kOn, error));
    AlmediaService::DebugForceEligible() = true;
    AlmediaService::DebugRefreshGates();
    world.StepFor(1.0);
    ASSERT_TRUE(button->Shown());
    Check("home");

    button->button->Press();
    world.StepFor(1.0);
    AlmediaPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(Impressions(), (std::vector<std::string>{"home_button"}));
    EXPECT_FALSE(popup->_closeButtonGroup->interactable) << "the close button waits 3 s";
    // One second has passed since the press, so this brings the total to 3.5 s, just beyond the 3
    // s wait. The check before it, at 1 s, falls well inside the wait.
    world.StepFor(2.5);
    EXPECT_TRUE(popup->_closeButtonGroup->interactable);
    Check("popup");

    popup->_infoButton->Press();
    world.StepFor(1.0);
    ASSERT_NE(AlmediaInfoPopup::Overlay(), nullptr);
    EXPECT_TRUE(AlmediaInfoPopup::Overlay()->IsOpen());
    EXPECT_TRUE(Lexora::Almedia::AlmediaInfoShown::HasBeenShown());
    Check("info");

    // The back key closes the overlay first, then the popup.
    Manager::UIManager::instance()->OnBackPressed();
    // Each back press gets its own time to play out. Checking that the popup is still shown after
    // the first press proves that one press does not close both layers.
    world.StepFor(1.0);
    EXPECT_FALSE(AlmediaInfoPopup::Overlay()->IsOpen());
    EXPECT_TRUE(popup->IsShown());
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);
    EXPECT_FALSE(popup->IsShown());
}

INSTANTIATE_TEST_SUITE_P(FourShapes, OfferWallScreens, ::testing::ValuesIn(kShapes),
                         CompositionTest::ShapeCaseName);

// The main scene of a player past the start level, the offer wall switched on and the SDK
// taken as eligible.
class OfferWallOnHome : public CompositionTest::WholeGameTest {
protected:
    // Builds the state in a fixed order: stored player, started game, settings override, forced
    // eligibility, gate refresh, and the key last. The closing second lets the home button arrive,
    // so tests may take it as shown from their first line.
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 20);
        Engine::PlayerPrefs::Save();
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
        std::string error;
        ASSERT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(kOn, error));
        AlmediaService::DebugForceEligible() = true;
        AlmediaService::DebugRefreshGates();
        // Keyed after the start, so no runner contacts the SDK; taps are forwarded.
        Lexora::Almedia::AlmediaIntegrationKeys::SetKeyForTests(&key);
        world.StepFor(1.0);
    }
    void TearDown() override {
        // The key was handed over by address, so it is withdrawn here, while the member it points
        // to still exists.
        Lexora::Almedia::AlmediaIntegrationKeys::SetKeyForTests(nullptr);
        Forget();
    }
    // Declared before the world because members are destroyed in reverse order: the string
    // outlives the world that may still use its address.
    const std::string key = kKey;
    Engine::World world;
};

// Two openings of the same popup: the first runs the whole reveal and measures its times, the
// second is closed halfway through.
TEST_F(OfferWallOnHome, TheCloseButtonWaitsAndThePiecesComeInOneAfterAnother) {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    // The task is kept instead of forgotten, because its result is checked further down.
    Engine::Task<bool> open = popups->OpenPopup(Manager::MenuType::AlmediaPopUp);
    world.Step();
    AlmediaPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Fatal on purpose: the code below indexes the pieces 0 to 2 without further checks.
    ASSERT_EQ(popup->_sequentialObjects.size(), 3u);
    // Times on the virtual clock from the popup's initialisation.
    ASSERT_TRUE(world.StepUntil([&] { return AlmediaPopup::OpenCount() == 1; }, 120));
    // Taken after the step in which the open count reached 1, so the measured times can be off by
    // about a frame. The 0.05 s tolerances below allow for that.
    const double start = Engine::Time::time();
    // Minus one means not seen yet. Only the first sighting is stored, so later frames cannot
    // overwrite a time.
    std::vector<double> shownAt(3, -1);
    double closeAt = -1;
    // The condition doubles as a recorder that runs as the world steps, and it ends the wait once
    // the close button works. The return value is not needed: if the button never became usable,
    // closeAt would stay at -1 and fail its check below.
    world.StepUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i)
                if (shownAt[i] < 0 && popup->_sequentialObjects[i]->ActiveSelf()) shownAt[i] = Engine::Time::time() - start;
            if (closeAt < 0 && popup->_closeButtonGroup->interactable) closeAt = Engine::Time::time() - start;
            return closeAt >= 0;
        },
        60 * 10);
    // The pieces come 0.35 s apart, counted from the opening: 0, 0.35 and 2 x 0.35 = 0.70.
    EXPECT_NEAR(shownAt[0], 0.0, 0.05);
    EXPECT_NEAR(shownAt[1], 0.35, 0.05);
    EXPECT_NEAR(shownAt[2], 0.70, 0.05);
    EXPECT_NEAR(closeAt, 3.0, 0.05);
    world.StepFor(0.3);
    EXPECT_NEAR(popup->_closeButtonGroup->alpha, 1.0f, 0.01f) << "faded in over 0.3 s";
    // The popup is still open here, so the task stands for the opening and not for the popup's
    // whole stay. Completion is asked first, so the result is not read from an unfinished task.
    EXPECT_TRUE(open.IsCompleted() && open.Result());
    // The back key closes it all the same.
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);
    EXPECT_FALSE(popup->IsShown());

    // Closed during the reveal: no further piece shows, the running scale stops where it is.
    Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::AlmediaPopUp));
    // The count runs on across openings, so the second one is recognised by 2 and not by 1.
    ASSERT_TRUE(world.StepUntil([&] { return AlmediaPopup::OpenCount() == 2; }, 120));
    // Half a second lies between the second piece at 0.35 s and the third at 0.70 s, so the close
    // lands in the middle of the reveal.
    world.StepFor(0.5);
    ASSERT_TRUE(popup->_sequentialObjects[1]->ActiveSelf());
    ASSERT_FALSE(popup->_sequentialObjects[2]->ActiveSelf());
    Engine::Tasks::Forget(popup->CloseScreen());
    // Read right after the close and before another step, so it is the scale at the moment of
    // closing. The next second runs to 1.5 s after the opening, well past the third piece's 0.70
    // s, and neither that piece nor this scale may change.
    const float scale = popup->_sequentialObjects[1]->transform()->localScale.x;
    world.StepFor(1.0);
    EXPECT_FALSE(popup->_sequentialObjects[2]->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->_sequentialObjects[1]->transform()->localScale.x, scale);
}

// The home button's label follows a language switch, including one made while home is covered
// and the button is out of view.
TEST_F(OfferWallOnHome, TheHomeButtonsLabelFollowsTheLanguage) {
    AlmediaMainButton* button = AlmediaMainButton::Instance();
    ASSERT_TRUE(button && button->Shown());
    EXPECT_EQ(button->label->GetText(), "Free Cash");
    auto* texts = Manager::LocalizationManager::instance().Get();
    texts->ChangeLanguage("de");
    world.StepFor(0.5);
    EXPECT_EQ(button->label->GetText(), "Gratis Geld");

    MainScreenManager::instance()->HideMainScreenButtons();
    world.StepFor(1.0);
    // The label last read the German text, so if it missed this switch it would still say "Gratis
    // Geld" once the buttons are back.
    texts->ChangeLanguage("ja");
    world.StepFor(0.5);
    MainScreenManager::instance()->ShowMainScreenButtons(false);
    world.StepFor(1.0);
    ASSERT_TRUE(button->Shown());
    EXPECT_EQ(button->label->GetText(), "無料キャッシュ");
}

TEST_F(OfferWallOnHome, TheHomeButtonFollowsTheStatusAndALinkedPlayerGoesStraightToThePartner) {
    AlmediaMainButton* button = AlmediaMainButton::Instance();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Shown());
    button->button->Press();
    world.StepFor(1.0);
    // Bound once and searched again at the end for an event sent later, so it has to be the live
    // list. Both searches call begin() and end() anew, since the list may have grown in between.
    const auto& events = Platform::AnalyticsService::Instance().Events();
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const Platform::AnalyticsEvent& e) { return e.name == AlmediaService::kEventHomeButtonClick && e.parameters.empty(); }),
              events.end());
    EXPECT_EQ(Impressions(), (std::vector<std::string>{"home_button"}));
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);

    // Linked while linked_active is off: the button leaves the column.
    std::string error;
    ASSERT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(
        R"({"unlinked_active":true,"linked_active":false,"start_level":10})", error));
    // Forced eligibility is dropped before the linked status is reported, and the refresh comes
    // after both, so the gates are worked out from the new settings and the new status together.
    AlmediaService::DebugForceEligible() = false;
    Platform::OfferWall::OfferWallSdk::Instance().ReportStatus(Lexora::Almedia::AlmediaStatus::Linked);
    AlmediaService::DebugRefreshGates();
    world.StepFor(1.0);
    EXPECT_FALSE(button->Shown());
    EXPECT_FLOAT_EQ(button->transform()->localScale.x, 0.0f);

    // Linked with linked_active on: back, and a tap engages the partner without the popup.
    ASSERT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(kOn, error));
    AlmediaService::DebugRefreshGates();
    world.StepFor(1.0);
    ASSERT_TRUE(button->Shown());
    // Comparing open counts also catches a popup that opened and closed again within the second,
    // which a look at whether it is shown now would miss.
    const int opens = AlmediaPopup::OpenCount();
    button->button->Press();
    world.StepFor(1.0);
    EXPECT_EQ(AlmediaPopup::OpenCount(), opens) << "no popup";
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const Platform::AnalyticsEvent& e) { return e.name == AlmediaService::kEventRpOpen; }),
              events.end());
}

// A player past the start level, signed in to the back end: the level end queues the wall
// last, the overlay opens over it once, the automated player closes both and goes on; the
// stand-in then reports a completed link, paid once, and a restart pays nothing more.
TEST(OfferWallGame, ALevelEndAutoShowsTheWallAndTheLinkRewardIsPaidOnceAcrossARestart) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    // Declared outside the two blocks below, so the restarted game talks to the same back end as
    // the first run.
    TestSupport::FakeBackend backend;
    Backend::Client::SetBackendRoot(backend.Url());
    // An account folder left by an earlier run is deleted, so the sign-in starts without it.
    std::filesystem::remove_all(std::filesystem::path(Engine::Application::DataDirectoryFromEnvironment()) /
                                Tarvo::Api::Core::TarvoApi::kAccountFolder);
    Engine::PlayerPrefs::DeleteAll();
    // The automated player completes one level on top of these 12, which gives the 13 in the log
    // lines checked below.
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 12);
    // The daily tasks' first-time screen, which would take this level end, was seen before.
    Engine::PlayerPrefs::SetInt(DailyTask::DailyTaskLocalInfoController::FIRST_TIME_JOIN_POPUP_LEVEL, 1);
    Engine::PlayerPrefs::Save();
    const std::string config = (std::filesystem::path(Engine::Application::DataDirectoryFromEnvironment()) / "offer_wall.json").string();
    {
        nlohmann::json doc;
        // The settings go in as a string, so the file holds JSON text inside a JSON value, and
        // dump() escapes the inner quotes.
        doc["almedia_config"] = kOn;
        doc["rate_screen_show_levels"] = "";
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before the game is pointed at it.
        std::ofstream(config, std::ios::trunc) << doc.dump();
    }
    ::setenv("LEXORA_REMOTE_CONFIG", config.c_str(), 1);
    ::setenv("LEXORA_ALMEDIA_KEY", kKey, 1);
    // Lives outside the blocks to carry the stored balance from the first run into the second.
    int coinsAfterLink = 0;
    {
        // The block is one run of the game: leaving it destroys the world, and the next block
        // starts a new one.
        Engine::World world;
        Engine::ScopedLogCapture log;
        // This state belongs to the process and not to the world, so it is reset at the start of
        // each run.
        Tarvo::Api::Core::TarvoApi::ResetForTests();
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        Board::AutoPlayer::Request(1);
        Game::RegisterScenes();
        world.LoadScene(Game::kStartupSceneIndex);
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; }));
        auto* player = CompositionTest::TheAutomatedPlayer(world, false);
        bool popupSeen = false, overlayOverPopup = false;
        ASSERT_TRUE(TestSupport::StepUntil(
            world,
            [&] {
                // Both flags latch, because the automated player has closed popup and overlay by
                // the time it is done. The overlay counts only in a frame where the popup is up
                // too.
                AlmediaPopup* popup = Popup();
                const bool up = popup && popup->IsShown();
                popupSeen = popupSeen || up;
                AlmediaInfoPopup* overlay = AlmediaInfoPopup::Overlay();
                overlayOverPopup = overlayOverPopup || (up && overlay && overlay->IsOpen());
                return player->IsDone();
            },
            300))
            << "the automated player gets past the wall";
        if (::testing::Test::HasFailure())
            for (const Engine::LogEntry& entry : log.Sink().Entries()) std::printf("log: %s\n", entry.message.c_str());
        EXPECT_TRUE(popupSeen);
        EXPECT_TRUE(overlayOverPopup) << "the how-it-works overlay opens over the first level-end popup";
        EXPECT_TRUE(log.Contains("[Almedia] Level-end auto-show enqueued (completed levels 13)."));
        EXPECT_TRUE(log.Contains("[Almedia] Level-end auto-show recorded (completed levels 13)."));
        EXPECT_EQ(Impressions(), (std::vector<std::string>{"level_end"}));
        EXPECT_TRUE(Lexora::Almedia::AlmediaPopupScheduler::LoadState().FirstShowDone);
        ASSERT_TRUE(AlmediaService::InitializedFingerprint().has_value()) << "signed in and the SDK initialised";

        GameDataController* data = GameDataController::instance().Get();
        // Read after the level end is over, so coins from the level are already in and the
        // difference below is the link reward alone.
        const int before = data->CoinCredit;
        Platform::OfferWall::OfferWallSdk::Instance().CompleteLink("2026-03-02T10:00:00Z");
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return data->CoinCredit != before; }));
        // The wait above ends at the first change of the balance. This extra second gives a second
        // payment time to show up before the exact sum is checked.
        world.StepFor(1.0);
        EXPECT_EQ(data->CoinCredit, before + 25);
        coinsAfterLink = Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0);
        EXPECT_EQ(coinsAfterLink, before + 25) << "stored";
    }
    Engine::PlayerPrefs::ReloadForTests();
    {
        Engine::World world;
        // A fresh capture, so the message awaited below has to come from this run and not from the
        // first.
        Engine::ScopedLogCapture log;
        Tarvo::Api::Core::TarvoApi::ResetForTests();
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        Game::RegisterScenes();
        world.LoadScene(Game::kStartupSceneIndex);
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; }));
        ASSERT_TRUE(TestSupport::StepUntil(world, [] { return AlmediaService::InitializedFingerprint().has_value(); }));
        // Checked before the link is reported again, so a payment made by the restart itself would
        // show here, apart from one caused by the second report.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsAfterLink);
        Platform::OfferWall::OfferWallSdk::Instance().CompleteLink("again");
        // Waiting for this message proves the second report was handled. Without it, an unchanged
        // balance could simply mean that nothing had arrived yet.
        EXPECT_TRUE(TestSupport::StepUntil(world, [&] { return log.Contains("[Almedia] Link reward already granted; nothing to pay."); }));
        world.StepFor(1.0);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsAfterLink);
        Tarvo::Api::Core::TarvoApi::ResetForTests();
    }
    ::unsetenv("LEXORA_REMOTE_CONFIG");
    ::unsetenv("LEXORA_ALMEDIA_KEY");
    // The back end address, the serializer defaults and the preferences are shared by the whole
    // process, so they are put back for the tests that run after this one.
    Backend::Client::SetBackendRoot("");
    Backend::Model::SerializerSettings::SetDefaults({});
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
