/*
 * Turns a level's play time into the share of players beaten and plays it as a badge with sparks.
 * OnLevelStarted clears the last result, and OnLevelDurationCalculated draws a new share and sets
 * isRandomValueSet when a popup is due. AnimatePopUpAsync reads that flag, so it has to run after
 * the duration event and before the next level starts. Init places the badge and makes the sparks,
 * firstSequence plays them, and Stop destroys the sparks at its end. The badge stays visible until
 * Hide fades it.
 */
#include "game/screens/level_end/BeatPercentUserMotivationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/CollectingManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/Helpers.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace {

using Remote = Lexora::FirebaseRemoteConfigController;

// Average play time in seconds of levels 1 to 100.
constexpr float kAverageLevelDurations[100] = {
    27,  18,  28,  28,  45,  58,  52,  47,  55,  47,  45,  59,  74,  67,  65,  88,  60,  54,  93,  104,
    86,  87,  107, 106, 109, 154, 113, 127, 110, 109, 123, 114, 91,  89,  116, 147, 144, 128, 150, 196,
    99,  127, 91,  139, 119, 175, 135, 180, 125, 108, 118, 122, 140, 171, 394, 185, 163, 143, 133, 267,
    161, 183, 102, 135, 419, 163, 110, 193, 175, 301, 161, 214, 142, 143, 305, 250, 164, 150, 183, 272,
    217, 243, 152, 209, 386, 157, 137, 201, 164, 334, 267, 228, 162, 311, 455, 239, 232, 280, 247, 394,
};

constexpr Engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color kSpark{1.0f, 0.85f, 0.35f, 1};
constexpr float kDim = 0.25f;
constexpr float kGlowUp = 0.5f;
// Plate and text start 0.05 s after the glow and take 0.45 s, so they finish together with the
// glow's 0.5 s.
constexpr float kPlateDelay = 0.05f;
constexpr float kPlateIn = 0.45f;
constexpr float kGlowSettle = 0.1f;
constexpr float kHold = 0.3f;
constexpr float kHideStep = 0.15f;

float UniformBetween(float low, float high) {
    // Static, so it is seeded once and later draws continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // Both ends included.
    std::uniform_real_distribution<float> d(low, std::nextafter(high, high + 1));
    return std::min(d(generator), high);
}

// Null when there is no GameManager or it has no sprite renderer; both callers test for that.
Engine::SpriteRenderer* Background() {
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    return game ? game->gameplaySpriteRenderer.Get() : nullptr;
}

}  // namespace

// --- spark ---

void BeatPercentUserMotivationParticle::Init(float tileSize, Engine::Vector3 start, Engine::Vector3 firstMove,
                                             Engine::Vector3 end) {
    startPosition = start;
    firstMovePosition = firstMove;
    endPosition = end;
    size = tileSize * 0.5f;
    transform()->localScale = {size, size, 1};
    transform()->SetPosition(startPosition);
    Stop();
}

// Three legs between the first and last tile, then the arc: with the default animTimes 3 x 0.15 +
// 0.5 = 0.95 s. Only entries 2 and 4 are read, and a list too short for them falls back to the
// same values.
Engine::Sequence BeatPercentUserMotivationParticle::Animate() {
    seq = Engine::Sequence::Create();
    const float leg = animTimes.size() > 2 ? animTimes[2] : 0.15f;
    const float arc = animTimes.size() > 4 ? animTimes[4] : 0.5f;
    seq.Append(Engine::TweenMove(transform(), firstMovePosition, leg).SetEase(Engine::Ease::InOutSine));
    seq.Append(Engine::TweenMove(transform(), startPosition, leg).SetEase(Engine::Ease::InOutSine));
    seq.Append(Engine::TweenMove(transform(), firstMovePosition, leg).SetEase(Engine::Ease::InOutSine));
    // The arc's bend is taken from where the back-and-forth ends.
    transform()->SetPosition(firstMovePosition);
    seq.Append(Util::Helpers::DoMoveAlongHalfCirclePath(transform(), endPosition, arc, Util::HalfCirclePathDirection::Auto, 1)
                   .SetEase(Engine::Ease::InOutQuad));
    // Back to the first tile, where the spark has to be when the sequence begins to play.
    transform()->SetPosition(startPosition);
    seq.SetLink(this);
    return seq;
}

void BeatPercentUserMotivationParticle::Stop() { seq.Kill(); }

// --- controller ---

void BeatPercentUserMotivationController::Awake() {
    SingletonBehaviour::Awake();
    // The plate's parent is the badge root that Init() moves; the cast relies on that root having
    // been made with a RectTransform.
    if (Engine::Image* plate = background.Get()) {
        if (Engine::Transform* parent = plate->transform()->Parent())
            BeatPercentUserMotivationParticleParent = static_cast<Engine::RectTransform*>(parent);
    }
    InitPopUp();
    AverageLevelDurations.assign(std::begin(kAverageLevelDurations), std::end(kAverageLevelDurations));
    // A negative difference means faster than average, so faster times draw higher shares.
    // Neighbouring bands share an edge, which leaves no gap from -100 up to 10.
    Ranges = {{0, 10, 89, 91}, {-5, 0, 91, 93}, {-10, -5, 93, 95}, {-20, -10, 95, 97}, {-30, -20, 97, 98}, {-100, -30, 98, 99.8f}};
    if (!drawBetween) drawBetween = &UniformBetween;
}

void BeatPercentUserMotivationController::OnEnable() {
    // The handlers hold a Ref and test it, so an event that arrives after this object is gone does
    // nothing.
    Engine::Ref<BeatPercentUserMotivationController> self(this);
    startedToken_ = Manager::GameManager::LevelStarted().Subscribe([self](int level, PuzzleType type) {
        if (auto* c = self.Get()) c->OnLevelStarted(level, type);
    });
    durationToken_ = LevelTimerUtil::LevelDurationCalculated().Subscribe([self](int level, float seconds) {
        if (auto* c = self.Get()) c->OnLevelDurationCalculated(level, seconds);
    });
}

void BeatPercentUserMotivationController::OnDisable() {
    startedToken_ = {};
    durationToken_ = {};
}

// Drops the previous level's share, so a level that draws none shows no popup.
void BeatPercentUserMotivationController::OnLevelStarted(int, PuzzleType) {
    isRandomValueSet = false;
    randomValue = -1;
}

void BeatPercentUserMotivationController::OnLevelDurationCalculated(int levelNo, float levelUserDuration) {
    randomValue = GenerateRandomValueForLevel(levelNo, levelUserDuration);
    if (randomValue == -1) return;
    GameDataController* data = GameDataController::instance().Get();
    const int highest = data ? data->HighestPuzzleIndex : levelNo;
    // With a frequency of 5 and the last popup at 12, a highest level of 14 gives 2 and waits,
    // while 17 gives 5 and is due. The first share drawn while thisSessionFirstShow is false skips
    // this test. A stored level above the highest counts by its distance too.
    const int d = highest - GetLastShowedPopupLevel();
    if (std::abs(d) >= Remote::BeatPercentUserMotivationLevelFrequency().Value() || !thisSessionFirstShow) {
        thisSessionFirstShow = true;
        SetLastShowedPopupLevel(highest);
        isRandomValueSet = true;
        Engine::Log::InfoF(kDueLog, levelNo, randomValue);
    }
}

// Returns -1 for "no share": a level outside the table, below the start level, or without a
// matching band. levelNo indexes the table from 0. Example: entry 0 is 27 s, so a time of 24 s
// gives (24 - 27) / 27 * 100 = -11.1, which falls in the band -20 to -10 and draws from 95 to 97.
float BeatPercentUserMotivationController::GenerateRandomValueForLevel(int levelNo, float levelUserDuration) {
    if (levelNo < 0 || levelNo >= static_cast<int>(AverageLevelDurations.size())) {
        Engine::Log::Warning(kInvalidLevelLog);
        return -1;
    }
    const int startLevel = Remote::BeatPercentUserMotivationStartLevel().Value();
    if (levelNo < startLevel) {
        Engine::Log::WarningF(kNotEnabledLog, levelNo, startLevel);
        return -1;
    }
    const float p = CalculatePercentageDifference(levelUserDuration, AverageLevelDurations[static_cast<size_t>(levelNo)]);
    if (std::optional<PercentageRange> band = GetMatchingPercentageRange(p)) {
        const float v = drawBetween ? drawBetween(band->MinRand, band->MaxRand) : UniformBetween(band->MinRand, band->MaxRand);
        if (v != -1) return v;
    }
    Engine::Log::WarningF(kNoRangeLog, levelNo, levelUserDuration);
    return -1;
}

float BeatPercentUserMotivationController::CalculatePercentageDifference(float userLevelDuration, float averageLevelDuration) {
    // Avoids a division by zero; the 0 returned matches the band from 0 to 10.
    if (averageLevelDuration == 0) {
        Engine::Log::WarningF(kZeroAverageLog, userLevelDuration, averageLevelDuration);
        return 0;
    }
    return (userLevelDuration - averageLevelDuration) / averageLevelDuration * 100;
}

// The half-open test gives an edge to one band only: -5 matches -5 to 0, not -10 to -5. From 10
// percent slower upwards nothing matches, and a time of 0 s gives exactly -100, the lowest value
// covered.
std::optional<PercentageRange> BeatPercentUserMotivationController::GetMatchingPercentageRange(float p) const {
    for (const PercentageRange& r : Ranges) {
        if (r.MinPer <= p && p < r.MaxPer) return r;
    }
    return std::nullopt;
}

int BeatPercentUserMotivationController::GetLastShowedPopupLevel() {
    return Engine::PlayerPrefs::GetInt(BEAT_USER_LAST_SHOWED_LEVEL, -1);
}

void BeatPercentUserMotivationController::SetLastShowedPopupLevel(int levelNo) {
    Engine::PlayerPrefs::SetInt(BEAT_USER_LAST_SHOWED_LEVEL, levelNo);
}

std::string BeatPercentUserMotivationController::PercentText(float value, const Engine::CultureInfo& culture) {
    // P2 multiplies by 100 itself, hence the division: 90.5 becomes 0.905 and prints as 90.50 with
    // the culture's separator and percent sign.
    std::string text = culture.FormatNumber(static_cast<double>(value) / 100, "P2");
    std::erase(text, ' ');  // other space characters (no-break spaces) stay
    return text;
}

// Puts the badge in its hidden start state and writes randomValue into the text. Awake() calls it
// while the share is still -1, which the zero alpha hides; Init() calls it again once a share has
// been drawn.
void BeatPercentUserMotivationController::InitPopUp() {
    if (Engine::Image* g = glow.Get()) {
        g->transform()->localScale = {0, 0, 0};
        g->color.a = 0.3f;
    }
    if (Engine::Image* plate = background.Get()) plate->color.a = 0;
    if (Engine::Text* t = text.Get()) {
        t->color.a = 0;
        Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
        const std::string format = texts ? texts->GetLocalizedValue(kTextKey) : std::string("{0}");
        const std::string percent = PercentText(randomValue, texts ? texts->GetCultureInfo() : Engine::CultureInfo::Invariant());
        std::string shown = format;
        // Only the first {0} is replaced; a text without it is shown unchanged.
        if (auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, percent);
        t->SetText(shown);
    }
}

void BeatPercentUserMotivationController::Init() {
    Engine::Camera* camera = Engine::Camera::main();
    CollectingManager* swipe = CollectingManager::instance().Get();
    CollectedWord* word = swipe ? swipe->collectedWord.Get() : nullptr;
    const Engine::Vector3 screen = word ? word->transform()->Position() : transform()->Position();
    // The sparks fly in the world, so the word's screen position is converted; without a camera it
    // is used as it is. Taking z from this object puts the target at its depth.
    endPosition = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : screen;
    endPosition.z = transform()->Position().z;
    if (Engine::RectTransform* root = BeatPercentUserMotivationParticleParent.Get()) {
        root->SetPosition(screen);
        // Over the formed word, but whole on the screen: on a wide screen the word sits near
        // an edge and the badge is wider than the space beside it.
        const auto c = root->GetWorldCorners();
        const float width = static_cast<float>(Engine::Screen::Width());
        float dx = 0;
        // A badge wider than the screen cannot fit and is left at the word. Otherwise a left
        // corner at -40 gives dx = 40. endPosition is already set and does not move along, so the
        // sparks still aim at the word.
        if (c[2].x - c[0].x <= width) {
            if (c[0].x < 0) dx = -c[0].x;
            else if (c[2].x > width) dx = width - c[2].x;
        }
        if (dx != 0) root->SetPosition({screen.x + dx, screen.y, screen.z});
    }

    GridSystem* grid = GridSystem::instance().Get();
    size = grid ? grid->tileSize.x : 1;
    if (grid) {
        for (const auto& [w, tiles] : grid->tilesDic) {
            // front() and back() below need at least one tile.
            if (tiles.empty()) continue;
            Engine::GameObject* object = Engine::GameObject::Create("BeatPercentSpark");
            auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
            sprite->sprite = kSparkSprite;
            sprite->color = kSpark;
            sprite->sortingLayerName = "PlateAndGrid";
            sprite->sortingOrder = 50;
            auto* spark = object->AddComponent<BeatPercentUserMotivationParticle>();
            spark->Init(size, tiles.front()->transform()->Position(), tiles.back()->transform()->Position(), endPosition);
            // The list holds raw pointers; Stop() destroys the sparks and empties it.
            controllers.push_back(spark);
        }
    }
    InitPopUp();
}

Engine::Task<void> BeatPercentUserMotivationController::AnimatePopUpAsync() {
    Engine::TaskCompletionSource<void> done;
    if (!isRandomValueSet) {
        done.TrySetResult();
        return done.Task();
    }
    Init();
    // Killing an earlier run fires its OnKill, which completes that run's task for whoever awaits
    // it.
    firstSequence.Kill();
    firstSequence = Engine::Sequence::Create();
    // The sparks are joined to this step, so an interval of the same length takes its place when
    // there is no background.
    if (Engine::SpriteRenderer* bg = Background()) firstSequence.Append(Engine::TweenColor(bg, kDimmed, kDim));
    else firstSequence.AppendInterval(kDim);
    for (BeatPercentUserMotivationParticle* spark : controllers) firstSequence.Join(spark->Animate());
    Engine::Ref<BeatPercentUserMotivationController> self(this);
    if (Engine::Image* g = glow.Get()) {
        const Engine::Vector3 initial = glowInitScale;
        Engine::Ref<Engine::Image> glowRef(g);
        firstSequence.AppendCallback([glowRef, initial] {
            if (Engine::Image* i = glowRef.Get()) i->transform()->localScale = initial;
        });
        // Read once the sparks are in the sequence, so the badge lights up when the last of them
        // has arrived.
        const float at = firstSequence.Duration();
        firstSequence.Insert(at, Engine::TweenScale(g->transform(), 1.1f, kGlowUp).SetEase(Engine::Ease::OutSine));
        firstSequence.Insert(at, Engine::TweenFade(g, 1, kGlowUp).SetEase(Engine::Ease::Linear));
        if (Engine::Image* plate = background.Get())
            firstSequence.Insert(at + kPlateDelay, Engine::TweenFade(plate, 1, kPlateIn).SetEase(Engine::Ease::OutQuart));
        if (Engine::Text* t = text.Get())
            firstSequence.Insert(at + kPlateDelay, Engine::TweenFade(t, 1, kPlateIn).SetEase(Engine::Ease::OutQuart));
        firstSequence.Append(Engine::TweenScale(g->transform(), 1.0f, kGlowSettle));
    }
    firstSequence.AppendInterval(kHold);
    firstSequence.AppendCallback([self] {
        if (auto* c = self.Get()) c->Stop();
    });
    // Either ending completes the task, and TrySetResult tolerates being called twice. Without
    // OnKill, a sequence killed early would leave the caller waiting.
    firstSequence.OnComplete([done]() mutable { done.TrySetResult(); });
    firstSequence.OnKill([done]() mutable { done.TrySetResult(); });
    firstSequence.SetLink(this);
    return done.Task();
}

// Last step of firstSequence: brightens the background again and removes the sparks, but leaves
// the badge alone.
void BeatPercentUserMotivationController::Stop() {
    if (Engine::SpriteRenderer* bg = Background()) (void)Engine::TweenColor(bg, Engine::Color::White(), kDim);
    for (BeatPercentUserMotivationParticle* spark : controllers) {
        if (spark) Engine::GameObject::Destroy(spark->gameObject());
    }
    controllers.clear();
}

// Glow, plate and text fade one after another, 3 x 0.15 = 0.45 s in all.
void BeatPercentUserMotivationController::Hide() {
    secondSequence.Kill();
    secondSequence = Engine::Sequence::Create();
    if (Engine::Image* g = glow.Get()) secondSequence.Append(Engine::TweenFade(g, 0, kHideStep));
    if (Engine::Image* plate = background.Get()) secondSequence.Append(Engine::TweenFade(plate, 0, kHideStep));
    if (Engine::Text* t = text.Get()) secondSequence.Append(Engine::TweenFade(t, 0, kHideStep));
    secondSequence.SetLink(this);
}

// --- the badge as the main scene builds it ---

void AddBeatPercentUserMotivationController(Engine::GameObject* object) {
    Engine::GameObject* parent = nullptr;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) parent = ui->MainCanvas.Get();
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("BeatPercentBadge", parent);
    auto* rect = static_cast<Engine::RectTransform*>(root->transform());
    rect->SetSizeDelta({760, 150});
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 5;
    auto make = [root](const char* name, Engine::Vector2 size, const char* sprite, Engine::Color color) {
        Engine::GameObject* o = Engine::GameObject::CreateWith<Engine::RectTransform>(name, root);
        static_cast<Engine::RectTransform*>(o->transform())->SetSizeDelta(size);
        auto* image = o->AddComponent<Engine::Image>();
        image->sprite = sprite;
        image->color = color;
        // The badge stays in place while it is invisible, so it must not catch touches meant for
        // what lies beneath.
        image->raycastTarget = false;
        return image;
    };
    // Larger than the plate (900 x 300 against 760 x 130), so the light shows around it. The
    // starting alphas here and below match those set by InitPopUp().
    Engine::Image* glowImage = make("Glow", {900, 300}, "Decorations/Shine", {1.0f, 0.9f, 0.5f, 0.3f});
    Engine::Image* plate = make("Plate", {760, 130}, "LevelEnd/Panel", {0.10f, 0.09f, 0.22f, 0});
    Engine::GameObject* textObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Text", root);
    static_cast<Engine::RectTransform*>(textObject->transform())->SetSizeDelta({720, 120});
    auto* label = textObject->AddComponent<Engine::Text>();
    label->fontSize = 48;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->color = {1.0f, 0.85f, 0.35f, 0};
    label->raycastTarget = false;

    // Awake() finds the badge root through `background`, so that reference has to be set by the
    // time it runs.
    ScreenManager::AddWired<BeatPercentUserMotivationController>(object, [&](BeatPercentUserMotivationController& controller) {
        controller.background = plate;
        controller.glow = glowImage;
        controller.text = label;
    });
}
