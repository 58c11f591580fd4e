// The privacy button alone: it shows once consent is settled where a privacy screen applies,
// and its label follows the game's language.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/screens/settings/PrivacySettingsButton.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/telemetry/consent/PointerTaps.h"

#include <gtest/gtest.h>

namespace {
using namespace TarvoStudio::TarvoLibs::GDPR;
using Engine::GameObject;
using Engine::PlayerPrefs;
using PointerTaps::Centre;
using PointerTaps::Tap;

// Runs the button through one consent flow that ends with a privacy screen and one that fails,
// each in a fresh world.
TEST(PrivacySettingsButtonTest, ShowsOnlyWhenAPrivacyScreenAppliesAndFollowsTheGameLanguage) {
    struct Case {
        Platform::ConsentScript script;
        bool shown;
    };
    for (Case c : {Case{Platform::ConsentScript::Obtained, true}, Case{Platform::ConsentScript::Fail, false}}) {
        // The decision is kept in the stored preferences and would outlast the world, letting the
        // first case settle the second.
        PlayerPrefs::DeleteKey(Platform::ConsentService::kDecisionKey);
        Engine::World world;
        Tarvo::Utilities::ThreadDispatcher::Init();
        // Created inactive so that the language is already Japanese when the manager wakes; the
        // label is expected in it from the start.
        GameObject* loc = GameObject::Create("LocalizationManager", nullptr, false);
        loc->AddComponent<Manager::LocalizationManager>()->language = "ja";
        loc->SetActive(true);
        Platform::ConsentService::Instance().SetScript(c.script);
        GameObject* canvas = GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        PrivacySettingsButton* button = CreatePrivacySettingsButton(canvas);
        EXPECT_FALSE(button->gameObject()->ActiveSelf());
        // The argument includes inactive objects. The button is hidden at this point, so its label
        // would not be found otherwise.
        Engine::Text* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true);
        EXPECT_EQ(label->GetText(), "プライバシー設定");
        // Consent settles over time, so the button can change only after the world has run on.
        TarvoGdprManager::Instance().Init([] {});
        world.StepFor(1.5);
        EXPECT_EQ(button->gameObject()->ActiveSelf(), c.shown);

        Manager::LocalizationManager::instance()->ChangeLanguage("de");
        // This is checked in the failed case too: the label follows the language even while the
        // button is hidden.
        EXPECT_EQ(label->GetText(), "Datenschutzeinstellungen");
        if (c.shown) {
            Tap(world, Centre(button->gameObject()));  // Default: the SDK's privacy options form
            EXPECT_NE(Platform::ConsentService::Instance().Form(), nullptr);
        }
    }
    PlayerPrefs::DeleteKey(Platform::ConsentService::kDecisionKey);
}

}  // namespace
