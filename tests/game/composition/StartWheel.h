#pragma once
// The home screen's start queues the daily wheel while a spin is left, as on a player's device,
// and the timed offers' popups of a player past their start level. Tests that go on from the
// home screen close them first, as a player would.

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/navigation/LayoutScreenBase.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MenuType.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyCode.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/shop/offers/OfferFamily.h"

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

// Closes, with the back key as a player would, the timed offers' popups that home's queue shows
// after the wheel (a player past the offers' start level is greeted by them).
inline ::testing::AssertionResult CloseTheQueuedOffers(Engine::World& world) {
    auto offerInFront = [] {
        Manager::UIManager* ui = Manager::UIManager::instance().Get();
        if (!ui) return false;
        const Manager::MenuType front = ui->ActiveMenu();
        for (const Offers::OfferFamily& family : Offers::Families())
            if (family.popup == front) return true;
        return false;
    };
    bool closed = false;
    for (int i = 0; i < 8 && offerInFront(); ++i) {
        world.StepFor(1.0);
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.StepFor(1.0);
        closed = true;
    }
    if (offerInFront()) return ::testing::AssertionFailure() << "an offer's popup stayed open";
    // Home's buttons slide back in once the queue has run empty.
    if (closed) world.StepFor(2.0);
    return ::testing::AssertionSuccess();
}

// Waits for the home screen's start, then closes the wheel it opened, if any, and the offers'
// popups that follow it unless `closeOffers` is false. Sets `opened`.
inline ::testing::AssertionResult CloseTheStartWheel(Engine::World& world, bool* opened = nullptr, bool closeOffers = true) {
    if (!world.StepUntil([] {
            auto home = Manager::MainScreenManager::instance();
            return home && home->IsStartDone();
        }, 60 * 60))
        return ::testing::AssertionFailure() << "the home screen's start did not end";
    world.StepFor(1.0);  // the start queue opens the wheel
    const bool open = StartWheelOpen();
    if (opened) *opened = open;
    if (!open) return closeOffers ? CloseTheQueuedOffers(world) : ::testing::AssertionSuccess();
    StartWheel()->closeButton->Press();
    if (!world.StepUntil([] { return !StartWheelOpen(); }, 600)) return ::testing::AssertionFailure() << "the wheel did not close";
    world.StepFor(1.0);
    return closeOffers ? CloseTheQueuedOffers(world) : ::testing::AssertionSuccess();
}

}  // namespace CompositionTest
