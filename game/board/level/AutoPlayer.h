#pragma once
// A test driver that plays levels by itself, through the same pointer input a mouse gives:
// for each hidden word of the level it presses on a plate letter, drags over the letters that
// spell the word (by way of the plate's middle, as a finger curves around the other letters)
// and releases. A screen that covers the board gets its top-most button pressed, the way a
// player answers it; so are the level-end screen's tap-to-continue area and its Next. After
// the requested number of completed levels it saves the preferences and asks the application to quit. It is not a game feature: headless runs and tests start it.
// Asked to, it also takes at home what a player is offered there each day (the answers are
// wired beside those screens).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/board/BoardFwd.h"
#include "game/core/data/GameConstants.h"

#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Board {

class AutoPlayer : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AutoPlayer";
    static constexpr const char* kDoneLog =
        "autoplay: {} levels completed; stored completed-level count {}; level-end screens passed {}";
    static constexpr float kPauseBetweenWords = 0.6f;
    static constexpr float kQuitDelay = 1.5f;
    // A hand moves the pointer between letters over a few frames.
    static constexpr int kFramesPerStep = 3;
    // Out of a level this long (the language screen, the home screen, the level-end screen, the
    // section transition), it presses the top-most button (confirm, play, continue, next).
    static constexpr float kIdleOutOfLevel = 1.5f;
    static constexpr float kLongestWait = 60.0f;
    // Buttons tagged so lead off the way through the game (the currency bar's shop buttons):
    // the top-most-button press passes over them.
    static constexpr const char* kPassOverTag = "AutoPlayerPassesOver";
    // Screens above every game screen (the ads' own) start at this drawing order.
    static constexpr int kAboveGameOrder = GameConstants::UIMaxOrder + 1;

    // Levels to complete, each through its level-end screen; 0 plays on without end.
    int levelsToPlay = 0;
    // Quit the application once the levels are done (tests keep running).
    bool quitWhenDone = true;

    int CompletedLevels() const { return completed_; }
    // Level ends left through the level-end screen (the next level has started).
    int PassedLevelEnds() const { return passed_; }
    bool IsDone() const { return done_; }
    // Swipes made so far.
    int Swipes() const { return swipes_; }

    // Asks the main scene to make an auto player (the app's --autoplay, which also takes what
    // home offers each day: the wheel's spins, the daily tasks, the events' gifts).
    static void Request(int levels, bool takeHomeGifts = false);
    static int RequestedLevels();
    // Whether the requested player takes home's daily offers (see Request); screens whose
    // answers spend that time read it.
    static bool TakesHomeGifts();
    // Makes the auto player object when one was requested.
    static AutoPlayer* CreateIfRequested();

    // The plate letters that spell `word`, each used once, or empty when the plate lacks it.
    static std::vector<PlateLetter*> LettersFor(const std::u16string& word, const std::vector<PlateLetter*>& plate);
    // The button to press out of a level before the top-most one, when a screen names one (the
    // home screen's play button, which other buttons may be drawn over); none by default.
    static std::function<Engine::Button*()>& PreferredButton();
    // The button of a popup that the level end waits for (the start-ads notice), which the
    // player answers during the level end; none by default.
    static std::function<Engine::Button*()>& LevelEndAnswer();
    // The button that answers a cover over the board that leaves the plate's letters in view
    // (an info tutorial without a backdrop), while one is up; none by default.
    static std::function<Engine::Button*()>& CoverAnswer();
    // True while a screen out of a level is busy with what the player waits for (a wheel
    // turning, a rewarded ad still loading, gifts being handed out): no press is made then,
    // and the usual pause starts again once it ends; after kLongestWait the player gives up
    // waiting and answers the screen as it stands. False by default.
    static std::function<bool()>& Waits();

    // Screen point of a world point through the main camera.
    static Engine::Vector2 ScreenPointOf(Engine::Vector3 world);

protected:
    void Start() override;
    void Update() override;

private:
    // Lifts a finger left on the screen by a swipe that was cut short when the player stopped,
    // so the next press (a player's, a test's) is a press of its own and not a move of the held
    // one. (Not on disabling: that also comes while the world is torn down.)
    void LiftPointer();
    bool PlateReady() const;
    bool PlanNextWord();
    // Presses the top-most button of a screen that covers the board, as a player would.
    bool PlanAnswerToCover();
    bool PlanCoverAnswer();
    // Plans a press on the top-most interactable button; false when there is none, or when it
    // draws below `minimumOrder`.
    bool PlanTopButtonPress(int minimumOrder = std::numeric_limits<int>::min());
    static int SortingOrderOf(Engine::GameObject* object);
    static Engine::Vector2 CentreOf(Engine::Button* button);
    static bool OnScreen(Engine::Vector2 point);
    void PlanPress(Engine::Button* button);

    struct Step {
        enum class Kind { Down, Move, Up } kind;
        Engine::Vector2 at;
    };
    std::deque<Step> steps_;
    Engine::EventToken completedToken_;
    Engine::EventToken startedToken_;
    int completed_ = 0;
    int passed_ = 0;
    int swipes_ = 0;
    bool done_ = false;
    double nextSwipeAt_ = 0;
    int frameInStep_ = 0;
    bool pointerDown_ = false;
    Engine::Vector2 pointerAt_{};
    double quitAt_ = -1;
    double outOfLevelSince_ = -1;
    double blockedSince_ = -1;
    double waitingSince_ = -1;
};

}  // namespace Board
