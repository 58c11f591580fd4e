// The review panel on the level end and the feedback screen over it, with the level-end
// screen's managers and a scripted game server: when the reasons load, what a like sends and
// when, and the reason rows with their word and text panels, the back key and the submit.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/Text.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/feedback/FeedbackPanels.h"
#include "game/screens/feedback/FeedbackScreenManager.h"
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"
#include "tests/game/puzzle/dictionary/ScriptedGameServer.h"
#include "tests/game/screens/level_end/LevelEndScene.h"

#include <gtest/gtest.h>

namespace {

using namespace TarvoStudio::FeedbackSystem;
using Client = TestSupport::ScriptedNakamaClient;
using Manager::MenuType;

constexpr const char* kOptions = R"({"feedback_options":{"options":{
    "words":"Strange words","boring":"Boring","other":"Something else"},
    "options_type":{"select_words_key":["words"],"text_words_key":["other"]}}})";

class FeedbackScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        scene = LevelEndTest::MakeLevelEndScene();
        nakama = Engine::GameObject::Create("NakamaManager")->AddComponent<TarvoStudio::Auth::NakamaManager>();
        client = std::make_shared<Client>();
        client->script = [this](const Client::Call& call) {
            if (call.id == "get_feedback_options_rpc") return Client::Reply{optionsFail ? Client::Kind::Fail : Client::Kind::Answer, kOptions};
            return Client::Reply{sendFails ? Client::Kind::Fail : Client::Kind::Answer, sendFails ? "server refused" : "{}"};
        };
        nakama->SetClient(client);
        // The connection's own handlers (the socket's keep-alive) stay out of these tests: the
        // scripted server has no socket.
        nakama->SetEnabled(false);
        Puzzle puzzle;
        for (const char16_t* word : {u"KALEM", u"SU", u"ÇİÇEK"}) puzzle.puzzleWords.push_back({0, 0, word, true});
        PuzzleMetaData::instance()->currentPuzzle = std::make_shared<Puzzle>(puzzle);
        AddFeedbackScreenManager(Engine::GameObject::Create("FeedbackScreenManager"));
        screen = FeedbackScreenManager::instance().Get();
        review = screen->reviewPanelInLevelEnd.Get();
        ASSERT_NE(review, nullptr);
        // The review panel lives on the level-end screen, shown as at a level end.
        world.StepFrames(3);
        scene.screen->_canvasGroup->gameObject()->SetActive(true);
        scene.data->HighestPuzzleIndex = 11;
    }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    void LoadOptions() {
        screen->InitFeedbackOptions();
        world.StepFrames(3);
        ASSERT_TRUE(screen->FeedbackOptionsInitialized);
    }
    int Calls(const std::string& id) const {
        return static_cast<int>(std::count_if(client->calls.begin(), client->calls.end(), [&](const Client::Call& c) { return c.id == id; }));
    }
    // The rows in display order: boring, other, words.
    FeedbackOptionController* Row(size_t i) {
        return screen->feedbackOptionsPanelController->feedbackOptionManager->feedbackOptionControllers.at(i).Get();
    }
    void OpenWithDislike() {
        review->ShowScreen();
        world.StepFor(0.3);
        review->dontLikeButton->Press();
        world.StepFor(1.2);
        ASSERT_TRUE(screen->IsOpen());
    }
    void Back() {
        scene.ui->OnBackPressed();
        world.StepFor(1.1);  // a handled back press rests the key for a second
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    LevelEndTest::LevelEndScene scene;
    TarvoStudio::Auth::NakamaManager* nakama = nullptr;
    std::shared_ptr<Client> client;
    FeedbackScreenManager* screen = nullptr;
    ReviewPanelInLevelEnd* review = nullptr;
    bool optionsFail = false;
    bool sendFails = false;
};

TEST_F(FeedbackScreenTest, ReasonsLoadAtAConnectionUntilOneLoadSucceededAndAgainAtEachLanguageChange) {
    optionsFail = true;
    nakama->OnConnectionSuccess.Invoke();
    world.StepFrames(3);
    EXPECT_EQ(Calls("get_feedback_options_rpc"), 1);
    EXPECT_FALSE(screen->FeedbackOptionsInitialized) << "a failed load leaves the reasons unloaded";
    // Not loaded at this level end: the panel stays hidden and asks for them.
    review->ShowScreen();
    world.StepFrames(3);
    EXPECT_FALSE(review->IsShown());
    EXPECT_EQ(Calls("get_feedback_options_rpc"), 2);

    optionsFail = false;
    nakama->OnConnectionSuccess.Invoke();
    world.StepFrames(3);
    EXPECT_TRUE(screen->FeedbackOptionsInitialized);
    EXPECT_EQ(client->calls.back().payload, R"({"lang":"en"})");
    nakama->OnConnectionSuccess.Invoke();
    world.StepFrames(3);
    EXPECT_EQ(Calls("get_feedback_options_rpc"), 3) << "a later connection does not load them again";
    // The next level end shows the panel.
    review->ShowScreen();
    world.StepFor(0.3);
    EXPECT_TRUE(review->IsShown());
    EXPECT_FLOAT_EQ(review->panelCanvasGroup->alpha, 1);

    Manager::LocalizationManager::instance()->language = "de";
    Manager::LocalizationManager::LanguageChanged().Invoke("de");
    world.StepFrames(3);
    EXPECT_EQ(Calls("get_feedback_options_rpc"), 4);
    EXPECT_EQ(client->calls.back().payload, R"({"lang":"de"})");
}

TEST_F(FeedbackScreenTest, ALikeSendsOneAnswerTwoSecondsAfterTheTapAndThanksThePlayer) {
    LoadOptions();
    review->ShowScreen();
    world.StepFor(0.3);
    review->likeButton->Press();
    review->likeButton->Press();  // the buttons are off from the first tap
    review->dontLikeButton->Press();
    world.StepFor(1.95);
    EXPECT_EQ(Calls("send_feedback_response_rpc"), 0);
    EXPECT_FALSE(screen->IsOpen());
    world.StepFor(0.1);
    ASSERT_EQ(Calls("send_feedback_response_rpc"), 1);
    EXPECT_EQ(client->calls.back().payload, R"({"level":12,"lang":"en","feedback":{"like":true}})");
    EXPECT_EQ(review->thanksPanelText->GetText(), "Thank you! Glad you liked it.");
    EXPECT_FLOAT_EQ(review->askingPanelCanvasGroup->alpha, 0);
    EXPECT_EQ(review->thanksUIParticle->Plays(), 1);
    world.StepFor(3);
    EXPECT_EQ(Calls("send_feedback_response_rpc"), 1);
    EXPECT_FALSE(review->likeButton->IsInteractable());
}

TEST_F(FeedbackScreenTest, ALikeNamesTheLevelOfTheTapWhenNextIsPressedDuringItsAnimation) {
    LoadOptions();
    review->ShowScreen();
    world.StepFor(0.3);
    review->likeButton->Press();
    world.StepFor(0.5);
    // Next: the counter is read back from storage and the level end goes.
    scene.data->HighestPuzzleIndex = 12;
    scene.screen->_canvasGroup->gameObject()->SetActive(false);
    world.StepFor(2.0);
    ASSERT_EQ(Calls("send_feedback_response_rpc"), 1);
    EXPECT_EQ(client->calls.back().payload, R"({"level":12,"lang":"en","feedback":{"like":true}})");
}

TEST_F(FeedbackScreenTest, DetailPanelsOpenOnSelectKeepOrDropTheirDetailAndTheBackKeyClosesTheTopOne) {
    LoadOptions();
    OpenWithDislike();
    EXPECT_EQ(scene.ui->ActiveMenu(), MenuType::FeedbackPanel);
    EXPECT_FALSE(screen->submitButton->IsInteractable());
    ASSERT_EQ(Row(0)->feedbackOption.first, "boring");
    ASSERT_EQ(Row(2)->feedbackOption.first, "words");

    // A word reason opens its panel at once; words are kept in the order picked.
    Row(2)->CheckMarkButton->Press();
    world.StepFor(0.6);
    SelectWordsPanelController* words = screen->selectWordsPanelController.Get();
    ASSERT_TRUE(words->IsShown());
    EXPECT_EQ(scene.ui->ActiveMenu(), MenuType::FeedbackSelectWordsPanel);
    EXPECT_EQ(words->infoText->GetText(), "Strange words: which words?");
    ASSERT_EQ(words->feedbackSelectWordControllers.size(), 3u);
    words->feedbackSelectWordControllers[2]->SelectButton->Press();
    words->feedbackSelectWordControllers[0]->SelectButton->Press();
    words->confirmButton->Press();
    world.StepFor(0.6);
    EXPECT_TRUE(Row(2)->isSelected);
    EXPECT_EQ(Row(2)->selectedWords, (std::vector<std::string>{"ÇİÇEK", "KALEM"}));
    EXPECT_TRUE(screen->submitButton->IsInteractable());
    // Opened again it shows the earlier choice; the back key cancels it: unselected, cleared.
    Row(2)->ChangeButton->Press();
    world.StepFor(0.6);
    EXPECT_TRUE(words->feedbackSelectWordControllers[0]->isSelected);
    EXPECT_FALSE(words->feedbackSelectWordControllers[1]->isSelected);
    Back();
    EXPECT_FALSE(words->IsShown());
    EXPECT_FALSE(Row(2)->isSelected);
    EXPECT_TRUE(Row(2)->selectedWords.empty());
    EXPECT_FALSE(screen->submitButton->IsInteractable());
    EXPECT_TRUE(screen->IsOpen());
    // Confirmed with no word picked, the reason stays with an empty list.
    Row(2)->CheckMarkButton->Press();
    world.StepFor(0.6);
    words->confirmButton->Press();
    world.StepFor(0.6);
    EXPECT_TRUE(Row(2)->isSelected);

    // A text reason confirmed empty is dropped like a cancel; with text it keeps it.
    WriteTextPanelController* text = screen->writeTextPanelController.Get();
    Row(1)->CheckMarkButton->Press();
    world.StepFor(0.6);
    ASSERT_TRUE(text->IsShown());
    EXPECT_EQ(scene.ui->ActiveMenu(), MenuType::FeedbackWriteTextPanel);
    text->confirmButton->Press();
    world.StepFor(0.6);
    EXPECT_FALSE(Row(1)->isSelected);
    Row(1)->CheckMarkButton->Press();
    world.StepFor(0.6);
    text->inputField->SetText("too slow");
    text->confirmButton->Press();
    world.StepFor(0.6);
    EXPECT_EQ(Row(1)->selectedText, "too slow");
    Row(1)->ChangeButton->Press();
    world.StepFor(0.6);
    EXPECT_EQ(text->inputField->text(), "too slow");
    text->confirmButton->Press();
    world.StepFor(0.6);
    Row(0)->CheckMarkButton->Press();

    sendFails = true;
    screen->submitButton->Press();
    world.StepFor(2.5);
    EXPECT_FALSE(screen->IsOpen());
    ASSERT_EQ(Calls("send_feedback_response_rpc"), 1);
    EXPECT_EQ(client->calls.back().payload,
              R"({"level":12,"lang":"en","feedback":{"dont_like":true,"boring":true,"other":true,"other_detail":"too slow","words":true,"words_detail":[]}})");
    // The failure is logged without what the player wrote.
    EXPECT_TRUE(log.Contains("SendFeedbackResponse():-----error: server refused", Engine::LogLevel::Error));
    for (const Engine::LogEntry& entry : log.Sink().Entries()) EXPECT_EQ(entry.message.find("too slow"), std::string::npos) << entry.message;
    // The screen's entry is gone, and the panel thanks the player.
    for (MenuType menu : scene.ui->activeMenuNavigationStackString()) EXPECT_NE(menu, MenuType::FeedbackPanel);
    EXPECT_EQ(review->thanksPanelText->GetText(), "Thank you for your feedback!");
    EXPECT_FALSE(review->likeButton->IsInteractable());
}

TEST_F(FeedbackScreenTest, ACancelledScreenSendsNothingAndThePanelAsksAgain) {
    LoadOptions();
    OpenWithDislike();
    Row(0)->CheckMarkButton->Press();
    Back();  // the screen itself: no detail panel is up
    world.StepFor(0.5);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(screen->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(Calls("send_feedback_response_rpc"), 0);
    EXPECT_TRUE(review->IsShown());
    EXPECT_TRUE(review->likeButton->IsInteractable());
    EXPECT_TRUE(review->dontLikeButton->IsInteractable());
    // Opened again, nothing of the earlier choice is left.
    review->dontLikeButton->Press();
    world.StepFor(1.2);
    EXPECT_FALSE(Row(0)->isSelected);
    EXPECT_FALSE(screen->submitButton->IsInteractable());
    screen->closeButton->Press();
    world.StepFor(1.2);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(Calls("send_feedback_response_rpc"), 0);
}

}  // namespace
