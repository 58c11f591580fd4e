#pragma once
// The home screen's background follows the season of the current date: four backgrounds, one
// per season, of which the theme controller keeps exactly the current one active. The home
// screen asks it on every refresh and takes the chosen object and its picture as its own
// background. Clouds drift across each background (CloudMovementController).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"

#include <string_view>

namespace Manager {

enum class MainMenuSeason { Spring = 0, Summer = 1, Fall = 2, Winter = 3 };
std::string_view SeasonName(MainMenuSeason season);

class MainMenuThemeController : public Engine::Behaviour {
public:
    static constexpr const char* kNotAssignedLog = "MainMenuThemeController: {} theme is not assigned";
    static constexpr const char* kPreviewLog = "MainMenuThemeController: {}/{} -> {}";

    Engine::Ref<Engine::GameObject> springTheme, summerTheme, fallTheme, winterTheme;

    // 20 March to 20 June spring, 21 June to 21 September summer, 22 September to 20 December
    // fall, winter otherwise; the year plays no part.
    static MainMenuSeason GetSeason(const Engine::DateTime& date);

    // The sky picture of a season's background.
    static const char* SkyOf(MainMenuSeason season);
    // The sky home shows (its applied season, else the game clock's): screens that cover home
    // with a sky of their own take this one, so that a single sky picture is read and kept.
    static const char* TodaysSky();

    // The season of the game clock (the device clock without one).
    void ApplyTheme();
    void ApplyTheme(MainMenuSeason season);
    Engine::GameObject* GetThemeObject(MainMenuSeason season) const;
    // A developer's look at another day's season (in the year 2026).
    MainMenuSeason PreviewDate(int month, int day);

    MainMenuSeason CurrentSeason() const { return currentSeason_; }
    Engine::GameObject* CurrentTheme() const { return currentTheme_.Get(); }
    Engine::Image* CurrentSpriteRenderer() const { return currentSpriteRenderer_.Get(); }

private:
    MainMenuSeason currentSeason_ = MainMenuSeason::Summer;
    Engine::Ref<Engine::GameObject> currentTheme_;
    Engine::Ref<Engine::Image> currentSpriteRenderer_;
};

}  // namespace Manager

namespace Controller {

// A cloud drifting across a home background in endless linear passes: the first from where it
// stands to the right end, then each from the left start to the right end. Every cloud draws
// its own span and speed when it is made. It holds still while any screen is open over home
// (the navigation's active screen is not home), so that home under a popup's veil stays one
// kept picture, and goes on from where it stopped when home is on top again.
class CloudMovementController : public Engine::Behaviour {
public:
    static constexpr float kPauseBetweenPasses = 0.2f;

    // Stops the drift where it is (held) or lets it go on.
    void Hold(bool held);
    bool IsHeld() const { return held_; }

    float startPositionX = 0;
    float loopMovementStartX = 0;
    float loopMovementEndX = 0;
    float loopMovementDuration = 0;
    float firstMovementDuration = 0;

    // The numbers drawn for a cloud at `x` on a screen `screenWidth` pixels wide, from the
    // four random draws in their order.
    void Draw(float x, float screenWidth);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Move();

    bool held_ = false;
    Engine::EventToken activeScreen_;
};

}  // namespace Controller
