// The leaderboard screen on its own, without a game server: opened before any connection it
// shows an empty board and lets go of the input; a failed read shows the general error with
// its line break; a rank that could not be read shows the plain badge without a number; the
// unlock notice comes once, at the unlock level only.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/UIManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/leaderboard/LeaderboardListController.h"
#include "game/screens/leaderboard/LeaderboardPodium.h"
#include "game/screens/leaderboard/LeaderboardRankAnimationScreenController.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"

#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentTexts.h"
#include "tests/support/LayoutCheck.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using Leaderboard::LeaderboardListController;
using Leaderboard::LeaderboardScreenController;

class LeaderboardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences outlive a world, so they are wiped before and after each test. The unlock
        // notice depends on this: its "already shown" flag is stored there.
        Engine::PlayerPrefs::DeleteAll();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        texts->ChangeLanguage("en");
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Leaderboard::AddLeaderboardScreenController(Engine::GameObject::Create("LeaderboardScreenController"));
        world.Step();
        screen = LeaderboardScreenController::instance().Get();
        list = screen->leaderboardListController.Get();
    }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    // Either hold counts as held, the one on the screen or the one on the back key. Without a
    // holds object nothing can be held, and the input counts as free.
    bool InputHeld() const {
        auto holds = Manager::InputHolds::Current();
        return holds && (holds->IsHeld(Manager::HoldTarget::Screen) || holds->IsHeld(Manager::HoldTarget::BackKey));
    }
    // Gives the text only while the label is visible in the hierarchy. An empty result therefore
    // means that no warning is on show, even if the hidden label still keeps its last string.
    std::string Warning() const {
        Engine::Text* warning = list->warningText.Get();
        return warning && warning->gameObject()->ActiveInHierarchy() ? warning->GetText() : std::string();
    }

    Engine::World world;
    Manager::LocalizationManager* texts = nullptr;
    GameDataController* data = nullptr;
    LeaderboardScreenController* screen = nullptr;
    LeaderboardListController* list = nullptr;
};

TEST_F(LeaderboardScreenTest, OpenedBeforeAnyConnectionItShowsAnEmptyBoardAndLetsGoOfTheInput) {
    // The board map is absent until SetLeaderboards is called, so this first opening ends in the
    // no-data text and not in the general error that the failed read brings further down.
    ASSERT_FALSE(screen->Boards().has_value());
    screen->OpenScreen();
    world.StepFor(2.0);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(Warning(), texts->GetLocalizedValue("error_message_nodata"));
    EXPECT_FALSE(InputHeld()) << "the board and the back key are free again";
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::LeaderboardPanel);

    // With the board map but no account to read with: the read fails, shown as the general
    // error with its line break.
    screen->SetLeaderboards();
    EXPECT_EQ(screen->Boards()->at(Leaderboard::LeaderboardNames::RegionalAllTimeLeaderboard).LeaderboardId,
              "regional_lifetime_leaderboard_");
    screen->OnClickWorldButton();
    world.StepFor(1.0);
    const std::string general = Warning();
    // The message must hold a real newline, and not the two characters backslash and n, which the
    // label would print as they stand.
    EXPECT_NE(general.find('\n'), std::string::npos) << general;
    EXPECT_EQ(general.find("\\n"), std::string::npos) << general;
    // A failed read has to release the input just like a finished one, or the player would be
    // stuck on the error.
    EXPECT_FALSE(InputHeld());

    screen->CloseScreen();
    world.StepFor(1.0);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::MainMenu);
    EXPECT_TRUE(Warning().empty());
}

TEST_F(LeaderboardScreenTest, RowsShowTheirBadgesAndARankThatCouldNotBeReadShowsThePlainOne) {
    screen->OpenScreen();
    world.StepFor(2.0);
    std::vector<CustomLeaderboardRecord> records;
    // Rank 0 stands for a rank that could not be read. It comes last here although its score of
    // 100 is the highest, since 100 - rank gives the others 99 to 96; the rows keep the order in
    // which they are handed over.
    for (int rank : {1, 2, 3, 4, 0}) {
        CustomLeaderboardRecord r;
        r.Rank = rank;
        r.Score = 100 - rank;
        r.OwnerId = "owner-" + std::to_string(rank);
        r.DisplayName = "<b>Rank " + std::to_string(rank) + "</b>";
        // Only the fourth record has no crown points, so one row takes the layout without a crown.
        r.CrownPoint = rank == 4 ? 0 : 200;
        records.push_back(r);
    }
    // The records go straight to the list controller, past the screen's own read, which cannot
    // succeed without a server.
    list->OpenScreen(records);
    world.StepFor(1.0);
    auto* adapter = list->leaderboardListAdapter.Get();
    ASSERT_EQ(adapter->ItemCount(), 5);
    EXPECT_EQ(list->yourListIndex, -1) << "no row of the player";
    struct Case {
        int index;
        const char* badge;
        const char* text;
        bool crown;
    };
    // Ranks 1 to 3 have a badge of their own and leave the rank text empty. Rank 4 takes the plain
    // badge with "4" on it, while rank 0 takes the same badge with no text, so a player never sees
    // "0".
    for (const Case& c : {Case{0, "Leaderboard/rank_1.svg", "", true}, Case{1, "Leaderboard/rank_2.svg", "", true},
                          Case{2, "Leaderboard/rank_3.svg", "", true}, Case{3, "Leaderboard/rank_other.svg", "4", false},
                          Case{4, "Leaderboard/rank_other.svg", "", true}}) {
        auto* views = adapter->GetItemViewsHolderIfVisible(c.index);
        // The holder can be null when a row is out of view, and the lines below go through it, so
        // the test has to stop here.
        ASSERT_NE(views, nullptr) << c.index;
        const Leaderboard::LeaderboardRowParts& parts = views->leaderboardItemController->parts;
        EXPECT_EQ(parts.RankBG->sprite, c.badge) << c.index;
        EXPECT_EQ(parts.rankText->GetText(), c.text) << c.index;
        EXPECT_EQ(parts.YesCrown->ActiveSelf(), c.crown) << c.index;
        EXPECT_EQ(parts.nameTextWithoutCrown->gameObject()->ActiveSelf(), !c.crown) << c.index;
        // Another player's name is shown as it is, never as markup.
        EXPECT_FALSE(parts.nameTextWithCrown->richText);
        // This label is filled in each row, also in the fourth, where the label without a crown is
        // the one shown.
        EXPECT_EQ(parts.nameTextWithCrown->GetText(), records[c.index].DisplayName);
    }
    // Without the player's row the pinned row stays hidden.
    EXPECT_TRUE(list->fixedLeaderboardItemController->IsHidden());
}

TEST_F(LeaderboardScreenTest, TheUnlockNoticeComesOnceAndOnlyAtTheUnlockLevel) {
    // The level must match exactly: 35 and 33 are refused, 34 is accepted. The refusals come first
    // on purpose of order, because a refusal that used up the notice would make the call at 34
    // fail.
    data->HighestPuzzleIndex = 35;
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification());
    data->HighestPuzzleIndex = 33;
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification());
    data->HighestPuzzleIndex = 34;
    EXPECT_TRUE(screen->DecideAndShowGameplayNotification());
    // The flag is written in the same call that decides for the notice, so the next call at the
    // same level already finds it and refuses.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(LeaderboardScreenController::LEADERBOARD_GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 0), 1);
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification()) << "once per installation";
    world.StepFor(3.5);  // the notice's delayed call finds no notice panel here and does nothing
}

TEST(LeaderboardRankAnimationRows, RowsRunAroundBothRanks) {
    using Screen = Leaderboard::LeaderboardRankAnimationScreenController;
    struct Case {
        int previous, current, pre, after;
        int first, count, previousIndex, currentIndex;
    };
    // The fixed seed gives the same number sequence in each run, so a failure can be repeated.
    // Scores and avatars are checked by range only.
    std::mt19937 random(7);
    // The rows run from the better rank minus the rows before it to the worse rank plus the rows
    // after it. For 120 to 53 that is 43 to 130, or 88 rows, with the old rank at 120 - 43 = 77
    // and the new one at 10. Where the start would turn negative, as in 5 - 10, the rows begin at
    // the better rank itself: 5 to 40 makes 36 rows.
    for (const Case& c : {Case{120, 53, 10, 10, 43, 88, 77, 10}, Case{5, 30, 10, 10, 5, 36, 0, 25},
                          Case{40, 40, 10, 10, 30, 21, 10, 10}, Case{12, 3, 10, 5, 3, 15, 9, 0}}) {
        Screen::Rows rows = Screen::MakeRows(c.previous, c.current, c.pre, c.after, random);
        // Stops the test on a wrong count, since the checks below take the front row and index
        // into the list.
        ASSERT_EQ(static_cast<int>(rows.models.size()), c.count) << c.previous << "->" << c.current;
        EXPECT_EQ(rows.models.front().Rank, std::to_string(c.first));
        EXPECT_EQ(rows.previousRankIndex, c.previousIndex);
        EXPECT_EQ(rows.currentRankIndex, c.currentIndex);
        // Adds up the isMe flags. Exactly one row may be the player's, and it is the one at the
        // new rank; a row at a different old rank is just another user.
        int mine = 0;
        for (const auto& row : rows.models) {
            mine += row.isMe;
            EXPECT_EQ(row.Name, "User_" + row.Rank);
            const int score = std::stoi(row.Score);
            EXPECT_TRUE(score >= 25 && score <= 5221) << score;
            EXPECT_TRUE(row.AvatarIndex >= 0 && row.AvatarIndex <= 14);
        }
        EXPECT_EQ(mine, 1);
        EXPECT_TRUE(rows.models[rows.currentRankIndex].isMe);
    }
}

TEST_F(LeaderboardScreenTest, TheRankAnimationCountsToTheNewRankWhileTheListScrollsThere) {
    auto* animation = Leaderboard::CreateLeaderboardRankAnimationScreen(Engine::GameObject::Create("RankAnimation"));
    world.Step();
    animation->OpenScreen();
    world.StepFor(1.0);
    auto* adapter = animation->leaderboardRankAnimationListAdapter.Get();
    // The same 88 rows as for 120 to 53 with ten rows on either side, which are the ranks the
    // entry counts between below.
    ASSERT_EQ(adapter->ItemCount(), 88);
    // Reset puts the entry back to the old rank and the list back to the old position. Rows 77 and
    // 10 are too far apart to be in view together, so the new rank is still out of sight until the
    // animation scrolls there.
    animation->Reset();
    world.Step();
    auto* entry = animation->userEntryController.Get();
    EXPECT_EQ(entry->rankText->GetText(), "120");
    EXPECT_EQ(entry->scroreText->GetText(), "457");
    EXPECT_TRUE(adapter->IsItemVisible(animation->previousRankIndex));
    EXPECT_FALSE(adapter->IsItemVisible(animation->currentRankIndex));
    Engine::Sequence play = animation->Animate();
    world.StepFor(4.5);
    EXPECT_EQ(entry->rankText->GetText(), "53");
    EXPECT_TRUE(adapter->IsItemVisible(animation->currentRankIndex));
    // The entry must be back at its normal size at the end, whatever scaling the animation gave it
    // on the way.
    EXPECT_NEAR(entry->transform()->localScale.x, 1.0f, 1e-3f);
    // The player's own row is scaled to nothing: the entry stands in for it.
    auto* own = adapter->GetItemViewsHolderIfVisible(animation->currentRankIndex);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->root->transform()->localScale.x, 0.0f);
    // The frame is taken before closing, because CloseScreen ends with the canvas group's object
    // inactive.
    TestSupport::CheckLayoutAndKeepFrame(world, "leaderboard-rank-animation");
    animation->CloseScreen();
    world.StepFor(1.0);
    EXPECT_FALSE(animation->canvasGroup->gameObject()->ActiveSelf());
}

TEST_F(LeaderboardScreenTest, ThePodiumEntersLastPlaceFirstAndReadsBadMetadataAsAnonymous) {
    // The podium on a canvas of its own, as a screen would hold it.
    Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("PodiumCanvas");
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = 7;
    Home::AddPhoneScaler(canvas);
    canvas->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;
    auto* podium = Leaderboard::CreateLeaderboardPodium(canvas);
    world.Step();
    // No list at all means that the read failed and gives the general error; a list without
    // records is a valid answer and gives the no-data text.
    podium->OpenScreen(std::nullopt);
    EXPECT_EQ(podium->warningText->GetText(), Tournament::Texts::Localized("error_message_general"));
    podium->OpenScreen(Leaderboard::RecordList{});
    EXPECT_EQ(podium->warningText->GetText(), texts->GetLocalizedValue("error_message_nodata"));
    Leaderboard::RecordList list;
    // Five records for three places: the podium has to cope with more than it can show. The scores
    // are 999 down to 995, so the third place shows 997.
    for (int k = 1; k <= 5; ++k) {
        Platform::GameServer::LeaderboardRecord r;
        r.ownerId = "owner-" + std::to_string(k);
        r.score = 1000 - k;
        r.rank = k;
        // The number is joined in between two raw strings, which gives {"displayName":"Player
        // 1","avatarIndex":3,"crownPoint":40} for the first record. The second record's metadata
        // does not parse; it must cost that player only the name, not the place.
        r.metadata = k == 2 ? "not json" : R"({"displayName":"Player )" + std::to_string(k) + R"(","avatarIndex":3,"crownPoint":40})";
        list.records.push_back(r);
    }
    // The same podium is opened for the third time, so the warning left by the empty list has to
    // be hidden again.
    podium->OpenScreen(list);
    EXPECT_FALSE(podium->warningText->gameObject()->ActiveSelf());
    // Counts the places from zero: 0 is the winner, 2 the third place.
    auto alpha = [&](int k) { return podium->leaderboardPodiumItemControllers[k]->canvasGroup->alpha; };
    world.StepFor(0.45);
    world.StepFor(0.15);
    // At 0.6 seconds the third place is more than half faded in while the winner is still fully
    // transparent. By 2.1 seconds all three are in.
    EXPECT_GT(alpha(2), 0.5f) << "the third place enters first";
    EXPECT_EQ(alpha(0), 0.0f);
    world.StepFor(1.5);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(alpha(k), 1.0f, 1e-3f) << k;
    EXPECT_EQ(podium->leaderboardPodiumItemControllers[0]->nameText->GetText(), "Player 1");
    EXPECT_EQ(podium->leaderboardPodiumItemControllers[1]->nameText->GetText(), "Anonymous");
    EXPECT_EQ(podium->leaderboardPodiumItemControllers[2]->scoreText->GetText(), "997");
    TestSupport::CheckLayoutAndKeepFrame(world, "leaderboard-podium");
}

}  // namespace
