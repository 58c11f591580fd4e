#include "game/online/offer_wall/AlmediaAutoShow.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"

namespace Lexora::Almedia {
namespace {

Engine::WorldLocal<AlmediaAutoShow::Hooks> s_gates;
Engine::WorldLocal<int> s_asks;
Engine::WorldLocal<int> s_enqueued;

}  // namespace

AlmediaAutoShow::Hooks& AlmediaAutoShow::Gates() { return *s_gates; }
int AlmediaAutoShow::Asks() { return *s_asks; }
int AlmediaAutoShow::Enqueued() { return *s_enqueued; }

void AlmediaAutoShow::TryEnqueueAtLevelEnd(bool otherPopupThisLevelEnd) {
    ++*s_asks;
    if (otherPopupThisLevelEnd) return;
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (!queue) return;
    const bool levelEndUp = queue->IsPopupActive || (ui && ui->ActiveMenu() == Manager::MenuType::LevelEnd);
    if (!levelEndUp || !queue->IsPopupQueueEmpty()) return;
    const Hooks& gates = Gates();
    if (!gates.mayShow || !gates.mayShow() || !gates.openPopup) return;
    GameDataController* data = GameDataController::instance().Get();
    Engine::Log::InfoF(kEnqueuedLog, data ? data->HighestPuzzleIndex : 0);
    queue->EnqueuePopup(gates.openPopup, kQueueOrder);
    ++*s_enqueued;
}

}  // namespace Lexora::Almedia
