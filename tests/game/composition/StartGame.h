#pragma once
// The start of the whole game in a test, step by step: the screen shapes tests draw at, the
// stored state of a player some levels in (with SeenScreens.h) and the remote values, the load
// of the first scene up to the main scene and to home with the start wheel closed (on the fake
// servers too), the automated player the start hands a level to, and taps through the pointer
// input. WholeGameTest is the fixture of a test that starts the game and undoes what a start
// leaves behind; RestartableGameTest, of one that starts it again on a new world.

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace CompositionTest {

struct Shape {
    int width, height;
};

// "720x1280": how frames and test cases name a shape.
inline std::string ShapeName(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }
inline std::string ShapeCaseName(const ::testing::TestParamInfo<Shape>& info) { return ShapeName(info.param); }

// A phone and a tablet, each upright and sideways.
inline auto PhoneAndTabletShapes() {
    return ::testing::Values(Shape{720, 1280}, Shape{1280, 720}, Shape{1536, 2048}, Shape{2048, 1536});
}

// The home screen's first-time tutorials (the daily puzzle's and the profile button's) seen.
inline void StoreHomeTutorialsSeen() {
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 1);
}

// The remote values the game reads at its start: `json`, kept as `file` in the data folder.
inline void UseRemoteValues(const std::string& file, const std::string& json) {
    const std::string config = (std::filesystem::path(Engine::Application::persistentDataPath()) / file).string();
    std::ofstream(config, std::ios::trunc) << json;
    ::setenv("LEXORA_REMOTE_CONFIG", config.c_str(), 1);
}

// A fresh stored state of a player past the daily puzzle's level (StorePlayerPastTheDailyPuzzle),
// on the daily puzzle's day of 10 May 2026 whatever the machine's calendar says.
inline void StorePlayerPastTheDailyPuzzleOnItsDay() {
    Engine::PlayerPrefs::DeleteAll();
    DailyPuzzle::FrameDailyPuzzlePiecesStateManager::SetTodayForTests(Engine::DateTime{2026, 5, 10, 12, 0, 0});
    StorePlayerPastTheDailyPuzzle();
}

// Loads the game's first scene, consent given, with the automated player asked for
// `autoplayLevels` levels when that is 0 or more.
inline void LoadTheGame(Engine::World& world, int autoplayLevels = -1) {
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    if (autoplayLevels >= 0) Board::AutoPlayer::Request(autoplayLevels);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
}

// Loads the game and steps it until the main scene is active.
inline ::testing::AssertionResult StartTheMainScene(Engine::World& world, int autoplayLevels = -1) {
    LoadTheGame(world, autoplayLevels);
    if (!world.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 600))
        return ::testing::AssertionFailure() << "the main scene never came";
    return ::testing::AssertionSuccess();
}

// Loads the game and steps it to home, past the start wheel and the offers it queues (unless
// `closeOffers` is false).
inline ::testing::AssertionResult StartAtHome(Engine::World& world, bool closeOffers = true) {
    ::testing::AssertionResult started = StartTheMainScene(world);
    if (!started) return started;
    return CloseTheStartWheel(world, nullptr, closeOffers);
}

// Steps a game loaded on the fake servers to home, past the start wheel and the offers it
// queues, and on until `ready` says the answers its start waits for have come (`what`, when not).
// What another thread answers is waited for on the wall clock.
inline ::testing::AssertionResult ReachHomeOnline(Engine::World& world, const std::function<bool()>& ready, const char* what) {
    if (!TestSupport::StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; }))
        return ::testing::AssertionFailure() << "no main scene";
    if (auto closed = CloseTheStartWheel(world); !closed) return closed;
    if (!TestSupport::StepUntil(world, ready, 30)) return ::testing::AssertionFailure() << what;
    return ::testing::AssertionSuccess();
}

// The automated player the main scene has made, a frame after the scene came; it plays on
// past the levels asked for unless `quitWhenDone`.
inline Board::AutoPlayer* TheAutomatedPlayer(Engine::World& world, bool quitWhenDone) {
    world.Step();
    Engine::GameObject* object = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
    if (!object) return nullptr;
    auto* player = object->GetComponent<Board::AutoPlayer>();
    if (!quitWhenDone) player->quitWhenDone = false;
    return player;
}

// A Monday morning in Berlin for the live events (a week's window is open, a day's tasks
// include finishing levels), whatever day the test runs on.
inline ::testing::AssertionResult InstallAMondayMorningInBerlin() {
    const auto zone = LiveEvents::LiveEventTimeZone::FromId("Europe/Berlin");
    if (!zone) return ::testing::AssertionFailure() << "no Europe/Berlin time zone";
    LiveEvents::LiveEventClock::Install([] { return Engine::DateTime(2026, 3, 2, 8, 0, 0, 0, Engine::DateTimeKind::Utc); }, *zone);
    return ::testing::AssertionSuccess();
}

// The live events on a Wednesday at noon (UTC, in the device's time zone), on from there as the
// wall clock goes, whatever day the test runs on: a Thursday starts the week's avatar event,
// whose popups a test of another screen's flow does not expect.
inline void InstallAWednesdayForTheLiveEvents() {
    const auto since = std::chrono::steady_clock::now();
    LiveEvents::LiveEventClock::Install(
        [since] {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
            return Engine::DateTime(2026, 12, 30, 12, 0, 0, 0, Engine::DateTimeKind::Utc)
                .AddMilliseconds(static_cast<double>(elapsed.count()));
        },
        LiveEvents::LiveEventTimeZone::System());
}

inline Engine::Vector2 Centre(const Engine::Transform* transform) {
    const auto c = static_cast<const Engine::RectTransform*>(transform)->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Where a piece lies on the screen, whichever way its corners run.
inline Engine::Rect ScreenRect(const Engine::Transform* transform) {
    const auto c = static_cast<const Engine::RectTransform*>(transform)->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// A tap through the pointer input at `at`, the finger down for `frames` frames and up for as many.
inline void Tap(Engine::World& world, Engine::Vector2 at, int frames = 1) {
    Engine::Input::SimulatePointerDown(at.x, at.y);
    world.StepFrames(frames);
    Engine::Input::SimulatePointerUp(at.x, at.y);
    world.StepFrames(frames);
}

// A tap at the centre of `target`'s rectangle.
inline void Tap(Engine::World& world, const Engine::Component* target) {
    ASSERT_NE(target, nullptr);
    Tap(world, Centre(target->transform()));
}

// A new player's stored state, in `language` (none: the game detects one) with `completed`
// levels done; the rest of a test's state follows before the start saves it.
inline void StorePlayer(const char* language, int completed) {
    Engine::PlayerPrefs::DeleteAll();
    if (language) Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, language);
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completed);
}

// Saves the stored state and starts the game on a new world at a screen shape, up to the main
// scene; the world before it, if any, ends first.
inline ::testing::AssertionResult StartOnANewWorld(std::unique_ptr<Engine::World>& world, int width, int height) {
    Engine::PlayerPrefs::Save();
    world.reset();  // one world at a time
    world = std::make_unique<Engine::World>();
    Engine::Screen::SetSize(width, height);
    return StartTheMainScene(*world);
}

// A start of the whole game on a fresh world, from a stored state a few levels in (the language,
// the completed levels, the home tutorials seen), at a screen shape, up to home with the start
// wheel closed.
inline ::testing::AssertionResult StartTheGame(std::unique_ptr<Engine::World>& world, const char* language, int completed,
                                               int width, int height) {
    StorePlayer(language, completed);
    StoreHomeTutorialsSeen();
    ::testing::AssertionResult started = StartOnANewWorld(world, width, height);
    if (!started) return started;
    ::testing::AssertionResult home = CloseTheStartWheel(*world);
    if (!home) return home;
    world->StepFor(1.0);
    return ::testing::AssertionSuccess();
}

// The fixture of a test that starts the whole game: the network services stay on the machine,
// and after each test the stored state, the daily puzzle's and the live events' clocks and the
// screen's size are back as they were before it.
class WholeGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestSupport::KeepNetworkServicesOnTheMachine(); }
    void TearDown() override { Forget(); }
    static void Forget() {
        DailyPuzzle::FrameDailyPuzzlePiecesStateManager::SetTodayForTests(std::nullopt);
        LiveEvents::LiveEventClock::Reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

// The same for a test that may start the game more than once, each time on a new world: the
// last world ends before the stored state is forgotten, so nothing it stores on its way out
// outlives the test.
class RestartableGameTest : public WholeGameTest {
protected:
    void TearDown() override {
        world.reset();
        Forget();
    }
    void Tap(const Engine::Component* target) { CompositionTest::Tap(*world, target); }

    std::unique_ptr<Engine::World> world;
};

}  // namespace CompositionTest
