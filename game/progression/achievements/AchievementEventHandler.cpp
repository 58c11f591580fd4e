/*
 * Turns gameplay events into unlock requests. A counted event first adds to a saved counter, then
 * Evaluate tests the ten conditions and hands each result to TryUnlock, which drops those unmet,
 * already sent, awaiting an answer or blocked by sign-in. Awake has to run before OnEnable and
 * Start, because both do nothing until it has set registered_. The set of pending requests is
 * shared by the whole process, since the evaluating methods are static.
 */
#include "game/progression/achievements/AchievementEventHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/data/GameDataController.h"
#include "game/progression/achievements/AchievementProgress.h"
#include "game/progression/achievements/AchievementService.h"

#include <fmt/format.h>

#include <set>

namespace {

// Unlocks asked for and not answered yet, for this run.
std::set<AchievementType>& Pending() {
    static std::set<AchievementType> pending;
    return pending;
}

// Without a data controller the count is 0, which meets no level target, the lowest being 1.
int StoredCompletedLevels() {
    auto data = GameDataController::instance();
    return data ? data->GetHighestPuzzleIndexFromPlayerPrefs() : 0;
}

}  // namespace

// The hooks are read only in OnEnable, so they have to be installed before the handler is enabled;
// one set later takes effect at the next enable.
AchievementEventHandler::Hooks& AchievementEventHandler::Services() {
    static Hooks hooks;
    return hooks;
}

void AchievementEventHandler::Awake() {
    // A second handler removes itself and leaves registered_ false, so its other callbacks neither
    // subscribe, evaluate nor clear the first one's reference.
    if (AchievementEventHandler* other = s_instance.Get(); other && other != this) {
        Engine::GameObject::Destroy(this);
        return;
    }
    s_instance = Engine::Ref<AchievementEventHandler>(this);
    registered_ = true;
    // Requests left unanswered under an earlier handler would otherwise block their achievements
    // for the rest of the run.
    Pending().clear();
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    AchievementManager::Init();
}

void AchievementEventHandler::OnEnable() {
    if (!registered_) return;
    Hooks& hooks = Services();
    // The callbacks hold a Ref and look the handler up on each event, so an event that arrives
    // after it is gone is ignored.
    Engine::Ref<AchievementEventHandler> self(this);
    if (hooks.subscribeLevelCompleted) {
        levelCompleted_ = hooks.subscribeLevelCompleted([self](int level, PuzzleType type) {
            if (auto* handler = self.Get()) handler->OnLevelCompleted(level, type);
        });
    }
    auto onWord = [self](const PuzzleWord& word) {
        if (auto* handler = self.Get()) handler->OnPuzzleWordFound(word);
    };
    if (hooks.subscribeWordFound) wordFound_ = hooks.subscribeWordFound(onWord);
    if (hooks.subscribeBoosterWordFound) boosterWordFound_ = hooks.subscribeBoosterWordFound(onWord);
    if (hooks.subscribeExtraWordFound) {
        extraWordFound_ = hooks.subscribeExtraWordFound([self](const std::u16string& word) {
            if (auto* handler = self.Get()) handler->OnExtraWordFound(word);
        });
    }
}

void AchievementEventHandler::OnDisable() {
    levelCompleted_.Reset();
    wordFound_.Reset();
    boosterWordFound_.Reset();
    extraWordFound_.Reset();
}

void AchievementEventHandler::Start() {
    // Picks up conditions that saved counters already meet, such as an unlock that failed in the
    // last run. If sign-in has not finished yet, they wait for a later evaluation.
    if (registered_) Evaluate(-1);
}

void AchievementEventHandler::OnDestroy() {
    if (registered_ && s_instance.Get() == this) s_instance = {};
}

void AchievementEventHandler::Evaluate(int completedLevelsOverride) {
    int levels = completedLevelsOverride < 0 ? StoredCompletedLevels() : completedLevelsOverride;
    using namespace AchievementTargets;
    TryUnlock(AchievementType::FirstStep, levels >= FirstStepLevels);
    TryUnlock(AchievementType::WarmUp, levels >= WarmUpLevels);
    TryUnlock(AchievementType::LocalTraveler, levels >= LocalTravelerLevels);
    TryUnlock(AchievementType::MasterOfTheLeaderboard, levels >= LeaderboardLevels);
    TryUnlock(AchievementType::MasterTraveler, levels >= MasterTravelerLevels);
    TryUnlock(AchievementType::WordHunter, AchievementProgress::PuzzleWords() >= WordHunterWords);
    TryUnlock(AchievementType::GreatPhilologist, AchievementProgress::PuzzleWords() >= GreatPhilologistWords);
    TryUnlock(AchievementType::WordGuru, AchievementProgress::ExtraWords() >= WordGuruExtraWords);
    TryUnlock(AchievementType::DailyAdventurer, AchievementProgress::DailyPuzzles() >= DailyAdventurerPuzzles);
    TryUnlock(AchievementType::MasterRacer, AchievementProgress::RaceWins() >= MasterRacerWins);
}

// The sent flag outlives the run, while the pending set covers only the time between request and
// answer. A failed answer clears the pending entry without setting the flag, which leaves the
// achievement open for another try.
void AchievementEventHandler::TryUnlock(AchievementType type, bool condition) {
    if (!condition || AchievementProgress::IsUnlockSent(type) || Pending().contains(type)) return;
    if (!AchievementManager::IsAuthenticated()) {
        Engine::Log::Info(fmt::format(fmt::runtime(kSignedOutLogFormat), AchievementTypeName(type)));
        return;
    }
    // Inserted before the call: if the service answered at once, a later insert would come after
    // the erase and block the type.
    Pending().insert(type);
    AchievementManager::Unlock(type, [type](bool success) {
        Pending().erase(type);
        if (success) AchievementProgress::MarkUnlockSent(type);
    });
}

void AchievementEventHandler::NotifyRaceFinished(int rank, std::string_view matchId) {
    if (rank < 1 || rank > 3 || AchievementProgress::IsRaceAlreadyCounted(matchId)) return;
    // Marked before the win is added, and each step is saved separately, so an interruption
    // between them loses a win rather than counting the match twice.
    AchievementProgress::MarkRaceCounted(matchId);
    AchievementProgress::AddRaceWin();
    Evaluate(-1);
}

void AchievementEventHandler::OnLevelCompleted(int levelIndex, PuzzleType puzzleType) {
    if (puzzleType == PuzzleType::DailyPuzzle) {
        AchievementProgress::AddDailyPuzzle();
        Evaluate(-1);
    } else {
        // The index is 0-based: finishing index 4 gives 5 levels and meets WarmUp. Passing the
        // count avoids depending on whether the stored counter has been updated yet.
        Evaluate(levelIndex + 1);
    }
}

void AchievementEventHandler::OnPuzzleWordFound(const PuzzleWord&) {
    AchievementProgress::AddPuzzleWords(1);
    Evaluate(-1);
}

void AchievementEventHandler::OnExtraWordFound(const std::u16string&) {
    AchievementProgress::AddExtraWords(1);
    Evaluate(-1);
}
