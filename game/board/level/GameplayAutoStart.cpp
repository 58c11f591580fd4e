#include "game/board/level/GameplayAutoStart.h"

#include "game/board/level/GameManager.h"

namespace Board {

void GameplayAutoStart::Start() { StartCoroutine(StartWhenReady()); }

Engine::Routine GameplayAutoStart::StartWhenReady() {
    // One frame, so every manager of the scene has had its first frame (the counters, the
    // areas measured).
    co_await Engine::NextFrame{};
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    if (!game || game->IsLevelOpen()) co_return;
    if (Manager::GameManager::Hooks().openMainScreen) co_return;  // the home screen decides
    game->OpenGamePlayAndStartGame();
}

}  // namespace Board
