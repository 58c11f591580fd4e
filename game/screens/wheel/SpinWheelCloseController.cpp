/*
 * Puts a list of parts at their open places once, then tweens all of them between two position
 * lists, matching part and target by index.
 */
#include "game/screens/wheel/SpinWheelCloseController.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace LexoraSpinWheel {

void SpinWheelCloseController::OnEnable() {
    if (placed_) return;
    placed_ = true;
    for (size_t i = 0; i < closes.size() && i < pos2.size(); ++i)
        if (Engine::Transform* part = closes[i].Get()) part->localPosition = pos2[i];
}

void SpinWheelCloseController::Close() { MoveAll(pos); }

void SpinWheelCloseController::Open() { MoveAll(pos2); }

void SpinWheelCloseController::MoveAll(const std::vector<Engine::Vector3>& targets) {
    for (size_t i = 0; i < closes.size() && i < targets.size(); ++i)
        if (Engine::Transform* part = closes[i].Get()) {
            // Drops a move still under way, so a Close soon followed by Open does not leave two
            // tweens writing one position.
            Engine::TweenManager::Kill(part);
            Engine::TweenLocalMove(part, targets[i], kMoveSeconds).SetLink(part);
        }
}

}  // namespace LexoraSpinWheel
