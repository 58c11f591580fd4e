// The game in its window, frame by frame, on the screens a player spends the most time on:
// the daily wheel spinning, the home screen with its animations, a level played by swipes
// (letters flying to the grid) and its level end, at a phone's and a tablet's sizes. Each
// frame's time is split into update, draw and present, as `lexora --frame-stats` records it.
// Goal: every frame under 16.7 ms (60 Hz), 99th percentile, at 1080x1920 and 1536x2048 on home,
// level and level end with the software renderer. Each screen's frames also cost the process
// CPU time, over all its threads (the drawing bands, the workers): its mean and 99th percentile
// per frame are set beside the pixman anchor drawn whole on one thread at the same size
// (bench/support/PixmanAnchor, measured in the same run). Goal: at most 1.5 times the anchor.
//
// BM_StillScreens runs the game on real time in a real window (it needs a display) through the
// window loop's own pacing, and reports the process's CPU time over wall time on home with its
// animations, the settings over it (home's clouds hold still under its veil), and the screens a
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
// saves a frame of the spinning wheel and of home there. After each table: the first frame that
// drew the main scene, a popup's first frame and the slowest of its fade in (goals at 1536x2048:
// under 33 ms and 16.7 ms).

#include "bench/support/PixmanAnchor.h"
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
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "platform/consent/ConsentService.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using Manager::MenuType;

// A popup's fade: the settings fading in over home, and out again.
enum class Stage { Wheel, PopupFade, Home, Level, LevelEnd, Other };
constexpr std::array<const char*, 6> kStageNames{"wheel", "popup fade", "home", "level", "level end", "other"};

// The CPU time of the whole process (every thread), and the wall clock, in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The mean and 99th percentile of a screen's CPU per frame, in milliseconds.
struct CpuSummary {
    double mean = 0, p99 = 0;
};
CpuSummary Summarise(std::vector<double> ms) {
    if (ms.empty()) return {};
    CpuSummary s;
    for (double m : ms) s.mean += m;
    s.mean /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(ms.size())))];
    return s;
}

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
        renderer_->RedrawWithPicturesMade();
        renderer_->SaveFrame(fmt::format("{}/{}-{}x{}.png", dir, name, renderer_->Backend().FrameWidth(),
                                         renderer_->Backend().FrameHeight()));
    }
    Engine::World& World() { return *world_; }
    const Engine::FrameStatistics& Stats(Stage stage) const { return stats_[static_cast<size_t>(stage)]; }
    CpuSummary Cpu(Stage stage) const { return Summarise(cpu_[static_cast<size_t>(stage)]); }
    // The first frame that drew the main scene, and the first frame of the first popup's fade
    // that changed the picture.
    const std::optional<Engine::FrameTiming>& MainSceneFirstFrame() const { return mainFirst_; }
    const std::optional<Engine::FrameTiming>& PopupFirstFrame() const { return popupFirst_; }
    // The slowest frame of that popup's fade in: the one that makes the kept screen under it, or
    // one that waits for the popup's pictures read on its first opening.
    const std::optional<Engine::FrameTiming>& PopupSlowestOpeningFrame() const { return popupWorst_; }
    // The frames from here on count as the stage's, whatever screen shows (none: as shown).
    void CountAs(std::optional<Stage> stage) {
        if (stage == Stage::PopupFade) ++fades_;
        countAs_ = stage;
    }

    void Step() {
        const double cpu = ProcessCpuSeconds();
        if (display_ && realTime_) display_->BeginFrame();
        else if (display_) display_->PumpEvents();
        world_->Step();
        if (display_ && realTime_) display_->FrameEnded(true);
        Engine::FrameTiming timing = renderer_->LastFrameTiming();
        timing.update = std::max(0.0, Engine::FrameStatistics::Now() - frameStart_ - timing.draw - timing.present);
        const auto stage = static_cast<size_t>(countAs_.value_or(CurrentStage()));
        const bool changed = renderer_->Backend().LastFrameChanged();
        stats_[stage].Add(timing, changed);
        if (!mainFirst_ && changed && world_->ActiveScene().Name() == "Main") mainFirst_ = timing;
        if (!popupFirst_ && changed && countAs_ == Stage::PopupFade) popupFirst_ = timing;
        if (fades_ == 1 && countAs_ == Stage::PopupFade && (!popupWorst_ || timing.Total() > popupWorst_->Total()))
            popupWorst_ = timing;
        cpu_[stage].push_back(1000 * (ProcessCpuSeconds() - cpu));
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
    // StepUntil with each frame given a 60th of a second of the wall clock too, as the window
    // shows them: what the game starts on other threads meanwhile (the splash's reads ahead)
    // gets the time it has in a player's start.
    template <typename Pred>
    bool StepPacedUntil(Pred done, double seconds) {
        const double end = world_->GetClock().Now() + seconds;
        double next = WallSeconds();
        while (!done() && world_->GetClock().Now() < end) {
            Step();
            next += 1.0 / 60;
            if (const double wait = next - WallSeconds(); wait > 0) usleep(static_cast<useconds_t>(wait * 1e6));
        }
        return done();
    }

private:
    std::unique_ptr<Engine::Display> display_;
    Engine::CompositingRenderer software_;
    std::shared_ptr<Engine::FontLibrary> fonts_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::FrameRenderer> renderer_;
    std::array<Engine::FrameStatistics, kStageNames.size()> stats_;
    std::array<std::vector<double>, kStageNames.size()> cpu_;
    std::optional<Stage> countAs_;
    std::optional<Engine::FrameTiming> mainFirst_, popupFirst_, popupWorst_;
    int fades_ = 0;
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
    // The splash on the wall clock, so that its main scene's first frame is the one a player gets.
    if (!s.StepPacedUntil([&] { return world.ActiveScene().Name() == "Main"; }, 30)) return "the main scene never came";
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
    // The settings fade in over home, stay a second (not counted as home) and fade out.
    auto* home = Manager::MainScreenManager::instance().Get();
    auto settings = [] { return ScreenManager::SettingsScreenManager::instance().Get(); };
    if (Engine::Button* open = home ? home->settingsButton.Get() : nullptr) {
        constexpr double kFadeSeconds = 0.5;
        s.CountAs(Stage::PopupFade);
        open->Press();
        s.StepFor(kFadeSeconds);
        s.CountAs(Stage::Other);
        s.StepFor(1);
        if (!settings() || !settings()->IsOpen()) return "the settings did not open";
        s.CountAs(Stage::PopupFade);
        if (Engine::Button* close = settings()->closeButton.Get()) close->Press();
        s.StepFor(kFadeSeconds);
        s.CountAs(std::nullopt);
        if (!s.StepUntil([&] { return !settings()->IsOpen(); }, 5)) return "the settings did not close";
        s.StepFor(1);
    }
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

// The frame times per screen, and the process's CPU per frame beside the anchor's (`anchor`,
// ms per frame drawn whole on one thread).
void PrintTable(const Session& s, int width, int height, double anchor) {
    std::fprintf(stderr, "\n%dx%d (%s; pixman anchor %.2f ms of one core per frame)\n  %-10s %7s %9s %9s %9s %9s %9s %9s %6s %9s %9s %7s\n",
                 width, height, s.Shown() ? "shown in a window" : "not shown: no display", anchor, "screen", "frames", "update",
                 "draw", "present", "mean", "p50", "p99", ">16.7", "cpu", "cpu p99", "/anchor");
    for (size_t i = 0; i < kStageNames.size(); ++i) {
        const Engine::FrameSummary f = s.Stats(static_cast<Stage>(i)).Summarise();
        if (f.frames == 0) continue;
        const CpuSummary cpu = s.Cpu(static_cast<Stage>(i));
        std::fprintf(stderr, "  %-10s %7zu %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %6zu %9.2f %9.2f %7.2f\n", kStageNames[i],
                     f.frames, f.meanUpdate, f.meanDraw, f.meanPresent, f.meanTotal, f.p50, f.p99, f.over, cpu.mean,
                     cpu.p99, cpu.mean / std::max(1e-9, anchor));
    }
    auto first = [](const std::optional<Engine::FrameTiming>& t) {
        return t ? fmt::format("{:.2f} ms (update {:.2f}, draw {:.2f}, present {:.2f})", 1000 * t->Total(),
                               1000 * t->update, 1000 * t->draw, 1000 * t->present)
                 : std::string("none");
    };
    std::fprintf(stderr,
                 "  first frame of the main scene: %s\n  first frame of a popup (the settings over home): %s\n"
                 "  slowest frame of its fade in: %s\n",
                 first(s.MainSceneFirstFrame()).c_str(), first(s.PopupFirstFrame()).c_str(),
                 first(s.PopupSlowestOpeningFrame()).c_str());
}

// Four of the machine's cores, which every thread of this process is kept to, and as many
// processes that keep them busy (a machine loaded beyond its cores: the drawing bands find no
// idle one). The processes spin until let go, and for at most kMostSeconds whatever happens
// (and end with this process); the process's cores are given back when let go.
class BusyCores {
public:
    static constexpr unsigned kMostSeconds = 600;
    explicit BusyCores(int cores) {
        CPU_ZERO(&saved_);
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t chosen;
        CPU_ZERO(&chosen);
        for (int c = 0; c < CPU_SETSIZE && count_ < cores; ++c)
            if (CPU_ISSET(c, &saved_)) {
                CPU_SET(c, &chosen);
                ++count_;
            }
        KeepEveryThreadTo(chosen);
        for (int i = 0; i < count_; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Only system calls here: the fork of a process with threads.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                alarm(kMostSeconds);
                volatile uint64_t x = 1;
                for (;;) x = x * 6364136223846793005ull + 1442695040888963407ull;
            }
            if (pid > 0) busy_.push_back(pid);
        }
    }
    ~BusyCores() {
        for (pid_t pid : busy_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        KeepEveryThreadTo(saved_);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int Cores() const { return count_; }

private:
    // Threads started later take the set of the thread that starts them.
    static void KeepEveryThreadTo(const cpu_set_t& set) {
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec))
            sched_setaffinity(static_cast<pid_t>(std::atoi(task.path().filename().c_str())), sizeof set, &set);
    }
    cpu_set_t saved_;
    int count_ = 0;
    std::vector<pid_t> busy_;
};

// One session at the size, its table printed and its figures in the counters; on `cores`
// busy cores when not 0.
void RunWindow(benchmark::State& state, int cores) {
    static Bench::Sandbox sandbox("lexora-window-bench-");
    Engine::Log::SetConsoleEnabled(false);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // The anchor, measured in the same run on the same machine's load.
        const double anchor = Bench::PixmanAnchor(width, height).CpuMsPerFrame();
        state.counters["anchor_ms"] = anchor;
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
        Engine::PlayerPrefs::Save();
        std::optional<BusyCores> busy;
        if (cores > 0) busy.emplace(cores);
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
        if (busy) std::fprintf(stderr, "\non %d cores, each kept busy by another process too:", busy->Cores());
        PrintTable(session, width, height, anchor);
        for (size_t i = 0; i + 1 < kStageNames.size(); ++i) {
            const Engine::FrameSummary f = session.Stats(static_cast<Stage>(i)).Summarise();
            std::string name = kStageNames[i];
            for (char& c : name)
                if (c == ' ') c = '_';
            state.counters[name + "_mean_ms"] = f.meanTotal;
            state.counters[name + "_p99_ms"] = f.p99;
            state.counters[name + "_over"] = static_cast<double>(f.over);
            const CpuSummary cpu = session.Cpu(static_cast<Stage>(i));
            state.counters[name + "_cpu_ms"] = cpu.mean;
            state.counters[name + "_cpu_p99_ms"] = cpu.p99;
            state.counters[name + "_cpu_per_anchor"] = cpu.mean / std::max(1e-9, anchor);
        }
        if (const auto& t = session.MainSceneFirstFrame()) state.counters["main_first_frame_ms"] = 1000 * t->Total();
        if (const auto& t = session.PopupFirstFrame()) state.counters["popup_first_frame_ms"] = 1000 * t->Total();
        if (const auto& t = session.PopupSlowestOpeningFrame()) state.counters["popup_slowest_opening_ms"] = 1000 * t->Total();
    }
    Engine::PlayerPrefs::DeleteAll();
}

void BM_Window(benchmark::State& state) { RunWindow(state, 0); }
void BM_WindowOnFourBusyCores(benchmark::State& state) { RunWindow(state, 4); }
BENCHMARK(BM_Window)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1536, 2048})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowOnFourBusyCores)
    ->ArgNames({"w", "h"})
    ->Args({1080, 1920})
    ->Args({1536, 2048})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
