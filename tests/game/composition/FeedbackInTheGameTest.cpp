// Level feedback in the whole game against the fake game server: the reasons come with the
// connection, the automated player passes the review panel on its way through a level end, and
// a player who did not like a level ticks reasons through the pointer, picks words, writes a
// line and submits: the server gets the exact answer. The level end, the feedback screen and
// its two panels are looked at in a phone and a tablet shape, upright and sideways.

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/online/feedback/FeedbackOptions.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/feedback/FeedbackPanels.h"
#include "game/screens/feedback/FeedbackScreenManager.h"
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/OnlineGame.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LayoutCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace TarvoStudio::FeedbackSystem;
using TestSupport::StepUntil;

constexpr int kCompleted = 40;

using CompositionTest::Shape;

class FeedbackInTheGameTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        CompositionTest::PointTheGameAtTheFakeServer();
        fake.SetFeedbackOptions("en", nlohmann::json::parse(R"({
            "options":{"too_hard":"Too hard","boring":"Boring","strange_words":"Strange words","other":"Something else"},
            "options_type":{"select_words_key":["strange_words"],"text_words_key":["other"]}})"));
    }
    void TearDown() override {
        fake.ClearFeedbackOptions();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }

    void Tap(Engine::World& world, Engine::Button* button) {
        CompositionTest::Tap(world, button);
        world.StepFor(0.7);  // a panel's slide
    }
    void Look(Engine::World& world, const std::string& name) {
        TestSupport::CheckLayoutAndKeepFrame(world, "feedback-" + name + "-" + CompositionTest::ShapeName(GetParam()));
    }

    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
};

TEST_P(FeedbackInTheGameTest, TheAutomatedPlayerPassesThePanelAndADislikeReachesTheServerWithTheExactAnswer) {
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, kCompleted);
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    Engine::PlayerPrefs::Save();
    Engine::World world;
    CompositionTest::InstallAWednesdayForTheLiveEvents();
    Engine::Screen::SetSize(GetParam().width, GetParam().height);
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    Board::AutoPlayer::Request(2);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    ASSERT_TRUE(StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; }));
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);
    // The reasons come with the connection, before the first level ends.
    player->SetEnabled(false);
    ASSERT_TRUE(StepUntil(world, [] {
        auto screen = FeedbackScreenManager::instance();
        return screen && screen->FeedbackOptionsInitialized;
    }, 30));
    FeedbackScreenManager* screen = FeedbackScreenManager::instance().Get();
    ReviewPanelInLevelEnd* review = screen->reviewPanelInLevelEnd.Get();
    EXPECT_EQ(screen->feedbackOptions.Options->begin()->first, "boring");

    // The first level end: the automated player goes on to Next with the panel up. The second:
    // the player's own hand.
    int completed = 0;
    auto token = Manager::GameManager::LevelCompleted().Subscribe([&](int, PuzzleType) {
        if (++completed == 2) player->SetEnabled(false);
    });
    int shownAtLevelEnds = 0;
    bool wasShown = false;
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(world, [&] {
        if (review->IsShown() && !wasShown) ++shownAtLevelEnds;
        wasShown = review->IsShown();
        return completed == 2 && review->IsShown();
    }, 240)) << "level ends passed " << player->PassedLevelEnds() << ", panel shown " << shownAtLevelEnds;
    EXPECT_EQ(player->PassedLevelEnds(), 1);
    EXPECT_EQ(shownAtLevelEnds, 2);
    EXPECT_TRUE(fake.FeedbackPosts().empty()) << "the automated player answers nothing";
    Engine::Input::SimulatePointerUp(0, 0);
    world.StepFor(1.0);
    Look(world, "level-end");

    Tap(world, review->dontLikeButton.Get());
    world.StepFor(1.0);
    ASSERT_TRUE(screen->IsOpen());
    Look(world, "reasons");
    auto row = [&](const std::string& key) -> FeedbackOptionController* {
        for (const auto& r : screen->feedbackOptionsPanelController->feedbackOptionManager->feedbackOptionControllers)
            if (r && r->feedbackOption.first == key) return r.Get();
        return nullptr;
    };
    ASSERT_NE(row("other"), nullptr);

    // A line for "Something else", typed into the text panel.
    Tap(world, row("other")->CheckMarkButton.Get());
    WriteTextPanelController* text = screen->writeTextPanelController.Get();
    ASSERT_TRUE(text->IsShown());
    Engine::Input::SimulateTextInput("The \"hint\" was wrong");
    world.Step();
    Look(world, "text-panel");
    Tap(world, text->confirmButton.Get());
    EXPECT_EQ(row("other")->selectedText, "The \"hint\" was wrong");

    // Two of the level's words, the second one first.
    const std::vector<PuzzleWord>& words = PuzzleMetaData::instance()->currentPuzzle->puzzleWords;
    ASSERT_GE(words.size(), 2u);
    Tap(world, row("strange_words")->CheckMarkButton.Get());
    SelectWordsPanelController* wordPanel = screen->selectWordsPanelController.Get();
    ASSERT_TRUE(wordPanel->IsShown());
    ASSERT_EQ(wordPanel->feedbackSelectWordControllers.size(), words.size());
    Tap(world, wordPanel->feedbackSelectWordControllers[1]->SelectButton.Get());
    Tap(world, wordPanel->feedbackSelectWordControllers[0]->SelectButton.Get());
    Look(world, "word-panel");
    Tap(world, wordPanel->confirmButton.Get());
    Tap(world, row("boring")->CheckMarkButton.Get());
    ASSERT_TRUE(screen->submitButton->IsInteractable());
    Tap(world, screen->submitButton.Get());

    ASSERT_TRUE(StepUntil(world, [&] { return fake.FeedbackPosts().size() == 1; }, 20));
    const std::string first = Engine::Strings::ToUtf8(words[0].word), second = Engine::Strings::ToUtf8(words[1].word);
    EXPECT_EQ(fake.FeedbackPosts()[0], "{\"level\":" + std::to_string(kCompleted + 2) +
                                           ",\"lang\":\"en\",\"feedback\":{\"dont_like\":true,\"boring\":true,\"other\":true,"
                                           "\"other_detail\":\"The \\\"hint\\\" was wrong\",\"strange_words\":true,"
                                           "\"strange_words_detail\":[\"" + second + "\",\"" + first + "\"]}}");
    world.StepFor(2.5);
    // The screen closes on the server's answer, which its thread brings in real time.
    EXPECT_TRUE(StepUntil(world, [&] { return !screen->IsOpen(); }));
    EXPECT_EQ(review->thanksPanelText->GetText(), "Thank you for your feedback!");
    Look(world, "thanks");
}

INSTANTIATE_TEST_SUITE_P(Shapes, FeedbackInTheGameTest,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

}  // namespace
