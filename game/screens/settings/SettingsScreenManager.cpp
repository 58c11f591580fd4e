/*
 * Runs the settings screen: it loads and stores the player's switches, applies them to music,
 * sound, haptics and notifications, and offers mail, share, language and version lines. The
 * builder makes the canvas and hands its parts to the manager; Awake loads the stored values and
 * wires the buttons, Start hides the canvas, and one frame later the sound states are applied. A
 * tap on a toggle flips the stored value, applies it and then redraws the button from the field.
 * Opening and closing run as coroutines around fades of one canvas group and share open_, which
 * tells a finishing close whether the screen was opened again.
 */
#include "game/screens/settings/SettingsScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/SpritePreload.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/PushNotificationAvailability.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/notifications/NotificationManager.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "game/screens/settings/PrivacySettingsButton.h"
#include "platform/system/SystemShell.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>

namespace ScreenManager {
namespace {

using Engine::GameObject;
using Engine::PlayerPrefs;

// The canvas is built with this order. Awake remembers it, opening raises the canvas to TopOrder,
// and the end of the closing fade puts the remembered value back.
constexpr int kInitialSortingOrder = 2;

// Used for both the push and the removal, so the two describe the same back entry.
Manager::BackAction CloseAction(SettingsScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &SettingsScreenManager::CloseScreen, "CloseScreen");
}

// Without a localization manager the key itself is returned, so a caller still gets a text to
// show.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

// Also false when there is no UIManager, so callers need no check of their own.
bool ActiveMenuIs(Manager::MenuType type) {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->ActiveMenu() == type;
}

// The look of one toggle; `fadeBackground` fades the background instead of the icon.
void SetToggleLook(Engine::Image* background, Engine::Image* icon, bool on, const std::string& bgOn,
                   const std::string& bgOff, const std::string& iconOn, const std::string& iconOff, bool fadeBackground) {
    const float target = on ? 1.f : SettingsScreenManager::kOffOpacity;
    if (background) background->sprite = on ? bgOn : bgOff;
    if (icon) icon->sprite = on ? iconOn : iconOff;
    // One image carries the fade and the other just changes its sprite. An unset image is skipped.
    Engine::Image* faded = fadeBackground ? background : icon;
    if (!faded) return;
    // Stops the fade of an earlier tap; otherwise two quick taps would leave two fades pulling the
    // same alpha towards 1 and kOffOpacity.
    Engine::TweenManager::Kill(faded);
    (void)Engine::TweenFade(faded, target, SettingsScreenManager::kToggleFadeSeconds);
}

// A button reference that was not set is passed over, so a screen built without that button still
// works.
void Bind(const Engine::Ref<Engine::Button>& button, SettingsScreenManager* owner, void (SettingsScreenManager::*method)(),
          const char* name) {
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Named(owner, name, [owner, method] {
        (owner->*method)();
    }));
}

}  // namespace

const SettingsScreenManager::SupportSettings& SettingsScreenManager::Support() {
    // The lambda runs once, at the first call, and the result is kept for the life of the program.
    // A later change of the resource is not picked up.
    static const SupportSettings settings = [] {
        SupportSettings s{"support@lexora.example", "https://lexora.example/get"};
        try {
            const std::optional<std::string> text = Engine::Resources::LoadText("settings/support.json");
            // A missing file is not an error: the built-in values stand. Text that does not parse
            // throws and is logged, with the same result.
            if (!text) return s;
            const nlohmann::json json = nlohmann::json::parse(*text);
            // The two keys are independent. If one is absent or not a string, it keeps its
            // built-in value while the other is still taken from the file.
            if (json.contains("supportMail") && json["supportMail"].is_string()) s.mailAddress = json["supportMail"];
            if (json.contains("shareLink") && json["shareLink"].is_string()) s.shareLink = json["shareLink"];
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("settings/support.json: ") + e.what());
        }
        return s;
    }();
    return settings;
}

// Loads the stored switches into the fields and connects the buttons. It reads the references the
// builder sets, so those must be in place before it runs.
void SettingsScreenManager::Awake() {
    SingletonBehaviour::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        canvas_ = group->gameObject()->GetComponent<Engine::Canvas>();
        // Taken here because OpenRoutine later overwrites the canvas's own order.
        if (Engine::Canvas* c = canvas_.Get()) canvasSortingOrder_ = c->sortingOrder;
    }
    // On a first run music starts off and sound starts on. The default is written to the
    // preferences too, so later reads find a value.
    if (!PlayerPrefs::HasKey(kMusicPrefKey)) PlayerPrefs::SetInt(kMusicPrefKey, 0);
    Music = PlayerPrefs::GetInt(kMusicPrefKey) == 1;
    if (!PlayerPrefs::HasKey(kSoundPrefKey)) PlayerPrefs::SetInt(kSoundPrefKey, 1);
    Sound = PlayerPrefs::GetInt(kSoundPrefKey) == 1;

    // Haptic feedback is off for the whole game; nothing shows its toggle.
    if (Engine::Button* haptic = hapticButton.Get()) haptic->gameObject()->SetActive(false);
    Engine::Haptics::SetHapticsActive(false);

    ReadNotificationState();

    if (Engine::Text* version = versionText.Get())
        if (Engine::Button* tap = version->gameObject()->GetComponent<Engine::Button>())
            tap->onClick.AddListener(Engine::Action::Named(this, "ShowNetworkInfo", [this] { ShowNetworkInfo(); }));

    Bind(OpenButton, this, &SettingsScreenManager::OpenScreen, "OpenScreen");
    Bind(closeButton, this, &SettingsScreenManager::CloseScreen, "CloseScreen");
    Bind(musicButton, this, &SettingsScreenManager::OnClickMusicButton, "OnClickMusicButton");
    Bind(soundButton, this, &SettingsScreenManager::OnClickSoundButton, "OnClickSoundButton");
    Bind(hapticButton, this, &SettingsScreenManager::OnClickHapticButton, "OnClickHapticButton");
    Bind(notificationButton, this, &SettingsScreenManager::OnClickNotificationButton, "OnClickNotificationButton");
    Bind(mailButton, this, &SettingsScreenManager::SendMail, "SendMail");
    Bind(shareButton, this, &SettingsScreenManager::ShareAppURL, "ShareAppURL");
    if (Engine::Button* language = languageButton.Get()) {
        Engine::Ref<SettingsScreenManager> self(this);
        // The language screen gets ShowScreen as its close action, which fades this screen back
        // in. The listener holds a Ref because that close comes later, when the manager may be
        // gone.
        language->onClick.AddListener(Engine::Action::Named(this, "OpenLanguageScreen", [self] {
            LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
            if (!layouts || !self) return;
            Engine::Action onClose = Engine::Action::Named(self.Get(), "ShowScreen", [self] {
                Engine::Log::Info(kShowSettingsLog);
                if (SettingsScreenManager* settings = self.Get()) settings->ShowScreen();
            });
            // OpenScreen returns a task. A click handler cannot wait for it, so it is left to run
            // by itself.
            Engine::Tasks::Forget(layouts->OpenScreen(Manager::MenuType::SelectLanguageScreen, onClose));
        }));
    }
}

void SettingsScreenManager::Start() {
    // The privacy button asks the consent gate to settle: it comes to life once every manager
    // of the scene exists, so the gate is the scene's own.
    if (GameObject* privacy = privacyButton.Get(); privacy && !privacy->GetComponent<TarvoStudio::TarvoLibs::GDPR::PrivacySettingsButton>())
        privacy->AddComponent<TarvoStudio::TarvoLibs::GDPR::PrivacySettingsButton>();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        // If the group sat on the manager's own object, switching it off would switch off the
        // manager as well, with the coroutine started below. In that case alpha 0 and the blocked
        // input do the hiding.
        if (group->gameObject() != gameObject()) group->gameObject()->SetActive(false);
    }
    StartCoroutine(ApplyStoredSoundStates());
}

// Applies the stored music and sound values once at start. The wait of one frame gives the other
// objects of the scene time to come up before they are told.
Engine::Routine SettingsScreenManager::ApplyStoredSoundStates() {
    co_await Engine::NextFrame{};
    OnMusicChanged();
    OnSoundChanged();
}

// Brings the field in line with the system permission and the stored choice. Without permission
// the field is false but the stored value is left as it is: a stored 1 shows as off now and as on
// again once permission is given. With permission and nothing stored yet, the choice becomes 1.
void SettingsScreenManager::ReadNotificationState() {
    if (PushNotificationAvailability::ArePushNotificationsAvailable()) {
        if (!PlayerPrefs::HasKey(kNotificationPrefKey)) PlayerPrefs::SetInt(kNotificationPrefKey, 1);
        Notification = PlayerPrefs::GetInt(kNotificationPrefKey) == 1;
    } else {
        Notification = false;
    }
    // Off means no reminder comes, also those posted while it was on.
    if (!Notification) NotificationManager::CancelReminders();
}

// --- toggles ---

// A stored value other than 0 or 1 shows as off, so the flip goes from what the player sees:
// off becomes on.
bool SettingsScreenManager::Flip(const char* key, bool shown) {
    PlayerPrefs::SetInt(key, shown ? 0 : 1);
    // Read back from the preferences, so the field holds what the next start will load.
    return PlayerPrefs::GetInt(key) == 1;
}

// Changes and applies the setting without touching this screen's buttons. OnClickMusicButton adds
// the redraw; the sound pair is split in the same way.
void SettingsScreenManager::ToggleMusic() {
    Music = Flip(kMusicPrefKey, Music);
    OnMusicChanged();
}

void SettingsScreenManager::ToggleSound() {
    Sound = Flip(kSoundPrefKey, Sound);
    OnSoundChanged();
}

void SettingsScreenManager::ToggleHaptic() {
    Haptic = Flip(kHapticPrefKey, Haptic);
    Engine::Haptics::SetHapticsActive(Haptic);
}

// Expects the system permission to be there already: OnClickNotificationButton checks it first.
// The notification manager is told of both directions.
void SettingsScreenManager::ToggleNotification() {
    Notification = Flip(kNotificationPrefKey, Notification);
    NotificationManager::OnNotificationSwitched(Notification);
}

void SettingsScreenManager::OnMusicChanged() {
    BackgroundMusicController* music = backgroundMusicController.Get();
    if (Music) {
        if (music) music->PlayMusic();
        return;
    }
    if (music) music->StopMusic();
    // Music off silences this second source too. Switching music on again starts just the
    // background music.
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StopWaitingLoopMusic();
}

void SettingsScreenManager::OnSoundChanged() { SoundManager::ApplySoundSetting(Sound); }

// The toggle must come first, since the redraw reads the field it changes.
void SettingsScreenManager::OnClickMusicButton() {
    ToggleMusic();
    InitMusicButton();
}

void SettingsScreenManager::OnClickSoundButton() {
    ToggleSound();
    InitSoundButton();
}

void SettingsScreenManager::OnClickHapticButton() {
    ToggleHaptic();
    InitHapticButton();
}

void SettingsScreenManager::InitMusicButton() {
    SetToggleLook(musicButtonBgImage.Get(), musicButtonIconImage.Get(), Music, ButtonBGOn, ButtonBGOff, MusicOn, MusicOff, false);
}

void SettingsScreenManager::InitSoundButton() {
    SetToggleLook(soundButtonBgImage.Get(), soundButtonIconImage.Get(), Sound, ButtonBGOn, ButtonBGOff, SoundOn, SoundOff, false);
}

void SettingsScreenManager::InitHapticButton() {
    SetToggleLook(hapticButtonBgImage.Get(), hapticButtonIconImage.Get(), Haptic, ButtonBGOn, ButtonBGOff, HapticOn, HapticOff,
                  false);
}

void SettingsScreenManager::InitNotificationButton() {
    // The last argument differs from the other toggles: here the background is dimmed when off,
    // and the icon keeps its opacity.
    SetToggleLook(notificationButtonBgImage.Get(), notificationButtonIconImage.Get(), Notification, ButtonBGOn, ButtonBGOff,
                  NotiOn, NotiOff, true);
}

// --- notifications and the system ---

void SettingsScreenManager::OnClickNotificationButton() {
    Platform::SystemShell& system = Platform::SystemShell::Instance();
    // With permission the button is a plain switch. Without it the flag alone would have no
    // effect, so the player is led to grant permission first.
    if (PushNotificationAvailability::ArePushNotificationsAvailable()) {
        ToggleNotification();
        InitNotificationButton();
        return;
    }
    // Below this system level there is no permission dialog to ask for, so the settings page is
    // the way to go.
    if (system.ApiLevel() < kPermissionDialogApiLevel) {
        OpenNotificationSettings();
        return;
    }
    StartCoroutine(PermissionRoutine());
}

// Asks for the permission, waits frame by frame until the status is no longer pending, and
// measures how long that took. The time tells whether the player had a dialog to answer.
Engine::Routine SettingsScreenManager::PermissionRoutine() {
    Platform::SystemShell& system = Platform::SystemShell::Instance();
    using Status = Platform::SystemShell::PermissionStatus;
    system.RequestNotificationPermission();
    pauseForNotiSettings = true;
    const double start = Engine::Time::realtimeSinceStartup();
    Engine::Log::InfoF("REQUEST STATUS 0: {}", static_cast<int>(system.NotificationPermissionStatus()));
    Engine::Log::InfoF("{}", start);
    while (system.NotificationPermissionStatus() == Status::Pending) {
        Engine::Log::InfoF("REQUEST STATUS 0.55: {}", static_cast<int>(Status::Pending));
        co_await Engine::NextFrame{};
    }
    // Real time, so a changed game time scale cannot distort it. A refusal the system gives by
    // itself arrives almost at once; a person needs longer than kInstantAnswerSeconds to read and
    // tap.
    const double difference = Engine::Time::realtimeSinceStartup() - start;
    Engine::Log::InfoF("DIFFERENCE : {}", difference);
    Engine::Log::InfoF("REQUEST STATUS 1: {}", static_cast<int>(system.NotificationPermissionStatus()));
    OnPermissionAnswered(difference < kInstantAnswerSeconds);
}

// With goToSettings the system settings page is opened and the result is read when the player
// comes back. Otherwise the answer is final: it is reported, and the switch is loaded and drawn
// anew.
void SettingsScreenManager::OnPermissionAnswered(bool goToSettings) {
    if (goToSettings) {
        OpenNotificationSettings();
        return;
    }
    // The permission itself is asked for, not the status of the request, so the event and the
    // switch rest on the same source.
    const bool allowed = PushNotificationAvailability::ArePushNotificationsAvailable();
    FirebaseEventController::SendFirebaseEvent(std::string(allowed ? "c_noti_system_popup_allow" : "c_noti_system_popup_deny"));
    ReadNotificationState();
    InitNotificationButton();
}

void SettingsScreenManager::OpenNotificationSettings() {
    // Set before leaving the app, because OnApplicationPause acts on a resume just when it finds
    // this flag.
    pauseForNotiSettings = true;
    Platform::SystemShell& system = Platform::SystemShell::Instance();
    if (system.OpenNotificationSettings()) return;
    // Reached when the notification page could not be opened. The app's details page is the
    // fallback, and the flag set above serves the return from there as well.
    Engine::Log::ErrorF(kNotificationSettingsFailedLog, "no notification settings page");
    system.OpenAppDetails(std::string("package:") + system.PackageName());
}

void SettingsScreenManager::OnApplicationPause(bool paused) {
    // With another menu on top, pausing and resuming leave the notification switch alone.
    if (!ActiveMenuIs(Manager::MenuType::SettingsScreen)) return;
    if (paused) {
        Engine::Log::Info("ON PAUSE");
        return;
    }
    const bool allowed = PushNotificationAvailability::ArePushNotificationsAvailable();
    Engine::Log::InfoF("ON RESUME : pauseForNotiSettings : {} system {}", pauseForNotiSettings, allowed);
    if (!pauseForNotiSettings) return;
    // Cleared before handling, so one trip to the settings page counts once and a later ordinary
    // resume does nothing.
    pauseForNotiSettings = false;
    OnNotificationSettingsReturned();
}

// Takes the system's answer as the player's choice and stores it: permission granted on the page
// gives 1, even if 0 was stored before. ReadNotificationState differs in that it leaves a stored
// choice in place.
void SettingsScreenManager::OnNotificationSettingsReturned() {
    const bool allowed = PushNotificationAvailability::ArePushNotificationsAvailable();
    Engine::Log::InfoF("OnNotificationSettingsReturned : pauseForNotiSettings : {} system {}", pauseForNotiSettings, allowed);
    Notification = allowed;
    PlayerPrefs::SetInt(kNotificationPrefKey, allowed ? 1 : 0);
    FirebaseEventController::SendFirebaseEvent(std::string(allowed ? "c_noti_return_allow" : "c_noti_return_deny"));
    InitNotificationButton();
    Engine::Log::Info(allowed ? "OnNotificationSettingsReturned actin sonunda" : "OnNotificationSettingsReturned izin vermedin ki");
}

// --- opening and closing ---

void SettingsScreenManager::OpenScreen() {
    // The entry makes the back key close this screen and records it as a SettingsScreen menu,
    // which OnApplicationPause tests for.
    Manager::UIManager::instance()->AddToBackButtonStack(CloseAction(this), Manager::MenuType::SettingsScreen);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideHomeScreen);
    // Set before the routine starts, so the end of a closing fade still under way sees that the
    // screen is wanted and does not switch it off.
    open_ = true;
    // Its pictures are read while the opening waits, not by the frame that first shows them.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::SpritePreload::ReadAheadPicturesOf(group->gameObject());
    StartCoroutine(OpenRoutine());
}

// Draws the whole card from the current fields. It runs at each opening, because the system
// permission or the music and sound switches may have changed while the screen was closed.
void SettingsScreenManager::InitMenu() {
    ReadNotificationState();
    InitMusicButton();
    InitSoundButton();
    InitHapticButton();
    InitNotificationButton();
    if (GameObject* apple = signInAppleButton.Get()) apple->SetActive(false);
    if (GameObject* facebook = signInFacebookButton.Get()) facebook->SetActive(false);
    if (Engine::Button* language = languageButton.Get()) language->gameObject()->SetActive(true);
    if (GameObject* ads = relevantAdsButton.Get()) ads->SetActive(false);
    // Made transparent and not deactivated, so the text object stays in place.
    if (Engine::Text* warning = warningText.Get()) warning->color.a = 0;
    ShowVersionLine();
}

Engine::Routine SettingsScreenManager::OpenRoutine() {
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    // Done while the canvas is still hidden, so the player does not see the buttons change from an
    // old state.
    InitMenu();
    co_await Engine::WaitForSeconds{0.1f};
    // Raised after the wait, together with the showing, so the screen comes up above the others.
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = GameConstants::TopOrder;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    group->gameObject()->SetActive(true);
    group->interactable = true;
    group->blocksRaycasts = true;
    // Ends a closing fade that may still be pulling the alpha to 0.
    Engine::TweenManager::Kill(group);
    Engine::Tween fade = Engine::TweenFade(group, 1, kOpenFadeSeconds);
    // Built before the wait: g++ 12 mishandles a capturing lambda inside a co_await.
    std::function<bool()> fading = [fade] { return fade.IsActive() && !fade.IsComplete(); };
    // The wait ends when the fade completes or is no longer active, so a fade killed by a closing
    // does not hold this routine.
    co_await Engine::WaitWhile{fading};
}

void SettingsScreenManager::CloseScreen() {
    // Removed before CloseRoutine starts, since that routine asks which menu is active and must
    // see the one beneath this screen.
    Manager::UIManager::instance()->RemoveFromBackButtonStack(CloseAction(this), false);
    open_ = false;
    StartCoroutine(CloseRoutine());
}

Engine::Routine SettingsScreenManager::CloseRoutine() {
    // The home screen comes back when the main menu is what lies beneath. The shop buttons are
    // brought back in either case.
    if (ActiveMenuIs(Manager::MenuType::MainMenu)) Manager::CallNeighbourIfPresent(Manager::Neighbours().showHomeScreen);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // Input is cut at the start of the fade, so a button cannot be tapped while the screen
    // disappears.
    group->interactable = false;
    group->blocksRaycasts = false;
    Engine::TweenManager::Kill(group);
    Engine::Ref<SettingsScreenManager> self(this);
    (void)Engine::TweenFade(group, 0, kCloseFadeSeconds).OnComplete([self] {
        SettingsScreenManager* settings = self.Get();
        if (!settings || settings->open_) return;  // opened again meanwhile
        if (Engine::Canvas* c = settings->canvas_.Get()) c->sortingOrder = settings->canvasSortingOrder_;
        if (Engine::CanvasGroup* g = settings->canvasGroup.Get()) g->gameObject()->SetActive(false);
    });
}

// Fades the screen out while another one covers it. The back entry, open_, the canvas order and
// the active object all stay as they are, which is why ShowScreen has to do no more than fade back
// in and restore input.
void SettingsScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    Engine::Ref<Engine::CanvasGroup> ref = canvasGroup;
    (void)Engine::TweenFade(group, 0, kCoverFadeSeconds).OnComplete([ref] {
        if (Engine::CanvasGroup* g = ref.Get()) {
            g->interactable = false;
            g->blocksRaycasts = false;
        }
    });
}

void SettingsScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    Engine::Ref<Engine::CanvasGroup> ref = canvasGroup;
    (void)Engine::TweenFade(group, 1, kCoverFadeSeconds).OnComplete([ref] {
        // Input returns when the fade has finished, so a half-visible button takes no taps.
        if (Engine::CanvasGroup* g = ref.Get()) {
            g->interactable = true;
            g->blocksRaycasts = true;
        }
    });
}

// --- version, mail, share, links ---

namespace {

std::string VersionLineOf(const std::string& word) {
    std::string line = word + " " + Engine::Application::version();
    // The star marks a session in which the remote config's user property has been set.
    if (Lexora::FirebaseRemoteConfigController::IsUserPropertySet().Value()) line += " *";
    return line;
}

}  // namespace

std::string SettingsScreenManager::VersionLine() const { return VersionLineOf(Localized(kVersionKey)); }

// Binds the label to the key with VersionLineOf as formatter, so the version number is added to
// whatever word the localization gives.
void SettingsScreenManager::ShowVersionLine() { LocalizedText::Bind(versionText.Get(), kVersionKey, VersionLineOf); }

// Replaces the version line with the attribution service's network text for a while.
// RestoreVersionLine binds the line again and does not put back a saved string, so a language
// change in between is respected.
void SettingsScreenManager::ShowNetworkInfo() {
    if (Engine::Text* version = versionText.Get()) version->SetText(Tarvo::TarvoAdjustService::NetworkInfo());
    StartCoroutine(RestoreVersionLine());
}

Engine::Routine SettingsScreenManager::RestoreVersionLine() {
    // Counted in real time, so the line returns even while game time stands still.
    co_await Engine::WaitForSecondsRealtime{static_cast<float>(kNetworkInfoSeconds)};
    ShowVersionLine();
}

// Percent-encodes a text byte by byte for use in a mail link. Letters, digits and the four marks -
// _ . ~ pass unchanged; a space (hex 20) becomes %20, a line break %0A, and a two-byte UTF-8
// letter such as é (C3 A9) becomes %C3%A9.
std::string SettingsScreenManager::EscapeForMail
(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a signed char, C3 would be negative and give an index outside
    // the digit table.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The upper four bits give the first digit and the lower four the second: for & (hex
            // 26) they are 2 and 6, giving %26. Left bare, that character would end the field it
            // stands in.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string SettingsScreenManager::BuildMailUrl() const {
    // No game-server account yet (offline, or before the first login): the mail still goes.
    std::string userId = kUnknownUserId;
    if (auto* nakama = TarvoStudio::Auth::NakamaManager::instance().Get())
        if (const auto& account = nakama->Account(); account && !account->user.id.empty()) userId = account->user.id;
    const std::string subject = Localized("support_mail_subject");
    const std::string body = Localized("support_mail_enter_message") + "\n\n\n\n________\n\n" +
                             Localized("support_mail_not_modify") + "\n\nModel: " + Engine::DeviceInfo::deviceModel() +
                             "\nVersion: " + Engine::Application::version() + "\nLexora Engine Version: " +
                             Engine::Application::version() + "\nUser Id: " + userId +
                             "\nOS: " + Engine::DeviceInfo::operatingSystem() + "\nID: " + Tarvo::TarvoAdjustService::AdjustAdId() +
                             "\n________";
    // Subject and body are encoded apart from each other, so the ? and & that separate the fields
    // stay readable as such. The address is inserted as it is, since encoding would turn its @
    // into %40.
    return "mailto:" + Support().mailAddress + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

void SettingsScreenManager::SendMail() { Platform::SystemShell::Instance().OpenUrl(BuildMailUrl()); }

void SettingsScreenManager::ShareAppURL() { Platform::SystemShell::Instance().ShareText("SUBJECT", Support().shareLink); }

void SettingsScreenManager::OpenURL(const std::string& url) { Platform::SystemShell::Instance().OpenUrl(url); }

// --- content ---

namespace {

// Plain pointers that carry one row's parts from MakeToggle to the wiring below. The struct owns
// nothing; the parts belong to their game objects.
struct Toggle {
    Engine::Button* button;
    Engine::Image* background;
    Engine::Image* icon;
};

// The label starts empty and gets its text from the binding to the key.
Engine::Text* AddLocalizedLabel(GameObject* object, const char* key, float size, Engine::Color color) {
    return LocalizedText::Bind(Home::AddLabel(object, "", size, color), key);

}

Toggle MakeToggle(const char* name, GameObject* parent, Engine::Vector2 position, const char* labelKey) {
    // The row hangs from the top middle of the card, so its negative y counts downward from the
    // top edge.
    GameObject* row = Home::Anchored(name, parent, {0.5f, 1}, {0.5f, 1}, {720, 150}, position);
    GameObject* label = Home::Anchored("Label", row, {0, 0.5f}, {0, 0.5f}, {420, 120}, {230, 0});
    Engine::Text* text = AddLocalizedLabel(label, labelKey, 54, Home::Palette::TextOnLight);
    text->alignment = Engine::TextAlignment::MiddleLeft;
    // Tied to the right edge of the row while the label is tied to the left, so the two keep to
    // their ends if the row's width changes.
    GameObject* buttonObject = Home::Anchored("Button", row, {1, 0.5f}, {1, 0.5f}, {150, 150}, {-90, 0});
    auto* background = buttonObject->AddComponent<Engine::Image>();
    background->sprite = Home::Art::SettingsOn;
    auto* button = buttonObject->AddComponent<Engine::Button>();
    // An inset of 22 on both sides of the 150 button leaves the icon 150 - 44 = 106 across.
    GameObject* iconObject = Home::Stretched("Icon", buttonObject, {22, 22}, {-22, -22});
    auto* icon = iconObject->AddComponent<Engine::Image>();
    // The icon lies over the button and would otherwise take its taps.
    icon->raycastTarget = false;
    return {button, background, icon};
}

Engine::Button* MakeWideButton(const char* name, GameObject* parent, Engine::Vector2 position, const char* labelKey,
                               Engine::Color color) {
    return Home::AddPillButton(name, parent, {0.5f, 1}, {640, 130}, position, color, labelKey, 50);
}

}  // namespace

// Builds the canvas first and the manager last, since the manager's Awake reads the parts. The
// canvas starts at alpha 0 so nothing shows before Start switches it off.
void AddSettingsScreenManager(GameObject* object) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("SettingsCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kInitialSortingOrder;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    auto* dim = Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>();
    dim->color = Home::Palette::Dim;

    GameObject* card = Home::Anchored("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {840, 1460}, {0, 0});
    // Makes the tall 840 by 1460 card fit its parent on screens of another shape.
    Home::FitInside(card);
    auto* cardImage = card->AddComponent<Engine::Image>();
    cardImage->sprite = Home::Art::Panel;
    cardImage->color = Home::Palette::Panel;
    GameObject* header = Home::Anchored("Header", card, {0.5f, 1}, {0.5f, 1}, {600, 130}, {0, 10});
    auto* headerImage = header->AddComponent<Engine::Image>();
    headerImage->sprite = Home::Art::Pill;
    headerImage->color = Home::Palette::SecondaryButton;
    AddLocalizedLabel(Home::Stretched("Title", header, {0, 0}, {0, 0}), "settings_title", 60, Home::Palette::Title);

    Engine::Button* closeButton = Home::AddCloseButton(card);

    // The rows are 150 tall and 160 apart, which leaves a gap of 10 between them.
    const Toggle music = MakeToggle("Music", card, {0, -190}, "settings_music");
    const Toggle sound = MakeToggle("Sound", card, {0, -350}, "settings_sound");
    const Toggle notification = MakeToggle("Notification", card, {0, -510}, "settings_notifications");
    const Toggle haptic = MakeToggle("Haptic", card, {0, -670}, "settings_haptics");

    // At -700 this button overlaps the haptic row at -670. That works because the row is switched
    // off during the wiring below; showing it again would mean moving the buttons down.
    Engine::Button* language = MakeWideButton("LanguageButton", card, {0, -700}, "settings_language", Home::Palette::SecondaryButton);
    Engine::Button* mail = MakeWideButton("SupportButton", card, {0, -860}, "settings_support", Home::Palette::SecondaryButton);
    Engine::Button* share = MakeWideButton("ShareButton", card, {0, -1020}, "settings_share", Home::Palette::PrimaryButton);

    // The way back to the privacy choices (the consent form, or the own panel with its
    // do-not-sell switch): it shows itself once consent is settled and a privacy screen applies.
    GameObject* privacy = Home::Anchored("PrivacySettingsButton", card, {0.5f, 1}, {0.5f, 1}, {640, 130}, {0, -1170});
    auto* privacyImage = privacy->AddComponent<Engine::Image>();
    privacyImage->sprite = Home::Art::Pill;
    privacyImage->color = Home::Palette::SecondaryButton;
    // The privacy behaviour is added in Start and looks up this Button and the label below it, so
    // both have to be built here.
    privacy->AddComponent<Engine::Button>();
    // Inset from the pill's round ends, so a long word shrinks to fit inside them.
    Home::AddLabel(Home::Stretched("Label", privacy, {50, 0}, {-50, 0}), "", 50, Home::Palette::TextOnDark)->raycastTarget = false;

    GameObject* warning = Home::Anchored("Warning", card, {0.5f, 0}, {0.5f, 0}, {700, 60}, {0, 190});
    Engine::Text* warningText = Home::AddLabel(warning, "", 36, Home::Palette::TextOnLight);
    GameObject* version = Home::Anchored("Version", card, {0.5f, 0}, {0.5f, 0}, {600, 80}, {0, 90});
    Engine::Text* versionText = Home::AddLabel(version, "", 40, Home::Palette::Muted);
    // Makes the version text tappable. Awake finds this Button through the text's object and
    // connects ShowNetworkInfo to it.
    version->AddComponent<Engine::Button>();

    GameObject* musicObject = CreateBackgroundMusic(root);

    AddWired<SettingsScreenManager>(object, [&](SettingsScreenManager& manager) {
        manager.canvasGroup = group;
        manager.backgroundMusicController = musicObject->GetComponent<BackgroundMusicController>();
        manager.musicButton = music.button;
        manager.musicButtonBgImage = music.background;
        manager.musicButtonIconImage = music.icon;
        manager.soundButton = sound.button;
        manager.soundButtonBgImage = sound.background;
        manager.soundButtonIconImage = sound.icon;
        manager.notificationButton = notification.button;
        manager.notificationButtonBgImage = notification.background;
        manager.notificationButtonIconImage = notification.icon;
        manager.hapticButton = haptic.button;
        manager.hapticButtonBgImage = haptic.background;
        manager.hapticButtonIconImage = haptic.icon;
        // MakeToggle returns the button and not its row, so the row is reached through the
        // button's parent. Hiding the button alone would leave its label on the card.
        haptic.button->transform()->Parent()->gameObject()->SetActive(false);
        manager.ButtonBGOn = Home::Art::SettingsOn;
        manager.ButtonBGOff = Home::Art::SettingsOff;
        manager.MusicOn = Home::Art::MusicOn;
        manager.MusicOff = Home::Art::MusicOff;
        manager.SoundOn = Home::Art::SoundOn;
        manager.SoundOff = Home::Art::SoundOff;
        manager.HapticOn = Home::Art::HapticOn;
        manager.HapticOff = Home::Art::HapticOff;
        manager.NotiOn = Home::Art::NotiOn;
        manager.NotiOff = Home::Art::NotiOff;
        manager.languageButton = language;
        manager.closeButton = closeButton;
        manager.mailButton = mail;
        manager.shareButton = share;
        manager.privacyButton = privacy;
        manager.versionText = versionText;
        manager.warningText = warningText;
        // The gear belongs to the home screen, which must exist by now. If it does not, OpenButton
        // stays unset and Awake passes over it.
        if (Manager::MainScreenManager* home = Manager::MainScreenManager::instance().Get())
            manager.OpenButton = home->settingsButton;
    });
}

}  // namespace ScreenManager
