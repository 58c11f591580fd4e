/*
 * Fills, clears and builds the pages of the travel book. CreateTravelBookFrontPage lays out the
 * paper, two titles, a picture, a description and a button, stores them in the controller and ends
 * with Reset, so a new page starts blank. SetPage then writes the content, and the back page is
 * decoration without a controller.
 */
#include "game/progression/travel_book/TravelBookPageController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/progression/level_menu/LevelMenuArt.h"

namespace TravelBook {

void TravelBookPageController::SetPage(const std::string& cityName, const std::string& sectionName,
                                       const std::string& sectionDescription, const std::string& backgroundSprite) {
    // Each part is looked up on its own, so a page that lacks one still gets the others.
    if (auto* text = CityNameText.Get()) text->SetText(cityName);
    if (auto* text = SectionNameText.Get()) text->SetText(sectionName);
    if (auto* text = SectionDescriptionText.Get()) text->SetText(sectionDescription);
    if (auto* image = SectionBackgroundImage.Get()) image->sprite = backgroundSprite;
}

void TravelBookPageController::Reset() {
    SetPage("", "", "", "");
    if (auto* button = NextSectionButton.Get()) {
        // Listeners are dropped along with the text, so a page that is filled again does not also
        // run the action of its former section.
        button->onClick.RemoveAllListeners();
        button->gameObject()->SetActive(false);
    }
}

namespace {

using LevelMenuArt::MakeRect;
namespace P = LevelMenuArt::Palette;

// The text shrinks to fit its box, down to half the given size: a title of 48 may go down to 24.
Engine::Text* PageText(Engine::RectTransform* rect, float size, Engine::Color color, bool wrap) {
    auto* text = rect->gameObject()->AddComponent<Engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->wordWrapping = wrap;
    text->autoSize = true;
    text->fontSizeMax = size;
    text->fontSizeMin = size * 0.5f;
    return text;
}

// Two panels lie one in the other. The inner one is inset by 6 on each side, and that strip of the
// outer panel shows as the paper's edge. The anchors give the page the right half of its parent at
// full height.
Engine::GameObject* Paper(const char* name, Engine::GameObject* parent) {
    Engine::RectTransform* page = MakeRect(name, parent, {0.5f, 0}, {1, 1});
    auto* edge = page->gameObject()->AddComponent<Engine::Image>();
    edge->sprite = LevelMenuArt::Art::Panel;
    edge->color = P::PaperEdge;
    auto* paper = MakeRect("Paper", page->gameObject(), {0, 0}, {1, 1}, {6, 6}, {-6, -6})->gameObject()->AddComponent<Engine::Image>();
    paper->sprite = LevelMenuArt::Art::Panel;
    paper->color = P::Paper;
    return page->gameObject();
}

}  // namespace

// Page sizes are in the book's units: a page is about 460 wide and 700 to 900 high.
TravelBookPageController* CreateTravelBookFrontPage(Engine::GameObject* parent) {
    Engine::GameObject* page = Paper("FrontPage", parent);
    auto* controller = page->AddComponent<TravelBookPageController>();
    // The offsets stack the parts from the top: city name from 24 to 90 below the edge, section
    // name from 92 to 150, picture from 166. The picture stops 220 above the bottom, so it takes
    // up the difference in height: 314 on a page 700 high, 514 on one of 900.
    controller->CityNameText = PageText(MakeRect("CityName", page, {0, 1}, {1, 1}, {24, -90}, {-24, -24}), 48, P::BlueText, false);
    controller->SectionNameText =
        PageText(MakeRect("SectionName", page, {0, 1}, {1, 1}, {24, -150}, {-24, -92}), 36, P::Secondary, false);
    auto* picture = MakeRect("SectionPicture", page, {0, 0}, {1, 1}, {40, 220}, {-40, -166})->gameObject()->AddComponent<Engine::Image>();
    picture->preserveAspect = true;
    controller->SectionBackgroundImage = picture;
    controller->SectionDescriptionText =
        PageText(MakeRect("SectionDescription", page, {0, 0}, {1, 0}, {30, 30}, {-30, 210}), 30, P::BlueText, true);
    Engine::RectTransform* next = MakeRect("NextSectionButton", page, {0.5f, 0}, {0.5f, 0}, {-150, 24}, {150, 104});
    auto* nextImage = next->gameObject()->AddComponent<Engine::Image>();
    nextImage->sprite = LevelMenuArt::Art::Pill;
    nextImage->color = P::Action;
    controller->NextSectionButton = next->gameObject()->AddComponent<Engine::Button>();
    next->gameObject()->SetActive(false);
    // Reset reaches the parts through the controller's references, so it has to follow their
    // assignment.
    controller->Reset();
    return controller;
}

Engine::GameObject* CreateTravelBookBackPage(Engine::GameObject* parent) {
    Engine::GameObject* page = Paper("BackPage", parent);
    // The reverse of a page: a faint stamp-like ornament in the middle.
    auto* ornament = MakeRect("Ornament", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {-70, -70}, {70, 70})->gameObject()->AddComponent<Engine::Image>();
    ornament->sprite = LevelMenuArt::Art::Round;
    ornament->color = {P::PaperEdge.r, P::PaperEdge.g, P::PaperEdge.b, 0.25f};
    return page;
}

}  // namespace TravelBook
