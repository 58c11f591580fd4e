/*
 * Holds one set of service hooks per world, shared by reference.
 */
#include "game/board/extras/ExtrasServices.h"

#include "engine/core/WorldLocal.h"

namespace Board {
namespace {
Engine::WorldLocal<ExtrasServices> s_services;
}

ExtrasServices& ExtrasServices::Services() { return *s_services; }

}  // namespace Board
