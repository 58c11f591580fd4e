// The privacy button on the settings screen, at a phone and a tablet shape in both
// orientations: shown once consent is settled, inside the card, and a tap reopens the privacy
// choices (the consent form, or the own panel with its do-not-sell switch in a custom region).
// The frames are kept as build/<dir>/artifacts/settings-privacy-<w>x<h>.png.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/telemetry/consent/CustomGdpr.h"
#include "game/screens/settings/PrivacySettingsButton.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "game/telemetry/consent/TarvoGdprUtilities.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "tests/support/Artifacts.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

using Engine::PlayerPrefs;
using TarvoStudio::TarvoLibs::GDPR::PrivacySettingsButton;
using TarvoStudio::TarvoLibs::GDPR::TarvoGdprManager;

// Removes the decision, the region mark and the do-not-sell choice together. Any one left over
// could change which privacy screen the next test gets.
void ClearConsent() {
    PlayerPrefs::DeleteKey(Platform::ConsentService::kDecisionKey);
    PlayerPrefs::DeleteKey(TarvoStudio::TarvoLibs::GDPR::TarvoGdprUtilities::IsCustomGdprRegionKey);
    PlayerPrefs::DeleteKey(TarvoGdprManager::DO_NOT_SELL_KEY);
}

// Each test runs once for every screen size given at the end, with the pair holding width and
// height in pixels.
class SettingsPrivacyButton : public NavigationTest::NavigationScene, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The stored values are cleared and the size is set before the scene is built, so the layout
    // starts out at the tested shape and no earlier consent is found.
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        ClearConsent();
        std::tie(width, height) = GetParam();
        Engine::Screen::SetSize(width, height);
        NavigationScene::SetUp();
        Tarvo::Utilities::ThreadDispatcher::Init();
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("en");
    }
    void TearDown() override {
        // The renderer was given the font library, so it goes before the fonts that own it. Both
        // go before the base scene is torn down, and both are still null in a test that drew
        // nothing.
        renderer.reset();
        fonts.reset();
        ClearConsent();
        NavigationScene::TearDown();
    }
    // The consent gate as the main scene makes it, settled by `script`, then the settings
    // screen opened over the home screen.
    void OpenSettings(Platform::ConsentScript script) {
        // Script and latency have to be set before the gate's Init, which starts the consent flow.
        // With 0.2 seconds of latency, the 1.5 seconds run below leave ample time for it to settle
        // before the settings open.
        Platform::ConsentService::Instance().SetScript(script);
        Platform::ConsentService::Instance().SetLatency(0.2);
        auto* gate = Engine::GameObject::Create("TarvoGdprManager")->AddComponent<TarvoGdprManager>();
        // The gate gets its own panel here; the custom region test later finds it by name in the
        // scene.
        gate->customGdpr = Engine::Ref<TarvoStudio::TarvoLibs::GDPR::CustomGdpr>(
            TarvoStudio::TarvoLibs::GDPR::CreateCustomGdprPanel(nullptr));
        Engine::GameObject* object = Engine::GameObject::Create("SettingsScreenManager");
        ScreenManager::AddSettingsScreenManager(object);
        settings = object->GetComponent<ScreenManager::SettingsScreenManager>();
        gate->Init([] {});
        RunFor(1.5);
        settings->OpenScreen();
        RunFor(1.0);
        // Looked up only after the screen has opened, and checked for null by the tests before
        // use.
        button = PrivacySettingsButton::Find();
    }

    int width = 0;
    int height = 0;
    ScreenManager::SettingsScreenManager* settings = nullptr;
    PrivacySettingsButton* button = nullptr;
    // Held by value and declared before the renderer that draws through it, so it is destroyed
    // after it.
    Engine::SoftwareRenderer software;
    std::unique_ptr<TestSupport::ScreenshotFonts> fonts;
    std::unique_ptr<Engine::FrameRenderer> renderer;
};

}  // namespace

// Checks the place of the button before its action: on screen, clear of the share button, and
// opening the consent form when tapped. A frame is saved in between for looking at.
TEST_P(SettingsPrivacyButton, ShowsOnTheSettingsCardAndOpensTheConsentForm) {
    OpenSettings(Platform::ConsentScript::Obtained);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy());
    Engine::Text* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true);
    EXPECT_EQ(label->GetText(), "Privacy Settings");
    // Inside the screen, and below the share button without touching it.
    const Engine::Vector2 centre = PointerTaps::Centre(button->gameObject());
    EXPECT_GT(centre.x, 0);
    EXPECT_LT(centre.x, width);
    EXPECT_GT(centre.y, 0);
    EXPECT_LT(centre.y, height);
    Engine::GameObject* share = settings->shareButton.Get()->gameObject();
    auto shareCorners = static_cast<Engine::RectTransform*>(share->transform())->GetWorldCorners();
    auto ownCorners = static_cast<Engine::RectTransform*>(button->gameObject()->transform())->GetWorldCorners();
    // World corners start at the bottom left and go clockwise, so 1 is the button's top left and 0
    // the share button's bottom left. With y pointing up, the button's top may touch the share
    // button's bottom edge but not pass it.
    EXPECT_LE(ownCorners[1].y, shareCorners[0].y) << "below the share button";

    fonts = std::make_unique<TestSupport::ScreenshotFonts>();
    ASSERT_TRUE(fonts->Library()) << "Noto fonts must be installed (scripts/setup)";
    renderer = std::make_unique<Engine::FrameRenderer>(software, fonts->Library());
    // One more frame brings the scene up to date before it is drawn. The size is part of the
    // picture's name, as in settings-privacy-720x1280.png, so the runs do not overwrite one
    // another.
    world.Step(NavigationTest::kFrame);
    EXPECT_TRUE(renderer->SaveFrame(
        (TestSupport::Artifacts() / ("settings-privacy-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));

    PointerTaps::Tap(world, centre);
    EXPECT_NE(Platform::ConsentService::Instance().Form(), nullptr) << "the consent SDK's privacy options";
}

TEST_P(SettingsPrivacyButton, InACustomRegionOpensTheOwnPanelWithItsDoNotSellSwitch) {
    // The region mark must be stored before the consent flow starts in OpenSettings. SetUp has
    // already cleared the preferences, so this is the only thing set.
    PlayerPrefs::SetInt(TarvoStudio::TarvoLibs::GDPR::TarvoGdprUtilities::IsCustomGdprRegionKey, 1);
    // The consent service itself asks for nothing here; the button shows because of the region,
    // and its tap leads to the game's own panel.
    OpenSettings(Platform::ConsentScript::NotRequired);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy());
    PointerTaps::Tap(world, PointerTaps::Centre(button->gameObject()));
    RunFor(0.5);
    Engine::GameObject* panel = Engine::GameObject::Find("CustomGdpr");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    Engine::GameObject* doNotSell = Engine::GameObject::Find("CustomGdpr/Card/DoNotSellSwitch");
    ASSERT_NE(doNotSell, nullptr);
    PointerTaps::Tap(world, PointerTaps::Centre(doNotSell));
    // The key was cleared in SetUp and the fallback is 0, so a 1 can only come from the tap on the
    // switch, stored at once without closing the panel.
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoGdprManager::DO_NOT_SELL_KEY, 0), 1);
}

// A phone and a tablet, portrait and landscape.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SettingsPrivacyButton,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1536, 2048}, std::pair{2048, 1536}));
