/*
 * Answers time queries from the current World's TimeState, which both setters also write to.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {
namespace {
TimeState& T() { return World::Current().TimeValues(); }
}  // namespace

double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
// Asks the clock directly, so two calls within one frame can differ.
double Time::realtimeSinceStartup() { return World::Current().GetClock().Now(); }
// Inside a fixed step this is the step length, so the same movement code works in both kinds of
// update.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds; }
double Time::fixedTime() { return T().fixedTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return T().frameCount; }

}  // namespace Engine
