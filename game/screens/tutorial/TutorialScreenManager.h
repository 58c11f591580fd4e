#pragma once
// The one-step tutorial overlay. Every feature that teaches something (the boosters, the jar,
// the dictionary button, the grid's event tutorials, the home buttons, the how-to-play
// tutorial) decides by itself when its tutorial is due and keeps its own shown-once flag; the
// overlay only presents it: a dimming panel, the highlighted button lifted above the dim, a
// pulsing arrow beside it, an info panel with the text, and a tapping hand. It blocks the
// board while it is open and puts everything back when it closes. It changes no drawing
// order: a highlighted button moves into the overlay's own container above the dim.

#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <array>
#include <functional>
#include <string>

namespace ScreenManager {

class TutorialScreenManager : public SingletonBehaviour<TutorialScreenManager> {
public:
    static constexpr float kDimAlpha = 0.85f;
    static constexpr float kArrowGap = 20;
    // The longest a button form waits for its button to stand in place before it shows.
    static constexpr float kPlaceWait = 10;
    static constexpr float kPanelOffset = 200;
    static constexpr float kPanelSlide = 50;
    static constexpr float kHowToPlayLift = 75;
    static constexpr float kHighArrowShare = 0.75f;
    static constexpr float kHandScale = 1.25f;
    static constexpr float kScreenMargin = 16;
    static constexpr const char* kButtonPositionLog = "{0}";
    static constexpr const char* kPositionLog = "position :{0}";
    static constexpr const char* kGoingToLog = "Going to y :{0}";
    static constexpr const char* kDefaultPopClip = "Sounds/UI_Generic_Click";
    static constexpr const char* kGotItKey = "tutorial_got_it";

    // Where the arrow and the panel go beside a button. `scale` turns canvas units into
    // screen pixels (the gap, the panel offset and the rectangle heights are canvas units).
    struct Placement {
        bool right = false;        // arrowRight (left of the button) rather than arrowLeft
        Engine::Vector3 arrow{};   // world position of the shown arrow
        float panelY = 0;          // world y of the panel
    };
    // The button forms: the four world corners (bottom-left, top-left, top-right,
    // bottom-right), the button's world x; the force-click form counts a button exactly at
    // half the screen width as right, the other form as left.
    static Placement PlaceBesideButton(const std::array<Engine::Vector3, 4>& corners, float buttonX, int screenWidth,
                                       int screenHeight, float panelHeight, float buttonHeight, bool forceClick,
                                       float scale = 1);
    // The shuffle form: the button's world position, pivot and size.
    static Placement PlaceBesideShuffle(Engine::Vector3 position, Engine::Vector2 pivot, Engine::Vector2 size,
                                        int screenWidth, int screenHeight, float panelHeight, float scale = 1);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> infoPopUpWithButton;
    Engine::Ref<Engine::RectTransform> infoPopUpWithoutButton;
    Engine::Ref<Engine::RectTransform> infoPopUpForDictionary;
    Engine::Ref<Engine::RectTransform> arrowRight;
    Engine::Ref<Engine::RectTransform> arrowLeft;
    Engine::Ref<Engine::Transform> safeArea;
    Engine::Ref<Engine::Text> infoPopUpWithButtonText;
    Engine::Ref<Engine::Text> infoPopUpWithoutButtonText;
    Engine::Ref<Engine::Text> infoPopUpForDictionaryText;
    Engine::Ref<Engine::RectTransform> handPointer;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> closeButtonText;
    Engine::Ref<Engine::Image> blackImage;
    std::string popClip = kDefaultPopClip;
    std::string shinyShuffleSprite;
    Engine::Ref<Engine::Transform> tutorialButtonContainer;
    Engine::Sequence handSequence;
    std::function<void()> OnTutorialClosed;

    void OpenTutorialForButton(Engine::RectTransform* buttonToTutorial, std::string tutorialString, float delay);
    void OpenTutorialForButtonForceClick(Engine::RectTransform* buttonToTutorial, std::string tutorialString, float delay);
    void OpenTutorialForShuffleButton(Engine::RectTransform* buttonToTutorial, std::string tutorialString, float delay);
    void OpenTutorialForDictionary(std::string tutorialString, float delay);
    void OpenTutorialForOnlyInfo(std::string tutorialString);
    void OpenTutorialForOnlyInfo(std::string tutorialString, std::function<void()> actionOpened,
                                 std::function<void()> actionClosed, bool blackImageEnabled, float yPos);
    void OpenForHowToPlayTutorial(std::string word, std::string tutorInfo);
    void ActivateTutorialPanel();
    void CloseScreen();
    void OpenScreen();
    void InitMenu() {}
    void HandleButtons() {}

    bool IsOpen() const;
    // The arrow shown by the last button form (null for the other forms).
    Engine::RectTransform* ShownArrow() const { return arrowToPlay_.Get(); }
    // Whether the board was blocked by an open form and not yet given back.
    bool IsBlockingBoard() const { return blocking_; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The board and the back key while a blocking form is open.
    Manager::InputHold boardHold_{"tutorial overlay"};
    void ResetMenu();
    void ShowOverlay();
    // Shows a form's panel with its text on the overlay, the rest of it hidden; `dim` shows the
    // dark backdrop under it.
    void ShowForm(Engine::RectTransform* panel, Engine::Text* label, const std::string& text, bool dim);
    void PrepareCanvas();
    void FitOnScreen(Engine::RectTransform* panel, float slide) const;
    void RevealPanel(Engine::RectTransform* panel, bool playArrow);
    void LiftButton(Engine::RectTransform* button);
    void PutButtonBack(Engine::Ref<Engine::RectTransform> button);
    void WireButton(Engine::RectTransform* button);
    void PlaceArrowAndPanel(Engine::RectTransform* button, Engine::RectTransform* panel, bool forceClick);
    void PlaceForShuffle(Engine::RectTransform* button, Engine::RectTransform* panel);
    void ShowArrow(bool right, Engine::Vector3 at);
    void PlayArrow();
    void StopArrows();
    void BlockBoard();
    void Animate();
    void CancelAnimation();
    void PlaySound();
    float Scale() const;
    static void SetPanelShown(Engine::RectTransform* panel, bool shown, float alpha);

    // Where a button form puts its arrow: beside a button, the force-click's, the shuffle's.
    enum class ArrowPlace { Button, ForceClick, Shuffle };
    // Waits until no other form shows, then counts this one as the form showing.
    Engine::Routine TakeTurn();
    // Waits `delay`, then for the board to be clear of the in-gameplay offer.
    Engine::Routine WaitForTheBoard(float delay);
    // A button form's end: a tap on the button closes the form, which then puts the button back,
    // and until then the arrow follows the button.
    void KeepOnButton(Engine::Ref<Engine::RectTransform> buttonRef, ArrowPlace place, int form);
    // Whether a button stands where the player sees it: shown, opaque, neither moved nor faded
    // by its owner (a slide of the gameplay buttons).
    bool IsInPlace(Engine::RectTransform* button) const;
    // Waits (up to kPlaceWait) until the button has stood in place for a couple of frames.
    Engine::Routine WaitUntilInPlace(Engine::Ref<Engine::RectTransform> button);
    // Keeps the arrow on its button while the form shows (see the .cpp).
    Engine::Routine FollowButton(Engine::Ref<Engine::RectTransform> button, ArrowPlace place, int form);
    void PlaceArrow(Engine::RectTransform* button, ArrowPlace place);
    void ReturnButton(Engine::RectTransform* button);
    void HideArrows();

    Engine::Routine ButtonRoutine(Engine::Ref<Engine::RectTransform> button, std::string text, float delay);
    Engine::Routine ForceClickRoutine(Engine::Ref<Engine::RectTransform> button, std::string text, float delay);
    Engine::Routine ShuffleRoutine(Engine::Ref<Engine::RectTransform> button, std::string text, float delay);
    Engine::Routine DictionaryRoutine(std::string text, float delay);
    Engine::Routine OnlyInfoRoutine(std::string text);
    Engine::Routine OnlyInfoAtShuffleRoutine(std::string text, std::function<void()> opened, std::function<void()> closed,
                                             bool dim, float yPos);
    Engine::Routine CloseRoutine();
    Engine::Routine OpenRoutine();

    Engine::Ref<Engine::RectTransform> arrowToPlay_;
    Engine::Sequence arrowPulse_;
    Engine::Ref<Engine::Button> dictionaryButton_;
    bool blocking_ = false;
    // The form being shown: a new opening or a close ends the previous form's follow.
    int form_ = 0;
    // A blocking form has its turn (from its start until its close ends).
    bool showing_ = false;
};

// Makes the overlay's canvas (dim, safe area, panels, arrows, hand) and the manager on `object`.
void AddTutorialScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
