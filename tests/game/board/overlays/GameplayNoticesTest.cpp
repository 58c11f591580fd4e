/*
 * Plays the gameplay notices against simulated time and reads their positions, colours, opacity
 * and texts at chosen moments. One object carries both the short in-game notice and the longer
 * unlock notice, and each check depends on the total time stepped since the notice was shown. The
 * last test makes saves fail and recover to see which notice the player gets.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

class GameplayNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("GameplayNotices");
        AddGameplayNotices(object);
        notices = object->GetComponent<InGameNotificationManager>();
        unlock = object->GetComponent<GameplayFeatureUnlockController>();
    }
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s is 76.8 frames and runs 77. A step of
        // 1/128 s is exact in binary, so long runs gather no rounding drift.
        const int frames = static_cast<int>(seconds * 128 + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 128);
    }
    float NoticeY() const { return notices->rectTransform->AnchoredPosition().y; }
    Engine::World world;
    InGameNotificationManager* notices = nullptr;
    GameplayFeatureUnlockController* unlock = nullptr;
};

TEST_F(GameplayNoticesTest, TheInGameNoticeStaysTwoSecondsAndIsGoneAfterThreeAndAQuarter) {
    notices->ShowPanel("The tournament has ended!", NotiType::Info);
    EXPECT_EQ(notices->text->GetText(), "The tournament has ended!");
    RunFor(0.6);
    EXPECT_NEAR(NoticeY(), notices->showingYPosition, 0.5);
    EXPECT_NEAR(notices->canvasGroup->alpha, 1, 1e-3);
    RunFor(1.8);  // 2.4 s: still shown
    EXPECT_NEAR(NoticeY(), notices->showingYPosition, 0.5);
    RunFor(0.5);  // 2.9 s: on its way out
    // A larger y than the shown position means the panel leaves upwards.
    EXPECT_GT(NoticeY(), notices->showingYPosition);
    RunFor(0.15);  // 3.05 s
    EXPECT_NEAR(NoticeY(), notices->hidingYPosition, 0.5);
    EXPECT_GT(notices->canvasGroup->alpha, 0.f);  // the fade started 0.25 s after the slide
    RunFor(0.25);  // 3.3 s
    EXPECT_NEAR(notices->canvasGroup->alpha, 0, 1e-3);
}

TEST_F(GameplayNoticesTest, ANewNoticeRestartsFromTheTopWithItsOwnTextAndColour) {
    notices->ShowPanel("first", NotiType::Info);
    RunFor(1.0);
    notices->ShowPanel("second", NotiType::Error);
    // No frame has run since the second call, so the panel must jump back to its hidden position
    // within ShowPanel itself, although the first notice was fully shown by then.
    EXPECT_NEAR(NoticeY(), notices->hidingYPosition, 0.5);
    EXPECT_EQ(notices->text->GetText(), "second");
    EXPECT_EQ(notices->panelImage->color, notices->errorColor);
    // An unlisted type falls back to the info colour. Following an error notice, this also shows
    // that the colour is set anew for each notice and not carried over.
    notices->ShowPanel("third", static_cast<NotiType>(7));
    EXPECT_EQ(notices->panelImage->color, notices->infoColor);
    notices->ShowPanel("fourth", NotiType::Warning);
    EXPECT_EQ(notices->panelImage->color, notices->warningColor);
}

TEST_F(GameplayNoticesTest, TheUnlockNoticeOpensSwapsItsLinesAndFolds) {
    unlock->InitAndShowNotification("Home/trophy.svg", "The leaderboard is now open!", "Check it out from the main menu.");
    EXPECT_EQ(unlock->icon->sprite, "Home/trophy.svg");
    RunFor(1.6);  // open, first line shown
    EXPECT_NEAR(unlock->mainContainer->AnchoredPosition().x, unlock->mainContainerX, 0.5);
    // The long part is 850 wide when open and folds back to 170 at the end.
    EXPECT_NEAR(unlock->longPart->SizeDelta().x, 850, 0.5);
    EXPECT_NEAR(unlock->infoText1->color.a, 1, 1e-3);
    RunFor(1.7);  // 3.3 s: the second line has taken its place
    // Despite the X in its name, infoText1XUp is a height: the first line moves up to it while the
    // second settles at 0.
    EXPECT_NEAR(unlock->infoText1->rectTransform()->AnchoredPosition().y, unlock->infoText1XUp, 0.5);
    EXPECT_NEAR(unlock->infoText2->rectTransform()->AnchoredPosition().y, 0, 0.5);
    EXPECT_TRUE(unlock->IsPlaying());
    RunFor(2.35);  // 5.65 s
    EXPECT_FALSE(unlock->IsPlaying());
    EXPECT_NEAR(unlock->icon->transform()->localScale.x, 0, 1e-3);
    EXPECT_NEAR(unlock->longPart->SizeDelta().x, 170, 0.5);
    EXPECT_TRUE(unlock->particleImage->ActiveSelf());  // until the next reset
}

TEST(RotateScriptTest, TurnsWhileEnabledAndStopsWhenDisabled) {
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::Create("Spinner", nullptr, false);
    object->AddComponent<RotateScript>();
    object->SetActive(true);
    for (int i = 0; i < 64; ++i) world.Step(1.0 / 128);  // 0.5 s: 0.4 s of turning
    const float turned = object->transform()->localRotationZ;
    // 144 degrees in 0.4 s is a full turn per second, or about 2.8 degrees a frame, so the
    // tolerance of 4 allows for one frame more or less.
    EXPECT_NEAR(turned, 144, 4);
    object->SetActive(false);
    for (int i = 0; i < 64; ++i) world.Step(1.0 / 128);
    EXPECT_FLOAT_EQ(object->transform()->localRotationZ, turned);
}

// A disk that fills up while the game plays: the player hears once that progress cannot be
// saved, however often the saves are tried again, and once more when saving works again.
TEST_F(GameplayNoticesTest, ThePlayerIsToldOnceWhenProgressCannotBeSavedAndAgainWhenItCan) {
    // The process-wide store keeps its file open through this disk after the test.
    static PrefsTest::FullDisk& disk = *new PrefsTest::FullDisk;
    // The disk outlives the test, so a repeated run has to make it writable again first.
    disk.full = false;
    world.App().persistentDataPath = PrefsTest::FreshDir().string();
    auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    texts->ChangeLanguage("en");
    const std::string cannotSave = texts->GetLocalizedValue(SaveStateNotice::kCannotSaveKey);
    const std::string savedAgain = texts->GetLocalizedValue(SaveStateNotice::kSavedAgainKey);
    // Pinning the English texts keeps the later comparisons from passing on two equally wrong
    // lookups, such as a missing key.
    ASSERT_EQ(cannotSave, "Progress cannot be saved right now");
    ASSERT_EQ(savedAgain, "Progress is being saved again");
    auto step = [this](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 128 + 0.5); ++i) {
            world.Step(1.0 / 128);
            // Waiting after each frame ties the outcome of a save to simulated time, not to how
            // fast the real write happens to be.
            Engine::PlayerPrefs::WaitForSaves();
        }
    };
    // Cleared so that a text left from elsewhere cannot pass for a notice.
    notices->text->SetText("");
    Engine::PlayerPrefs::SetInt("level", 5);
    step(2);
    EXPECT_EQ(notices->text->GetText(), "") << "nothing to say while saving works";

    disk.full = true;
    Engine::PlayerPrefs::SetInt("level", 6);
    step(1.5);
    EXPECT_EQ(notices->text->GetText(), cannotSave);
    EXPECT_EQ(notices->panelImage->color, notices->errorColor);
    step(20);  // several more tries, all failing
    EXPECT_GT(disk.writesRefused.load(), 1);
    // A notice is gone after about 3.3 s, so the first one has long left. One repeated within the
    // last seconds would still hold the panel away from its hidden position.
    EXPECT_NEAR(NoticeY(), notices->hidingYPosition, 0.5) << "told once, not on every try";

    disk.full = false;
    // Nothing is set again here: the recovery has to come from a later try of the save that
    // failed.
    step(31);
    EXPECT_FALSE(Engine::PlayerPrefs::SavesFailing());
    EXPECT_EQ(notices->text->GetText(), savedAgain);
    EXPECT_EQ(notices->panelImage->color, notices->infoColor);
    // The 6 was set while the disk was full, so finding it stored shows the refused value was kept
    // and written later, not lost.
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt("level"), 6);
}

}  // namespace
