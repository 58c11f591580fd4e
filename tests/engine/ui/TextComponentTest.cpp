#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

constexpr float kTol = 1e-3f;

// A 200 x 50 label in the middle of a 1080 x 1920 overlay canvas (world = screen pixels), so
// its local rect is (-100, -25) .. (100, 25) around the world point (540, 960).
class TextComponentTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the world already exists when the first
    // object is created.
    TextComponentTest() {
        canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        // Stays centred on (540, 960) like the label, so turning or scaling it works about the
        // label's own centre.
        panel = GameObject::CreateWith<RectTransform>("Panel", canvasObject);
        labelObject = GameObject::CreateWith<RectTransform>("Label", panel);
        // The cast holds because the object was created with a RectTransform as its transform.
        rect = static_cast<RectTransform*>(labelObject->transform());
        rect->SetSizeDelta({200, 50});
        label = labelObject->AddComponent<Text>();
        // The expected positions and widths below depend on this size.
        label->fontSize = 10;
    }

    RectTransform* PanelRect() const { return static_cast<RectTransform*>(panel->transform()); }

    World world;
    GameObject* canvasObject = nullptr;
    GameObject* panel = nullptr;
    GameObject* labelObject = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

void ExpectNear(Vector3 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

TEST_F(TextComponentTest, CharactersHaveLocalAndWorldRectangles) {
    label->SetText("AB");
    const auto& chars = label->GetCharacterInfo();
    ASSERT_EQ(chars.size(), 2u);
    // The first letter starts at the rect's left edge. Its box hangs from the top at 25 and is
    // ascent 8 plus descent 2 high, so its bottom is at 15.
    EXPECT_NEAR(chars[0].bottomLeft.x, -100, kTol);
    EXPECT_NEAR(chars[0].bottomLeft.y, 15, kTol);
    ExpectNear(chars[0].worldCorners[0], {440, 975});
    ExpectNear(chars[0].worldCorners[1], {440, 985});
    ExpectNear(chars[0].worldCorners[2], {445.5, 985});
    ExpectNear(chars[0].worldCorners[3], {445.5, 975});

    // Turned a quarter to the left and doubled by the parent: local (x, y) lands at
    // (540 - 2y, 960 + 2x).
    PanelRect()->localRotationZ = 90;
    PanelRect()->localScale = {2, 2, 1};
    // The second letter's box is (-94.5, 15) to (-89, 25); its bottom-left corner lands at (540 -
    // 2 x 15, 960 - 2 x 94.5).
    auto corners = label->GetCharacterWorldCorners(1);
    ExpectNear(corners[0], {540 - 30, 960 - 189});
    ExpectNear(corners[2], {540 - 50, 960 - 178});
    // Moving the label alone needs no new layout but the world corners follow.
    PanelRect()->localRotationZ = 0;
    PanelRect()->localScale = {1, 1, 1};
    rect->SetAnchoredPosition({10, 20});
    ExpectNear(label->GetCharacterInfo()[0].worldCorners[0], {450, 995});
    // There is no character 5 in "AB"; an index out of range yields four zero corners.
    EXPECT_EQ(label->GetCharacterWorldCorners(5), (std::array<Vector3, 4>{}));
}

TEST_F(TextComponentTest, LinksAreFoundUnderAWorldPointThroughRotationAndScale) {
    label->SetText("see <link=\"https://example.org/terms.html\">terms</link> now");
    // "terms" starts after "see " (19.5) at local x -80.5; its line box spans y 13 .. 25.
    Vector2 onTerms{-70, 20};
    // "terms" is 27.5 wide and ends at -53; after the space, "now" covers -50 to -33.5, so this
    // point is on text but on no link.
    Vector2 onNow{-40, 20};
    EXPECT_EQ(label->FindIntersectingLink({540 + onTerms.x, 960 + onTerms.y}), "https://example.org/terms.html");
    EXPECT_EQ(label->FindIntersectingLinkIndex({540 + onNow.x, 960 + onNow.y}), -1);
    EXPECT_EQ(label->FindIntersectingLink({540 + onNow.x, 960 + onNow.y}), "");

    PanelRect()->localRotationZ = 90;
    PanelRect()->localScale = {2, 2, 1};
    // The quarter turn and doubling from above: the link point lands at (500, 820), the point on
    // "now" at (500, 880).
    auto toWorld = [](Vector2 local) { return Vector2{540 - 2 * local.y, 960 + 2 * local.x}; };
    EXPECT_EQ(label->FindIntersectingLinkIndex(toWorld(onTerms)), 0);
    EXPECT_EQ(label->FindIntersectingLinkIndex(toWorld(onNow)), -1);
    // The unturned spot of the link is no longer on it.
    EXPECT_EQ(label->FindIntersectingLinkIndex({540 + onTerms.x, 960 + onTerms.y}), -1);
}

TEST_F(TextComponentTest, LayoutFollowsTextSettingsAndRectangle) {
    label->SetText("aaa bbb ccc");
    EXPECT_EQ(label->LineCount(), 1);
    rect->SetSizeDelta({40, 50});
    // "aaa bbb" takes 36 of the 40 units; adding " ccc" would make 55.5, so the last word wraps.
    EXPECT_EQ(label->LineCount(), 2);
    label->wordWrapping = false;
    EXPECT_EQ(label->LineCount(), 1);
    label->fontSize = 20;
    // The rect now starts at -20 and a letter at size 20 is 11 wide.
    EXPECT_NEAR(label->GetCharacterInfo()[1].bottomLeft.x, -20 + 11, kTol);
    label->alignment = TextAlignment::MiddleCenter;
    // One line at size 20 is 24 high, so centred on 0 its top is at 12.
    EXPECT_NEAR(label->GetTextInfo().lines[0].top, 12, kTol);
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->CharacterCount(), 1);
    label->richText = false;
    // Without rich text the seven tag characters count and show as plain text.
    EXPECT_EQ(label->CharacterCount(), 8);
    EXPECT_EQ(label->GetParsedText(), "<b>x</b>");
    label->richText = true;
    label->autoSize = true;
    label->fontSizeMin = 5;
    label->fontSizeMax = 100;
    label->alignment = TextAlignment::UpperLeft;
    // 50 / 1.2 is 41.67; sizes move in steps of 0.1, so the largest that fits is 41.6.
    EXPECT_NEAR(label->CurrentFontSize(), 41.6, kTol);  // height bound: 1.2 x size <= 50
}

TEST_F(TextComponentTest, Utf16TextRoundTrips) {
    label->SetText(u"Ağaç 日本 \U0001F600");
    // The literal is split after \x9F because the following "a" is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(label->GetText(), "A\xC4\x9F" "a\xC3\xA7 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(label->GetTextUtf16(), u"Ağaç 日本 \U0001F600");
    // The last character takes two UTF-16 units but counts as one, so it sits at index 8.
    EXPECT_EQ(label->CharacterCount(), 9);
    EXPECT_EQ(label->GetCharacterInfo()[8].codePoint, U'\U0001F600');
    // A lone surrogate cannot be written as UTF-8 and shows as the replacement character.
    std::u16string broken = u"a";
    broken.push_back(static_cast<char16_t>(0xD83D));
    broken += u"b";
    label->SetText(broken);
    EXPECT_EQ(label->GetTextUtf16(), u"a\uFFFDb");
}

TEST_F(TextComponentTest, ColoursCombineTagsLabelAndCanvasGroups) {
    label->color = {0, 0, 1, 0.5f};
    label->SetText("<color=#FF0000>a</color>b<sprite name=coin><sprite name=gem tint=1>"
                   "<sprite color=#00FF00 name=clock><color=#FFFF0040>c");
    const auto& chars = label->GetCharacterInfo();
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0].color, (Color{1, 0, 0, 0.5f}));   // the tag's colour, no more opaque than the label
    EXPECT_EQ(chars[1].color, (Color{0, 0, 1, 0.5f}));   // the label's colour
    EXPECT_EQ(chars[2].color, (Color{1, 1, 1, 0.5f}));   // sprites stay white
    EXPECT_EQ(chars[3].color, (Color{0, 0, 1, 0.5f}));   // unless tinted
    EXPECT_EQ(chars[4].color, (Color{0, 1, 0, 0.5f}));   // or coloured by the tag
    // Opacity is the smaller of tag and label, not their product: 0x40 / 255 is about 0.25, while
    // multiplying by 0.5 would give about 0.125.
    EXPECT_NEAR(chars[5].color.a, 0x40 / 255.0f, 1e-6);  // a fainter tag stays fainter

    auto* group = panel->AddComponent<CanvasGroup>();
    // The group's alpha does multiply: 0.5 x 0.5 = 0.25 on the first glyph.
    group->alpha = 0.5f;
    // Nothing here is blank or hidden, so glyph and character indices agree.
    std::vector<TextGlyph> glyphs = label->GetGlyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_NEAR(glyphs[0].color.a, 0.25f, 1e-6);
    EXPECT_TRUE(glyphs[2].IsSprite());
    EXPECT_EQ(glyphs[2].spriteName, "coin");
    EXPECT_FALSE(glyphs[0].IsSprite());
    // The label draws through its glyphs, not through a mesh of one sprite.
    EXPECT_TRUE(label->GetMesh().Empty());
}

TEST_F(TextComponentTest, TypewriterRevealsCharactersInPlace) {
    label->SetText("ab cd");
    EXPECT_EQ(label->VisibleCharacterCount(), 4);
    Vector2 dBefore = label->GetCharacterInfo()[4].bottomLeft;
    // The limit counts the space but the visible count does not, so going from 2 to 3 reveals
    // nothing new.
    std::vector<int> expected = {0, 1, 2, 2, 3, 4};
    for (int shown = 0; shown <= 5; ++shown) {
        label->maxVisibleCharacters = shown;
        EXPECT_EQ(label->VisibleCharacterCount(), expected[static_cast<size_t>(shown)]) << shown;
        // Blank and unrevealed characters produce no glyph.
        EXPECT_EQ(label->GetGlyphs().size(), static_cast<size_t>(expected[static_cast<size_t>(shown)]));
    }
    // Revealing must not shift the text: the "d" stands where it stood before any limit was set.
    EXPECT_EQ(label->GetCharacterInfo()[4].bottomLeft, dBefore);
}

TEST_F(TextComponentTest, LetterAnimationsMoveGlyphsButNotTheLayout) {
    label->SetText("AB");
    CharacterAnimation anim;
    anim.offset = {0, 30};
    anim.scale = 2;
    anim.alpha = 0.5f;
    label->SetCharacterAnimation(1, anim);
    label->SetCharacterAnimation(7, anim);  // out of range: ignored
    std::vector<TextGlyph> glyphs = label->GetGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // B's box (445.5, 975) .. (451, 985) doubles about its centre (448.25, 980), then rises 30.
    ExpectNear(glyphs[1].corners[0], {442.75, 1000});
    ExpectNear(glyphs[1].corners[2], {453.75, 1020});
    EXPECT_NEAR(glyphs[1].color.a, 0.5f, 1e-6);
    ExpectNear(glyphs[0].corners[0], {440, 975});
    // Only the drawn glyph moved; the layout still has the letter at -100 + 5.5.
    EXPECT_NEAR(label->GetCharacterInfo()[1].bottomLeft.x, -94.5, kTol);
    // New text drops the animations, even for an index that still exists: the scale of character 1
    // is back to 1.
    label->SetText("AC");
    EXPECT_EQ(label->GetCharacterAnimation(1).scale, 1);
}

TEST_F(TextComponentTest, PreferredSizeFeedsLayout) {
    label->margins = {1, 2, 3, 4};
    label->SetText("aaa bbb ccc");
    // Margins run left, top, right, bottom, so they add 1 + 3 = 4 to the width and 2 + 4 = 6 to
    // the height.
    EXPECT_NEAR(label->PreferredWidth(), 55.5 + 4, kTol);
    EXPECT_NEAR(label->PreferredHeight(), 12 + 6, kTol);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rect), 55.5 + 4, kTol);
    // Less the margins, 40 units remain for text; "ccc" wraps and two lines of 12 make 24.
    rect->SetSizeDelta({44, 50});
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(rect), 24 + 6, kTol);
    // The width passed in replaces the rect's own, so the text is back on one line.
    EXPECT_NEAR(label->GetPreferredValues(1000).y, 12 + 6, kTol);
}

TEST_F(TextComponentTest, InstalledMetricsReplaceTheDefaultAndFailuresFallBack) {
    // Every character is as wide as the font size, which makes its widths easy to tell from the
    // default ones.
    struct Mono final : FontMetrics {
        float Advance(char32_t, float size, bool) const override { return size; }
        float Ascent(float size) const override { return size; }
        float Descent(float) const override { return 0; }
        float LineHeight(float size) const override { return size; }
    };
    auto mono = std::make_shared<Mono>();
    // The provider is static and outlives this label, so the test has to clear it before it ends.
    // It answers in three ways: metrics for "Mono", an exception for "Broken" and null for other
    // names.
    Text::SetMetricsProvider([mono](std::string_view name) -> std::shared_ptr<const FontMetrics> {
        if (name == "Broken") throw std::runtime_error("no such face");
        return name == "Mono" ? mono : nullptr;
    });
    label->SetText("AB");
    EXPECT_NEAR(label->PreferredWidth(), 11, kTol);  // no answer for this font: default metrics
    label->font = "Mono";
    EXPECT_NEAR(label->PreferredWidth(), 20, kTol);
    EXPECT_NEAR(label->GetCharacterInfo()[1].bottomLeft.x, -90, kTol);

    ScopedLogCapture log;
    // The provider's exception must not reach the caller: the label falls back to the default
    // metrics and logs the error. The forced update lays the text out again, yet the log still
    // holds a single entry.
    label->font = "Broken";
    EXPECT_NEAR(label->GetCharacterInfo()[1].bottomLeft.x, -94.5, kTol);
    label->ForceMeshUpdate();
    EXPECT_EQ(log.Sink().Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("no such face", LogLevel::Error));
    // With the provider gone, "Mono" is just another name and the width drops from 20 to 11.
    Text::SetMetricsProvider(nullptr);
    label->font = "Mono";
    EXPECT_NEAR(label->PreferredWidth(), 11, kTol);
}

TEST_F(TextComponentTest, AChangedTextAsksTheLayoutToRebuild) {
    label->SetText("short");
    // Lets the first text settle, so that the rebuild checked below comes from the later change.
    world.Step();
    rect->SetSizeDelta({10, 10});
    // A fitter stand-in: the rebuild makes the label as wide as it asks to be.
    struct Fit final : Behaviour, ILayoutController {
        void SetLayoutHorizontal() override {
            auto* rt = static_cast<RectTransform*>(transform());
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, LayoutUtility::GetPreferredWidth(rt));
        }
        // Height is left alone; only the width is fitted.
        void SetLayoutVertical() override {}
    };
    labelObject->AddComponent<Fit>();
    // Nothing calls the fitter directly: the text change must request the rebuild and the next
    // step must run it.
    label->SetText("longer text");
    world.Step();
    // Ten letters and one space: 10 x 5.5 + 3 = 58, up from the 10 set above.
    EXPECT_NEAR(rect->Size().x, 11 * 5.5 - 2.5, kTol);
}

}  // namespace
}  // namespace Engine
