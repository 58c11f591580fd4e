#pragma once
// The four cards of the profile's main state: the trip, the daily-puzzle artworks, the
// tournament and the leaderboard. Each shows three numbers that count up once the screen has
// appeared; all but the trip card stay locked, with a hint naming the level that opens them,
// until the player has completed enough levels. The trip and artwork cards open their tab
// inside the profile; the tournament and leaderboard cards open their screen over it.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"

#include <array>
#include <string>

namespace ProfileMenu {

class TabButtonController;

class ProfileMenuCard : public Engine::Behaviour {
public:
    static constexpr const char* kReachLevelKey = "daily_puzzle_reach_tutorial";

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::FeedbackPlayer> showFeedback;
    std::array<Engine::Ref<Engine::Text>, 3> numberTexts;
    std::array<Engine::CountToStep*, 3> countSteps{};
    Engine::Ref<Engine::Text> lockText;
    Engine::Ref<Engine::GameObject> statisticContainer;
    Engine::Ref<Engine::Image> lockImage;
    // The line a card without numbers of its own shows in their place (tournament, leaderboard).
    Engine::Ref<Engine::Text> descriptionText;

    virtual void Init();
    virtual void Show();
    virtual void OnClick() = 0;

    // The completed-level count that unlocks the card (none: always open).
    virtual int Threshold() const { return -1; }
    bool IsUnlocked() const;
    // The three numbers the card counts up to.
    const std::array<int, 3>& Targets() const { return targets_; }
    // The step labels of the three numbers.
    virtual std::array<const char*, 3> StepLabels() const { return {"day", "palette", "artwork"}; }
    // The hint of the locked card, a format filled with the level that opens it.
    virtual const char* LockedHintKey() const { return kReachLevelKey; }
    // The text the unlocked card shows in place of the numbers (none: the numbers).
    virtual const char* DescriptionKey() const { return nullptr; }

protected:
    void Awake() override;
    // A tab that stops opening (the card hidden on the way) lets input go.
    void OnDisable() override;
    virtual std::array<int, 3> ComputeTargets() const;
    std::array<int, 3> targets_{};
    // Input is blocked while a tab opens from the card.
    Manager::InputHold tapHold_{"profile card"};
};

class LevelMenuTripButtonController : public ProfileMenuCard {
public:
    Engine::Ref<TabButtonController> tripButtonController;

    void Show() override;
    void OnClick() override;
    void InitCityScore();
    void InitVisitScore();
    void InitPuzzleScore();
    std::array<const char*, 3> StepLabels() const override { return {"city", "visit", "puzzle"}; }

protected:
    void Awake() override;
    std::array<int, 3> ComputeTargets() const override;

private:
    Engine::Routine OpenTab();
};

class LevelMenuArtworkButtonController : public ProfileMenuCard {
public:
    static constexpr const char* kClickLog = "Onclick level menu art button";

    Engine::Ref<TabButtonController> artworkButtonController;

    void Init() override;
    void OnClick() override;
    int Threshold() const override;
    void InitDayScore();
    void InitPaletteScore();
    void InitArtworkScore();

protected:
    std::array<int, 3> ComputeTargets() const override;

private:
    Engine::Routine OpenTab();
};

class LevelMenuTournamentButtonController : public ProfileMenuCard {
public:
    static constexpr const char* kLockedKey = "reach_level_xx";
    static constexpr const char* kDescriptionKey = "tournament_compass_info";

    void OnClick() override;
    int Threshold() const override;
    const char* LockedHintKey() const override { return kLockedKey; }
    const char* DescriptionKey() const override { return kDescriptionKey; }
};

class LevelMenuLeaderboardButtonController : public ProfileMenuCard {
public:
    static constexpr const char* kTitleKey = "leaderboard_popup_title";
    static constexpr const char* kDescriptionKey = "leaderboard_button_main_menu_tutorial";

    Engine::Ref<Engine::Text> titleText;

    void Init() override;
    void OnClick() override;
    int Threshold() const override;
    const char* LockedHintKey() const override { return LevelMenuTournamentButtonController::kLockedKey; }
    const char* DescriptionKey() const override { return kDescriptionKey; }
};

// Lower-cases a text and then upper-cases the first letter of each word, in `cultureName`'s
// rules.
std::string TitleCase(const std::string& text, const std::string& cultureName);

// Makes a card of kind `T` at `position` (canvas units from the parent's centre) under
// `parent`, titled by `titleKey`, with `icon`.
template <typename T>
T* CreateCard(Engine::GameObject* parent, const char* name, Engine::Vector2 position, const char* titleKey, const char* icon);

}  // namespace ProfileMenu
