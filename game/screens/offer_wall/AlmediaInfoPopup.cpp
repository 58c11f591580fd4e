/*
 * Keeps at most one how-it-works overlay per world, built through the content registry on first
 * request and reused afterwards. ShowOverlay starts Open, which fills the texts through InitMenu,
 * fades the canvas group in and slides the panel into place; CloseScreen plays the same steps in
 * reverse and deactivates the object. The two share closing_, so a close that starts during the
 * fade stops the rest of the opening. While the overlay is up, the offer-wall popup's canvas group
 * is not interactable and a back action for the overlay sits on the UI manager's stack. The
 * content must be registered before the first ShowOverlay.
 */
#include "game/screens/offer_wall/AlmediaInfoPopup.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/BuildSettings.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/offer_wall/OfferWallArt.h"

namespace Lexora::Almedia::UI {
namespace {

using Engine::GameObject;

Engine::WorldLocal<Engine::Ref<AlmediaInfoPopup>> s_overlay;

// Open adds this action and CloseScreen removes it. Both build it here so that target and name
// agree and the removal finds the entry that was added.
Manager::BackAction CloseAction(AlmediaInfoPopup* overlay) {
    return Manager::BackAction::Bind(overlay, &AlmediaInfoPopup::CloseScreen, "CloseScreen");
}

// While the overlay is up the offer-wall popup beneath it takes no taps.
void CoverPopup(bool covered) {
    // The popup may never have been made, for instance when the overlay is opened from the
    // developer options. A missing manager, map entry or canvas group therefore just means there
    // is nothing to cover.
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) return;
    auto it = popups->popUps.find(Manager::MenuType::AlmediaPopUp);
    PopupScreenBase* popup = it == popups->popUps.end() ? nullptr : it->second.Get();
    if (Engine::CanvasGroup* group = popup ? popup->canvasGroup.Get() : nullptr) group->interactable = !covered;
}

}  // namespace

AlmediaInfoPopup* AlmediaInfoPopup::Overlay() { return s_overlay->Get(); }
// Only the reference is dropped; the overlay object itself is not destroyed here.
void AlmediaInfoPopup::ResetStatics() { *s_overlay = {}; }

void AlmediaInfoPopup::ShowOverlay() {
    // A missing main canvas, a failed instantiation and a root without the component all end in
    // the same warning, and s_overlay stays empty, so the next call tries again.
    if (!Overlay()) {
        Manager::UIManager* ui = Manager::UIManager::instance().Get();
        GameObject* parent = ui ? ui->MainCanvas.Get() : nullptr;
        GameObject* built = parent ? Engine::ContentRegistry::Instantiate(PREFAB_RESOURCE, parent) : nullptr;
        AlmediaInfoPopup* overlay = built ? built->GetComponent<AlmediaInfoPopup>() : nullptr;
        if (!overlay) {
            Engine::Log::Warning(kMissingLog);
            return;
        }
        *s_overlay = Engine::Ref<AlmediaInfoPopup>(overlay);
    }
    // Nobody waits for the animation. A call while the overlay is already up also gets here, and
    // Open then returns at its IsOpen check.
    Engine::Tasks::Forget(Overlay()->Open());
}

bool AlmediaInfoPopup::IsOpen() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    // An overlay on its way out counts as closed although it is still active and partly visible.
    return group && gameObject()->ActiveInHierarchy() && group->alpha > 0 && !closing_;
}

Engine::Task<void> AlmediaInfoPopup::InitMenu() {
    const AlmediaConfig config = AlmediaRemoteConfig::Current();
    const std::string appName = Game::BuildSettings::Current().productName;
    const std::string cash = config.CashReward.value_or("");
    // A null value means the text has no placeholder and is bound by its key alone. A pointer is
    // used so that an absent cash reward, which arrives as an empty string, still takes the
    // filling path.
    auto bind = [](const Engine::Ref<Engine::Text>& field, const char* key, const std::string* value) {
        Engine::Text* text = field.Get();
        if (!text) return;
        if (!value) {
            LocalizedText::Bind(text, key);
            return;
        }
        // The binding calls the formatter again after InitMenu has returned, when appName and cash
        // are gone, so the lambda has to own a copy.
        std::string filled = *value;
        LocalizedText::Bind(text, key, [filled](const std::string& localized) { return OfferWallArt::Fill(localized, filled); });
    };
    bind(_titleText, "freecash_how_it_works_title", nullptr);
    bind(_step1Text, "freecash_how_it_works_step_1", &appName);
    bind(_step2Text, "freecash_how_it_works_step_2", &cash);
    bind(_bottomText, "freecash_how_it_works_bottom_text", nullptr);
    bind(_tapToContinueText, "freecash_tap_to_continue", nullptr);
    co_return;
}

Engine::Task<bool> AlmediaInfoPopup::OpenScreen(Engine::Action) {
    // The result is true even if Open returned early because the overlay was already up.
    co_await Open();
    co_return true;
}

Engine::Task<void> AlmediaInfoPopup::Open() {
    // The object can be destroyed while this task is suspended. After a wait, self is checked
    // before members are touched again; the last wait needs no check because nothing follows it.
    Engine::Ref<AlmediaInfoPopup> self(this);
    if (IsOpen()) co_return;
    closing_ = false;
    // Marked on every route into the overlay, so opening it by hand also uses up the automatic
    // showing that AlmediaPopup::InitMenu does at a level end.
    AlmediaInfoShown::MarkShown();
    gameObject()->SetActive(true);
    CoverPopup(true);
    co_await InitMenu();
    if (!self) co_return;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->AddToBackButtonStack(CloseAction(this), menuType);
    // One above the popup order, so the overlay draws over the offer-wall popup. CloseScreen puts
    // canvasSortingOrder back.
    if (Engine::Canvas* own = canvas.Get()) own->sortingOrder = GameConstants::PopUpOrder + 1;
    Engine::CanvasGroup* group = canvasGroup.Get();
    Engine::RectTransform* panel = innerPanel.Get();
    if (!group || !panel) co_return;
    group->gameObject()->SetActive(true);
    Engine::Tween fade = Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(gameObject());
    co_await Engine::AwaitCompletion(fade);
    // CloseScreen may have begun during the fade. Going on would start a slide in on the panel
    // that is already sliding out.
    if (!self || closing_) co_return;
    PlaySound(popupOpen);
    Engine::Tween slide = Engine::TweenAnchorPos(panel, {0, 0}, GameConstants::AnimTime_500_ms)
                              .SetEase(Engine::Ease::OutBack)
                              .SetLink(gameObject());
    co_await Engine::AwaitCompletion(slide);
}

Engine::Task<void> AlmediaInfoPopup::CloseScreen() {
    Engine::Ref<AlmediaInfoPopup> self(this);
    // The close button, the continue button and the back action can all ask for a close; requests
    // after the first drop out here, as does one for an inactive overlay.
    if (closing_ || !gameObject()->ActiveInHierarchy()) co_return;
    closing_ = true;
    // Taken off before the animations, so a back press during them no longer lands on this
    // overlay.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    PlaySound(popupClose);
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        // The panel leaves by one full screen height, for example to y = 1920 on a screen 1920
        // high. It stays there, and the next Open slides it down from that point to 0.
        Engine::Tween slide =
            Engine::TweenAnchorPos(panel, {0, static_cast<float>(Engine::Screen::Height())}, GameConstants::AnimTime_500_ms)
                .SetEase(Engine::Ease::InBack)
                .SetLink(gameObject());
        co_await Engine::AwaitCompletion(slide);
    }
    if (!self) co_return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).SetLink(gameObject());
        co_await Engine::AwaitCompletion(fade);
    }
    if (!self) co_return;
    if (Engine::Canvas* own = canvas.Get()) own->sortingOrder = canvasSortingOrder;
    // These steps come after both animations: until then closing_ turns away further closes and
    // the popup beneath takes no taps.
    closing_ = false;
    CoverPopup(false);
    gameObject()->SetActive(false);
}

// --- content ---

GameObject* AlmediaInfoPopup::BuildContent(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(PREFAB_RESOURCE, parent, false);
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    // With its own sorting the canvas can be ordered apart from its parent, which the sortingOrder
    // set in Open relies on.
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;

    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 1000}, {0, 0});
    OfferWallArt::FitPanel(panel);
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    auto label = [](GameObject* at, float size, Engine::Color color) {
        return Engine::Ref<Engine::Text>(Home::AddLabel(at, "", size, color));
    };
    auto* popup = root->AddComponent<AlmediaInfoPopup>();
    popup->_titleText = label(Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {760, 110}, {0, -100}), 58,
                              Home::Palette::TextOnLight);
    const char* icons[] = {OfferWallArt::Link, OfferWallArt::Cash};
    Engine::Ref<Engine::Text> steps[2];
    // Rows are 250 apart and 220 high: the first stands at y = -290, the second at -540, with a
    // gap of 30 between them. The icons follow the order of the step texts.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Step" + std::to_string(i + 1);
        GameObject* row = Home::Anchored(name.c_str(), panel, {0.5f, 1}, {0.5f, 1}, {780, 220}, {0, -290.f - i * 250.f});
        auto* rowImage = row->AddComponent<Engine::Image>();
        rowImage->sprite = Home::Art::Panel;
        rowImage->color = Home::Palette::Row;
        Home::Anchored("Icon", row, {0, 0.5f}, {0, 0.5f}, {120, 120}, {90, 0})->AddComponent<Engine::Image>()->sprite = icons[i];
        steps[i] = label(Home::Anchored("Text", row, {0, 0.5f}, {0, 0.5f}, {580, 190}, {470, 0}), 36, Home::Palette::TextOnLight);
    }
    popup->_step1Text = steps[0];
    popup->_step2Text = steps[1];
    popup->_bottomText = label(Home::Anchored("Bottom", panel, {0.5f, 0}, {0.5f, 0}, {760, 130}, {0, 250}), 32,
                               Home::Palette::Muted);
    // The hint is the continue button itself.
    GameObject* next = Home::Anchored("TapToContinue", panel, {0.5f, 0}, {0.5f, 0}, {520, 120}, {0, 105});
    auto* nextImage = next->AddComponent<Engine::Image>();
    nextImage->sprite = Home::Art::Pill;
    nextImage->color = Home::Palette::PrimaryButton;
    auto* outer = next->AddComponent<Engine::Button>();
    popup->_tapToContinueText = label(Home::Stretched("Label", next, {10, 0}, {-10, 0}), 40, Home::Palette::TextOnDark);
    Engine::Button* close = Home::AddCloseButton(panel);
    // This is the offer-wall popup's own menu type, and Open passes it along with the back action.
    popup->menuType = Manager::MenuType::AlmediaPopUp;
    popup->innerPanel = Home::RectOf(panel);
    popup->closeButton = close;
    // The continue pill is handed to the base class as a second close button beside the one in the
    // corner.
    popup->outerCloseButton = outer;
    // Without a sound manager at build time both clips stay unset. Opening and closing share the
    // swipe clip.
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup->popupOpen = sound->swipeClip;
        popup->popupClose = sound->swipeClip;
    }
    return root;
}

void AlmediaInfoPopup::RegisterContent() { Engine::ContentRegistry::Register(PREFAB_RESOURCE, &AlmediaInfoPopup::BuildContent); }

}  // namespace Lexora::Almedia::UI
