#pragma once
// A player past the first levels has seen the boosters' explanations and the one-time gift
// screens of those levels; tests that play such a level by hand store them as seen.

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/rewards/onetime/OneTimeGiftScreens.h"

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

}  // namespace CompositionTest
