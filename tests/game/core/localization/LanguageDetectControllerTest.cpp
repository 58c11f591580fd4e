/*
 * Tests how a stored language code becomes the selected locale at start-up, and how a tap on a
 * link in the consent text opens its address. The detector reads the stored code when it wakes,
 * waits some frames for the localization system, selects a locale and then raises LocaleIsReady. A
 * stored language and at least one locale are both needed, otherwise the event never comes.
 * Languages must therefore be stored before MakeDetector is called.
 */
#include "game/core/localization/GdprTermsAndPrivacyLinkScript.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationSettings.h"
#include "game/core/localization/LocalizedSprite.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <gtest/gtest.h>

namespace {

class LanguageDetectControllerTest : public ::testing::Test {
protected:
    // A constructor body runs after the members are built and a destructor body before they are
    // destroyed, so the store is emptied both times while the world exists.
    LanguageDetectControllerTest() { Engine::PlayerPrefs::DeleteAll(); }
    ~LanguageDetectControllerTest() override { Engine::PlayerPrefs::DeleteAll(); }

    // Made inactive first so the editor fields are set before it wakes.
    LanguageDetectController* MakeDetector(bool withTitle) {
        auto* go = Engine::GameObject::Create("LanguageDetectController", nullptr, false);
        auto* detector = go->AddComponent<LanguageDetectController>();
        // Without a title the picture fields stay unset, which makes the detector log its
        // missing-sprite warning.
        if (withTitle) {
            auto* title = Engine::GameObject::CreateWith<Engine::RectTransform>("Title");
            detector->GameTitle = title->AddComponent<Engine::Image>();
            detector->localizedTitle = title->AddComponent<Lexora::LocalizedSprite>();
            detector->localizedTitle->target = detector->GameTitle;
            // Only two of the locales have a picture of their own.
            detector->localizedTitle->spritesByLocale = {{"en", "Title/en"}, {"tr", "Title/tr"}};
            detector->localizedTitle->fallbackSprite = "Title/en";
        }
        // Subscribed before the object is activated, so an event raised while it wakes would be
        // counted too. The token moves into the fixture and is held until the test ends.
        auto token = LanguageDetectController::LocaleIsReady().Subscribe([this] { ++readyCalls; });
        tokens.push_back(std::move(token));
        go->SetActive(true);
        return detector;
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    int readyCalls = 0;
    // Declared last and so destroyed first, before the counter that the subscribed lambdas write
    // to and before the world.
    std::vector<Engine::EventToken> tokens;
};

TEST_F(LanguageDetectControllerTest, WithoutAStoredLanguageTheLocaleIsNeverReady) {
    LanguageDetectController* detector = MakeDetector(true);
    EXPECT_FALSE(LanguageDetectController::IsLanguageSet());
    EXPECT_EQ(LanguageDetectController::GetSavedLanguage(), "");
    // The title is made fully transparent on waking, and it is the locale's arrival that fades it
    // in.
    EXPECT_EQ(detector->GameTitle->color.a, 0);
    world.StepFrames(10);
    // Ten frames are well beyond the two after which a stored language is ready in the next test.
    EXPECT_FALSE(LanguageDetectController::IsLocaleReady());
    EXPECT_EQ(readyCalls, 0);
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale(), nullptr);
}

TEST_F(LanguageDetectControllerTest, AStoredLanguageSelectsItsLocaleOnceTheSystemIsReady) {
    LanguageDetectController::SetLanguage("tr");
    LanguageDetectController* detector = MakeDetector(true);
    // Readiness needs frames to pass, so it is still false right after waking even though a
    // language is stored.
    EXPECT_FALSE(LanguageDetectController::IsLocaleReady());
    world.StepFrames(2);
    EXPECT_TRUE(LanguageDetectController::IsLocaleReady());
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale()->code, "tr");
    EXPECT_TRUE(log.Contains("Available locales: en,tr,es,de,"));
    // The title takes the locale's picture and fades in over a quarter of a second.
    EXPECT_EQ(detector->GameTitle->sprite, "Title/tr");
    // Slightly longer than the fade, so the alpha has reached its end value.
    world.StepFor(0.3);
    EXPECT_FLOAT_EQ(detector->GameTitle->color.a, 1);
}

TEST_F(LanguageDetectControllerTest, AStoredCodeWithoutALocaleSelectsTheFirstAndIsStillReady) {
    LanguageDetectController::SetLanguage("zz");
    MakeDetector(false);
    // The warning comes while the detector wakes, before any frame has run, and does not stop the
    // start-up.
    EXPECT_TRUE(log.Contains(LanguageDetectController::kTitleSpriteMissingWarning, Engine::LogLevel::Warning));
    world.StepFrames(2);
    EXPECT_EQ(readyCalls, 1);
    // The code zz matches nothing, so the first entry of the available list, en, is taken.
    EXPECT_EQ(Lexora::LocalizationSettings::SelectedLocale()->code, "en");
}

TEST_F(LanguageDetectControllerTest, WithNoLocaleAtAllTheStartUpEndsWithoutReadiness) {
    // Emptied before the detector wakes. The fallback to the first locale then has nothing to
    // pick, so the stored tr leads to no selection and no event.
    Lexora::LocalizationSettings::SetAvailableLocales({});
    LanguageDetectController::SetLanguage("tr");
    MakeDetector(false);
    world.StepFrames(3);
    EXPECT_FALSE(LanguageDetectController::IsLocaleReady());
    EXPECT_EQ(readyCalls, 0);
}

// A consent text on a 1080 x 1920 overlay canvas, so screen and world points agree.
TEST(GdprTermsAndPrivacyLinkScript, ATapOnALinkOpensItsAddressAndATapBesideOpensNothing) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Consent", canvas);
    static_cast<Engine::RectTransform*>(label->transform())->SetSizeDelta({400, 60});
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 10;
    // Character indices count only what is shown, not the tags: in "read the terms first" the link
    // covers indices 9 to 13.
    text->SetText("read the <link=\"https://example.org/terms\">terms</link> first");
    auto* script = label->AddComponent<GdprTermsAndPrivacyLinkScript>();

    // The centre of a character is the midpoint between two opposite corners of its box, which
    // keeps the tap away from the neighbouring letters.
    auto centre = [&](int index) {
        auto c = text->GetCharacterWorldCorners(index);
        return Engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    Engine::PointerEventData tap;
    tap.position = centre(10);  // the "e" of "terms"
    // The handler is called directly, so the position in the event is all that decides which
    // character was hit.
    script->OnPointerClick(tap);
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), "https://example.org/terms");

    tap.position = centre(1);  // in "read"
    script->OnPointerClick(tap);
    // The count stays at 1, so the second tap opened nothing.
    EXPECT_EQ(Engine::Application::OpenedUrls().size(), 1u);
    // An index of -1 stands for no link under the tap; degeri is Turkish for its value.
    EXPECT_TRUE(log.Contains("-1 degeri "));
}

}  // namespace
