#include "game/core/navigation/InputHolds.h"

#include "game/core/navigation/UIManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Manager::HoldTarget;
using Manager::HoldTargets;
using Manager::InputHold;
using Manager::InputHolds;
using NavigationTest::NavigationScene;

// Three owners that overlap, each taking and releasing through the calls the game uses.
struct Owner {
    const char* name;
    HoldTargets targets;
};

constexpr std::array<Owner, 3> kOwners{{
    // A level end: the plate, the grid's taps and the back key, one call each.
    {"level end", Manager::kBoardAndBackKey},
    // A booster's input block: the touch overlay, the plate and the back key.
    {"booster", HoldTarget::Screen | HoldTarget::Plate | HoldTarget::BackKey},
    // A tutorial overlay over the board.
    {"tutorial", Manager::kBoard},
}};

class InputHoldsTest : public NavigationScene {
protected:
    void Take(size_t i) {
        InputHold& hold = *holds[i];
        switch (i) {
            case 0:
                plate->BlockPlate(hold);
                grid->DisableClick(hold);
                ui->DisableBackButton(hold);
                break;
            case 1:
                ui->BlockInput(hold);
                break;
            default:
                plate->BlockPlate(hold);
                grid->DisableClick(hold);
                break;
        }
    }
    void Release(size_t i) {
        InputHold& hold = *holds[i];
        switch (i) {
            case 0:
                plate->UnBlockPlate(hold);
                grid->EnableClick(hold);
                ui->EnableBackButton(hold);
                break;
            case 1:
                ui->UnBlockInput(hold);
                break;
            default:
                plate->UnBlockPlate(hold);
                grid->EnableClick(hold);
                break;
        }
    }
    // What the game shows, target by target, against what the owners still holding took.
    void ExpectHeld(const std::vector<size_t>& holding, const std::string& step) {
        HoldTargets expected;
        for (size_t i : holding) expected = expected | kOwners[i].targets;
        SCOPED_TRACE(step);
        EXPECT_EQ(plate->IsPlateBlocked(), expected.Has(HoldTarget::Plate));
        EXPECT_EQ(!grid->IsClickEnabled(), expected.Has(HoldTarget::GridClicks));
        EXPECT_EQ(ui->IsBackButtonDisabled(), expected.Has(HoldTarget::BackKey));
        EXPECT_EQ(ui->IsInputBlocked(), expected.Has(HoldTarget::Screen));
        EXPECT_EQ(ui->BlockInputPanel->ActiveSelf(), expected.Has(HoldTarget::Screen));
        EXPECT_EQ(buttons->AreShopButtonsEnabled(), !expected.Has(HoldTarget::Screen));
        for (HoldTarget target : Manager::kAllHoldTargets) {
            std::vector<std::string> names;
            for (size_t i : holding) {
                if (kOwners[i].targets.Has(target)) names.push_back(kOwners[i].name);
            }
            std::vector<std::string> holders = InputHolds::Current()->Holders(target);
            std::sort(names.begin(), names.end());
            std::sort(holders.begin(), holders.end());
            EXPECT_EQ(holders, names) << Manager::HoldTargetName(target);
        }
    }

    std::array<std::unique_ptr<InputHold>, 3> holds{std::make_unique<InputHold>(kOwners[0].name),
                                                   std::make_unique<InputHold>(kOwners[1].name),
                                                   std::make_unique<InputHold>(kOwners[2].name)};
};

std::string OrderText(const std::vector<size_t>& order) {
    std::string text;
    for (size_t i : order) text += std::string(text.empty() ? "" : ", ") + kOwners[i].name;
    return text;
}

TEST_F(InputHoldsTest, OverlappingHoldsInEveryOrderFreeATargetOnlyWhenItsLastHolderLetsGo) {
    std::vector<size_t> takeOrder{0, 1, 2};
    do {
        std::vector<size_t> releaseOrder{0, 1, 2};
        do {
            const std::string run = "taken " + OrderText(takeOrder) + "; released " + OrderText(releaseOrder);
            std::vector<size_t> holding;
            ExpectHeld(holding, run + ": before");
            for (size_t i : takeOrder) {
                Take(i);
                holding.push_back(i);
                ExpectHeld(holding, run + ": after taking " + kOwners[i].name);
            }
            // Taking again is still one hold.
            Take(takeOrder.front());
            ExpectHeld(holding, run + ": after taking again");
            for (size_t i : releaseOrder) {
                Release(i);
                holding.erase(std::find(holding.begin(), holding.end(), i));
                ExpectHeld(holding, run + ": after releasing " + kOwners[i].name);
                // A second release of the same hold frees nothing of the others.
                Release(i);
                ExpectHeld(holding, run + ": after releasing " + kOwners[i].name + " again");
            }
        } while (std::next_permutation(releaseOrder.begin(), releaseOrder.end()));
    } while (std::next_permutation(takeOrder.begin(), takeOrder.end()));
}

TEST_F(InputHoldsTest, AnOwnerReleasesNothingItDidNotTake) {
    Take(0);
    // The booster never blocked: its unblock, and the tutorial's, leave the level end's hold.
    Release(1);
    Release(2);
    ExpectHeld({0}, "others released");
    // An owner that held the back key before its input block keeps it after the block.
    InputHold tutorial("how-to-play");
    ui->DisableBackButton(tutorial);
    ui->BlockInput(tutorial);
    ui->UnBlockInput(tutorial);
    Release(0);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
    EXPECT_FALSE(ui->IsInputBlocked());
    ui->EnableBackButton(tutorial);
    EXPECT_FALSE(ui->IsBackButtonDisabled());
}

TEST_F(InputHoldsTest, AHoldGoesWithItsOwner) {
    Take(1);
    Take(2);
    holds[1].reset();
    ExpectHeld({2}, "booster gone");
    holds[2].reset();
    ExpectHeld({}, "tutorial gone");
}

TEST_F(InputHoldsTest, ChangesAreHeardOnlyWhenATargetTurnsHeldOrFree) {
    std::vector<std::pair<HoldTarget, bool>> heard;
    Engine::EventToken token =
        InputHolds::Current()->SubscribeChanged([&](HoldTarget target, bool held) { heard.emplace_back(target, held); });
    plate->BlockPlate(*holds[0]);
    plate->BlockPlate(*holds[2]);
    plate->UnBlockPlate(*holds[0]);
    EXPECT_EQ(heard, (std::vector<std::pair<HoldTarget, bool>>{{HoldTarget::Plate, true}}));
    plate->UnBlockPlate(*holds[2]);
    EXPECT_EQ(heard.back(), std::make_pair(HoldTarget::Plate, false));
    EXPECT_EQ(heard.size(), 2u);
}

// A screen that opens over a held back key answers it until the next removal; the holds stay
// with their owners and hold again afterwards.
TEST_F(InputHoldsTest, AScreenPushedOverAHeldBackKeyAnswersItUntilTheNextRemoval) {
    ui->DisableBackButton(*holds[0]);
    auto close = Engine::Action::Named(this, "ClosePopUp", [] {});
    const Manager::BackAction action(close, "ClosePopUp");
    ui->AddToBackButtonStack(action, Manager::MenuType::PopUp);
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    // A hold taken after the push counts at once.
    ui->DisableBackButton(*holds[2]);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    ui->EnableBackButton(*holds[2]);
    ui->RemoveFromBackButtonStack(action, false);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    EXPECT_EQ(InputHolds::Current()->Holders(HoldTarget::BackKey), std::vector<std::string>{"level end"});
}

}  // namespace
