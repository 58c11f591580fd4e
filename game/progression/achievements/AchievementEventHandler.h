#pragma once
// Earns the achievements from the player's progress: listens to the level driver's broadcasts
// (levels completed, grid words found by swipe or by boosters, extra words), keeps the
// counters, evaluates every condition after each counted event and at start, and sends each
// met achievement once while the player is signed in.
//
// An unlock is marked sent only when the service has taken it, so a failed unlock is tried
// again at the next evaluation; while a request is on its way the same achievement is not
// asked for twice.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/data/PuzzleType.h"
#include "game/progression/achievements/AchievementType.h"

#include <functional>
#include <string>
#include <string_view>

struct PuzzleWord;

class AchievementEventHandler : public Engine::Behaviour {
public:
    static constexpr const char* kSignedOutLogFormat =
        "Achievement {0} kosulu saglandi fakat giris yok, sonraki olayda tekrar denenecek.";

    // The level driver's broadcasts, installed by the composition; an unset one is skipped.
    struct Hooks {
        std::function<Engine::EventToken(std::function<void(int, PuzzleType)>)> subscribeLevelCompleted;
        std::function<Engine::EventToken(std::function<void(const PuzzleWord&)>)> subscribeWordFound;
        std::function<Engine::EventToken(std::function<void(const PuzzleWord&)>)> subscribeBoosterWordFound;
        std::function<Engine::EventToken(std::function<void(const std::u16string&)>)> subscribeExtraWordFound;
    };
    static Hooks& Services();

    static AchievementEventHandler* instance() { return s_instance.Get(); }

    // Tests every condition; a negative count reads the stored completed-level counter.
    static void Evaluate(int completedLevelsOverride);
    static void TryUnlock(AchievementType type, bool condition);
    // A finished race: a top-three rank counts once per match id.
    static void NotifyRaceFinished(int rank, std::string_view matchId);

    void OnLevelCompleted(int levelIndex, PuzzleType puzzleType);
    void OnPuzzleWordFound(const PuzzleWord& word);
    void OnExtraWordFound(const std::u16string& word);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<AchievementEventHandler> s_instance;
    bool registered_ = false;
    Engine::EventToken levelCompleted_, wordFound_, boosterWordFound_, extraWordFound_;
};
