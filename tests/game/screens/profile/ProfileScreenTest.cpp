// The profile screen's parts without the rest of the game: the cards' locks and numbers, the tab
// bar, the artwork tab's rows, the avatar groups and the name popup's states (no server here).

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/daily_puzzle/CurrentMonthFrameController.h"
#include "game/screens/daily_puzzle/ProfileArtworkPanelController.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ArtworkMenuTabController.h"
#include "game/screens/profile/AvatarGroupController.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileEditScreenController.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/profile/TabButtonController.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ProgressionTest;
using DailyPuzzle::FrameDailyPuzzlePiecesStateManager;

// Puts the managers the profile screen works with on top of the progression rig and keeps plain
// pointers to the screen and its name popup. The pointers are read again in SetUp, so they belong
// to the current test's world only.
class ProfileScreenTest : public ProgressionRig {
protected:
    // The rig's own SetUp runs first because it provides the world the objects are created in.
    // Today is pinned to 10 March 2026 before any manager exists, which makes an entry such as
    // Artwork_2026_3 the running month whatever the real date is. The closing step gives the new
    // objects a frame before the test body touches them.
    void SetUp() override {
        ProgressionRig::SetUp();
        AvatarEventLocalInfoController::ResetForTests();
        FrameDailyPuzzlePiecesStateManager::SetTodayForTests(Engine::DateTime(2026, 3, 10, 12, 0, 0));
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        AddLevelMenuManager(Engine::GameObject::Create("LevelMenuManager"));
        AddProfileScreenManager(Engine::GameObject::Create("ProfileScreenManager"));
        DailyPuzzle::AddProfileArtworkPanelController(Engine::GameObject::Create("ProfileArtworkPanel"));
        AddNamePopUpScreenManager(Engine::GameObject::Create("NamePopUpScreenManager"));
        profile = ProfileScreenManager::instance().Get();
        popup = NamePopUpScreenManager::instance().Get();
        world->Step();
    }
    void TearDown() override {
        // The pinned date and the avatar records are static state that outlives the world. Left in
        // place, they would carry over into the next test of the same process.
        FrameDailyPuzzlePiecesStateManager::SetTodayForTests(std::nullopt);
        AvatarEventLocalInfoController::ResetForTests();
        ProgressionRig::TearDown();
    }
    // Shown on its screen (the screen itself may be closed).
    bool Shown(const Engine::Component* c) const { return c && c->gameObject()->ActiveSelf(); }

    ProfileScreenManager* profile = nullptr;
    NamePopUpScreenManager* popup = nullptr;
};

// Runs one set of card checks at level counts on both sides of each gate, then follows the trip
// card's numbers from zero to their targets.
TEST_F(ProfileScreenTest, CardsOpenAtTheirLevelsWithTheirHintsAndCountUpToTheirNumbers) {
    struct Case {
        int levels;
        bool artwork, tournament, leaderboard;
        const char* hint;  // the first locked card's hint
    };
    // The number is of completed levels, so 200 completed means the player stands at level 201 and
    // the artwork card opens. 31 leaves all three cards locked, 33 opens the tournament alone, and
    // 199 opens the leaderboard too. A null hint only skips the extra hint check; a locked card's
    // text is still compared with the table below.
    for (Case c : {Case{31, false, false, false, "The daily puzzle opens at level 201."}, Case{33, false, true, false, nullptr},
                   Case{199, false, true, true, "The daily puzzle opens at level 201."}, Case{200, true, true, true, nullptr}}) {
        SetCompletedLevels(c.levels);
        profile->InitMenu();
        // The index ties the arrays together: 0 is the artwork card, 1 the tournament, 2 the
        // leaderboard. A card added or moved here has to move in every array of the loop.
        ProfileMenu::ProfileMenuCard* cards[] = {profile->levelMenuArtworkButtonController.Get(),
                                                 profile->levelMenuTournamentButtonController.Get(),
                                                 profile->levelMenuLeaderboardButtonController.Get()};
        const bool open[] = {c.artwork, c.tournament, c.leaderboard};
        // Each card reads its own texts: the artwork card its numbers, the tournament and the
        // leaderboard cards a line about themselves; each locked card the level that opens it.
        const char* description[] = {nullptr, "Every season brings a new tournament. Earn crowns!",
                                     "See how you rank against other players."};
        const char* locked[] = {"The daily puzzle opens at level 201.", "Reach level 33", "Reach level 35"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cards[i]->IsUnlocked(), open[i]) << c.levels << " card " << i;
            EXPECT_EQ(Shown(cards[i]->lockImage.Get()), !open[i]) << c.levels;
            // A null description marks a card that shows numbers instead of a line of text. At 200
            // levels card 0 therefore shows its statistics, while cards 1 and 2 are just as open
            // but keep theirs hidden.
            EXPECT_EQ(cards[i]->statisticContainer->ActiveSelf(), open[i] && !description[i]) << c.levels << " card " << i;
            EXPECT_EQ(Shown(cards[i]->lockText.Get()), !open[i]) << c.levels << " card " << i;
            if (!open[i]) {
                EXPECT_EQ(cards[i]->lockText->GetText(), locked[i]) << c.levels << " card " << i;
            }
            if (description[i]) {
                ASSERT_TRUE(cards[i]->descriptionText) << i;
                EXPECT_EQ(Shown(cards[i]->descriptionText.Get()), open[i]) << c.levels << " card " << i;
                // The text is compared on a locked card as well: the lock hides the description
                // but does not empty it.
                EXPECT_EQ(cards[i]->descriptionText->GetText(), description[i]);
            }
        }
        if (c.hint) {
            EXPECT_EQ(cards[0]->lockText->GetText(), c.hint);
        }
        EXPECT_EQ(profile->tabButtonManager->HasDailyTab(), c.artwork) << "the daily tab follows the artwork card";
        for (int i = 0; i < 3; ++i) {
            // The first target is held to the range 2 to 11, both ends included, rather than to
            // one value, and this applies to locked cards too.
            EXPECT_GE(cards[i]->Targets()[0], 2);
            EXPECT_LE(cards[i]->Targets()[0], 11);
        }
    }
    SetCompletedLevels(40);
    profile->InitMenu();
    auto* trip = profile->levelMenuTripButtonController.Get();
    // Targets are ready as soon as InitMenu returns, but the texts are not. The last one is the 40
    // completed levels, and its text still reads 0 until Show starts the count, which has reached
    // all three targets after 1.5 seconds.
    EXPECT_EQ(trip->Targets(), (std::array<int, 3>{1, 6, 40}));
    EXPECT_EQ(trip->numberTexts[2]->GetText(), "0");
    trip->Show();
    Pass(1.5);
    EXPECT_EQ(trip->numberTexts[0]->GetText(), "1");
    EXPECT_EQ(trip->numberTexts[1]->GetText(), "6");
    EXPECT_EQ(trip->numberTexts[2]->GetText(), "40");
    EXPECT_EQ(profile->levelMenuLeaderboardButtonController->titleText->GetText(), "Leaderboard");
    // Turkish casing needs the language passed in: the dotted capital İ must become a plain i
    // inside a word and stay İ at its start. General Unicode lowering would leave a combining dot
    // behind the i and the comparison would fail.
    EXPECT_EQ(ProfileMenu::TitleCase("İSTANBUL LİSTESİ", "tr"), "İstanbul Listesi");
}

// Follows two tabs through activation and locking. The bar lets one tab be current at a time, and
// only among the tabs it currently lists.
TEST_F(ProfileScreenTest, TheTabBarKeepsOneTabCurrentAndTakesTheDailyTabOutOnce) {
    ProfileMenu::TabButtonManager* bar = profile->tabButtonManager.Get();
    ProfileMenu::TabButtonController* trip = profile->tripTabButton.Get();
    ProfileMenu::TabButtonController* daily = profile->artworkTabButton.Get();
    int opened = 0, closed = 0;
    // The counters tell a real change from a repeated call: two activations in a row must leave
    // opened at 1, because listeners hear only the change.
    trip->OnTabActivated.AddListener(Engine::Action::Named(this, "count", [&] { ++opened; }));
    trip->OnTabDectivated.AddListener(Engine::Action::Named(this, "count", [&] { ++closed; }));
    trip->Activate();
    trip->Activate();
    EXPECT_EQ(opened, 1) << "activating the current tab again does nothing";
    // Activating one tab closes the other through the bar. No frame is stepped before the checks,
    // so the event, the 0.6 alpha and the active sprite have to be set within the call itself.
    daily->Activate();
    EXPECT_FALSE(trip->Active);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(trip->canvasGroup->alpha, 0.6f, 1e-6);
    EXPECT_EQ(daily->image->sprite, daily->activeButtonSprite);

    // Locks do not add up. After two locks a single unlock brings the tab back, and it comes back
    // once, in its old place at index 1; a counted lock would leave one tab here, a careless
    // unlock three.
    bar->LockDailyTabButton();
    bar->LockDailyTabButton();
    bar->UnlockDailyTabButton();
    ASSERT_EQ(bar->TabButtons.size(), 2u);
    EXPECT_EQ(bar->TabButtons[1].Get(), daily);
    // The daily tab is still the current one when it is locked. DeactivateAll walks the bar's
    // list, which no longer holds it, so Active stays true although its object is hidden. Active
    // alone therefore does not say that a tab can be seen.
    bar->LockDailyTabButton();
    bar->DeactivateAll();
    EXPECT_TRUE(daily->Active) << "a locked tab is out of the bar's reach";
    EXPECT_FALSE(daily->gameObject()->ActiveSelf());
}

TEST_F(ProfileScreenTest, TheArtworkTabListsCollectedMonthsOldestFirstAndTellsTheFrameAboutThisMonth) {
    // 210 is past the 200 completed levels at which the artwork card and the daily tab open.
    SetCompletedLevels(210);
    // Entries are joined with # and carry year and month. Of these four, 2026_3 is the pinned
    // current month, x_3 has no readable year, and the two of 2025 are stored newest first, so the
    // expected order of the rows cannot come from simply keeping the stored order.
    Engine::PlayerPrefs::SetString(ArtworkStateManager::ARTWORK_STATE_PREF_KEY, "Artwork_2026_3#Artwork_x_3#Artwork_2025_11#Artwork_2025_1");
    profile->OpenScreen();
    Pass(1.5);
    ProfileMenu::ArtworkMenuTabController* tab = profile->artworkMenuTabController.Get();
    tab->OpenScreen();
    Pass(1.0);
    ASSERT_EQ(tab->Rows().size(), 2u) << "this month's artwork goes to the frame, the damaged entry nowhere";
    EXPECT_EQ(tab->collectedArtworkNameDates, (std::vector<std::string>{"JANUARY 2025", "NOVEMBER 2025"}));
    ASSERT_EQ(tab->collectedArtworksSprites.size(), 2u) << "the lists stay parallel";
    // The names and the sprites are two lists read by the same index, so sprite 1 must be
    // November's. The sprite name has 1 where the entry has the year 2025, followed by the month.
    EXPECT_NE(tab->collectedArtworksSprites[1].find("Artwork_1_11"), std::string::npos) << tab->collectedArtworksSprites[1];
    // The dot after the month matters: without it the search would also match Artwork_1_11 and a
    // swapped pair would pass.
    EXPECT_NE(tab->collectedArtworksSprites[0].find("Artwork_1_1."), std::string::npos) << tab->collectedArtworksSprites[0];
    // A damaged entry is skipped, not fatal, and its text is left in the log.
    EXPECT_TRUE(log.Contains("Artwork_x_3"));
    // The running month's frame shows its whole artwork: it is collected.
    ASSERT_TRUE(tab->currentMonthFrameController);
    EXPECT_TRUE(Shown(tab->currentMonthFrameController.Get()));
    for (auto& cover : tab->currentMonthFrameController->puzzlePieces) EXPECT_FALSE(cover->ActiveSelf());
    // A tap on a row opens the detail on it.
    tab->OnClickArtwork(1);
    Pass(0.5);
    EXPECT_TRUE(DailyPuzzle::ProfileArtworkPanelController::instance()->IsOpen());

    // Doubled underscores are accepted, so empty pieces between separators do not shift the year
    // and month. The month comes back as written, 3 for March, not counted from zero. A missing
    // month, a month of 13 or a year that is no number throws invalid_argument instead of giving a
    // default.
    for (const auto& [entry, ok] : std::vector<std::pair<std::string, bool>>{
             {"Artwork_2026_3", true}, {"Artwork__2026__3", true}, {"Artwork_2026", false}, {"Artwork_2026_13", false},
             {"Artwork_x_3", false}, {"", false}}) {
        if (ok) {
            EXPECT_EQ(ProfileMenu::ArtworkMenuTabController::ParseEntry(entry), (std::pair<int, int>{2026, 3})) << entry;
        } else {
            EXPECT_THROW((void)ProfileMenu::ArtworkMenuTabController::ParseEntry(entry), std::invalid_argument) << entry;
        }
    }
}

TEST_F(ProfileScreenTest, TheCollectedGroupPreviewsItsAvatarsAndTogglesBackToItsHeight) {
    ProfileEditScreenController* edit = profile->profileEditScreenController.Get();
    // The profile screen is not opened in this test, so the edit screen's object is switched on by
    // hand before Init.
    edit->gameObject()->SetActive(true);
    CollectedAvatarGroupController* collected = edit->collectedAvatarGroupController.Get();
    edit->Init();
    EXPECT_FALSE(collected->expanded) << "nothing collected: collapsed";
    EXPECT_FALSE(collected->button->Interactable());
    EXPECT_TRUE(Shown(collected->collapsedNoAvatarText.Get()));

    // Init reads the collected avatars when it is called, so it has to run again after these two
    // are recorded for the group to expand and fill its preview.
    AvatarEventLocalInfoController::SetAvatarCollected(16);
    AvatarEventLocalInfoController::SetAvatarCollected(20);
    edit->Init();
    world->Step();
    EXPECT_TRUE(collected->expanded);
    EXPECT_FALSE(Shown(collected->collapsedNoAvatarText.Get()));
    std::vector<bool> slots;
    // The slot that is switched on or off is the image's grandparent, not the image itself. With
    // two avatars collected, the first two of the five slots are on.
    for (auto& image : collected->collapsedAvatars) slots.push_back(image->transform()->Parent()->Parent()->gameObject()->ActiveSelf());
    EXPECT_EQ(slots, (std::vector<bool>{true, true, false, false, false}));
    // The sprite number is not the avatar's id: id 20, the second one collected, is drawn with
    // number 6 of the collected set.
    EXPECT_EQ(collected->collapsedAvatars[1]->sprite, "Avatars/Collected/6.svg");
    // The two collected avatars add two buttons to the sixteen that are there without them, 18 in
    // all.
    EXPECT_EQ(edit->avatarButtonControllers.size(), 10u + 2u + 6u);

    AvatarGroupController* defaults = edit->defaultAvatarGroup.Get();
    const float first = defaults->Height();
    // The second click lands while the first toggle is still running and has to be dropped. If it
    // counted, the group would be expanded again after the second of waiting, and the collapsed
    // checks would fail.
    defaults->OnClickButton();
    defaults->OnClickButton();  // during the toggle: nothing
    Pass(1.0);
    EXPECT_FALSE(defaults->expanded);
    EXPECT_NEAR(defaults->Height(), defaults->collapsedHeight, 0.5f);
    // Expanding again must return to the height measured before the first click, within half a
    // unit, so repeated toggles do not let the group drift.
    defaults->OnClickButton();
    Pass(1.0);
    EXPECT_TRUE(defaults->expanded);
    EXPECT_NEAR(defaults->Height(), first, 0.5f);
    EXPECT_TRUE(defaults->button->Interactable());
}

// The club avatars are a member's: anyone else sees them faded, and a tap on one tells them so
// and leaves the choice as it was.
TEST_F(ProfileScreenTest, OnlyAClubMemberPicksAClubAvatar) {
    ProfileEditScreenController* edit = profile->profileEditScreenController.Get();
    edit->gameObject()->SetActive(true);
    for (bool member : {false, true}) {
        SCOPED_TRACE(member);
        // Membership is asked through a replaceable function shared by the whole process. The
        // lambda copies the flag, so it does not depend on the loop variable's lifetime.
        Profile::ProfileSaver::Services().isClubMember = [member] { return member; };
        // Each round runs Init again, so the club buttons' fading is worked out for the membership
        // just set.
        edit->Init();
        world->Step();
        // An ordinary avatar is chosen first, so a refused tap has a known choice to leave
        // untouched.
        edit->SetSelectedAvatar(edit->avatarButtonControllers[2].Get());
        ProfileEditAvatarButtonController* club = edit->avatarButtonControllers.back().Get();
        ASSERT_EQ(club->avatarSprite.AvatarType, AvatarType::VIPClub);
        EXPECT_NEAR(club->activateImage->color.a, member ? 1.0f : ProfileEditScreenController::kClubLockedAlpha, 1e-3);
        club->button->onClick.Invoke();  // its tap action (the list may have it scrolled out of sight)
        world->Step();
        EXPECT_EQ(edit->selectedAvatar.Get(), member ? club : edit->avatarButtonControllers[2].Get());
        EXPECT_EQ(club->selected, member);
        // Exactly one of the two buttons is selected in either round: button 2 for a non-member,
        // the club button for a member.
        EXPECT_TRUE(edit->avatarButtonControllers[2]->selected != member);
        EXPECT_EQ(Shown(edit->warningText.Get()), !member);
        if (!member) {
            EXPECT_EQ(edit->warningText->GetText(), "Only for VIP Club members.");
        }
    }
    // Puts the default services back, so the pretended membership does not reach other tests.
    Profile::ProfileSaver::Services() = {};
}

TEST_F(ProfileScreenTest, ThePopupsAvatarPanelGrowsByRowsUpToThree) {
    // Five avatars fit in a row and each further row adds 200: 1 to 5 give 380, 6 starts a second
    // row at 580, and 11 a third at 780. Twenty would need four rows but stay at 780, the limit.
    for (auto [count, height] : std::vector<std::pair<size_t, float>>{{1, 380}, {5, 380}, {6, 580}, {11, 780}, {20, 780}})
        EXPECT_EQ(NamePopUpScreenManager::AvatarPanelHeight(count), height) << count;
}

// Walks the popup from the name step to the avatar step and back. Until there is a name, every way
// out is shut: the close button is hidden, the outer one does not react and the back key is held.
TEST_F(ProfileScreenTest, WithoutAnAccountThePopupAsksForTheNameFirstAndHoldsTheBackKey) {
    auto* ui = Manager::UIManager::instance().Get();
    popup->OpenScreen();
    Pass(1.0);
    EXPECT_EQ(popup->editState, NamePopUpScreenManager::EditState::Name);
    EXPECT_TRUE(popup->hasDefaultName);
    EXPECT_FALSE(Shown(popup->closeButton.Get()));
    EXPECT_FALSE(popup->outerCloseButton->Interactable());
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    EXPECT_TRUE(Shown(popup->warningText.Get()));
    EXPECT_FALSE(popup->confirmButton->Interactable());
    popup->inputField->SetText("Ann");
    EXPECT_FALSE(Shown(popup->warningText.Get()));
    EXPECT_TRUE(popup->confirmButton->Interactable()) << "the name step needs only the name";
    popup->confirmButton->Press();
    // The long wait covers the change of step and the avatars popping in one by one; the scale
    // check below needs every one of them at full size.
    Pass(5.0);
    EXPECT_EQ(popup->editState, NamePopUpScreenManager::EditState::Avatar);
    // The same button serves both steps with a different condition: the name enables it in the
    // first, and it is off again in the second until an avatar is selected.
    EXPECT_FALSE(popup->confirmButton->Interactable()) << "and now an avatar";
    EXPECT_EQ(popup->chooseYourAvatarText->GetParsedText(), "Hello Ann! Now choose your avatar.");
    for (auto& b : popup->avatarButtonControllers) EXPECT_NEAR(b->transform()->localScale.x, 1.0f, 1e-3) << "every avatar has popped in";
    popup->SetSelectedAvatar(popup->avatarButtonControllers[2].Get());
    EXPECT_TRUE(popup->confirmButton->Interactable());
    popup->AnimateBackToEditName1();
    Pass(1.0);
    EXPECT_EQ(popup->editState, NamePopUpScreenManager::EditState::Name);
    EXPECT_FALSE(popup->avatarPanelCanvasGroup->gameObject()->ActiveSelf());
    // A greeting keeps the typed name's markup as text.
    popup->inputField->SetText("<b>Al</b>");
    popup->AnimateToSelectAvatar();
    Pass(2.5);
    // GetParsedText gives what remains after markup is handled. The tags being visible here shows
    // the name was inserted as literal text; inserted raw, the line would read "Hello Al!".
    EXPECT_EQ(popup->chooseYourAvatarText->GetParsedText(), "Hello <b>Al</b>! Now choose your avatar.");
}

}  // namespace

namespace {

TEST_F(ProfileScreenTest, OpensWithoutAnAccountAndExplainsWhyEditingWaits) {
    auto* ui = Manager::UIManager::instance().Get();
    SetCompletedLevels(8);
    profile->OpenScreen();
    // Input is blocked within the OpenScreen call, before any frame runs, so no tap can arrive
    // during the opening. It must be free again once the state is Main.
    EXPECT_TRUE(ui->IsInputBlocked());
    Pass(1.5);
    EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
    EXPECT_FALSE(ui->IsInputBlocked()) << "the opening ends with input free";
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::ProfileMenu);
    EXPECT_EQ(profile->userDisplayName->GetText(), "Player");
    EXPECT_EQ(profile->canvas->sortingOrder, GameConstants::TopOrder);

    struct Case {
        int levels;
        const char* notice;
    };
    // Editing is refused for two reasons, checked in order. With 8 levels completed the level gate
    // answers first; with 9 the player stands at level 10, passes the gate and meets the missing
    // connection. In both cases the screen stays on Main and the popup stays shut.
    for (Case c : {Case{8, "The daily puzzle opens at level 10."}, Case{9, "Cannot connect to the server.\nPlease check your connection."}}) {
        SetCompletedLevels(c.levels);
        profile->profileEditNameButton->Press();
        Pass(0.2);
        EXPECT_EQ(profile->comingSoonText->GetText(), c.notice) << c.levels;
        EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
        EXPECT_FALSE(popup->IsOpen());
    }
    // A picture changed while the screen is closed is set back by the next opening.
    profile->CloseScreenForDailyPuzzle();
    // This close needs no frames: the content is off, the canvas is back from the top order to its
    // stored one, and the main menu is active, all when the call returns.
    EXPECT_FALSE(profile->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(profile->canvas->sortingOrder, profile->canvasSortingOrder);
    EXPECT_TRUE(ui->IsMainMenuActive()) << "nothing of the profile stays on the back stack";
}

}  // namespace
