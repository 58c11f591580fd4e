// The window draws only what changed from frame to frame; over a session of the main screens
// (the start, the daily wheel spinning, the home screen, a level played by swipes with letters
// flying to the grid, its level end, the section transition's cover flights and the next
// level) every frame drawn that way must equal the frame drawn whole, pixel for pixel.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CompositingRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The whole frame is drawn every few frames to compare with; the tracked one draws every frame,
// as its changes build on the frame before. The session runs frames of a twentieth of a second,
// so that it passes through the screens in fewer frames; what changes between two frames is
// then more. (The frame length is given to each step: the game's start sets its own target
// frame rate, which a step without one would follow.)
constexpr int kCompareEvery = 3;
constexpr int kFramesPerSecond = 20;

class DamageTrackingSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestSupport::KeepNetworkServicesOnTheMachine(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    void Step() {
        ++frame_;
        whole_->enabled = frame_ % kCompareEvery == 0;
        world_->Step(1.0 / kFramesPerSecond);
        if (auto transition = ScreenManager::SectionTransitionScreenManager::instance())
            sawTransition_ = sawTransition_ ||
                             transition->CurrentPhase() == ScreenManager::SectionTransitionScreenManager::Phase::Returning;
        if (!whole_->enabled) return;
        ++compared_;
        const Engine::PixelBuffer& a = trackedBackend_.Frame();
        const Engine::PixelBuffer& b = wholeBackend_.Frame();
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << "frame " << frame_ << " at " << x << "," << y;
    }
    template <typename Pred>
    void StepUntil(Pred done, double seconds) {
        const int frames = static_cast<int>(seconds * kFramesPerSecond);
        for (int i = 0; i < frames && !done() && !HasFatalFailure(); ++i) Step();
    }
    void StepFor(double seconds) { StepUntil([] { return false; }, seconds); }

    TestSupport::ScreenshotFonts fonts_;
    Engine::CompositingRenderer trackedBackend_{2}, wholeBackend_{2};
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::FrameRenderer> tracked_, whole_;
    int frame_ = 0, compared_ = 0;
    bool sawTransition_ = false;
};

TEST_F(DamageTrackingSessionTest, FramesDrawnByChangeEqualFramesDrawnWholeOverTheMainScreens) {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    // Level 8, the last of its section: its level end leads through the section transition.
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
    Engine::PlayerPrefs::Save();
    wholeBackend_.trackDamage = false;
    world_ = std::make_unique<Engine::World>();
    Engine::Screen::SetSize(270, 480);
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    tracked_ = std::make_unique<Engine::FrameRenderer>(trackedBackend_, fonts_.Library());
    whole_ = std::make_unique<Engine::FrameRenderer>(wholeBackend_, fonts_.Library());
    // Pictures shown larger are made in the frame that shows them, by both: the whole frames are
    // drawn only every few frames, so the two would otherwise take them in at different frames.
    tracked_->Textures().rasterizeAtOnce = whole_->Textures().rasterizeAtOnce = true;
    Game::RegisterScenes();
    world_->LoadScene(Game::kStartupSceneIndex);

    StepUntil([&] { return world_->ActiveScene().Name() == "Main"; }, 10);
    StepUntil([] {
        auto home = Manager::MainScreenManager::instance();
        return home && home->IsStartDone();
    }, 60);
    ASSERT_FALSE(HasFatalFailure());
    StepUntil([] { return CompositionTest::StartWheelOpen(); }, 2);
    ASSERT_TRUE(CompositionTest::StartWheelOpen()) << "a returning player's start opens the wheel";
    auto spinButton = [] {
        auto* screen = static_cast<ScreenManager::SpinWheelScreen*>(CompositionTest::StartWheel());
        auto* wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
        Engine::Button* button = wheel ? wheel->spinButton.Get() : nullptr;
        return button && button->IsInteractable() ? button : nullptr;
    };
    StepUntil([&] { return spinButton() != nullptr; }, 3);
    ASSERT_NE(spinButton(), nullptr);
    spinButton()->Press();
    StepFor(4);
    if (CompositionTest::StartWheelOpen()) CompositionTest::StartWheel()->closeButton->Press();
    StepUntil([] { return !CompositionTest::StartWheelOpen(); }, 10);
    StepFor(2);  // the home screen's own animations

    auto* player = Engine::GameObject::Create(Board::AutoPlayer::kObjectName)->AddComponent<Board::AutoPlayer>();
    player->levelsToPlay = 1;
    player->quitWhenDone = false;
    // The level end also shows the daily-task screen of a first level end while the tasks run.
    StepUntil([&] { return player->PassedLevelEnds() >= 1; }, 120);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(player->PassedLevelEnds(), 1) << "the level was played through its level end";
    EXPECT_GT(player->Swipes(), 0);
    EXPECT_TRUE(sawTransition_) << "the level end went through the section transition";
    StepFor(1);
    EXPECT_GT(compared_, 50);

    tracked_.reset();
    whole_.reset();
    world_.reset();
}

}  // namespace
