#pragma once
// The book of the section transition: an open spread whose first page is the section just
// completed and whose second page is the next one (the next section of the same city, or the
// first of the next city), each with the city, the section's name and picture, and under the
// first page the completed section's description. The next-section button turns the page.
// It is the transition's own two-page book; the travel book of the level menu is a separate
// screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace ScreenManager {

class TransitionTravelBookController : public Engine::Behaviour {
public:
    static constexpr const char* kNextSectionKey = "continue_button";
    Engine::Ref<Engine::Image> FirstCitySectionBackgroundImage;
    Engine::Ref<Engine::Image> SecondCitySectionBackgroundImage;
    Engine::Ref<Engine::Text> firstCityName, firstSectionName, secondCityName, secondSectionName;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> firstPageShine, secondPageShine;
    Engine::Ref<Engine::RectTransform> sectionCompletedMark;
    Engine::Ref<Engine::RectTransform> firstPage;
    Engine::Ref<Engine::Button> FirstCityNextSectionButton;
    Engine::Ref<Engine::Text> nextSectionButtonText;

    // Fills both pages for the completed level (the in-memory counter), hides the button and
    // tells the screen which show to play and the description to reveal.
    void SetPages();
    // The next-section button: reloads the counter; with counted levels left the page turns and
    // the next section's picture grows back to full screen, otherwise the home screen opens.
    void OnClickFirstCityNextSectionButton();
    void ShineFirstPage();
    // Reveals the next-section button (the end of the screen's show).
    void ShowNextSectionButton();
    bool IsNextSectionButtonShown() const;

protected:
    void Start() override;

private:
    Engine::Sequence turn_;
};

}  // namespace ScreenManager
