// The avatar index scheme, the name rules and the one save path of a chosen name and avatar
// (length, profanity check, the game server), against the loopback game server and back end.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/text/Text.h"
#include "game/backend/client/Configuration.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/data/DisplayName.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/online/connection/DeviceIdentity.h"
#include "game/online/connection/NakamaManager.h"
#include "game/progression/profile/ProfileSaver.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/FakeGameServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

using Profile::ProfileSaver;
using Profile::SaveOutcome;
using TarvoStudio::Auth::NakamaManager;
using TestSupport::AwaitTask;

// Saved indexes form consecutive ranges: 0 to 9 default, 10 to 14 retired, 15 to 66 collected (15
// + 52 - 1), and 67 to 72 club. The club starts where the collected list ends, so adding one
// collected picture shifts every club index by one and changes what an already saved number shows.
// The size checks come first because all numbers in the table rest on them.
TEST(AvatarCatalogue, IndexesFollowTheSchemeOfTheThreeLists) {
    const AvatarSO& catalogue = AvatarSO::Catalogue();
    ASSERT_EQ(catalogue.DefaultAvatars.size(), 10u);
    ASSERT_EQ(catalogue.OldAvatarCount, 15);
    ASSERT_EQ(catalogue.CollectedAvatars.size(), 52u);
    ASSERT_EQ(catalogue.VIPClubAvatars.size(), 6u);
    struct Case {
        int index;
        const char* sprite;  // null: none; "" any default avatar
        AvatarType type;
    };
    for (Case c : {Case{-1, nullptr, AvatarType::Default}, Case{0, "Avatars/Default/0.svg", AvatarType::Default},
                   Case{9, "Avatars/Default/9.svg", AvatarType::Default}, Case{10, "", AvatarType::Default},
                   Case{14, "", AvatarType::Default}, Case{15, "Avatars/Collected/1.svg", AvatarType::Collected},
                   Case{66, "Avatars/Collected/52.svg", AvatarType::Collected}, Case{67, "Avatars/VIPClub/1.svg", AvatarType::VIPClub},
                   Case{72, "Avatars/VIPClub/6.svg", AvatarType::VIPClub}, Case{73, "", AvatarType::Default},
                   Case{100000, "", AvatarType::Default}}) {
        // Three outcomes are told apart: a negative index gives null, a known one gives its own
        // picture, and a retired or too large one gives some default avatar.
        const AvatarSprite* avatar = catalogue.GetAvatarSpriteByNakamaSavedIndex(c.index);
        if (!c.sprite) {
            EXPECT_EQ(avatar, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(avatar, nullptr) << c.index;
        EXPECT_EQ(avatar->AvatarType, c.type) << c.index;
        if (*c.sprite) {
            EXPECT_EQ(avatar->Sprite, c.sprite) << c.index;
            EXPECT_EQ(avatar->Index, c.index);
        } else {
            // The avatar returned carries its own index, not the one asked for, and which default
            // it is stays open, so just the range is checked.
            EXPECT_LT(avatar->Index, 10) << "a retired or unknown index shows a default avatar: " << c.index;
        }
    }
    EXPECT_EQ(catalogue.VIPClubAvatars.front().Name, "VIPClubAvatars_0");
    EXPECT_EQ(catalogue.VIPClubAvatars.back().Name, "VIPClubAvatars_5");
    EXPECT_TRUE(catalogue.DefaultAvatars.front().Name.empty());
    // The avatar event's week w is index w + 14.
    ASSERT_NE(catalogue.GetCollectedAvatarSprite(1 + 15 - 1), nullptr);
    EXPECT_EQ(catalogue.GetCollectedAvatarSprite(1 + 15 - 1)->Sprite, "Avatars/Collected/1.svg");
    // 67 is the first club index. The collected lookup answers null for it, whereas the club
    // lookup below throws for an index outside its range, so callers must check before using that
    // one.
    EXPECT_EQ(catalogue.GetCollectedAvatarSprite(67), nullptr);
    EXPECT_EQ(catalogue.GetVIPClubAvatarSpritesByIndex(67).Index, 67);
    EXPECT_THROW((void)catalogue.GetVIPClubAvatarSpritesByIndex(66), std::out_of_range);

    std::vector<int> picked;
    // The result follows the catalogue's order, not the order asked: 20, 15, 20, 99 gives 15 and
    // 20, with the repeat and the unknown index dropped.
    for (const AvatarSprite& a : catalogue.GetCollectedAvatarSpritesByIndex({20, 15, 20, 99})) picked.push_back(a.Index);
    EXPECT_EQ(picked, (std::vector<int>{15, 20}));
}

// The builders take file names without folder or extension and turn them into paths, indexes and
// names.
TEST(AvatarCatalogue, BuildersSortCollectedAndClubPicturesByNumberAndFailOnOtherNames) {
    AvatarSO avatars;
    avatars.LoadDefaultAvatars({"b", "a"});
    EXPECT_EQ(avatars.DefaultAvatars[0].Sprite, "Avatars/Default/b.svg") << "the defaults keep the folder's order";
    // The collected list is loaded before the club because club indexes continue after it. With
    // none collected they start at 15 + 0.
    avatars.LoadCollectedAvatars({});
    // Sorted by number the order is 1, 2, 10; as text, 10 would come before 2 and the indexes
    // would change.
    avatars.LoadVIPClubAvatars({"10", "2", "1"});
    ASSERT_EQ(avatars.VIPClubAvatars.size(), 3u);
    EXPECT_EQ(avatars.VIPClubAvatars[0].Index, 15) << "without collected avatars the club starts at OldAvatarCount";
    EXPECT_EQ(avatars.VIPClubAvatars[2].Sprite, "Avatars/VIPClub/10.svg");
    // The number in Name is the position counted from 0, not the file's number: 10.svg is third
    // and becomes VIPClubAvatars_2.
    EXPECT_EQ(avatars.VIPClubAvatars[2].Name, "VIPClubAvatars_2");
    EXPECT_EQ(avatars.GetAvatarSpriteByNakamaSavedIndex(15)->AvatarType, AvatarType::VIPClub);
    // One name that is not a number fails the whole load, so a stray file cannot silently receive
    // an index.
    EXPECT_THROW(avatars.LoadCollectedAvatars({"1", "week"}), std::invalid_argument);
    AvatarSO empty;
    EXPECT_EQ(empty.GetAvatarSpriteByNakamaSavedIndex(3), nullptr) << "no default to pick from gives none";
}

TEST(AvatarCatalogue, EveryPictureIsShipped) {
    // The folder comes from a macro set by the build, so the check runs against the files in the
    // source tree.
    const std::filesystem::path assets = LEXORA_SOURCE_ASSETS;
    const AvatarSO& catalogue = AvatarSO::Catalogue();
    std::set<std::string> seen;
    for (const auto* list : {&catalogue.DefaultAvatars, &catalogue.CollectedAvatars, &catalogue.VIPClubAvatars}) {
        for (const AvatarSprite& avatar : *list) {
            EXPECT_TRUE(std::filesystem::exists(assets / avatar.Sprite)) << avatar.Sprite;
            // insert reports false in second when the path is already in the set, which catches a
            // picture used twice, also across the three lists.
            EXPECT_TRUE(seen.insert(avatar.Sprite).second) << "one picture per avatar: " << avatar.Sprite;
        }
    }
}

TEST(AvatarCollectedList, RecordsEachIndexOnceAndSkipsDamagedEntries) {
    Engine::World world;
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(AvatarEventLocalInfoController::kCollectedAvatarsKey, "16,x,,20");
    // The reset follows the write so that the list is read afresh from the text just stored and
    // not from what an earlier test left in the controller.
    AvatarEventLocalInfoController::ResetForTests();
    EXPECT_EQ(AvatarEventLocalInfoController::GetCollectedAvatarIndexes(), (std::vector<int>{16, 20}));
    // 20 is already recorded and changes nothing; 30 is appended. The text written back holds the
    // readable entries alone, so the x and the empty piece are gone from it.
    AvatarEventLocalInfoController::SetAvatarCollected(20);
    AvatarEventLocalInfoController::SetAvatarCollected(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AvatarEventLocalInfoController::kCollectedAvatarsKey), "16,20,30");
    // Clears the static list as well as the preferences, so that neither reaches the next test.
    AvatarEventLocalInfoController::ResetForTests();
    Engine::PlayerPrefs::DeleteAll();
}

TEST(DisplayNameRules, LengthCountsUtf16Units) {
    using Profile::DisplayNameLength;
    struct Case {
        const char* name;
        DisplayNameLength expected;
    };
    // The limits are 3 and 15 units, both included. Bytes would mislead: the two accented letters
    // take four bytes but count as 2, and the three Japanese characters take nine but count as 3.
    // Tags count like other text, so the bold Ann is 3 + 3 + 4 = 10 units.
    for (Case c : {Case{"", DisplayNameLength::TooShort}, Case{"ab", DisplayNameLength::TooShort}, Case{"abc", DisplayNameLength::Fine},
                   Case{"abcdefghijklmno", DisplayNameLength::Fine}, Case{"abcdefghijklmnop", DisplayNameLength::TooLong},
                   Case{"日本語", DisplayNameLength::Fine}, Case{"ÅÄ", DisplayNameLength::TooShort},
                   Case{"\xF0\x9F\x98\x80" "a", DisplayNameLength::Fine},  // a surrogate pair and a letter: three units
                   Case{"<b>Ann</b>", DisplayNameLength::Fine}}) {
        EXPECT_EQ(Profile::CheckDisplayNameLength(c.name), c.expected) << c.name;
    }
}

// A generated name is one of any language's prefix and the separator, whatever language the
// game speaks now: an English one stays generated after a switch to German, and a chosen name
// that merely begins like a prefix is the player's own.
TEST(DisplayNameRules, TheGeneratedNameIsJudgedByEveryLanguagesPrefixAndItsSeparator) {
    Engine::World world;
    Engine::PlayerPrefs::DeleteAll();
    // The component supplies the language that the loop below switches; the name check itself must
    // not depend on it.
    auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    struct Case {
        const char* name;
        bool generated;
    };
    // The separator decides: Spielerin, Player1 and Spieler lack it after the prefix and are
    // chosen names. In My Player_1 the prefix is present but not at the start.
    const Case cases[] = {{"", true},           {"Player_4821", true}, {"Spieler_ab12", true}, {"Guest_a1B2c3d4", true},
                          {"プレイヤー_x9", true}, {"Spielerin", false},  {"Player1", false},     {"Spieler", false},
                          {"My Player_1", false}, {"Ann", false}};
    // The full table runs under each language, so a check that knew just the current prefix would
    // fail, for instance on Spieler_ab12 while the game is in English.
    for (const char* language : {"en", "de", "tr"}) {
        texts->ChangeLanguage(language);
        for (const Case& c : cases) EXPECT_EQ(Profile::HasDefaultName(c.name), c.generated) << language << ": " << c.name;
    }
    Engine::PlayerPrefs::DeleteAll();
}

TEST(DisplayNameRules, ANameIsShownAsPlainTextWhateverItHolds) {
    Engine::World world;
    auto* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Name")->AddComponent<Engine::Text>();
    // The fourth name begins with a closing noparse tag, so simply enclosing a name in a noparse
    // pair would let its bold tag take effect.
    for (const char* name : {"<b>Ann</b>", "<color=red>x</color>", "<sprite name=coin>", "</noparse><b>y", "a<br>b"}) {
        Profile::ShowDisplayName(label, name);
        // The parsed text is what remains once markup has been applied. It equals the name exactly
        // when no tag was consumed, the line break tag included.
        EXPECT_EQ(label->GetParsedText(), name) << "its tags are the player's text, not markup";
    }
}

// The saver against the loopback game server (and the fake back end, which it must not ask).
class ProfileSaverTest : public ::testing::Test {
protected:
    // Connects a real manager to the fake server as a known player. The client is set before
    // connecting, and the account must exist by then too, or the sign-in would not find Ann.
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        Platform::GameServer::ClientConfig config;
        config.baseUrl = fake.Url();
        config.serverKey = fake.ServerKey();
        // The client takes its time from the fake server and a constant jitter, so neither the
        // real clock nor chance affects a run.
        config.unixNow = [this] { return fake.Now(); };
        config.jitter = [] { return 1.0; };
        manager->SetClient(Platform::GameServer::GameServerClient::Create(config));
        world.Step();
        // Registered under this device's own identity, the one the manager signs in with, so that
        // the connection ends in this account.
        account = fake.AddAccount(TarvoStudio::Auth::DeviceIdentity::GetOrCreate(), "Ann");
        fake.EditAccount(account.userId, [](TestSupport::FakeGameServer::Account& a) {
            // The avatar is stored as text, so the tests start from index 3 written as a string.
            a.avatarUrl = "3";
            a.location = "TR";
        });
        Engine::Task<TarvoStudio::Auth::AuthenticationResponse> connect = manager->ConnectAsync();
        // A fatal check here keeps the test bodies from running without a connected user, whose
        // information they read.
        ASSERT_TRUE(AwaitTask(world, connect));
        ASSERT_TRUE(manager->UserInfo());
    }
    void TearDown() override {
        // The services are static; a membership answer set by one test would otherwise decide the
        // saves of the next.
        ProfileSaver::Services() = {};
        Engine::PlayerPrefs::DeleteAll();
    }
    // Runs one save to its end by stepping the world until the task completes. The check inside is
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    SaveOutcome Save(const std::string& name, int avatar) {
        Engine::Task<SaveOutcome> save = ProfileSaver::Save(name, avatar);
        EXPECT_TRUE(AwaitTask(world, save));
        return save.Result();
    }
    // Counts the account updates the server has taken. Tests compare it before and after a save,
    // since an outcome alone does not show whether a request was sent.
    int AccountWrites() const { return fake.Count("PUT", "/v2/account"); }

    Engine::ScopedLogCapture log;
    TestSupport::FakeGameServer fake{"mosprigent"};
    // Members are destroyed in reverse order, so the world ends while the fake server and the log
    // capture above it still exist.
    Engine::World world;
    NakamaManager* manager = nullptr;
    TestSupport::FakeGameServer::Account account;
};

TEST_F(ProfileSaverTest, OnlyAnAcceptedChangeReachesTheServer) {
    struct Case {
        const char* name;
        int avatar;
        int serverFault;  // an HTTP status for the account update, 0 none
        SaveOutcome expected;
        const char* nameAfter;
        const char* avatarAfter;
    };
    // The cases form a sequence on one account: each starts from the name and avatar the previous
    // one left, so reordering them changes the expected values. The total is carried along in the
    // same way.
    int expectedWrites = AccountWrites();
    for (Case c : {Case{"Ann", 3, 0, SaveOutcome::Unchanged, "Ann", "3"}, Case{"Al", 3, 0, SaveOutcome::TooShort, "Ann", "3"},
                   Case{"Annabelle-Lee-Smith", 3, 0, SaveOutcome::TooLong, "Ann", "3"},
                   Case{"Bob", 4, 400, SaveOutcome::ServerFailed, "Ann", "3"}, Case{"Ann", 7, 0, SaveOutcome::Saved, "Ann", "7"},
                   Case{"Rude One", 7, 0, SaveOutcome::Saved, "Rude One", "7"},
                   Case{"<b>Bob</b>", 15, 0, SaveOutcome::Saved, "<b>Bob</b>", "15"}}) {
        // The fault is set just for the case that needs it and cleared after the save, so an
        // unused one cannot hit the next case. After status 400 both fields must still be the old
        // ones.
        if (c.serverFault) fake.FailNext("/v2/account", c.serverFault);
        EXPECT_EQ(Save(c.name, c.avatar), c.expected) << c.name;
        fake.ClearFaults();
        // The account is read from the server itself, so a save that reports success without
        // changing anything is noticed.
        auto now = fake.AccountOfUser(account.userId);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->displayName, c.nameAfter) << c.name;
        EXPECT_EQ(now->avatarUrl, c.avatarAfter) << c.name;
        if (c.expected == SaveOutcome::Saved) ++expectedWrites;  // a scripted failure is not counted
        EXPECT_EQ(AccountWrites(), expectedWrites) << c.name;
    }
    // A successful save must also reach the manager's local copy. Avatar 15 is the first collected
    // one, so its sprite has to be refreshed along with the name.
    EXPECT_EQ(manager->UserInfo()->Account.user.displayName, "<b>Bob</b>");
    ASSERT_TRUE(manager->UserInfo()->avatarSprite);
    EXPECT_EQ(manager->UserInfo()->avatarSprite->AvatarType, AvatarType::Collected);
}

// A club avatar reaches the server only from a member; after the subscription ends the one the
// account already has stays (a name change keeps it), and another club avatar is refused.
TEST_F(ProfileSaverTest, AClubAvatarIsSavedOnlyForAMember) {
    const std::vector<AvatarSprite>& club = AvatarSO::Catalogue().VIPClubAvatars;
    // The table uses two different club avatars, one to hold and one to be refused.
    ASSERT_GE(club.size(), 2u);
    const std::string first = std::to_string(club[0].Index);
    struct Case {
        bool member;
        const char* name;
        int avatar;
        SaveOutcome expected;
        const char* nameAfter;
        std::string avatarAfter;
    };
    // The order matters: the third case gives the account its club avatar as a member, which lets
    // the fourth rename to Bob as a non-member. In the second case the same rename comes with a
    // club avatar not yet held, and the name is refused together with it. The last case shows that
    // leaving the club avatar for a default one needs no membership.
    for (const Case& c : {Case{false, "Ann", club[0].Index, SaveOutcome::ClubOnly, "Ann", "3"},
                          Case{false, "Bob", club[0].Index, SaveOutcome::ClubOnly, "Ann", "3"},
                          Case{true, "Ann", club[0].Index, SaveOutcome::Saved, "Ann", first},
                          Case{false, "Bob", club[0].Index, SaveOutcome::Saved, "Bob", first},
                          Case{false, "Bob", club[1].Index, SaveOutcome::ClubOnly, "Bob", first},
                          Case{false, "Bob", 2, SaveOutcome::Saved, "Bob", "2"}}) {
        // The answer is copied into the lambda because the service keeps it after the loop
        // variable is gone.
        ProfileSaver::Services().isClubMember = [member = c.member] { return member; };
        const int writes = AccountWrites();
        EXPECT_EQ(Save(c.name, c.avatar), c.expected) << c.name << " " << c.avatar;
        // A refusal must happen before any request: one more write for Saved, none for ClubOnly.
        EXPECT_EQ(AccountWrites(), writes + (c.expected == SaveOutcome::Saved ? 1 : 0));
        EXPECT_EQ(fake.AccountOfUser(account.userId)->displayName, c.nameAfter);
        EXPECT_EQ(fake.AccountOfUser(account.userId)->avatarUrl, c.avatarAfter);
    }
    EXPECT_STREQ(Profile::MessageKeyOf(SaveOutcome::ClubOnly), ProfileSaver::kClubOnlyKey);
}

// A name of the right length goes to the game server as it stands: nothing asks the back end's
// profanity service first, so a service that answers 404 (or would refuse the name) changes
// nothing.
TEST_F(ProfileSaverTest, ANameIsSavedWithoutAskingTheBackEnd) {
    TestSupport::FakeBackend backend;
    backend.SetOffensiveWords({"rude"});
    Backend::Client::SetBackendRoot(backend.Url());
    // Ten failures are lined up, more than the two saves below could use up with one request each,
    // so a check that was made would meet a 404.
    backend.FailNext("/profanity-check-api/check", 404, 10);
    EXPECT_EQ(Save("Kind Ann", 3), SaveOutcome::Saved);
    // The name contains a word from the list in another letter case and is saved all the same,
    // together with the new avatar.
    EXPECT_EQ(Save("So RUDE", 5), SaveOutcome::Saved);
    EXPECT_EQ(fake.AccountOfUser(account.userId)->displayName, "So RUDE");
    EXPECT_EQ(fake.AccountOfUser(account.userId)->avatarUrl, "5");
    // This is the direct proof; the outcomes above would look the same if the service were asked
    // and its answer ignored.
    EXPECT_TRUE(backend.RequestsTo("/profanity-check-api/check").empty());
    // The root outlives this test but the fake back end does not, so its address must not stay
    // set.
    Backend::Client::SetBackendRoot("");
}

}  // namespace
