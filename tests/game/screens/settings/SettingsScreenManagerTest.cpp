/*
 * Drives the settings screen through button presses, a simulated back key and application pauses,
 * then checks the stored preferences, the icons and the requests that reached the system. Each
 * test scripts the system and writes preferences before Build, because the screen takes its first
 * state from them, and calls Open before it presses a button. Opening and closing are judged by
 * the menu state and home screen inherited from NavigationScene. Preferences, the system shell and
 * the notification centre are reached through statics, so tests reset or script them where
 * leftovers would matter.
 */
#include "engine/core/Application.h"
#include "engine/device/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/text/Text.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/system/SystemShell.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using Manager::MenuType;
using NavigationTest::NavigationScene;
using Platform::SystemShell;
using ScreenManager::SettingsScreenManager;

class SettingsScreenTest : public NavigationScene {
protected:
    void SetUp() override {
        // The preferences go first, so that nothing made by the base scene can read a key left by
        // an earlier test.
        PlayerPrefs::DeleteAll();
        NavigationScene::SetUp();
    }
    // Makes the settings screen as the main scene does, with the preferences as they are.
    void Build() {
        Engine::GameObject* object = Engine::GameObject::Create("SettingsScreenManager");
        ScreenManager::AddSettingsScreenManager(object);
        settings = object->GetComponent<SettingsScreenManager>();
        // A tenth of a second lets the start-up work finish before a test reads the screen's
        // state. Build replaces the pointer but does not destroy an older screen; a test that
        // builds twice does that itself.
        RunFor(0.1);
    }
    void Open() {
        settings->OpenScreen();
        // One second covers the opening animation: the back key test expects the canvas group's
        // alpha to be exactly 1 after it.
        RunFor(1.0);
    }
    static bool Queued(const std::string& event) {
        // Searches the whole list, so a match shows that the event is on it, not which action put
        // it there.
        const auto& list = FirebaseEventController::ListWillSendFirebaseEvent();
        return std::find(list.begin(), list.end(), event) != list.end();
    }
    // Returns a reference, so a test can script the one instance or replace its whole state by
    // assignment.
    SystemShell& System() { return SystemShell::Instance(); }
    // Null until the first Build, which lets a loop tell its first round from the later ones.
    SettingsScreenManager* settings = nullptr;
};

TEST_F(SettingsScreenTest, AFreshInstallHasMusicOffSoundAndNotificationsOnAndNoHaptics) {
    // Switched on beforehand, so that the false read below must come from building the screen.
    Engine::Haptics::SetHapticsActive(true);
    Build();
    // The fallback of -1 is neither on nor off, so a key that was never written fails here instead
    // of passing as 0.
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kMusicPrefKey, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kSoundPrefKey, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kNotificationPrefKey, -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingsScreenManager::kHapticPrefKey));
    EXPECT_FALSE(settings->Music);
    EXPECT_TRUE(settings->Sound);
    EXPECT_TRUE(settings->Notification);
    EXPECT_FALSE(Engine::Haptics::HapticsActive());
    EXPECT_FALSE(settings->hapticButton->gameObject()->ActiveInHierarchy());
}

TEST_F(SettingsScreenTest, BlockedNotificationsWriteNoKeyAndShowOff) {
    // The block must be in place before Build, since the default is written at start-up. While no
    // key is stored, a later permission can still write 1, as the return from the settings page
    // shows.
    System().ScriptNotificationsAllowed(false);
    Build();
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingsScreenManager::kNotificationPrefKey));
    EXPECT_FALSE(settings->Notification);
}

// A stored value other than 0 or 1 shows as off; a tap turns it on, as the player expects.
TEST_F(SettingsScreenTest, TogglesFlipFromWhatTheyShow) {
    // A flip computed as 1 - stored would turn 2 into -1. Flipping the shown state, which is off,
    // stores 1.
    PlayerPrefs::SetInt(SettingsScreenManager::kMusicPrefKey, 2);
    PlayerPrefs::SetInt(SettingsScreenManager::kSoundPrefKey, 2);
    Build();
    Open();
    EXPECT_FALSE(settings->Music);
    EXPECT_FALSE(settings->Sound);
    EXPECT_EQ(settings->musicButtonIconImage->sprite, settings->MusicOff);
    settings->musicButton->Press();
    settings->soundButton->Press();
    RunFor(0.5);
    EXPECT_TRUE(settings->Music);
    EXPECT_TRUE(settings->Sound);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kMusicPrefKey), 1);
    EXPECT_EQ(settings->musicButtonIconImage->sprite, settings->MusicOn);
    EXPECT_FLOAT_EQ(settings->musicButtonIconImage->color.a, 1);
    settings->musicButton->Press();
    RunFor(0.5);
    EXPECT_FALSE(settings->Music);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kMusicPrefKey), 0);
    EXPECT_FLOAT_EQ(settings->musicButtonIconImage->color.a, SettingsScreenManager::kOffOpacity);
}

TEST_F(SettingsScreenTest, OpensOverTheHomeScreenAndTheBackKeyClosesIt) {
    Build();
    Open();
    EXPECT_EQ(ui->ActiveMenu(), MenuType::SettingsScreen);
    EXPECT_EQ(home->HideCount(), 1);
    EXPECT_FLOAT_EQ(settings->canvasGroup->alpha, 1);
    // The leading space means the version has to follow a space in the text; any position where it
    // is found passes.
    EXPECT_EQ(settings->versionText->GetText().rfind(" " + Engine::Application::version()) != std::string::npos, true);
    // The key goes in through the input system, so the back handling is covered too, which a
    // direct CloseScreen call would skip.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    RunFor(1.0);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
    EXPECT_EQ(home->ShowCount(), 1);
    EXPECT_FALSE(settings->canvasGroup->gameObject()->ActiveSelf());
}

TEST_F(SettingsScreenTest, ClosingOverAnotherScreenLeavesTheHomeScreenHidden) {
    Build();
    Manager::BackAction other(Engine::Action::Named(this, "Other", [] {}), "Other");
    // Pushed before Open, so this entry lies below the settings screen's. Closing then uncovers
    // LevelEnd instead of the main menu, and home must not be shown.
    ui->AddToBackButtonStack(other, MenuType::LevelEnd);
    Open();
    settings->CloseScreen();
    RunFor(1.0);
    EXPECT_EQ(home->ShowCount(), 0);
    EXPECT_TRUE(buttons->AreShopButtonsShown());
}

// The player's switch turns the reminders off where they are posted: the stand-in's list of
// pending notifications is empty once the toggle shows off, and after a start with it off.
class SettingsRemindersTest : public SettingsScreenTest {
protected:
    void PostTwo() {
        // The ids are copied first, because cancelling while walking the pending list could
        // invalidate the loop's iterators. Clearing old entries makes the count of 2 below exact.
        std::vector<int> left;
        for (const auto& n : Centre().Pending()) left.push_back(n.id);
        for (int id : left) Centre().Cancel(id);
        for (int id : {11, 41}) {
            Platform::LocalNotification reminder;
            reminder.id = id;
            reminder.fireTimeUtc = Engine::DateTime(2027, 1, 6, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
            reminder.fireTimeLocal = reminder.fireTimeUtc;
            Centre().Schedule(reminder);
        }
        // ASSERT returns from the function it stands in, so this helper has to return void, and
        // after a failure the calling test still runs on.
        ASSERT_EQ(Centre().Pending().size(), 2u);
    }
    static Platform::NotificationCenter& Centre() { return Platform::NotificationCenter::Instance(); }
};

TEST_F(SettingsRemindersTest, SwitchingNotificationsOffCancelsTheRemindersAlreadyPosted) {
    PostTwo();
    Build();
    Open();
    ASSERT_TRUE(settings->Notification);
    // Both reminders outlive start-up and opening, so the empty list below is the tap's doing.
    EXPECT_EQ(Centre().Pending().size(), 2u);
    settings->notificationButton->Press();
    // No time runs after the press: the switch and the cancelling both have to happen within it.
    EXPECT_FALSE(settings->Notification);
    EXPECT_TRUE(Centre().Pending().empty());
}

TEST_F(SettingsRemindersTest, AStartWithNotificationsOffCancelsTheRemindersAlreadyPosted) {
    PostTwo();
    // Stored before Build and followed by no press, so start-up itself has to cancel the
    // reminders.
    PlayerPrefs::SetInt(SettingsScreenManager::kNotificationPrefKey, 0);
    Build();
    EXPECT_FALSE(settings->Notification);
    EXPECT_TRUE(Centre().Pending().empty());
}

// With notifications blocked by the system, a tap leads to the system instead of the switch.
TEST_F(SettingsScreenTest, BlockedNotificationsSendThePlayerToTheSystem) {
    const struct {
        int apiLevel;
        // Seconds until the permission answer arrives. A refusal after 0.3 s ends at the settings
        // page, while one after 2.0 s counts as the player's own and queues the deny event.
        double answerSeconds;
        bool allow;
        SystemShell::RequestKind expectedLast;
        const char* event;  // queued analytics event, or none
    } cases[] = {
        {30, 0, true, SystemShell::RequestKind::NotificationSettings, nullptr},
        {33, 0.3, false, SystemShell::RequestKind::NotificationSettings, nullptr},  // refused without asking
        {33, 2.0, true, SystemShell::RequestKind::PermissionDialog, "c_noti_system_popup_allow"},
        {34, 2.0, false, SystemShell::RequestKind::PermissionDialog, "c_noti_system_popup_deny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apiLevel);
        // Each row starts without keys and with a new shell, so no request or answer carries over.
        // The event list is not cleared here, but the two rows that expect an event name different
        // ones.
        PlayerPrefs::DeleteAll();
        System() = SystemShell();
        System().ScriptNotificationsAllowed(false);
        System().ScriptApiLevel(c.apiLevel);
        System().ScriptPermissionAnswer(c.allow, c.answerSeconds);
        // From the second row on, the old screen is removed and given 0.05 s to go before Build
        // makes one that starts from this row's permission.
        if (settings) {
            Engine::GameObject::Destroy(settings->gameObject());
            RunFor(0.05);
        }
        Build();
        Open();
        settings->notificationButton->Press();
        // Runs half a second past the answer, for example 2.5 s for an answer after 2.0 s.
        RunFor(c.answerSeconds + 0.5);
        ASSERT_FALSE(System().Requests().empty());
        EXPECT_EQ(System().Requests().back().kind, c.expectedLast);
        // An allowed answer turns the switch on as a fresh install has it.
        EXPECT_EQ(PlayerPrefs::HasKey(SettingsScreenManager::kNotificationPrefKey), c.allow && c.event != nullptr);
        if (c.event) {
            EXPECT_TRUE(Queued(c.event));
        }
        // The first row allows, yet stays off: at level 30 the tap leads to the settings page, so
        // the scripted consent is not used.
        EXPECT_EQ(settings->Notification, c.allow && c.event != nullptr);
        settings->CloseScreen();
        RunFor(1.0);
    }
}

TEST_F(SettingsScreenTest, ComingBackFromTheSettingsPageStoresWhatTheSystemNowAllows) {
    System().ScriptNotificationsAllowed(false);
    Build();
    Open();
    settings->notificationButton->Press();  // below API 33: the settings page
    EXPECT_TRUE(settings->PausedForNotificationSettings());
    // The permission changes between pause and resume, as it would on the system's own page, and
    // the resume has to pick it up.
    world.SendApplicationPause(true);
    System().ScriptNotificationsAllowed(true);  // the player switched them on
    world.SendApplicationPause(false);
    RunFor(0.5);
    EXPECT_FALSE(settings->PausedForNotificationSettings());
    EXPECT_TRUE(settings->Notification);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreenManager::kNotificationPrefKey), 1);
    EXPECT_TRUE(Queued("c_noti_return_allow"));
    EXPECT_EQ(settings->notificationButtonIconImage->sprite, settings->NotiOn);
}

TEST_F(SettingsScreenTest, AResumeOverAnotherScreenChangesNothing) {
    System().ScriptNotificationsAllowed(false);
    Build();
    Open();
    settings->notificationButton->Press();
    // Closing keeps the paused flag set, so the resume comes with another menu active. Neither the
    // flag nor the stored key may change then.
    settings->CloseScreen();
    RunFor(1.0);
    System().ScriptNotificationsAllowed(true);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_TRUE(settings->PausedForNotificationSettings());
    EXPECT_FALSE(PlayerPrefs::HasKey(SettingsScreenManager::kNotificationPrefKey));
}

TEST_F(SettingsScreenTest, TheSupportMailGoesWithoutAGameServerAccount) {
    Build();
    Open();
    settings->mailButton->Press();
    ASSERT_EQ(System().Requests().size(), 1u);
    const SystemShell::Request& mail = System().Requests().front();
    EXPECT_EQ(mail.kind, SystemShell::RequestKind::Mail);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(mail.target.rfind("mailto:" + SettingsScreenManager::Support().mailAddress + "?subject=", 0), 0u);
    // Decoded, this is a line break, "User Id: unknown", a line break and "OS: ".
    EXPECT_NE(mail.target.find("%0AUser%20Id%3A%20unknown%0AOS%3A%20"), std::string::npos) << mail.target;
    EXPECT_EQ(mail.target.find(' '), std::string::npos);
    EXPECT_EQ(mail.target.find('\n'), std::string::npos);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), mail.target);

    // The mail reference is not read after this press, which adds a request and could move the
    // list's elements.
    settings->shareButton->Press();
    EXPECT_EQ(System().Requests().back().kind, SystemShell::RequestKind::Share);
    EXPECT_EQ(System().Requests().back().target, SettingsScreenManager::Support().shareLink);
}

TEST(SettingsMailEscapeTest, SpacesBecomePercentTwentyAndPlusStaysDistinct) {
    // Form encoding would write a space as +. Here a space becomes %20 and a typed + becomes %2B,
    // so the two cannot be mixed up.
    EXPECT_EQ(SettingsScreenManager::EscapeForMail("a b+c\n&=?"), "a%20b%2Bc%0A%26%3D%3F");
    // Letters outside ASCII are escaped byte by byte in UTF-8: Ü is C3 9C and ï is C3 AF, while n
    // passes unchanged.
    EXPECT_EQ(SettingsScreenManager::EscapeForMail("Ünï"), "%C3%9Cn%C3%AF");
}

}  // namespace
