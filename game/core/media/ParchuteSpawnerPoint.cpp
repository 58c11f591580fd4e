/*
 * Logs the marker's name and position, to two decimals, when contact with a tagged plane ends; a
 * collision without an object is ignored.
 */
#include "game/core/media/ParchuteSpawnerPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

void ParchuteSpawnerPoint::OnCollisionExit2D(const Engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kPlaneTag)) return;
    const Engine::Vector3 p = transform()->Position();
    Engine::Log::InfoF(kExitLog, gameObject()->Name(), fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z));
}
