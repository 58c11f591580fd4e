// The game's entry point: parses the command line, opens the window (or runs headless),
// builds the engine world and the game's scenes, and runs the frame loop until the game
// quits or the time is up.

#include "app/CommandLine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStatistics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/composition/StartupWarmUp.h"
#include "platform/ads/AdNetwork.h"
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// A termination asked for from outside (SIGTERM, SIGINT): the frame loop turns it into the quit
// a window's close is, so the game saves and closes its files before the exit.
volatile std::sig_atomic_t g_terminationAsked = 0;

void AskTermination(int) { g_terminationAsked = 1; }

// Takes SIGTERM and SIGINT where nobody has: the window's library turns them into its own quit
// event when a window is open, and a headless run has no one else to take them.
void QuitOnTermination() {
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = AskTermination;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

// How long a headless run lasts when the window was asked for but cannot open.
constexpr double kFallbackSeconds = 10.0;

// The start-up measurement (bench/startup/run.sh): the launcher's clock at launch, in
// nanoseconds since the epoch, set in LEXORA_LAUNCH_NS; the first frame reports how long after
// it it was shown.
void ReportFirstFrame() {
    const char* launch = std::getenv("LEXORA_LAUNCH_NS");
    if (!launch || !*launch) return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "lexora: first frame shown %.1f ms after launch\n",
                 static_cast<double>(now - std::atoll(launch)) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(App::Usage(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "lexora: %s\n%s", parsed.error.c_str(), App::Usage());
        return 2;
    }
    App::Options options = *parsed.options;

    // The store is opened beside the window's opening: made on a first start, its file and log
    // reach the disk (several syncs) while the window comes up, not inside the first frame.
    std::thread storeOpener([] { Engine::PlayerPrefs::OpenStore(); });

    std::unique_ptr<Engine::Display> display;
    if (!options.headless) {
        if (!Engine::Display::Named()) {
            std::fputs("lexora: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n", stderr);
        } else {
            Engine::DisplaySettings settings;
            if (options.windowWidth > 0) {
                settings.width = options.windowWidth;
                settings.height = options.windowHeight;
            }
            display = Engine::Display::Open(settings);
            if (!display) std::fputs("lexora: the window did not open; running headless\n", stderr);
        }
        if (!display) {
            options.headless = true;
            if (!options.seconds) options.seconds = kFallbackSeconds;
        }
    }

    QuitOnTermination();

    std::unique_ptr<Engine::Clock> clock;
    if (options.headless) clock = std::make_unique<Engine::VirtualClock>();
    else clock = std::make_unique<Engine::RealClock>();
    Engine::World world(std::move(clock));
    storeOpener.join();

    // A headless run that saves no frame draws nothing, so it needs no fonts.
    std::shared_ptr<Engine::FontLibrary> fonts;
    if (display || !options.screenshot.empty()) fonts = Engine::FontLibrary::Create();
    Engine::SoftwareRenderer software;
    Engine::RenderBackend* backend = &software;
    Engine::EventToken screenToken;
    if (display) {
        screenToken = display->ScreenChanged.Subscribe(
            [](int w, int h, float dpi) { Engine::DeviceInfo::SetScreen(w, h, dpi); });
        display->UpdateScreen();
        display->SetKeepFrames(!options.screenshot.empty());
        backend = &display->Backend();
        world.App().urlOpener = [](const std::string& url) { Engine::OpenInSystemBrowser(url); };
        // Somebody plays the window: an ad stays until its Close is pressed, as on a phone.
        Platform::Ads::AdNetwork::SetPlayerClosesAds(true);
        // The audio device opens after the first frame (below); sounds played before wait for it.
        Engine::AudioEngine::Install(Engine::CreateDeferredAudioBackend(Engine::CreateMixerAudioBackend));
    }
    // Labels are laid out with the fonts they are drawn with, so the saved frames of headless
    // runs show letters as a window does (wide letters such as W keep their width). Layout
    // tests keep the deterministic metrics: they never run the program, nor does a headless run
    // that saves no frame (it loads no fonts).
    if (fonts) {
        auto metrics = std::make_shared<Engine::TtfFontMetrics>(fonts);
        Engine::Text::SetMetricsProvider([metrics](std::string_view) { return metrics; });
    }
    if (!display && options.windowWidth > 0) Engine::Screen::SetSize(options.windowWidth, options.windowHeight);
    if (options.headless) {
        Engine::DeviceInfo::SetScreen(Engine::Screen::Width(), Engine::Screen::Height(), Engine::Screen::Dpi());
    }
    auto renderer = std::make_unique<Engine::FrameRenderer>(*backend, fonts);

    if (options.autoplayLevels > 0) Board::AutoPlayer::Request(options.autoplayLevels, true);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);

    // A headless run draws only the frame it saves; nobody sees the others.
    const bool drawEveryFrame = !options.headless;
    // Nor the particles of a run that saves no frame: they only live out their lifetimes.
    Engine::ParticleSystem::SetUnseen(options.headless && options.screenshot.empty());
    const double limit = options.seconds.value_or(-1);
    // A frame's time runs from its start (after the clock's wait for it) to the end of its step.
    Engine::FrameStatistics frameStats;
    const bool recordFrames = drawEveryFrame || !options.frameStats.empty();
    double frameStart = 0;
    world.AddFrameHook(Engine::FramePhase::BeginFrame, [&frameStart] {
        frameStart = Engine::FrameStatistics::Now();
    });
    while (!Engine::Application::IsQuitRequested()) {
        if (g_terminationAsked) {
            Engine::Application::Quit();
            break;
        }
        const double now = world.GetClock().Now();
        const int fps = Engine::Application::targetFrameRate();
        const double frameLength = 1.0 / (fps > 0 ? fps : 60);
        if (limit >= 0 && now >= limit - 1e-9) break;
        // A still screen's loop waits for an event before the frame (Display::BeginFrame).
        if (display) display->BeginFrame();
        const bool last = limit >= 0 && now + frameLength >= limit - 1e-9;
        renderer->enabled = drawEveryFrame || (last && !options.screenshot.empty());
        world.Step();
        if (recordFrames) {
            Engine::FrameTiming timing = renderer->enabled ? renderer->LastFrameTiming() : Engine::FrameTiming{};
            timing.update = std::max(0.0, Engine::FrameStatistics::Now() - frameStart - timing.draw - timing.present);
            frameStats.Add(timing, renderer->enabled && backend->LastFrameChanged());
        }
        if (display) display->FrameEnded(renderer->enabled);
        if (display && world.TimeValues().frameCount == 1) {
            ReportFirstFrame();
            Engine::AudioEngine::Instance().Backend().Open();
        }
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        // A run that ended before its time (the automated player's quit) has not drawn its last
        // frame yet: draw it now.
        if (!renderer->enabled) {
            renderer->enabled = true;
            world.Step();
        }
        renderer->RedrawWithPicturesMade();
        if (renderer->SaveFrame(options.screenshot)) {
            std::fprintf(stdout, "lexora: saved the last frame to %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "lexora: could not save the last frame to %s\n", options.screenshot.c_str());
            status = 1;
        }
    }
    if (recordFrames) {
        std::fprintf(stderr, "lexora: %s\n", frameStats.SummaryLine().c_str());
        std::string error;
        if (!options.frameStats.empty() && !frameStats.WriteCsv(options.frameStats, &error)) {
            std::fprintf(stderr, "lexora: could not write the frame statistics to %s: %s\n",
                         options.frameStats.c_str(), error.c_str());
            status = 1;
        }
    }
    world.SendApplicationQuit();
    // Whatever the servers do, nothing the network threads wait on holds the exit: exchanges
    // in flight end now, and the sockets close as the world's objects go.
    Platform::Net::Http::CancelAll();
    // A run that ends during the splash (a short headless one, a quit) still has the start-up's
    // library warm-up running: it ends before the exit takes apart what it uses.
    Game::FinishWarmUp();
    renderer.reset();
    Engine::Text::SetMetricsProvider(nullptr);
    return status;
}
