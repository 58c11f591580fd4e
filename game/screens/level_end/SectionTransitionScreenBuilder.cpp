// The section transition as the main scene builds it: a night-blue backdrop, the travel
// book's transition book (a page per section with its picture, city, section name and the
// first page's description, stamp and completed mark), the next-section button under the
// book, and the full-screen cover picture that flies into the first page and back out.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/travel_book/TransitionTravelBookController.h"
#include "game/screens/level_end/FitInParent.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/screens/level_end/UiParts.h"
#include "game/screens/travel_book/TransitionTravelBookController.h"

namespace ScreenManager {
namespace {

using namespace UiParts;

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;

constexpr Color kMark{0.86f, 0.25f, 0.30f, 0.9f};

}  // namespace

void AddSectionTransitionScreenManager(GameObject* object) {
    GameObject* root = MakeMainCanvasScreen("SectionTransitionScreen")->gameObject();
    root->AddComponent<Engine::CanvasGroup>()->alpha = 0;
    root->AddComponent<Engine::Image>()->color = Night(1);  // keeps taps off the board

    // The book with its button under it, centred a little above the banner.
    GameObject* container = MakeUi("BookContainer", root, {1000, 1000}, {0, 140});
    container->AddComponent<FitInParent>()->designSize = {1080, 1500};
    TravelBook::TransitionTravelBookController* book = TravelBook::CreateTransitionTravelBook(container);

    // The first page's marks: the completed tick on the picture's corner and the stamp of the
    // city left behind (shown by the next-city show).
    if (RectTransform* completed = book->SectionCompletedImage.Get()) {
        Engine::Image* tick = MakeImage("Tick", completed->gameObject(), {80, 80}, {0, 0}, Color::White(), "DailyPuzzle/tick.svg");
        Rect(tick->gameObject())->Stretch();
        // It rests at its anchor: the book puts it at anchored (0, 0) when it fills its pages.
        completed->SetAnchors({0.68f, 0.36f}, {0.68f, 0.36f});
        completed->SetOffsetMin({-40, -40});
        completed->SetOffsetMax({40, 40});
    }
    if (Engine::Image* stamp = book->FirstCityStamp.Get()) {
        stamp->sprite = "LevelEnd/Stamp";
        stamp->color = kMark;
        stamp->preserveAspect = true;
    }

    // The next-section button hangs under the book, clear of the page's description.
    Engine::Button* button = book->FirstCityNextSectionButton.Get();
    Engine::Text* buttonLabel = nullptr;
    if (button) {
        auto* rect = Rect(button->gameObject());
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetOffsetMin({-200, -190});
        rect->SetOffsetMax({200, -60});
        buttonLabel = MakeLabel("Text", button->gameObject(), {380, 110}, {0, 6}, 56, Color::White());
    }

    // Over everything: the gameplay background as it was, flying into the first page.
    Engine::Image* cover = MakeImage("SectionCoverImage", root, {0, 0}, {0, 0}, Color::White());
    Rect(cover->gameObject())->Stretch();

    AddWired<SectionTransitionScreenManager>(object, [&](SectionTransitionScreenManager& manager) {
        manager.bookController = book;
        manager.menuTransform = Rect(root);
        manager.SectionCoverImage = cover;
        manager.BookContainer = Rect(container);
        manager.stamp = book->FirstCityStamp;
        manager.nextSectionButtonText = buttonLabel;
    });
}

}  // namespace ScreenManager
