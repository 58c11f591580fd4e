#pragma once
// A screenshot test's renderer: a software renderer that draws with the screenshot fonts only
// while enabled, so a test steps its world fast and draws just the frames it looks at. A fixture
// takes it as a base, makes it in its set-up (StartRenderer) and ends it before its world.

#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Screen.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace TestSupport {

class DrawingOnDemand {
protected:
    // The renderer, switched off; fails when no font is installed.
    ::testing::AssertionResult StartRenderer() {
        screenshotFonts = std::make_unique<ScreenshotFonts>();
        if (!screenshotFonts->Library()) return ::testing::AssertionFailure() << "Noto fonts must be installed (scripts/setup)";
        renderer = std::make_unique<Engine::FrameRenderer>(software, screenshotFonts->Library());
        renderer->enabled = false;
        return ::testing::AssertionSuccess();
    }
    void StopRenderer() {
        renderer.reset();
        screenshotFonts.reset();
    }
    // The screen at the frames' size until PutTheScreenBack(), which restores the size before.
    void SizeTheScreen(int width, int height) {
        sizeBefore = {Engine::Screen::Width(), Engine::Screen::Height()};
        Engine::Screen::SetSize(width, height);
    }
    void PutTheScreenBack() { Engine::Screen::SetSize(sizeBefore.first, sizeBefore.second); }
    // Draws the next frame of `world` and switches the renderer off again.
    const Engine::PixelBuffer& DrawFrame(Engine::World& world) {
        renderer->enabled = true;
        world.Step();
        renderer->enabled = false;
        return software.Frame();
    }

    Engine::SoftwareRenderer software;
    std::unique_ptr<ScreenshotFonts> screenshotFonts;
    std::unique_ptr<Engine::FrameRenderer> renderer;
    std::pair<int, int> sizeBefore{Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight};
};

}  // namespace TestSupport
