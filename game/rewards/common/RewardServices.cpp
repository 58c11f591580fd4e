/*
 * Holds one set of reward hooks per engine world, reached through Services().
 */
#include "game/rewards/common/RewardServices.h"

#include "engine/core/WorldLocal.h"

namespace Rewards {
namespace {
Engine::WorldLocal<RewardServices> s_services;
}  // namespace

RewardServices& RewardServices::Services() { return *s_services; }

}  // namespace Rewards
