// Developer builds only: the developer options registered with the panel, the panel opened on
// their pages, and what the fields and buttons change.

#if LEXORA_DEVELOPER

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/telemetry/devtools/DeveloperOptions.h"
#include "platform/devpanel/DebugTools.h"
#include "platform/devpanel/OptionsPanel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::GameObject;
using Platform::DevPanel::OptionsPanel;

// Starts the developer options over a new World and a GameDataController, and counts how often the
// options ask the game to refresh its coin counter and play button.
struct PanelRig {
    PanelRig() {
        // The controller and the two hooks are in place before OnStartup registers the options, so
        // the options have counters to work on from the start.
        data = GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        DeveloperOptions::Services().refreshCoinCounter = [this] { ++coinRefreshes; };
        DeveloperOptions::Services().refreshPlayButton = [this] { ++playButtonRefreshes; };
        DeveloperOptions::OnStartup();
        world.Step();  // the counters read their stored values
        // Set after the first step on purpose: reading the stored values later would overwrite
        // these numbers.
        data->CoinCredit = 200;
        data->DiamondCredit = 200;
        // The index counts from zero, so 9 is what the panel shows as level 10.
        data->HighestPuzzleIndex = 9;
    }
    // Presses a control of an option on the page shown, as a tap would.
    void Press(const std::string& option, const std::string& control) {
        // FindOption sees just the page shown, so the right category must be open first. A failed
        // ASSERT leaves this helper but not the test that called it.
        GameObject* row = OptionsPanel::Instance().FindOption(option);
        ASSERT_NE(row, nullptr) << option;
        Engine::Transform* found = row->transform()->Find(control);
        ASSERT_NE(found, nullptr) << option << "/" << control;
        found->gameObject()->GetComponent<Engine::Button>()->Press();
        world.Step();
    }
    // Gives "(none)" when the option or its Value child is absent, so a wrong page shows up as a
    // failed comparison and not as a null access.
    std::string Shown(const std::string& option) {
        GameObject* row = OptionsPanel::Instance().FindOption(option);
        Engine::Transform* value = row ? row->transform()->Find("Value") : nullptr;
        return value ? value->gameObject()->GetComponent<Engine::Text>()->GetText() : "(none)";
    }
    // Goes straight to the option's write function without the panel, so no page has to be open. A
    // name that matches no option changes nothing.
    void Write(const std::string& name, const std::string& value) {
        for (auto& option : DeveloperOptions::Current()->Options())
            if (option.name == name) option.write(value);
    }

    // Members are destroyed in reverse order, so the World outlives the log capture. Both exist
    // before the constructor body runs, which is why the log also holds the start-up lines.
    Engine::World world;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    int coinRefreshes = 0;
    int playButtonRefreshes = 0;
};

TEST(DeveloperOptions, RegisterOnceAndOpenThePanelOnTheirCategories) {
    PanelRig rig;
    DeveloperOptions::OnStartup();  // a second start adds nothing
    OptionsPanel& panel = OptionsPanel::Instance();
    // The rig has already called OnStartup once, so one container after two calls shows that the
    // second added none.
    ASSERT_EQ(panel.Containers().size(), 1u);
    EXPECT_EQ(panel.Containers().front(), DeveloperOptions::Current());
    EXPECT_EQ(panel.Categories(), (std::vector<std::string>{"Currency", "Level", "Adjust", "Remote Config", "Ads",
                                                             "UI Manager", "Nest Quest", "Achievements"}));
    EXPECT_FALSE(panel.IsOpen());

    panel.Open();
    rig.world.Step();
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_NE(panel.Root()->transform()->Find("Tab Achievements"), nullptr);
    EXPECT_EQ(rig.Shown("Coin"), "200");
    EXPECT_EQ(rig.Shown("Diamond"), "200");

    rig.Press("Coin", "Plus");  // 201, written as the entered value plus 100
    EXPECT_EQ(rig.data->CoinCredit, 301);
    EXPECT_EQ(rig.coinRefreshes, 1);
    // The log names the entered number, 201, while the field then reads back the stored one, 301.
    EXPECT_TRUE(rig.log.Contains("[DeveloperOptions] Coin value changed to 201"));
    EXPECT_EQ(rig.Shown("Coin"), "301");

    // A tab shows its category's page.
    panel.Root()->transform()->Find("Tab Level")->gameObject()->GetComponent<Engine::Button>()->Press();
    rig.world.Step();
    // Coin belongs to the Currency page, so it can no longer be found once the Level page is
    // shown.
    EXPECT_EQ(panel.FindOption("Coin"), nullptr);
    EXPECT_EQ(rig.Shown("Level"), "10");
    panel.Close();
    rig.world.Step();
    EXPECT_FALSE(panel.IsOpen());
}

TEST(DeveloperOptions, FieldsWriteTheCountersAsTestersKnowThem) {
    PanelRig rig;
    rig.Write("Coin", "500");
    // Coins are stored as the entered value plus 100, so 500 becomes 600; diamonds, written next,
    // are stored as entered.
    EXPECT_EQ(rig.data->CoinCredit, 600);
    rig.Write("Diamond", "500");
    EXPECT_EQ(rig.data->DiamondCredit, 500);
    rig.Write("Coin", "20000");  // beyond the field's range
    // The limit applies before the extra 100: 20000 is cut to 9999, then stored as 10099.
    EXPECT_EQ(rig.data->CoinCredit, 9999 + 100);

    rig.Write("Level", "120");
    // Level 120 becomes index 119. The write also reaches PlayerPrefs and refreshes the play
    // button once.
    EXPECT_EQ(rig.data->HighestPuzzleIndex, 119);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey), 119);
    EXPECT_EQ(DeveloperOptions::Current()->Level(), 120);
    EXPECT_EQ(rig.playButtonRefreshes, 1);

    auto& options = *DeveloperOptions::Current();
    options.DecreaseGameLevelBy50();  // 120 -> 70, the counter stays
    EXPECT_EQ(options.LevelField(), 70);
    EXPECT_EQ(rig.data->HighestPuzzleIndex, 119);
    // Unlike the decrease, this also writes the counter. The field goes from 70 to 120, which is
    // index 119 again.
    options.IncreaseGameLevelBy();
    EXPECT_EQ(rig.data->HighestPuzzleIndex, 119);  // 70 + 50 = level 120
    EXPECT_EQ(options.LevelField(), 120);
}

TEST(DeveloperOptions, TheLevelStepsFromThePanelsOwnNumber) {
    PanelRig rig;
    // The field is the panel's own number and starts at 0, although the rig's progress stands at
    // level 10.
    auto& options = *DeveloperOptions::Current();
    options.DecreaseGameLevelBy50();  // at 0: nothing
    EXPECT_EQ(options.LevelField(), 0);
    options.IncreaseGameLevelBy();  // level 50 whatever the progress
    // The field went from 0 to 50, so the index becomes 49 and replaces the rig's 9.
    EXPECT_EQ(rig.data->HighestPuzzleIndex, 49);
    options.DecreaseGameLevelBy50();  // 50 is not above 50
    // The decrease needs a field strictly above 50, so it never brings the number down to 0.
    EXPECT_EQ(options.LevelField(), 50);
}

TEST(DeveloperOptions, ButtonsCopyTheStackAndReportWithoutASignIn) {
    PanelRig rig;
    // Opening by category name goes straight to that page, so its buttons can be pressed without
    // using a tab.
    OptionsPanel::Instance().Open("UI Manager");
    rig.world.Step();
    rig.Press("CopyUIManagerStack", "Press");
    EXPECT_EQ(Platform::DevPanel::Clipboard::Text(), "stack=> | activeMenu=>MainMenu");

    // No sign-in is reported at this point, so the unlock is logged as not sent. The hooks set
    // below are what let the later unlocks through.
    DeveloperOptions::Current()->UnlockForTest(2);
    EXPECT_TRUE(rig.log.Contains("[DeveloperOptions] Giris yapilmamis, WordHunter icin unlock gonderilmedi."));
    std::vector<int> unlocked;
    DeveloperOptions::Services().isAchievementsAuthenticated = [] { return true; };
    DeveloperOptions::Services().unlockAchievement = [&](int type) { unlocked.push_back(type); };
    DeveloperOptions::Current()->CompleteAllAchievements();
    // The ten types are sent one by one in ascending order, starting at 0.
    EXPECT_EQ(unlocked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(rig.log.Contains("[DeveloperOptions] Achievement unlock gonderildi: MasterTraveler"));

    OptionsPanel::Instance().Open("Ads");
    rig.world.Step();
    rig.Press("ShowMediationDebugger", "Press");
    EXPECT_NE(GameObject::Find(Platform::DevPanel::MediationDebugger::kPanelName), nullptr);
}

// The longest page (achievements) as a tester sees it at phone and tablet shapes, both ways up,
// kept as build/<dir>/artifacts/developer-options-*.png: every row lies on the screen.
TEST(DeveloperOptions, ThePanelFitsPhoneAndTabletScreensBothWaysUp) {
    TestSupport::ScreenshotFonts screenshotFonts;
    ASSERT_TRUE(screenshotFonts.Library()) << "Noto fonts must be installed (scripts/setup)";
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1536, 2048}, std::pair{2048, 1536}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        // Each shape gets its own rig. The screen size is set before the panel opens so that the
        // page is laid out for that shape.
        PanelRig rig;
        Engine::Screen::SetSize(width, height);
        Engine::SoftwareRenderer software;
        Engine::FrameRenderer renderer(software, screenshotFonts.Library());
        OptionsPanel::Instance().Open("Achievements");
        rig.world.Step();
        for (const char* name : {"CompleteFirstStep", "LogAchievementProgress"}) {
            GameObject* row = OptionsPanel::Instance().FindOption(name);
            ASSERT_NE(row, nullptr);
            const auto corners = static_cast<Engine::RectTransform*>(row->transform())->GetWorldCorners();
            // All four corners are tested because a row can stick out on one side while its centre
            // is still on the screen.
            for (const auto& corner : corners) {
                EXPECT_GE(corner.x, 0);
                EXPECT_LE(corner.x, width);
                EXPECT_GE(corner.y, 0);
                EXPECT_LE(corner.y, height);
            }
        }
        // The corner checks are EXPECTs, so a row that leaves the screen still gets its picture
        // saved for a look.
        EXPECT_TRUE(renderer.SaveFrame((TestSupport::Artifacts() / ("developer-options-" + shape + ".png")).string()));
    }
}

}  // namespace

#endif  // LEXORA_DEVELOPER
