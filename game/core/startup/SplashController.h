#pragma once
// The one controller of the start-up scene: shows "LOADING..." and a progress bar, gives the
// analytics and remote-configuration initialisation and the offer-wall integration their
// start, waits for the engine's own splash to finish, then loads the main scene and shows its
// load progress. The analytics and the offer wall live above core: their starts are hooks
// that the composition installs (Services()); an unset one is skipped.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"

#include <functional>

class SplashController : public Engine::Behaviour {
public:
    static constexpr const char* kWaitingText = "LOADING...";
    static constexpr float kStartDelaySeconds = 1.0f;
    static constexpr int kTargetFrameRate = 60;
    // A load reports 0.9 once it is ready to switch; the bar shows that as full.
    static constexpr float kLoadProgressScale = 0.9f;

    // Set in the scene before the controller wakes.
    Engine::Ref<Engine::Text> waitingText;
    Engine::Ref<Engine::Slider> slider;

    // The bar's value for a load progress: progress / 0.9, clamped to 0..1.
    static float BarValue(float loadProgress);

    // FirebaseManager.InitAsync and AlmediaServiceRunner.Bootstrap, started one after the
    // other; neither is awaited.
    struct StartupServices {
        std::function<Engine::Task<void>()> initAnalytics;
        std::function<void()> bootstrapOfferWall;
    };
    static StartupServices& Services();

protected:
    void Awake() override;
    void Start() override;

private:
    // The fixed loading text; no lookup in the language tables is made.
    void LocalizeWaitingText();
    Engine::Routine LoadSceneRoutine();
};
