// The dictionary screen: opening and paging, the list request followed by single requests for
// the words it missed, the waiting and not-found texts, escaping, and the slide and fade with
// the back entry and the board lock around them.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/Wiring.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/DictionaryScreenManager.h"
#include "game/puzzle/dictionary/LegacyDictionaryManager.h"
#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using Response = TarvoWordMeaningsProviderResponse;
using ResponseMulti = TarvoWordMeaningsProviderResponseMulti;
using ScreenManager::DictionaryScreenManager;

// SetUp stores these as the translations of "wait" and "not_found", so a test can tell a pending
// word from one without a meaning.
constexpr const char* kWait = "Bekleyin...";
constexpr const char* kNotFound = "Anlam yok";

// A meanings provider whose answers the test gives, in any order.
class ScriptedProvider : public WordMeaningsProviderBase {
public:
    // Requests are recorded in the order they come. The n-th entry of multiAnswers settles the
    // n-th list request, while single requests are settled by their word.
    std::vector<std::vector<std::u16string>> multiCalls;
    std::vector<std::u16string> singleCalls;
    std::vector<Engine::TaskCompletionSource<std::optional<ResponseMulti>>> multiAnswers;
    std::map<std::u16string, Engine::TaskCompletionSource<std::optional<Response>>> singleAnswers;

    Engine::Task<std::optional<Response>> GetMeaningsAsync(std::u16string word) override {
        singleCalls.push_back(word);
        // The first request for a word creates its source, and a repeated one gets a task from the
        // same source. A word that was never asked therefore has no entry to answer.
        return singleAnswers[word].Task();
    }
    Engine::Task<std::optional<ResponseMulti>> GetMeaningsMultiAsync(std::vector<std::u16string> words) override {
        multiCalls.push_back(words);
        multiAnswers.emplace_back();
        return multiAnswers.back().Task();
    }
};

Response Found(std::u16string word, std::vector<std::string> definitions) {
    Response r;
    r.Succes = true;
    r.Word = std::move(word);
    r.Definitions = std::move(definitions);
    return r;
}

// Builds the dictionary screen together with the systems it touches: texts, dictionary, back
// stack, grid and plate. Requests stay pending until a test settles them through AnswerList or
// AnswerWord, so answers can be placed before, between or after paging, closing and destroying.
class DictionaryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::WireModules();
        providerId_ = Engine::Resources::AddProvider(
            "screentest/", [](std::string_view) -> std::optional<std::string> { return std::string("ANT\nCAT\nDOG"); });
        auto* localization =
            Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        localization->language = "en";
        localization->translations["wait"] = kWait;
        localization->translations["not_found"] = kNotFound;

        provider_ = std::make_shared<ScriptedProvider>();
        // Created inactive and switched on only after dictionaryInfos is filled, so the component
        // does not wake up with an empty map.
        Engine::GameObject* dictionaryObject = Engine::GameObject::Create("DictionaryManager", nullptr, false);
        auto* dictionary = dictionaryObject->AddComponent<Lexora::DictionaryManager>();
        // Only English gets a meanings provider. The German entry has none, and the test for a
        // language without meanings depends on that.
        dictionary->dictionaryInfos = {
            {"en", std::make_shared<DictionaryInfoAsset>("English", "screentest/en/words", provider_)},
            {"de", std::make_shared<DictionaryInfoAsset>("German", "screentest/de/words")},
        };
        dictionaryObject->SetActive(true);
        Tarvo::Utilities::ThreadDispatcher::Init();

        ui_ = Engine::GameObject::Create("UIManager")->AddComponent<Manager::UIManager>();
        grid_ = Engine::GameObject::Create("GridSystem")->AddComponent<GridSystem>();
        plate_ = Engine::GameObject::Create("PlateSystem")->AddComponent<PlateSystem>();

        ScreenManager::CreateDictionaryScreen();
        screen_ = DictionaryScreenManager::instance().Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use screen_
        // without checking it again.
        ASSERT_NE(screen_, nullptr);
        world_.Step();
    }
    // Resource providers are registered outside the world and do not go away with it, so this one
    // is removed by its id.
    void TearDown() override { Engine::Resources::RemoveProvider(providerId_); }

    std::string WordShown() const { return screen_->wordText->GetText(); }
    std::string DefinitionShown() const { return screen_->definitionText->GetText(); }
    // Reads the button's own flag, not whether it can be seen, so it gives an answer right after
    // OpenScreen, while the screen's object is still inactive.
    bool Shown(const Engine::Ref<Engine::Button>& button) const { return button->gameObject()->ActiveSelf(); }
    std::vector<float> DotAlphas() const {
        std::vector<float> alphas;
        for (const auto& dot : screen_->dots) alphas.push_back(dot->color.a);
        return alphas;
    }
    // The call index counts list requests from the start of the test. at() throws when the screen
    // has not asked that often, so answering also proves that the request was made.
    void AnswerList(std::optional<ResponseMulti> answer, size_t call = 0) {
        provider_->multiAnswers.at(call).SetResult(std::move(answer));
    }
    // Throws when the word has not been asked on its own, so a test that answers a word also
    // checks that the single request went out.
    void AnswerWord(const std::u16string& word, std::optional<Response> answer) {
        provider_->singleAnswers.at(word).SetResult(std::move(answer));
    }
    // The list counts as successful even when it is empty. Words missing from it are then asked
    // one by one, which does not happen when the list fails as a whole.
    static ResponseMulti List(std::vector<Response> results) {
        ResponseMulti multi;
        multi.Succes = true;
        multi.TarvoWordMeaningsProviderResponses = std::move(results);
        return multi;
    }

    // Declared first, so the world exists before the other members and is destroyed after them;
    // the raw pointers below lead to objects living in it.
    Engine::World world_;
    Engine::ScopedLogCapture log_;
    int providerId_ = 0;
    std::shared_ptr<ScriptedProvider> provider_;
    DictionaryScreenManager* screen_ = nullptr;
    // Locked means that both the grid and the plate refuse input, and free means that both accept
    // it. The two are not opposites: with only one system blocked both checks fail, so a
    // half-released board is noticed.
    bool BoardLocked() const { return !grid_->IsClickEnabled() && plate_->IsPlateBlocked(); }
    bool BoardFree() const { return grid_->IsClickEnabled() && !plate_->IsPlateBlocked(); }
    size_t BackEntries() const { return ui_->backButtonNavigationStack().size(); }

    Manager::UIManager* ui_ = nullptr;
    GridSystem* grid_ = nullptr;
    PlateSystem* plate_ = nullptr;
};

TEST_F(DictionaryScreenTest, StartsHiddenWithThePanelAboveTheScreen) {
    EXPECT_FALSE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(screen_->canvasGroup->alpha, 0);
    // The hidden panel waits one full screen height up; opening slides it down to 0 and closing
    // takes it back here.
    EXPECT_EQ(screen_->innerPanel->AnchoredPosition().y, static_cast<float>(Engine::Screen::Height()));
    EXPECT_FALSE(screen_->IsOpen());
}

TEST_F(DictionaryScreenTest, OpeningShowsTheFirstWordInOrderWithArrowsAndDots) {
    screen_->OpenScreen({u"DOG", u"CAT", u"ANT"});
    // The words come in as DOG, CAT, ANT and are sorted before anything else uses them. These
    // checks run without a world step, so the texts, arrows, dots, back entry, board lock and list
    // request must all be in place when OpenScreen returns; only the appearance is delayed.
    EXPECT_EQ(screen_->definitionWords, (std::vector<std::u16string>{u"ANT", u"CAT", u"DOG"}));
    EXPECT_EQ(WordShown(), "ANT\n");
    EXPECT_EQ(DefinitionShown(), kWait);
    EXPECT_FALSE(Shown(screen_->leftButton));
    EXPECT_TRUE(Shown(screen_->rightButton));
    EXPECT_EQ(DotAlphas(), (std::vector<float>{1, 0.3f, 0.3f}));
    EXPECT_EQ(BackEntries(), 1u);
    EXPECT_EQ(ui_->ActiveMenu(), Manager::MenuType::DictionaryScreen);
    EXPECT_TRUE(BoardLocked());
    ASSERT_EQ(provider_->multiCalls.size(), 1u);
    EXPECT_EQ(provider_->multiCalls[0], screen_->definitionWords);
    EXPECT_TRUE(log_.Contains("RequestMeaningsAsync:ANT,CAT,DOG", Engine::LogLevel::Info));

    // After the short wait the screen comes up above the popups and slides in.
    EXPECT_FALSE(screen_->canvasGroup->gameObject()->ActiveSelf());
    world_.StepFor(0.02);
    EXPECT_TRUE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(screen_->canvasGroup->blocksRaycasts);
    // This order holds only while the screen is up. The back key test checks that the canvas gets
    // its own order back after the fade.
    EXPECT_EQ(screen_->canvas->sortingOrder, 121);
    world_.StepFor(0.6);
    EXPECT_FLOAT_EQ(screen_->canvasGroup->alpha, 1);
    EXPECT_NEAR(screen_->innerPanel->AnchoredPosition().y, 0, 1e-3);
    // The dots of the last opening are gone.
    EXPECT_EQ(screen_->dotsContainer->ChildCount(), 3u);
}

TEST_F(DictionaryScreenTest, OneWordShowsNoDotsAndNoArrows) {
    screen_->OpenScreen({u"CAT"});
    EXPECT_TRUE(screen_->dots.empty());
    EXPECT_FALSE(Shown(screen_->leftButton));
    EXPECT_FALSE(Shown(screen_->rightButton));
    // Calls the handler directly, past the hidden button, so the handler itself has to stop at the
    // last word.
    screen_->OnClickRightButton();  // nothing to page to
    EXPECT_EQ(WordShown(), "CAT\n");
}

TEST_F(DictionaryScreenTest, PagingMovesTheDotAndHidesTheArrowAtEachEnd) {
    screen_->OpenScreen({u"DOG", u"CAT", u"ANT"});
    world_.StepFor(0.6);  // the arrows take clicks once the screen is up
    screen_->rightButton->Press();
    EXPECT_EQ(WordShown(), "CAT\n");
    EXPECT_TRUE(Shown(screen_->leftButton));
    EXPECT_TRUE(Shown(screen_->rightButton));
    world_.StepFor(0.25);
    // The dot that was paged away from settles at 0.35, not at the 0.3 the dots start with. DOG's
    // dot has not been visited yet and still reads 0.3; after the visit below it reads 0.35 too.
    EXPECT_THAT(DotAlphas(), ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{0.35f, 1, 0.3f}));
    screen_->rightButton->Press();
    EXPECT_EQ(WordShown(), "DOG\n");
    EXPECT_FALSE(Shown(screen_->rightButton));
    EXPECT_TRUE(Shown(screen_->leftButton));
    // Two presses without a world step between them: the word and the arrows change at once, and
    // only the dots need time for their fade.
    screen_->leftButton->Press();
    screen_->leftButton->Press();
    EXPECT_EQ(WordShown(), "ANT\n");
    EXPECT_FALSE(Shown(screen_->leftButton));
    EXPECT_TRUE(Shown(screen_->rightButton));
    world_.StepFor(0.25);
    EXPECT_THAT(DotAlphas(), ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{1, 0.35f, 0.35f}));
}

TEST_F(DictionaryScreenTest, TheWordsTheListMissedAreAskedOneByOne) {
    screen_->OpenScreen({u"DOG", u"CAT", u"ANT"});
    // The list as a whole succeeds while CAT's own entry does not, so CAT alone is asked again and
    // the other two keep their texts.
    AnswerList(List({Found(u"ANT", {"a small insect"}), Found(u"DOG", {"a pet"}),
                     Response{false, std::string("unknown"), u"CAT", std::nullopt}}));
    // No world step is needed here: the text on show changes while the list answer is being
    // delivered.
    EXPECT_EQ(DefinitionShown(), "<b>1.</b> a small insect\n");
    ASSERT_EQ(provider_->singleCalls, (std::vector<std::u16string>{u"CAT"}));
    EXPECT_TRUE(log_.Contains("noMeaningWords:CAT", Engine::LogLevel::Info));
    EXPECT_TRUE(log_.Contains("Handling no means word:CAT", Engine::LogLevel::Info));

    // The user pages to CAT and away; the answer fills CAT's text in a later frame.
    screen_->OnClickRightButton();
    EXPECT_EQ(DefinitionShown(), kWait);
    screen_->OnClickRightButton();
    AnswerWord(u"CAT", Found(u"CAT", {"a cat", "a jazz player"}));
    EXPECT_TRUE(log_.Contains("Sonuc dondu CAT:", Engine::LogLevel::Info));
    world_.Step();
    screen_->OnClickLeftButton();
    // Definitions are numbered from 1, and each one ends in a line break.
    EXPECT_EQ(DefinitionShown(), "<b>1.</b> a cat\n<b>2.</b> a jazz player\n");
}

TEST_F(DictionaryScreenTest, AWordWithoutMeaningShowsTheNotFoundText) {
    screen_->OpenScreen({u"CAT"});
    // A successful but empty list leaves CAT open, which leads to the single request answered on
    // the next line.
    AnswerList(List({}));
    AnswerWord(u"CAT", Response{false, std::nullopt, u"CAT", std::nullopt});
    world_.Step();
    EXPECT_EQ(DefinitionShown(), kNotFound);
}

TEST_F(DictionaryScreenTest, AWordRequestWithoutAnswerShowsTheNotFoundText) {
    screen_->OpenScreen({u"CAT"});
    AnswerList(List({}));
    // Here the task completes without any value, unlike the unsuccessful answer in the test above;
    // both must end in the same text.
    AnswerWord(u"CAT", std::nullopt);
    world_.StepFrames(2);
    EXPECT_EQ(DefinitionShown(), kNotFound);
}

// Offline or on a server error the words read as not found; nothing is asked word by word.
TEST_F(DictionaryScreenTest, NoListAnswerOrAnUnsuccessfulOneShowsEveryWordNotFound) {
    screen_->OpenScreen({u"CAT", u"DOG"});
    AnswerList(std::nullopt);
    world_.StepFor(0.7);
    EXPECT_EQ(DefinitionShown(), kNotFound);
    screen_->OnClickRightButton();
    EXPECT_EQ(DefinitionShown(), kNotFound);
    EXPECT_TRUE(screen_->IsOpen());
    EXPECT_TRUE(provider_->singleCalls.empty());

    // CAT's own entry is a good one, but the flag of the whole list outweighs it and the
    // definition is not used.
    ResponseMulti failed = List({Found(u"CAT", {"x"})});
    failed.Succes = false;
    screen_->OpenScreen({u"CAT", u"DOG"});
    // Opening again while the screen was up sent a second list request, so this answer goes to
    // call 1.
    AnswerList(failed, 1);
    EXPECT_EQ(DefinitionShown(), kNotFound);
    EXPECT_TRUE(provider_->singleCalls.empty());
}

// A look-up that never answers gives up after its time, keeping what did arrive.
TEST_F(DictionaryScreenTest, ALookUpThatNeverAnswersTimesOutWithTheNotFoundText) {
    screen_->OpenScreen({u"CAT", u"DOG"});
    AnswerList(List({Found(u"CAT", {"a cat"})}));
    // No world time passes between opening and the list answer, so DOG's single request starts at
    // time 0 as well. One second before the limit it still waits, and the 1.5 s below go half a
    // second past the limit.
    world_.StepFor(DictionaryScreenManager::kMeaningTimeoutSeconds - 1);
    screen_->OnClickRightButton();
    EXPECT_EQ(DefinitionShown(), kWait);
    world_.StepFor(1.5);
    EXPECT_EQ(DefinitionShown(), kNotFound);
    screen_->OnClickLeftButton();
    EXPECT_EQ(DefinitionShown(), "<b>1.</b> a cat\n");
}


TEST_F(DictionaryScreenTest, DefinitionsFromTheServerAreShownExactlyAsWritten) {
    screen_->OpenScreen({u"CAT"});
    AnswerList(List({Found(u"CAT", {"<b>bold</b> & <color=red>red", "plain"})}));
    // The definition that holds tags is wrapped in noparse, so they show up as text and do not
    // style the label, while the plain one stays bare. The wrapper is itself a tag, so StripTags
    // on the next line gives back the server's own wording.
    EXPECT_EQ(DefinitionShown(), "<b>1.</b> <noparse><b>bold</b> & <color=red>red</noparse>\n<b>2.</b> plain\n");
    EXPECT_EQ(Engine::RichText::StripTags(DefinitionShown()), "1. <b>bold</b> & <color=red>red\n2. plain\n");
    // A successful answer without definitions gives an empty text, not a number with nothing
    // behind it.
    EXPECT_EQ(DictionaryScreenManager::StylizeDefinition(Response{true, std::nullopt, u"CAT", std::nullopt}), "");
}

TEST_F(DictionaryScreenTest, AnAnswerForAnotherWordIsFiledButNeverShown) {
    screen_->OpenScreen({u"CAT"});
    // The answer is stored under the word it names. CAT still has no text of its own, so it stays
    // on the waiting text and is asked singly.
    AnswerList(List({Found(u"CATS", {"many cats"})}));
    EXPECT_EQ(DefinitionShown(), kWait);
    EXPECT_EQ(screen_->definitions.count(u"CATS"), 1u);
    ASSERT_EQ(provider_->singleCalls, (std::vector<std::u16string>{u"CAT"}));
}

TEST_F(DictionaryScreenTest, TheBackKeyClosesItAndTheBoardIsFreeOnlyAfterTheFade) {
    screen_->OpenScreen({u"CAT", u"DOG"});
    world_.StepFor(0.6);
    ASSERT_EQ(BackEntries(), 1u);
    // The press takes away the entry that the opening added, and with the stack empty the active
    // menu is the main menu again.
    ui_->OnBackPressed();
    EXPECT_EQ(BackEntries(), 0u);
    EXPECT_EQ(ui_->ActiveMenu(), Manager::MenuType::MainMenu);
    EXPECT_FALSE(screen_->IsOpen());
    // IsOpen is false from the moment of closing, but after 0.4 s the fade is still running and
    // the board stays locked. At 0.6 s it is over and the board is released, so IsOpen alone does
    // not tell whether the board can be used.
    world_.StepFor(0.4);
    EXPECT_TRUE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(BoardLocked());
    world_.StepFor(0.2);
    EXPECT_FALSE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(BoardFree());
    EXPECT_EQ(screen_->canvas->sortingOrder, screen_->canvasSortingOrder);
    // Gives the line above its meaning: if the canvas had used 121 from the start, finding its own
    // order again would prove nothing.
    EXPECT_NE(screen_->canvasSortingOrder, 121);
    EXPECT_NEAR(screen_->innerPanel->AnchoredPosition().y, Engine::Screen::Height(), 1e-3);

    // An answer that arrives after the close still fills the definitions.
    AnswerList(List({Found(u"CAT", {"a cat"})}));
    EXPECT_EQ(screen_->definitions.at(u"CAT"), "<b>1.</b> a cat\n");
}

TEST_F(DictionaryScreenTest, TheCloseButtonsCloseTheScreen) {
    screen_->OpenScreen({u"CAT"});
    world_.StepFor(0.6);
    screen_->outerCloseButton->Press();
    EXPECT_FALSE(screen_->IsOpen());
    EXPECT_EQ(BackEntries(), 0u);
    screen_->closeButton->Press();  // already closing: nothing more
    world_.StepFor(0.6);
    EXPECT_TRUE(BoardFree());
}

TEST_F(DictionaryScreenTest, OpeningAgainWhileClosingKeepsTheScreenUp) {
    screen_->OpenScreen({u"CAT"});
    world_.StepFor(0.6);
    screen_->CloseScreen();
    // 0.3 s lies within the closing fade, which the back key test finds still running at 0.4 s.
    world_.StepFor(0.3);
    screen_->OpenScreen({u"DOG"});
    // A full second is longer than the rest of the old closing. Had the new opening not cancelled
    // it, its end would hide the screen and release the board here.
    world_.StepFor(1.0);
    EXPECT_TRUE(screen_->IsOpen());
    EXPECT_TRUE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(screen_->canvasGroup->alpha, 1);
    EXPECT_EQ(WordShown(), "DOG\n");
    // The closing removed the first entry and the second opening added one, so exactly one is left
    // for the back key.
    EXPECT_EQ(BackEntries(), 1u);
    EXPECT_TRUE(BoardLocked());
}

TEST_F(DictionaryScreenTest, ClosingDuringTheOpeningWaitKeepsTheScreenDown) {
    screen_->OpenScreen({u"CAT"});
    // No world step has run yet, so the short wait of the opening is still pending. When it runs
    // out during the second below, it must not bring up a screen that has been closed.
    screen_->CloseScreen();
    world_.StepFor(1.0);
    EXPECT_FALSE(screen_->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(BackEntries(), 0u);
    EXPECT_TRUE(BoardFree());
}

TEST_F(DictionaryScreenTest, NothingOpensInALanguageWithoutMeanings) {
    // Raises the event itself without going through the localization manager. The dictionary
    // switches to the German entry, which has no provider.
    Manager::LocalizationManager::LanguageChanged().Invoke("de");
    EXPECT_FALSE(screen_->HasMeaningProvider());
    screen_->OpenScreen({u"CAT"});
    EXPECT_FALSE(screen_->IsOpen());
    // A refused opening must leave nothing behind: a back entry or a board lock would have no open
    // screen whose closing could take it away.
    EXPECT_EQ(BackEntries(), 0u);
    EXPECT_TRUE(BoardFree());
    EXPECT_TRUE(provider_->multiCalls.empty());
}

TEST_F(DictionaryScreenTest, AnEmptyListOpensNothing) {
    screen_->OpenScreen({});
    EXPECT_FALSE(screen_->IsOpen());
    EXPECT_EQ(BackEntries(), 0u);
    EXPECT_TRUE(log_.Contains("OpenScreen with no words", Engine::LogLevel::Warning));
}

TEST_F(DictionaryScreenTest, TheScreenDestroyedWithRequestsInFlightIsSafe) {
    screen_->OpenScreen({u"CAT", u"DOG"});
    // The empty list turns both words into single requests, which are therefore pending when the
    // screen is destroyed.
    AnswerList(List({}));
    Engine::GameObject::Destroy(screen_->gameObject());
    world_.Step();
    // From here on screen_ points to a destroyed component, so the rest of the test does not use
    // it and asks instance() at the end. Both an answer with a value and one without must arrive
    // without reaching the screen.
    AnswerWord(u"CAT", Found(u"CAT", {"a cat"}));
    AnswerWord(u"DOG", std::nullopt);
    world_.StepFrames(2);
    EXPECT_EQ(DictionaryScreenManager::instance().Get(), nullptr);
}

TEST_F(DictionaryScreenTest, ATappedWordLinkOpensTheScreenOnThatWord) {
    Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("ExtraWordsCanvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* list = Engine::GameObject::CreateWith<Engine::RectTransform>("ExtraWords", canvas);
    static_cast<Engine::RectTransform*>(list->transform())->SetSizeDelta({800, 200});
    auto* text = list->AddComponent<Engine::Text>();
    text->SetText("<link=EMU>EMU</link>");
    auto* links = list->AddComponent<Util::OpenExtraWordLinks>();
    // Lets the new objects start and the text be laid out before the character corners are read.
    world_.Step();
    auto corners = text->GetCharacterWorldCorners(1);
    Engine::PointerEventData tap;
    // Corners 0 and 2 lie opposite each other, so the mean of their coordinates is the middle of
    // the character and the tap falls inside the link.
    tap.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    links->OnPointerClick(tap);
    EXPECT_TRUE(screen_->IsOpen());
    // EMU is not in the word table that SetUp serves, yet the screen opens with it: the word comes
    // from the link alone.
    EXPECT_EQ(screen_->definitionWords, std::vector<std::u16string>{u"EMU"});
}

TEST_F(DictionaryScreenTest, TheLegacyDefinitionsOfTheCurrentWordAreStyledToo) {
    // The global DictionaryManager is the legacy class. SetUp adds Lexora::DictionaryManager, a
    // different type with the same short name.
    auto* legacy = Engine::GameObject::Create("LegacyDictionary")->AddComponent<::DictionaryManager>();
    // The item is written as "cat" and found as CAT, because the legacy table upper-cases its
    // keys.
    legacy->Fill(R"({"dictionary":[{"w":"cat","m":["a pet","<i>felis</i>"]}]})");
    // Set by hand, because no world step follows in which the component's own loading could set
    // it.
    legacy->isDictionaryReady = true;
    screen_->OpenScreen({u"CAT"});
    EXPECT_EQ(screen_->StylizedDefinitionAsync(), "<b>1.</b> a pet\n<b>2.</b> <noparse><i>felis</i></noparse>\n");
    EXPECT_EQ(WordShown(), "CAT\n");
}

}  // namespace
