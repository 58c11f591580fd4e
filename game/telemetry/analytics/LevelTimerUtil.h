#pragma once
// Measures how long each regular level took, in whole seconds on the gameplay screen with the
// game in front, across runs, and reports level starts and completions: to analytics (straight
// to the SDK, no queue), to attribution, to the back end's progress log and to the ad
// mediation's in-app events. Publishes each level's duration through LevelDurationCalculated.
//
// A segment runs while the gameplay screen shows (or from a level start or an application
// resume) and is booked to SavedTime when it pauses. Segments are measured on the engine's
// monotonic clock and a running segment is added only while it runs, so a pause, a clock
// change or a daylight-saving shift never counts time twice or makes a negative duration.

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/core/data/PuzzleType.h"
#include "platform/analytics/AnalyticsService.h"

#include <functional>
#include <string>
#include <vector>

class LevelTimerUtil : public SingletonBehaviour<LevelTimerUtil> {
public:
    static constexpr const char* kSavedTimeKey = "LevelDurationPlayerPrefKeysdsfdsdffsssdfsfsfs";
    static constexpr const char* kTotalTimeSavedKey = "TotalLevelDurationPlayerPrefsdfssfsfsfsfs";
    static constexpr const char* kMaxTutorialCompleteSentKey = "MaxTutorialCompleteSent";
    static constexpr const char* kIsNewUserKey = "LevelTimerIsNewUser";
    static constexpr const char* kStartLevelEvent = "c_start_level";
    static constexpr const char* kCompleteLevelEvent = "c_complete_level";
    static constexpr const char* kLevelCompletePartnerParameter = "level_complete";
    static constexpr const char* kServerErrorPrefix = "s2sTest api exception : ";
    static constexpr const char* kAdjustError = "Adjust EventLog Error.";

    // Hooks into the modules above, installed by the composition; an unset hook is skipped.
    struct Hooks {
        using LevelHandler = std::function<void(int levelIndex, PuzzleType puzzleType)>;
        // The level driver's broadcasts (GameManager::LevelStarted and LevelCompleted).
        std::function<Engine::EventToken(LevelHandler)> subscribeLevelStarted;
        std::function<Engine::EventToken(LevelHandler)> subscribeLevelCompleted;
        // The back end's progress log: records a completed level (by level number).
        std::function<void(int levelNumber)> sendLevelCompleteEvent;
    };
    static Hooks& Services();

    // (level index, seconds) after each regular level completion.
    static Engine::Event<int, float>& LevelDurationCalculated();

    // The level broadcasts of the level driver.
    void OnLevelStarted(int levelIndex, PuzzleType puzzleType);
    void OnLevelCompleted(int levelIndex, PuzzleType puzzleType);

    void StartTimer();
    void PauseTimer();
    void ResumeTimer() { StartTimer(); }
    // Asks the back end's progress service to record a completion, without waiting for it.
    void SendLevelCompleteEventToTarvoServer(int levelIndex);

    int LevelDuration() const { return levelDuration_; }
    bool IsActive() const { return active_; }
    bool IsNewUser() const { return isNewUser_; }
    static int SavedTime();
    static int TotalTimeSaved();

    // The level index written with at least four digits ("0007").
    static std::string LevelText(int levelIndex);
    // The per-level event names sent for an index at a start ("c_start_level") or a completion
    // ("c_complete_level"): the index form for sampled indexes, the language form for "fr"
    // and "pt" and indexes up to 49.
    static std::vector<std::string> SampledEventNames(const std::string& prefix, int levelIndex, const std::string& language);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { PauseTimer(); }

private:
    static void SendFirebaseEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters);
    static void SendFirebaseEvent(const std::string& name);
    static std::string Language();
    void DecideNewUser();
    void SendAdjustLevelComplete(int levelIndex);
    void SendMediationLevelComplete(int levelIndex);

    int levelDuration_ = 0;
    double startTime_ = 0;  // engine real time of the running segment's start
    bool active_ = false;
    bool isNewUser_ = false;
    Engine::EventToken activeScreenToken_;
    Engine::EventToken levelStartedToken_, levelCompletedToken_;
};
