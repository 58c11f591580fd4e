#pragma once
// One look at the screen as a player sees it: every visible button checked against the others,
// the currency bar and the banner as drawn, and the bottom `bannerBand` pixels a screen keeps
// for the banner (LayoutFaults; each fault is a test failure), then the next frame kept as
// <file>.png under the test artifacts for a person to look at (KeepFrame alone keeps a frame).

#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// The next frame drawn with `fonts` and kept as <file>.png; false when it could not be written.
inline bool KeepFrame(Engine::World& world, const std::string& file, const ScreenshotFonts& fonts) {
    Engine::SoftwareRenderer software;
    Engine::FrameRenderer renderer(software, fonts.Library());
    world.Step();
    return renderer.SaveFrame((Artifacts() / (file + ".png")).string());
}

inline bool KeepFrame(Engine::World& world, const std::string& file) {
    ScreenshotFonts fonts;
    return KeepFrame(world, file, fonts);
}

inline void CheckLayoutAndKeepFrame(Engine::World& world, const std::string& file, float bannerBand = 0) {
    for (const std::string& fault : LayoutFaults(world, bannerBand)) ADD_FAILURE() << file << ": " << fault;
    (void)KeepFrame(world, file);
}

}  // namespace TestSupport
