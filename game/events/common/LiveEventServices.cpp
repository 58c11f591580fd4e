/*
 * Hands out the current world's hooks by reference, so what one caller installs later callers
 * find.
 */
#include "game/events/common/LiveEventServices.h"

#include "engine/core/WorldLocal.h"

namespace LiveEvents {
namespace {
Engine::WorldLocal<LiveEventServices> s_services;
}  // namespace

LiveEventServices& LiveEventServices::Services() { return *s_services; }

}  // namespace LiveEvents
