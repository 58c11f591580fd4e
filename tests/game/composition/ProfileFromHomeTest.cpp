// The profile as a player meets it, against the loopback game server and back end: opened from
// home, a name chosen through the name popup with the pointer (a refused name and a server
// failure first, each told and keeping the popup open), an avatar chosen in the edit screen, the
// tabs visited, and the back key back home. Every state is kept as a frame under
// build/<dir>/artifacts/ at a phone and a tablet, upright and sideways, and no two buttons a
// player can see overlap in any of them.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/backend/client/Configuration.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/NakamaManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ArtworkMenuTabController.h"
#include "game/screens/profile/AvatarGroupController.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileEditScreenController.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/profile/TabButtonController.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "platform/net/HttpClient.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include "engine/ui/EventSystem.h"
#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using Manager::MainScreenManager;
using TarvoStudio::Auth::NakamaManager;

using CompositionTest::Shape;
const Shape kShapes[] = {{720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}};

// Sets an environment value for the test and puts the old one back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ProfileFromHomeTest : public CompositionTest::WholeGameTest, public ::testing::WithParamInterface<Shape> {
protected:
    // One server set for the suite: the network settings are read once per run.
    struct Servers {
        TestSupport::FakeGameServer fake{"mosprigent"};
        TestSupport::FakeBackend backend;
        TestNet::LoopbackHttpServer probe;
        ScopedEnv connectivity{"LEXORA_CONNECTIVITY_URL", probe.Url()};
        ScopedEnv serverUrl{"LEXORA_GAME_SERVER_URL", fake.Url()};
        ScopedEnv serverKey{"LEXORA_GAME_SERVER_KEY", fake.ServerKey()};
    };
    static inline std::unique_ptr<Servers> servers;
    static void SetUpTestSuite() {
        WholeGameTest::SetUpTestSuite();
        servers = std::make_unique<Servers>();
    }
    static void TearDownTestSuite() { servers.reset(); }

    void SetUp() override {
        probe.Answer(200);
        fake.ClearFaults();
        Backend::Client::SetBackendRoot(backend.Url());
        CompositionTest::StorePlayerPastTheDailyPuzzleOnItsDay();
        Engine::PlayerPrefs::SetString(ArtworkStateManager::ARTWORK_STATE_PREF_KEY, "Artwork_2026_3#Artwork_2025_11");
        Engine::PlayerPrefs::Save();
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        CompositionTest::LoadTheGame(world);
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; }));
        ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
        // The new account's generated name and avatar are on the server.
        ASSERT_TRUE(TestSupport::StepUntil(world, [] {
            NakamaManager* nakama = NakamaManager::instance().Get();
            return nakama && nakama->UserInfo() && !nakama->UserInfo()->Account.user.displayName.empty() &&
                   !nakama->UserInfo()->Account.user.avatarUrl.empty();
        }, 30));
        userId = NakamaManager::instance()->Session()->UserId();
    }
    void TearDown() override {
        Backend::Client::SetBackendRoot("");
        Forget();
    }

    // A tap through the pointer input at the centre of `object`'s rectangle.
    void Tap(Engine::Component* target) { CompositionTest::Tap(world, target); }
    // A panel that has just opened lays its buttons out over the next frames, and on a loaded
    // machine a tap can come before they are under the pointer. Steps frames until a tap at the
    // target's centre reaches it (ten seconds of wall time at most).
    void WaitUntilTappable(Engine::Component* target) {
        ASSERT_NE(target, nullptr);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            auto corners = static_cast<Engine::RectTransform*>(target->transform())->GetWorldCorners();
            Engine::GameObject* hit =
                Engine::EventSystem::Current().Raycast({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
            for (Engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->Parent())
                if (t == target->transform()) return;
            world.Step();
        }
        ADD_FAILURE() << target->gameObject()->Name() << " never took a tap";
    }
    void Type(const std::string& text) {
        Engine::Input::SimulateTextInput(text);
        world.Step();
    }
    void Erase(int characters) {
        for (int i = 0; i < characters; ++i) {
            Engine::Input::SimulateKey(Engine::KeyCode::Backspace);
            world.Step();
        }
    }
    void Back() {
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.Step();
    }
    // Waits out network answers (however long the network threads take) and animations.
    void Settle(double seconds = 1.0) {
        Platform::Net::Http::WaitForIdle();
        world.StepFor(seconds);
    }
    // Checks the buttons a player sees and keeps the frame as profile-<name>-<w>x<h>.png.
    void Check(const std::string& name) {
        const std::string file = name + "-" + CompositionTest::ShapeName(GetParam());
        TestSupport::CheckLayoutAndKeepFrame(world, "profile-" + file);
    }
    std::optional<TestSupport::FakeGameServer::Account> Account() const { return fake.AccountOfUser(userId); }

    TestSupport::FakeGameServer& fake = servers->fake;
    TestSupport::FakeBackend& backend = servers->backend;
    TestNet::LoopbackHttpServer& probe = servers->probe;
    Engine::World world;
    std::string userId;
};

TEST_P(ProfileFromHomeTest, ANameAndAnAvatarChosenWithThePointerReachTheServerAndTheBackKeyLeadsHome) {
    MainScreenManager* home = MainScreenManager::instance().Get();
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    NamePopUpScreenManager* popup = NamePopUpScreenManager::instance().Get();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    ASSERT_TRUE(home && profile && popup && ui && home->profileButton);
    const std::string generated = Account()->displayName;
    ASSERT_EQ(generated.rfind("Player", 0), 0u) << generated;

    // The profile from home's profile button: the generated name, the four cards.
    Tap(home->profileButton->gameObject()->GetComponent<Engine::Button>());
    Settle(1.5);
    ASSERT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::ProfileMenu);
    EXPECT_EQ(profile->userDisplayName->GetText(), generated);
    EXPECT_FALSE(ui->IsInputBlocked());
    Check("main");

    // The name edit button: the name popup, forced for the generated name.
    Tap(profile->profileEditNameButton.Get());
    Settle(1.0);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->editState, NamePopUpScreenManager::EditState::Name);
    EXPECT_EQ(popup->inputField->text(), "");
    EXPECT_TRUE(popup->warningText->gameObject()->ActiveInHierarchy()) << "an empty name is too short at once";
    EXPECT_FALSE(popup->closeButton->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    Check("name-step");

    // A name with markup, saved as it stands: the back end's profanity service (answering 404
    // here) is never asked. The server fails once: told, kept open; then saved.
    backend.FailNext("/profanity-check-api/check", 404, 100);
    Tap(popup->inputField.Get());
    Type("<b>Ann</b>");
    EXPECT_FALSE(popup->warningText->gameObject()->ActiveInHierarchy());
    Tap(popup->confirmButton.Get());
    Settle(2.0);
    ASSERT_EQ(popup->editState, NamePopUpScreenManager::EditState::Avatar);
    EXPECT_FALSE(popup->selectedAvatar) << "a new player picks an avatar";
    EXPECT_FALSE(popup->confirmButton->Interactable());
    ASSERT_GE(popup->avatarButtonControllers.size(), 10u);
    WaitUntilTappable(popup->avatarButtonControllers[4].Get());
    Tap(popup->avatarButtonControllers[4].Get());
    EXPECT_TRUE(popup->confirmButton->Interactable());
    Check("avatar-step");
    fake.FailNext("/v2/account", 400);
    Tap(popup->confirmButton.Get());
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return !popup->IsSaving(); }));
    Settle(0.5);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->warningText->GetText(), "Could not save. Please try again.");
    EXPECT_EQ(Account()->displayName, generated);
    Tap(popup->confirmButton.Get());
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return !popup->IsSaving() && !popup->IsOpen(); }));
    Settle(1.0);
    EXPECT_EQ(Account()->displayName, "<b>Ann</b>");
    EXPECT_EQ(Account()->avatarUrl, "4");
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    // The profile shows the name as it was typed, its tags as text.
    EXPECT_EQ(profile->userDisplayName->GetParsedText(), "<b>Ann</b>");
    EXPECT_EQ(profile->AvatarImage->sprite, "Avatars/Default/4.svg");

    // The avatar edit button now opens the edit screen; another avatar is chosen and saved.
    Tap(profile->profileEditProfileImageButton.Get());
    Settle(1.0);
    ASSERT_EQ(profile->CurrentState(), ProfileScreenManager::State::Edit);
    ProfileEditScreenController* edit = profile->profileEditScreenController.Get();
    ASSERT_TRUE(edit && edit->selectedAvatar);
    EXPECT_EQ(edit->selectedAvatar->avatarSprite.Index, 4) << "the saved avatar is ringed";
    EXPECT_FALSE(edit->collectedAvatarGroupController->expanded) << "nothing collected yet";
    Check("edit");
    ASSERT_GE(edit->avatarButtonControllers.size(), 16u);
    WaitUntilTappable(edit->avatarButtonControllers[7].Get());
    Tap(edit->avatarButtonControllers[7].Get());
    Settle(0.3);
    EXPECT_EQ(profile->AvatarImage->sprite, "Avatars/Default/7.svg") << "the picture turns to the choice";
    Tap(edit->saveButton.Get());
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return Account()->avatarUrl == "7"; }));
    // The edit screen closes on the server's answer, which comes after the server took it.
    EXPECT_TRUE(TestSupport::StepUntil(world, [&] { return profile->CurrentState() == ProfileScreenManager::State::Main; }));
    Settle(1.0);
    EXPECT_EQ(Account()->displayName, "<b>Ann</b>");

    // Another choice, cancelled: the picture turns back to the saved avatar, nothing is sent.
    const int writes = fake.Count("PUT", "/v2/account");
    Tap(profile->profileEditNameButton.Get());
    Settle(1.0);
    ASSERT_EQ(profile->CurrentState(), ProfileScreenManager::State::Edit) << "a chosen name edits in the edit screen";
    WaitUntilTappable(edit->avatarButtonControllers[2].Get());
    Tap(edit->avatarButtonControllers[2].Get());
    Settle(0.3);
    EXPECT_EQ(profile->AvatarImage->sprite, "Avatars/Default/2.svg");
    Tap(edit->cancelButton.Get());
    Settle(1.0);
    EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
    EXPECT_EQ(profile->AvatarImage->sprite, "Avatars/Default/7.svg");

    // The popup as the leaderboard will open it for a player with a chosen name: the avatar
    // step, the name and avatar as saved, closable; confirming unchanged sends nothing.
    popup->OpenScreen();
    Settle(1.0);
    EXPECT_EQ(popup->editState, NamePopUpScreenManager::EditState::Avatar);
    EXPECT_EQ(popup->inputField->text(), "<b>Ann</b>");
    ASSERT_TRUE(popup->selectedAvatar);
    EXPECT_EQ(popup->selectedAvatar->avatarSprite.Index, 7);
    EXPECT_TRUE(popup->closeButton->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::ProfileEditPopup);
    Tap(popup->confirmButton.Get());
    Settle(1.0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(fake.Count("PUT", "/v2/account"), writes);
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::ProfileMenu);

    // The trip card opens the level menu under the tab bar; the daily tab shows the artworks.
    Tap(profile->levelMenuTripButtonController.Get());
    Settle(1.5);
    ASSERT_EQ(profile->CurrentState(), ProfileScreenManager::State::Tab);
    EXPECT_TRUE(LevelMenuManager::instance()->IsOpen());
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::ProfileLevelMenuTrip);
    Check("trip-tab");
    Tap(profile->artworkTabButton.Get());
    Settle(1.5);
    ProfileMenu::ArtworkMenuTabController* artworks = profile->artworkMenuTabController.Get();
    ASSERT_TRUE(artworks->IsOpen());
    EXPECT_EQ(artworks->Rows().size(), 2u);
    EXPECT_EQ(artworks->collectedArtworkNameDates, (std::vector<std::string>{"NOVEMBER 2025", "MARCH 2026"}));
    EXPECT_EQ(artworks->collectedArtworksSprites.size(), 2u);
    Check("artwork-tab");

    // The back key: out of the tab, then out of the profile, home again.
    Back();
    Settle(1.0);
    EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
    EXPECT_FALSE(LevelMenuManager::instance()->IsOpen());
    Back();
    Settle(1.0);
    EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Closed);
    EXPECT_TRUE(ui->IsMainMenuActive());
    EXPECT_TRUE(home->backgroundObject->ActiveInHierarchy());
    EXPECT_EQ(Account()->displayName, "<b>Ann</b>");
    EXPECT_EQ(Account()->avatarUrl, "7");
    EXPECT_TRUE(backend.RequestsTo("/profanity-check-api/check").empty()) << "nothing in the game asks the profanity service";
}

INSTANTIATE_TEST_SUITE_P(FourShapes, ProfileFromHomeTest, ::testing::ValuesIn(kShapes),
                         CompositionTest::ShapeCaseName);

}  // namespace
