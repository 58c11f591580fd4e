/*
 * Checks the helpers for readable time spans, ordinals, tolerant parsing, colours, flight-path
 * control points, object handling and short time labels against exact expected values. The text
 * tests share a fixture whose world holds a localization manager, and its language field picks the
 * wording. The other tests stand alone and build a world just where they need objects, tweens or a
 * missing manager. Calculations are mostly checked through tables of input and expected result,
 * while deferred work such as tweens and child removal is checked by stepping the world and
 * looking again.
 */
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/Helpers.h"
#include "game/core/util/TimeSpanExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/Camera.h"

#include <gtest/gtest.h>

using Engine::TimeSpan;
using Util::Helpers;

namespace {

// A world with a LocalizationManager whose language the test sets.
class HelpersTest : public ::testing::Test {
protected:
    // The stored preferences are wiped before the manager is added, so nothing saved by an earlier
    // test is there when it starts.
    HelpersTest() {
        Engine::PlayerPrefs::DeleteAll();
        manager = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    }
    // Wipes the preferences again so that nothing a test stored reaches the next one. This body
    // runs before the members go, so the world still exists here.
    ~HelpersTest() override { Engine::PlayerPrefs::DeleteAll(); }

    // Declared first, so the world is ready before the constructor body creates the manager's
    // object in it, and it is destroyed after the log capture.
    Engine::World world;
    Engine::ScopedLogCapture log;
    Manager::LocalizationManager* manager = nullptr;
};

TEST_F(HelpersTest, ReadableStringsInEnglishAndTurkish) {
    struct Case {
        TimeSpan span;
        const char* english;
        const char* turkish;
    };
    // The size of the span picks the row: days and hours from one day, hours and minutes from one
    // hour, otherwise minutes and seconds padded to two digits. Smaller units are cut off, so 2 d
    // 3 h 5 min reads "2d 3h". Below zero each nonzero part carries its own sign: -65 s is -1 min
    // and -5 s, hence "-01:-05". MinValue has no positive counterpart in a two's complement tick
    // count, so taking the magnitude of the whole span first would overflow.
    const Case cases[] = {
        {TimeSpan(2, 3, 5, 0), "2d 3h", "2g 3s"},
        {TimeSpan(1, 0, 30, 0), "1d 0h", "1g 0s"},
        {TimeSpan(0, 5, 7, 0), "5h 7m", "5s 7d"},
        {TimeSpan(0, 1, 30, 0), "1h 30m", "1s 30d"},
        {TimeSpan(0, 0, 7, 5), "07:05", "07:05"},
        {TimeSpan(0, 0, 59, 59), "59:59", "59:59"},
        {TimeSpan(0, 0, 0, 0), "00:00", "00:00"},
        {TimeSpan::FromSeconds(-65), "-01:-05", "-01:-05"},
        // Exactly one day and exactly one hour open their rows, on both sides of zero; just
        // short of them reads in the row below.
        {TimeSpan(1, 0, 0, 0), "1d 0h", "1g 0s"},
        {TimeSpan(0, 1, 0, 0), "1h 0m", "1s 0d"},
        {TimeSpan(1, 0, 0, 0) - TimeSpan::FromSeconds(1), "23h 59m", "23s 59d"},
        {TimeSpan(0, 1, 0, 0) - TimeSpan::FromSeconds(1), "59:59", "59:59"},
        {-TimeSpan(1, 0, 0, 0), "-1d 0h", "-1g 0s"},
        {-TimeSpan(0, 1, 0, 0), "-1h 0m", "-1s 0d"},
        {-TimeSpan(0, 1, 30, 0), "-1h -30m", "-1s -30d"},
        {-TimeSpan(2, 3, 5, 0), "-2d -3h", "-2g -3s"},
        {TimeSpan::MinValue(), "-10675199d -2h", "-10675199g -2s"},
    };
    // The language is changed on the live manager between the two loops, so the helper has to look
    // it up on each call and not keep the first answer.
    manager->language = "en";
    for (const Case& c : cases) EXPECT_EQ(Helpers::ToReadableString(c.span), c.english) << c.english;
    manager->language = "tr";
    for (const Case& c : cases) EXPECT_EQ(Helpers::ToReadableString(c.span), c.turkish) << c.turkish;
}

TEST_F(HelpersTest, OrdinalSuffixes) {
    manager->language = "en";
    // 11, 12, 13, 111 and 112 take "th" in spite of their last digit, while 21, 22 and 101 follow
    // it. For -3 the suffix comes from the magnitude: in C++ -3 % 10 is -3, which a plain
    // comparison with 3 would miss.
    const std::pair<int, const char*> cases[] = {{1, "1st"},    {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                                                 {11, "11th"},  {12, "12th"},   {13, "13th"},   {21, "21st"},
                                                 {22, "22nd"},  {101, "101st"}, {111, "111th"}, {112, "112th"},
                                                 {0, "0th"},    {-3, "-3rd"}};
    for (auto [n, text] : cases) EXPECT_EQ(Helpers::DisplayWithOrdinalSuffix(n), text);
    // The Turkish form is the number and a full stop, so the exception for 112 plays no part here.
    manager->language = "tr";
    EXPECT_EQ(Helpers::DisplayWithOrdinalSuffix(3), "3.");
    EXPECT_EQ(Helpers::DisplayWithOrdinalSuffix(112), "112.");
    manager->language = "az";  // only "tr" counts as Turkish
    EXPECT_EQ(Helpers::DisplayWithOrdinalSuffix(3), "3rd");
}

TEST(HelpersWithoutLocalization, TextsFallBackToTheOtherLanguagesForms) {
    Engine::World world;
    // No manager exists in this world, so the helpers must cope with finding none. They then give
    // the same text as for "en".
    EXPECT_EQ(Helpers::ToReadableString(TimeSpan(2, 3, 5, 0)), "2d 3h");
    EXPECT_EQ(Helpers::DisplayWithOrdinalSuffix(2), "2nd");
}

TEST(HelpersParsing, TolerantNumberAndListParsing) {
    // Blank and non-numeric entries are skipped without ending the parse, and the order of the
    // rest is kept: "x" and the empty entry vanish, yet 7 is still read.
    EXPECT_EQ(Helpers::ParseIndices("3, 5,x,,7"), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(Helpers::ParseIndices("1,2,3"), (std::vector<int>{1, 2, 3}));
    // Spaces and a leading plus are accepted. 99999999999 does not fit an int and is dropped, not
    // clamped.
    EXPECT_EQ(Helpers::ParseIndices(" -4 ,+6,99999999999"), (std::vector<int>{-4, 6}));
    EXPECT_TRUE(Helpers::ParseIndices("").empty());
    EXPECT_TRUE(Helpers::ParseIndices("   \t").empty());

    EXPECT_EQ(Helpers::SecureParseInt("42"), std::pair(true, 42));
    EXPECT_EQ(Helpers::SecureParseInt(" -7 "), std::pair(true, -7));
    // The whole text must be a number, so "4.2" is not read as 4, and 2147483648 is one above the
    // largest int. A failure also yields 0, so callers need the flag to tell it from a real zero.
    for (const char* bad : {"", "4.2", "x1", "2147483648"}) EXPECT_EQ(Helpers::SecureParseInt(bad), std::pair(false, 0));
}

TEST(HelpersColour, LighterColourKeepsTheHueAtFullValue) {
    struct Case {
        Engine::Color in, out;
    };
    // The brightest channel is scaled to 1. For (0.2, 0.4, 0.2) the value is 0.4 and the
    // saturation 0.5; keeping that saturation at value 1 gives (0.5, 1, 0.5). Full red is already
    // at value 1, so halving its saturation is what makes it lighter. Black has no hue or
    // saturation and becomes white, a case where dividing by the value would fail. The result is
    // opaque even for the input with alpha 0.3.
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f, 0.3f}, {1.0f, 0.0f, 0.0f, 1}},       // dark: saturation kept
        {{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.5f, 1}},       // bright: saturation halved
        {{0.2f, 0.4f, 0.2f, 1.0f}, {0.5f, 1.0f, 0.5f, 1}},
        {{0.95f, 0.95f, 0.95f, 1.0f}, {1.0f, 1.0f, 1.0f, 1}},    // grey stays grey
        {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1}},
    };
    for (const Case& c : cases) {
        Engine::Color got = Helpers::GetLighterColor(c.in);
        EXPECT_NEAR(got.r, c.out.r, 1e-5);
        EXPECT_NEAR(got.g, c.out.g, 1e-5);
        EXPECT_NEAR(got.b, c.out.b, 1e-5);
        EXPECT_EQ(got.a, 1);
    }
}

TEST(HelpersPaths, ControlPointsOfTheFlightPaths) {
    Engine::Vector3 p{4, 2, 5}, t{0, 10, 1};
    // dx 4, dy 8, xm 0.
    Util::BezierControls bezier = Helpers::BezierPathControls(p, t);
    // c1 lies halfway in x, 0 + 4 / 2 = 2, at the start's height. The z of the control points is 0
    // although the ends have 5 and 1.
    EXPECT_EQ(bezier.c1, (Engine::Vector3{2, 2, 0}));
    EXPECT_EQ(bezier.c2, (Engine::Vector3{-1, 2, 0}));  // tx < x0: beyond the target; min(2, 14)
    // With the ends swapped the path runs to the right, so c2 overshoots on the other side: 4 +
    // 0.25 * 4 = 5.
    Util::BezierControls rightward = Helpers::BezierPathControls(t, p);
    EXPECT_EQ(rightward.c2, (Engine::Vector3{5, 6, 0}));  // tx + 0.25dx; min(10, 2 + 4)

    // Here c1 is the start itself with z flattened, and c2 is the middle in x at the target's
    // height.
    Util::BezierControls second = Helpers::BezierPath2Controls(p, t);
    EXPECT_EQ(second.c1, (Engine::Vector3{4, 2, 0}));
    EXPECT_EQ(second.c2, (Engine::Vector3{2, 10, 0}));

    // Both controls share one height, and each lies a quarter of dx inside its end: 4 - 1 = 3 and
    // 0 + 1 = 1.
    Util::BezierControls sameY = Helpers::BezierSameYAxisControls(p, t);
    EXPECT_EQ(sameY.c1, (Engine::Vector3{3, 8, 0}));
    EXPECT_EQ(sameY.c2, (Engine::Vector3{1, 8, 0}));
}

TEST(HelpersPaths, HalfCircleSidesAndTheDegenerateCase) {
    Engine::Vector3 p{1, 0, 0}, t{3, 0, 0};  // travel angle 0, midpoint x 2 (right half)
    auto cw = Helpers::HalfCircleControls(p, t, Util::HalfCirclePathDirection::Clockwise, 1);
    EXPECT_EQ(cw.c1, (Engine::Vector3{1, 1, 0}));  // k = 1 (half of |D|), n = (0, 1, 0)
    EXPECT_EQ(cw.c2, (Engine::Vector3{3, 1, 0}));
    // The other direction flips the offset to the opposite side, and the last argument scales it:
    // k = 1 times 2 puts both controls at y = -2.
    auto ccw = Helpers::HalfCircleControls(p, t, Util::HalfCirclePathDirection::Counterclockwise, 2);
    EXPECT_EQ(ccw.c1, (Engine::Vector3{1, -2, 0}));
    EXPECT_EQ(ccw.c2, (Engine::Vector3{3, -2, 0}));
    // Auto: clockwise unless exactly one of "angle >= 180" and "midpoint left of 0" holds.
    EXPECT_EQ(Helpers::HalfCircleControls(p, t, Util::HalfCirclePathDirection::Auto, 1).c1, cw.c1);
    // Swapping the ends keeps the curve bulging upwards, because the turn of the travel direction
    // and the change of side cancel out.
    EXPECT_EQ(Helpers::HalfCircleControls(t, p, Util::HalfCirclePathDirection::Auto, 1).c1,
              (Engine::Vector3{3, 1, 0}));  // angle 180: counterclockwise, n = (0, 1, 0) going left
    Engine::Vector3 l{-3, 0, 0}, r{-1, 0, 0};
    EXPECT_EQ(Helpers::HalfCircleControls(l, r, Util::HalfCirclePathDirection::Auto, 1).c1,
              (Engine::Vector3{-3, -1, 0}));  // left half: counterclockwise
    // Start and target coincide, so there is no direction to take a normal from. Normalizing the
    // zero vector would divide by zero; instead both controls collapse onto the point.
    auto same = Helpers::HalfCircleControls(p, p, Util::HalfCirclePathDirection::Auto, 3);
    EXPECT_EQ(same.c1, p);
    EXPECT_EQ(same.c2, p);
}

TEST(HelpersPaths, ATweenFliesTheObjectToItsTarget) {
    Engine::World world;
    auto* item = Engine::GameObject::Create("Coin");
    item->transform()->SetPosition({4, 2, 0});
    Engine::Tween tween = Helpers::DoPathBezier(item->transform(), {0, 10, 0}, 0.5f);
    ASSERT_TRUE(tween.IsActive());
    world.StepFor(0.25);
    Engine::Vector3 half = item->transform()->Position();
    // Halfway through the 0.5 s the test asks just that the object has left its start, so the
    // easing can change without breaking it. The next step takes the total to 0.55 s, past the
    // end.
    EXPECT_FALSE(half == (Engine::Vector3{4, 2, 0}));
    world.StepFor(0.3);
    Engine::Vector3 end = item->transform()->Position();
    EXPECT_NEAR(end.x, 0, 1e-4);
    EXPECT_NEAR(end.y, 10, 1e-4);

    auto* parent = Engine::GameObject::Create("Parent");
    // The parent's offset tells local from world coordinates: a tween that moved the child to
    // world x 2 would leave its local x at -98.
    parent->transform()->SetPosition({100, 0, 0});
    auto* child = Engine::GameObject::Create("Child", parent);
    Helpers::DoPathBezierLocalSameYAxis(child->transform(), {2, 2, 0}, 0.2f);
    world.StepFor(0.3);
    EXPECT_NEAR(child->transform()->localPosition.x, 2, 1e-4);
    EXPECT_NEAR(child->transform()->Position().x, 102, 1e-4);
}

TEST(HelpersObjects, ChildrenAreRemovedAtTheEndOfTheFrame) {
    Engine::World world;
    auto* parent = Engine::GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) Engine::GameObject::Create("Child", parent);
    Helpers::DeleteAllChildren(parent->transform());
    // The children still count until the frame ends, so code that refills the parent at once sees
    // old and new children together.
    EXPECT_EQ(parent->transform()->ChildCount(), 3u);
    world.Step();
    EXPECT_EQ(parent->transform()->ChildCount(), 0u);
}

TEST(HelpersObjects, ScreenRectangleToWorldSize) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", canvas);
    auto* rect = static_cast<Engine::RectTransform*>(panel->transform());
    rect->SetSizeDelta({540, 192});
    // This call must come before the camera is made: without one the helper logs an error and
    // returns a zero size.
    EXPECT_EQ(Helpers::ScreenToWorldSize(rect), (Engine::Vector2{}));
    EXPECT_TRUE(log.Contains("no main camera", Engine::LogLevel::Error));

    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    Engine::Camera* camera = cameraObject->AddComponent<Engine::Camera>();
    Engine::Vector2 size = Helpers::ScreenToWorldSize(rect);
    // The camera shows 2 * orthographicSize world units over the screen's pixel height.
    float unitsPerPixel = 2 * camera->orthographicSize / static_cast<float>(camera->pixelHeight());
    // Width and height use the same factor, taken from the screen's height. At 0.01 units per
    // pixel, for example, the panel would measure 5.4 by 1.92.
    EXPECT_NEAR(size.x, 540 * unitsPerPixel, 1e-3);
    EXPECT_NEAR(size.y, 192 * unitsPerPixel, 1e-3);
}

TEST(TimeSpanExtensionsTest, NearestUnitInEachLanguage) {
    struct Case {
        TimeSpan span;
        const char* code;
        const char* text;
    };
    // Just the largest nonzero unit is shown, cut off and not rounded: 1 d 23 h reads "1d". Codes
    // match in either case ("FR"), and the unknown "xx" gets "s" for seconds. Zero and negative
    // spans read "0sn" whatever the language. A letter means different units in different
    // languages, "d" being days in "en" but seconds in "id", so the text cannot be read back
    // without its code.
    const Case cases[] = {
        {TimeSpan(1, 23, 0, 0), "en", "1d"},  {TimeSpan(1, 23, 0, 0), "de", "1t"},
        {TimeSpan(2, 0, 0, 0), "FR", "2j"},   {TimeSpan(0, 5, 7, 0), "tr", "5s"},
        {TimeSpan(0, 5, 7, 0), "ro", "5o"},   {TimeSpan(0, 0, 7, 5), "tr", "7d"},
        {TimeSpan(0, 0, 7, 5), "hu", "7p"},   {TimeSpan(0, 0, 0, 45), "el", "45d"},
        {TimeSpan(0, 0, 0, 45), "id", "45d"}, {TimeSpan(0, 0, 0, 45), "xx", "45s"},
        {TimeSpan(0, 3, 0, 0), "kk", "3s"},   {TimeSpan(4, 0, 0, 0), "kk", "4k"},
        {TimeSpan(0, 0, 2, 0), "el", "2l"},   {TimeSpan(3, 0, 0, 0), "sq", "3h"},
        {TimeSpan(0, 0, 0, 0), "en", "0sn"},  {TimeSpan(0, 0, 0, 0), "de", "0sn"},
        {TimeSpan::FromSeconds(-30), "tr", "0sn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSpanExtensions::GetNearestTimeLocalizedString(c.span, c.code), c.text) << c.code << " " << c.text;
    // The calls for a single unit return the bare letter without a number, even for an empty first
    // argument.
    EXPECT_EQ(TimeSpanExtensions::GetDayLocalizedString({}, "it"), "g");
    EXPECT_EQ(TimeSpanExtensions::GetHourLocalizedString({}, "da"), "j");
    EXPECT_EQ(TimeSpanExtensions::GetMinuteLocalizedString({}, "tr"), "d");
    EXPECT_EQ(TimeSpanExtensions::GetSecondLocalizedString({}, "af"), "s");
}

}  // namespace
