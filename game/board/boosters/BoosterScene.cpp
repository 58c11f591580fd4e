/*
 * Builds the whole booster interface in code and connects it to the board. AddBoosters makes the
 * screen canvas with its two button columns, the world sprites for the dimming, hammers and plane,
 * and the booster components, whose references it fills by hand. It then installs callbacks
 * through which the grid, the game manager and the collecting manager reach the boosters. Those
 * callbacks and ShowBoosterButtons look the boosters up by their instances at call time, so a
 * booster that is absent is simply passed over. CreateParachute makes a single parachute on demand
 * under a given parent.
 */
#include "game/board/boosters/BoosterScene.h"

#include "game/core/navigation/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/WorldLabel.h"
#include "game/board/boosters/BoosterArt.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/RewardedVideoButton.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectingManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/localization/LocalizedText.h"

namespace Booster {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr float kButtonSize = 150;
// Rows 0, 1 and 2 lie at y 260, 435 and 610, which leaves 25 units between buttons 150 high.
// Badges hang over a button's lower edge into that gap, so a smaller row height brings them onto
// the button below.
constexpr float kRowHeight = 175;
// The first row clears the banner ad at the bottom (160 units).
constexpr float kFirstRowY = 260;
// The columns' origins: button x = column x + the button's show or hide position.
constexpr float kLeftColumnX = 200;
// Negative because the right column is anchored to the canvas's right edge, while the left one
// counts from the left edge.
constexpr float kRightColumnX = -180;
constexpr int kBoosterCanvasOrder = 0;

// The cast is unchecked, so the object must have been made with CreateWith<RectTransform>. Objects
// from plain Create, such as the world sprites, must not be passed here.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// Both anchors are the same point of the parent, so `size` is the real size of the rect and
// `position` is measured from that point, whatever the parent's size.
GameObject* Ui(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rect = Rect(object);
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Pictures ignore touches unless asked otherwise, so an icon or badge lying on a button does not
// take the tap meant for it.
Engine::Image* AddImage(GameObject* object, const char* sprite, Engine::Color color, bool raycast = false) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Engine::Text* AddText(GameObject* object, const std::string& text, float size, Engine::Color color) {
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The rect follows its parent's size, so callers give no size and only set offsets when they want
// margins.
GameObject* Stretch(const char* name, GameObject* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(object)->Stretch();
    return object;
}

// A round booster button with its picture, in a column at row `row`, placed at `x`.
GameObject* MakeButton(const char* name, GameObject* column, int row, float x, const char* icon, Engine::Color iconColor,
                       Engine::Button** button) {
    // The column has no size of its own, so the anchor falls on the column's point and x is the
    // plain show or hide position that the slides later change.
    GameObject* object = Ui(name, column, {0.5f, 0}, {kButtonSize, kButtonSize}, {x, kFirstRowY + row * kRowHeight});
    // The disc is the part that receives touches for the button; the icon above it is 90 units
    // wide and lets them through.
    AddImage(object, Art::Disc, Palette::ButtonFace, true);
    *button = object->AddComponent<Engine::Button>();
    GameObject* picture = Ui("Icon", object, {0.5f, 0.5f}, {kButtonSize * 0.6f, kButtonSize * 0.6f}, {0, 6});
    AddImage(picture, icon, iconColor);
    return object;
}

// A badge under a button: a pill with a number, and an optional coin.
GameObject* MakeBadge(const char* name, GameObject* button, Engine::Color color, bool coin, Engine::Text** text) {
    // The coin badge is 130 wide and centred to hold coin and number; the plain one is 70 wide and
    // shifted 34 to the right. Both sit on the button's lower edge.
    GameObject* badge = Ui(name, button, {0.5f, 0}, {coin ? 130.0f : 70.0f, 56}, {coin ? 0.0f : 34.0f, 4});
    AddImage(badge, Art::Badge, color);
    if (coin) {
        GameObject* coinObject = Ui("Coin", badge, {0, 0.5f}, {44, 44}, {26, 2});
        AddImage(coinObject, Art::Coin, Engine::Color{1.0f, 0.80f, 0.20f, 1});
        GameObject* label = Ui("Text", badge, {0.5f, 0.5f}, {80, 50}, {18, 2});
        *text = AddText(label, "0", 34, Palette::BadgeText);
    } else {
        GameObject* label = Stretch("Text", badge);
        *text = AddText(label, "0", 36, Palette::BadgeText);
    }
    return badge;
}

// Both badges are made active and overlap, so they look right only after ShowBadges has chosen one
// of them. Their numbers start at "0" until then.
void FillBadges(BoosterParts& parts, GameObject* button) {
    Engine::Text* cost = nullptr;
    Engine::Text* free = nullptr;
    GameObject* costBadge = MakeBadge("CostContainer", button, Palette::PriceBadge, true, &cost);
    GameObject* freeBadge = MakeBadge("FreeBoosterCountContainer", button, Palette::FreeBadge, false, &free);
    parts.CostContainer = Engine::Ref<GameObject>(costBadge);
    parts.CostText = Engine::Ref<Engine::Text>(cost);
    parts.FreeBoosterCountContainer = Engine::Ref<GameObject>(freeBadge);
    parts.FreeBoosterCountText = Engine::Ref<Engine::Text>(free);
}

Engine::SpriteRenderer* WorldSprite(const char* name, GameObject* parent, const char* sprite, Engine::Color color,
                                    Vector2 size, std::string_view layer, int order) {
    // This is a plain world object without a RectTransform, so it is placed through its
    // transform's local position and layered by sorting layer and order, not by the canvas.
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->color = color;
    renderer->size = size;
    renderer->sortingLayerName = std::string(layer);
    renderer->sortingOrder = order;
    return renderer;
}

}  // namespace

ParachuteController* CreateParachute(GameObject* parent) {
    GameObject* object = GameObject::Create("Parachute", parent);
    // Inactive from the start, so nothing shows or runs until the caller activates it, by which
    // time the controller has its references and colours.
    object->SetActive(false);
    Engine::SpriteRenderer* canopy = WorldSprite("Canopy", object, Art::Parachute, Palette::ParachuteRed, {1.2f, 1.5f},
                                                 GameConstants::LAYER_FLOATINGS, 44);
    // With centred sprites the canopy spans y 0.30 to 1.80 and the crate -0.45 to 0.45. They
    // overlap by 0.15, and the crate's higher order hides the canopy's lower end.
    canopy->transform()->localPosition = {0, 1.05f, 0};
    Engine::SpriteRenderer* crate = WorldSprite("Crate", object, Art::Crate, Engine::Color::White(), {0.9f, 0.9f},
                                                GameConstants::LAYER_FLOATINGS, 45);
    auto* label = crate->gameObject()->AddComponent<Board::WorldLabel>();
    // Layer, order and box are set before the first call on the label, because its text is made on
    // first use and drawn on a canvas picked by layer and order. Order 46 puts the letter just
    // above the crate at 45.
    label->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    label->sortingOrder = 46;
    // The box matches the crate, so with the default font share of 0.62 the letter takes about
    // 0.56 units of its height.
    label->worldSize = {0.9f, 0.9f};
    label->SetColor(Palette::CrateLetter);
    auto* chute = object->AddComponent<ParachuteController>();
    chute->parachuteSpriteRenderer = Engine::Ref<Engine::SpriteRenderer>(canopy);
    chute->letterText = Engine::Ref<Board::WorldLabel>(label);
    chute->parachuteRedColor = Palette::ParachuteRed;
    chute->parachuteBlueColor = Palette::ParachuteBlue;
    return chute;
}

// Covers the lamp, hammer, coin and shuffle buttons. The parachute button is not switched here;
// the afterLastParachute callback hides it.
void ShowBoosterButtons(bool shown) {
    SingleRandomBooster* lamp = SingleRandomBooster::instance().Get();
    PickupBooster* hammer = PickupBooster::instance().Get();
    RewardedVideoButton* coins = RewardedVideoButton::instance().Get();
    ShuffleBooster* shuffle = ShuffleBooster::instance().Get();
    if (shown) {
        if (hammer) hammer->Show();
        if (coins) coins->Show();
        if (shuffle) shuffle->Show();
        if (lamp) lamp->Show();
    } else {
        if (hammer) hammer->Hide();
        if (coins) coins->Hide();
        if (shuffle) shuffle->Hide();
        if (lamp) lamp->Hide();
    }
}

// Call this once: each call makes a complete new set of objects and replaces the callbacks. Both
// `object` and the canvas are kept across scene loads, since the callbacks and references tie them
// together.
void AddBoosters(GameObject* object) {
    GameObject::DontDestroyOnLoad(object);
    // The board's dimming panel, shared by the hammer and the parachutes (never both at once).
    Engine::SpriteRenderer* dim = WorldSprite("BoosterDimPanel", object, Art::Pixel, Palette::Dim, {60, 60},
                                              GameConstants::LAYER_FLOATINGS, 30);
    // Order 30 keeps the dimming under everything else made here for the floating layer: hammers
    // at 40, parachutes at 44 to 46 and the plane at 50. Keep that order when adding sprites.
    dim->gameObject()->SetActive(false);

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("BoosterCanvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kBoosterCanvasOrder;
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Halfway between matching width and matching height, so positions given in 1080 x 1920 units
    // scale by both sides of the screen.
    scaler->matchWidthOrHeight = 0.5f;
    GameObject::DontDestroyOnLoad(canvasObject);
    // The columns have zero size and act only as origins. Moving a column moves its buttons
    // without touching their show and hide positions.
    GameObject* left = Ui("LeftColumn", canvasObject, {0, 0}, {0, 0}, {kLeftColumnX, 0});
    GameObject* right = Ui("RightColumn", canvasObject, {1, 0}, {0, 0}, {kRightColumnX, 0});

    // Each MakeButton call overwrites this pointer, so it has to be stored in the booster's parts
    // before the next button is made.
    Engine::Button* button = nullptr;

    // The lamp.
    GameObject* lampObject = MakeButton("SingleRandomBooster", right, 0, SingleRandomBooster::kDefaultHidePosition,
                                        Art::Lamp, Palette::ButtonIcon, &button);
    BoosterParts lampParts;
    lampParts.button = Engine::Ref<Engine::Button>(button);
    lampParts.rectTransform = Engine::Ref<RectTransform>(Rect(lampObject));
    FillBadges(lampParts, lampObject);
    // The object is switched off while its component is added and filled, so the booster goes live
    // only with its parts in place. The other boosters below follow the same order.
    lampObject->SetActive(false);
    lampObject->AddComponent<SingleRandomBooster>()->parts = lampParts;
    lampObject->SetActive(true);

    // The rewarded coin button: a gift box with a lid and its countdown.
    GameObject* giftObject = MakeButton("RewardedVideoButton", right, 1, RewardedVideoButton::kDefaultHidePosition,
                                        Art::GiftBox, Engine::Color::White(), &button);
    // The lookup depends on the child name "Icon" given in MakeButton; renaming it there breaks
    // the lid. As a child of the picture, the lid moves and scales with the box.
    GameObject* lid = Ui("Lid", giftObject->FindChild("Icon"), {0.1f, 0.5f}, {80, 40}, {30, 12});
    // The pivot near the lower left corner acts as the hinge, so a change of the Z rotation swings
    // the lid open instead of spinning it about its middle.
    Rect(lid)->SetPivot({0.05f, 0.2f});
    AddImage(lid, Art::GiftLid, Engine::Color::White());
    lid->transform()->localRotationZ = RewardedVideoButton::kLidRestAngle;
    GameObject* timeBadge = Ui("TimeContainer", giftObject, {0.5f, 0}, {130, 52}, {0, 4});
    AddImage(timeBadge, Art::Badge, Palette::GiftBadge);
    Engine::Text* timeText = AddText(Stretch("Text", timeBadge), "00:45", 32, Palette::BadgeText);
    giftObject->SetActive(false);
    auto* gift = giftObject->AddComponent<RewardedVideoButton>();
    // Only the button and its rect are filled. This button has a countdown in place of the price
    // and free-count badges, so those references stay empty.
    gift->parts.button = Engine::Ref<Engine::Button>(button);
    gift->parts.rectTransform = Engine::Ref<RectTransform>(Rect(giftObject));
    gift->timeText = Engine::Ref<Engine::Text>(timeText);
    gift->giftBoxLid = Engine::Ref<Engine::Transform>(lid->transform());
    giftObject->SetActive(true);

    // The hammer.
    GameObject* hammerObject = MakeButton("PickupBooster", left, 0, PickupBooster::kDefaultHidePosition, Art::Hammer,
                                          Palette::ButtonIcon, &button);
    BoosterParts hammerParts;
    hammerParts.button = Engine::Ref<Engine::Button>(button);
    hammerParts.rectTransform = Engine::Ref<RectTransform>(Rect(hammerObject));
    FillBadges(hammerParts, hammerObject);

    // The shuffle fades in place.
    GameObject* shuffleObject = MakeButton("ShuffleBooster", left, 1, PickupBooster::kDefaultShowPosition, Art::Shuffle,
                                           Palette::ShuffleIcon, &button);
    // One group fades the disc and the icon together. It starts at alpha 0, so the button is
    // unseen until its booster raises the alpha. It already stands at the hammer's shown x in the
    // same column, so it needs no slide.
    auto* shuffleGroup = shuffleObject->AddComponent<Engine::CanvasGroup>();
    shuffleGroup->alpha = 0;
    shuffleObject->SetActive(false);
    auto* shuffle = shuffleObject->AddComponent<ShuffleBooster>();
    shuffle->button = Engine::Ref<Engine::Button>(button);
    shuffle->canvasGroup = Engine::Ref<Engine::CanvasGroup>(shuffleGroup);
    // This is the disc image that MakeButton put on the button object itself, not the icon, which
    // belongs to a child.
    shuffle->image = Engine::Ref<Engine::Image>(shuffleObject->GetComponent<Engine::Image>());
    shuffleObject->SetActive(true);

    // The parachutes: a button with the free count or the gift's countdown.
    GameObject* parachuteObject = MakeButton("MultipleRandomBooster", left, 2, MultipleRandomBooster::kDefaultHidePosition,
                                             Art::Parachute, Palette::ButtonIcon, &button);
    // Taps stay off from the start, and nothing in this function turns them on; that is left to
    // the booster.
    button->SetInteractable(false);
    Engine::Text* countText = nullptr;
    GameObject* countBadge = MakeBadge("PositiveBoosterCountContainer", parachuteObject, Palette::FreeBadge, false, &countText);
    GameObject* giftBadge = Ui("GiftStateContainer", parachuteObject, {0.5f, 0}, {150, 52}, {0, 4});
    AddImage(giftBadge, Art::Badge, Palette::GiftBadge);
    Engine::Text* giftTime = AddText(Stretch("Text", giftBadge), "", 28, Palette::BadgeText);
    // The two badges share the button's lower edge and both start hidden, so neither a count nor a
    // countdown shows before the booster picks one.
    giftBadge->SetActive(false);
    countBadge->SetActive(false);

    // The hammer's selection panel: an invisible close button over the hammer and the info.
    GameObject* panel = Stretch("PickUpPanel", canvasObject);
    // The button and the popup are left at the canvas's lower left corner here, so they must be
    // placed before the panel is shown. The button has the hammer button's size so that it can
    // cover it exactly.
    GameObject* closeObject = Ui("PickUpPanelCloseButton", panel, {0, 0}, {kButtonSize, kButtonSize}, {0, 0});
    // A fully clear image still takes touches when it is a raycast target, which lets the unseen
    // button be tapped.
    AddImage(closeObject, Art::Pixel, Engine::Color::Clear(), true);
    auto* closeButton = closeObject->AddComponent<Engine::Button>();
    GameObject* popupObject = Ui("PickUpPanelInfoPopup", panel, {0, 0}, {560, 130}, {0, 0});
    // With its pivot at the middle of the left edge, the popup extends to the right from wherever
    // it is placed.
    Rect(popupObject)->SetPivot({0, 0.5f});
    AddImage(popupObject, Art::Panel, Palette::Panel);
    auto* popupGroup = popupObject->AddComponent<Engine::CanvasGroup>();
    // Touches pass through the popup to whatever lies behind it.
    popupGroup->blocksRaycasts = false;
    GameObject* popupTextObject = Stretch("Text", popupObject);
    // Insets of 90 on the left, 20 on the right and 10 above and below leave the text 450 x 110
    // units of the 560 x 130 popup.
    Rect(popupTextObject)->SetOffsetMin({kButtonSize * 0.6f, 10});
    Rect(popupTextObject)->SetOffsetMax({-20, -10});
    Engine::Text* popupText = AddText(popupTextObject, "", 34, Palette::PanelText);
    LocalizedText::Bind(popupText, PickupBooster::kSelectInfoKey);

    // Translations differ in length, so the font size adapts to that box instead of staying at 34.
    popupText->autoSize = true;
    panel->SetActive(false);
    GameObject* hand = Ui("HandPointer", canvasObject, {0, 0}, {130, 160}, {0, 0});
    // The hand is placed by a point near the top of its picture, about 43 units from the left and
    // 152 from the bottom, so that point lands on the target position.
    Rect(hand)->SetPivot({0.33f, 0.95f});
    AddImage(hand, Art::Hand, Engine::Color::White());
    hand->SetActive(false);

    // Makes the two hammers as mirror images. Only the sprite is flipped, so the object's own
    // scale and rotation mean the same for both and the controller has to know its side by other
    // means if it matters.
    auto makeHammer = [object](const char* name, bool flip) {
        Engine::SpriteRenderer* sprite = WorldSprite(name, object, Art::Hammer, Palette::Hammer, {1.4f, 1.4f},
                                                     GameConstants::LAYER_FLOATINGS, 40);
        sprite->flipX = flip;
        GameObject* h = sprite->gameObject();
        auto* controller = h->AddComponent<HammerController>();
        controller->sprite = Engine::Ref<Engine::SpriteRenderer>(sprite);
        h->SetActive(false);
        return controller;
    };
    HammerController* leftHammer = makeHammer("HammerLeft", false);
    HammerController* rightHammer = makeHammer("HammerRight", true);

    // The hammer's component comes this late because it needs the panel, the popup, the hand and
    // both hammers, all made since its button.
    hammerObject->SetActive(false);
    auto* hammer = hammerObject->AddComponent<PickupBooster>();
    hammer->parts = hammerParts;
    hammer->PickUpPanel = Engine::Ref<GameObject>(panel);
    hammer->BlackPanel = Engine::Ref<Engine::SpriteRenderer>(dim);
    hammer->PickUpPanelCloseButton = Engine::Ref<Engine::Button>(closeButton);
    hammer->PickUpPanelInfoPopup = Engine::Ref<Engine::CanvasGroup>(popupGroup);
    hammer->PickUpPanelInfoText = Engine::Ref<Engine::Text>(popupText);
    hammer->_hammerControllerLeft = Engine::Ref<HammerController>(leftHammer);
    hammer->_hammerControllerRight = Engine::Ref<HammerController>(rightHammer);
    hammer->handPointer = Engine::Ref<RectTransform>(Rect(hand));
    hammerObject->SetActive(true);

    // The plane and the parachutes fly on the floating layer above the board.
    Engine::SpriteRenderer* planeSprite = WorldSprite("Plane", object, Art::Plane, Palette::Plane, {2.2f, 1.1f},
                                                      GameConstants::LAYER_FLOATINGS, 50);
    auto* plane = planeSprite->gameObject()->AddComponent<PlaneController>();
    planeSprite->gameObject()->SetActive(false);
    // An empty holder that keeps the parachutes under the lasting booster object; none are built
    // at this point.
    GameObject* parachutes = GameObject::Create("Parachutes", object);

    parachuteObject->SetActive(false);
    auto* booster = parachuteObject->AddComponent<MultipleRandomBooster>();
    // `button` still refers to the parachute button, because no MakeButton call came after it.
    // Adding another button above this line would hand the booster the wrong one.
    booster->parts.button = Engine::Ref<Engine::Button>(button);
    booster->parts.rectTransform = Engine::Ref<RectTransform>(Rect(parachuteObject));
    booster->plane = Engine::Ref<PlaneController>(plane);
    // The same dimming sprite the hammer got, so the two boosters share its colour and active
    // state and whichever finishes must leave it ready for the other.
    booster->BlackPanel = Engine::Ref<Engine::SpriteRenderer>(dim);
    booster->GiftStateContainer = Engine::Ref<GameObject>(giftBadge);
    booster->GiftRemainingTimeText = Engine::Ref<Engine::Text>(giftTime);
    booster->PositiveBoosterCountContainer = Engine::Ref<GameObject>(countBadge);
    booster->BoosterCountText = Engine::Ref<Engine::Text>(countText);
    booster->parachuteParent = Engine::Ref<GameObject>(parachutes);
    parachuteObject->SetActive(true);

    // The grid's tiles reach the hammer, and the last parachute's tile the parachutes.
    GridSystem::Services& grid = GridSystem::Hooks();
    // The callbacks capture nothing and look the booster up on each call, so they hold no pointer
    // that could go stale. Without a hammer the tutorial counts as not active.
    grid.isHammerTutorialActive = [] {
        PickupBooster* h = PickupBooster::instance().Get();
        return h && h->isTutorialActive;
    };
    grid.stopHammerTutorial = [] {
        if (PickupBooster* h = PickupBooster::instance().Get()) h->StopTutorial();
    };
    grid.closeHammerPanel = [](PuzzleTile2D* tile) {
        if (PickupBooster* h = PickupBooster::instance().Get()) h->ClosePickupBoosterPanel(tile);
    };
    grid.playHammerHit = [](PuzzleTile2D* tile) {
        if (PickupBooster* h = PickupBooster::instance().Get()) h->OnHitPlayed(tile);
    };
    // `hold` is read after DisableButton, so the navigation gets its value as that call leaves it.
    // Without a UI manager the hammer button is still disabled and only the back key is left
    // alone.
    grid.disableHammerButton = [] {
        PickupBooster* h = PickupBooster::instance().Get();
        if (!h) return;
        h->DisableButton();
        // The back key waits for the hit to be charged.
        if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(h->hold);
    };
    Manager::GameManager::Hooks().dropFreeParachutes = [] {
        if (MultipleRandomBooster* b = MultipleRandomBooster::instance().Get()) b->CheckAndUseBooster();
    };
    // Does nothing without a shuffle booster; its state is not remembered for one that appears
    // later.
    CollectingManager::Hooks().setShuffleEnabled = [](bool enabled) {
        ShuffleBooster* s = ShuffleBooster::instance().Get();
        if (!s) return;
        if (enabled) s->Enable();
        else s->Disable();
    };
    // The parachute button is hidden before the gameplay buttons are asked to return. The two
    // steps are checked separately, so a missing booster does not keep the gameplay buttons away.
    grid.afterLastParachute = [] {
        if (MultipleRandomBooster* b = MultipleRandomBooster::instance().Get()) b->Hide();
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->ShowGamePlayButtons(true);
    };
}

}  // namespace Booster
