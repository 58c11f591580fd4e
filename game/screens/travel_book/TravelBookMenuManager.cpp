/*
 * Shows and hides the travel book as a menu above the other screens. AddTravelBookMenuManager
 * builds the canvas, the book with its two cover papers, the buttons and the page pool, then adds
 * the manager. Awake stores the resting position and sorting order and leaves the menu hidden;
 * PlayShowFeedback fills the book and slides it in, and PlayHideFeedback slides it out and brings
 * the level menu back. The shown_ flag lets a late hide callback see that the menu has been opened
 * again.
 */
#include "game/screens/travel_book/TravelBookMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/travel_book/TravelBookController.h"
#include "game/screens/travel_book/TravelBookPageController.h"
#include "game/screens/travel_book/TravelBookPool.h"
#include "platform/ui/Book.h"

namespace TravelBook {

void TravelBookMenuManager::Awake() {
    SingletonBehaviour<TravelBookMenuManager>::Awake();
    // Without a canvas group nothing below is set up, so the field must be assigned before Awake
    // runs.
    Engine::CanvasGroup* group = menuCanvasGroup.Get();
    if (!group) return;
    _canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
    // Remembered because showing the menu raises the order; the end of the hide sequence puts this
    // value back.
    if (Engine::Canvas* c = _canvas.Get()) canvasSortingOrder = c->sortingOrder;
    group->alpha = 0;
    group->gameObject()->SetActive(false);
    if (Engine::RectTransform* container = BookContainer.Get()) {
        // The resting x is read before the container is moved aside. Both sequences work from it,
        // so repeated shows and hides do not drift.
        containerX_ = container->AnchoredPosition().x;
        container->SetAnchoredPosition({containerX_ - kContainerOffset, container->AnchoredPosition().y});
    }
    if (TravelBookController* controller = travelBookController.Get()) controller->Reset();
}

void TravelBookMenuManager::PlayShowFeedback(int cityIndex, int sectionIndex) {
    // Raised before the menu appears, so that it is already above TopOrder when the fade begins.
    if (Engine::Canvas* c = _canvas.Get()) c->sortingOrder = GameConstants::TopOrder + 10;
    if (TravelBookController* controller = travelBookController.Get()) {
        // Reset has to come first: AddCity skips a city still listed as added, and InitBook's page
        // number assumes that the opening city follows the cover.
        controller->Reset();
        controller->InitBook(cityIndex, sectionIndex);
    }
    PlayShowSequence();
}

void TravelBookMenuManager::PlayHideFeedback() {
    if (auto ui = Manager::UIManager::instance()) {
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &TravelBookMenuManager::PlayHideFeedback, "PlayHideFeedback"), false);
    }
    PlayHideSequence();
}

// Empties the book down to its covers without touching the menu's visibility.
void TravelBookMenuManager::ResetBook() {
    if (TravelBookController* controller = travelBookController.Get()) controller->Reset();
}

// The show sequence: the menu appears and the book slides in from the left.
void TravelBookMenuManager::PlayShowSequence() {
    // Both tweens start from the present alpha and position, so a show that interrupts a hide
    // carries on from where the menu stands.
    Engine::CanvasGroup* group = menuCanvasGroup.Get();
    if (!group) return;
    shown_ = true;
    group->gameObject()->SetActive(true);
    // Ends a running hide fade, which would otherwise pull the alpha towards 0 against the new
    // tween. The new fade takes half of kShowSeconds, so the menu is opaque while the book is
    // still sliding.
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, kShowSeconds * 0.5f);
    if (Engine::RectTransform* container = BookContainer.Get()) {
        Engine::TweenManager::Kill(container);
        (void)Engine::TweenAnchorPosX(container, containerX_, kShowSeconds).SetEase(Engine::Ease::OutBack);
    }
}

// The hide sequence: the book slides out, the menu hides, and the level menu comes back.
void TravelBookMenuManager::PlayHideSequence() {
    // Slide and fade both last kHideSeconds, and the menu object stays active until the fade
    // completes, so the movement remains visible.
    Engine::CanvasGroup* group = menuCanvasGroup.Get();
    if (!group) return;
    // Cleared before the fade starts, because its completion callback reads this flag.
    shown_ = false;
    if (Engine::RectTransform* container = BookContainer.Get()) {
        Engine::TweenManager::Kill(container);
        (void)Engine::TweenAnchorPosX(container, containerX_ - kContainerOffset, kHideSeconds).SetEase(Engine::Ease::InBack);
    }
    Engine::TweenManager::Kill(group);
    Engine::Ref<TravelBookMenuManager> self(this);
    (void)Engine::TweenFade(group, 0, kHideSeconds).OnComplete([self] {
        TravelBookMenuManager* menu = self.Get();
        // Leaves the menu alone if it was shown again in the meantime or no longer exists;
        // otherwise an open book would be switched off.
        if (!menu || menu->shown_) return;
        // Order of the ending: the menu goes off, its sorting order returns to the stored value,
        // and only then does the level menu fade in.
        if (Engine::CanvasGroup* g = menu->menuCanvasGroup.Get()) g->gameObject()->SetActive(false);
        if (Engine::Canvas* c = menu->_canvas.Get()) c->sortingOrder = menu->canvasSortingOrder;
        if (auto levelMenu = LevelMenuManager::instance()) levelMenu->FadeInLevelMenu();
    });
}

}  // namespace TravelBook

// Builds the screen from the outside in and connects the parts, then gives the manager to
// `object`. The screen has its own canvas, so `object` carries only the manager component.
void AddTravelBookMenuManager(Engine::GameObject* object) {
    namespace P = LevelMenuArt::Palette;
    namespace A = LevelMenuArt::Art;
    using LevelMenuArt::MakeRect;
    Engine::CanvasGroup* group = LevelMenuArt::MakeScreenCanvas("TravelBookCanvas", 4);
    Engine::GameObject* root = group->gameObject();
    MakeRect("Shade", root, {0, 0}, {1, 1})->gameObject()->AddComponent<Engine::Image>()->color = {P::Backdrop.r, P::Backdrop.g, P::Backdrop.b, 0.92f};

    // The book: two pages of 460 x 900 side by side around the spine, the buttons below.
    Engine::RectTransform* container = MakeRect("BookContainer", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-480, -520}, {480, 540});
    // Raised 80 above the container's bottom edge, which leaves room for the buttons: their tops
    // are at 70.
    Engine::RectTransform* cover = MakeRect("BookCover", container->gameObject(), {0, 0}, {1, 1}, {0, 80}, {0, 0});
    auto* coverImage = cover->gameObject()->AddComponent<Engine::Image>();
    coverImage->sprite = A::Panel;
    coverImage->color = P::Secondary;
    Engine::RectTransform* pages = MakeRect("Pages", cover->gameObject(), {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    auto* book = pages->gameObject()->AddComponent<Platform::UI::Book>();

    // The cover paper and the back cover stay in the book.
    auto coverPaper = [&](const char* name, bool right) {
        Engine::RectTransform* page = MakeRect(name, pages->gameObject(), {right ? 0.5f : 0.0f, 0}, {right ? 1.0f : 0.5f, 1});
        auto* image = page->gameObject()->AddComponent<Engine::Image>();
        image->sprite = A::Panel;
        image->color = P::Secondary;
        return page->gameObject();
    };
    // These two papers must be in the list before a city is added: AddCity inserts between them,
    // and Reset keeps the first and the last. With one city of six sections the book holds 8
    // papers.
    book->papers.push_back({coverPaper("CoverFront", true), coverPaper("CoverBack", false)});
    book->papers.push_back({coverPaper("BackCoverFront", true), coverPaper("BackCoverBack", false)});

    auto* controller = pages->gameObject()->AddComponent<TravelBook::TravelBookController>();
    controller->book = book;
    // Makes a round 120 by 120 button centred at x from the container's middle. Both buttons use
    // one arrow picture: rotation 0 serves previous, and 180 turns it round for next.
    auto button = [&](const char* name, float x, float rotation) {
        Engine::RectTransform* rect = MakeRect(name, container->gameObject(), {0.5f, 0}, {0.5f, 0}, {x - 60, -50}, {x + 60, 70});
        auto* image = rect->gameObject()->AddComponent<Engine::Image>();
        image->sprite = A::Round;
        image->color = P::Action;
        Engine::RectTransform* arrow = MakeRect("Arrow", rect->gameObject(), {0, 0}, {1, 1}, {26, 26}, {-26, -26});
        arrow->gameObject()->AddComponent<Engine::Image>()->sprite = A::Arrow;
        arrow->localRotationZ = rotation;
        return rect->gameObject()->AddComponent<Engine::Button>();
    };
    controller->previousButton = button("PreviousButton", -160, 0);
    controller->nextButton = button("NextButton", 160, 180);
    Engine::Ref<TravelBook::TravelBookController> ref(controller);
    controller->previousButton->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickPrevious();
    });
    controller->nextButton->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickNext();
    });

    // The pool lives beside the manager; its pages wait there, inactive.
    Engine::GameObject* poolObject = Engine::GameObject::CreateWith<Engine::RectTransform>("TravelBookPool", root);
    // AddCity returns early without a pool, so the book would stay at its covers if this component
    // were not there.
    poolObject->AddComponent<Pool::TravelBookPool>();

    bool active = object->ActiveSelf();
    // The object is switched off while the component is added and its fields are filled, so Awake
    // finds them set. Afterwards the object gets its former state back, and one that was inactive
    // stays so.
    object->SetActive(false);
    auto* menu = object->AddComponent<TravelBook::TravelBookMenuManager>();
    menu->travelBookController = controller;
    menu->menuCanvasGroup = group;
    menu->BookContainer = container;
    object->SetActive(active);
}
