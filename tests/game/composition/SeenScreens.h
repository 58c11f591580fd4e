#pragma once
// A player past the first levels has seen the boosters' explanations and the one-time gift
// screens of those levels; tests that play such a level by hand store them as seen.

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"

namespace CompositionTest {

inline void StoreOneTimeScreensSeen() {
    using namespace Booster;
    for (const char* key : {SingleRandomBooster::kTutorialKey, PickupBooster::kTutorialKey, PickupBooster::kHandTutorialKey,
                            MultipleRandomBooster::kTutorialKey, ShuffleBooster::kTutorialKey,
                            WelcomeGiftScreenManager::WELCOME_GIFT_GRANTED_PREF_KEY,
                            ParachuteGiftScreenManager::PARACHUTE_GIFT_PREF_KEY,
                            SequenceInfoScreenManager::SEQUENCE_INFO_SHOWED_PREF_KEY,
                            Board::Extras::SpecialTiles::kWelcomeGiftKey}) {
        Engine::PlayerPrefs::SetInt(key, 1);
    }
}

// An English-speaking player of `completed` levels who has seen the home buttons' first-time
// tutorials, the daily tiles' and the free dictionary's.
inline void StoreEnglishPlayerPastTheTutorials(int completed) {
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completed);
    for (const char* key : {Manager::MainScreenManager::DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY,
                            Manager::MainScreenManager::PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, Board::Extras::SpecialTiles::kDailyTutorialKey,
                            Booster::DictionaryButton::FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY}) {
        Engine::PlayerPrefs::SetInt(key, 1);
    }
}

// The same player who has seen the bonus and the weekly tiles' tutorials too.
inline void StoreEnglishPlayerPastEveryTutorial(int completed) {
    StoreEnglishPlayerPastTheTutorials(completed);
    Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
    Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kWeeklyTutorialKey, 1);
}

// An English-speaking player past the daily puzzle's level (210 levels done) who has seen the
// home buttons' and the board's first-time tutorials, so every screen opens as it looks later.
inline void StorePlayerPastTheDailyPuzzle() { StoreEnglishPlayerPastEveryTutorial(210); }

}  // namespace CompositionTest
