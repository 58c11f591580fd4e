/*
 * Shows tutorial cards over the board, with an arrow at a button where one is meant. A board form
 * holds the board at once, then a coroutine takes its turn, waits for an open offer to close and,
 * for a button form, for the button to stand still before lifting it into the overlay.
 * CloseRoutine runs OnTutorialClosed to undo what the form changed, fades out and gives up the
 * hold. form_ changes at each turn and each close, which tells routines still running that their
 * form is over. The how-to-play form takes neither turn nor hold.
 */
#include "game/screens/tutorial/TutorialScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/boosters/BoosterArt.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/BannerLayoutController.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/level_end/GameplayPopupManager.h"

namespace ScreenManager {
namespace {

// One screen at a time over the board: a card due while the in-gameplay offer is up opens once
// the offer has closed.
bool AnOfferIsOverTheBoard() {
    const GameplayPopupManager* rotation = GameplayPopupManager::instance().Get();
    return rotation && rotation->IsShowing();
}

}  // namespace

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr int kOverlayCanvasOrder = 150;
// A button counts as standing in place when it is this opaque and has moved less than this
// (in screen pixels) over this many frames.
constexpr float kOpaque = 0.99f;
constexpr float kStillDistance = 0.5f;
constexpr int kStillFrames = 2;
constexpr const char* kNotInPlaceLog = "TutorialScreenManager: the button did not come to rest; its tutorial shows where it is";

// The cast is unchecked: the object must have been created with a RectTransform, as those passed
// in here are.
RectTransform* Rect(Engine::GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

Engine::CanvasGroup* GroupOf(RectTransform* rect) {
    return rect ? rect->gameObject()->GetComponent<Engine::CanvasGroup>() : nullptr;
}

Engine::Button* ButtonOf(RectTransform* rect) { return rect ? rect->gameObject()->GetComponent<Engine::Button>() : nullptr; }

// Corners run from bottom left (0) over top left (1) and top right (2) to bottom right (3). The
// height is in world units with all scaling applied, so it can be compared with screen sizes; a
// missing rect counts as 0.
float WorldHeight(const RectTransform* rect) {
    if (!rect) return 0;
    const auto c = rect->GetWorldCorners();
    return c[1].y - c[0].y;
}

}  // namespace

// --- placement ---

TutorialScreenManager::Placement TutorialScreenManager::PlaceBesideButton(const std::array<Vector3, 4>& corners,
                                                                          float buttonX, int screenWidth, int screenHeight,
                                                                          float panelHeight, float buttonHeight,
                                                                          bool forceClick, float scale) {
    // Works from the numbers passed in alone. p.right means that the button is in the right half,
    // so the arrow stands on its left side, where there is room, and points right.
    Placement p;
    const float half = static_cast<float>(screenWidth / 2);
    // The two forms differ only for a button exactly in the middle: at x 540 on a screen 1080 wide
    // a forced click counts as right, the other form as left.
    p.right = forceClick ? buttonX >= half : buttonX > half;
    const float midY = (corners[0].y + corners[1].y) / 2;
    // Corner 1 gives the button's left edge and corner 3 its right edge; the arrow's tip stays the
    // scaled gap outside that edge, at mid height.
    p.arrow = p.right ? Vector3{corners[1].x - kArrowGap * scale, midY, 0} : Vector3{corners[3].x + kArrowGap * scale, midY, 0};
    const float a = p.arrow.y;
    const float offset = kPanelOffset * scale;
    // A button high on the screen gets its panel below, any other above. Half of both heights plus
    // the offset keeps them apart: a button of 100 and a panel of 360 put the centres 230 plus the
    // offset from each other. RevealPanel then slides the panel down from here.
    if (a > kHighArrowShare * static_cast<float>(screenHeight)) {
        p.panelY = a - buttonHeight / 2 - panelHeight / 2 - offset;
    } else {
        p.panelY = a + buttonHeight / 2 + panelHeight / 2 + offset;
    }
    return p;
}

TutorialScreenManager::Placement TutorialScreenManager::PlaceBesideShuffle(Vector3 position, Vector2 pivot, Vector2 size,
                                                                           int screenWidth, int screenHeight,
                                                                           float panelHeight, float scale) {
    Placement p;
    p.right = position.x > static_cast<float>(screenWidth / 2);
    // The position is that of the pivot, so this first goes down to the lower edge and then up
    // half the height to the centre. With a height of 100 and a pivot at 0 the centre is 50 above
    // the position; with 0.5 it is the position itself.
    const float y = position.y - pivot.y * size.y + size.y / 2;
    const float gap = kArrowGap * scale;
    p.arrow = p.right ? Vector3{position.x - pivot.x * size.x - gap, y, 0} : Vector3{position.x + pivot.x * size.x + gap, y, 0};
    const float a = p.arrow.y;
    const float offset = kPanelOffset * scale;
    // In both cases the panel stands upward from about the arrow's height: before the slide its
    // lower edge is the offset below the arrow for a high button and the offset above it
    // otherwise.
    p.panelY = a > kHighArrowShare * static_cast<float>(screenHeight) ? a + panelHeight / 2 - offset
                                                                      : a + panelHeight / 2 + offset;
    return p;
}

// --- lifecycle ---

void TutorialScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // This button closes in every form that uses its panel, so it is wired once here. Highlighted
    // buttons get the same listener only while their form shows.
    if (Engine::Button* close = closeButton.Get()) {
        close->onClick.AddListener(Engine::Action::Bind(this, &TutorialScreenManager::CloseScreen));
    }
}

void TutorialScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

// Tells whether the overlay object is active, not whether a form has its turn: it is still false
// while a form waits for its delay, and stays true until the closing fade has ended.
bool TutorialScreenManager::IsOpen() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->gameObject()->ActiveSelf();
}

// Turns distances in the canvas's reference units into screen pixels: a gap of 20 is 10 pixels at
// a factor of 0.5. Without a canvas the distances are used as they are.
float TutorialScreenManager::Scale() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    const Engine::Canvas* canvas = group ? group->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1;
}

// --- shared steps ---

void TutorialScreenManager::SetPanelShown(RectTransform* panel, bool shown, float alpha) {
    if (!panel) return;
    if (Engine::CanvasGroup* group = GroupOf(panel)) group->alpha = alpha;
    panel->gameObject()->SetActive(shown);
}

// Hides the parts of whatever form showed last, but leaves the overlay, the listeners and
// OnTutorialClosed alone. With arrowToPlay_ cleared, PlayArrow does nothing until ShowArrow has
// chosen an arrow again.
void TutorialScreenManager::ResetMenu() {
    if (Engine::Image* black = blackImage.Get()) black->gameObject()->SetActive(false);
    SetPanelShown(infoPopUpWithButton.Get(), false, 0);
    SetPanelShown(infoPopUpWithoutButton.Get(), false, 0);
    SetPanelShown(infoPopUpForDictionary.Get(), false, 0);
    if (RectTransform* a = arrowLeft.Get()) a->gameObject()->SetActive(false);
    if (RectTransform* a = arrowRight.Get()) a->gameObject()->SetActive(false);
    if (RectTransform* h = handPointer.Get()) h->gameObject()->SetActive(false);
    arrowToPlay_ = {};
}

void TutorialScreenManager::ShowForm(RectTransform* panel, Engine::Text* label, const std::string& text, bool dim) {
    // The reset comes first, or it would hide the new panel again. The panel and the overlay are
    // then active but transparent, so the caller can measure and place them before fading them in.
    ResetMenu();
    if (Engine::Image* black = blackImage.Get()) black->gameObject()->SetActive(dim);
    SetPanelShown(panel, true, 0);
    if (label) label->SetText(text);
    ShowOverlay();
}

void TutorialScreenManager::FitOnScreen(RectTransform* panel, float slide) const {
    if (!panel) return;
    // Where the panel comes to rest after sliding down: kept whole on the screen (a wide screen
    // puts the buttons and the formed word near its edges).
    const auto c = panel->GetWorldCorners();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const float margin = kScreenMargin * Scale();
    const float down = slide * Scale();
    // Clear of the banner ad at the bottom too, so the panel's own button stays in reach.
    const float bottom = margin + BannerLayoutController::BannerBand(GameDataController::AdsRemoved()) * height;
    float dx = 0, dy = 0;
    // A panel too wide for the screen less both margins is not moved sideways, since no shift
    // could fit it. For one that fits, a left edge at 5 with a margin of 20 gives a dx of 15.
    if (c[2].x - c[0].x <= width - 2 * margin) {
        if (c[0].x < margin) dx = margin - c[0].x;
        else if (c[2].x > width - margin) dx = width - margin - c[2].x;
    }
    // Both edges are tested where they will be after the slide. The top comes first, so a panel
    // too high for the space keeps its top on the screen.
    if (c[1].y - down > height - margin) dy = height - margin - (c[1].y - down);
    else if (c[0].y - down < bottom) dy = bottom - (c[0].y - down);

    if (dx == 0 && dy == 0) return;
    const Vector3 at = panel->transform()->Position();
    panel->transform()->SetPosition({at.x + dx, at.y + dy, at.z});
}

void TutorialScreenManager::PrepareCanvas() {
    // A hidden canvas does not follow the screen's size: it is sized again before a button
    // moves into it, so the button keeps its place on the screen.
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Only a hidden overlay is made transparent. FollowButton lifts a button again while the form
    // is up, and the form must not blink out then.
    if (!group->gameObject()->ActiveSelf()) {
        group->alpha = 0;
        group->gameObject()->SetActive(true);
    }
    Engine::Canvas::ForceUpdateCanvases();
}

void TutorialScreenManager::ShowOverlay() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A fade still running from an earlier opening would go on writing the alpha set here. The
    // caller starts the new fade once its form is placed.
    Engine::TweenManager::Kill(group);
    group->alpha = 0;
    group->gameObject()->SetActive(true);
}

// Board, grid and back button are held under the one boardHold_, which CloseRoutine gives up. The
// forms call this when they are asked for, so the board cannot be played during their delay, and
// TakeTurn calls it again.
void TutorialScreenManager::BlockBoard() {
    blocking_ = true;
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(boardHold_);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->DisableClick(boardHold_);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(boardHold_);
}

void TutorialScreenManager::PlaySound() {
    if (!popClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(popClip, 1);
}

// Slides the panel down by kPanelSlide from where it stands and fades it in, so it must be placed
// first, that much above its resting place. The arrow starts to move only when the fade is
// complete.
void TutorialScreenManager::RevealPanel(RectTransform* panel, bool playArrow) {
    if (!panel) return;
    Engine::Ref<TutorialScreenManager> self(this);
    Engine::Tween::DelayedCall(GameConstants::AnimTime_250_ms, [self] {
        if (TutorialScreenManager* t = self.Get()) t->PlaySound();
    }).SetLink(this);
    // Ends an older slide before the start height is read, so that two moves do not pull at the
    // same panel.
    Engine::TweenManager::Kill(panel);
    const float y = panel->transform()->localPosition.y;
    Engine::TweenLocalMoveY(panel->transform(), y - kPanelSlide, GameConstants::AnimTime_500_ms);
    if (Engine::CanvasGroup* group = GroupOf(panel)) {
        group->alpha = 0;
        Engine::Tween fade = Engine::TweenFade(group, 1, GameConstants::AnimTime_500_ms);
        if (playArrow) {
            fade.OnComplete([self] {
                if (TutorialScreenManager* t = self.Get()) t->PlayArrow();
            });
        }
    }
}

void TutorialScreenManager::LiftButton(RectTransform* button) {
    if (!button) return;
    PrepareCanvas();
    // Remembered before the move, since afterwards the parent is the safeArea. For the same reason
    // a button must go back to its container before it is lifted a second time.
    tutorialButtonContainer = Engine::Ref<Engine::Transform>(button->transform()->Parent());
    // Keeps the button's place on the screen while it moves to a container above the dimming
    // image, so it is the bright spot of the form.
    if (Engine::Transform* area = safeArea.Get()) button->transform()->SetParent(area, true);
    const Vector3 at = button->transform()->Position();
    Engine::Log::InfoF(kButtonPositionLog, fmt::format("({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z));
}

void TutorialScreenManager::PutButtonBack(Engine::Ref<RectTransform> buttonRef) {
    RectTransform* button = buttonRef.Get();
    if (!button) return;
    if (Engine::Transform* parent = tutorialButtonContainer.Get()) button->transform()->SetParent(parent, true);
    if (Engine::Button* b = ButtonOf(button)) {
        // An action bound to the same object and method stands for the one WireButton added. Left
        // in place, it would make later ordinary taps on the button call CloseScreen.
        b->onClick.RemoveListener(Engine::Action::Bind(this, &TutorialScreenManager::CloseScreen));
    }
}

// Tapping the highlighted button closes the tutorial. The button's own listeners are kept, so the
// same tap also does what the button is for.
void TutorialScreenManager::WireButton(RectTransform* button) {
    if (Engine::Button* b = ButtonOf(button)) {
        b->onClick.AddListener(Engine::Action::Bind(this, &TutorialScreenManager::CloseScreen));
    }
}

void TutorialScreenManager::ShowArrow(bool right, Vector3 at) {
    RectTransform* shown = right ? arrowRight.Get() : arrowLeft.Get();
    RectTransform* other = right ? arrowLeft.Get() : arrowRight.Get();
    if (other) other->gameObject()->SetActive(false);
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    // Brought to the front so that a panel reaching under the arrow does not cover it. The
    // position set next is that of the arrow's tip, which is its pivot.
    shown->transform()->SetAsLastSibling();
    shown->transform()->SetPosition(at);
    arrowToPlay_ = Engine::Ref<RectTransform>(shown);
}

// Stops the movement without hiding the arrows or bringing them back to rest; the next ShowArrow
// sets the position again.
void TutorialScreenManager::StopArrows() {
    if (arrowPulse_) arrowPulse_.Kill();
    arrowPulse_ = {};
    for (RectTransform* a : {arrowLeft.Get(), arrowRight.Get()}) {
        if (a) Engine::TweenManager::Kill(a->transform());
    }
}

void TutorialScreenManager::PlayArrow() {
    RectTransform* arrow = arrowToPlay_.Get();
    if (!arrow) return;
    StopArrows();
    // The arrow draws back from the button and points at it again, for as long as the
    // tutorial shows; at rest its tip is the gap away from the button.
    Engine::Transform* t = arrow->transform();
    // The present position is taken as the resting place, so the arrow has to be placed before
    // this runs. Started in the middle of a pulse, it would keep the shifted place as its new
    // rest.
    const Vector3 rest = t->Position();
    // arrowRight stands to the left of its button, so drawing back means a smaller x: at a scale
    // of 0.5 it moves by -12, and arrowLeft by 12.
    const float away = arrow == arrowRight.Get() ? -1.0f : 1.0f;
    const float nudge = 24 * Scale() * away;
    arrowPulse_ = Engine::Sequence::Create();
    arrowPulse_.Append(Engine::TweenMoveX(t, rest.x + nudge, GameConstants::AnimTime_350_ms).SetEase(Engine::Ease::OutQuad));
    arrowPulse_.Append(Engine::TweenMoveX(t, rest.x, GameConstants::AnimTime_350_ms).SetEase(Engine::Ease::InQuad));
    arrowPulse_.SetLoops(-1, Engine::LoopType::Restart);
    arrowPulse_.SetLink(this);
}

void TutorialScreenManager::PlaceArrowAndPanel(RectTransform* button, RectTransform* panel, bool forceClick) {
    if (!button || !panel) return;
    const float scale = Scale();
    const Placement p = PlaceBesideButton(button->GetWorldCorners(), button->transform()->Position().x,
                                          Engine::Screen::Width(), Engine::Screen::Height(), WorldHeight(panel),
                                          WorldHeight(button), forceClick, scale);
    ShowArrow(p.right, p.arrow);
    const Vector3 at = panel->transform()->Position();
    // Only the height comes from the button; the panel keeps its x unless FitOnScreen has to move
    // it in from an edge.
    panel->transform()->SetPosition({at.x, p.panelY, at.z});
    FitOnScreen(panel, kPanelSlide);
}

void TutorialScreenManager::PlaceForShuffle(RectTransform* button, RectTransform* panel) {
    if (!button || !panel) return;
    const float scale = Scale();
    const auto c = button->GetWorldCorners();
    // Size is taken from the world corners, so it matches the position in screen units; together
    // with the pivot it gives the button's edges and centre.
    const Placement p = PlaceBesideShuffle(button->transform()->Position(), button->Pivot(), {c[2].x - c[0].x, c[1].y - c[0].y},
                                           Engine::Screen::Width(), Engine::Screen::Height(), WorldHeight(panel), scale);
    ShowArrow(p.right, p.arrow);
    const Vector3 at = panel->transform()->Position();
    panel->transform()->SetPosition({at.x, p.panelY, at.z});
    FitOnScreen(panel, kPanelSlide);
}

// One form at a time: a form asked for while another shows waits until that one has closed
// (a booster's tutorial and the first parachutes' explanation both come at a level's start).
Engine::Routine TutorialScreenManager::TakeTurn() {
    Engine::Ref<TutorialScreenManager> self(this);
    std::function<bool()> busy = [self] { return self && self->showing_; };
    while (showing_) co_await Engine::WaitWhile{busy};
    // Nothing is awaited between the last test of showing_ and this line. When several forms wait,
    // the first to resume takes the turn and the others find it taken and wait on.
    showing_ = true;
    // The board may have come back with the form before.
    BlockBoard();
    // Gives the form its own number. The routines read it right after this returns and compare it
    // after their waits, to notice that they have been closed.
    ++form_;
}

Engine::Routine TutorialScreenManager::WaitForTheBoard(float delay) {
    // The delay runs before the offer is looked at, so an offer that opens during the delay is
    // waited for as well.
    co_await Engine::WaitForSeconds{delay};
    while (AnOfferIsOverTheBoard()) co_await Engine::NextFrame{};
}

// In place means active, not being moved and not faded, including every container above it: an
// opaque button inside a container at half alpha is not ready.
bool TutorialScreenManager::IsInPlace(RectTransform* button) const {
    if (!button || !button->gameObject()->ActiveInHierarchy()) return false;
    if (Engine::TweenManager::IsTweening(button)) return false;
    // The button's own fades and those of the containers it sits in, up to the overlay's.
    for (Engine::Transform* t = button->transform(); t; t = t->Parent()) {
        const Engine::CanvasGroup* group = t->gameObject()->GetComponent<Engine::CanvasGroup>();
        if (!group) continue;
        // The overlay's own group does not count. A lifted button sits inside it, and the overlay
        // is transparent or fading while its form opens.
        if (group == canvasGroup.Get()) break;
        if (group->alpha < kOpaque || Engine::TweenManager::IsTweening(group)) return false;
    }
    return true;
}

// Gives up after kPlaceWait, so a button that keeps moving cannot hold the form back for good; the
// form then shows where the button is. A button that no longer exists ends the wait at once.
Engine::Routine TutorialScreenManager::WaitUntilInPlace(Engine::Ref<RectTransform> buttonRef) {
    const double until = Engine::Time::time() + kPlaceWait;
    int still = 0;
    Vector3 last{};
    while (Engine::Time::time() < until) {
        RectTransform* button = buttonRef.Get();
        if (!button) co_return;
        const Vector3 at = button->transform()->Position();
        // The first good frame has no earlier position to compare with and counts as 1. If the
        // next differs by 0.3 the count is 2 and the wait is over; a move of 5 sets it back to 0.
        still = IsInPlace(button) && (still == 0 || Engine::Vector3::Distance(at, last) < kStillDistance) ? still + 1 : 0;
        last = at;
        if (still >= kStillFrames) co_return;
        co_await Engine::NextFrame{};
    }
    Engine::Log::Warning(kNotInPlaceLog);
}

// While a button form shows, its arrow stays on the button. A button its owner moves or fades
// (the gameplay buttons slide away for a parachute drop and back) goes back to its own container
// for the move, so the owner's slide runs in the container it was made for, and the arrow hides;
// once the button stands still again it is lifted again and the arrow points at it.
Engine::Routine TutorialScreenManager::FollowButton(Engine::Ref<RectTransform> buttonRef, ArrowPlace place, int form) {
    bool away = false;
    Vector3 last = buttonRef ? buttonRef->transform()->Position() : Vector3{};
    while (true) {
        co_await Engine::NextFrame{};
        // Closing raises form_ before the button is handed back, so this routine ends instead of
        // lifting a button that has just gone home.
        if (form != form_) co_return;
        RectTransform* button = buttonRef.Get();
        if (!button) co_return;
        const Vector3 at = button->transform()->Position();
        const bool still = IsInPlace(button) && Engine::Vector3::Distance(at, last) < kStillDistance;
        last = at;
        // The two cases take turns through `away`, so one slide gives one return and one new lift.
        // Changing the parent keeps the world position, so it is not itself seen as a movement.
        if (!still && !away) {
            away = true;
            ReturnButton(button);
            HideArrows();
        } else if (still && away) {
            away = false;
            LiftButton(button);
            PlaceArrow(button, place);
            PlayArrow();
        }
    }
}

void TutorialScreenManager::PlaceArrow(RectTransform* button, ArrowPlace place) {
    // The panel stays where it was revealed; only the arrow goes back to the button.
    RectTransform* panel = place == ArrowPlace::ForceClick ? infoPopUpWithoutButton.Get() : infoPopUpWithButton.Get();
    if (!panel) return;
    const Vector3 panelAt = panel->transform()->Position();
    if (place == ArrowPlace::Shuffle) PlaceForShuffle(button, panel);
    else PlaceArrowAndPanel(button, panel, place == ArrowPlace::ForceClick);
    // The placing methods above move the panel as well as the arrow, so its position is saved
    // before them and put back here.
    panel->transform()->SetPosition(panelAt);
}

// Does nothing for a button already in its container. Unlike PutButtonBack it keeps the closing
// listener, as the form is still open and a tap must still end it.
void TutorialScreenManager::ReturnButton(RectTransform* button) {
    Engine::Transform* parent = tutorialButtonContainer.Get();
    if (button && parent && button->transform()->Parent() != parent) button->transform()->SetParent(parent, true);
}

void TutorialScreenManager::HideArrows() {
    StopArrows();
    for (RectTransform* a : {arrowLeft.Get(), arrowRight.Get()}) {
        if (a) a->gameObject()->SetActive(false);
    }
}

// --- the forms ---

void TutorialScreenManager::OpenTutorialForButton(RectTransform* buttonToTutorial, std::string tutorialString, float delay) {
    // The board is held now rather than when the turn comes. The routine gets a checked reference
    // and its own copy of the text, because it runs on after this call has returned and the button
    // may be gone by then.
    BlockBoard();
    StartCoroutine(ButtonRoutine(Engine::Ref<RectTransform>(buttonToTutorial), std::move(tutorialString), delay));
}

Engine::Routine TutorialScreenManager::ButtonRoutine(Engine::Ref<RectTransform> buttonRef, std::string text, float delay) {
    co_await TakeTurn();
    const int form = form_;
    co_await WaitForTheBoard(delay);
    co_await WaitUntilInPlace(buttonRef);
    // The form was closed while it waited. Stopping here keeps the button from being lifted with
    // nobody left to put it back.
    if (form != form_) co_return;
    RectTransform* button = buttonRef.Get();
    // Lifted before ShowForm, as LiftButton also brings the hidden canvas to the screen's present
    // size.
    LiftButton(button);
    RectTransform* panel = infoPopUpWithButton.Get();
    ShowForm(panel, infoPopUpWithButtonText.Get(), text, true);
    if (Engine::Image* black = blackImage.Get()) black->color.a = 0;
    StopArrows();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    // The panel has only just been activated; its layout has to be up to date before its corners
    // and height are used for placing.
    Engine::Canvas::ForceUpdateCanvases();
    // The button is looked up anew because it may have gone during the wait. With a null button
    // neither arrow nor panel is moved.
    PlaceArrowAndPanel(buttonRef.Get(), panel, false);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    if (Engine::Image* black = blackImage.Get()) Engine::TweenFade(black, kDimAlpha, GameConstants::AnimTime_350_ms);
    RevealPanel(panel, true);
    KeepOnButton(buttonRef, ArrowPlace::Button, form);
}

void TutorialScreenManager::OpenTutorialForButtonForceClick(RectTransform* buttonToTutorial, std::string tutorialString,
                                                            float delay) {
    BlockBoard();
    StartCoroutine(ForceClickRoutine(Engine::Ref<RectTransform>(buttonToTutorial), std::move(tutorialString), delay));
}

// Uses the panel without a close button, so the way on is a tap on the highlighted button itself.
// It fades in neither the overlay nor the dimming: ActivateTutorialPanel does both.
Engine::Routine TutorialScreenManager::ForceClickRoutine(Engine::Ref<RectTransform> buttonRef, std::string text, float delay) {
    co_await TakeTurn();
    const int form = form_;
    co_await WaitForTheBoard(delay);
    co_await WaitUntilInPlace(buttonRef);
    if (form != form_) co_return;
    LiftButton(buttonRef.Get());
    RectTransform* panel = infoPopUpWithoutButton.Get();
    SetPanelShown(panel, true, 0);
    if (Engine::Text* t = infoPopUpWithoutButtonText.Get()) t->SetText(text);
    StopArrows();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    Engine::Canvas::ForceUpdateCanvases();
    PlaceArrowAndPanel(buttonRef.Get(), panel, true);
    RevealPanel(panel, true);
    KeepOnButton(buttonRef, ArrowPlace::ForceClick, form);
}

// Ties an open form to its button: a tap closes the form, closing puts the button back, and
// FollowButton keeps the arrow on it in between. It replaces OnTutorialClosed, so it belongs after
// the form has its turn.
void TutorialScreenManager::KeepOnButton(Engine::Ref<RectTransform> buttonRef, ArrowPlace place, int form) {
    WireButton(buttonRef.Get());
    Engine::Ref<TutorialScreenManager> self(this);
    OnTutorialClosed = [self, buttonRef] {
        if (TutorialScreenManager* t = self.Get()) t->PutButtonBack(buttonRef);
    };
    StartCoroutine(FollowButton(buttonRef, place, form));
}

// Brings up the dimmed overlay without a panel, as the ground for a forced click. It hides all
// panels and arrows first, so it has to run before the form's panel is shown.
void TutorialScreenManager::ActivateTutorialPanel() {
    ResetMenu();
    ShowOverlay();
    if (Engine::Image* black = blackImage.Get()) {
        black->gameObject()->SetActive(true);
        black->color.a = 0;
        Engine::TweenFade(black, kDimAlpha, GameConstants::AnimTime_350_ms);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = true;
        Engine::TweenFade(group, 1, GameConstants::AnimTime_100_ms);
    }
}

void TutorialScreenManager::OpenTutorialForShuffleButton(RectTransform* buttonToTutorial, std::string tutorialString,
                                                         float delay) {
    BlockBoard();
    StartCoroutine(ShuffleRoutine(Engine::Ref<RectTransform>(buttonToTutorial), std::move(tutorialString), delay));
}

Engine::Routine TutorialScreenManager::ShuffleRoutine(Engine::Ref<RectTransform> buttonRef, std::string text, float delay) {
    co_await TakeTurn();
    const int form = form_;
    co_await WaitForTheBoard(delay);
    co_await WaitUntilInPlace(buttonRef);
    if (form != form_) co_return;
    RectTransform* button = buttonRef.Get();
    if (!button) {
        CloseScreen();  // nothing to show: the board and the turn go back
        co_return;
    }
    // This form does not go through LiftButton, so it notes the container itself, before the
    // button moves into the overlay.
    tutorialButtonContainer = Engine::Ref<Engine::Transform>(button->transform()->Parent());
    Engine::Image* image = button->gameObject()->GetComponent<Engine::Image>();
    // The look is saved before it may be changed; the close action holds these copies and restores
    // them.
    const std::string oldSprite = image ? image->sprite : std::string();
    const Engine::Color oldColor = image ? image->color : Engine::Color::White();
    // The shiny picture is drawn in its own colours; without one the button keeps its look,
    // since its plain shape turned white would vanish into its white icon.
    if (image && !shinyShuffleSprite.empty()) {
        image->sprite = shinyShuffleSprite;
        image->color = Engine::Color::White();
    }

    PrepareCanvas();
    if (Engine::Transform* area = safeArea.Get()) button->transform()->SetParent(area, true);
    RectTransform* panel = infoPopUpWithButton.Get();
    ShowForm(panel, infoPopUpWithButtonText.Get(), text, true);
    StopArrows();
    Engine::Canvas::ForceUpdateCanvases();
    PlaceForShuffle(button, panel);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    RevealPanel(panel, true);
    WireButton(button);
    Engine::Ref<TutorialScreenManager> self(this);
    Engine::Ref<Engine::Image> imageRef(image);
    // The button's look is restored even if the manager is gone by then; only the way back to its
    // container needs the manager.
    OnTutorialClosed = [self, buttonRef, imageRef, oldSprite, oldColor] {
        if (Engine::Image* i = imageRef.Get()) {
            i->sprite = oldSprite;
            i->color = oldColor;
        }
        if (TutorialScreenManager* t = self.Get()) t->PutButtonBack(buttonRef);
    };
    StartCoroutine(FollowButton(buttonRef, ArrowPlace::Shuffle, form));
}

void TutorialScreenManager::OpenTutorialForDictionary(std::string tutorialString, float delay) {
    BlockBoard();
    StartCoroutine(DictionaryRoutine(std::move(tutorialString), delay));
}

Engine::Routine TutorialScreenManager::DictionaryRoutine(std::string text, float delay) {
    co_await TakeTurn();
    co_await WaitForTheBoard(delay);
    RectTransform* panel = infoPopUpForDictionary.Get();
    ShowForm(panel, infoPopUpForDictionaryText.Get(), text, true);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    RevealPanel(panel, false);
    // Every opening adds its listener again, as the dictionary tutorial always did.
    if (Engine::Button* b = panel ? panel->gameObject()->GetComponentInChildren<Engine::Button>() : nullptr) {
        b->onClick.AddListener(Engine::Action::Bind(this, &TutorialScreenManager::CloseScreen));
    }
    Animate();
    Engine::Ref<TutorialScreenManager> self(this);
    // The hand's movement repeats without end, so closing has to stop it.
    OnTutorialClosed = [self] {
        if (TutorialScreenManager* t = self.Get()) t->CancelAnimation();
    };
}

// One round: a pause, the hand appears at kHandScale, grows to full size and shrinks back like a
// tap, then vanishes for a while. The round repeats until CancelAnimation.
void TutorialScreenManager::Animate() {
    if (handSequence) handSequence.Kill();
    RectTransform* hand = handPointer.Get();
    if (!hand) return;
    Engine::Transform* t = hand->transform();
    Engine::TweenManager::Kill(t);
    Engine::GameObject* object = hand->gameObject();
    handSequence = Engine::Sequence::Create();
    handSequence.AppendInterval(GameConstants::AnimTime_200_ms);
    handSequence.AppendCallback([t, object] {
        // Scale before activation: the round before ended at scale 0, and the hand should appear
        // at its starting size.
        t->localScale = {kHandScale, kHandScale, 0};
        object->SetActive(true);
    });
    handSequence.AppendInterval(GameConstants::AnimTime_500_ms);
    handSequence.Append(Engine::TweenScale(t, 1.0f, GameConstants::AnimTime_200_ms));
    handSequence.AppendInterval(GameConstants::AnimTime_100_ms);
    handSequence.Append(Engine::TweenScale(t, Vector3{kHandScale, kHandScale, 0}, GameConstants::AnimTime_200_ms));
    handSequence.AppendInterval(GameConstants::AnimTime_750_ms);
    handSequence.AppendCallback([t, object] {
        t->localScale = {0, 0, 0};
        object->SetActive(false);
    });
    handSequence.AppendInterval(GameConstants::AnimTime_750_ms);
    handSequence.SetLoops(-1, Engine::LoopType::Restart);
    handSequence.SetLink(this);
}

void TutorialScreenManager::CancelAnimation() {
    if (handSequence) handSequence.Kill();
    handSequence = {};
    if (RectTransform* hand = handPointer.Get()) hand->gameObject()->SetActive(false);
}

void TutorialScreenManager::OpenTutorialForOnlyInfo(std::string tutorialString) {
    BlockBoard();
    StartCoroutine(OnlyInfoRoutine(std::move(tutorialString)));
}

Engine::Routine TutorialScreenManager::OnlyInfoRoutine(std::string text) {
    co_await TakeTurn();
    co_await WaitForTheBoard(GameConstants::AnimTime_500_ms);
    RectTransform* panel = infoPopUpWithButton.Get();
    ShowForm(panel, infoPopUpWithButtonText.Get(), text, true);
    // The panel is shared with the button forms, which leave it beside their button, so it is
    // centred again. The slide then brings it to rest kPanelSlide below the centre.
    if (panel) panel->SetAnchoredPosition({0, 0});
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    RevealPanel(panel, false);
}

void TutorialScreenManager::OpenTutorialForOnlyInfo(std::string tutorialString, std::function<void()> actionOpened,
                                                    std::function<void()> actionClosed, bool blackImageEnabled, float yPos) {
    BlockBoard();
    StartCoroutine(OnlyInfoAtShuffleRoutine(std::move(tutorialString), std::move(actionOpened), std::move(actionClosed),
                                            blackImageEnabled, yPos));
}

Engine::Routine TutorialScreenManager::OnlyInfoAtShuffleRoutine(std::string text, std::function<void()> opened,
                                                                std::function<void()> closed, bool dim, float yPos) {
    co_await TakeTurn();
    // Set when its turn comes: a form still showing keeps its own close action.
    OnTutorialClosed = std::move(closed);
    co_await WaitForTheBoard(GameConstants::AnimTime_250_ms);
    RectTransform* panel = infoPopUpWithButton.Get();
    ShowForm(panel, infoPopUpWithButtonText.Get(), text, dim);
    if (panel) {
        Booster::ShuffleBooster* shuffle = Booster::ShuffleBooster::instance().Get();
        // The shuffle booster's position is the base, and yPos is added to it in screen units,
        // without Scale(). If there is no booster, the panel's own position is the base.
        const Vector3 base = shuffle ? shuffle->transform()->Position() : panel->transform()->Position();
        panel->transform()->SetPosition({base.x, base.y + yPos, base.z});
        FitOnScreen(panel, kPanelSlide);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    RevealPanel(panel, false);
    // Runs when the reveal has been started, not when it has finished. The test is needed because
    // calling an empty std::function throws.
    if (opened) opened();
}

// Opens over a board that stays in play: no turn, no hold, no dimming, and a panel that lets
// touches through. The first text is not used.
void TutorialScreenManager::OpenForHowToPlayTutorial(std::string, std::string tutorInfo) {
    ResetMenu();
    if (Engine::Image* black = blackImage.Get()) black->gameObject()->SetActive(false);
    RectTransform* panel = infoPopUpWithoutButton.Get();
    SetPanelShown(panel, true, 0);
    if (Engine::Text* t = infoPopUpWithoutButtonText.Get()) t->SetText(tutorInfo);
    SetPanelShown(infoPopUpWithButton.Get(), false, 0);
    ShowOverlay();
    if (!panel) return;
    Engine::Canvas::ForceUpdateCanvases();
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    CollectedWord* word = game ? game->collectedWord.Get() : nullptr;
    Engine::Transform* holder = word ? word->transform()->Parent() : nullptr;
    Vector3 base = holder ? holder->Position() : panel->transform()->Position();
    // The formed word fills its holder: the panel rests on the holder's top edge, clear of it.
    if (auto* holderRect = dynamic_cast<RectTransform*>(holder)) base.y = holderRect->GetWorldCorners()[1].y;
    const float p = WorldHeight(panel);
    // Starts the lift above the holder and ends with the lower edge on its top: with a scale of 1,
    // a panel 180 high and a top at 500, the centre goes from 590 plus kHowToPlayLift down to 590.
    panel->transform()->SetPosition({base.x, base.y + p / 2 + kHowToPlayLift * Scale(), base.z});
    FitOnScreen(panel, kHowToPlayLift);
    // Read after FitOnScreen, so the end of the slide includes any shift made to keep the panel on
    // the screen.
    const float target = panel->transform()->localPosition.y - kHowToPlayLift;
    Engine::Log::InfoF(kPositionLog, fmt::format("({:.2f}, {:.2f}, {:.2f})", base.x, base.y, base.z));
    Engine::Log::InfoF(kGoingToLog, target);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    Engine::Ref<TutorialScreenManager> self(this);
    Engine::Tween::DelayedCall(GameConstants::AnimTime_250_ms, [self] {
        if (TutorialScreenManager* t = self.Get()) t->PlaySound();
    }).SetLink(this);
    Engine::TweenManager::Kill(panel);
    Engine::TweenLocalMoveY(panel->transform(), target, GameConstants::AnimTime_500_ms);
    if (Engine::CanvasGroup* group = GroupOf(panel)) Engine::TweenFade(group, 1, GameConstants::AnimTime_500_ms);
}

void TutorialScreenManager::CloseScreen() { StartCoroutine(CloseRoutine()); }

Engine::Routine TutorialScreenManager::CloseRoutine() {
    // Raised before anything else, so that waiting and following routines see the form as over
    // before its button is put back.
    ++form_;
    if (OnTutorialClosed) {
        // The action may open the next tutorial, which sets its own close action.
        std::function<void()> closed = OnTutorialClosed;
        closed();
    }
    StopArrows();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Ends an opening fade that may still run; otherwise both fades would write the same
        // alpha.
        Engine::TweenManager::Kill(group);
        Engine::Tween fade = Engine::TweenFade(group, 0, GameConstants::PuzzleTileHighlightAnimTime);
        // Built before the wait: a capturing lambda inside the co_await would be freed twice.
        std::function<bool()> fading = [fade] { return fade.IsActive(); };
        Engine::WaitWhile wait{fading};
        // The overlay stays active until the fade is over. The group is looked up again
        // afterwards, since it may have gone in the meantime.
        co_await wait;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(false);
    // Only what the overlay itself took: the how-to-play form took nothing, and a level end or a
    // booster that holds the board keeps it.
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(boardHold_);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->EnableClick(boardHold_);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->EnableBackButton(boardHold_);
    boardHold_.ReleaseAll();
    blocking_ = false;
    OnTutorialClosed = nullptr;
    // Cleared last. A waiting form goes on as soon as this is false, and then takes the hold and
    // sets its own close action, which the lines above would otherwise wipe out.
    showing_ = false;
}

void TutorialScreenManager::OpenScreen() { StartCoroutine(OpenRoutine()); }

// Fades the overlay in as it stands, without choosing a panel, taking a turn or holding the board.
Engine::Routine TutorialScreenManager::OpenRoutine() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(true);
    co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, GameConstants::AnimTime_500_ms);
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_250_ms};
}

// --- the overlay's scene objects ---

namespace {

Engine::GameObject* Ui(const char* name, Engine::GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rect = Rect(object);
    // Both anchors are the same point, so the size is fixed and does not follow the parent. They
    // are set first because the anchored position is measured from them.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Engine::Text* PanelText(Engine::GameObject* panel, float bottomInset) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<RectTransform>("Text", panel);
    RectTransform* rect = Rect(object);
    rect->Stretch();
    // The bottom inset leaves room for a button: the pill is 96 high with its centre at 70, so it
    // ends at 118, just under the inset of 120 used on the panels that have one.
    rect->SetOffsetMin({40, bottomInset});
    rect->SetOffsetMax({-40, -24});
    auto* text = object->AddComponent<Engine::Text>();
    text->fontSize = 42;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = Booster::Palette::PanelText;
    text->raycastTarget = false;
    return text;
}

// An info panel: a light card with its text; `raycast` makes it stop touches.
Engine::GameObject* MakePanel(const char* name, Engine::GameObject* parent, Vector2 size, bool raycast) {
    Engine::GameObject* panel = Ui(name, parent, {0.5f, 0.5f}, size, {0, 0});
    auto* image = panel->AddComponent<Engine::Image>();
    image->sprite = Booster::Art::Panel;
    image->color = Booster::Palette::Panel;
    image->raycastTarget = raycast;
    // SetPanelShown and RevealPanel fade the panel through this group. With `raycast` off, the
    // group also lets touches through to what lies behind the panel.
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = raycast;
    panel->SetActive(false);
    return panel;
}

Engine::GameObject* MakeArrow(const char* name, Engine::GameObject* parent, bool pointsLeft) {
    Engine::GameObject* arrow = Ui(name, parent, {0.5f, 0.5f}, {150, 112}, {0, 0});
    // arrowRight sits left of its button and points right at it; arrowLeft the other way. The
    // pivot is the tip: arrowLeft is arrowRight mirrored about it, so both keep off the button.
    Rect(arrow)->SetPivot({1.0f, 0.5f});

    auto* image = arrow->AddComponent<Engine::Image>();
    image->sprite = Booster::Art::Arrow;
    image->color = Booster::Palette::ButtonIcon;
    image->raycastTarget = false;
    if (pointsLeft) arrow->transform()->localScale = {-1, 1, 1};
    arrow->SetActive(false);
    return arrow;
}

// The "got it" pill at the bottom of a panel, its label following the language.
Engine::Button* MakeGotItButton(const char* name, Engine::GameObject* panel, Engine::Text*& label) {
    Engine::GameObject* object = Ui(name, panel, {0.5f, 0}, {300, 96}, {0, 70});
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = "Home/pill.svg";
    image->color = Booster::Palette::PriceBadge;
    auto* button = object->AddComponent<Engine::Button>();
    Engine::GameObject* labelObject = Engine::GameObject::CreateWith<RectTransform>("Label", object);
    Rect(labelObject)->Stretch();
    // The label is handed back through the reference parameter, since the return value is the
    // button.
    label = labelObject->AddComponent<Engine::Text>();
    LocalizedText::Bind(label, TutorialScreenManager::kGotItKey);
    label->fontSize = 44;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->color = Booster::Palette::BadgeText;
    label->raycastTarget = false;
    return button;
}

}  // namespace

// The order in which the children are made is their drawing order: the dimming, then the container
// for lifted buttons, then the panels, then the arrows. Made before the dimming, the container
// would leave a lifted button in the dark.
void AddTutorialScreenManager(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<RectTransform>("TutorialCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kOverlayCanvasOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Width and height weigh the same in the scale. On a screen of 2160 by 3840 both are twice the
    // reference, so Scale() gives 2 and gaps and margins double in pixels.
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    Engine::GameObject::DontDestroyOnLoad(root);

    Engine::GameObject* blackObject = Engine::GameObject::CreateWith<RectTransform>("BlackImage", root);
    Rect(blackObject)->Stretch();
    auto* black = blackObject->AddComponent<Engine::Image>();
    black->color = {0.05f, 0.04f, 0.12f, 0};
    blackObject->SetActive(false);

    Engine::GameObject* area = Engine::GameObject::CreateWith<RectTransform>("SafeArea", root);
    Rect(area)->Stretch();

    Engine::GameObject* withButton = MakePanel("InfoPopUpWithButton", root, {860, 360}, true);
    Engine::Text* withButtonText = PanelText(withButton, 120);
    Engine::Text* closeText = nullptr;
    Engine::Button* close = MakeGotItButton("CloseButton", withButton, closeText);

    // Lower than the others, as it has no button, and made to let touches through, so it cannot
    // take the tap meant for the highlighted button.
    Engine::GameObject* withoutButton = MakePanel("InfoPopUpWithoutButton", root, {860, 180}, false);
    Engine::Text* withoutButtonText = PanelText(withoutButton, 24);
    Engine::GameObject* dictionary = MakePanel("InfoPopUpForDictionary", root, {860, 360}, true);
    Engine::Text* dictionaryText = PanelText(dictionary, 120);
    Engine::Text* gotItText = nullptr;
    // The button is not kept: DictionaryRoutine finds it among the panel's children and wires it
    // there.
    MakeGotItButton("GotItButton", dictionary, gotItText);
    Engine::GameObject* hand = Ui("HandPointer", dictionary, {0.5f, 0}, {130, 160}, {160, 40});
    // The hand shrinks and grows about its pivot, near the top of the picture, so that point stays
    // where it is during the tapping movement.
    Rect(hand)->SetPivot({0.33f, 0.95f});
    auto* handImage = hand->AddComponent<Engine::Image>();
    handImage->sprite = Booster::Art::Hand;
    handImage->raycastTarget = false;
    hand->SetActive(false);

    Engine::GameObject* right = MakeArrow("ArrowRight", root, false);
    Engine::GameObject* left = MakeArrow("ArrowLeft", root, true);

    // The references are set in the wiring callback because Awake wires closeButton and Start
    // hides the overlay through canvasGroup.
    AddWired<TutorialScreenManager>(object, [&](TutorialScreenManager& manager) {
        manager.canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
        manager.blackImage = Engine::Ref<Engine::Image>(black);
        manager.safeArea = Engine::Ref<Engine::Transform>(area->transform());
        manager.infoPopUpWithButton = Engine::Ref<RectTransform>(Rect(withButton));
        manager.infoPopUpWithButtonText = Engine::Ref<Engine::Text>(withButtonText);
        manager.infoPopUpWithoutButton = Engine::Ref<RectTransform>(Rect(withoutButton));
        manager.infoPopUpWithoutButtonText = Engine::Ref<Engine::Text>(withoutButtonText);
        manager.infoPopUpForDictionary = Engine::Ref<RectTransform>(Rect(dictionary));
        manager.infoPopUpForDictionaryText = Engine::Ref<Engine::Text>(dictionaryText);
        manager.handPointer = Engine::Ref<RectTransform>(Rect(hand));
        manager.closeButton = Engine::Ref<Engine::Button>(close);
        manager.closeButtonText = Engine::Ref<Engine::Text>(closeText);
        manager.arrowRight = Engine::Ref<RectTransform>(Rect(right));
        manager.arrowLeft = Engine::Ref<RectTransform>(Rect(left));
    });
}

}  // namespace ScreenManager
