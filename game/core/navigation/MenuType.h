#pragma once
// The id of every screen and popup of the game. The names matter as much as the numbers: a
// popup's or layout screen's content is registered under the exact name of its id, the home
// popup lists can be given as names, and logs print the names. `MainMenu` stands for the home
// screen; nobody pushes it, and an empty back stack means the home screen is active.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Manager {

enum class MenuType : int32_t {
    MainMenu = 0,
    PickUpBoosterScreen = 1,
    Gameplay = 2,
    ProfileLevelMenu = 3,
    DailyPuzzleScreen = 4,
    ProfileLevelMenuArt = 5,
    ProfileLevelMenuTrip = 6,
    ExtraWordScreen = 7,
    GameplaySettingsScreen = 8,
    ProfileMenu = 9,
    SettingsScreen = 10,
    ShopScreen = 11,
    ProfileArtworkPanel = 12,
    RatePopUp = 13,
    DictionaryScreen = 14,
    LevelEnd = 15,
    GiftScreen = 16,
    RewardedVideoScreen = 17,
    RemoveAdsScreen = 18,
    PopUp = 19,
    WelcomeGiftScreen = 20,
    GameOverScreen = 21,
    SequenceInfoScreen = 22,
    SpinWheelScreen = 23,
    GoldSpinWheelScreen = 24,
    RemoveAdsOfferPopUp = 25,
    CoinPacksOfferPopUp = 26,
    ProfileEditScreen = 27,
    WeeklyEventPopUp = 28,
    ParachuteGiftScreen = 29,
    LeaderboardPanel = 30,
    FeedbackPanel = 31,
    HardLevelRewardedScreen = 32,
    AvatarEventPopUp = 33,
    FeedbackSelectWordsPanel = 34,
    FeedbackWriteTextPanel = 35,
    TournamentStartPopUp = 36,
    TournamentScreen = 37,
    TournamentPrizePopup = 38,
    ProfileEditPopup = 39,
    SelectLanguageScreen = 40,
    ValentinesDayOfferPopUp = 41,
    Buy1Get2FreeOfferSuperBundlePopup = 42,
    Buy1Get2FreeOfferPack1Popup = 43,
    DailyEventPopUp = 44,
    Buy1Get2FreeOfferAllPopup = 45,
    ATTGiftPopUp = 46,
    PiggyBankPopUp = 47,
    NestQuestPopUp = 48,
    NestQuestInfoScreen = 49,
    NestQuestRankScreen = 50,
    NestQuestGiftScreen = 51,
    RCInfoScreen = 52,
    FirstPurchaseOfferPopUp = 53,
    TournamentScreenFall = 54,
    TournamentScreenWinter = 55,
    TournamentScreenSpring = 56,
    TournamentScreenSummer = 57,
    DailyTaskScreen = 58,
    HolidayOfferPopUp = 59,
    VIPSubscriptionPopUp = 60,
    VIPSubscriptionDailyGiftPopUp = 61,
    WomensDayOfferPopUp = 62,
    EasterDayOfferPopUp = 63,
    AlmediaPopUp = 64,
};

inline constexpr int32_t kMenuTypeCount = 65;

// The declared name of an id ("CoinPacksOfferPopUp"); a value outside the 65 ids prints as
// its number, as an enumeration's name does.
std::string MenuTypeName(MenuType type);
// The id whose name matches exactly, or, with ignoreCase, regardless of ASCII case.
std::optional<MenuType> ParseMenuType(std::string_view name, bool ignoreCase = false);

}  // namespace Manager
