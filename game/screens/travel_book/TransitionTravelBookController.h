#pragma once
// The two-page book of the section transition: its first page is the section just finished,
// its second page the next section (in the same city, or the next city's first section), which
// the player turns to with the first page's next-section button. After the game's last level
// the button leads home and to the all-levels-done screen instead.
//
// The transition screen owns the book's show sequences and stamps; it reaches the book through
// SetPages, ShineFirstPage and the button, and the book reaches it back through Services().

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform::UI {
class AutoFlip;
class Book;
class ShineEffect;
}  // namespace Platform::UI

namespace TravelBook {

class TransitionTravelBookController : public Engine::Behaviour {
public:
    static constexpr float kStampMoveSeconds = 0.3f;
    // The page-turn sound, under "Sounds/".
    static constexpr const char* kPageTurnSound = "UI_Swipe";
    static constexpr float kShineDelaySeconds = 0.35f;
    static constexpr float kShineSeconds = 1.0f;
    static constexpr float kGameOverDelaySeconds = 1.0f;

    // The section transition screen and its neighbours; an unset hook is skipped.
    struct Hooks {
        std::function<void(bool sameCity)> setShowFeedback;               // SectionTransitionScreenManager.SetShowFeedback
        std::function<void(const std::string&)> setDescriptionText;       // SectionTransitionScreenManager.SetDescriptionText
        std::function<std::optional<std::string>()> secondPageCover;      // SectionTransitionScreenManager.SecondPageSectionCoverSprite
        std::function<void()> stopPlayingFeedback;                        // SectionTransitionScreenManager.playingFeedback.Stop
        std::function<void(Engine::Image*)> animateSectionCoverImageBack;  // SectionTransitionScreenManager.AnimateSectionCoverImageBack
        std::function<void()> hideTransition;                             // SectionTransitionScreenManager.HideScreen
        std::function<void()> openHome;                                  // MainScreenManager.OpenScreen
        std::function<void(float delay)> openGameOver;                    // GameOverScreenManager.OpenScreen
    };
    static Hooks& Services();

    Engine::Ref<Platform::UI::Book> book;
    Engine::Ref<Platform::UI::AutoFlip> flipper;
    std::string firstCityDescription;
    Engine::Ref<Engine::Text> FirstCityNameText, FirstCitySectionNameText, FirstCitySectionDescriptionText;
    Engine::Ref<Engine::Image> FirstCityStamp, FirstCitySectionBackgroundImage;
    Engine::Ref<Engine::RectTransform> FirstCitySectionComplete, SectionCompletedImage;
    Engine::Ref<Engine::Button> FirstCityNextSectionButton;
    Engine::Ref<Engine::Text> SecondCityNameText, SecondCitySectionNameText, SecondCitySectionDescriptionText;
    Engine::Ref<Engine::Image> SecondCityStamp, SecondCitySectionBackgroundImage;
    Engine::Ref<Engine::Button> SecondCityNextSectionButton;
    Engine::Ref<Platform::UI::ShineEffect> firstShine, secondShine;

    // Lays out the finished section and the next one; called while the transition sets
    // itself up, before the stored counter has been reloaded.
    void SetPages();
    void ShineFirstPage();
    void OnClickFirstCityNextSectionButton();
    void GotoNextPage();
    void ShinePage();

private:
    // The page turns once per filling: a second press before the next SetPages does nothing.
    bool pressed_ = false;
};

// Makes the transition book (two papers between a cover and a back cover) under `parent`,
// filling it; the transition screen places and shows it.
TransitionTravelBookController* CreateTransitionTravelBook(Engine::GameObject* parent);

}  // namespace TravelBook
