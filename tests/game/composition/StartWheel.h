#pragma once
// The home screen's start queues the daily wheel while a spin is left, as on a player's device.
// Tests that go on from the home screen close it first, as a player would.

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/navigation/LayoutScreenBase.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/screens/home/MainScreenManager.h"

#include <gtest/gtest.h>

namespace CompositionTest {

inline ScreenManager::LayoutScreenBase* StartWheel() {
    LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
    if (!layouts) return nullptr;
    auto it = layouts->layouts.find(Manager::MenuType::SpinWheelScreen);
    return it != layouts->layouts.end() ? it->second.Get() : nullptr;
}

inline bool StartWheelOpen() {
    ScreenManager::LayoutScreenBase* wheel = StartWheel();
    return wheel && wheel->IsShown();
}

// Waits for the home screen's start, then closes the wheel it opened, if any. Sets `opened`.
inline ::testing::AssertionResult CloseTheStartWheel(Engine::World& world, bool* opened = nullptr) {
    if (!world.StepUntil([] {
            auto home = Manager::MainScreenManager::instance();
            return home && home->IsStartDone();
        }, 60 * 60))
        return ::testing::AssertionFailure() << "the home screen's start did not end";
    world.StepFor(1.0);  // the start queue opens the wheel
    const bool open = StartWheelOpen();
    if (opened) *opened = open;
    if (!open) return ::testing::AssertionSuccess();
    StartWheel()->closeButton->Press();
    if (!world.StepUntil([] { return !StartWheelOpen(); }, 600)) return ::testing::AssertionFailure() << "the wheel did not close";
    world.StepFor(1.0);
    return ::testing::AssertionSuccess();
}

}  // namespace CompositionTest
