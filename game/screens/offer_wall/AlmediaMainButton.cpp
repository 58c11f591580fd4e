/*
 * Slides the offer wall's home button in and out at the right edge, with one live button per
 * world. Two kinds of signal drive it: the home buttons' shown and hidden events, and changes of
 * the offer-wall status or remote configuration. The first kind sets _menuButtonsVisible and acts
 * at once; the second goes through Reevaluate, which acts only while the home buttons are up.
 * Show, Hide and EnsureHidden then move the anchored x and keep _shown in step. Subscriptions last
 * from OnEnable to OnDisable.
 */
#include "game/screens/offer_wall/AlmediaMainButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/core/data/GameConstants.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/offer_wall/OfferWallArt.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include "engine/async/Tasks.h"

namespace Lexora::Almedia::UI {
namespace {

using Engine::GameObject;
using ScreenManager::ButtonsScreenManager;

Engine::WorldLocal<Engine::Ref<AlmediaMainButton>> s_instance;

// The width also sets the hiding distance in HidingX, so a change here moves the hidden position
// too.
constexpr Engine::Vector2 kSize{170, 170};

}  // namespace

AlmediaMainButton* AlmediaMainButton::Instance() { return s_instance->Get(); }
void AlmediaMainButton::ResetStatics() { *s_instance = {}; }

void AlmediaMainButton::Spawn(Engine::RectTransform* buttonPanel) {
    if (Instance() || !buttonPanel) return;
    // The registry is asked first, so unregistered content ends in the warning below instead of an
    // instantiation attempt.
    GameObject* made = Engine::ContentRegistry::Has(PREFAB_RESOURCE)
                           ? Engine::ContentRegistry::Instantiate(PREFAB_RESOURCE, buttonPanel->gameObject())
                           : nullptr;
    AlmediaMainButton* created = made ? made->GetComponent<AlmediaMainButton>() : nullptr;
    if (!created) {
        Engine::Log::Warning(kMissingLog);
        return;
    }
    *s_instance = Engine::Ref<AlmediaMainButton>(created);
    Engine::Transform* panel = buttonPanel;
    // The button goes right behind the piggy bank, or behind the daily event if there is no piggy
    // bank: with that neighbour at index 2 it gets index 3. With neither, its index is left alone.
    // If the panel has a right-hand container, the button then moves into it.
    Engine::Transform* after = panel->Find("PiggyBankButton");
    if (!after) after = panel->Find("DailyEventButton");
    if (after) made->transform()->SetSiblingIndex(after->GetSiblingIndex() + 1);
    if (Engine::Transform* right = panel->Find(RIGHT_CONTAINER)) made->transform()->SetParent(right, false);
}

bool AlmediaMainButton::IsEligible() {
    // The start level itself is enough: with StartLevel 5, five completed levels qualify and four
    // do not.
    return AlmediaService::CanShowHomeEntry() && AlmediaLevel::Completed() >= AlmediaRemoteConfig::Current().StartLevel;
}

void AlmediaMainButton::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
}

void AlmediaMainButton::Start() {
    if (Engine::Text* text = label.Get()) LocalizedText::Bind(text, "freecash_home_button");
}

void AlmediaMainButton::OnEnable() {
    // Registered under owner and name, because OnDisable has to find the same entries again.
    ButtonsScreenManager::MainScreenButtonsShowed().Add(
        Engine::Action::Named(this, "OnMainButtonsShowed", [this] { OnMainButtonsShowed(); }));
    ButtonsScreenManager::MainScreenButtonsHided().Add(
        Engine::Action::Named(this, "OnMainButtonsHided", [this] { OnMainButtonsHided(); }));
    statusToken_ = AlmediaService::StatusChanged().Subscribe([this](AlmediaStatus) { Reevaluate(); });
    // If the configuration has already arrived, its event may not come again, so the check runs
    // now. On a fresh button it has no effect yet, since _menuButtonsVisible starts out false.
    if (FirebaseManager::IsRemoteConfigInitialized()) Reevaluate();
    else configToken_ = FirebaseManager::RemoteConfigInitialized().Subscribe([this] { Reevaluate(); });
    // The label follows the language through its binding (Start).
}

void AlmediaMainButton::OnDisable() {
    // The entry is identified by owner and name, so the body can be empty; the names must stay the
    // same as in OnEnable.
    ButtonsScreenManager::MainScreenButtonsShowed().Remove(Engine::Action::Named(this, "OnMainButtonsShowed", [] {}));
    ButtonsScreenManager::MainScreenButtonsHided().Remove(Engine::Action::Named(this, "OnMainButtonsHided", [] {}));
    // Replacing the tokens with empty ones gives up the two subscriptions.
    statusToken_ = {};
    configToken_ = {};
}

void AlmediaMainButton::OnMainButtonsShowed() {
    _menuButtonsVisible = true;
    if (IsEligible()) Show();
    else EnsureHidden();
}

void AlmediaMainButton::OnMainButtonsHided() {
    _menuButtonsVisible = false;
    // Only slides out and leaves the scale at 1, so the button keeps its room in the side column
    // while the home buttons are away.
    Hide();
}

void AlmediaMainButton::Reevaluate() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    // A change that arrives while home is hidden is not lost: OnMainButtonsShowed checks
    // eligibility afresh.
    if (!_menuButtonsVisible || !ui || !ui->IsMainMenuActive()) return;
    const bool eligible = IsEligible();
    // Comparing with _shown keeps repeated status events from restarting a slide that has already
    // been started.
    if (eligible && !_shown) Show();
    else if (!eligible && _shown) EnsureHidden();
}

// With showingX at -135 and a width of 170 this gives -135 + 680 = 545.
float AlmediaMainButton::HidingX() const { return showingX + 4 * kSize.x; }

void AlmediaMainButton::Show() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // BuildContent and EnsureHidden leave the scale at 0, so without this the button would slide
    // in unseen.
    gameObject()->transform()->localScale = {1, 1, 1};
    Engine::TweenAnchorPosX(rect, showingX, kShowTime).SetLink(gameObject());
    _shown = true;
}

void AlmediaMainButton::Hide() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect || !_shown) return;
    Engine::TweenAnchorPosX(rect, HidingX(), kHideTime).SetEase(Engine::Ease::OutCubic).SetLink(gameObject());
    // Cleared when the slide starts, not when it ends, so a Reevaluate during the slide can
    // already bring the button back.
    _shown = false;
}

void AlmediaMainButton::EnsureHidden() {
    Hide();
    // Hide does nothing for a button that is not shown, so the position is set here as well. Scale
    // 0 then makes it vanish at once and frees its room in the column.
    if (Engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition({HidingX(), rect->AnchoredPosition().y});
    gameObject()->transform()->localScale = {0, 0, 1};
}

void AlmediaMainButton::OnClick() {
    // A linked player goes straight on: no click event is sent and no popup opens.
    if (AlmediaService::Status() == AlmediaStatus::Linked) {
        AlmediaService::Engage();
        return;
    }
    // Has to be set before OpenPopup, because the popup's InitMenu consumes it to report where the
    // impression came from.
    AlmediaService::NextImpressionSurface() = AlmediaService::SURFACE_HOME_BUTTON;
    FirebaseEventController::SendFirebaseEvent(std::string(AlmediaService::kEventHomeButtonClick));
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
        Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::AlmediaPopUp));
}

// --- content ---

GameObject* AlmediaMainButton::BuildContent(GameObject* parent) {
    // Right-hand side, under the currency bar and the settings button, clear of the play button.
    GameObject* root = Home::Anchored(PREFAB_RESOURCE, parent, {1, 0.5f}, {1, 0.5f}, kSize, {-135, 0});
    auto* image = root->AddComponent<Engine::Image>();
    image->sprite = OfferWallArt::Button;
    auto* clickable = root->AddComponent<Engine::Button>();
    GameObject* caption = Home::Anchored("Label", root, {0.5f, 0}, {0.5f, 0}, {210, 56}, {0, -18});
    auto* plate = caption->AddComponent<Engine::Image>();
    plate->sprite = Home::Art::Pill;
    plate->color = Home::Palette::SecondaryButton;
    // The caption is 210 wide on a button of 170. With raycasts off, the parts that stick out do
    // not take taps.
    plate->raycastTarget = false;
    Engine::Text* text = Home::AddLabel(Home::Stretched("Text", caption, {8, 0}, {-8, 0}), "", 32, Home::Palette::TextOnDark);
    text->raycastTarget = false;
    auto* component = root->AddComponent<AlmediaMainButton>();
    component->button = clickable;
    component->label = text;
    component->rectTransform = Home::RectOf(root);
    // Must match the x given to Anchored above and be set before HidingX is called below, which
    // derives the hidden position from it.
    component->showingX = -135;
    // Hidden at first: out of view to the right, at scale 0.
    Home::RectOf(root)->SetAnchoredPosition({component->HidingX(), 0});
    root->transform()->localScale = {0, 0, 1};
    // In home's right column under the race, taking room while it is shown (scale not 0).
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightOfferWall, Home::RectOf(root));
    return root;
}

void AlmediaMainButton::RegisterContent() {
    Engine::ContentRegistry::Register(PREFAB_RESOURCE, &AlmediaMainButton::BuildContent);
}

}  // namespace Lexora::Almedia::UI
