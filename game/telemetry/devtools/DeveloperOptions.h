#pragma once
// Developer builds only: the options container of the in-game developer options panel. It lets
// a tester set coins, diamonds and the level, print the attribution and remote-configuration
// values, open the remote-configuration list, the mediation debugger and an interstitial, copy
// the navigation stack, call the race's tournament server and unlock or reset achievements. The
// device and attribution ids are printed here and nowhere in a release log. Made and registered
// once, after the first scene is there (OnStartup); lives for the run. Each option is listed
// with what the panel shows of it (category, display name, range and step of a number, order).

#if LEXORA_DEVELOPER

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "platform/devpanel/OptionsPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DeveloperOptions : public Platform::DevPanel::OptionContainer,
                         public std::enable_shared_from_this<DeveloperOptions> {
public:
    static constexpr const char* kLogPrefix = "[DeveloperOptions] ";
    static constexpr const char* kValueChangedLog = "{} value changed to {}";
    static constexpr const char* kAdjustLog = "AdjustNetworkName : {} device ID: {}";
    static constexpr const char* kUserPropertyLog = "FirebaseUserProperty : {}";
    static constexpr const char* kClipboardFormat = "stack=>{} | activeMenu=>{}";
    static constexpr const char* kAchievementSentLog = "Achievement unlock gonderildi: {}";
    static constexpr const char* kNotSignedInLog = "Giris yapilmamis, {} icin unlock gonderilmedi.";
    static constexpr const char* kAchievementsResetLog = "Achievement lokal ilerlemesi sifirlandi (magaza durumu degismedi).";
    static constexpr const char* kAchievementLineFormat =
        "Achievements | authenticated:{} | words:{} extraWords:{} dailyPuzzles:{} raceWins:{} | level:{}";
    static constexpr const char* kUnavailableLog = "{} is not available in this build";
    static constexpr int kLevelStep = 50;
    static constexpr int kCoinWriteBonus = 100;

    // What the container asks of the modules above the telemetry; an unset hook logs that the
    // option is not available.
    struct Neighbours {
        // The buttons bar's counters and the home play button, after a write.
        std::function<void()> refreshCoinCounter, refreshDiamondCounter, refreshPlayButton;
        // The race's tournament server (each logs its own answer).
        std::function<void()> printDisplayName, getMatchInfo, getMatchRanks, joinTournament;
        // A test progress record to the back end.
        std::function<void()> sendLevelCompleteEvent;
        // Achievements: the sign-in state, unlocking one type (0..9) and marking it sent, the
        // platform's screen, the local progress reset, and the progress counts (words, extra
        // words, daily puzzles, race wins).
        std::function<bool()> isAchievementsAuthenticated;
        std::function<void(int)> unlockAchievement, markAchievementUnlockSent;
        std::function<void()> showAchievementsUI, resetAchievementProgress;
        std::function<std::vector<int>()> achievementProgress;
    };
    static Neighbours& Services() { return *s_services; }

    // Creates the container, keeps it as Current and registers it with the panel (once).
    static void OnStartup();
    static std::shared_ptr<DeveloperOptions> Current() { return *s_current; }

    // Raised with the container and the property name; the standard notification follows.
    Engine::Event<DeveloperOptions*, const std::string&>& PropertyChanged() { return propertyChanged_; }
    Engine::Event<DeveloperOptions*, const std::string&>& InterfacePropertyChangedEventHandler() {
        return interfacePropertyChanged_;
    }
    void OnPropertyChanged(const std::string& name);
    void OnValueChanged(const std::string& name, const std::string& newValue);

    std::vector<Platform::DevPanel::Option> Options() override;

    // Currency.
    int Coin() const;
    void SetCoin(int value);
    int Diamond() const;
    void SetDiamond(int value);
    // Level: the panel's own level number (0 at start), the counter plus one when read.
    int Level() const;
    void SetLevel(int value);
    void IncreaseGameLevelBy();
    void DecreaseGameLevelBy50();
    int LevelField() const { return _level; }
    // Adjust and remote configuration.
    void PrintAdjustNetworkAndId();
    void PrintFirebaseUserProperty();
    void SendLevelCompleteEventToTarvoServer();
    void LogAllRemoteConfigParameters();
    // Ads.
    void ShowMediationDebugger();
    void SetCreativeDebuggerEnabled();
    void ShowInterstitial();
    // UI manager.
    void CopyUIManagerStack();
    static std::string UIManagerStackText();
    // Nest quest.
    void PrintDisplayName();
    void GetMatchInfo();
    void GetMatchRanks();
    void JoinTournament();
    void SubmitScore() {}
    // Achievements.
    void UnlockForTest(int type);
    void CompleteAllAchievements();
    void ShowAchievementsUI();
    void ResetAchievementProgress();
    void LogAchievementProgress();
    static const std::vector<std::pair<std::string, std::string>>& AchievementButtons();  // button, type name

private:
    void SaveLevel(int counter);
    static void Run(const std::function<void()>& hook, const char* option);

    int _level = 0;
    Engine::Event<DeveloperOptions*, const std::string&> propertyChanged_;
    Engine::Event<DeveloperOptions*, const std::string&> interfacePropertyChanged_;

    static inline Engine::WorldLocal<std::shared_ptr<DeveloperOptions>> s_current;
    static inline Engine::WorldLocal<Neighbours> s_services;
};

#endif  // LEXORA_DEVELOPER
