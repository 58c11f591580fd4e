/*
 * Builds the board's objects in a fixed order and keeps its areas fitted to the screen.
 * BoardManagers hands out names with fill functions, and their order matters: AddBoardView creates
 * the BoardView from which later functions take areas, label and background through
 * BoardView::Current. A manager that needs references receives them while its object is inactive.
 * Afterwards Fit runs in Awake and in each LateUpdate, and has the grid and the plate measure
 * again after a change. Hooks given to other systems look their manager up when called.
 */
#include "game/board/BoardScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Physics2DRaycaster.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/boosters/BoosterScene.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasScene.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/level/GameplayAutoStart.h"
#include "game/board/overlays/HowToPlayController.h"
#include "game/board/plate/AnimatedLetterManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/LineManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/BannerLayoutController.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/DictionaryScreenManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

namespace Board {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// One view per world, set in Awake. Until then Current returns null, which is why the fill
// functions test the view before copying from it.
Engine::WorldLocal<Engine::Ref<BoardView>> s_view;

constexpr float kWordLabelHeight = 120;
// Below zero, so that canvases with order 0 or more are drawn over the gameplay canvas.
constexpr int kGameplayCanvasOrder = -10;
// Both sizes are in units of the gameplay canvas, whose reference resolution is 1080 by 1920.
constexpr float kPiecesButtonSize = 150;
constexpr float kPiecesTextSize = 56;

// The cast is unchecked, so it may be used only on objects created with a RectTransform as their
// transform.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

RectTransform* MakeArea(const char* name, GameObject* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    return Rect(object);
}

// Places `rect` by anchors given for the whole screen, squeezed into the part above a bottom
// band of `band` (a share of the height).
void Place(RectTransform* rect, Vector2 min, Vector2 max, float band) {
    // With a band of 0.1, a height of 0.45 becomes 0.1 + 0.45 * 0.9 = 0.505, while 0 becomes 0.1
    // and 1 stays 1. Only heights are squeezed; the horizontal anchors pass through unchanged.
    auto lift = [band](float y) { return band + y * (1 - band); };
    rect->SetAnchors({min.x, lift(min.y)}, {max.x, lift(max.y)});
    // With no size delta and no offset, the rect fills exactly the space between its anchors.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// For list entries whose component needs no references set beforehand. Each instance is a plain
// function, as the pointer in BoardEntry requires.
template <typename T>
void Add(GameObject* object) {
    object->AddComponent<T>();
}

// Creates the camera, background, canvas and animated area as objects of their own, and only then
// puts the BoardView on the given object, when everything it refers to exists. The separate root
// objects are each kept across scene loads, as the view itself is, so its references do not
// outlive their targets on a scene change.
void AddBoardView(GameObject* object) {
    // The camera looks at the board; pointer events reach tiles and plate letters through it.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = BoardView::kOrthographicSize;
    camera->backgroundColor = Palette::Backdrop;
    // Set back ten units from the plane z = 0, where Fit places the background.
    cameraObject->transform()->localPosition = {0, 0, -10};
    cameraObject->AddComponent<Engine::Physics2DRaycaster>();
    GameObject::DontDestroyOnLoad(cameraObject);

    GameObject* backgroundObject = GameObject::Create("GameplayBackground");
    auto* background = backgroundObject->AddComponent<Engine::SpriteRenderer>();
    background->sortingLayerName = std::string(GameConstants::LAYER_BACKGROUND);
    // As a child of the background, the veil moves along when Fit centres the picture on the view.
    // Its size is set separately there.
    GameObject* veilObject = GameObject::Create("Veil", backgroundObject);
    auto* veil = veilObject->AddComponent<Engine::SpriteRenderer>();
    veil->sprite = Art::Pixel;
    veil->color = Palette::BackdropVeil;
    veil->sortingLayerName = std::string(GameConstants::LAYER_BACKGROUND);
    // Same layer as the picture but a higher order, so the tint lies over it.
    veil->sortingOrder = 1;
    GameObject::DontDestroyOnLoad(backgroundObject);

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("GameplayCanvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kGameplayCanvasOrder;
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Halfway between matching the width and matching the height, since the canvas serves both
    // upright and wide screens.
    scaler->matchWidthOrHeight = 0.5f;
    GameObject::DontDestroyOnLoad(canvasObject);
    RectTransform* puzzleArea = MakeArea("PuzzleArea", canvasObject);
    RectTransform* plateArea = MakeArea("PlateArea", canvasObject);
    RectTransform* holder = MakeArea("FormedWordArea", canvasObject);
    CollectedWord* word = CollectedWord::Create(holder->gameObject(), kWordLabelHeight);
    // Lies exactly over the label's text, to tell where each shown character is.
    GameObject* measuringObject = GameObject::CreateWith<RectTransform>("MeasuringText", word->gameObject());
    Rect(measuringObject)->Stretch();
    auto* measuring = measuringObject->AddComponent<Engine::Text>();
    // Character positions match only if both texts share size and alignment. They are copied once,
    // here, so a later change to the label's font size does not reach the measuring text by
    // itself.
    if (Engine::Text* shown = word->collectedStringText.Get()) {
        measuring->fontSize = shown->fontSize;
        measuring->alignment = shown->alignment;
    }
    measuring->wordWrapping = false;
    measuring->richText = false;
    measuring->raycastTarget = false;
    // Invisible, as it exists to be measured and would otherwise draw over the label.
    measuring->color = Engine::Color::Clear();

    GameObject* animatedArea = GameObject::Create("AnimatedArea");
    GameObject::DontDestroyOnLoad(animatedArea);

    // The object is switched off so that Awake waits until the references below are set. Awake
    // calls Fit, which records the screen size even when the areas are missing; run too early, it
    // would place nothing, and later frames would see no change and leave the areas unplaced.
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* view = object->AddComponent<BoardView>();
    view->camera = Engine::Ref<Engine::Camera>(camera);
    view->background = Engine::Ref<Engine::SpriteRenderer>(background);
    view->veil = Engine::Ref<Engine::SpriteRenderer>(veil);
    view->puzzleArea = Engine::Ref<RectTransform>(puzzleArea);
    view->plateArea = Engine::Ref<RectTransform>(plateArea);
    view->wordHolder = Engine::Ref<RectTransform>(holder);
    view->collectedWord = Engine::Ref<CollectedWord>(word);
    view->measuringText = Engine::Ref<Engine::Text>(measuring);
    view->animatedArea = Engine::Ref<GameObject>(animatedArea);
    // Restores the state the object came with instead of forcing it on: an object handed over
    // inactive stays so, and its view registers only once it is activated.
    object->SetActive(active);
}

void AddGridSystem(GameObject* object) {
    BoardView* view = BoardView::Current();
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* grid = object->AddComponent<GridSystem>();
    // Set before the object is switched back on, so the grid already has its area when it wakes.
    if (view) grid->puzzleArea = view->puzzleArea;
    object->SetActive(active);

    GridSystem::Services& hooks = GridSystem::Hooks();
    hooks.hasMeaningProvider = [] { return Lexora::DictionaryManager::HasMeaningProvider(); };
    // The screen is looked up at each call, so it may be created after this hook is set. If there
    // is none, the words are dropped and nothing opens.
    hooks.openDictionary = [](std::vector<std::u16string> words) {
        if (auto* screen = ScreenManager::DictionaryScreenManager::instance().Get()) screen->OpenScreen(std::move(words));
    };
}

void AddPlateSystem(GameObject* object) {
    BoardView* view = BoardView::Current();
    auto* disc = object->AddComponent<Engine::SpriteRenderer>();
    disc->sprite = Art::Plate;
    disc->size = Vector2{1, 1};
    disc->color = Palette::PlateDisc;
    disc->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    // A low order within the shared layer, so that whatever has a higher one there, such as an
    // order of 0, is drawn over the disc.
    disc->sortingOrder = -10;
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* plate = object->AddComponent<PlateSystem>();
    if (view) plate->plateArea = view->plateArea;
    plate->plateImage = Engine::Ref<Engine::SpriteRenderer>(disc);
    object->SetActive(active);
}

void AddCollectingManager(GameObject* object) {
    BoardView* view = BoardView::Current();
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* manager = object->AddComponent<CollectingManager>();
    if (view) manager->collectedWord = view->collectedWord;
    // Created before the manager wakes, and as a child of its object, so it moves with the manager
    // and is destroyed with it.
    manager->pointForLine = Engine::Ref<GameObject>(GameObject::Create("PointForLine", object));
    object->SetActive(active);
}

void AddLineManager(GameObject* object) {
    object->AddComponent<LineManager>();
    PuzzleMetaData::Services().setLineGradient = [] {
        // Looked up when called, not captured, so the hook holds no pointer that could outlive the
        // line manager. Without one the call does nothing.
        if (LineManager* lines = LineManager::instance().Get()) lines->SetLineGradient();
    };
}

void AddAnimatedLetterManager(GameObject* object) {
    BoardView* view = BoardView::Current();
    // Kept inactive while the label, the measuring text and the flight area are handed over, for
    // the same reason as in AddBoardView.
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* manager = object->AddComponent<AnimatedLetterManager>();
    if (view) {
        manager->collectedWord = view->collectedWord;
        manager->measuringText = view->measuringText;
        manager->AnimatedArea = view->animatedArea;
    }
    object->SetActive(active);
}

// The daily puzzle's pieces button on the gameplay canvas (the level driver places it for the
// screen's shape): a piece picture with the count collected; the pieces revealed on the grid
// fly to it.
void MakePuzzlePiecesButton(Manager::GameManager* game, RectTransform* canvas) {
    GameObject* buttonObject = GameObject::CreateWith<RectTransform>("PuzzlePiecesButton", canvas->gameObject());
    RectTransform* button = Rect(buttonObject);
    // Both anchors sit at the middle of the top edge, so the position is an offset from there. The
    // button starts at the hidden height; Fit later asks the game manager to place it.
    button->SetAnchors({0.5f, 1}, {0.5f, 1});
    button->SetSizeDelta({kPiecesButtonSize, kPiecesButtonSize});
    button->SetAnchoredPosition({0, Manager::GameManager::kPiecesHiddenY});
    GameObject* pictureObject = GameObject::CreateWith<RectTransform>("PuzzlePieceImage", buttonObject);
    Rect(pictureObject)->Stretch();
    auto* picture = pictureObject->AddComponent<Engine::Image>();
    picture->sprite = Extras::Art::PuzzlePiece;
    picture->color = Extras::Palette::PuzzlePiece;
    // Neither the picture nor the text over it is a raycast target, so they do not catch pointer
    // events on the button's area.
    picture->raycastTarget = false;
    GameObject* textObject = GameObject::CreateWith<RectTransform>("CollectedPuzzlePiecesText", buttonObject);
    Rect(textObject)->Stretch();
    auto* text = textObject->AddComponent<Engine::Text>();
    text->fontSize = kPiecesTextSize;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->raycastTarget = false;
    text->SetText("0");
    game->puzzlePiecesButton = button;
    game->collectedPuzzlePiecesText = Engine::Ref<Engine::Text>(text);
    // The counter's container is the button itself, so the flight target read in AddGameManager
    // follows the button wherever it is placed.
    game->collectedPuzzlePiecesContainerRT = button;
}

void AddGameManager(GameObject* object) {
    BoardView* view = BoardView::Current();
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* game = object->AddComponent<Manager::GameManager>();
    if (view) {
        game->collectedWord = view->collectedWord;
        game->gameplaySpriteRenderer = view->background;
        // The area's parent is the gameplay canvas, under which AddBoardView created it. The
        // button is made while the game manager is still inactive, so its button and counter
        // fields are filled before it wakes.
        if (RectTransform* area = view->puzzleArea.Get(); area && area->ParentRectTransform()) {
            MakePuzzlePiecesButton(game, area->ParentRectTransform());
        }
    }
    object->SetActive(active);
    // A daily piece flies to the counter (its middle, in screen pixels: the gameplay canvas is
    // drawn over the screen) and the counter shows the new count when it lands.
    ExtrasServices& extras = ExtrasServices::Services();
    extras.puzzlePieceCounter = []() -> std::optional<Engine::Vector3> {
        Manager::GameManager* g = Manager::GameManager::instance().Get();
        RectTransform* counter = g ? g->collectedPuzzlePiecesContainerRT.Get() : nullptr;
        // No value means there is no counter to fly to: either the game manager is gone, or it was
        // filled without a view and never got a button.
        if (!counter) return std::nullopt;
        return counter->Position();
    };
    extras.puzzlePieceLanded = [] {
        if (Manager::GameManager* g = Manager::GameManager::instance().Get()) g->UpdatePuzzlePiecesText();
    };
    AutoPlayer::CreateIfRequested();
    // Hands the handler on to the game manager's event and returns the result of Subscribe, so the
    // download manager can follow finished levels without depending on the game manager.
    Lexora::RemoteBackgroundDownloadManager::Services().subscribeLevelCompleted = [](std::function<void(int, PuzzleType)> handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
}

std::vector<Board::BoardEntry> MakeBoardManagerList() {
    std::vector<Board::BoardEntry> list = {
    // The pools first: the grid, the plate and the flights take from them.
    {"PuzzleTilePool", &Add<Pool::PuzzleTilePool>},
    {"CollectableLetterPool", &Add<Pool::CollectableLetterPool>},
    {"AnimatedLetterPool", &Add<Pool::AnimatedLetterPool>},
    // The camera, the areas and the formed-word label, which the managers below are given.
    {"BoardView", &AddBoardView},
    {"GridSystem", &AddGridSystem},
    {"PlateSystem", &AddPlateSystem},
    {"LineManager", &AddLineManager},
    {"CollectingManager", &AddCollectingManager},
    {"AnimatedLetterManager", &AddAnimatedLetterManager},
    {"GameManager", &AddGameManager},
    // The booster buttons and the first level's tutorial, shown with the gameplay buttons.
    {"Boosters", &Booster::AddBoosters},
    {"HowToPlayController", &AddHowToPlayController},
    // Until the home screen exists: straight into the level the counter says.
    {"GameplayAutoStart", &Add<GameplayAutoStart>},
    };
    // The jar, its gift screen, the dictionary button, praise and combo, after the level driver.
    for (const Board::BoardEntry& entry : Extras::ExtrasManagers()) list.push_back(entry);
    return list;
}

// Built on the first call and then kept until the program ends, so the returned reference and its
// entries stay valid.
const std::vector<Board::BoardEntry>& BoardManagerList() {
    static const std::vector<Board::BoardEntry> list = MakeBoardManagerList();
    return list;
}

}  // namespace

const std::vector<Board::BoardEntry>& BoardManagers() { return BoardManagerList(); }

BoardView* BoardView::Current() { return s_view->Get(); }

// Registers the view before fitting. In list order the grid and the plate do not exist yet at this
// point, so the first Fit places only the areas and the background.
void BoardView::Awake() {
    *s_view = Engine::Ref<BoardView>(this);
    GameObject::DontDestroyOnLoad(gameObject());
    Fit();
}

void BoardView::LateUpdate() { Fit(); }

// Runs every frame, so the costly part lies behind the change test. The pieces button comes before
// that test and is therefore handled on each call.
void BoardView::Fit() {
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    // Placed again only when the screen turns.
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->PlacePuzzlePiecesButton(w <= h);
    const bool adsRemoved = GameDataController::AdsRemoved();
    // The stored size starts at 0 by 0, so the first call on a real screen counts as a change. The
    // version also catches screen changes that leave width and height as they were.
    const bool changed = w != width_ || h != height_ || Engine::Screen::Version() != screenVersion_ || adsRemoved != adsRemoved_;
    if (!changed) return;
    width_ = w;
    height_ = h;
    screenVersion_ = Engine::Screen::Version();
    adsRemoved_ = adsRemoved;
    RectTransform* puzzle = puzzleArea.Get();
    RectTransform* plate = plateArea.Get();
    RectTransform* holder = wordHolder.Get();
    // A square screen counts as upright, in agreement with the w <= h passed for the pieces
    // button.
    const bool wide = w > h;
    if (puzzle && plate && holder) {
        // The board keeps clear of the banner ad at the bottom unless the player removed ads.
        const float band = BannerLayoutController::BannerBand(adsRemoved);
        if (wide) {
            // Side by side: the grid on the left (clear of the booster column at the left edge),
            // the plate and its word on the right, clear of the hint's column at the right edge.
            Place(puzzle, {0.11f, 0.06f}, {0.58f, 0.94f}, band);
            Place(plate, {0.60f, 0.08f}, {0.89f, 0.74f}, band);
            Place(holder, {0.60f, 0.76f}, {0.89f, 0.90f}, band);
        } else {
            // From the bottom up: plate 0.04 to 0.35, word 0.36 to 0.44, grid 0.45 to 0.93, so the
            // areas never overlap. With a band of 0.1 the plate runs from 0.136 to 0.415.
            Place(puzzle, {0.04f, 0.45f}, {0.96f, 0.93f}, band);
            Place(plate, {0.08f, 0.04f}, {0.92f, 0.35f}, band);
            Place(holder, {0.10f, 0.36f}, {0.90f, 0.44f}, band);
        }
    }
    // The background covers the whole view, keeping the picture's shape.
    if (Engine::Camera* cam = camera.Get()) {
        const Engine::Rect view = cam->ViewRect();
        const float vw = view.width, vh = view.height;
        if (Engine::SpriteRenderer* bg = background.Get()) {
            const float pictureAspect = 9.0f / 16.0f;
            // Fits the picture to the view's width first, then to its height if that leaves bare
            // strips. A view 4.5 wide and 10 high first gives 4.5 by 8, which is too low, so the
            // picture becomes 5.625 by 10 and overhangs at the sides.
            float bw = vw, bh = vw / pictureAspect;
            if (bh < vh) {
                bh = vh;
                bw = vh * pictureAspect;
            }
            bg->size = Vector2{bw, bh};
            // Adding half the size to the view's corner gives its centre, so any overhang is equal
            // on both sides.
            bg->transform()->localPosition = {view.x + vw / 2, view.y + vh / 2, 0};
        }
        // Follows the view, not the picture, with five percent to spare so that no untinted edge
        // shows.
        if (Engine::SpriteRenderer* v = veil.Get()) v->size = Vector2{vw * 1.05f, vh * 1.05f};
    }
    // The grid and the plate measure their areas next. Without this forced layout they could still
    // read the corners from before the anchors changed. Either may be missing, as during the first
    // Fit.
    Engine::Canvas::ForceUpdateCanvases();
    if (GridSystem* grid = GridSystem::instance().Get()) grid->SetGridLayoutDimensions();
    if (PlateSystem* plateSystem = PlateSystem::instance().Get()) plateSystem->SetPlateDimension();
}

}  // namespace Board
