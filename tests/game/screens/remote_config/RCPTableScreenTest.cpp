/*
 * Checks, in developer builds only, the table that lists every remote configuration key with its
 * active value. A scripted configuration service feeds the screen, the scene's layouts open and
 * close it as in the game, and the rows are read back from the live objects as plain values to
 * compare. Opening and closing are tasks that move only while the scene runs, so each is followed
 * by RunFor before its result is read. The ordering of the keys is also tested alone, without a
 * scene.
 */
#if LEXORA_DEVELOPER

#include "engine/core/Transform.h"
#include "engine/system/CultureInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/screens/remote_config/RCPTableRow.h"
#include "game/screens/remote_config/RCPTableScreen.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Lexora::RCPTableRow;
using Lexora::RCPTableScreen;
using Manager::MenuType;

// One table row as the player sees it. The alpha is the background's and is compared exactly,
// which works because it is assigned as 0 or 0.3 and not computed.
struct ShownRow {
    std::string number, name, value;
    float alpha;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};
// Lets a failed comparison print the rows as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ShownRow& r) {
    return out << r.number << " | " << r.name << " | " << r.value << " | " << r.alpha;
}

// The main scene's navigation with the table screen's content registered, over a scripted
// remote configuration.
class RCPTableScreenTest : public NavigationTest::NavigationScene {
protected:
    // The base scene comes first because it provides the layouts. The content must be registered
    // before a test asks the layouts to open the screen.
    void SetUp() override {
        NavigationScene::SetUp();
        rig = std::make_unique<RemoteConfigRig>();
        RCPTableScreen::RegisterContent();
    }

    // Gives null while the layouts hold no entry for the menu. The cast is unchecked and relies on
    // that entry being the table screen.
    RCPTableScreen* Screen() const {
        auto it = layouts->layouts.find(MenuType::RCInfoScreen);
        return it == layouts->layouts.end() ? nullptr : static_cast<RCPTableScreen*>(it->second.Get());
    }

    // Reads the rows in child order, which is the order on screen. The screen must already be in
    // the layouts, as Screen() is used without a null check.
    std::vector<ShownRow> Rows() const {
        std::vector<ShownRow> rows;
        Engine::RectTransform* content = Screen()->content.Get();
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            auto* row = content->GetChild(i)->gameObject()->GetComponent<RCPTableRow>();
            rows.push_back({row->NumberText->GetText(), row->NameText->GetText(), row->ValueText->GetText(),
                            row->Background->color.a});
        }
        return rows;
    }

    std::unique_ptr<RemoteConfigRig> rig;
    Engine::ScopedLogCapture log;
};

TEST_F(RCPTableScreenTest, ListsEveryKeyTheServiceKnowsWithItsRawActiveText) {
    (void)rig->service->SetDefaultsAsync({{"b_default_only", int64_t{2}}, {"a_key", int64_t{1}}});
    // The active value wins over the default, so a_key shows 10 and not 1, while b_default_only
    // falls back to its default of 2. The tags in z<b> must reach the row unchanged.
    rig->Activate(R"({"a_key": "10", "empty_value": "", "Z_last": "z<b>"})");
    Engine::Task<bool> opening = layouts->OpenScreen(MenuType::RCInfoScreen);
    RunFor(0.8);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_TRUE(opening.Result());
    EXPECT_FALSE(buttons->AreShopButtonsShown());

    // Ordered by the culture's comparison (letter case aside), empty values shown empty, every
    // second row shaded.
    EXPECT_EQ(Rows(), (std::vector<ShownRow>{{"1", "a_key", "10", 0.0f},
                                             {"2", "b_default_only", "2", 0.3f},
                                             {"3", "empty_value", "", 0.0f},
                                             {"4", "Z_last", "z<b>", 0.3f}}));
    EXPECT_TRUE(log.Contains("Parametre: a_key, Değer: 10"));
    EXPECT_TRUE(log.Contains("Parametre: empty_value, Değer: "));

    Engine::Task<void> closing = Screen()->CloseScreen();
    RunFor(0.6);
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_TRUE(buttons->AreShopButtonsShown());

    // Opened again, the table shows what is active then, rebuilt from an empty list.
    rig->Activate(R"({"a_key": "11"})");
    opening = layouts->OpenScreen(MenuType::RCInfoScreen);
    RunFor(0.8);
    // empty_value and Z_last are gone because the new configuration lacks them. Rows kept from the
    // first opening would make six here instead of two.
    EXPECT_EQ(Rows(), (std::vector<ShownRow>{{"1", "a_key", "11", 0.0f}, {"2", "b_default_only", "2", 0.3f}}));
}

TEST_F(RCPTableScreenTest, AServiceThatKnowsNoKeyGivesAnEmptyTable) {
    Engine::Task<bool> opening = layouts->OpenScreen(MenuType::RCInfoScreen);
    RunFor(0.8);
    EXPECT_TRUE(opening.Result());
    EXPECT_TRUE(Rows().empty());
}

TEST(RCPTableScreenOrder, KeysFollowTheCulturesComparison) {
    const std::vector<std::string> keys = {"session_based", "B_upper", "a_lower", "rate2", "rate10"};
    // Letter case does not decide the order, so a_lower precedes B_upper, which plain byte order
    // would reverse. Digits compare one by one and not as numbers: rate10 comes before rate2
    // because 1 is less than 2.
    EXPECT_EQ(RCPTableScreen::OrderedKeys(keys), (std::vector<std::string>{"a_lower", "B_upper", "rate10", "rate2", "session_based"}));
}

}  // namespace

#endif  // LEXORA_DEVELOPER
