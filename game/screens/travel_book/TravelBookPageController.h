#pragma once
// One front page of the travel book: the city's name, the section's name and description and
// the section's picture; the next-section button is kept hidden on the travel book's pages
// (the transition book shows its own).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <string>

namespace TravelBook {

class TravelBookPageController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> CityNameText, SectionNameText, SectionDescriptionText;
    Engine::Ref<Engine::Image> SectionBackgroundImage;
    Engine::Ref<Engine::Button> NextSectionButton;

    void SetPage(const std::string& cityName, const std::string& sectionName, const std::string& sectionDescription,
                 const std::string& backgroundSprite);
    void Reset();
};

// The page templates: a front page (paper with the picture and the texts, a hidden
// next-section button) and a back page (the paper's reverse).
TravelBookPageController* CreateTravelBookFrontPage(Engine::GameObject* parent);
Engine::GameObject* CreateTravelBookBackPage(Engine::GameObject* parent);

}  // namespace TravelBook
