#pragma once
// The blocking "no internet" overlay that covers everything while a level cannot be played
// for lack of a network. It has no buttons and is not on the back stack: the connectivity
// checker opens it when the network is lost during a level (only while the remote switch
// force_internet_to_play is on) and closes it when the network returns. While it is up the
// grid takes no taps and the letter plate is blocked. Opening and closing do not check the
// current state: the last routine to finish decides.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/SlidingCard.h"

namespace ScreenManager {

class CheckInternetConnectionScreenManager : public SingletonBehaviour<CheckInternetConnectionScreenManager> {
public:
    static constexpr float kOpenWait = 0.01f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.5f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> innerPanel;

    void OpenScreen();
    void CloseScreen();
    void ShowScreen();
    void HideScreen();
    void InitMenu() {}

    // Up, or on its way up; false once a close has begun.
    bool IsOpen() const { return open_; }
    int OpenCount() const { return openCount_; }
    int CloseCount() const { return closeCount_; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The board while the screen is up.
    Manager::InputHold boardHold_{"no-internet screen"};
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    float ParkedY() const;

    SlidingCard card_;
    bool open_ = false;
    int openCount_ = 0;
    int closeCount_ = 0;
};

// Makes the overlay (hidden) and the manager on `object`.
void AddCheckInternetConnectionScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
