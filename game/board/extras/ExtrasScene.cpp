/*
 * Builds the board's extras in code and connects them to the rest of the game. ExtrasManagers
 * lists the build functions in order; those for the jar, the dictionary button, the praise and the
 * combo fill in the controller's fields while its object is inactive, and set the active state
 * last. InstallHooks, the final entry, fills the hook tables of the level driver, grid, plate and
 * puzzle code with functions that mostly look up the controller at the time of the call.
 * ExtrasView then places the jar and the dictionary button again whenever the screen's size
 * changes.
 */
#include "game/board/extras/ExtrasScene.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/SkeletonAnimation.h"
#include "engine/world2d/SkeletonData.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/EventTileItems.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/extras/MotivationAnimationController.h"
#include "game/board/extras/MotivationParticleController.h"
#include "game/board/extras/PlateComboController.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"

namespace Board::Extras {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// The ribbon's skeleton is registered and looked up under this one name, so both uses in
// AddMotivation must agree.
constexpr const char* kRibbonData = "PraiseRibbon";
constexpr float kJarSize = 170;
constexpr float kDictionarySize = 140;

// The tokens of the subscriptions made in InstallHooks, kept per world so that two worlds do not
// share one list.
Engine::WorldLocal<std::vector<Engine::EventToken>> s_tokens;

// Finds the canvas as the parent of the board's puzzle area, and gives null when there is no
// current view, no area or no parent. The jar and the dictionary button are created under the
// result, so the board view has to be in place before they are built.
GameObject* GameplayCanvas() {
    BoardView* view = BoardView::Current();
    RectTransform* area = view ? view->puzzleArea.Get() : nullptr;
    Engine::Transform* parent = area ? area->Parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

// The screen's part references are left empty here, which is the case in which it builds its own
// layout.
void AddExtraWordsScreen(GameObject* object) { object->AddComponent<ScreenManager::ExtraWordsScreenManager>(); }

void AddExtraWordButton(GameObject* object) {
    GameObject* canvas = GameplayCanvas();
    // Created inactive and switched on near the end, once the ExtraWordButton component has its
    // positions and references; activating it earlier would let the component start with empty
    // fields.
    GameObject* jarObject = GameObject::CreateWith<RectTransform>("ExtraWordButton", canvas, false);
    RectTransform* rect = RectOf(jarObject);
    // Both anchors lie on the canvas's left edge, 31 percent of the way up, so the horizontal
    // position counts from that edge. ExtrasView replaces the height on a wide screen.
    rect->SetAnchors({0, 0.31f}, {0, 0.31f});
    rect->SetSizeDelta({kJarSize, kJarSize});
    AddPicture(MakeUi("RingBack", jarObject, {kJarSize, kJarSize}, {0, 0}), Art::JarRing, Palette::JarRingBack);
    Engine::Image* ring = AddPicture(MakeUi("Ring", jarObject, {kJarSize, kJarSize}, {0, 0}), Art::JarRing, Palette::JarRing);
    ring->type = Engine::Image::Type::Filled;
    ring->fillMethod = Engine::Image::FillMethod::Radial360;
    // The fill starts at the top and runs counter-clockwise, and an amount of 0 shows no ring. The
    // starter marker below sits at the top as well, so it marks the point where the fill begins.
    ring->fillOrigin = Engine::Image::Origin360Top;
    ring->fillClockwise = false;
    ring->fillAmount = 0;
    // The one picture of the jar that accepts raycasts: taps land on it and reach the Button on
    // the parent object, while the ring and the markers let them through.
    Engine::Image* jar = AddPicture(MakeUi("Jar", jarObject, {kJarSize * 0.72f, kJarSize * 0.72f}, {0, 0}), Art::Jar,
                                    Palette::JarGlass, true);
    (void)jar;
    GameObject* starter = MakeUi("HandlerStarter", jarObject, {24, 24}, {0, kJarSize * 0.44f});
    AddPicture(starter, Art::RingMarker, Palette::TextOnDark);
    // A pivot of 1 by 1 at the jar's centre with its marker 170 * 0.44 = 74.8 units above it.
    // Turning the pivot carries the marker round the ring at that radius, so the offset belongs on
    // the child and not on the pivot.
    GameObject* edgePivot = MakeUi("HandlerEdgeImage", jarObject, {1, 1}, {0, 0});
    AddPicture(MakeUi("Marker", edgePivot, {28, 28}, {0, kJarSize * 0.44f}), Art::RingMarker, Palette::TextOnDark);
    jarObject->AddComponent<Engine::Button>();

    BoardView* view = BoardView::Current();
    RectTransform* holder = view ? view->wordHolder.Get() : nullptr;
    // Placed under the word holder when the view has one, otherwise directly under the canvas.
    GameObject* templateObject = MakeUi("MovingExtraWordTemplate", holder ? holder->gameObject() : canvas, {700, 120}, {0, 0});
    auto* movingText = templateObject->AddComponent<Engine::Text>();
    movingText->fontSize = 90;
    movingText->alignment = Engine::TextAlignment::MiddleCenter;
    movingText->color = Palette::FlyingWord;
    movingText->richText = false;
    movingText->raycastTarget = false;
    // Kept inactive because it is only the pattern for the flying words and must not show up
    // itself.
    templateObject->SetActive(false);
    GameObject* flights = GameObject::CreateWith<RectTransform>("ExtraWordFlights", canvas);
    RectOf(flights)->Stretch();

    auto* button = jarObject->AddComponent<Booster::ExtraWordButton>();
    // With a centred pivot the 170 wide jar spans 35 to 205 units from the left edge when shown.
    // At -260 its right side is at -175, fully outside the canvas.
    button->showPosition = 120;
    button->hidePosition = -260;
    button->sliderImage = Engine::Ref<Engine::Image>(ring);
    button->handlerStarter = Engine::Ref<Engine::Transform>(starter->transform());
    button->handlerEdgeImage = Engine::Ref<Engine::Transform>(edgePivot->transform());
    button->movingTextPrefab = Engine::Ref<Engine::Text>(movingText);
    button->animatedArea = Engine::Ref<RectTransform>(RectOf(flights));
    // Starts at the hidden position, so activating the object does not make the jar appear before
    // it is told to show.
    rect->SetAnchoredPosition({button->hidePosition, 0});
    jarObject->SetActive(true);
    // The view goes on the manager's object rather than on the jar, since it also places the
    // dictionary button.
    object->AddComponent<ExtrasView>();
}

void AddDictionaryButton(GameObject*) {
    GameObject* canvas = GameplayCanvas();
    GameObject* buttonObject = GameObject::CreateWith<RectTransform>("DictionaryButton", canvas, false);
    RectTransform* rect = RectOf(buttonObject);
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetSizeDelta({kDictionarySize, kDictionarySize});
    AddPicture(buttonObject, Art::Round, Palette::DictionaryButton, true);
    AddPicture(MakeUi("Book", buttonObject, {kDictionarySize * 0.6f, kDictionarySize * 0.6f}, {0, 0}), Art::Book,
               Palette::TextOnDark);
    buttonObject->AddComponent<Engine::Button>();
    auto* dictionary = buttonObject->AddComponent<Booster::DictionaryButton>();
    // The button is anchored to the bottom edge, so with a centred pivot -140 puts its top side 70
    // units below the canvas.
    dictionary->hidePositionY = -kDictionarySize;
    // A starting value of 768 for a canvas 1920 high; ExtrasView overwrites it from the real
    // canvas height.
    dictionary->showPositionY = 0.40f * 1920;
    rect->SetAnchoredPosition({-kDictionarySize * 0.6f, dictionary->hidePositionY});
    buttonObject->SetActive(true);
}

Engine::ParticleSystem* MakeSparkles(const char* name, GameObject* parent, Engine::Color color, float size, bool loop,
                                     float rate, const char* layer, int order) {
    GameObject* object = GameObject::Create(name, parent);
    auto* p = object->AddComponent<Engine::ParticleSystem>();
    p->main.playOnAwake = false;
    p->main.loop = loop;
    p->main.duration = loop ? 5.0f : 0.8f;
    p->main.startLifetime = Engine::MinMaxCurve(0.4f, 0.9f);
    p->main.startSpeed = Engine::MinMaxCurve(0.2f, 0.8f);
    p->main.startSize = Engine::MinMaxCurve(size * 0.6f, size);
    p->main.startColor = color;
    p->emission.rateOverTime = rate;
    if (!loop) p->emission.bursts.push_back(Engine::ParticleBurst{0, Engine::MinMaxCurve(24), 1, 0.01f, 1});
    p->shape.shapeType = Engine::ParticleSystemShapeType::Circle;
    p->shape.radius = 1;
    // Thickness 0 emits from the circle's rim only, which leaves its middle free.
    p->shape.radiusThickness = 0;
    p->sprite = Art::Sparkle;
    p->sortingLayerName = layer;
    p->sortingOrder = order;
    return p;
}

void AddMotivation(GameObject* object) {
    Engine::SkeletonData data;
    data.name = kRibbonData;
    data.animations = {{MotivationAnimationController::kOpening, 1.0f}, {MotivationAnimationController::kFadeOut, 0.5f}};
    data.skins = {{"default", Art::Ribbon}};
    data.size = Vector2{4.6f, 2 * MotivationAnimationController::kRibbonHalfHeight};
    // Registered before the SkeletonAnimation below is given the name, so the data is already
    // there when the ribbon looks for it.
    Engine::SkeletonDataRegistry::Register(data);

    const std::string layer(GameConstants::LAYER_FLOATINGS);
    // Created inactive and not activated in this function, so no ribbon shows on the board until
    // something turns it on.
    GameObject* ribbonObject = GameObject::Create("PraiseRibbon", object, false);
    auto* ribbon = ribbonObject->AddComponent<Engine::SkeletonAnimation>();
    ribbon->skeletonDataName = kRibbonData;
    ribbon->sortingLayerName = layer;
    // Ribbon 30, text 31 and sparkles 32 share one layer, so the text is drawn over the ribbon and
    // the sparkles over both.
    ribbon->sortingOrder = 30;
    ribbon->skeleton().color = Palette::Ribbon;
    GameObject* textObject = GameObject::Create("Text", ribbonObject);
    textObject->transform()->localPosition = {0, 0.12f, 0};
    auto* text = textObject->AddComponent<WorldLabel>();
    text->sortingLayerName = layer;
    text->sortingOrder = 31;
    text->worldSize = {3.0f, 0.75f};
    text->fontShare = 0.8f;
    text->shrinkToFit = true;
    text->SetColor(Palette::RibbonText);

    std::vector<Engine::Ref<MotivationParticleController>> trails;
    // Start and end x of each trail: the top one runs left to right, the bottom one right to left.
    const float ends[2][2] = {{-2.0f, 2.0f}, {2.0f, -2.0f}};
    const float heights[2] = {0.55f, -0.45f};
    for (int i = 0; i < 2; ++i) {
        GameObject* trailObject = GameObject::Create(i == 0 ? "TrailTop" : "TrailBottom", ribbonObject);
        Engine::ParticleSystem* sparkles = MakeSparkles("Sparkles", trailObject, Palette::Sparkle, 0.16f, true, 40,
                                                        layer.c_str(), 32);
        auto* trail = trailObject->AddComponent<MotivationParticleController>();
        trail->_particleSystem = Engine::Ref<Engine::ParticleSystem>(sparkles);
        for (int k = 0; k < 3; ++k) {
            GameObject* point = GameObject::Create("Point", ribbonObject);
            // Three points per trail, at the start, middle and end, with the middle raised by
            // 0.15. The top trail gets (-2, 0.55), (0, 0.70), (2, 0.55) and the bottom one (2,
            // -0.45), (0, -0.30), (-2, -0.45).
            const float x = ends[i][0] + (ends[i][1] - ends[i][0]) * static_cast<float>(k) / 2.0f;
            point->transform()->localPosition = {x, heights[i] + (k == 1 ? 0.15f : 0.0f), 0};
            trail->pathTransforms.push_back(Engine::Ref<Engine::Transform>(point->transform()));
        }
        // One time for each of the three path points; a change in the number of points needs a
        // matching change here.
        trail->animTimes = {0, 0.35f, 0.35f};
        trails.push_back(Engine::Ref<MotivationParticleController>(trail));
    }

    // The controller is added with the object switched off, so it cannot wake before its ribbon,
    // label, trails and clip are set. The earlier state is then put back, which keeps an object
    // inactive if it came in that way.
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* praise = object->AddComponent<MotivationAnimationController>();
    praise->skeletonAnimation = Engine::Ref<Engine::SkeletonAnimation>(ribbon);
    praise->textMesh = Engine::Ref<WorldLabel>(text);
    praise->motivationParticleControllers = trails;
    praise->motivationClip = SoundClips::kCollect;
    object->SetActive(active);
}

// The combo's start and step-up halo: one ring that stays on the plate and grows a little as
// it fades, where sparkles of that size would cover the plate and the screen below it.
Engine::ParticleSystem* MakeHalo(const char* name, GameObject* parent, Engine::Color color, const char* layer) {
    Engine::ParticleSystem* p = MakeSparkles(name, parent, color, 1, false, 0, layer, -5);
    // Speed 0 here and radius 0 below hold the particle at the system's centre for its half
    // second.
    p->main.startLifetime = 0.5f;
    p->main.startSpeed = 0;
    // Assigned, not appended: this replaces the burst of 24 that MakeSparkles added for a
    // one-shot, leaving a single ring.
    p->emission.bursts = {Engine::ParticleBurst{0, Engine::MinMaxCurve(1), 1, 0.01f, 1}};
    p->shape.radius = 0;
    p->sizeOverLifetime.enabled = true;
    p->sizeOverLifetime.startMultiplier = 0.9f;
    p->sizeOverLifetime.endMultiplier = 1.1f;
    p->colorOverLifetime.enabled = true;
    // The gradient goes from opaque white to transparent white, so the ring keeps its own tint and
    // only fades.
    p->colorOverLifetime.color = Engine::Gradient::Between(Engine::Color::White(), {1, 1, 1, 0});

    p->sprite = Art::ComboHalo;
    return p;
}

void AddPlateCombo(GameObject* object) {
    const std::string layer(GameConstants::LAYER_PLATE_AND_GRID);
    // Both helpers fix the parent, the layer and order -5 for the whole combo, so its effects are
    // drawn below anything of a higher order in that layer, such as 0.
    auto make = [&](const char* name, Engine::Color color, float size, bool loop, float rate) {
        return Engine::Ref<Engine::ParticleSystem>(MakeSparkles(name, object, color, size, loop, rate, layer.c_str(), -5));
    };
    auto halo = [&](const char* name, Engine::Color color) {
        return Engine::Ref<Engine::ParticleSystem>(MakeHalo(name, object, color, layer.c_str()));
    };
    // Same pattern as for the praise: off while the controller is added and its effects are
    // assigned, then back to the state it had.
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* combo = object->AddComponent<PlateComboController>();
    combo->ComboStepStartParent = halo("ComboStepStartParent", Palette::ComboStart);
    combo->ComboStepStartChild = make("ComboStepStartChild", Palette::ComboStart, 0.15f, false, 0);
    combo->ComboStepStartChildLetter = make("ComboStepStartChildLetter", Palette::ComboStart, 0.12f, false, 0);
    combo->ComboStep1 = make("ComboStep1", Palette::ComboStart, 0.14f, true, 18);
    combo->ComboStepUpParent = halo("ComboStepUpParent", Palette::ComboUp);

    combo->ComboStepUpChild = make("ComboStepUpChild", Palette::ComboUp, 0.16f, true, 10);
    combo->ComboStepUpChildLetter = make("ComboStepUpChildLetter", Palette::ComboUp, 0.12f, true, 10);
    combo->ComboStep2Parent = make("ComboStep2Parent", Palette::ComboUp, 0.18f, true, 30);
    combo->ComboStep2Child = make("ComboStep2Child", Palette::ComboUp, 0.12f, true, 12);
    combo->ComboBreak = make("ComboBreak", Palette::ComboBreak, 0.2f, false, 0);
    object->SetActive(active);
}

template <typename F>
void Call(const F& f) {
    if (f) f();
}

// Most hooks fetch the controller when they are called and do nothing if it is gone, so they hold
// no pointer that could outlive it. Hooks are assigned and replace what was there, but the two
// subscriptions at the end are added, so a second run in the same world would double them.
void InstallHooks(GameObject*) {
    using Booster::DictionaryButton;
    using Booster::ExtraWordButton;
    auto& game = Manager::GameManager::Hooks();
    game.resetExtraWordList = [] {
        if (ExtraWordButton* jar = ExtraWordButton::instance().Get()) jar->ResetExtraWordList();
    };
    // Returns a copy of the list, or an empty one without a jar, so the caller's list does not
    // change when the jar finds another word.
    game.extraWords = [] {
        ExtraWordButton* jar = ExtraWordButton::instance().Get();
        return jar ? jar->extraWords : std::vector<std::u16string>{};
    };
    game.highlightExtraWordInJar = [] {
        if (ExtraWordButton* jar = ExtraWordButton::instance().Get()) jar->HighlightForAlreadyFoundExtraWord();
    };
    game.showExtraWordJar = [](bool shown) {
        ExtraWordButton* jar = ExtraWordButton::instance().Get();
        if (!jar) return;
        if (shown) jar->Show();
        else jar->Hide();
    };
    game.celebrate = [](const PuzzleWord& word) {
        if (MotivationAnimationController* praise = MotivationAnimationController::instance().Get()) {
            // The coroutine is started on the praise controller itself, so it belongs to the
            // object whose ribbon it plays.
            praise->StartCoroutine(praise->DecideCelebrate(word));
        }
    };
    game.setCombo = [](bool stepUp) {
        if (PlateComboController* combo = PlateComboController::instance().Get()) combo->SetCombo(stepUp);
    };
    game.resetCombo = [] {
        if (PlateComboController* combo = PlateComboController::instance().Get()) combo->ResetCombo();
    };
    game.showDictionaryButton = [] {
        if (DictionaryButton* dictionary = DictionaryButton::Current()) dictionary->Show();
    };
    game.hideDictionaryButton = [] {
        if (DictionaryButton* dictionary = DictionaryButton::Current()) dictionary->Hide();
    };

    auto& grid = GridSystem::Hooks();
    // Copies the function stored a few lines above, so that assignment has to come first. A later
    // change to the level driver's hook would not reach the grid.
    grid.showDictionaryButton = game.showDictionaryButton;
    grid.setDailyPuzzleTiles = &SpecialTiles::SetDailyPuzzleTiles;
    grid.setEventTiles = &SpecialTiles::SetEventTiles;
    grid.decideAndShowGameplayNotifications = &SpecialTiles::DecideAndShowGameplayNotifications;
    // The result is dropped on purpose, as the grid does not use it here.
    grid.decideAndShowGameplayTutorials = [] { (void)SpecialTiles::DecideAndShowGameplayTutorials(); };
    grid.onWordFoundCollectable = [](const PuzzleWord& word) { Engine::Tasks::Forget(SpecialTiles::OnWordFound(word)); };
    grid.makeItem = &MakeTileItem;

    PlateSystem::Hooks().adjustComboMetrics = [] {
        if (PlateComboController* combo = PlateComboController::instance().Get()) combo->AdjustComboMetrics();
    };
    PuzzleMetaData::Services().initExtraWordsForLevel = [] {
        if (ExtraWordButton* jar = ExtraWordButton::instance().Get()) jar->InitForLevel();
    };
    auto& progress = PuzzleStateManager::Services();
    // Without a jar the count is 0, so the progress code needs no check of its own.
    progress.extraWordCount = [] {
        ExtraWordButton* jar = ExtraWordButton::instance().Get();
        return jar ? static_cast<int32_t>(jar->extraWords.size()) : 0;
    };
    // Not the same as the level driver's hook of this name: that one calls ResetExtraWordList,
    // this one ResetExtraWordListInPlayerPref.
    progress.resetExtraWordList = [] {
        if (ExtraWordButton* jar = ExtraWordButton::instance().Get()) jar->ResetExtraWordListInPlayerPref();
    };

    // A swiped word and an extra word each send the tournament's collectable.
    auto& tokens = *s_tokens;
    tokens.push_back(Manager::GameManager::WordFound().Subscribe(
        [](const PuzzleWord& word) { Engine::Tasks::Forget(SpecialTiles::OnWordFound(word)); }));
    tokens.push_back(Manager::GameManager::ExtraWordFound().Subscribe(
        [](const std::u16string& word) { Engine::Tasks::Forget(SpecialTiles::OnExtraWordFound(word)); }));
}

}  // namespace

// Does its work only when the width or height differs from the last frame's. Both start at 0, so
// the first call with a real screen size always lays the buttons out. A square screen counts as
// not wide.
void ExtrasView::LateUpdate() {
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    const bool wide = IsWide(w, h);
    if (Booster::ExtraWordButton* jar = Booster::ExtraWordButton::instance().Get()) {
        if (RectTransform* rect = jar->rectTransform.Get()) {
            const Vector2 anchor{0, wide ? 0.24f : 0.31f};
            rect->SetAnchors(anchor, anchor);
        }
    }
    if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) {
        GameObject* canvas = GameplayCanvas();
        // Without a canvas, or while its height is still 0, 1920 stands in, so the button never
        // gets a position of 0. Upright at 1920 this gives 0.40 * 1920 = 768; on a wide canvas
        // 1080 high it gives 0.62 * 1080 = 669.6.
        const float height = canvas ? RectOf(canvas)->rect().height : 1920.0f;
        // Sideways, above the right column's hint and video buttons rather than among them.
        const float y = (wide ? 0.62f : 0.40f) * (height > 0 ? height : 1920.0f);
        const bool shown = dictionary->IsClickable();
        dictionary->showPositionY = y;
        // Only a clickable button is moved at once, keeping its x. Otherwise just the target
        // changes, so a hidden button stays hidden and comes out at the new height next time.
        if (shown) {
            if (RectTransform* rect = dictionary->rectTransform.Get()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        }
    }
}

// The list is built on the first call and the same one is returned from then on, so the reference
// stays valid. The order of the entries matters: a new extra that another one reads at its start
// belongs before it.
const std::vector<BoardEntry>& ExtrasManagers() {
    static const std::vector<BoardEntry> list = {
        // The gift screen first: the jar reads its gift word count from its first frame.
        {"ExtraWordsScreenManager", &AddExtraWordsScreen},
        {"ExtraWordButton", &AddExtraWordButton},
        {"DictionaryButton", &AddDictionaryButton},
        {"MotivationAnimationController", &AddMotivation},
        {"PlateComboController", &AddPlateCombo},
        {"BoardExtrasHooks", &InstallHooks},
    };
    return list;
}

}  // namespace Board::Extras
