/*
 * Checks the consent panel and its texts by running them in the engine: a scoped locale picks the
 * system language, a stored preference picks the switch position, and simulated taps drive the
 * rest. The first test calls the text look-ups directly, while the second follows one panel from
 * opening to accepting. The locale and the stored switch have to be in place before the panel
 * opens, because the test expects both to show after the first step.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/consent/CustomGdpr.h"
#include "game/telemetry/consent/CustomGdprTexts.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/telemetry/consent/PointerTaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
using namespace TarvoStudio::TarvoLibs::GDPR;
using Engine::GameObject;
using Engine::PlayerPrefs;

// Sets the system locale for one test.
struct ScopedLocale {
    // By POSIX rules LC_ALL and LC_MESSAGES outrank LANG, so they are removed first; a value set
    // on the machine running the tests would otherwise win over lang.
    explicit ScopedLocale(const char* lang) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", lang, 1);
    }
    // LANG is removed rather than put back to an earlier value, and the two LC_ variables stay
    // unset as well.
    ~ScopedLocale() { ::unsetenv("LANG"); }
};

using PointerTaps::Centre;
using PointerTaps::Tap;

TEST(CustomGdprTexts, PanelFollowsTheSystemLanguageAndTheButtonTheGameLanguage) {
    ScopedLocale locale("fr_FR.UTF-8");
    EXPECT_EQ(SystemLanguageCode(), "fr");
    EXPECT_EQ(CustomGdprTexts::ForSystemLanguage(SystemLanguageCode()).header, "Bienvenue !");
    // A language code without texts of its own falls back to the English ones.
    EXPECT_EQ(CustomGdprTexts::ForSystemLanguage("xx").accept, "ACCEPT AND CONTINUE");
    EXPECT_EQ(PrivacySettingsLabel("en"), "Privacy Settings");
    EXPECT_EQ(PrivacySettingsLabel("ja"), "プライバシー設定");
    EXPECT_EQ(PrivacySettingsLabel("DE"), "Privacy Settings");  // exact codes only
    // The first argument goes into the terms link and the second into the privacy link, so
    // swapping them would send players to the wrong page.
    std::string description = CustomGdprTexts::ForSystemLanguage("de").Description("https://h/terms.html", "https://h/privacy.html");
    EXPECT_EQ(description,
              "Indem du auf „Akzeptieren und fortfahren“ tippst, bestätigst du, dass du unsere "
              "<link=\"https://h/terms.html\"><color=#E54C5D>Nutzungsbedingungen</color></link> und "
              "<link=\"https://h/privacy.html\"><color=#E54C5D>Datenschutzerklärung</color></link> akzeptierst.");
}

TEST(CustomGdprTest, OpensLocalizedWithTheStoredSwitchAndTheLinksOpenTheirPages) {
    ScopedLocale locale("es_ES.UTF-8");
    PlayerPrefs::SetInt(TarvoGdprManager::DO_NOT_SELL_KEY, 1);
    Engine::World world;
    CustomGdpr* panel = CreateCustomGdprPanel(nullptr);
    panel->Open();
    world.Step();
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->headerText->GetText(), "¡Te damos la bienvenida!");
    EXPECT_EQ(panel->acceptText->GetText(), "ACEPTAR Y CONTINUAR");

    // The stored flag turned the switch on: the on track and the mirrored knob.
    GameObject* switchObject = GameObject::Find("CustomGdpr/Card/DoNotSellSwitch");
    ASSERT_NE(switchObject, nullptr);
    EXPECT_EQ(switchObject->GetComponent<Engine::Image>()->sprite, "Consent/SwitchOn.svg");
    auto* knob = static_cast<Engine::RectTransform*>(switchObject->transform()->Find("Knob"));
    EXPECT_EQ(knob->AnchoredPosition().x, 40);
    // One tap flips both the stored flag, 1 to 0, and the knob, x 40 to -40.
    Tap(world, Centre(switchObject));
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoGdprManager::DO_NOT_SELL_KEY, -1), 0);
    EXPECT_EQ(knob->AnchoredPosition().x, -40);

    // The description's links open their pages; the text between them does nothing.
    Engine::Text* description = panel->descriptionText.Get();
    std::string opened;
    world.App().urlOpener = [&opened](const std::string& url) { opened = url; };
    bool foundLink = false;
    // Looks for the first character whose centre lies on a link. Corners 0 and 2 are opposite each
    // other, so their average is the centre, and the bound of 200 ends the search when there is no
    // link.
    for (int i = 0; i < 200 && !foundLink; ++i) {
        auto corners = description->GetCharacterWorldCorners(i);
        Engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        if (description->FindIntersectingLink(at).empty()) continue;
        Tap(world, at);
        foundLink = true;
    }
    EXPECT_TRUE(foundLink);
    // The terms link comes first in the text, so it is the one the scan meets.
    EXPECT_EQ(opened, "https://qorvendalix.com/terms.html");

    Tap(world, Centre(panel->acceptButton->gameObject()));
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    PlayerPrefs::DeleteKey(TarvoGdprManager::DO_NOT_SELL_KEY);
}

}  // namespace
