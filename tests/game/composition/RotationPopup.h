#pragma once
// The in-gameplay offer rotation opens an offer's popup over the board at a level's start (every
// third completed-level count while an offer of the rotation runs: the buy-one-get-two-free
// offer from its start level, the Easter offer on its dates, a full piggy bank). A player closes
// it with its close button before playing; tests that go on into the level do the same, through
// the pointer.

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/level_end/GameplayPopupManager.h"

#include <algorithm>

namespace CompositionTest {

// The rotation's popup in front of everything, if one is.
inline PopupScreenBase* RotationPopupInFront() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    GameplayPopupManager* rotation = GameplayPopupManager::instance().Get();
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!ui || !rotation || !popups) return nullptr;
    const Manager::MenuType front = ui->ActiveMenu();
    if (std::find(rotation->popupList.begin(), rotation->popupList.end(), front) == rotation->popupList.end()) return nullptr;
    auto found = popups->popUps.find(front);
    PopupScreenBase* popup = found == popups->popUps.end() ? nullptr : found->second.Get();
    return popup && popup->IsShown() ? popup : nullptr;
}

// Taps the close button of the rotation's popup in front once it has dropped in, and waits until
// it has slid away (its backdrop takes taps until then); true when a popup was closed.
inline bool CloseTheRotationPopup(Engine::World& world) {
    PopupScreenBase* popup = RotationPopupInFront();
    if (!popup) return false;
    world.StepFor(1.0);
    Engine::Button* close = popup->closeButton.Get();
    if (!close || !popup->IsShown()) return false;
    const auto corners = static_cast<Engine::RectTransform*>(close->transform())->GetWorldCorners();
    const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
    Engine::Input::SimulatePointerDown(x, y);
    world.Step();
    Engine::Input::SimulatePointerUp(x, y);
    Engine::Ref<PopupScreenBase> closing(popup);
    return world.StepUntil([closing] {
        PopupScreenBase* p = closing.Get();
        return !p || !p->gameObject()->ActiveSelf();
    }, 60 * 3);
}

// Steps until `done`, for at most `frames` frames, closing the rotation's popup whenever one
// comes up over the board.
template <class Done>
bool StepUntilPastTheRotation(Engine::World& world, Done done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        if (RotationPopupInFront()) CloseTheRotationPopup(world);
        world.Step();
    }
    return done();
}

}  // namespace CompositionTest
