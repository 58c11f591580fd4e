#pragma once
// The desktop window the game runs in, standing in for a phone's screen: a resizable,
// high-DPI aware SDL2 window (phone-shaped by default) with its renderer, and the event pump
// that turns the window's events into the engine's: mouse and touch into pointer input,
// keys (Escape is the back key) into key input, size changes into the screen size, closing
// into a quit request, focus and minimising into application focus and pause.

#include "engine/core/Event.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Engine {

// The setting that forces a renderer: "accelerated" or "software".
inline constexpr const char* kRendererVariable = "LEXORA_RENDERER";

struct DisplaySettings {
    static constexpr int kDefaultWidth = 405;
    static constexpr int kDefaultHeight = 720;
    int width = kDefaultWidth;  // window size in screen points
    int height = kDefaultHeight;
    std::string title = "Lexora";
    // The window shows frames drawn by the software rasterizer through its own surface
    // (WindowSurfaceBackend) unless the machine has a GPU driver. Accelerated draws through
    // SDL's GPU renderer (SdlRenderBackend) in any case, which costs a GL context at start-up.
    // LEXORA_RENDERER=accelerated or =software forces one or the other.
    bool accelerated = false;
    bool vsync = true;  // the accelerated renderer waits for the screen's refresh
};

class Display {
public:
    // Opens the window; null (with the reason logged) when there is no display.
    static std::unique_ptr<Display> Open(const DisplaySettings& settings = {});
    // Whether a display is named (DISPLAY or WAYLAND_DISPLAY set), so a window may open.
    static bool Named();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Handles every pending window event; call once before each frame.
    void PumpEvents();
    // Waits until an event comes or the time is up (a still screen's loop has nothing to do
    // until then); the event is left for PumpEvents.
    void WaitForEvent(double seconds);
    // The frame loop's pacing around each frame: BeginFrame waits first, once the last
    // kIdleFramesBeforeWait frames showed nothing new, for an event up to kIdleWait (a still
    // screen then costs a few updates a second, and a tap or key wakes it at once), and then
    // handles the pending events; FrameEnded says whether the frame was drawn.
    static constexpr int kIdleFramesBeforeWait = 3;
    static constexpr double kIdleWait = 0.1;
    void BeginFrame();
    void FrameEnded(bool drawn);
    // Handles one event (exposed so the mapping can be driven directly).
    void HandleEvent(const SDL_Event& event);

    RenderBackend& Backend() { return *backend_; }
    SDL_Window* Window() const { return window_; }
    // Keeps each frame to read back (a screenshot was asked for): only the accelerated
    // renderer needs telling, the window surface's frames are always in memory.
    void SetKeepFrames(bool keep);
    // Drawable pixels (larger than the window's points on a high-DPI screen).
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    float Dpi() const { return dpi_; }
    // Reads the window's size and density into the engine's Screen.
    void UpdateScreen();
    // Raised with the drawable size and density after every UpdateScreen (device facts).
    Event<int, int, float> ScreenChanged;

private:
    Display() = default;
    // Window points to screen pixels with the origin at the bottom-left.
    Vector2 FromWindow(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    class SdlRenderBackend* accelerated_ = nullptr;  // backend_, when it is the GPU renderer
    class WindowSurfaceBackend* surface_ = nullptr;  // backend_, when it is drawn in software
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    float dpi_ = 96;
    bool minimised_ = false;
    int idleFrames_ = 0;
    long long touchFinger_ = -1;  // the finger that drives the pointer
};

// Opens an address with the desktop's handler (xdg-open), started directly with the address
// as its one argument (no shell). Refuses what is not a URL with a scheme.
bool OpenInSystemBrowser(const std::string& url);
// A scheme ("https", "mailto", ...), a colon, and no control characters.
bool IsOpenableUrl(const std::string& url);

}  // namespace Engine
