#include "game/core/data/GameDataController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/telemetry/TarvoTimer.h"

void GameDataController::Awake() {
    SingletonBehaviour::Awake();
    InitHighestPuzzleIndex();
}

void GameDataController::Start() {
    TarvoTimer::Instance()->StartTimer();
    IsGamedataReady = true;
}

void GameDataController::InitHighestPuzzleIndex() {
    HighestPuzzleIndex = Engine::PlayerPrefs::GetInt(kHighestPuzzleIndexKey, 0);
    Engine::Log::InfoF(kHighestPuzzleIndexLog, HighestPuzzleIndex);
}
