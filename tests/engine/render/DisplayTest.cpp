// The window and its event pump on SDL's dummy video driver: a real window and renderer with
// nothing on a screen, so this runs headless.

#include "engine/render/Display.h"
#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
using namespace Engine;

// Records the pause and focus callbacks as words in the order they arrive, so a repeated callback
// shows up as an extra entry instead of being hidden by a flag.
class PauseProbe : public Behaviour {
public:
    std::vector<std::string> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

// Gives each test a world and an open display on the dummy driver. Tests feed hand-built SDL
// events to HandleEvent, then call World::Step before they read Input, because pressed and
// released states are reported per step.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL reads this variable when its video subsystem starts.
        // The final 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        display_ = Display::Open();
        // A failed fatal assertion in SetUp makes gtest skip the test body, so the tests can use
        // display_ without checking it again.
        ASSERT_TRUE(display_);
        display_->UpdateScreen();
    }
    // Closes the display while world_ is still alive, since the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { display_.reset(); }

    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates have to go into the member that matches the
        // type: motion for a move, button for a press or release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }

    World world_;
    std::unique_ptr<Display> display_;
};

// The literal 405 and 720 pin the defaults themselves, a 9:16 portrait shape. Screen has these
// values because SetUp already called UpdateScreen.
TEST_F(DisplayTest, OpensPhoneShapedAndReportsItsPixelsToTheScreen) {
    EXPECT_EQ(display_->PixelWidth(), DisplaySettings::kDefaultWidth);
    EXPECT_EQ(display_->PixelHeight(), DisplaySettings::kDefaultHeight);
    EXPECT_EQ(Screen::Width(), 405);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_GT(Screen::Dpi(), 0);
}

// SDL counts y down from the top and Input counts it up from the bottom, so on a 720 high window a
// press at y 700 reads as 720 - 700 = 20, and y 600 reads as 120.
TEST_F(DisplayTest, MouseBecomesPointerInputWithTheOriginAtTheBottomLeft) {
    display_->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    world_.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition(), (Vector2{100, 20}));
    // The move and the release are handled in the same step, so the release must be reported
    // together with the new position.
    display_->HandleEvent(Mouse(SDL_MOUSEMOTION, 120, 600));
    display_->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 600));
    world_.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::MousePosition(), (Vector2{120, 120}));
    // The left button was released in the step before, so GetMouseButton could be true here only
    // if the right button counted as the pointer.
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    display_->HandleEvent(right);
    world_.Step();
    EXPECT_FALSE(Input::GetMouseButton()) << "only the left button is the pointer";
}

TEST_F(DisplayTest, TouchDrivesThePointerOneFingerAtATime) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    display_->HandleEvent(down);
    // A second finger lands while the first is still down. Were it to take over the pointer, x
    // would be 0.1 * 405 = 40.5 and the touch count would be 2.
    SDL_Event other = down;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.1f;
    display_->HandleEvent(other);
    world_.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_NEAR(Input::MousePosition().x, 202.5f, 0.01f);
    EXPECT_NEAR(Input::MousePosition().y, 540.0f, 0.01f);
    // Copied from the first event, so it carries finger id 7, the one that holds the pointer.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    display_->HandleEvent(up);
    world_.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(DisplayTest, EscapeIsTheBackKeyAndClosingQuits) {
    display_->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    world_.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    display_->HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    display_->HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    world_.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // Checked after Escape has gone down and up, which shows that the back key alone doesn't ask
    // the application to quit.
    EXPECT_FALSE(Application::IsQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit request is visible straight after HandleEvent, with no World::Step in between,
    // unlike key states.
    display_->HandleEvent(quit);
    EXPECT_TRUE(Application::IsQuitRequested());
}

// Six window events must give only four callbacks: the second MINIMIZED adds no second pause, and
// EXPOSED after RESTORED adds no second resume.
TEST_F(DisplayTest, FocusAndMinimisingReachTheGameOnce) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    display_->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    display_->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    display_->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    display_->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    display_->HandleEvent(Window(SDL_WINDOWEVENT_EXPOSED));
    display_->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isFocused());
}

// One frame of a red quad (clipped) and a half-covering green texture, as each backend reads it back.
void DrawTestFrame(RenderBackend& b, int width, int height) {
    // All drawing sits between BeginFrame and EndFrame. Coordinates are pixels with y down, so the
    // points read back in ExpectTestFrame use the same numbers as the quads.
    b.BeginFrame(width, height);
    b.Clear(Color::Black());
    // The quad spans x 10 to 110, but the clip rectangle ends at x 60, so only its left half is
    // painted.
    b.DrawQuad({Vector2{10, 10}, Vector2{110, 10}, Vector2{110, 60}, Vector2{10, 60}},
               {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color{1, 0, 0, 1}, nullptr,
               ScreenRect{0, 0, 60, 720});
    PixelBuffer px(2, 1, Rgba8{0, 255, 0, 255});
    Texture green("green", px, TextureFilter::Nearest);
    b.DrawQuad({Vector2{200, 200}, Vector2{220, 200}, Vector2{220, 220}, Vector2{200, 220}},
               {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color{1, 1, 1, 0.5f}, &green);
    // The quad holds a pointer to the local texture, so the frame has to end before this function
    // returns and destroys it.
    b.EndFrame();
}

void ExpectTestFrame(const PixelBuffer& frame) {
    EXPECT_EQ(frame.At(30, 30), (Rgba8{255, 0, 0, 255}));
    // Inside the red quad but right of the clip edge at 60, so the black clear colour must remain.
    EXPECT_EQ(frame.At(80, 30), (Rgba8{0, 0, 0, 255})) << "clipped";
    Rgba8 half = frame.At(210, 210);
    // Green at alpha 0.5 over black gives 255 * 0.5 = 127.5. The tolerance of 2 allows for
    // rounding differences between backends.
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.a, 255);
}

// What the window's own surface shows, as RGBA.
PixelBuffer WindowPixels(SDL_Window* window) {
    // The surface belongs to the window and must not be freed here. Resizing the window
    // invalidates it, so it is fetched again on each call.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    PixelBuffer out(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.data(), surface->w * 4);
    // Byte 3 of each four-byte pixel is alpha. It is forced to opaque so that the comparison
    // doesn't depend on whether the window's format stores alpha.
    for (size_t i = 3; i < out.byteSize(); i += 4) out.data()[i] = 255;
    return out;
}

TEST_F(DisplayTest, FramesAreDrawnInSoftwareAndShownInTheWindowsSurface) {
    RenderBackend& b = display_->Backend();
    EXPECT_EQ(b.Name(), "window surface");
    DrawTestFrame(b, 405, 720);
    ExpectTestFrame(b.ReadPixels());
    PixelBuffer shown = WindowPixels(display_->Window());
    ASSERT_EQ(shown.width(), 405);
    ExpectTestFrame(shown);

    // A resized window reports its new size, and the next frame fills it.
    SDL_SetWindowSize(display_->Window(), 1024, 768);
    // Screen takes the new size from this call, so it has to follow SDL_SetWindowSize and precede
    // the checks.
    display_->UpdateScreen();
    EXPECT_EQ(Screen::Width(), 1024);
    EXPECT_EQ(Screen::Height(), 768);
    DrawTestFrame(b, 1024, 768);
    shown = WindowPixels(display_->Window());
    ASSERT_EQ(shown.width(), 1024);
    ASSERT_EQ(shown.height(), 768);
    ExpectTestFrame(shown);
}

TEST(AcceleratedDisplayTest, DrawsClipsAndReadsBackTheFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Declared before the display so that it is destroyed after it, the same order the fixture
    // keeps.
    World world;
    DisplaySettings settings;
    settings.accelerated = true;
    std::unique_ptr<Display> display = Display::Open(settings);
    ASSERT_TRUE(display);
    // The cast doubles as a check that the accelerated setting really selected the SDL renderer
    // backend.
    auto* b = dynamic_cast<SdlRenderBackend*>(&display->Backend());
    ASSERT_NE(b, nullptr);
    // Has to be set before drawing: ReadPixels runs after EndFrame, when SDL no longer guarantees
    // what the presented back buffer holds.
    display->SetKeepFrames(true);
    DrawTestFrame(*b, 405, 720);
    PixelBuffer frame = b->ReadPixels();
    ASSERT_EQ(frame.width(), 405);
    ExpectTestFrame(frame);
    // The red quad was drawn with a null texture, so the green one accounts for the single upload.
    EXPECT_EQ(b->UploadedTextureCount(), 1u);
}

TEST(UrlTest, OnlyAddressesWithASchemeAreOpened) {
    // A scheme must start with a letter and end at a colon; the mailto row shows that slashes
    // aren't required. A space later in the address is accepted, but a line break is refused even
    // after a valid https scheme.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.com/a?b=c d", true},
        {"mailto:help@example.com?subject=Hi%20there", true},
        {"market://details?id=x", true},
        {"-e rm", false},
        {"--help", false},
        {"example.com", false},
        {"://nothing", false},
        {"1http://x", false},
        {"https://x\n-y", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
    World world;
    ScopedLogCapture log;
    // A refused address returns false and leaves a warning in the log.
    EXPECT_FALSE(OpenInSystemBrowser("--version"));
    EXPECT_TRUE(log.Contains("not an address", LogLevel::Warning));
}

}  // namespace
