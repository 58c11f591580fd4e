// The screens' hooks: the navigation's neighbours (home, the level end, the currency bar's
// buttons, the confirm and no-internet popups), the sound setting and the music, the rate popup
// on the level end's queue, home's tutorials and crown, and the section the economy completes.

#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/core/data/EconomyController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/util/PushNotificationAvailability.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/language/LanguageHelper.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/level_end/RatePopUp.h"
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"
#include "game/screens/settings/InfoPopUpScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "platform/system/SystemShell.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {
namespace {

using Manager::MainScreenManager;
using ScreenManager::ButtonsScreenManager;
using ScreenManager::CheckInternetConnectionScreenManager;
using ScreenManager::InfoPopUpScreenManager;
using ScreenManager::LevelEndScreenManager;

}  // namespace

void WireScreens() {
    // A stored language the game does not have gives way to the one the language screen detects.
    Manager::LocalizationManager::DeviceLanguage() = [] { return ScreenManager::LanguageHelper::GetDeviceLanguage(); };
    Manager::ScreenNeighbours& n = Manager::Neighbours();
    n.hideHomeScreen = [] { MainScreenManager::instance()->HideScreen(); };
    n.showHomeScreen = [] { MainScreenManager::instance()->ShowScreen(); };
    n.showHomeScreenAsync = [] { return MainScreenManager::instance()->ShowScreenAsync(); };
    n.hideLevelEndScreen = [] { LevelEndScreenManager::instance()->HideScreen(); };
    n.showLevelEndScreen = [] { LevelEndScreenManager::instance()->ShowScreen(); };
    // A scene without the currency bar (some tests build one) simply has no buttons to move.
    auto onBar = [](void (ButtonsScreenManager::*action)()) {
        return [action] {
            if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) (bar->*action)();
        };
    };
    // The home screen shows and hides its buttons through the button layer, which raises the
    // events the home's event and offer buttons follow.
    MainScreenManager::Services& home = MainScreenManager::Hooks();
    home.showMainScreenButtons = [](bool fromAppStart) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->ShowMainScreenButtons(fromAppStart);
        else if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(true);
    };
    home.hideMainScreenButtons = [] {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->HideMainScreenButtons();
        else if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(false);
    };
    ButtonsScreenManager::Services& layer = ButtonsScreenManager::Hooks();
    layer.showHomeButtons = [] {
        if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(true);
    };
    layer.hideHomeButtons = [] {
        if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(false);
    };
    n.hideLevelEndButtons = onBar(&ButtonsScreenManager::HideLevelEndButtons);
    n.showLevelEndButtons = onBar(&ButtonsScreenManager::ShowLevelEndButtons);
    n.hideShopButtons = onBar(&ButtonsScreenManager::HideShopButtons);
    n.showShopButtons = onBar(&ButtonsScreenManager::ShowShopButtons);
    n.disableShopButtons = onBar(&ButtonsScreenManager::DisableShopButtons);
    n.enableShopButtons = onBar(&ButtonsScreenManager::EnableShopButtons);
    n.openConfirmPopUp = [](std::string text, std::string yes, std::string no, std::function<void()> onYes) {
        InfoPopUpScreenManager::instance()->OpenConfirmPopUp(std::move(text), std::move(yes), std::move(no),
                                                             std::move(onYes));
    };
    n.openNoInternetPopUp = [] { CheckInternetConnectionScreenManager::instance()->OpenScreen(); };
    n.closeNoInternetPopUp = [] { CheckInternetConnectionScreenManager::instance()->CloseScreen(); };

    // The settings screen holds the sound setting and the background music. Before it is made
    // the stored setting holds, on when none is stored, as the screen reads it.
    SoundManager::Services().sound = [] {
        using ScreenManager::SettingsScreenManager;
        if (SettingsScreenManager* settings = SettingsScreenManager::instance().Get()) return settings->Sound;
        return Engine::PlayerPrefs::GetInt(SettingsScreenManager::kSoundPrefKey, 1) == 1;
    };
    SoundManager::Services().backgroundMusicController = []() -> BackgroundMusicController* {
        ScreenManager::SettingsScreenManager* settings = ScreenManager::SettingsScreenManager::instance().Get();
        return settings ? settings->backgroundMusicController.Get() : nullptr;
    };
    PushNotificationAvailability::SetPlatformQuery([] { return Platform::SystemShell::Instance().NotificationsAllowed(); });
    // The rate popup at its level ends, on the level-end popup queue.
    auto& levelEnd = LevelEndScreenManager::Hooks();
    levelEnd.isRateLevel = &ScreenManager::RatePopUp::IsLevelAskRateLevel;
    levelEnd.openRatePopup = []() -> Engine::Task<bool> {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return Engine::Tasks::FromResult(false);
        Engine::Action onClose = Engine::Action::Named(popups, "OnPopupClosed", [] {
            if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) queue->OnPopupClosed();
        });
        return popups->OpenPopup(Manager::MenuType::RatePopUp, onClose);
    };
    // The home screen's one-time tutorials on the tutorial overlay.
    auto& homeButtons = Booster::HomeServices();
    homeButtons.activateTutorialPanel = [] {
        if (auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get()) tutorial->ActivateTutorialPanel();
    };
    homeButtons.openTutorialForButtonForceClick = [](Engine::Button* button, const std::string& text) {
        auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        if (tutorial && button)
            tutorial->OpenTutorialForButtonForceClick(static_cast<Engine::RectTransform*>(button->transform()), text, 0);
    };
    homeButtons.openTutorialForButton = [](Engine::Button* button, const std::string& text, float delay) {
        auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        if (tutorial && button)
            tutorial->OpenTutorialForButton(static_cast<Engine::RectTransform*>(button->transform()), text, delay);
    };
    // The home buttons' crown: the current season's picture of the milestone reached.
    Booster::HomeServices().profileCrownSprite = [](int index) {
        return Tournament::CrownSpriteHolder::GetProfileCrownSpriteByCrownPoint(index).value_or("");
    };

    Lexora::Economy::EconomyController::Services().sectionCompleted = [] {
        return &LevelEndScreenManager::OnSectionCompleted();
    };
}

}  // namespace Game
