/*
 * Maps a calendar day to a season, switches the home background to that season's object, and moves
 * the clouds across it. Applying a theme stores the object, its season and its image together, and
 * the home screen reads them back through the getters, so a direct change of season has to be
 * followed by a refresh of its references, as PreviewDate does. A cloud draws its numbers when it
 * wakes, then a coroutine builds tweens on its transform; holding and disabling reach those tweens
 * through the same transform.
 */
#include "game/screens/home/MainMenuThemeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/core/media/DecorationRandom.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/MainScreenManager.h"

#include <cmath>
#include <functional>

namespace Manager {

std::string_view SeasonName(MainMenuSeason season) {
    switch (season) {
        case MainMenuSeason::Spring: return "Spring";
        case MainMenuSeason::Summer: return "Summer";
        case MainMenuSeason::Fall: return "Fall";
        case MainMenuSeason::Winter: return "Winter";
    }
    return "Winter";
}

MainMenuSeason MainMenuThemeController::GetSeason(const Engine::DateTime& date) {
    // Month and day become one ordered number: 20 March is 320, 21 June is 621. Winter wraps
    // around the year's end (1221 to 1231, then 101 to 319), so it is the fall-through and not a
    // range.
    const int v = date.Month() * 100 + date.Day();
    if (v >= 320 && v <= 620) return MainMenuSeason::Spring;
    if (v >= 621 && v <= 921) return MainMenuSeason::Summer;
    if (v >= 922 && v <= 1220) return MainMenuSeason::Fall;
    return MainMenuSeason::Winter;
}

namespace {

MainMenuSeason ClockSeason() {
    NtpDateTime* clock = NtpDateTime::instance().Get();
    return MainMenuThemeController::GetSeason(clock ? clock->Now() : Engine::DateTime::Now());
}

}  // namespace

const char* MainMenuThemeController::SkyOf(MainMenuSeason season) {
    switch (season) {
        case MainMenuSeason::Spring: return Home::Art::SkySpring;
        case MainMenuSeason::Summer: return Home::Art::SkySummer;
        case MainMenuSeason::Fall: return Home::Art::SkyFall;
        case MainMenuSeason::Winter: return Home::Art::SkyWinter;
    }
    return Home::Art::SkyWinter;
}

const char* MainMenuThemeController::TodaysSky() {
    MainScreenManager* home = MainScreenManager::instance().Get();
    MainMenuThemeController* themes = home ? home->themeController.Get() : nullptr;
    // currentSeason_ starts as Summer before anything is applied, so it counts only once a current
    // theme exists.
    return SkyOf(themes && themes->CurrentTheme() ? themes->CurrentSeason() : ClockSeason());
}

void MainMenuThemeController::ApplyTheme() { ApplyTheme(ClockSeason()); }

Engine::GameObject* MainMenuThemeController::GetThemeObject(MainMenuSeason season) const {
    switch (season) {
        case MainMenuSeason::Spring: return springTheme.Get();
        case MainMenuSeason::Summer: return summerTheme.Get();
        case MainMenuSeason::Fall: return fallTheme.Get();
        case MainMenuSeason::Winter: return winterTheme.Get();
    }
    return nullptr;
}

void MainMenuThemeController::ApplyTheme(MainMenuSeason season) {
    Engine::GameObject* theme = GetThemeObject(season);
    // An unassigned season changes nothing: the former background stays as it was and the getters
    // keep their old values.
    if (!theme) {
        Engine::Log::ErrorF(kNotAssignedLog, SeasonName(season));
        return;
    }
    // Remembers whether another season's background was showing before the loop switches it off.
    // From Summer showing to Fall, Summer goes off and Fall on; with all four off, Fall is
    // recorded but stays off.
    bool anyWasActive = false;
    for (const Engine::Ref<Engine::GameObject>* ref : {&springTheme, &summerTheme, &fallTheme, &winterTheme}) {
        Engine::GameObject* other = ref->Get();
        if (!other || other == theme) continue;
        anyWasActive = anyWasActive || other->ActiveSelf();
        other->SetActive(false);
    }
    // A background the home screen has hidden stays hidden: it shows its background itself.
    if (anyWasActive) theme->SetActive(true);
    currentTheme_ = theme;
    currentSeason_ = season;
    currentSpriteRenderer_ = theme->GetComponent<Engine::Image>();
}

MainMenuSeason MainMenuThemeController::PreviewDate(int month, int day) {
    const MainMenuSeason season = GetSeason(Engine::DateTime(2026, month, day));
    Engine::Log::InfoF(kPreviewLog, month, day, SeasonName(season));
    ApplyTheme(season);
    // The applied season may have brought in a different object, so home must take it over before
    // its next fade.
    if (MainScreenManager* home = MainScreenManager::instance().Get()) home->RefreshBackgroundReferences();
    return season;
}

}  // namespace Manager

namespace Controller {

void CloudMovementController::Draw(float x, float screenWidth) {
    using Media::DecorationRandom::Range;
    startPositionX = x;
    // On a screen 1000 wide the left start lies between -1200 and -900 and the right end between
    // 900 and 1200.
    loopMovementStartX = Range(-1.2f, -0.9f) * screenWidth;
    loopMovementEndX = Range(0.9f, 1.2f) * screenWidth;
    loopMovementDuration = static_cast<float>(Range(45, 65));
    // Scales the time by the distance left, counting one screen width as a full
    // loopMovementDuration. With width 1000, end 1100 and 50 seconds, a cloud at 600 takes 50 *
    // 500 / 1000 = 25 seconds. A width of zero gives 0 instead of a division by zero.
    firstMovementDuration = screenWidth > 0 ? loopMovementDuration * std::fabs(startPositionX - loopMovementEndX) / screenWidth : 0;
}

void CloudMovementController::Awake() { Draw(transform()->localPosition.x, static_cast<float>(Engine::Screen::Width())); }

void CloudMovementController::OnEnable() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        Engine::Ref<CloudMovementController> self(this);
        activeScreen_ = ui->ActiveScreenChanged().Subscribe([self](const Manager::MenuType& menu) {
            if (CloudMovementController* cloud = self.Get()) cloud->Hold(menu != Manager::MenuType::MainMenu);
        });
    }
    StartCoroutine(Move());
}

void CloudMovementController::OnDisable() {
    activeScreen_ = {};
    // Killed before the position is reset, or a running tween could move the cloud again. Back at
    // startPositionX, firstMovementDuration fits the distance again on the next enable.
    Engine::TweenManager::Kill(transform());
    transform()->localPosition.x = startPositionX;
}

void CloudMovementController::Hold(bool held) {
    // Going from one covering screen to another repeats the same value and leaves the tweens
    // alone.
    if (held == held_) return;
    held_ = held;
    if (held) Engine::TweenManager::Pause(transform());
    else Engine::TweenManager::Play(transform());
}

Engine::Routine CloudMovementController::Move() {
    Engine::Transform* cloud = transform();
    // A pass starts only while the cloud is let go; one under way pauses with it.
    std::function<bool()> held = [self = Engine::Ref<CloudMovementController>(this)] { return self && self->held_; };
    co_await Engine::WaitWhile{held};
    Engine::Tween first = Engine::TweenLocalMoveX(cloud, loopMovementEndX, firstMovementDuration).SetEase(Engine::Ease::Linear);
    // Built before the wait: g++ 12 mishandles a capturing lambda inside a co_await.
    std::function<bool()> firstRunning = [first] { return first.IsActive() && !first.IsComplete(); };
    // Ends when the tween completes or is no longer active, so a killed pass does not leave the
    // coroutine waiting.
    co_await Engine::WaitWhile{firstRunning};
    for (bool firstLoop = true;; firstLoop = false) {
        cloud->localPosition.x = loopMovementStartX;
        // Skipped right after the first pass; later passes rest at the left start for this pause.
        if (!firstLoop) co_await Engine::WaitForSeconds{kPauseBetweenPasses};
        // Tested after the pause, so a hold that began during it still stops the next pass.
        co_await Engine::WaitWhile{held};
        Engine::Tween pass = Engine::TweenLocalMoveX(cloud, loopMovementEndX, loopMovementDuration).SetEase(Engine::Ease::Linear);
        std::function<bool()> passRunning = [pass] { return pass.IsActive() && !pass.IsComplete(); };
        co_await Engine::WaitWhile{passRunning};
    }
}

}  // namespace Controller
