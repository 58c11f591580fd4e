/*
 * Builds the book's two kinds of paper and fills a front page with one section's texts and
 * picture. The front-page builder hands its parts to the controller and then calls Reset, so a new
 * page starts in the same blank state as one that has been emptied for reuse. A back page has no
 * controller: its drawing is fixed when it is built, and the bare object is returned. Both kinds
 * start from the same sheet made by Paper.
 */
#include "game/screens/travel_book/TravelBookPageController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/level_menu/LevelMenuArt.h"

namespace TravelBook {

// Every part is looked up on its own, so a page that lacks one of them still takes the other
// values. Empty strings blank the page, which is how Reset uses this.
void TravelBookPageController::SetPage(const std::string& cityName, const std::string& sectionName,
                                       const std::string& sectionDescription, const std::string& backgroundSprite) {
    if (auto* text = CityNameText.Get()) text->SetText(cityName);
    if (auto* text = SectionNameText.Get()) text->SetText(sectionName);
    if (auto* text = SectionDescriptionText.Get()) text->SetText(sectionDescription);
    if (auto* image = SectionBackgroundImage.Get()) image->sprite = backgroundSprite;
}

void TravelBookPageController::Reset() {
    SetPage("", "", "", "");
    if (auto* button = NextSectionButton.Get()) {
        // Listeners stay on a button until they are removed, so without this a reused page would
        // still run the action of the section it showed before.
        button->onClick.RemoveAllListeners();
        button->gameObject()->SetActive(false);
    }
}

namespace {

using LevelMenuArt::MakeRect;
namespace P = LevelMenuArt::Palette;

// `size` is the upper limit: long text shrinks to fit its box, down to half of it. The city's
// name, asked for at 48, can go down to 24.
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

Engine::GameObject* Paper(const char* name, Engine::GameObject* parent) {
    // The page covers the right half of its parent, from the middle to the right edge, so a parent
    // 920 wide gives a page of 460.
    Engine::RectTransform* page = MakeRect(name, parent, {0.5f, 0}, {1, 1});
    auto* edge = page->gameObject()->AddComponent<Engine::Image>();
    edge->sprite = LevelMenuArt::Art::Panel;
    edge->color = P::PaperEdge;
    // The inset of 6 on all sides leaves a rim of the edge colour showing around the paper.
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
    controller->CityNameText = PageText(MakeRect("CityName", page, {0, 1}, {1, 1}, {24, -90}, {-24, -24}), 48, P::BlueText, false);
    controller->SectionNameText =
        PageText(MakeRect("SectionName", page, {0, 1}, {1, 1}, {24, -150}, {-24, -92}), 36, P::Secondary, false);
    // The picture takes what the texts leave: it starts 16 below the section's name and ends 10
    // above the description. On a page 700 high that is 700 - 220 - 166 = 314.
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
    controller->Reset();
    return controller;
}

Engine::GameObject* CreateTravelBookBackPage(Engine::GameObject* parent) {
    Engine::GameObject* page = Paper("BackPage", parent);
    // The reverse of a page, drawn as a travel journal's left page: a ruled frame, a postmark
    // with its rings over the middle, and the ruled lines of a note below it.
    auto ink = [](float alpha) { return Engine::Color{P::PaperEdge.r, P::PaperEdge.g, P::PaperEdge.b, alpha}; };
    auto line = [&](const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 offsetMin,
                    Engine::Vector2 offsetMax, float alpha) {
        MakeRect(name, page, anchorMin, anchorMax, offsetMin, offsetMax)->gameObject()->AddComponent<Engine::Image>()->color = ink(alpha);
    };
    line("FrameTop", {0, 1}, {1, 1}, {28, -31}, {-28, -28}, 0.6f);
    line("FrameBottom", {0, 0}, {1, 0}, {28, 28}, {-28, 31}, 0.6f);
    line("FrameLeft", {0, 0}, {0, 1}, {28, 28}, {31, -28}, 0.6f);
    line("FrameRight", {1, 0}, {1, 1}, {-31, 28}, {-28, -28}, 0.6f);
    auto* stamp = MakeRect("Postmark", page, {0.5f, 0.62f}, {0.5f, 0.62f}, {-120, -120}, {120, 120})->gameObject()->AddComponent<Engine::Image>();
    stamp->sprite = LevelMenuArt::Art::Round;
    stamp->color = ink(0.16f);
    // The inset counts on both sides, so the rings are 240 and 240 - 68 = 172 across.
    for (float inset : {0.0f, 34.0f}) {
        auto* ring = MakeRect("PostmarkRing", stamp->gameObject(), {0, 0}, {1, 1}, {inset, inset}, {-inset, -inset})
                         ->gameObject()->AddComponent<Engine::Image>();
        ring->sprite = LevelMenuArt::Art::Ring;
        ring->color = ink(0.7f);
    }
    for (int i = 0; i < 5; ++i) {
        // The lines sit at 0.16 to 0.36 of the page's height. On a page 700 high the top one is at
        // 252, below the postmark's lower edge at 434 - 120 = 314.
        const float y = 0.16f + 0.05f * static_cast<float>(i);
        line("NoteLine", {0, y}, {1, y}, {60, -1}, {-60, 1}, 0.4f);
    }
    return page;

}

}  // namespace TravelBook
