/*
 * Pins the numbers of the menu ids and checks that MenuTypeName and ParseMenuType undo each other,
 * including a number without a name and text that is not a name.
 */
#include "game/core/navigation/MenuType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Manager::MenuType;

TEST(MenuTypeTest, NamesAndNumbersAreThoseOfTheIdList) {
    struct Known {
        MenuType id;
        int number;
        const char* name;
    };
    // The samples run from 0 to 64, so an id added or removed in between that shifts later numbers
    // shows up here.
    for (const Known& k : {Known{MenuType::MainMenu, 0, "MainMenu"}, Known{MenuType::Gameplay, 2, "Gameplay"},
                           Known{MenuType::LevelEnd, 15, "LevelEnd"}, Known{MenuType::PopUp, 19, "PopUp"},
                           Known{MenuType::SpinWheelScreen, 23, "SpinWheelScreen"},
                           Known{MenuType::SelectLanguageScreen, 40, "SelectLanguageScreen"},
                           Known{MenuType::Buy1Get2FreeOfferSuperBundlePopup, 42, "Buy1Get2FreeOfferSuperBundlePopup"},
                           Known{MenuType::DailyTaskScreen, 58, "DailyTaskScreen"},
                           Known{MenuType::AlmediaPopUp, 64, "AlmediaPopUp"}}) {
        EXPECT_EQ(static_cast<int>(k.id), k.number);
        EXPECT_EQ(Manager::MenuTypeName(k.id), k.name);
    }
}

TEST(MenuTypeTest, EveryIdHasItsOwnNameThatParsesBack) {
    std::set<std::string> names;
    // Relies on the ids running from 0 without gaps; insert reports false for a name already seen.
    for (int i = 0; i < Manager::kMenuTypeCount; ++i) {
        auto id = static_cast<MenuType>(i);
        std::string name = Manager::MenuTypeName(id);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(Manager::ParseMenuType(name), id);
    }
    // A number past the last id comes back as its digits.
    EXPECT_EQ(Manager::MenuTypeName(static_cast<MenuType>(65)), "65");
}

TEST(MenuTypeTest, ParsingIgnoresCaseOnlyWhenAsked) {
    EXPECT_EQ(Manager::ParseMenuType("coinpacksofferpopup", true), MenuType::CoinPacksOfferPopUp);
    EXPECT_EQ(Manager::ParseMenuType("coinpacksofferpopup"), std::nullopt);
    // Ignoring case does not allow a partial match.
    EXPECT_EQ(Manager::ParseMenuType("CoinPacks", true), std::nullopt);
    EXPECT_EQ(Manager::ParseMenuType("", true), std::nullopt);
}

}  // namespace
