/*
 * Sets the match mode of the canvas scaler a single time, in Awake, from a width-to-height ratio,
 * so a later change of the screen's shape is not followed.
 */
#include "game/core/media/ResolutionFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"

void ResolutionFitter::Awake() {
    auto* scaler = GetComponent<Engine::CanvasScaler>();
    if (!scaler) {
        Engine::Log::ErrorF("ResolutionFitter on {} has no canvas scaler; the interface keeps its scaling", Name());
        return;
    }
    const float screenAspect =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    Engine::Camera* camera = Engine::Camera::main();
    const float aspect = camera ? camera->aspect() : screenAspect;
    Engine::Log::InfoF(kAspectLog, aspect, screenAspect, kFullHdAspect);
    // The ratio is width over height: 1080 x 1920 gives 0.5625 and still takes the phone branch,
    // while 1536 x 2048 gives 0.75 and expands.
    if (aspect <= kFullHdAspect) {
        scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler->matchWidthOrHeight = kPhoneMatchWidthOrHeight;
        Engine::Log::Info(kPhoneLog);
    } else {
        scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    }
    Engine::Log::InfoF(kModeLog, Engine::ScreenMatchModeName(scaler->screenMatchMode));
}
