#pragma once
// The fonts of a screenshot test: labels are drawn and laid out with the same faces, as the
// game's own runs do (app/main.cpp). Without the layout half, a saved frame spaces every letter
// by the deterministic test metrics and looks like a typewriter's.

#include "engine/render/FontLibrary.h"
#include "engine/ui/text/Text.h"

#include <memory>
#include <string_view>

namespace TestSupport {

class ScreenshotFonts {
public:
    ScreenshotFonts() : fonts_(Engine::FontLibrary::Create()) {
        if (!fonts_) return;
        auto metrics = std::make_shared<Engine::TtfFontMetrics>(fonts_);
        Engine::Text::SetMetricsProvider([metrics](std::string_view) { return metrics; });
    }
    ~ScreenshotFonts() { Engine::Text::SetMetricsProvider(nullptr); }
    ScreenshotFonts(const ScreenshotFonts&) = delete;
    ScreenshotFonts& operator=(const ScreenshotFonts&) = delete;

    // Null when no font is installed.
    const std::shared_ptr<Engine::FontLibrary>& Library() const { return fonts_; }

private:
    std::shared_ptr<Engine::FontLibrary> fonts_;
};

}  // namespace TestSupport
