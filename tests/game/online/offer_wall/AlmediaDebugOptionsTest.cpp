// Developer builds only: the offer wall's page of the developer options panel moves the
// cadence clock, overrides the configuration (refusing what is not a config), forces the link
// entry and logs its two reports.

#if LEXORA_DEVELOPER

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/online/offer_wall/AlmediaDebugOptions.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "platform/devpanel/OptionsPanel.h"

#include <gtest/gtest.h>

namespace {

using Lexora::Almedia::AlmediaDebugClock;
using Lexora::Almedia::AlmediaDebugOptions;
using Lexora::Almedia::AlmediaRemoteConfig;
using Lexora::Almedia::AlmediaService;
using Platform::DevPanel::OptionsPanel;

// Each test gets its own world, cleared preferences and a page registered afresh through
// OnStartup. The tests either press the panel's controls or call the page's methods directly.
class AlmediaPage : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        // Current has a page to give only after OnStartup, so this order matters. A fatal failure
        // in SetUp also keeps the test body from running with a null page.
        AlmediaDebugOptions::OnStartup();
        page = AlmediaDebugOptions::Current();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }
    // Finds the option's row by name and the control as a child of that row, then presses its
    // button as a tap would. The control is "Press" unless another is named, such as "Plus" or
    // "Switch". A failed ASSERT leaves just this helper, not the calling test, so the checks after
    // it still run.
    void Press(const std::string& option, const char* control = "Press") {
        Engine::GameObject* row = OptionsPanel::Instance().FindOption(option);
        ASSERT_NE(row, nullptr) << option;
        Engine::Transform* button = row->transform()->Find(control);
        ASSERT_NE(button, nullptr) << option << " " << control;
        button->gameObject()->GetComponent<Engine::Button>()->Press();
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    std::shared_ptr<AlmediaDebugOptions> page;
};

TEST_F(AlmediaPage, ThePageListsItsOptionsAndMovesTheCadenceClock) {
    AlmediaDebugOptions::OnStartup();  // a second start adds nothing
    OptionsPanel& panel = OptionsPanel::Instance();
    ASSERT_EQ(panel.Containers().size(), 1u);
    EXPECT_EQ(panel.Categories().front(), "Almedia");
    std::vector<std::string> names;
    for (const auto& option : panel.OptionsOf("Almedia")) names.push_back(option.name);
    // The whole list is compared, so a new, renamed or moved option has to be entered here too.
    EXPECT_EQ(names, (std::vector<std::string>{"Almedia_DayOffset", "Almedia_SkipOneDay", "Almedia_SkipSevenDays",
                                               "Almedia_ClearDayOffset", "Almedia_SkipSessionDelay", "Almedia_ResetShowState",
                                               "Almedia_LogCadenceState", "Almedia_ConfigJson", "Almedia_ClearConfigOverride",
                                               "Almedia_LogConfig", "Almedia_ForceEligible", "Almedia_OpenPopup",
                                               "Almedia_OpenInfoPopup"}));
    panel.Open("Almedia");
    // One step up from the cleared offset of 0.
    Press("Almedia_DayOffset", "Plus");
    EXPECT_EQ(AlmediaDebugClock::DayOffset(), 1);
    // The bytes E2 86 92 are the arrow in UTF-8. The space after them also ends the hex escape,
    // which would otherwise take in the "e" of "effective" as a further digit. The expected text
    // stops before the date, which differs from run to run.
    EXPECT_TRUE(log.Contains("[Almedia] Day offset = 1 \xE2\x86\x92 effective now "));
    Press("Almedia_SkipSevenDays");
    // Skipping adds to the offset instead of setting it: 1 + 7 = 8.
    EXPECT_EQ(AlmediaDebugClock::DayOffset(), 8);
    EXPECT_TRUE(log.Contains("[Almedia] Day offset now 8 \xE2\x86\x92 effective now "));
    Press("Almedia_ClearDayOffset");
    EXPECT_EQ(AlmediaDebugClock::DayOffset(), 0);
    EXPECT_TRUE(log.Contains("[Almedia] Day offset cleared; the cadence is back on the real clock."));
    // This option is a toggle, so its control is "Switch"; one press turns it on.
    Press("Almedia_SkipSessionDelay", "Switch");
    EXPECT_TRUE(AlmediaService::DebugSkipSessionDelay());
    panel.Close();
}

TEST_F(AlmediaPage, TheConfigOverrideIsRefusedKeptAndCleared) {
    // Setting the text applies the override and logs the resulting configuration at once, with its
    // source. The member left out, cash_reward, is reported as (null).
    page->SetConfigJson(R"({"unlinked_active":true,"start_level":4})");
    EXPECT_TRUE(log.Contains("=== Almedia Config (source: DEBUG OVERRIDE) ==="));
    EXPECT_TRUE(log.Contains("start_level:           4"));
    EXPECT_TRUE(log.Contains("cash_reward:           (null)"));
    // A refused text changes neither the live configuration nor the text the page shows. Both stay
    // at start level 4, so the page does not show a configuration that is not in force.
    page->SetConfigJson("{not json");
    EXPECT_TRUE(log.Contains("[Almedia] Config override REJECTED: ", Engine::LogLevel::Error));
    EXPECT_EQ(AlmediaRemoteConfig::Current().StartLevel, 4) << "the previous config is still live";
    EXPECT_EQ(page->ConfigJson(), R"({"unlinked_active":true,"start_level":4})");
    page->SetConfigJson("");
    EXPECT_FALSE(AlmediaRemoteConfig::DebugConfigJsonOverride().has_value()) << "an empty text clears it";
    // An empty object is a valid configuration with every member at its default, so it counts as
    // an override. That gives ClearConfigOverride something to remove.
    page->SetConfigJson("{}");
    page->ClearConfigOverride();
    EXPECT_TRUE(log.Contains("[Almedia] Config override cleared; back on Remote Config."));
    EXPECT_TRUE(log.Contains("=== Almedia Config (source: Remote Config) ==="));
}

TEST_F(AlmediaPage, ForceEligibleOpensTheGateAndTheCadenceReportSaysWhy) {
    // The level interval is left out and so is 0, which means that level spacing holds back none
    // of the shows below, though the completed levels stay at 0.
    page->SetConfigJson(R"({"unlinked_active":true,"start_level":0,"reshow_after_days":3,"reshow_interval_days":7,"daily_show_count":2})");
    int refreshes = 0;
    // The token is kept in a variable for the length of the test, and is declared after the count
    // its handler writes to, so it goes first.
    auto token = AlmediaService::StatusChanged().Subscribe([&](Lexora::Almedia::AlmediaStatus) { ++refreshes; });
    // unlinked_active alone does not open the gate: the SDK is not initialized here, and only the
    // forced flag makes up for that.
    EXPECT_FALSE(AlmediaService::CanShowUnlinkedEntry());
    page->SetForceEligible(true);
    EXPECT_TRUE(AlmediaService::CanShowUnlinkedEntry());
    EXPECT_EQ(refreshes, 1) << "the gates are refreshed";

    std::string report = AlmediaDebugOptions::CadenceReport();
    EXPECT_NE(report.find("!! CONFIG OVERRIDDEN"), std::string::npos);
    // Ready because 0 completed levels meet the start level of 0.
    EXPECT_NE(report.find("First show: NOT DONE \xE2\x86\x92 fires at a level end with completed levels >= 0 (READY)"), std::string::npos);
    EXPECT_NE(report.find("Gate says show:    True (SDK status NotInitialized, unlinked_active True, force eligible True)"),
              std::string::npos);

    // Recorded as today's first show, so the silent window of 3 days has all 3 still to run.
    Lexora::Almedia::AlmediaPopupScheduler::RecordShow(AlmediaDebugClock::Now(), 0);
    report = AlmediaDebugOptions::CadenceReport();
    EXPECT_NE(report.find("Silent window (reshow_after_days 3): BLOCKED for 3 more day(s)"), std::string::npos);
    EXPECT_NE(report.find("Active day: n/a \xE2\x80\x94 still inside the silent window"), std::string::npos);
    EXPECT_NE(report.find("Cadence says show: False"), std::string::npos);
    // Re-show days are 3, 10, 17 and so on after the first show. Day 5 is past the silent window
    // but between two of them, and the next is 10 - 5 = 5 days away.
    page->SetDayOffset(5);
    report = AlmediaDebugOptions::CadenceReport();
    EXPECT_NE(report.find("Active day: no \xE2\x80\x94 next one in 5 day(s)"), std::string::npos);
    // Day 10 is 3 + 7, a re-show day. The stored show belongs to another date, so the day's count
    // does not stand in the way and the cadence agrees.
    page->SetDayOffset(10);
    report = AlmediaDebugOptions::CadenceReport();
    EXPECT_NE(report.find("Active day: YES \xE2\x80\x94 today is a re-show day"), std::string::npos);
    EXPECT_NE(report.find("Cadence says show: True"), std::string::npos);

    // Resets the mark of the info popup along with the cadence state, so both first-time paths can
    // be played again.
    page->ResetShowState();
    EXPECT_FALSE(Lexora::Almedia::AlmediaPopupScheduler::LoadState().FirstShowDone);
    EXPECT_FALSE(Lexora::Almedia::AlmediaInfoShown::HasBeenShown());
    page->OpenPopup();
    // A popup opened from the page carries the surface "debug", unlike the "popup" that is
    // expected after a level-end attempt.
    EXPECT_EQ(AlmediaService::NextImpressionSurface(), "debug");
}

}  // namespace

#endif  // LEXORA_DEVELOPER
