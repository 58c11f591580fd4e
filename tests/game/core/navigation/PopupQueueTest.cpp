/*
 * Drives the home and level-end popup queues and checks which popups come up, in what order, and
 * how a run ends. Most tests enqueue stub actions that append an id to a shared list, start a run
 * with ShowPopUpsAsync, and step it on with OnPopupClosed, since the queue waits for a close after
 * each popup that opens. An action that fails to open must not leave the queue waiting. Two tests
 * replace the stubs with real openings through the popup manager, and the last group checks how a
 * config string replaces the lists behind the home order.
 */
#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/MainScreenController.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Manager::MenuType;
using NavigationTest::NavigationScene;

// The roles follow the default lists further down: Spin is a must-show popup, Valentines and
// Easter are seasonal, and Coin, RemoveAds and FirstPurchase are promotional. Weekly, Avatar and
// DailyEvent are in none of the lists, so they count as ordinary and keep their arrival order.
constexpr MenuType Coin = MenuType::CoinPacksOfferPopUp;
constexpr MenuType Valentines = MenuType::ValentinesDayOfferPopUp;
constexpr MenuType Spin = MenuType::SpinWheelScreen;
constexpr MenuType Easter = MenuType::EasterDayOfferPopUp;
constexpr MenuType RemoveAds = MenuType::RemoveAdsOfferPopUp;
constexpr MenuType Weekly = MenuType::WeeklyEventPopUp;
constexpr MenuType FirstPurchase = MenuType::FirstPurchaseOfferPopUp;
constexpr MenuType Avatar = MenuType::AvatarEventPopUp;

// A screen id whose content cannot be built (the game registers one for every popup it has).
void MissingContent(MenuType id) {
    // The id is registered, but its factory throws, so the failure comes while the popup is being
    // built and not while its name is looked up.
    Engine::ContentRegistry::Register(Manager::MenuTypeName(id), [](Engine::GameObject*) -> Engine::GameObject* {
        throw std::runtime_error("no content");
    });
}
constexpr MenuType DailyEvent = MenuType::DailyEventPopUp;
// Stands for the home screen in a list of what was shown.
constexpr MenuType Home = MenuType::MainMenu;

// Both queues share one record of shown popups. The fixture holds plain pointers to components
// that belong to their game objects, and does not delete them.
class PopupQueueTest : public NavigationScene {
protected:
    void SetUp() override {
        NavigationScene::SetUp();
        homeQueue = Engine::GameObject::Create("MainScreenController")->AddComponent<MainScreenController>();
        levelEndQueue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
    }

    // An action that only records that its popup was shown (and whether it opened).
    PopupAction Shows(MenuType id, bool opens = true) {
        // The id is recorded before the result is known, so a popup that reports it did not open
        // still appears in the list.
        return [this, id, opens] {
            shown.push_back(id);
            return Engine::Tasks::FromResult(opens);
        };
    }
    void Enqueue(const std::vector<MenuType>& ids) {
        for (MenuType id : ids) homeQueue->EnqueuePopup(Shows(id), id);
    }
    // Works the home queue through, closing each popup as soon as it is shown.
    void RunHomeQueue() {
        Engine::Tasks::Forget(homeQueue->ShowPopUpsAsync());
        // The count is tested again after the wait because the run may have ended during those 0.3
        // seconds, and then there is no popup left to close. The limit of 20 rounds ends a stalled
        // run; Home is then missing from the list and the comparison fails.
        for (int guard = 0; guard < 20 && home->ShowCount() == 0; ++guard) {
            RunFor(0.3);
            if (home->ShowCount() == 0) homeQueue->OnPopupClosed();
        }
        RunFor(0.3);
        // Home is added once at the end, whatever the show count, so an expected list ends in Home
        // exactly when the run got that far.
        if (home->ShowCount() > 0) shown.push_back(Home);
    }

    MainScreenController* homeQueue = nullptr;
    LevelEndScreenController* levelEndQueue = nullptr;
    std::vector<MenuType> shown;
};

// One example of the home order: the ids in the order they are enqueued, then the ids expected on
// screen, closing with Home.
struct PolicyCase {
    const char* name;
    std::vector<MenuType> arrivals;
    std::vector<MenuType> shown;
};

class HomeQueuePolicy : public PopupQueueTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(HomeQueuePolicy, ShowsInPolicyOrder) {
    Enqueue(GetParam().arrivals);
    RunHomeQueue();
    EXPECT_EQ(shown, GetParam().shown);
    // Dropped offers must leave the queue too. In the first example six popups arrive and four are
    // shown, yet nothing may remain for a later run.
    EXPECT_TRUE(homeQueue->IsPopupQueueEmpty());
    EXPECT_FALSE(homeQueue->IsPopupActive);
}

// Spin leads wherever it arrived. With no seasonal offer shown, two promotional offers may pass:
// Coin, RemoveAds, FirstPurchase, Weekly gives Coin and RemoveAds, drops FirstPurchase as the
// third, then shows Weekly. With a seasonal offer shown, only one passes.
INSTANTIATE_TEST_SUITE_P(
    Examples, HomeQueuePolicy,
    ::testing::Values(
        // One seasonal offer (Easter is dropped), then one promotional offer (RemoveAds dropped).
        PolicyCase{"WithSeasonalOffers",
                   {Coin, Valentines, Spin, Easter, RemoveAds, Weekly},
                   {Spin, Valentines, Coin, Weekly, Home}},
        PolicyCase{"WithoutSeasonalOffers", {Coin, Spin, RemoveAds, Weekly}, {Spin, Coin, RemoveAds, Weekly, Home}},
        PolicyCase{"TwoPromotionalOffersAtMost",
                   {Coin, RemoveAds, FirstPurchase, Weekly},
                   {Coin, RemoveAds, Weekly, Home}},
        PolicyCase{"EmptyQueueShowsTheHomeScreen", {}, {Home}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// No time is stepped here, so the queue has to move on inside the calls themselves. Weekly is
// already up when Spin arrives; the first close brings Spin, ahead of DailyEvent, which had been
// waiting longer.
TEST_F(PopupQueueTest, MustShowArrivingMidRunComesNext) {
    Enqueue({Weekly, DailyEvent});
    Engine::Tasks::Forget(homeQueue->ShowPopUpsAsync());
    Enqueue({Spin});
    homeQueue->OnPopupClosed();
    homeQueue->OnPopupClosed();
    EXPECT_EQ(shown, (std::vector<MenuType>{Weekly, Spin, DailyEvent}));
}

// Had they been queued before the run, Valentines would have come first and Easter would have been
// dropped. Arriving after the run began, both are shown, behind Avatar, which was already waiting.
TEST_F(PopupQueueTest, SeasonalArrivingAfterTheSeasonalStepIsOrdinary) {
    Enqueue({Weekly, Avatar});
    Engine::Tasks::Forget(homeQueue->ShowPopUpsAsync());  // uses up the seasonal step
    Enqueue({Valentines, Easter});
    RunHomeQueue();
    EXPECT_EQ(shown, (std::vector<MenuType>{Weekly, Avatar, Valentines, Easter, Home}));
}

TEST_F(PopupQueueTest, EmptyQueueLogsThatNoPopupIsNext) {
    Engine::ScopedLogCapture log;
    // The task is kept, not forgotten, so the test can tell a normal end from one that failed.
    Engine::Task<void> run = homeQueue->ShowPopUpsAsync();
    RunFor(0.3);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(home->IsShown());
    EXPECT_TRUE(log.Contains("Sıradaki pop-up null veya bulunamadı."));
}

TEST_F(PopupQueueTest, HomeScreenFailureAtTheEndIsLoggedAndSwallowed) {
    Engine::GameObject::Destroy(home->gameObject());
    // The step lets the destruction take effect before the run starts, so the queue reaches its
    // end with no home screen to show.
    world.Step();
    Engine::ScopedLogCapture log;
    Engine::Task<void> run = homeQueue->ShowPopUpsAsync();
    // The run completes without a time step and without passing the error on to its caller; the
    // log is the only place it appears.
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("Hata yakalandı: ", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Sıradaki pop-up null veya bulunamadı."));
}

// Covers three ways of not opening: a false result, an exception and an empty action. A single
// call to ShowPopUpsAsync must get past all of them to DailyEvent, with no close in between.
TEST_F(PopupQueueTest, PopupThatDoesNotOpenIsSkippedAtOnce) {
    homeQueue->EnqueuePopup(Shows(Weekly, false), Weekly);
    // The return type is spelled out because the body has no return statement; it would otherwise
    // be deduced as void. The exception leaves the call itself, before there is a task to wait
    // for.
    homeQueue->EnqueuePopup([this] () -> Engine::Task<bool> {
        shown.push_back(Avatar);
        throw std::runtime_error("offer data missing");
    }, Avatar);
    homeQueue->EnqueuePopup({}, Coin);
    Enqueue({DailyEvent});
    Engine::ScopedLogCapture log;
    Engine::Tasks::Forget(homeQueue->ShowPopUpsAsync());
    // Coin is absent because its action is empty and so records nothing.
    EXPECT_EQ(shown, (std::vector<MenuType>{Weekly, Avatar, DailyEvent}));
    EXPECT_TRUE(log.Contains("Popup AvatarEventPopUp did not open (offer data missing); showing the next one."));
    // DailyEvent did open and nobody has closed it, so the queue still counts a popup as active.
    EXPECT_TRUE(homeQueue->IsPopupActive);
}

// The whole path: queued popups opened through the popup manager, each closed by the player,
// with one id that has no content between them.
TEST_F(PopupQueueTest, MissingScreenInTheMiddleDoesNotStallTheHomeQueue) {
    NavigationTest::RegisterPopup(Weekly);
    NavigationTest::RegisterPopup(DailyEvent);
    auto open = [this](MenuType id) -> PopupAction {
        return [this, id] {
            Engine::Ref<MainScreenController> queue(homeQueue);
            // The callback runs long after this lambda has returned, so it carries its own copy of
            // the reference; capturing the local by reference would leave it dangling.
            auto closed = Engine::Action::Named(homeQueue, "OnPopupClosed", [queue] { queue->OnPopupClosed(); });
            return PopupScreenManager::instance()->OpenPopup(id, closed);
        };
    };
    homeQueue->EnqueuePopup(open(Weekly), Weekly);
    MissingContent(Avatar);
    homeQueue->EnqueuePopup(open(Avatar), Avatar);  // its content cannot be built
    homeQueue->EnqueuePopup(open(DailyEvent), DailyEvent);

    Engine::ScopedLogCapture log;
    Engine::Tasks::Forget(homeQueue->ShowPopUpsAsync());
    // One second is enough for a full opening, which takes 0.85 seconds at normal speed.
    RunFor(1.0);
    ASSERT_TRUE(PopupOf(Weekly)->IsShown());
    PopupOf(Weekly)->closeButton->Press();
    // This second covers Weekly's close, the failed attempt at Avatar and the appearance of
    // DailyEvent, with no further input from the player.
    RunFor(1.0);
    EXPECT_TRUE(log.Contains("PopupScreenManager AvatarEventPopUp error---->", Engine::LogLevel::Error));
    ASSERT_NE(PopupOf(DailyEvent), nullptr);
    ASSERT_TRUE(PopupOf(DailyEvent)->IsShown());
    EXPECT_EQ(ui->ActiveMenu(), DailyEvent);
    PopupOf(DailyEvent)->closeButton->Press();
    RunFor(1.0);
    // A popup opened with a close callback does not bring the home screen back itself, so home is
    // visible here because the queue reached its end.
    EXPECT_TRUE(home->IsShown());
    EXPECT_FALSE(homeQueue->IsPopupActive);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
}

// The second argument is the order, lowest first, and equal orders keep their arrival. Enqueued
// with 2, 1, 1, the first popup comes last and the other two stay as they arrived.
TEST_F(PopupQueueTest, LevelEndShowsByOrderThenArrival) {
    levelEndQueue->EnqueuePopup(Shows(MenuType::NestQuestPopUp), 2);
    levelEndQueue->EnqueuePopup(Shows(DailyEvent), 1);
    levelEndQueue->EnqueuePopup(Shows(Weekly), 1);
    // Each enqueue adds the same text whatever the popup, so the list tells how many were queued
    // but not which.
    EXPECT_EQ(levelEndQueue->popupEventList, (std::vector<std::string>(3, "popupAction")));

    Engine::Tasks::Forget(levelEndQueue->ShowPopUpsAsync());
    levelEndQueue->OnPopupClosed();
    levelEndQueue->OnPopupClosed();
    EXPECT_EQ(shown, (std::vector<MenuType>{DailyEvent, Weekly, MenuType::NestQuestPopUp}));
    // Still set after the last popup opened; cleared by the call its close starts.
    EXPECT_TRUE(levelEndQueue->IsPopupActive);
    EXPECT_TRUE(levelEndQueue->IsPopupQueueEmpty());
    levelEndQueue->OnPopupClosed();
    EXPECT_FALSE(levelEndQueue->IsPopupActive);
}

TEST_F(PopupQueueTest, MissingScreenInTheMiddleDoesNotStallTheLevelEndQueue) {
    NavigationTest::RegisterPopup(Weekly);
    NavigationTest::RegisterPopup(MenuType::AlmediaPopUp);
    auto open = [this](MenuType id) -> PopupAction {
        return [this, id] {
            Engine::Ref<LevelEndScreenController> queue(levelEndQueue);
            auto closed = Engine::Action::Named(levelEndQueue, "OnPopupClosed", [queue] { queue->OnPopupClosed(); });
            return PopupScreenManager::instance()->OpenPopup(id, closed);
        };
    };
    levelEndQueue->EnqueuePopup(open(MenuType::AlmediaPopUp), 2);
    levelEndQueue->EnqueuePopup(open(Weekly), 1);
    MissingContent(Avatar);
    levelEndQueue->EnqueuePopup(open(Avatar), 1);  // its content cannot be built
    levelEndQueue->EnqueuePopup({}, 1);           // an entry without an action

    Engine::Tasks::Forget(levelEndQueue->ShowPopUpsAsync());
    RunFor(1.0);
    ASSERT_TRUE(PopupOf(Weekly)->IsShown());
    PopupOf(Weekly)->closeButton->Press();
    // Closing Weekly must carry the queue past two dead entries of order 1, the one that cannot be
    // built and the one without an action, to the popup of order 2.
    RunFor(1.0);
    ASSERT_NE(PopupOf(MenuType::AlmediaPopUp), nullptr);
    EXPECT_TRUE(PopupOf(MenuType::AlmediaPopUp)->IsShown());
    PopupOf(MenuType::AlmediaPopUp)->closeButton->Press();
    RunFor(1.0);
    EXPECT_FALSE(levelEndQueue->IsPopupActive);
}

struct ConfigCase {
    const char* name;
    const char* config;
    std::vector<MenuType> mustShow;
    std::vector<MenuType> seasonal;
    std::vector<MenuType> promos;
    const char* warning;  // "" for none
};

class HomeListsFromConfig : public PopupQueueTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(HomeListsFromConfig, ReplacesOrKeepsTheLists) {
    Engine::ScopedLogCapture log;
    homeQueue->InitializeMenuListsFromSingleConfig(GetParam().config);
    EXPECT_EQ(homeQueue->mustShowOffer, GetParam().mustShow);
    EXPECT_EQ(homeQueue->seasonalOffers, GetParam().seasonal);
    EXPECT_EQ(homeQueue->promoOffers, GetParam().promos);
    // Tests the first character, so an empty string selects the other branch.
    if (*GetParam().warning) {
        EXPECT_TRUE(log.Contains(GetParam().warning, Engine::LogLevel::Warning));
    } else {
        // The count is exact: one additional captured message fails the case even if the lists are
        // right.
        EXPECT_TRUE(log.Sink().Entries().size() == 3);
    }
}

// The lists as they stand before a config is applied. The comparison includes the order of the
// entries, so a change to the controller's defaults has to be repeated here.
const std::vector<MenuType> kMustShow{Spin, MenuType::VIPSubscriptionDailyGiftPopUp};
const std::vector<MenuType> kSeasonal{Valentines, MenuType::HolidayOfferPopUp, MenuType::WomensDayOfferPopUp, Easter};
const std::vector<MenuType> kPromos{MenuType::Buy1Get2FreeOfferAllPopup, FirstPurchase, MenuType::VIPSubscriptionPopUp,
                                    RemoveAds, Coin};

// Bars separate the three lists and commas the names. A valid config replaces all three lists: the
// blank middle field in the second case leaves no seasonal offers instead of keeping the defaults.
// The empty name between two commas is passed over, and Bogus does not stop Coin from being read.
// Three bars make four fields, so the last case is rejected, not read as three empty lists.
INSTANTIATE_TEST_SUITE_P(
    Configs, HomeListsFromConfig,
    ::testing::Values(
        ConfigCase{"NamesAnyCaseAndSpacing",
                   "SpinWheelScreen| holidayofferpopup , ValentinesDayOfferPopUp|CoinPacksOfferPopUp",
                   {Spin},
                   {MenuType::HolidayOfferPopUp, Valentines},
                   {Coin},
                   ""},
        ConfigCase{"UnknownNameIsSkipped",
                   "SpinWheelScreen|  |Bogus,,CoinPacksOfferPopUp",
                   {Spin},
                   {},
                   {Coin},
                   "Could not parse 'Bogus' into MenuType."},
        ConfigCase{"TwoFieldsChangeNothing", "SpinWheelScreen|CoinPacksOfferPopUp", kMustShow, kSeasonal, kPromos,
                   "Invalid config format. Expected format: mustshow|seasonal|promos"},
        ConfigCase{"FourFieldsChangeNothing", "|||", kMustShow, kSeasonal, kPromos,
                   "Invalid config format. Expected format: mustshow|seasonal|promos"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

}  // namespace
