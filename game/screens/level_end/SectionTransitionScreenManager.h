#pragma once
// The screen between the last level of a section and the first of the next: the travel
// book's transition book, the completed section on its first page and the next on the
// second (progression's TransitionTravelBookController, which reaches this screen back
// through its Services() hooks, installed here). The
// gameplay background shrinks into the first page and the section's description is revealed;
// when the player turns the page the next section's picture grows back to full screen and
// becomes the gameplay background, the counters are reloaded from storage and the next level
// starts. Its next cover is fetched during the level end, before Next is pressed.
//
// No back-stack entry: the level-end screen turns the back key and the shop buttons off before
// it starts the transition, and the transition turns them on at its end.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <optional>
#include <string>

namespace TravelBook {
class TransitionTravelBookController;
}

namespace ScreenManager {

class SectionTransitionScreenManager : public SingletonBehaviour<SectionTransitionScreenManager> {
public:
    static constexpr const char* kRemoteCoverFormat = "city_{}_section_{}";
    static constexpr const char* kDownloadErrorLog = "SectionTransitionScreenManager StartDownloadBackgroundSprites: {}";
    static constexpr const char* kOpenLog = "SectionTransitionScreenManager OpenScreen_CR same city:{}";
    static constexpr const char* kDefaultSound = "Sounds/SFX_UI_Seri5_Plane_Appear";
    static constexpr int kSectionsPerCity = 6;
    static constexpr int kLocalSectionsOfFirstCity = 3;

    // Where the next cover comes from, for the completed level's 0-based city and section.
    struct NextCover {
        int cityNumber;     // 1-based
        int sectionNumber;  // 1-based within the city
        bool remote;        // a downloaded picture, else one of the game's own
        bool sameCity;
        std::string name;   // "city_{0}_section_{1}"
    };
    static NextCover NextCoverOf(int cityIndex, int sectionInCity);

    enum class Phase { Hidden, Opening, WaitingForPage, Returning };

    static constexpr const char* kNextSectionKey = "continue_button";

    Engine::Ref<TravelBook::TransitionTravelBookController> bookController;
    Engine::Ref<Engine::RectTransform> menuTransform;
    Engine::Ref<Engine::CanvasGroup> menuCanvasGroup;
    Engine::Ref<Engine::Canvas> _canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::Image> SectionCoverImage;
    Engine::Vector2 CoverImageOriginalSize;
    Engine::Ref<Engine::RectTransform> BookContainer;
    // The book's first-page stamp, which the next-city show brings in.
    Engine::Ref<Engine::Image> stamp;
    Engine::Ref<Engine::Text> nextSectionButtonText;
    std::string SFXClip = kDefaultSound;
    // The next section's cover, fetched ahead; empty when the fetch failed or has not ended.
    std::optional<std::string> SecondPageSectionCoverSprite;

    // Fetches the next section's cover (started, not awaited, by the level-end screen).
    Engine::Task<void> StartDownloadBackgroundSprites();
    Engine::Routine OpenScreen_CR();
    void OpenScreen();
    void InitScreen();
    void SetShowFeedback(bool sameCity);
    void SetDescriptionText(const std::string& description);
    void ShowScreen();
    void HideScreen();
    void AnimateSectionCoverImage();
    void AnimateSectionCoverImageBack(Engine::Image* SecondCitySectionBackgroundImage);
    void SetCoverImage(const std::string& picture);
    void PlaySound();
    void CloseScreen() {}
    // Reveals the book's next-section button (the end of the show).
    void ShowNextSectionButton();
    bool IsNextSectionButtonShown() const;
    // Points the book's hooks at this screen, the home screen and the game-over screen.
    static void InstallBookServices();

    Phase CurrentPhase() const { return phase_; }
    bool IsSameCityShow() const { return sameCity_; }
    const std::string& Description() const { return description_; }
    const Engine::Sequence& Show() const { return show_; }

protected:
    void Awake() override;

private:
    Engine::Task<void> LoadStamp();

    bool sameCity_ = true;
    std::string description_;
    Phase phase_ = Phase::Hidden;
    Engine::Sequence show_;
    Engine::Sequence cover_;

public:
    // Keeps the back key from the opening until the next section's first level or home.
    Manager::InputHold backKeyHold{"section transition"};
};

// Makes the screen (veil, cover, the transition book with its button) and the manager on `object`.
void AddSectionTransitionScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
