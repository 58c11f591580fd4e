// The game in its window, frame by frame, on the screens a player spends the most time on:
// the daily wheel spinning, the home screen with its animations, a level played by swipes
// (letters flying to the grid) and its level end, at a phone's and a tablet's sizes. Each
// frame's time is split into update, draw and present, as `lexora --frame-stats` records it.
// Goal: every frame under 16.7 ms (60 Hz), 99th percentile, at 1080x1920 and 1536x2048 on home,
// level and level end with the software renderer.
//
// BM_StillScreens runs the game on real time in a real window (it needs a display) through the
// window loop's own pacing, and reports the process's CPU time over wall time on home with its
// animations, the settings over it (home's clouds drift on under its veil), and the screens a
// player leaves still: the welcome gift over a new player's level, the level after its intro
// with nothing touched, and its settings over it.
// Goal: a still screen under 2% of one core, home under 25%. LEXORA_STILL_SECONDS sets how long
// each screen is measured (5 s).
//
// The session runs on virtual time (a 60th of a second a frame), so every run shows the same
// frames whatever they cost. Under a display the frames are shown in a window of that size
// (run it under `xvfb-run -a -s "-screen 0 2048x2048x24"` on a machine without one); without
// one they are drawn as in the window but not shown, and present reads 0. The table per screen
// is printed after each size; the counters carry the same figures. LEXORA_WINDOW_BENCH_SHOTS=DIR
// saves a frame of the spinning wheel and of home there.

#include "bench/support/Sandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CompositingRenderer.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStatistics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/onetime/OneTimeGiftScreens.h"
#include "game/rewards/wheel/SpinWheelScreen.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "platform/consent/ConsentService.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <time.h>

namespace {

using Manager::MenuType;

enum class Stage { Wheel, Home, Level, LevelEnd, Other };
constexpr std::array<const char*, 5> kStageNames{"wheel", "home", "level", "level end", "other"};

ScreenManager::SpinWheelScreen* OpenWheel() {
    LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
    if (!layouts) return nullptr;
    auto it = layouts->layouts.find(MenuType::SpinWheelScreen);
    if (it == layouts->layouts.end() || !it->second || !it->second->IsShown()) return nullptr;
    return dynamic_cast<ScreenManager::SpinWheelScreen*>(it->second.Get());
}

Engine::Button* SpinButton() {
    ScreenManager::SpinWheelScreen* screen = OpenWheel();
    auto* wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
    Engine::Button* button = wheel ? wheel->spinButton.Get() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

Stage CurrentStage() {
    if (OpenWheel()) return Stage::Wheel;
    auto* ui = Manager::UIManager::instance().Get();
    if (!ui) return Stage::Other;
    switch (ui->ActiveMenu()) {
        case MenuType::MainMenu: return Stage::Home;
        case MenuType::Gameplay: return Stage::Level;
        case MenuType::LevelEnd: return Stage::LevelEnd;
        default: return Stage::Other;
    }
}

// One window (or none) and the game in it, its frames sorted by the screen they showed.
class Session {
public:
    // On real time the frames are paced as the game's window loop paces them; without a window
    // that needs none.
    Session(int width, int height, bool realTime = false) : realTime_(realTime) {
        if (Engine::Display::Named()) {
            Engine::DisplaySettings settings;
            settings.width = width;
            settings.height = height;
            display_ = Engine::Display::Open(settings);
        }
        if (realTime) world_ = std::make_unique<Engine::World>(std::make_unique<Engine::RealClock>());
        else world_ = std::make_unique<Engine::World>();
        // Labels are laid out with the fonts they are drawn with, as in the game: the metrics
        // belong to the world, so they are installed once it is there.
        fonts_ = Engine::FontLibrary::Create();
        if (fonts_) {
            auto metrics = std::make_shared<Engine::TtfFontMetrics>(fonts_);
            Engine::Text::SetMetricsProvider([metrics](std::string_view) { return metrics; });
        }
        // A world starts with the default screen; the window's (or the asked size) replaces it.
        if (display_) display_->UpdateScreen();
        else Engine::Screen::SetSize(width, height);
        // The consent service is the world's own: answered once the world is there.
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        renderer_ = std::make_unique<Engine::FrameRenderer>(display_ ? display_->Backend() : software_, fonts_);
        world_->AddFrameHook(Engine::FramePhase::BeginFrame, [this] { frameStart_ = Engine::FrameStatistics::Now(); });
    }
    ~Session() {
        renderer_.reset();
        Engine::Text::SetMetricsProvider(nullptr);
        world_.reset();
    }
    // Whether labels are measured with the fonts' own metrics (not the fixed advances of a
    // run without fonts).
    bool MeasuresWithFonts() const { return fonts_ && Engine::FontMetrics::Resolve("") != Engine::FontMetrics::Default(); }

    bool Shown() const { return display_ != nullptr; }
    // With LEXORA_WINDOW_BENCH_SHOTS=DIR, the last frame is saved there as NAME-WxH.png (to
    // compare how a screen looks before and after a change to the drawing).
    void SaveShot(const char* name) {
        const char* dir = std::getenv("LEXORA_WINDOW_BENCH_SHOTS");
        if (!dir || !*dir) return;
        renderer_->SaveFrame(fmt::format("{}/{}-{}x{}.png", dir, name, renderer_->Backend().FrameWidth(),
                                         renderer_->Backend().FrameHeight()));
    }
    Engine::World& World() { return *world_; }
    const Engine::FrameStatistics& Stats(Stage stage) const { return stats_[static_cast<size_t>(stage)]; }

    void Step() {
        if (display_ && realTime_) display_->BeginFrame();
        else if (display_) display_->PumpEvents();
        world_->Step();
        if (display_ && realTime_) display_->FrameEnded(true);
        Engine::FrameTiming timing = renderer_->LastFrameTiming();
        timing.update = std::max(0.0, Engine::FrameStatistics::Now() - frameStart_ - timing.draw - timing.present);
        stats_[static_cast<size_t>(CurrentStage())].Add(timing, renderer_->Backend().LastFrameChanged());
    }
    void StepFor(double seconds) {
        const double end = world_->GetClock().Now() + seconds - 1e-9;
        while (world_->GetClock().Now() < end) Step();
    }
    template <typename Pred>
    bool StepUntil(Pred done, double seconds) {
        const double end = world_->GetClock().Now() + seconds;
        while (!done() && world_->GetClock().Now() < end) Step();
        return done();
    }

private:
    std::unique_ptr<Engine::Display> display_;
    Engine::CompositingRenderer software_;
    std::shared_ptr<Engine::FontLibrary> fonts_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::FrameRenderer> renderer_;
    std::array<Engine::FrameStatistics, kStageNames.size()> stats_;
    double frameStart_ = 0;
    bool realTime_ = false;
};

// A returning player: the start opens the wheel over the home screen; the wheel is spun and
// closed, the home screen is watched, then one level is played to its end and the next begins.
// Empty on success, else what went wrong.
std::string PlaySession(Session& s) {
    Engine::World& world = s.World();
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    if (!s.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 30)) return "the main scene never came";
    if (!s.StepUntil([] {
            auto home = Manager::MainScreenManager::instance();
            return home && home->IsStartDone();
        }, 60))
        return "the home screen's start did not end";
    if (s.StepUntil([] { return OpenWheel() != nullptr; }, 2)) {
        s.StepUntil([] { return SpinButton() != nullptr; }, 3);
        if (Engine::Button* spin = SpinButton()) spin->Press();
        s.StepFor(1);
        s.SaveShot("wheel");
        s.StepFor(4);
        if (auto* wheel = OpenWheel(); wheel && wheel->closeButton) wheel->closeButton->Press();
        s.StepUntil([] { return OpenWheel() == nullptr; }, 5);
    }
    s.StepFor(3);
    s.SaveShot("home");
    auto* player = Engine::GameObject::Create(Board::AutoPlayer::kObjectName)->AddComponent<Board::AutoPlayer>();
    player->levelsToPlay = 1;
    player->quitWhenDone = false;
    if (!s.StepUntil([&] { return player->PassedLevelEnds() >= 1; }, 90)) {
        auto* ui = Manager::UIManager::instance().Get();
        return fmt::format("the level was not played to its end ({} swipes, {} levels completed, screen {})",
                           player->Swipes(), player->CompletedLevels(), ui ? static_cast<int>(ui->ActiveMenu()) : -1);
    }
    s.StepFor(1);
    return {};
}

// The CPU time of the whole process (every thread), and the wall clock, in seconds.
double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Per cent of one core the process spends while the session runs for `seconds` of real time.
double CpuShare(Session& s, double seconds) {
    const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
    s.StepFor(seconds);
    return 100 * (ProcessCpuSeconds() - cpu) / std::max(1e-9, WallSeconds() - wall);
}

// Home with its animations, the settings over it, and a level left alone after its intro; each
// screen is given two seconds to settle before it is measured. Empty on success.
std::string MeasureStillScreens(Session& s, benchmark::State& state, double seconds) {
    Engine::World& world = s.World();
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    if (!s.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 60)) return "the main scene never came";
    if (!s.StepUntil([] {
            auto home = Manager::MainScreenManager::instance();
            return home && home->IsStartDone();
        }, 60))
        return "the home screen's start did not end";
    if (s.StepUntil([] { return OpenWheel() != nullptr; }, 3)) {
        s.StepFor(1);
        if (auto* wheel = OpenWheel(); wheel && wheel->closeButton) wheel->closeButton->Press();
        if (!s.StepUntil([] { return OpenWheel() == nullptr; }, 5)) return "the wheel did not close";
    }
    auto* ui = Manager::UIManager::instance().Get();
    auto* home = Manager::MainScreenManager::instance().Get();
    if (!ui || !home) return "no home screen";
    s.StepFor(2);
    state.counters["home_cpu_pct"] = CpuShare(s, seconds);

    if (Engine::Button* open = home->settingsButton.Get()) open->Press();
    auto settings = [] { return ScreenManager::SettingsScreenManager::instance().Get(); };
    if (!s.StepUntil([&] { return settings() && settings()->IsOpen(); }, 5)) return "the settings did not open";
    s.StepFor(2);
    state.counters["settings_cpu_pct"] = CpuShare(s, seconds);
    s.SaveShot("settings");
    if (Engine::Button* close = settings()->closeButton.Get()) close->Press();
    if (!s.StepUntil([&] { return !settings()->IsOpen(); }, 5)) return "the settings did not close";
    s.StepFor(1);

    Booster::PlayButton* play = home->playButton.Get();
    Engine::Button* playButton = play ? play->playButton.Get() : nullptr;
    if (!playButton) return "no play button";
    playButton->Press();
    if (!s.StepUntil([&] { return ui->ActiveMenu() == MenuType::Gameplay; }, 10)) return "the level did not open";
    s.StepFor(4);
    // A new player's first level opens with the welcome gift over it: a popup over a still screen.
    auto* gift = WelcomeGiftScreenManager::instance().Get();
    if (gift && gift->IsOpen()) {
        state.counters["level_gift_cpu_pct"] = CpuShare(s, seconds);
        s.SaveShot("level-gift");
        gift->CloseScreen();
        if (!s.StepUntil([&] { return !gift->IsOpen(); }, 10)) return "the welcome gift did not close";
        s.StepFor(4);
    }
    state.counters["level_cpu_pct"] = CpuShare(s, seconds);
    s.SaveShot("level-still");

    // The level's own settings, opened over it.
    auto levelSettings = [] { return ScreenManager::GameplaySettingsScreenManager::instance().Get(); };
    Engine::Button* gear = levelSettings() ? levelSettings()->settingsButton.Get() : nullptr;
    if (!gear) return "no settings button in the level";
    gear->Press();
    if (!s.StepUntil([&] { return levelSettings()->IsOpen(); }, 5)) return "the level's settings did not open";
    s.StepFor(2);
    state.counters["level_settings_cpu_pct"] = CpuShare(s, seconds);
    s.SaveShot("level-settings");
    return {};
}

void BM_StillScreens(benchmark::State& state) {
    static Bench::Sandbox sandbox("lexora-still-bench-");
    Engine::Log::SetConsoleEnabled(false);
    if (!Engine::Display::Named()) {
        // Without a window there is no real time to measure: the run says so and times nothing.
        for (auto _ : state) state.SetIterationTime(0);
        state.SetLabel("not measured: needs a display (run it under xvfb-run)");
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const char* asked = std::getenv("LEXORA_STILL_SECONDS");
    const double seconds = asked && *asked ? std::max(0.5, std::atof(asked)) : 5.0;
    for (auto _ : state) {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
        Engine::PlayerPrefs::Save();
        Session session(width, height, true);
        if (!session.MeasuresWithFonts()) {
            state.SkipWithError("the labels are laid out without the fonts' metrics");
            break;
        }
        const double began = WallSeconds();
        const std::string failure = MeasureStillScreens(session, state, seconds);
        state.SetIterationTime(WallSeconds() - began);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        std::fprintf(stderr,
                     "\n%dx%d, CPU over wall time (%% of one core, %.0f s each): home %.2f, settings over home %.2f, "
                     "welcome gift over a level %.2f, level %.2f, its settings %.2f\n",
                     width, height, seconds, state.counters["home_cpu_pct"].value, state.counters["settings_cpu_pct"].value,
                     state.counters["level_gift_cpu_pct"].value, state.counters["level_cpu_pct"].value,
                     state.counters["level_settings_cpu_pct"].value);
    }
    Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_StillScreens)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void PrintTable(const Session& s, int width, int height) {
    std::fprintf(stderr, "\n%dx%d (%s)\n  %-10s %7s %9s %9s %9s %9s %9s %9s %6s\n", width, height,
                 s.Shown() ? "shown in a window" : "not shown: no display", "screen", "frames", "update", "draw",
                 "present", "mean", "p50", "p99", ">16.7");
    for (size_t i = 0; i < kStageNames.size(); ++i) {
        const Engine::FrameSummary f = s.Stats(static_cast<Stage>(i)).Summarise();
        if (f.frames == 0) continue;
        std::fprintf(stderr, "  %-10s %7zu %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %6zu\n", kStageNames[i], f.frames,
                     f.meanUpdate, f.meanDraw, f.meanPresent, f.meanTotal, f.p50, f.p99, f.over);
    }
}

void BM_Window(benchmark::State& state) {
    static Bench::Sandbox sandbox("lexora-window-bench-");
    Engine::Log::SetConsoleEnabled(false);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
        Engine::PlayerPrefs::Save();
        Session session(width, height);
        if (!session.MeasuresWithFonts()) {
            state.SkipWithError("the labels are laid out without the fonts' metrics");
            break;
        }
        const double began = Engine::FrameStatistics::Now();
        const std::string failure = PlaySession(session);
        state.SetIterationTime(Engine::FrameStatistics::Now() - began);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        PrintTable(session, width, height);
        for (size_t i = 0; i + 1 < kStageNames.size(); ++i) {
            const Engine::FrameSummary f = session.Stats(static_cast<Stage>(i)).Summarise();
            std::string name = kStageNames[i];
            for (char& c : name)
                if (c == ' ') c = '_';
            state.counters[name + "_mean_ms"] = f.meanTotal;
            state.counters[name + "_p99_ms"] = f.p99;
            state.counters[name + "_over"] = static_cast<double>(f.over);
        }
    }
    Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_Window)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1536, 2048})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
