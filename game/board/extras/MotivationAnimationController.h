#pragma once
// The praise ribbon: after some found grid words a ribbon with a random praise word of the
// current language opens over the formed-word area, sparkle trails run along it, and it fades
// after about two seconds. The last word of a level, a bonus word and a word of four or more
// letters as long as the level's first word are always praised; otherwise every fourth found
// word is (the count starts again at each praise and carries over between levels).

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/board/BoardFwd.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/Puzzle.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <optional>
#include <string>
#include <vector>

class MotivationParticleController;

class MotivationAnimationController : public SingletonBehaviour<MotivationAnimationController> {
public:
    static constexpr const char* kWordsKey = "motivation_words";
    static constexpr const char* kFallbackWord = "AMAZING";
    static constexpr const char* kOpening = "opening";
    static constexpr const char* kFadeOut = "fade_out";
    static constexpr float kDecideWait = 0.35f;
    // The ribbon's half height and its gap above the formed word, in world units.
    static constexpr float kRibbonHalfHeight = 0.75f;
    static constexpr float kRibbonGap = 0.1f;
    // The word and the ribbon fade out together over this time, and the ribbon goes with it.
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr int kEveryNth = 4;
    static constexpr int kLongWordLetters = 4;

    enum class Praise { None, LevelComplete, BonusWord, AsLongAsFirstWord, Counted };

    Engine::Ref<Board::WorldLabel> textMesh;
    std::vector<Engine::Ref<MotivationParticleController>> motivationParticleControllers;
    std::vector<std::string> motivationWords;
    Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation;
    std::string motivationWord;
    int celebControlCount = 0;
    bool isSetPosition = false;
    Engine::Coroutine animationCoroutine;
    std::string motivationClip;

    // The rules for a grid word just marked found in `puzzle`: why it is praised, or None.
    // Updates the count as the rules say (a praise sets it to 0).
    static Praise Decide(const Puzzle& puzzle, const PuzzleWord& foundWord, int& celebControlCount);
    // The praise words of a localised list: the parts between commas, empty ones dropped.
    static std::vector<std::string> ParseWords(const std::string& text);
    // A random word of `words`, filled from the localised list when empty; the fallback word
    // (with an error logged) when there is none.
    static std::string PickWord(std::vector<std::string>& words, const std::string& localizedList);

    // Run for a grid word just marked found.
    Engine::Routine DecideCelebrate(PuzzleWord foundWord);
    void ChangeWord();
    int BannersShown() const { return banners_; }
    bool IsBannerShowing() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine AnimateBanner();
    int banners_ = 0;
    Engine::EventToken languageChanged_;
    std::optional<float> ribbonOpacity_;  // the ribbon's own opacity, before any fade
};
