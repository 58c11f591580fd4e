/*
 * Opens an SDL window, picks one of two backends to draw in it, and turns SDL's events into the
 * engine's input, focus, pause, resize and quit calls. Open leaves exactly one of the two borrowed
 * backend pointers set beside the owning one, and later code tests them to know which kind is in
 * use. A frame loop calls BeginFrame, draws through the backend, then reports to FrameEnded, whose
 * count of unchanged frames decides whether the next BeginFrame sleeps. Pointer positions leave
 * here in drawable pixels with y growing upwards, so they depend on the sizes UpdateScreen last
 * stored.
 */
#include "engine/render/Display.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/WindowSurfaceBackend.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Handed to the spawned xdg-open, so that it inherits this process's environment.
extern char** environ;

namespace Engine {
namespace {

// Used when SDL cannot tell the window's display, fails to give its density, or gives one that is
// not positive.
constexpr float kDefaultDpi = 96;

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of those runs
// consecutive and in SDL's order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. A key without a
// mapping gives None, which HandleEvent drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

// Whether the machine has a GPU of its own with a driver for it: a kernel render node, or
// NVIDIA's device. Without one, GL and Vulkan are software rasterizers too, slower than ours
// and costly to start (135 ms and 60 MB here), so the window is drawn in software.
bool HasGpuDriver() {
    // With an error code passed, a machine that has no /dev/dri gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

// The renderer asked for or, without a choice, the one that suits the machine, with the reason.
bool ChooseAccelerated(const DisplaySettings& settings, std::string& why) {
    // The environment variable outranks the settings, and any value but the two known ones counts
    // as no choice. A false settings.accelerated does not demand software; it only leaves the
    // decision to the driver check.
    const char* choice = std::getenv(kRendererVariable);
    if (choice && std::strcmp(choice, "accelerated") == 0) {
        why = fmt::format("{}=accelerated", kRendererVariable);
        return true;
    }
    if (choice && std::strcmp(choice, "software") == 0) {
        why = fmt::format("{}=software", kRendererVariable);
        return false;
    }
    if (settings.accelerated) {
        why = "asked for";
        return true;
    }
    const bool gpu = HasGpuDriver();
    why = gpu ? "a GPU driver is present" : "no GPU driver";
    return gpu;
}

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplaySettings& settings) {
    // A touch also makes mouse events; the pointer takes touches directly.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The window's surface is the X server's shared memory, not a texture of a GL renderer
    // that SDL would otherwise make behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::ErrorF("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    // From here on an early return runs the destructor, which balances the SDL_InitSubSystem above
    // and destroys whatever was made so far.
    std::unique_ptr<Display> d(new Display());
    d->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, settings.width), std::max(1, settings.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!d->window_) {
        Log::ErrorF("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    std::string why;
    const bool accelerated = ChooseAccelerated(settings, why);
    // The surface is asked for only once software is chosen, because SDL does not let a window use
    // both its surface and a renderer. If SDL gives no surface, the renderer branch is taken
    // instead.
    if (!accelerated && SDL_GetWindowSurface(d->window_)) {
        auto backend = std::make_unique<WindowSurfaceBackend>(d->window_);
        // The plain pointer is taken before the move, which empties the local one; backend_ stays
        // the only owner.
        d->surface_ = backend.get();
        d->backend_ = std::move(backend);
        Log::InfoF("Window {}x{} drawn in software ({})", settings.width, settings.height, why);
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, flags);
        // Second try, with SDL's own software renderer; accelerated_ is set below for this one
        // too.
        if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!d->renderer_) {
            Log::ErrorF("Cannot draw in the window: {}", SDL_GetError());
            return nullptr;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(d->renderer_, &info);
        Log::InfoF("Window {}x{} with the {} renderer ({})", settings.width, settings.height, info.name ? info.name : "?",
                   why);
        auto backend = std::make_unique<SdlRenderBackend>(d->renderer_);
        d->accelerated_ = backend.get();
        d->backend_ = std::move(backend);
    }
    // Needs renderer_ settled, since that decides where the pixel size is read. No caller can be
    // subscribed to ScreenChanged yet, so the first size has to be read from the getters.
    d->UpdateScreen();
    return d;
}

bool Display::Named() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable that is set but empty counts as unset.
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

Display::~Display() {
    // The backend goes first because it was built on the renderer or window destroyed next, and
    // the renderer goes before its window. SDL_Quit runs only when no other SDL subsystem is still
    // in use.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Display::SetKeepFrames(bool keep) {
    if (accelerated_) accelerated_->SetKeepFrames(keep);
}

void Display::UpdateScreen() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    else SDL_GetWindowSizeInPixels(window_, &pixelWidth_, &pixelHeight_);
    float ddpi = 0;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = kDefaultDpi;
    // The display's density is per window point; drawable pixels may be finer.
    float ratio = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_) : 1;
    // A window 405 points wide with 810 pixels has a ratio of 2, so a 96 dpi display counts as
    // 192.
    dpi_ = ddpi * ratio;
    // Without a current world Screen is left as it was, but the event below is still raised.
    if (World::HasCurrent()) {
        Screen::SetSize(pixelWidth_, pixelHeight_);
        Screen::SetDpi(dpi_);
    }
    ScreenChanged.Invoke(pixelWidth_, pixelHeight_, dpi_);
}

// Scales first, then flips y. With 405x720 points over 810x1440 pixels, a click at (100, 200)
// becomes (200, 1440 - 400) = (200, 1040). A window size of zero falls back to a scale of 1 rather
// than dividing by it.
Vector2 Display::FromWindow(float x, float y) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_) : 1;
    float sy = windowHeight_ > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_) : 1;
    return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

void Display::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Display::WaitForEvent(double seconds) {
    // The null event leaves what arrived in the queue. Less than a millisecond would truncate to
    // 0, which does not wait, hence the minimum of 1.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

void Display::BeginFrame() {
    if (idleFrames_ >= kIdleFramesBeforeWait) WaitForEvent(kIdleWait);
    PumpEvents();
}

// Only drawn frames that changed nothing add to the count; a changed or undrawn frame sets it back
// to 0. After three unchanged frames the next BeginFrame waits up to 100 ms, and so does each one
// after it until something changes.
void Display::FrameEnded(bool drawn) { idleFrames_ = drawn && !backend_->LastFrameChanged() ? idleFrames_ + 1 : 0; }

void Display::HandleEvent(const SDL_Event& e) {
    // Without a current world every event is dropped, window events included.
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL sends both events when the user resizes the window, so ScreenChanged
                // listeners must accept the same size twice.
                case SDL_WINDOWEVENT_RESIZED: UpdateScreen(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: world.SendApplicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs the calls: one pause per minimise, and a resume only after a
                    // pause, since SHOWN and EXPOSED also come to windows that were never
                    // minimised.
                    if (!minimised_) world.SendApplicationPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // What the window showed may be gone: the next frame is shown whole.
                    if (surface_) surface_->Invalidate();
                    if (minimised_) world.SendApplicationPause(false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_LEAVE: Input::SimulatePointerLeave(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events made from touches are skipped because the finger cases below already
            // handle the touch, which would otherwise press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Vector2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::SimulatePointerDown(p.x, p.y, PointerKind::Mouse);
                else Input::SimulatePointerUp(p.x, p.y, PointerKind::Mouse);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            {
                // Notches; a flipped wheel reports its turns the other way round.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::SimulateScroll(flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                Vector2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                Input::SimulatePointerMove(p.x, p.y, PointerKind::Mouse);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are 0..1 across the window.
            auto finger = static_cast<long long>(e.tfinger.fingerId);
            // The first finger down owns the pointer until it lifts. If finger 7 is down when 9
            // lands, 9 is ignored, and stays ignored after 7 lifts, because only a new touch down
            // can claim the pointer.
            if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) touchFinger_ = finger;
            if (finger != touchFinger_) break;
            float x = e.tfinger.x * static_cast<float>(pixelWidth_);
            // Flipped like FromWindow, but scaled straight from the fraction: 0.25 down a 1440
            // pixel screen gives 1440 - 360 = 1080.
            float y = static_cast<float>(pixelHeight_) - e.tfinger.y * static_cast<float>(pixelHeight_);
            if (e.type == SDL_FINGERDOWN) Input::SimulatePointerDown(x, y, PointerKind::Touch);
            else if (e.type == SDL_FINGERMOTION) Input::SimulatePointerMove(x, y, PointerKind::Touch);
            else {
                Input::SimulatePointerUp(x, y, PointerKind::Touch);
                touchFinger_ = -1;
            }
            break;
        }
        case SDL_TEXTINPUT: Input::SimulateTextInput(e.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one key down and one key up; repeated characters still arrive as
            // SDL_TEXTINPUT.
            if (e.key.repeat) break;
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) Input::SimulateKeyDown(key);
            else Input::SimulateKeyUp(key);
            break;
        }
        default: break;
    }
}

bool IsOpenableUrl(const std::string& url) {
    // scheme ":" rest, the scheme a letter then letters, digits, "+", "-" or "."; no control
    // characters anywhere. Starting with a letter, it can never reach xdg-open as an option.
    size_t colon = url.find(':');
    // The colon tests come first, so url[0] is never read from an empty string. "mailto:" passes
    // even with nothing after it, while ":x" and "3d:x" fail.
    bool valid = colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0]));
    for (size_t i = 0; valid && i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        valid = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be
    // negative and fail the test against 0x20.
    for (unsigned char c : url) valid = valid && c >= 0x20 && c != 0x7f;
    return valid;
}

// True means only that xdg-open started: its exit status is not looked at, so a failure to open
// the address goes unreported.
bool OpenInSystemBrowser(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::WarningF("Not opening '{}': not an address", url);
        return false;
    }
    const char* program = "xdg-open";
    // argv takes writable strings, so the address is copied rather than cast from the const
    // parameter.
    std::string arg = url;
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so it is rc that is logged and not errno.
    if (rc != 0) {
        Log::WarningF("Cannot open '{}': xdg-open did not start ({})", url, rc);
        return false;
    }
    // Reaped in the background so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        // Blocks until xdg-open exits, which is why it has its own thread; pid is captured by
        // value because the detached thread can outlive this call.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Engine
