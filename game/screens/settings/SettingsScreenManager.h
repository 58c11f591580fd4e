#pragma once
// The home screen's settings: toggles for music, sound and notifications, the language button,
// the support mail, the share button, the privacy button (when a privacy screen applies) and
// the version line. Beyond the screen it owns the player's music, sound and notification
// preferences: it restores them when the game starts and holds the background music, and the
// rest of the game reads its Music, Sound and Notification flags. It opens and closes itself (back stack entry SettingsScreen) rather than through the
// popup framework. System pages, the mail and the share go through the system stand-in.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

class BackgroundMusicController;

namespace ScreenManager {

class SettingsScreenManager : public SingletonBehaviour<SettingsScreenManager> {
public:
    static constexpr const char* kMusicPrefKey = "MusicPrefKey";
    static constexpr const char* kSoundPrefKey = "SoundPrefKey";
    static constexpr const char* kNotificationPrefKey = "NotificatonPrefKey";
    static constexpr const char* kHapticPrefKey = "HapticPrefKey";
    static constexpr const char* kVersionKey = "version";
    static constexpr float kToggleFadeSeconds = 0.3f;
    static constexpr float kOffOpacity = 0.6f;
    static constexpr float kOpenFadeSeconds = 0.5f;
    static constexpr float kCloseFadeSeconds = 0.2f;
    static constexpr float kCoverFadeSeconds = 0.25f;
    static constexpr double kNetworkInfoSeconds = 2.0;
    // A permission answer quicker than this was not the player's: the system refused without
    // asking, so the player is sent to the settings page instead.
    static constexpr double kInstantAnswerSeconds = 0.35;
    static constexpr int kPermissionDialogApiLevel = 33;
    static constexpr const char* kNotificationSettingsFailedLog = "OpenNotificationSettingsAndroid failed, opening app details : {}";
    static constexpr const char* kShowSettingsLog = "show settings screen";
    static constexpr const char* kUnknownUserId = "unknown";

    // The support address and the share link (assets/settings/support.json).
    struct SupportSettings {
        std::string mailAddress;
        std::string shareLink;
    };
    static const SupportSettings& Support();

    bool Music = false;
    bool Sound = true;
    bool Notification = false;
    bool Haptic = false;

    // Set by the content.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<BackgroundMusicController> backgroundMusicController;
    Engine::Ref<Engine::Button> musicButton, soundButton, hapticButton, notificationButton;
    Engine::Ref<Engine::Image> musicButtonBgImage, soundButtonBgImage, hapticButtonBgImage, notificationButtonBgImage;
    Engine::Ref<Engine::Image> musicButtonIconImage, soundButtonIconImage, hapticButtonIconImage, notificationButtonIconImage;
    std::string ButtonBGOn, ButtonBGOff, MusicOn, MusicOff, SoundOn, SoundOff, HapticOn, HapticOff, NotiOn, NotiOff;
    Engine::Ref<Engine::Button> OpenButton, languageButton, closeButton, mailButton, shareButton;
    Engine::Ref<Engine::GameObject> signInAppleButton, signInFacebookButton, relevantAdsButton;
    // Its PrivacySettingsButton is added on the first frame.
    Engine::Ref<Engine::GameObject> privacyButton;
    Engine::Ref<Engine::Text> versionText, warningText;

    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptic();
    void ToggleNotification();
    void OnClickMusicButton();
    void OnClickSoundButton();
    void OnClickHapticButton();
    void OnClickNotificationButton();

    void OpenScreen();
    void CloseScreen();
    // Fades out and stops taking input while the language screen is open over it.
    void HideScreen();
    void ShowScreen();

    void SendMail();
    void ShareAppURL();
    void OpenURL(const std::string& url);
    void OpenNotificationSettings();

    // The support mail's address with its escaped subject and body.
    std::string BuildMailUrl() const;
    // Spaces become "%20"; everything outside the unreserved characters is percent-escaped.
    static std::string EscapeForMail(const std::string& text);
    std::string VersionLine() const;
    // Shows the version line, which then follows the language.
    void ShowVersionLine();

    bool IsOpen() const { return open_; }
    bool PausedForNotificationSettings() const { return pauseForNotiSettings; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void ReadNotificationState();
    void OnMusicChanged();
    void OnSoundChanged();
    void InitMusicButton();
    void InitSoundButton();
    void InitHapticButton();
    void InitNotificationButton();
    void InitMenu();
    void ShowNetworkInfo();
    void OnNotificationSettingsReturned();
    void OnPermissionAnswered(bool goToSettings);
    static bool Flip(const char* key, bool shown);
    Engine::Routine ApplyStoredSoundStates();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine PermissionRoutine();
    Engine::Routine RestoreVersionLine();

    bool pauseForNotiSettings = false;
    bool open_ = false;
    Engine::Ref<Engine::Canvas> canvas_;
    int canvasSortingOrder_ = 0;
};

// Makes the settings screen (hidden) with its background music, and the manager on `object`.
void AddSettingsScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
