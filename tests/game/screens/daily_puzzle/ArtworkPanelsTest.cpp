// The artwork panels outside the month pages: the running month's frame with its covers, and
// the artwork detail's pages with their texts, arrows and page-change sound.

#include "engine/audio/AudioEngine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/daily_puzzle/CurrentMonthFrameController.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/daily_puzzle/ProfileArtworkFrameController.h"
#include "game/screens/daily_puzzle/ProfileArtworkPanelController.h"
#include "game/screens/daily_puzzle/SimpleScrollSnap.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "tests/game/progression/ProgressionRig.h"
#include "tests/support/DrawingOnDemand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace {

using namespace ProgressionTest;
using DailyPuzzle::FrameDailyPuzzlePiecesStateManager;

// Pins the day to 10 May 2026, in a month of 31 days, so the running month does not change with
// the date the tests run on.
class ArtworkPanelsTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        FrameDailyPuzzlePiecesStateManager::SetTodayForTests(Engine::DateTime(2026, 5, 10, 12, 0, 0));
    }
    void TearDown() override {
        // The pinned day is static and would carry over into later tests.
        FrameDailyPuzzlePiecesStateManager::SetTodayForTests(std::nullopt);
        ProgressionRig::TearDown();
    }
};

TEST_F(ArtworkPanelsTest, TheCurrentMonthsFrameLiftsTheCoversOfSolvedDaysAndExtraPieces) {
    // Days 1 to 3 hold 2, 1 and 3, and all three lift their covers: what matters is that the state
    // is not zero, not which value it has.
    FrameDailyPuzzlePiecesStateManager::SaveState(FrameDailyPuzzlePiecesStateManager::GetDailyPuzzlePrefKey(2026, 5),
                                                  {2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Engine::GameObject* parent = Engine::GameObject::CreateWith<Engine::RectTransform>("Profile");
    DailyPuzzle::CurrentMonthFrameController* frame = DailyPuzzle::CreateCurrentMonthFrame(parent);
    Engine::Task<void> init = frame->Init(false);
    Pass(0.2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_EQ(frame->monthText->GetText(), "MAY 2026");
    EXPECT_EQ(frame->artBgImage->sprite, frame->SpriteHandle().value_or("(none)"));
    EXPECT_FALSE(frame->artBgImage->sprite.empty());
    // Template order: the extra pieces 1, 8, 11 and 31 are open; the rest take days 1 to 31.
    std::vector<int> lifted;
    for (size_t i = 0; i < frame->puzzlePieces.size(); ++i) {
        if (!frame->puzzlePieces[i]->ActiveSelf()) lifted.push_back(static_cast<int>(i));
    }
    // With 4 extras and 31 days there are 35 pieces. Piece 0 is day 1 and piece 1 is an extra, so
    // day 2 moves on to piece 2 and day 3 to piece 3; 8, 11 and 31 are the other extras.
    EXPECT_EQ(lifted, (std::vector<int>{0, 1, 2, 3, 8, 11, 31}));  // days 1, 2, 3 at 0, 2, 3

    (void)frame->Init(true);  // the month's artwork is collected: no cover left
    EXPECT_TRUE(std::none_of(frame->puzzlePieces.begin(), frame->puzzlePieces.end(), [](const auto& p) { return p->ActiveSelf(); }));

    bool closed = false;
    DailyPuzzle::CurrentMonthFrameController::Services().closeProfileForDailyPuzzle = [&] { closed = true; };
    frame->playDailyButton->Press();
    // The hook captures the local closed by reference, so it must be cleared before the test
    // returns.
    DailyPuzzle::CurrentMonthFrameController::Services() = {};
    EXPECT_TRUE(closed);
}

// CurrentMonthCovers gives one flag per template piece, true while the cover stays on. Days are
// dealt out in order to the pieces that are not extras, so the same day can sit on another piece
// in another month.
TEST(CurrentMonthCoversTest, DaysTakeThePiecesLeftByTheExtrasAndStopWithTheStoredList) {
    struct Case {
        const char* what;
        int year, month;
        std::vector<int> states;
        std::vector<int> lifted;  // template indexes without a cover
    };
    const Case cases[] = {
        {"a month not played: only the extras", 2026, 5, std::vector<int>(31, 0), {1, 8, 11, 31}},
        // February 2026 has 28 days: 7 extras (21 13 1 30 24 10 14); a 29th stored day has no piece.
        {"a 29-entry February stops at day 28", 2026, 2, std::vector<int>(29, 1),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
        {"a short list keeps the later days covered", 2026, 5, {1, 1}, {0, 1, 2, 8, 11, 31}},
    };
    // In the short list days 1 and 2 take pieces 0 and 2, and days without an entry count as
    // unsolved. In the February case 28 days and 7 extras fill the 35 pieces, so the 29th entry
    // must be ignored rather than index past them.
    for (const Case& c : cases) {
        const std::vector<bool> covers = DailyPuzzle::CurrentMonthCovers(c.year, c.month, c.states, false);
        std::vector<int> lifted;
        for (size_t i = 0; i < covers.size(); ++i) {
            if (!covers[i]) lifted.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(lifted, c.lifted) << c.what;
    }
}

// Adds the UI manager, the sound manager and the panel to the pinned world, with five pages for
// January to May 2025. The three lists run in parallel, one entry per page.
class ArtworkDetailTest : public ArtworkPanelsTest {
protected:
    void SetUp() override {
        ArtworkPanelsTest::SetUp();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        DailyPuzzle::AddProfileArtworkPanelController(Engine::GameObject::Create("ProfileArtworkPanel"));
        panel = DailyPuzzle::ProfileArtworkPanelController::instance().Get();
        world->Step();
        for (int m = 1; m <= 5; ++m) {
            dates.emplace_back(2025, m, 1);
            // April gets an empty sprite name and stands for a picture that could not be loaded;
            // its page must still exist.
            sprites.push_back(m == 4 ? std::string() : "Artwork/Artwork_1_" + std::to_string(m) + ".png");
            names.push_back("month " + std::to_string(m));
        }
    }
    // Counts the swipe in the audio engine's play history, matching part of the clip name. The
    // history grows through a test, so a second silent opening shows as an unchanged count.
    int Swipes() const {
        const auto& history = Engine::AudioEngine::Instance().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const Engine::PlayRecord& r) {
            return r.clip.find(DailyPuzzle::ProfileArtworkPanelController::kSwipeSound) != std::string::npos;
        }));
    }

    DailyPuzzle::ProfileArtworkPanelController* panel = nullptr;
    std::vector<Engine::DateTime> dates;
    std::vector<std::string> sprites, names;
};

TEST_F(ArtworkDetailTest, OpensSilentlyOnTheTappedArtworkAndTurningPagesPlaysTheSwipe) {
    // Drops what was played before, as the audio engine is one shared instance.
    Engine::AudioEngine::Instance().ClearHistory();
    // Page numbers are zero-based: 2 opens the page of month 3.
    panel->OpenPanel(dates, sprites, names, 2);
    Pass(1.0);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    EXPECT_EQ(panel->simpleScrollSnap->SelectedPanel(), 2);
    EXPECT_EQ(Swipes(), 0);
    DailyPuzzle::ProfileArtworkFrameController* third = panel->Page(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->dateTextAsName->GetText(), "month 3");
    EXPECT_EQ(third->artworkNameText->GetText(), third->artworkNameString);
    EXPECT_FALSE(third->artworkNameString.empty());
    // The ends have no way further; a picture that failed keeps its page.
    EXPECT_FALSE(panel->Page(0)->previousButton->Interactable());
    EXPECT_TRUE(panel->Page(0)->nextButton->Interactable());
    EXPECT_FALSE(panel->Page(4)->nextButton->Interactable());
    EXPECT_EQ(panel->Page(3)->dateTextAsName->GetText(), "month 4");

    // The wait lets the snap reach the next page; the one swipe comes from this turn.
    third->nextButton->Press();
    Pass(0.8);
    EXPECT_EQ(panel->simpleScrollSnap->SelectedPanel(), 3);
    EXPECT_EQ(Swipes(), 1);
    EXPECT_EQ(panel->Page(3)->artworkNameText->GetText(), panel->Page(3)->artworkNameString);

    // The back key closes it; a second opening reuses the pages and is silent again.
    Manager::UIManager::instance()->OnBackPressed();
    Pass(0.8);
    EXPECT_FALSE(panel->canvasGroup->gameObject()->ActiveSelf());
    panel->OpenPanel(dates, sprites, names, 3);
    Pass(1.0);
    // Still five pages, not ten, and the one swipe is that of the earlier page turn.
    EXPECT_EQ(panel->simpleScrollSnap->NumberOfPanels(), 5);
    EXPECT_EQ(Swipes(), 1);
}

// The first line is the name, and the other two are shown swapped: Oil on canvas and Mira Vale
// become "Mira Vale, Oil on canvas". With fewer than three lines the description stays empty and
// an error is logged, but a first line that exists is still used as the name.
TEST_F(ArtworkDetailTest, APageTakesItsNameAndDescriptionFromTheMonthsThreeLines) {
    struct Case {
        const char* text;  // as the text files hold it; none: the month has no text
        const char* name;
        const char* info;
        bool logged;
    };
    // The text files hold a backslash followed by n, not a line break, hence the doubled backslash
    // in these literals.
    const Case cases[] = {
        {"Harbour at Dawn\\nOil on canvas\\nMira Vale", "Harbour at Dawn", "Mira Vale, Oil on canvas", false},
        {"Harbour at Dawn\\nOil on canvas", "Harbour at Dawn", "", true},
        {nullptr, Manager::LocalizationManager::kNotExist, "", true},
    };
    Engine::GameObject* parent = Engine::GameObject::CreateWith<Engine::RectTransform>("Pages");
    DailyPuzzle::ProfileArtworkFrameController* page = DailyPuzzle::CreateProfileArtworkFrame(parent, "panel_0");
    for (const Case& c : cases) {
        (void)texts->GetArtworkInfo("Artwork_2025_3");  // the texts are read once, then ours replaces March's
        if (c.text) texts->artwork_infos["Artwork_2025_3"] = c.text;
        else texts->artwork_infos.erase("Artwork_2025_3");
        // Without this the third case would pass on the error logged by the second.
        log.Sink().Clear();
        page->Init("", Engine::DateTime(2025, 3, 1), "MARCH, 2025", true, true, {}, {});
        EXPECT_EQ(page->artworkNameString, c.name) << c.name;
        EXPECT_EQ(page->artworkInfoString, c.info) << c.name;
        EXPECT_EQ(log.Contains("fewer than three lines", Engine::LogLevel::Error), c.logged) << c.name;
        // UpdateArtworkInfo puts the description into its text, and the wait lets the alpha reach
        // 1, for an empty description too.
        page->UpdateArtworkInfo();
        Pass(0.8);
        EXPECT_EQ(page->artworkInfoText->GetText(), c.info);
        EXPECT_FLOAT_EQ(page->canvasGroupArtworkInfo->alpha, 1);
    }
}

// Walks 9 years of 12 months in each language. One frame serves for all the pages, as Init
// overwrites its strings.
TEST_F(ArtworkDetailTest, EveryShippedLanguageGivesEveryPageANameAndMonthYearDescription) {
    Engine::GameObject* parent = Engine::GameObject::CreateWith<Engine::RectTransform>("Pages");
    DailyPuzzle::ProfileArtworkFrameController* page = DailyPuzzle::CreateProfileArtworkFrame(parent, "panel_0");
    for (const Manager::LanguageInfo& language : Manager::LocalizationManager::Languages()) {
        const std::string code(language.code);
        texts->ChangeLanguage(code);
        // Cleared after the language change, so the error search below covers what the pages
        // themselves log.
        log.Sink().Clear();
        for (int year = 2024; year <= 2032; ++year) {
            std::set<std::string> months, titles;
            for (int month = 1; month <= 12; ++month) {
                page->Init("", Engine::DateTime(year, month, 1), "", true, true, {}, {});
                const std::string& name = page->artworkNameString;
                const std::string& info = page->artworkInfoString;
                const std::string where = fmt::format("{} {}-{}: \"{}\" / \"{}\"", code, year, month, name, info);
                EXPECT_FALSE(name.empty()) << where;
                EXPECT_NE(name, Manager::LocalizationManager::kNotExist) << where;
                const std::string yearSuffix = fmt::format(", {}", year);
                // An assertion, since the subtraction below is unsigned and would wrap for a
                // description shorter than the suffix.
                ASSERT_GT(info.size(), yearSuffix.size()) << where;
                EXPECT_EQ(info.substr(info.size() - yearSuffix.size()), yearSuffix) << where;
                // What stands in front of the year, such as May in "May, 2026", must differ from
                // month to month. The sets drop duplicates, so a repeated name or title leaves
                // fewer than 12 entries.
                months.insert(info.substr(0, info.size() - yearSuffix.size()));
                titles.insert(name);
            }
            EXPECT_EQ(months.size(), 12u) << code << " " << year << ": a month name repeats";
            EXPECT_EQ(titles.size(), 12u) << code << " " << year << ": a title repeats";
        }
        const auto entries = log.Sink().Entries();
        const auto error = std::find_if(entries.begin(), entries.end(), [](const Engine::LogEntry& e) {
            return e.level == Engine::LogLevel::Error;
        });
        // The message is read only when an error was found, because end() must not be
        // dereferenced.
        EXPECT_EQ(error, entries.end()) << code << ": " << (error == entries.end() ? "" : error->message);
    }
    texts->ChangeLanguage("en");
    page->Init("", Engine::DateTime(2026, 5, 1), "", true, true, {}, {});
    EXPECT_EQ(page->artworkNameString, "Blossoming Orchard");
    EXPECT_EQ(page->artworkInfoString, "May, 2026");
}

// The artwork detail open on its second page, and the running month's frame on a card, kept as
// build/<dir>/artifacts/artwork-detail-*.png and current-month-frame-*.png.
class ArtworkPanelsScreenshotTest : public ArtworkDetailTest,
                                    public TestSupport::DrawingOnDemand,
                                    public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        // The renderer is stopped while the world still exists.
        StopRenderer();
        ArtworkDetailTest::TearDown();
    }
};

TEST_P(ArtworkPanelsScreenshotTest, TheDetailAndTheMonthsFrameAreDrawn) {
    const auto [width, height] = GetParam();
    // The size is set before the renderer starts, and it goes into the file names so that the
    // three sizes do not overwrite each other's pictures.
    Engine::Screen::SetSize(width, height);
    ASSERT_TRUE(StartRenderer());
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);

    panel->OpenPanel(dates, sprites, names, 1);
    Pass(1.0);
    // Drawing is on for the single step whose frame is saved, then off again while the panel
    // closes.
    renderer->enabled = true;
    world->Step();
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("artwork-detail-" + shape + ".png")).string()));
    // The dark backdrop around the page.
    const Engine::Rgba8 corner = software.Frame().At(2, height - 3);
    EXPECT_LT(corner.r, 60);
    renderer->enabled = false;
    // Closed and given a second to go, so that it does not show in the next picture.
    panel->ClosePanel();
    Pass(1.0);

    // Nine entries for a month of 31 days: days 10 to 31 have none and keep their covers.
    FrameDailyPuzzlePiecesStateManager::SaveState(FrameDailyPuzzlePiecesStateManager::GetDailyPuzzlePrefKey(2026, 5),
                                                  {2, 1, 3, 0, 0, 0, 0, 0, 4});
    Engine::CanvasGroup* profile = LevelMenuArt::MakeScreenCanvas("Profile", 10);
    profile->alpha = 1;
    auto* backdrop = LevelMenuArt::MakeRect("Backdrop", profile->gameObject(), {0, 0}, {1, 1})->gameObject()->AddComponent<Engine::Image>();
    backdrop->color = LevelMenuArt::Palette::Backdrop;
    DailyPuzzle::CurrentMonthFrameController* frame = DailyPuzzle::CreateCurrentMonthFrame(profile->gameObject());
    (void)frame->Init(false);
    Pass(0.2);
    renderer->enabled = true;
    world->Step();
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("current-month-frame-" + shape + ".png")).string()));
}

// Two upright 9:16 sizes and one 4:3 size lying on its side.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ArtworkPanelsScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
