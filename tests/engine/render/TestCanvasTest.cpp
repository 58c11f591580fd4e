// The reference picture: every language's own name, an image with a radial fill and a button,
// drawn headless with the real fonts and saved to <build>/artifacts/test-canvas.png so a
// person can look at it.

#include "engine/render/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

constexpr const char* kLanguageNames[] = {
    "English",  "Türkçe",   "Deutsch",    "Français", "Italiano",  "Español", "Português", "Русский",
    "日本語",   "Polski",   "Bahasa Indonesia", "Čeština", "Română", "Nederlands", "Magyar", "Қазақша",
    "Українська", "Български", "Ελληνικά", "Svenska", "Dansk", "Hrvatski", "Slovenčina", "Norsk",
    "Slovenščina", "Suomi", "Shqip", "Azərbaycan", "Afrikaans", "Lietuvių",
};
constexpr int kWidth = 540, kHeight = 1500;
constexpr float kLineHeight = 42, kTop = 20;
// Used twice: as the renderer's clear colour and as the reference Differs compares with, so both
// sides must keep reading this one value.
constexpr Rgba8 kBackground{24, 26, 32, 255};

// parent_path drops the last component, so a variable of /b/tmp gives /b/artifacts. When it is
// unset, the picture goes under the system's temporary directory.
fs::path ArtifactsDir() {
    const char* tmp = std::getenv("LEXORA_TEST_TMP");
    return tmp ? fs::path(tmp).parent_path() / "artifacts" : fs::temp_directory_path() / "lexora-artifacts";
}

// Anchors and pivot all sit at the top left, so the size delta is the plain size and y is negated
// because it grows upwards. The cast is unchecked: go must have been created with a RectTransform.
RectTransform* Place(GameObject* go, float x, float yFromTop, float w, float h) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({x, -yFromTop});
    rt->SetSizeDelta({w, h});
    return rt;
}

class TestCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = FontLibrary::Create();
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so renderer_ and
        // canvas_ are never used unset.
        ASSERT_TRUE(fonts_) << "Noto fonts must be installed (scripts/setup)";
        renderer_ = std::make_unique<FrameRenderer>(software_, fonts_);
        renderer_->clearColor = kBackground.ToColor();
        Screen::SetSize(kWidth, kHeight);
        canvas_ = GameObject::CreateWith<RectTransform>("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    // Sums the three channel differences and ignores alpha. A pixel lighter by 20 in each channel
    // sums to 60 and still counts as background, which keeps faint antialiased edges out of the
    // ink.
    bool Differs(Rgba8 p) const {
        return std::abs(p.r - kBackground.r) + std::abs(p.g - kBackground.g) + std::abs(p.b - kBackground.b) > 60;
    }
    // Pixels unlike the background inside a world rectangle (y up).
    int InkIn(const Rect& r) const {
        const PixelBuffer& f = software_.Frame();
        // Frame rows count down from the top, so the upper world edge gives the first row: world y
        // 1442 to 1480 becomes rows 20 to 58. Fractions round outwards so that edge pixels are
        // included.
        int y0 = kHeight - static_cast<int>(std::ceil(r.yMax())), y1 = kHeight - static_cast<int>(std::floor(r.y));
        return f.Count(static_cast<int>(r.x), y0, static_cast<int>(std::ceil(r.xMax())), y1,
                       [this](Rgba8 p) { return Differs(p); });
    }

    // Members are destroyed in reverse order, so renderer_ goes before the software_ it was built
    // with, and world_ goes last.
    World world_;
    SoftwareRenderer software_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<FrameRenderer> renderer_;
    GameObject* canvas_ = nullptr;
};

TEST_F(TestCanvasTest, EveryLanguageNameIsDrawnWhereItsLineStands) {
    std::vector<Text*> lines;
    for (size_t i = 0; i < std::size(kLanguageNames); ++i) {
        GameObject* go = GameObject::CreateWith<RectTransform>(kLanguageNames[i], canvas_);
        Place(go, 24, kTop + static_cast<float>(i) * kLineHeight, 300, kLineHeight - 4);
        auto* text = go->AddComponent<Text>();
        text->fontSize = 30;
        text->alignment = TextAlignment::MiddleLeft;
        text->color = i % 2 ? Color{1, 1, 1, 1} : Color{1, 0.85f, 0.3f, 1};
        text->SetText(kLanguageNames[i]);
        lines.push_back(text);
    }
    // A progress ring with a radial fill, and a button: a coloured plate with its label.
    GameObject* ring = GameObject::CreateWith<RectTransform>("Ring", canvas_);
    Place(ring, 360, 60, 150, 150);
    auto* fill = ring->AddComponent<Image>();
    fill->color = Color{0.2f, 0.8f, 0.4f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::Origin360Top;
    fill->fillAmount = 0.7f;
    GameObject* button = GameObject::CreateWith<RectTransform>("Button", canvas_);
    // 30 is the number of names and must follow the table: 20 + 30 * 42 + 40 puts the top at 1320
    // and the bottom at 1410, inside the 1500 rows.
    Place(button, 120, kTop + 30 * kLineHeight + 40, 300, 90);
    button->AddComponent<Image>()->color = Color{0.25f, 0.45f, 0.95f, 1};
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", button);
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* labelText = label->AddComponent<Text>();
    labelText->fontSize = 44;
    labelText->alignment = TextAlignment::MiddleCenter;
    labelText->SetText("<b>PLAY</b>");

    // Nothing else here asks for a drawing, so the statistics and pixels below depend on this step
    // coming after the whole scene is built.
    world_.Step();
    const FrameStats& stats = renderer_->LastFrameStats();
    EXPECT_EQ(stats.missingGlyphs, 0) << "the fonts cover every language";
    // Starts with the four letters of PLAY, since the label is not in lines; its markup tags must
    // not count as glyphs.
    int expectedGlyphs = 4;
    for (Text* t : lines) expectedGlyphs += t->VisibleCharacterCount();
    EXPECT_EQ(stats.glyphs, expectedGlyphs);

    fs::path file = ArtifactsDir() / "test-canvas.png";
    ASSERT_TRUE(renderer_->SaveFrame(file.string()));
    EXPECT_TRUE(fs::exists(file));

    for (Text* t : lines) {
        // The boxes of the line's characters, and the space between this line and the next.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const CharacterInfo& c : t->GetCharacterInfo()) {
            // Without this skip, the corners of invisible characters could widen the box and upset
            // both ink limits.
            if (!c.visible) continue;
            for (const Vector3& p : c.worldCorners) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        }
        Rect boxes = Rect::MinMax({x0, y0}, {x1, y1});
        int ink = InkIn(boxes);
        // The floor grows with the text: the six letters of "Türkçe" need more than 120 inked
        // pixels.
        EXPECT_GT(ink, 20 * t->VisibleCharacterCount()) << t->GetText() << ": too little ink in its line";
        EXPECT_LT(ink, static_cast<int>(boxes.width * boxes.height * 0.7f)) << t->GetText() << ": the line is a block";
        // Right of the text, inside the line, stays background.
        Rect after = Rect::MinMax({x1 + 12, y0 + 4}, {x1 + 60, y1 - 4});
        EXPECT_EQ(InkIn(after), 0) << t->GetText();
    }

    // The ring's sweep: filled at 3 o'clock (a quarter), empty at 10 o'clock (over 0.7).
    Rect ringRect = static_cast<RectTransform*>(ring->transform())->WorldRect();
    Vector2 c = ringRect.Center();
    // The centre falls on whole pixels (435, 1365), so the 4 by 4 square is not widened by
    // rounding and gives exactly 16.
    EXPECT_EQ(InkIn(Rect(c.x + 40, c.y - 2, 4, 4)), 16);
    // This spot lies about 299 degrees clockwise from the top, or 0.83 of a turn, past the fill's
    // end at 252 degrees.
    EXPECT_EQ(InkIn(Rect(c.x - 50, c.y + 25, 4, 4)), 0);
    // The button plate is drawn, with its label's ink in a different colour.
    Rect plate = static_cast<RectTransform*>(button->transform())->WorldRect();
    // Five pixels in from the plate's top left corner, at column 125 and row 1325, well away from
    // the centred label.
    Rgba8 corner = software_.Frame().At(static_cast<int>(plate.x + 5), kHeight - static_cast<int>(plate.yMax() - 5));
    EXPECT_EQ(corner, Rgba8::From(Color{0.25f, 0.45f, 0.95f, 1}));
    const PixelBuffer& f = software_.Frame();
    // The plate's red is only about 64, so it can't pass the 200 limit. The label sets no colour,
    // so the count relies on Text being white by default.
    int white = f.Count(static_cast<int>(plate.x), kHeight - static_cast<int>(plate.yMax()),
                        static_cast<int>(plate.xMax()), kHeight - static_cast<int>(plate.y),
                        [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(white, 300) << "the label's white letters";
}

}  // namespace
