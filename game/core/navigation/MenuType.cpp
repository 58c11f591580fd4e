/*
 * Converts between menu ids and their names through one table indexed by the id's number.
 * MenuTypeName reads the table directly, and ParseMenuType searches it and turns the position
 * found back into an id.
 */
#include "game/core/navigation/MenuType.h"

#include "engine/core/Strings.h"

#include <array>

namespace Manager {
namespace {

// Each name must stand at the position of its enum value, or both conversions go wrong together.
// Too many names fail to compile, but too few leave empty names at the end without an error.
constexpr std::array<std::string_view, kMenuTypeCount> kNames = {
    "MainMenu", "PickUpBoosterScreen", "Gameplay", "ProfileLevelMenu", "DailyPuzzleScreen",
    "ProfileLevelMenuArt", "ProfileLevelMenuTrip", "ExtraWordScreen", "GameplaySettingsScreen", "ProfileMenu",
    "SettingsScreen", "ShopScreen", "ProfileArtworkPanel", "RatePopUp", "DictionaryScreen",
    "LevelEnd", "GiftScreen", "RewardedVideoScreen", "RemoveAdsScreen", "PopUp",
    "WelcomeGiftScreen", "GameOverScreen", "SequenceInfoScreen", "SpinWheelScreen", "GoldSpinWheelScreen",
    "RemoveAdsOfferPopUp", "CoinPacksOfferPopUp", "ProfileEditScreen", "WeeklyEventPopUp", "ParachuteGiftScreen",
    "LeaderboardPanel", "FeedbackPanel", "HardLevelRewardedScreen", "AvatarEventPopUp", "FeedbackSelectWordsPanel",
    "FeedbackWriteTextPanel", "TournamentStartPopUp", "TournamentScreen", "TournamentPrizePopup", "ProfileEditPopup",
    "SelectLanguageScreen", "ValentinesDayOfferPopUp", "Buy1Get2FreeOfferSuperBundlePopup",
    "Buy1Get2FreeOfferPack1Popup", "DailyEventPopUp",
    "Buy1Get2FreeOfferAllPopup", "ATTGiftPopUp", "PiggyBankPopUp", "NestQuestPopUp", "NestQuestInfoScreen",
    "NestQuestRankScreen", "NestQuestGiftScreen", "RCInfoScreen", "FirstPurchaseOfferPopUp", "TournamentScreenFall",
    "TournamentScreenWinter", "TournamentScreenSpring", "TournamentScreenSummer", "DailyTaskScreen",
    "HolidayOfferPopUp",
    "VIPSubscriptionPopUp", "VIPSubscriptionDailyGiftPopUp", "WomensDayOfferPopUp", "EasterDayOfferPopUp",
    "AlmediaPopUp",
};

}  // namespace

std::string MenuTypeName(MenuType type) {
    auto index = static_cast<int32_t>(type);
    // Checked while still signed, before the cast to an index: -1 prints as "-1" and 65 as "65".
    if (index < 0 || index >= kMenuTypeCount) return std::to_string(index);
    return std::string(kNames[static_cast<size_t>(index)]);
}

// Only names are accepted: "shopscreen" with ignoreCase gives ShopScreen (11), while "11" gives
// nullopt. Surrounding spaces are not removed here, so callers trim first.
std::optional<MenuType> ParseMenuType(std::string_view name, bool ignoreCase) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (ignoreCase ? Engine::Strings::EqualsIgnoreCase(kNames[i], name) : kNames[i] == name) {
            return static_cast<MenuType>(static_cast<int32_t>(i));
        }
    }
    return std::nullopt;
}

}  // namespace Manager
