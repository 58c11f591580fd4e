/*
 * Runs the currency bar together with a live GameDataController and RewardFlights in one
 * Engine::World, with the balances kept in PlayerPrefs. A credit or a spend writes the store at
 * once, while the text on the bar catches up later as the world is stepped. The tests therefore
 * read the store straight after a call and the bar after time has passed. Time moves only through
 * world->Step, so the waits in seconds have to fit the lengths of the flights and counters. Hooks
 * and events are reached through static functions of ButtonsScreenManager, not through the bar
 * object.
 */
#include "game/screens/home/ButtonsScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/rewards/items/GiftItemController.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ScreenManager::ButtonsScreenManager;

// The component pointers are borrowed from objects in the world and must not be used once TearDown
// has reset it. The log capture is built with the fixture, so it is already in place when SetUp
// runs.
class ButtonsScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        // The balances are seeded before GameDataController exists, because the bar is expected to
        // show them from its first frame.
        Engine::PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 500);
        Engine::PlayerPrefs::SetInt(GameDataController::kDiamondCreditKey, 2000);
        Engine::PlayerPrefs::Save();
        // The culture is pinned because a diamond count-down writes a group separator, "1,985",
        // which would differ under other cultures.
        Engine::CultureInfo::SetCurrentCulture("en-US");
        world = std::make_unique<Engine::World>();
        rig = std::make_unique<RemoteConfigRig>();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject* object = Engine::GameObject::Create("ButtonsScreenManager");
        ScreenManager::AddButtonsScreenManager(object);
        bar = object->GetComponent<ButtonsScreenManager>();
        flights = Engine::GameObject::Create("RewardFlights")->AddComponent<RewardFlights>();
        world->Step();
    }
    void TearDown() override {
        // The world goes before the prefs are wiped, so that nothing its components might store on
        // the way out reaches the next test.
        world.reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
    // Advances in steps of 0.05 s, rounded to the nearest whole step: 0.3 s gives 6.5, cut to 6
    // steps. Without the added 0.5, a product just under a whole number would lose a step.
    void Pass(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) world->Step(0.05);
    }
    // Reads the store rather than data->CoinCredit, so a balance changed only in memory fails the
    // check. A missing key reads as 0.
    int StoredCoins() const { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    int StoredDiamonds() const { return Engine::PlayerPrefs::GetInt(GameDataController::kDiamondCreditKey, 0); }
    std::string CoinText() const { return bar->coinText->GetText(); }
    std::string DiamondText() const { return bar->diamondText->GetText(); }
    // An icon counts as flying while its x scale is above zero, so resting icons are expected to
    // be scaled to nothing. The template lets the coin pool and the diamond pool share the count.
    template <typename Icon>
    static int Moving(const std::vector<Engine::Ref<Icon>>& pool) {
        int moving = 0;
        for (const auto& icon : pool) moving += icon->transform()->localScale.x > 0 ? 1 : 0;
        return moving;
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<RemoteConfigRig> rig;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    ButtonsScreenManager* bar = nullptr;
    RewardFlights* flights = nullptr;
};

TEST_F(ButtonsScreenManagerTest, TheBarShowsTheStoredBalancesFromItsFirstFrame) {
    EXPECT_EQ(CoinText(), "500");
    EXPECT_EQ(DiamondText(), "2000");
    EXPECT_TRUE(bar->AreShopButtonsShown());
}

// The credit is on disk before any icon moves; the icons fly as many as coins up to nine,
// else the whole pool; the counter then runs 0.1 s per flying icon and ends on the balance.
TEST_F(ButtonsScreenManagerTest, ACoinRewardIsStoredAtOnceThenFliesAndCounts) {
    const struct {
        int amount;
        int icons;
        float countSeconds;
    } cases[] = {{5, 5, 0.5f}, {100, RewardFlights::kCoinPoolSize, 0.1f * RewardFlights::kCoinPoolSize}};
    Engine::GameObject* spawn = Engine::GameObject::CreateWith<Engine::RectTransform>("Spawn", bar->buttonScreenTransform->gameObject());
    // Runs on through both cases, 500 to 505 to 605, because the second reward is added to what
    // the first one left.
    int balance = 500;
    for (const auto& c : cases) {
        bar->AnimateCoinsForGiftBoxGeneral(c.amount, spawn->transform());
        balance += c.amount;
        // Reloading before the check makes it cover what was saved, not just a value set in
        // memory.
        Engine::PlayerPrefs::ReloadForTests();
        EXPECT_EQ(StoredCoins(), balance) << "stored and saved before the flight, " << c.amount;
        EXPECT_EQ(bar->plusCoinCountText->GetText(), "+" + std::to_string(c.amount));
        // Long enough for the icons to have grown, yet short of the first landing, so the whole
        // flight is in the air and the counter has not begun.
        Pass(0.3);
        EXPECT_EQ(Moving(flights->movingCoins), c.icons) << c.amount;
        EXPECT_EQ(CoinText(), std::to_string(balance - c.amount)) << "the counter waits for the first icon";
        Pass(0.9);  // the first icon lands at about 0.8 s
        // Stops the test here if no counter was made, since the next line dereferences it.
        ASSERT_NE(bar->tmp_CountToFeedback, nullptr);
        EXPECT_FLOAT_EQ(bar->tmp_CountToFeedback->duration, c.countSeconds) << c.amount;
        // Lets the last icon land and the counter finish, so that the next case starts from a
        // settled bar and an idle pool.
        Pass(3.0);
        EXPECT_EQ(CoinText(), std::to_string(balance)) << c.amount;
        EXPECT_EQ(Moving(flights->movingCoins), 0);
    }
}

TEST_F(ButtonsScreenManagerTest, NothingToGrantFliesNothingAndCountsNothing) {
    bar->AnimateCoinsForGiftBoxGeneral(0, nullptr);
    bar->AnimateDiamondsForGiftBoxGeneral(0, nullptr);
    Pass(0.3);
    EXPECT_EQ(Moving(flights->movingCoins), 0);
    EXPECT_EQ(Moving(flights->MovingDiamonds), 0);
    EXPECT_FALSE(bar->ShopCoinAddingFeedback->IsPlaying());
    EXPECT_EQ(StoredCoins(), 500);
    EXPECT_EQ(StoredDiamonds(), 2000);
}

TEST_F(ButtonsScreenManagerTest, EvenOneDiamondFliesTheWholeDiamondPool) {
    // A null spawn point is accepted and the flight still takes place. Unlike coins, where 5 fly
    // as 5 icons, the number of diamond icons does not follow the amount.
    bar->AnimateDiamondsForGiftBoxGeneral(1, nullptr);
    EXPECT_EQ(StoredDiamonds(), 2001);
    Pass(0.3);
    EXPECT_EQ(Moving(flights->MovingDiamonds), RewardFlights::kDiamondPoolSize);
    Pass(3.0);
    EXPECT_EQ(DiamondText(), "2001");
}

// A gift item credits through its own rules and only asks for the flight: the bar counts up
// to the stored balance when the first icon lands.
TEST_F(ButtonsScreenManagerTest, AGiftItemsCreditCountsUpOnTheBar) {
    auto* coin = Engine::GameObject::Create("Coin")->AddComponent<CoinGiftController>();
    coin->Init(30);
    // Collect alone moves the store from 500 to 530; the test never calls the bar, which still
    // reads 500 until an icon lands.
    coin->Collect(false);
    EXPECT_EQ(StoredCoins(), 530);
    EXPECT_EQ(CoinText(), "500");
    Pass(4.0);
    EXPECT_EQ(CoinText(), "530");
    EXPECT_EQ(bar->ShownCoins(), 530);
}

TEST_F(ButtonsScreenManagerTest, SpendingStoresTheNewBalanceBeforeCountingDown) {
    // 500 less 60 leaves 440, and 2000 less 15 leaves 1985. Both are stored before the first step,
    // so a spend survives even if the count-down never runs.
    bar->ConsumeCoin(60);
    bar->ConsumeDiamond(15);
    EXPECT_EQ(StoredCoins(), 440);
    EXPECT_EQ(StoredDiamonds(), 1985);
    EXPECT_EQ(data->CoinCredit, 440) << "memory reloaded from the store";
    EXPECT_EQ(CoinText(), "500") << "the count-down starts from the old balance";
    Pass(0.6);
    EXPECT_EQ(CoinText(), "440");
    EXPECT_EQ(DiamondText(), "1,985") << "diamonds count with the culture's group separator";
}

TEST_F(ButtonsScreenManagerTest, ShowAndHideSlideTheButtonsAndDisableKeepsThemInPlace) {
    Engine::RectTransform* coin = bar->coinButtonRectTransform.Get();
    Engine::RectTransform* diamond = bar->diamondButtonRectTransform.Get();
    bar->HideShopButtons();
    Pass(0.4);
    // Both buttons hide at a y of 400, while coinButtonPosition holds the place the coin button
    // returns to.
    EXPECT_FLOAT_EQ(coin->AnchoredPosition().y, 400);
    EXPECT_FLOAT_EQ(diamond->AnchoredPosition().y, 400);
    bar->ShowShopButtons();
    Pass(0.4);
    EXPECT_FLOAT_EQ(coin->AnchoredPosition().y, bar->coinButtonPosition.y);
    // Disabling only stops clicks. The position check below tells it apart from hiding, which
    // moves the button away.
    bar->DisableShopButtons();
    EXPECT_FALSE(bar->coinButton->IsInteractable());
    EXPECT_FALSE(bar->diamondButton->IsInteractable());
    EXPECT_FLOAT_EQ(coin->AnchoredPosition().y, bar->coinButtonPosition.y);
    bar->EnableShopButtons();
    EXPECT_TRUE(bar->coinButton->IsInteractable());
}

TEST_F(ButtonsScreenManagerTest, TheDiamondButtonMovesRightWhenTheCoinBalanceGainsADigit) {
    // Lets the layout settle first, so that the position taken next is a resting one.
    Pass(0.1);
    const float before = bar->diamondButtonRectTransform->Position().x;
    // Going from 500 to 123456 widens the coin text from three digits to six. SetCreditText puts
    // the new value on the bar, and the step after it lets the layout move the diamond button.
    data->CoinCredit = 123456;
    bar->SetCreditText();
    world->Step();
    const float after = bar->diamondButtonRectTransform->Position().x;
    EXPECT_GT(after, before);
    const auto coinCorners = bar->coinButtonRectTransform->GetWorldCorners();
    const auto diamondCorners = bar->diamondButtonRectTransform->GetWorldCorners();
    // Compares the left edge of the diamond button with the right edge of the coin button.
    EXPECT_GT(diamondCorners[0].x, coinCorners[2].x) << "the two never overlap";
}

TEST_F(ButtonsScreenManagerTest, TheShopCarriesBothButtonsAndGivesThemBack) {
    Engine::GameObject* shop = Engine::GameObject::CreateWith<Engine::RectTransform>("Shop", bar->buttonScreenTransform->gameObject());
    const Engine::Vector3 at = bar->coinButtonRectTransform->Position();
    // Passing true moves the buttons under the shop, hides the plus icons and stops clicks;
    // passing false undoes all three. The world position is compared because the local one may
    // change with the parent.
    bar->UpdateButtonsForShop(shop->transform(), true);
    EXPECT_EQ(bar->coinButtonRectTransform->Parent(), shop->transform());
    EXPECT_EQ(bar->coinButtonRectTransform->Position(), at) << "kept where it stood on screen";
    EXPECT_FALSE(bar->coinButtonPlusIcon->ActiveSelf());
    EXPECT_FALSE(bar->diamondButton->IsInteractable());
    bar->UpdateButtonsForShop(shop->transform(), false);
    EXPECT_EQ(bar->coinButtonRectTransform->Parent(), bar->buttonScreenTransform->transform());
    EXPECT_TRUE(bar->diamondButtonPlusIcon->ActiveSelf());
    EXPECT_TRUE(bar->coinButton->IsInteractable());
}

TEST_F(ButtonsScreenManagerTest, TheButtonsOpenTheShopAtTheirPacks) {
    std::vector<std::string> opened;
    ButtonsScreenManager::Hooks().openShopForCoin = [&] { opened.push_back("coin"); };
    ButtonsScreenManager::Hooks().openShopForDiamond = [&] { opened.push_back("diamond"); };
    bar->coinButton->Press();
    bar->diamondButton->Press();
    // Both hooks write to one list, so this checks the order as well as that a press opens the
    // shop just once.
    EXPECT_EQ(opened, (std::vector<std::string>{"coin", "diamond"}));
}

// The home event buttons hear "showed" only while the home screen is the active screen.
TEST_F(ButtonsScreenManagerTest, HomeButtonsShowAlwaysButTheEventOnlyOnTheHomeScreen) {
    Engine::GameObject* uiObject = Engine::GameObject::Create("UIManager");
    Manager::AddUIManager(uiObject);
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    ASSERT_NE(ui, nullptr);
    int homeButtons = 0, showed = 0, hided = 0;
    ButtonsScreenManager::Hooks().showHomeButtons = [&] { ++homeButtons; };
    Engine::EventToken a = ButtonsScreenManager::MainScreenButtonsShowed().Subscribe([&] { ++showed; });
    Engine::EventToken b = ButtonsScreenManager::MainScreenButtonsHided().Subscribe([&] { ++hided; });
    bar->ShowMainScreenButtons(true);
    EXPECT_EQ(showed, 1);
    // Puts a settings screen above home. The next show still calls the home buttons hook, making
    // two, but raises no second "showed".
    ui->AddToBackButtonStack(Manager::BackAction(Engine::Action::Named(this, "Close", [] {})), Manager::MenuType::SettingsScreen);
    bar->ShowMainScreenButtons(false);
    EXPECT_EQ(homeButtons, 2);
    EXPECT_EQ(showed, 1) << "a screen above the home screen";
    bar->HideMainScreenButtons();
    // The "hided" event is raised even though the settings screen is still on the stack.
    EXPECT_EQ(hided, 1);
}

// A throwing subscriber ends that raise and is logged; the operation itself goes on.
TEST_F(ButtonsScreenManagerTest, AThrowingSubscriberIsLoggedAndTheDictionaryButtonStillHides) {
    int dictionaryHidden = 0, later = 0;
    ButtonsScreenManager::Hooks().hideDictionaryButton = [&] { ++dictionaryHidden; };
    bar->HideLevelEndButtons();
    EXPECT_EQ(dictionaryHidden, 1);
    // With no throwing subscriber yet, the first hide must leave no error in the log, so the
    // message found later comes from the second one.
    for (const Engine::LogEntry& entry : log.Sink().Entries()) EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
    Engine::EventToken a = ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe([] { throw std::runtime_error("broken button"); });
    Engine::EventToken b = ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe([&] { ++later; });
    bar->HideLevelEndButtons();
    EXPECT_EQ(dictionaryHidden, 2);
    // This subscriber was added after the throwing one, so the raise ended before reaching it.
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(log.Contains("ShowMainScreenButtons()-->broken button"));
    EXPECT_FALSE(bar->IsDictionaryButtonShown());
}

}  // namespace
