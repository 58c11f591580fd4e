// The section transition as the main scene builds it: a night-blue backdrop, the open book
// with a page per section (picture, city, section name, the first page's description and its
// completed mark, a shine over each picture), the next-section button, the city stamp, and
// the full-screen cover picture that flies into the first page and back out.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/level_end/FitInParent.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/screens/level_end/TransitionTravelBookController.h"
#include "game/screens/level_end/UiParts.h"

namespace ScreenManager {
namespace {

using namespace UiParts;

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr Color kBackdrop{0.10f, 0.09f, 0.22f, 1};
constexpr Color kCover{0.45f, 0.27f, 0.20f, 1};
constexpr Color kPaper{0.99f, 0.95f, 0.86f, 1};
constexpr Color kInk{0.13f, 0.16f, 0.30f, 1};
constexpr Color kNext{0.30f, 0.74f, 0.36f, 1};
constexpr Color kShine{1, 1, 1, 0.35f};
constexpr Color kMark{0.86f, 0.25f, 0.30f, 0.9f};

struct Page {
    Engine::Image* picture;
    Engine::Image* shine;
    Engine::Text* city;
    Engine::Text* section;
    GameObject* object;
};

Page MakePage(const char* name, GameObject* book, float x) {
    Page page{};
    page.object = MakeImage(name, book, {470, 640}, {x, 0}, kPaper, "LevelEnd/Page")->gameObject();
    page.city = MakeLabel("City", page.object, {440, 60}, {0, 282}, 42, kInk);
    // The picture's frame, in the screen's own proportions, is what the cover flies into.
    GameObject* frame = MakeUi("PictureFrame", page.object, {236, 420}, {0, 30});
    page.picture = MakeImage("Picture", frame, {420, 300}, {0, 0}, Color::White());
    Rect(page.picture->gameObject())->Stretch();
    page.shine = MakeImage("Shine", frame, {420, 300}, {0, 0}, kShine);
    Rect(page.shine->gameObject())->Stretch();
    page.shine->type = Engine::Image::Type::Filled;
    page.shine->fillMethod = Engine::Image::FillMethod::Horizontal;
    page.shine->fillAmount = 0;
    page.section = MakeLabel("Section", page.object, {440, 56}, {0, -214}, 38, kInk);
    return page;
}

}  // namespace

void AddSectionTransitionScreenManager(GameObject* object) {
    GameObject* parent = nullptr;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) parent = ui->MainCanvas.Get();
    GameObject* root = GameObject::CreateWith<RectTransform>("SectionTransitionScreen", parent);
    Rect(root)->Stretch();
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 0;
    root->AddComponent<Engine::CanvasGroup>()->alpha = 0;
    root->AddComponent<Engine::Image>()->color = kBackdrop;  // keeps taps off the board

    GameObject* container = MakeUi("BookContainer", root, {1000, 720}, {0, 40});
    container->AddComponent<FitInParent>()->designSize = {1080, 1300};
    GameObject* book = MakeImage("Book", container, {1000, 700}, {0, 0}, kCover, "LevelEnd/Page")->gameObject();
    Page first = MakePage("FirstPage", book, -245);
    Page second = MakePage("SecondPage", book, 245);
    Engine::Text* description = MakeLabel("FirstCityInfo", first.object, {430, 76}, {0, -272}, 26, kInk);
    GameObject* mark = MakeImage("SectionCompletedMark", first.object, {90, 90}, {170, 230}, kMark, "Board/Ring")->gameObject();
    Engine::Image* stamp = MakeImage("Stamp", first.object, {170, 170}, {130, 40}, kMark, "LevelEnd/Stamp");
    stamp->gameObject()->SetActive(false);

    GameObject* buttonObject = MakeUi("NextSectionButton", container, {480, 160}, {0, -470});
    auto* buttonImage = buttonObject->AddComponent<Engine::Image>();
    buttonImage->color = kNext;
    buttonImage->sprite = "LevelEnd/Button";
    auto* button = buttonObject->AddComponent<Engine::Button>();
    Engine::Text* buttonLabel = MakeLabel("Text", buttonObject, {440, 130}, {0, 6}, 64, Color::White());
    buttonObject->SetActive(false);

    // Over everything: the gameplay background as it was, flying into the first page.
    Engine::Image* cover = MakeImage("SectionCoverImage", root, {0, 0}, {0, 0}, Color::White());
    Rect(cover->gameObject())->Stretch();

    auto* bookController = container->AddComponent<TransitionTravelBookController>();
    bookController->FirstCitySectionBackgroundImage = first.picture;
    bookController->SecondCitySectionBackgroundImage = second.picture;
    bookController->firstCityName = first.city;
    bookController->firstSectionName = first.section;
    bookController->secondCityName = second.city;
    bookController->secondSectionName = second.section;
    bookController->descriptionText = description;
    bookController->firstPageShine = first.shine;
    bookController->secondPageShine = second.shine;
    bookController->sectionCompletedMark = Rect(mark);
    bookController->firstPage = Rect(first.object);
    bookController->FirstCityNextSectionButton = button;
    bookController->nextSectionButtonText = buttonLabel;

    const bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* manager = object->AddComponent<SectionTransitionScreenManager>();
    manager->bookController = bookController;
    manager->menuTransform = Rect(root);
    manager->SectionCoverImage = cover;
    manager->BookContainer = Rect(container);
    manager->stamp = stamp;
    object->SetActive(active);
}

}  // namespace ScreenManager
