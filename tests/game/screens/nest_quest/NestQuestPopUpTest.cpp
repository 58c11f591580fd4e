// The join popup's texts and button by status and by the network rule.

#include "game/screens/nest_quest/NestQuestPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

namespace {

using NestQuest::NestQuestPopUp;

// The button text and the join rule come from two separate functions, so each row checks them with
// the same arguments to keep what the button says in line with what it does.
TEST(NestQuestPopUpRules, TheCaptionAndTheJoinFollowTheStatusAndTheNetworkRule) {
    Engine::World world;
    RemoteConfigRig rig;
    Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("en");
    struct Case {
        const char* what;
        NestQuestStatus status;
        bool networkUser;
        int next, completed;
        const char* button;
        bool joins;
    };
    // A next of -1 means there is no next level to wait for. For a listed network the levels to go
    // are next minus completed: 30 - 27 gives "Play 3 more levels" and no join, while 30 - 30
    // leaves none and the button joins.
    const Case cases[] = {
        {"new", NestQuestStatus::New, false, -1, 27, "Start", true},
        {"new, listed network, 3 levels to go", NestQuestStatus::New, true, 30, 27, "Play 3 more levels", false},
        {"new, listed network, levels played", NestQuestStatus::New, true, 30, 30, "Start", true},
        {"new, listed network, no next level", NestQuestStatus::New, true, -1, 5, "Start", true},
        {"locked", NestQuestStatus::Locked, false, -1, 10, "Level 15", false},
    };
    for (const Case& c : cases) {
        const NestQuestPopUp::Texts texts = NestQuestPopUp::TextsFor(c.status, c.networkUser, c.next, c.completed);
        EXPECT_EQ(texts.button, c.button) << c.what;
        EXPECT_EQ(NestQuestPopUp::ButtonJoins(c.status, c.networkUser, c.next, c.completed), c.joins) << c.what;
    }
    EXPECT_EQ(NestQuestPopUp::TextsFor(NestQuestStatus::Locked, false, -1, 10).info, "The race opens at level 15.");
    // While the race is being played the popup's texts stay unchanged and the button does not
    // join.
    EXPECT_FALSE(NestQuestPopUp::TextsFor(NestQuestStatus::Playing, false, -1, 10).changed);
    EXPECT_FALSE(NestQuestPopUp::ButtonJoins(NestQuestStatus::Playing, false, -1, 10));
    // The prefs outlive this test's world, so they are emptied for the tests after it.
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
