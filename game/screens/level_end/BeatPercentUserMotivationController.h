#pragma once
// The motivation popup after some regular levels: sparks fly from every grid word to the
// formed-word display, and a glowing badge there says the player beat a share of the other
// players. The share is drawn from a band chosen by how the player's time for the level
// compares with a built-in average for that level (levels 1 to 100). It shows from a
// configured level on, at most every few levels, and always on the first eligible level after
// the game starts.
//
// Decided while the level-completed broadcast runs (the level timer reports the play time),
// shown by the level-end sequence, which waits for it, and faded out when the grid leaves.
// The badge is a small interface canvas placed over the formed word; the sparks fly in the
// world.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/PuzzleType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One band: a percentage difference from MinPer (inclusive) to MaxPer (exclusive) shows a
// share between MinRand and MaxRand.
struct PercentageRange {
    PercentageRange(float minPer, float maxPer, float minRand, float maxRand)
        : MinPer(minPer), MaxPer(maxPer), MinRand(minRand), MaxRand(maxRand) {}
    float MinPer, MaxPer, MinRand, MaxRand;
};

// One spark: from the first tile of a word to its last and back, then along an arc to the badge.
class BeatPercentUserMotivationParticle : public Engine::Behaviour {
public:
    Engine::Vector3 startPosition, firstMovePosition, endPosition;
    float size = 0;
    std::vector<float> animTimes{0.1f, 0.1f, 0.15f, 0.1f, 0.5f};
    Engine::Sequence seq;

    void Init(float tileSize, Engine::Vector3 start, Engine::Vector3 firstMove, Engine::Vector3 end);
    Engine::Sequence Animate();
    void Stop();
};

class BeatPercentUserMotivationController : public SingletonBehaviour<BeatPercentUserMotivationController> {
public:
    static constexpr const char* BEAT_USER_LAST_SHOWED_LEVEL = "BeatUserLastShowedLevel_asdfasf5";
    static constexpr const char* kTextKey = "beat_user_percentage_motivation_text";
    static constexpr const char* kInvalidLevelLog = "Invalid level number.";
    static constexpr const char* kNotEnabledLog = "Not enabled for level levelNo: {} and start level: {}.";
    static constexpr const char* kNoRangeLog = "Can not find matching range for percentage difference: {} - {}.";
    static constexpr const char* kZeroAverageLog = "Average level duration is zero for level: {} - {}.";
    static constexpr const char* kDueLog = "BeatPercentUserMotivationController: popup due for level index {} with {}";
    static constexpr const char* kSparkSprite = "Board/Ring";

    Engine::Ref<Engine::RectTransform> BeatPercentUserMotivationParticleParent;
    Engine::Vector3 endPosition;
    float size = 0;
    std::vector<BeatPercentUserMotivationParticle*> controllers;
    Engine::Sequence firstSequence, secondSequence;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> glow;
    Engine::Ref<Engine::Text> text;
    Engine::Vector3 glowInitScale{0.05f, 0.1f, 1};
    std::vector<float> AverageLevelDurations;
    std::vector<PercentageRange> Ranges;
    bool isRandomValueSet = false;
    float randomValue = -1;
    bool thisSessionFirstShow = false;

    // Completes when the popup's animation has ended, or at once when none is due.
    Engine::Task<void> AnimatePopUpAsync();
    void Hide();

    void OnLevelStarted(int level, PuzzleType type);
    void OnLevelDurationCalculated(int levelNo, float levelUserDuration);
    float GenerateRandomValueForLevel(int levelNo, float levelUserDuration);
    static float CalculatePercentageDifference(float userLevelDuration, float averageLevelDuration);
    std::optional<PercentageRange> GetMatchingPercentageRange(float percentageDifference) const;
    static int GetLastShowedPopupLevel();
    static void SetLastShowedPopupLevel(int levelNo);
    // "{0:P2}" of value / 100 in the culture, ordinary spaces removed.
    static std::string PercentText(float value, const Engine::CultureInfo& culture);

    void Init();
    void InitPopUp();
    void Stop();

    // The draw within a band (uniform, both ends included); tests may replace it.
    std::function<float(float, float)> drawBetween;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken startedToken_;
    Engine::EventToken durationToken_;
};

// Makes the badge (plate, glow, text) on the main canvas and the manager on `object`.
void AddBeatPercentUserMotivationController(Engine::GameObject* object);
