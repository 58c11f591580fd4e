#pragma once
// The home screen's own buttons beside the play button: the leaderboard button with its
// one-time tutorial, the profile button with the player's avatar and tournament crown, the
// spin-wheel button with the day's spins left, and the five-level streak's button. The button
// layer shows and hides them. Side buttons share one move: Show slides to the shown place over
// 0.35 s and takes clicks when it arrives; Hide stops clicks at once and slides away over 0.3 s.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"

#include <functional>
#include <string>

namespace Booster {

// What the home buttons call of features built elsewhere; an unset hook is skipped.
struct HomeButtonServices {
    // The tutorial overlay: its backdrop, and a button tutorial (forced click or plain).
    std::function<void()> activateTutorialPanel;
    std::function<void(Engine::Button*, const std::string& text)> openTutorialForButtonForceClick;
    std::function<void(Engine::Button*, const std::string& text, float delay)> openTutorialForButton;
    std::function<void()> openLeaderboardScreen;
    std::function<void()> openProfileScreen;
    // The season's profile crown picture for a crown index; empty when there is none.
    std::function<std::string(int crownIndex)> profileCrownSprite;
};
HomeButtonServices& HomeServices();

// The shared slide of the side buttons along one anchored axis.
class SideButton : public Engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.3f;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float showPosition = 0;
    float hidePosition = 0;
    bool vertical = false;  // y for the leaderboard button, x for the others

    void SlideIn(float delay = 0);
    void SlideOut();
    void EnableClicks(bool enabled);
    float Position() const;

protected:
    void Awake() override;
};

class LeaderboardButton : public SideButton {
public:
    static constexpr const char* kTutorialShowedPrefKey = "LeaderboardButtonShowLevelslkdfjalskfjaslkfjasl";
    static constexpr float kTutorialWait = 1.0f;
    static constexpr float kTutorialSlideDelay = 0.5f;

    int FirstAppearIndex = 14;
    Engine::Ref<Engine::Text> warningText;
    Engine::Ref<Engine::GameObject> dailyPuzzleButtonParticleImage;
    bool isDailyRewardActive = true;

    static bool LeaderboardTutorialShowed();
    void Show();
    void Hide() { SlideOut(); }
    void OnClick();
    void OnCheckRewardCompleted(bool dailyRewardActive);
    void OnDailyRewardRewarded();
    // The warning that rises under the button.
    void ShowWarning(const std::string& text, float riseTo);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Input while the tutorial waits to start.
    Manager::InputHold tutorialHold_{"leaderboard tutorial"};
    void RunTutorial();

    Engine::EventToken checkToken_;
    Engine::EventToken rewardedToken_;
};

class ProfileButton : public SideButton {
public:
    static constexpr const char* kCrownErrorLog = "HandleCrown()--->{}";
    static constexpr const char* kConnectedLog = "ProfileButton OnNakamaConnected";

    Engine::Ref<Engine::Image> AvatarImage;
    Engine::Ref<Engine::Image> crownImage;

    void Show() { SlideIn(); }
    void Hide() { SlideOut(); }
    void OnClick();
    void OnProfileChanged();
    // Shows the crown of the player's crown points, or hides the badge below the first.
    Engine::Task<void> HandleCrown();
    // For the avatar event's grant: the button stands over another panel while it plays.
    void Show(Engine::RectTransform* transform1);
    void Hide(Engine::RectTransform* transform1);
    void Bounce();
    Engine::Vector2 ButtonSize() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Transform> parent_;
    Engine::EventToken connectedToken_;
    Engine::EventToken profileToken_;
    Engine::EventToken crownToken_;
};

class SpinButtonMainScreen : public SideButton {
public:
    static constexpr const char* kSpinCountPrefKey = "spinwheel_daily_spin_count";
    static constexpr int kDailySpins = 6;

    Engine::Ref<Engine::GameObject> warnIcon;
    Engine::Ref<Engine::Text> warnIconText;

    void Show();
    void Hide() { SlideOut(); }
    void SetAppearance(bool showWarning = true);
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace Booster
