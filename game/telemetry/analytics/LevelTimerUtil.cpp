/*
 * Times regular levels and reports their starts and completions. Start subscribes to the level and
 * screen broadcasts; from then on screen changes, application pauses and level starts open or
 * close a timed segment. Closed segments add up in the preferences under the saved-time key, and a
 * completion takes that sum plus any running segment, clears it and hands the result to each
 * reporting service in turn. PauseTimer and OnLevelCompleted both book time, and active_ ensures
 * that a segment is booked by just one of them.
 */
#include "game/telemetry/analytics/LevelTimerUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/attribution/AdjustEventTokens.h"
#include "platform/attribution/AttributionService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

using Engine::PlayerPrefs;

// The mediation's last reported level index, -1 until one is reported (per run).
struct LastReported {
    int index = -1;
};
Engine::WorldLocal<LastReported>& LastMaxCompleted() {
    static Engine::WorldLocal<LastReported> last;
    return last;
}

// Whole seconds of a segment: rounded to the nearest, halves to the even number.
int RoundedSeconds(double seconds) { return static_cast<int>(std::nearbyint(std::max(0.0, seconds))); }

}  // namespace

LevelTimerUtil::Hooks& LevelTimerUtil::Services() {
    static Engine::WorldLocal<Hooks> hooks;
    return *hooks;
}

Engine::Event<int, float>& LevelTimerUtil::LevelDurationCalculated() {
    static Engine::WorldLocal<Engine::Event<int, float>> event;
    return *event;
}

int LevelTimerUtil::SavedTime() { return PlayerPrefs::GetInt(kSavedTimeKey, 0); }
int LevelTimerUtil::TotalTimeSaved() { return PlayerPrefs::GetInt(kTotalTimeSavedKey, 0); }

std::string LevelTimerUtil::LevelText(int levelIndex) { return fmt::format("{:04d}", levelIndex); }

// The result may be empty, hold one name or hold two; callers send each name as a separate event
// without parameters.
std::vector<std::string> LevelTimerUtil::SampledEventNames(const std::string& prefix, int levelIndex,
                                                           const std::string& language) {
    std::vector<std::string> names;
    // Indexes up to 500 all pass, 501 to 1000 only in steps of 5, and higher ones only in steps of
    // 50. So 505 is sampled and 507 is not, 1005 is not and 1050 is.
    bool sampled = levelIndex < 501 || (levelIndex % 5 == 0 && levelIndex <= 1000) || levelIndex % 50 == 0;
    if (sampled) names.push_back(prefix + "_" + LevelText(levelIndex));
    // This name comes in addition to the index form: a start of index 7 in "fr" gives
    // "c_start_level_0007" and "c_start_level_fr_0007".
    if ((language == "fr" || language == "pt") && levelIndex <= 49) {
        names.push_back(prefix + "_" + language + "_" + LevelText(levelIndex));
    }
    return names;
}

void LevelTimerUtil::Start() {
    // The hooks are looked at once, here, so they must be installed before this object starts.
    if (Services().subscribeLevelCompleted) {
        levelCompletedToken_ = Services().subscribeLevelCompleted(
            [this](int levelIndex, PuzzleType type) { OnLevelCompleted(levelIndex, type); });
    }
    if (Services().subscribeLevelStarted) {
        levelStartedToken_ = Services().subscribeLevelStarted([this](int levelIndex, PuzzleType type) { OnLevelStarted(levelIndex, type); });
    }
    // Without a UI manager at this moment there is no screen subscription, and segments then begin
    // only from level starts and application resumes.
    if (auto ui = Manager::UIManager::instance()) {
        activeScreenToken_ = ui->ActiveScreenChanged().Subscribe([this](const Manager::MenuType& menu) {
            if (menu == Manager::MenuType::Gameplay) StartTimer();
            else PauseTimer();
        });
    }
    DecideNewUser();
    MyAdManager::SetSessionBasedConfigForRewardedAdUser();
}

// The handlers capture this object's raw pointer, so their subscriptions must not outlive it.
void LevelTimerUtil::OnDestroy() {
    activeScreenToken_.Reset();
    levelStartedToken_.Reset();
    levelCompletedToken_.Reset();
}

void LevelTimerUtil::OnApplicationPause(bool paused) {
    // Pausing books the seconds so far and resuming sets a new start point, which keeps time in
    // the background out of the level's duration.
    if (paused) PauseTimer();
    else ResumeTimer();
}

void LevelTimerUtil::DecideNewUser() {
    auto data = GameDataController::instance();
    // The mark is written while no progress exists and read back once there is some, so a player
    // who began under this code stays a new user in later runs. When the game data is absent, the
    // stored mark decides as well.
    if (data && data->HighestPuzzleIndex == 0) {
        PlayerPrefs::SetInt(kIsNewUserKey, 1);
        isNewUser_ = true;
    } else {
        isNewUser_ = PlayerPrefs::GetInt(kIsNewUserKey, 0) == 1;
    }
}

void LevelTimerUtil::StartTimer() {
    // The start point moves to now even if a segment is running; earlier seconds are kept only
    // when PauseTimer has booked them first.
    startTime_ = Engine::Time::realtimeSinceStartup();
    active_ = true;
}

void LevelTimerUtil::PauseTimer() {
    // Leaving the gameplay screen and then quitting calls this twice; the second call must not
    // book the same segment again.
    if (!active_) return;
    // Each segment is rounded by itself before it is added: 40 saved seconds and a segment of 12.6
    // s store 53.
    PlayerPrefs::SetInt(kSavedTimeKey, SavedTime() + RoundedSeconds(Engine::Time::realtimeSinceStartup() - startTime_));
    active_ = false;
}

std::string LevelTimerUtil::Language() {
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->language : std::string(Manager::LocalizationManager::kDefaultLanguage);
}

void LevelTimerUtil::SendFirebaseEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) {
    // An exception ends here, so a failed analytics call does not keep the caller from its
    // remaining reports.
    try {
        FirebaseAnalytics::LogEvent(name, parameters);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Firebase EventLog Error.e.message:") + e.what() + " key:" + name);
    }
}

void LevelTimerUtil::SendFirebaseEvent(const std::string& name) {
    try {
        FirebaseAnalytics::LogEvent(name);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("SendFirebaseEvent()-->{} {}", name, e.what());
    }
}

void LevelTimerUtil::OnLevelStarted(int levelIndex, PuzzleType puzzleType) {
    if (puzzleType == PuzzleType::DailyPuzzle) return;
    std::string language = Language();
    SendFirebaseEvent(kStartLevelEvent, {{"level", LevelText(levelIndex)}, {"language", language}});
    for (const std::string& name : SampledEventNames(kStartLevelEvent, levelIndex, language)) SendFirebaseEvent(name);
    // Indexes count from 0 and the mediation gets a level number counted from 1, so index 0 is
    // sent as 1.
    MaxEventsManager::LevelStart(levelIndex + 1);
    // Only the last result is cleared. The saved seconds stay, so a level left unfinished in an
    // earlier run keeps the time already spent on it.
    levelDuration_ = 0;
    StartTimer();
}

void LevelTimerUtil::OnLevelCompleted(int levelIndex, PuzzleType puzzleType) {
    if (puzzleType == PuzzleType::DailyPuzzle) return;
    // Only a running segment adds its time: a paused one was booked when it paused.
    int running = active_ ? RoundedSeconds(Engine::Time::realtimeSinceStartup() - startTime_) : 0;
    // Cleared before the reports go out, so a later pause cannot book the finished segment into
    // the next level's time.
    active_ = false;
    // With 53 s saved and 20.4 s running the duration is 73; had the timer been paused, it would
    // be 53.
    levelDuration_ = SavedTime() + running;
    PlayerPrefs::SetInt(kSavedTimeKey, 0);
    PlayerPrefs::SetInt(kTotalTimeSavedKey, TotalTimeSaved() + levelDuration_);

    std::string language = Language();
    std::vector<Platform::AnalyticsParameter> parameters{
        {"level", LevelText(levelIndex)}, {"language", language}, {"duration", int64_t{levelDuration_}}};
    // The total was updated above, so it already includes this level.
    if (isNewUser_) parameters.emplace_back("total_duration", int64_t{TotalTimeSaved()});
    SendFirebaseEvent(kCompleteLevelEvent, parameters);
    for (const std::string& name : SampledEventNames(kCompleteLevelEvent, levelIndex, language)) SendFirebaseEvent(name);

    // A failing back-end hook is only logged, so attribution, mediation and the duration event
    // still follow.
    try {
        SendLevelCompleteEventToTarvoServer(levelIndex);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kServerErrorPrefix) + e.what());
    }
    SendAdjustLevelComplete(levelIndex);
    SendMediationLevelComplete(levelIndex);
    // Raised last, when the saved time is back to 0 and the total is stored, so handlers read
    // settled values.
    LevelDurationCalculated().Invoke(levelIndex, static_cast<float>(levelDuration_));
}

void LevelTimerUtil::SendLevelCompleteEventToTarvoServer(int levelIndex) {
    if (Services().sendLevelCompleteEvent) Services().sendLevelCompleteEvent(levelIndex + 1);
}

void LevelTimerUtil::SendAdjustLevelComplete(int levelIndex) {
    try {
        const std::string& token = Tarvo::Attribution::AdjustEventTokens::Current().levelComplete;
        // An empty token means that no attribution event is sent for level completions.
        if (token.empty()) return;
        Platform::AttributionEvent event(token);
        event.AddPartnerParameter(kLevelCompletePartnerParameter, LevelText(levelIndex));
        Platform::AttributionService::Instance().TrackEvent(std::move(event));
    } catch (const std::exception&) {
        Engine::Log::Error(kAdjustError);
    }
}

void LevelTimerUtil::SendMediationLevelComplete(int levelIndex) {
    // Only an immediate repeat is dropped: completing 4, 4, 5, 4 reports 4, 5, 4.
    if (LastMaxCompleted()->index == levelIndex) return;
    LastMaxCompleted()->index = levelIndex;
    MaxEventsManager::LevelComplete(levelIndex + 1);
    // The stored mark limits the tutorial event to one per installation, since the last reported
    // index is forgotten between runs.
    if (levelIndex == 0 && PlayerPrefs::GetInt(kMaxTutorialCompleteSentKey, 0) != 1) {
        PlayerPrefs::SetInt(kMaxTutorialCompleteSentKey, 1);
        MaxEventsManager::TutorialComplete();
    }
}
