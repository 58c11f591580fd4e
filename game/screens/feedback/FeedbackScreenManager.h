#pragma once
// The feedback screen, opened over the level end when the player did not like the level: the
// reasons the game server offers in the player's language as check rows, a detail panel for a
// reason that asks for the level's words or a text, and Submit, which sends the answer and
// closes. Close, cancel and the back key close it without sending. The manager also owns the
// loaded reasons (loaded at each game-server connection until one load succeeded, and again at
// each language change) and the calls that send a like or a dislike.
//
// It is a manager of the main scene over a canvas of its own, inactive while closed. The
// level-end review panel reaches it through the single instance.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/online/feedback/FeedbackOptions.h"

#include <string>
#include <vector>

namespace TarvoStudio::FeedbackSystem {

class FeedbackOptionsPanelController;
class SelectWordsPanelController;
class WriteTextPanelController;
class ReviewPanelInLevelEnd;

class FeedbackScreenManager : public SingletonBehaviour<FeedbackScreenManager> {
public:
    static constexpr const char* kInitializedLog = "Feedback options initialized ...{}";
    static constexpr const char* kInitErrorLog = "InitFeedbackOptions() error ------->";
    static constexpr const char* kObjectToSendLog = "Object to sent : ";
    static constexpr const char* kSuccessLog = "success:{}";
    static constexpr const char* kResultLog = "result:{}";
    static constexpr const char* kSendErrorLog = "SendFeedbackResponse():-----error: ";
    static constexpr const char* kRunningSend = "(sending)";
    static constexpr const char* kOnCancelButtonName = "OnCancelButton";

    // Scene references (set by the builder).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> submitButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<FeedbackOptionsPanelController> feedbackOptionsPanelController;
    Engine::Ref<SelectWordsPanelController> selectWordsPanelController;
    Engine::Ref<WriteTextPanelController> writeTextPanelController;
    Engine::Ref<ReviewPanelInLevelEnd> reviewPanelInLevelEnd;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;

    // The words of the level, refreshed at each opening.
    std::vector<std::string> puzzleWords;
    FeedbackOptions feedbackOptions;
    bool FeedbackOptionsInitialized = false;

    // Loads the options unless an option table is held; runs on without being awaited.
    void InitFeedbackOptions();
    // Loads the options again, replacing those held.
    void ResetFeedbackOptions();
    // The payload of a like (true) or of the dislike the rows hold (false).
    std::string GetSerializeResponse(bool withLike) const;
    void SendFeedbackWithLike();
    // The same with a payload made earlier (at the tap, while the level end still holds the
    // finished level's counter).
    void SendFeedbackWithLike(std::string payload);

    void OpenScreen();
    void OnCancelButton();
    void OnClickSubmitButton();
    void CloseScreen();
    void InitMenu();
    void ShowScreen();
    void HideScreen();
    void EnableSubmitButton(bool enabled);

    bool IsOpen() const { return open_; }
    // Loads started so far (each asks the server once).
    int LoadCount() const { return loads_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Self = Engine::Ref<FeedbackScreenManager>;
    static Engine::Task<void> LoadBody(Self self, bool onlyWithoutTable);
    void Load(bool onlyWithoutTable);
    Engine::Routine WireOneFrameLater();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine(bool withFeedback);
    void Close(bool withFeedback);
    float OffscreenY() const;

    bool open_ = false;
    int loads_ = 0;
    Manager::InputHold boardHold_{"feedback screen"};
    Engine::EventToken connectionToken_;
    Engine::EventToken languageToken_;
    Engine::Coroutine openRoutine_;
    Engine::Ref<Engine::CanvasGroup> coveredLevelEnd_;
};

// Makes the screen's canvas under the main canvas, its content, and the manager on `object`.
void AddFeedbackScreenManager(Engine::GameObject* object);

}  // namespace TarvoStudio::FeedbackSystem
