// The pictures a level shows behind its board are read before that level's first frame needs
// them: the first level's while the start and home screens show, the next section's (its first
// level's background and the transition's cover) while the level end shows. The renderer here
// is the window's software one, drawing every frame.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CompositingRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ScreenManager::SectionTransitionScreenManager;

// Plays one real level in the whole game and records, frame by frame, whether a background was
// already in the texture library when it first appeared. The test body fills the sprite names,
// then drives everything through StepUntil and Step. Step samples the library before it advances
// the world and compares the sample with what the world shows afterwards. The assertions at the
// end read only what Step recorded, so frames advanced by other means would go unseen.
class BackgroundsReadAheadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestSupport::KeepNetworkServicesOnTheMachine(); }
    // The renderer goes before the world it was drawing, and the prefs are wiped last, so nothing
    // stored while the world shuts down reaches another test.
    void TearDown() override {
        renderer_.reset();
        world_.reset();
        Engine::PlayerPrefs::DeleteAll();
    }

    // What the gameplay background shows and whether the renderer held it before this frame.
    struct Shown {
        std::string sprite;
        bool heldBefore = false;
    };

    // The library is sampled before the world moves because the frame that shows a picture may
    // itself load it; asked afterwards, a late read would look the same as an early one.
    void Step() {
        Engine::TextureLibrary& textures = renderer_->Textures();
        const bool heldFirst = textures.Holds(firstLevel_), heldNext = textures.Holds(nextLevel_);
        const bool coverAsked = textures.Holds(cover_) || textures.IsPreloading(cover_);
        world_->Step(1.0 / 20);
        auto game = Manager::GameManager::instance();
        Engine::SpriteRenderer* background = game ? game->gameplaySpriteRenderer.Get() : nullptr;
        const std::string sprite = background && background->gameObject()->ActiveInHierarchy() ? background->sprite : "";
        // Recorded only when the visible sprite changes, so a background hidden and shown again
        // adds no entry. A sprite that is neither of the two expected ones counts as not held.
        if (!sprite.empty() && (shown_.empty() || shown_.back().sprite != sprite))
            shown_.push_back({sprite, sprite == firstLevel_ ? heldFirst : sprite == nextLevel_ && heldNext});
        auto transition = SectionTransitionScreenManager::instance();
        // Latched on the first frame the transition leaves Hidden. For the cover a read still in
        // progress is enough, whereas the backgrounds must already be held.
        if (transition && transition->CurrentPhase() != SectionTransitionScreenManager::Phase::Hidden && !sawTransition_) {
            sawTransition_ = true;
            coverAskedBeforeTransition_ = coverAsked;
        }
    }
    // Seconds are simulated at 20 steps each, so 240 allows 4800 steps. Running out of them is
    // silent, which is why the callers assert the outcome afterwards.
    template <typename Pred>
    void StepUntil(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20) && !done(); ++i) Step();
    }

    // Declared ahead of the renderer that draws through it, so it is destroyed after it.
    Engine::CompositingRenderer backend_{2};
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::FrameRenderer> renderer_;
    std::string firstLevel_, nextLevel_, cover_;
    std::vector<Shown> shown_;
    bool sawTransition_ = false, coverAskedBeforeTransition_ = false;
};

TEST_F(BackgroundsReadAheadTest, TheNextSectionsBackgroundIsReadBeforeItsLevelStarts) {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    // Level 8, the last of its section: its level end leads through the section transition.
    constexpr int kLevelIndex = 7;
    // The index counts from zero, so 7 is level 8. It is stored before the scene loads so that the
    // game starts from it.
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, kLevelIndex);
    Engine::PlayerPrefs::Save();
    world_ = std::make_unique<Engine::World>();
    Engine::Screen::SetSize(270, 480);
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    renderer_ = std::make_unique<Engine::FrameRenderer>(backend_, nullptr);
    const int section = GameDataController::getBGSectionIndex(kLevelIndex);
    const int nextSection = GameDataController::getBGSectionIndex(kLevelIndex + 1);
    // With both levels in one section there would be no transition and no second background to
    // observe.
    ASSERT_NE(section, nextSection);
    firstLevel_ = Manager::GameManager::PackagedGameplayBackground(section);
    cover_ = Lexora::RemoteBackgroundDownloadManager::PackagedBackgroundSprite(nextSection);
    Game::RegisterScenes();
    world_->LoadScene(Game::kStartupSceneIndex);
    StepUntil([&] { return world_->ActiveScene().Name() == "Main"; }, 10);
    ASSERT_EQ(world_->ActiveScene().Name(), "Main");
    // The section pictures are known once the main scene is there.
    firstLevel_ = Manager::GameManager::PackagedGameplayBackground(section);
    // Set before the level is played, since Step can only match the next background by this name.
    nextLevel_ = Manager::GameManager::PackagedGameplayBackground(nextSection);
    ASSERT_NE(firstLevel_, nextLevel_);

    auto* player = Engine::GameObject::Create(Board::AutoPlayer::kObjectName)->AddComponent<Board::AutoPlayer>();
    player->levelsToPlay = 1;
    // The game has to keep running after the level end, because the second background appears only
    // when the following level opens.
    player->quitWhenDone = false;
    // Passing the level end is not enough: the wait also needs the second recorded background.
    StepUntil([&] { return player->PassedLevelEnds() >= 1 && shown_.size() >= 2; }, 240);
    ASSERT_EQ(player->PassedLevelEnds(), 1) << "the level was played through its level end";
    ASSERT_TRUE(sawTransition_) << "the level end went through the section transition";
    EXPECT_TRUE(coverAskedBeforeTransition_) << "the cover was asked for while the level end showed";
    EXPECT_TRUE(renderer_->Textures().Holds(cover_));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].sprite, firstLevel_);
    EXPECT_TRUE(shown_[0].heldBefore) << "the first level's background was read before it started";
    EXPECT_EQ(shown_[1].sprite, nextLevel_);
    EXPECT_TRUE(shown_[1].heldBefore) << "the next section's background was read before its level started";
}

}  // namespace
