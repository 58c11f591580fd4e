/*
 * Runs the offer-wall popup from its first texts to its close. InitMenu binds the texts, reports
 * the impression, hides the close button and the reward rows, and starts two coroutines that bring
 * them back over time without being waited for. At a level end it may also put the how-it-works
 * overlay on top. CloseScreen has to stop both coroutines and the running tweens before the base
 * class closes the popup. BuildContent creates the object tree and fills in the references the
 * other methods use, most of which may be missing without harm to the flow.
 */
#include "game/screens/offer_wall/AlmediaPopup.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/startup/BuildSettings.h"
#include "game/online/offer_wall/AlmediaAutoShow.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/offer_wall/AlmediaInfoPopup.h"
#include "game/screens/offer_wall/OfferWallArt.h"

#include <exception>

namespace Lexora::Almedia::UI {

using Engine::GameObject;

// Hands out a copy of the counter that InitMenu raises.
int AlmediaPopup::OpenCount() { return AlmediaAutoShow::PopupOpenCount(); }

void AlmediaPopup::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* link = _linkButton.Get())
        link->onClick.AddListener(Engine::Action::Named(this, "OnLinkClicked", [this] { OnLinkClicked(); }));
    if (Engine::Button* info = _infoButton.Get())
        info->onClick.AddListener(Engine::Action::Named(this, "OnInfoClicked", [this] { OnInfoClicked(); }));
}

void AlmediaPopup::SetTexts() {
    const AlmediaConfig config = AlmediaRemoteConfig::Current();
    const std::string appName = Game::BuildSettings::Current().productName;
    const std::string cash = config.CashReward.value_or("");
    // Plain digits without grouping: a reward of 1500 becomes "1500".
    const std::string reward = std::to_string(config.LinkReward);
    // Bound, so a language switch while the popup is open re-reads them.
    auto bind = [](const Engine::Ref<Engine::Text>& field, const char* key, std::string value = {}, bool format = false) {
        Engine::Text* text = field.Get();
        if (!text) return;
        if (!format) {
            LocalizedText::Bind(text, key);
            return;
        }
        // The binding runs this again on a language switch, long after SetTexts has returned, so
        // the value is captured by copy.
        LocalizedText::Bind(text, key, [value](const std::string& localized) { return OfferWallArt::Fill(localized, value); });
    };
    bind(_titleText, "freecash_main_title");
    bind(_subtitleText, "freecash_subtitle");
    bind(_descriptionText, "freecash_description", appName, true);
    bind(_reward1Text, "freecash_reward_1");
    bind(_reward2Text, "freecash_reward_2", reward, true);
    bind(_reward3Text, "freecash_reward_3", cash, true);
    bind(_linkButtonText, "freecash_link_button");
}

Engine::Task<void> AlmediaPopup::InitMenu() {
    SetTexts();
    // Consumed once and kept in a local, because the level-end check further down needs the same
    // value as the impression report.
    const std::string surface = AlmediaService::ConsumeImpressionSurface();
    AlmediaService::LogImpression(surface);
    // With a group the button stays active but is invisible and lets taps through. Without one the
    // whole button is switched off instead. CloseButtonReveal makes the same choice, so the two
    // must be changed together.
    if (Engine::CanvasGroup* group = _closeButtonGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else if (Engine::Button* close = closeButton.Get()) {
        close->gameObject()->SetActive(false);
    }
    _closeButtonRoutine = StartCoroutine(CloseButtonReveal());
    if (!_sequentialObjects.empty()) {
        // All rows are switched off before the routine starts, since it turns them on one at a
        // time. With an empty list no routine is started.
        for (const auto& piece : _sequentialObjects)
            if (GameObject* object = piece.Get()) object->SetActive(false);
        _revealRoutine = StartCoroutine(SequentialReveal());
    }
    ++AlmediaAutoShow::PopupOpenCount();
    // The overlay opens by itself only if the popup came from a level end, the configuration asks
    // for it and it has not been shown before. Opening it marks it as shown, which makes this a
    // one-time step.
    if (surface == AlmediaAutoShow::SURFACE_LEVEL_END && AlmediaRemoteConfig::Current().ShowInfoFirst &&
        !AlmediaInfoShown::HasBeenShown()) {
        // The overlay is an extra: an exception while it is being made is logged, and the popup
        // still finishes opening.
        try {
            AlmediaInfoPopup::ShowOverlay();
        } catch (const std::exception& e) {
            Engine::Log::ErrorF("[Almedia] Info-first overlay failed: {}", e.what());
        }
    }
    co_return;
}

Engine::Routine AlmediaPopup::CloseButtonReveal() {
    co_await Engine::WaitForSeconds(_closeButtonDelay);
    if (Engine::CanvasGroup* group = _closeButtonGroup.Get()) {
        // The button takes taps from the start of the fade, not from its end.
        group->interactable = true;
        group->blocksRaycasts = true;
        Engine::TweenFade(group, 1, _closeButtonFadeDuration).SetLink(group->gameObject());
    } else if (Engine::Button* close = closeButton.Get()) {
        close->gameObject()->SetActive(true);
    }
    // Cleared so that CloseScreen does not try to stop a routine that has already finished.
    _closeButtonRoutine = {};
}

Engine::Routine AlmediaPopup::SequentialReveal() {
    revealTweens_.clear();
    for (size_t i = 0; i < _sequentialObjects.size(); ++i) {
        // The first piece appears without a wait. With three rows and a step delay of 0.2 s they
        // start at 0, 0.2 and 0.4 s. The wait comes before the null check, so a missing piece
        // still uses up its slot.
        if (i > 0) co_await Engine::WaitForSeconds(_stepDelay);
        GameObject* piece = _sequentialObjects[i].Get();
        if (!piece) continue;
        piece->SetActive(true);
        // Set in the same step as the activation, so the piece is not seen at full size before it
        // grows.
        piece->transform()->localScale = {0, 0, 1};
        // Kept in a list so that CloseScreen can end the ones still running.
        revealTweens_.push_back(
            Engine::TweenScale(piece->transform(), 1.0f, _stepDuration).SetEase(Engine::Ease::OutBack).SetLink(piece));
    }
    _revealRoutine = {};
}

Engine::Task<void> AlmediaPopup::CloseScreen() {
    // If the routines went on, they could switch on rows or the close button while the popup is
    // already closing. The handles are empty once a routine has finished or was never started,
    // hence the checks.
    if (_revealRoutine) StopCoroutine(_revealRoutine);
    if (_closeButtonRoutine) StopCoroutine(_closeButtonRoutine);
    _revealRoutine = {};
    _closeButtonRoutine = {};
    for (Engine::Tween& tween : revealTweens_) tween.Kill(false);
    revealTweens_.clear();
    // The base class does the actual closing, and the caller waits for it.
    co_await PopupScreenBase::CloseScreen();
}

void AlmediaPopup::OnLinkClicked() {
    // Linking starts first, and the popup then closes in the background, because a click handler
    // cannot wait for a task.
    AlmediaService::StartLinking(PlacementType::Popup);
    Engine::Tasks::Forget(CloseScreen());
}

void AlmediaPopup::OnInfoClicked() { AlmediaInfoPopup::ShowOverlay(); }

// --- content ---

GameObject* AlmediaPopup::BuildContent(GameObject* parent) {
    // The root is named after the menu type, the same name RegisterContent uses as its key.
    GameObject* root =
        GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::AlmediaPopUp), parent, false);
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    // Gives the popup a sorting order of its own, independent of the parent canvas.
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;

    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1320}, {0, 0});
    OfferWallArt::FitPanel(panel);
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;

    GameObject* badge = Home::Anchored("Badge", panel, {0.5f, 1}, {0.5f, 1}, {260, 260}, {0, -150});
    badge->AddComponent<Engine::Image>()->sprite = OfferWallArt::Badge;

    auto label = [](GameObject* at, float size, Engine::Color color) {
        Engine::Text* text = Home::AddLabel(at, "", size, color);
        return Engine::Ref<Engine::Text>(text);
    };
    auto* popup_title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {800, 100}, {0, -330});
    auto* popup_subtitle = Home::Anchored("Subtitle", panel, {0.5f, 1}, {0.5f, 1}, {800, 70}, {0, -420});
    auto* popup_description = Home::Anchored("Description", panel, {0.5f, 1}, {0.5f, 1}, {780, 150}, {0, -530});

    std::vector<Engine::Ref<GameObject>> rows;
    std::vector<Engine::Ref<Engine::Text>> rewardTexts;
    // The order must match the reward texts: link, coins, cash for rewards 1 to 3.
    const char* icons[] = {OfferWallArt::Link, Home::Art::Coin, OfferWallArt::Cash};
    // Rows are 135 apart and 120 high, so they stand at y = -690, -825 and -960 with gaps of 15.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Reward" + std::to_string(i + 1);
        GameObject* row = Home::Anchored(name.c_str(), panel, {0.5f, 1}, {0.5f, 1}, {780, 120}, {0, -690.f - i * 135.f});
        auto* rowImage = row->AddComponent<Engine::Image>();
        rowImage->sprite = Home::Art::Pill;
        rowImage->color = Home::Palette::Row;
        GameObject* icon = Home::Anchored("Icon", row, {0, 0.5f}, {0, 0.5f}, {90, 90}, {70, 0});
        icon->AddComponent<Engine::Image>()->sprite = icons[i];
        GameObject* line = Home::Anchored("Text", row, {0, 0.5f}, {0, 0.5f}, {620, 100}, {440, 0});
        rewardTexts.push_back(label(line, 38, Home::Palette::TextOnLight));
        rows.emplace_back(row);
    }

    Engine::Button* linkButton = Home::AddPillButton("LinkButton", panel, {0.5f, 0}, {600, 140}, {0, 130},
                                                     Home::Palette::PrimaryButton, "freecash_link_button", 52);
    GameObject* info = Home::Anchored("InfoButton", panel, {0, 1}, {0, 1}, {100, 100}, {80, -70});
    auto* infoImage = info->AddComponent<Engine::Image>();
    infoImage->sprite = Home::Art::Round;
    infoImage->color = Home::Palette::SecondaryButton;
    Home::AddLabel(Home::Stretched("Label", info, {0, 0}, {0, 0}), "i", 56, Home::Palette::TextOnDark);
    auto* infoButton = info->AddComponent<Engine::Button>();
    Engine::Button* closeButton = Home::AddCloseButton(panel);
    // This group is what makes InitMenu and CloseButtonReveal use the fade instead of switching
    // the button off and on.
    auto* closeGroup = closeButton->gameObject()->AddComponent<Engine::CanvasGroup>();

    auto* popup = root->AddComponent<AlmediaPopup>();
    popup->menuType = Manager::MenuType::AlmediaPopUp;
    popup->innerPanel = Home::RectOf(panel);
    popup->closeButton = closeButton;
    popup->_closeButtonGroup = closeGroup;
    popup->_linkButton = linkButton;
    popup->_infoButton = infoButton;
    // Only the reward rows are revealed in turn; the badge, title, subtitle and description are
    // there from the start.
    popup->_sequentialObjects = rows;
    popup->_titleText = label(popup_title, 60, Home::Palette::TextOnLight);
    popup->_subtitleText = label(popup_subtitle, 40, Home::Palette::SecondaryButton);
    popup->_descriptionText = label(popup_description, 34, Home::Palette::Muted);
    popup->_reward1Text = rewardTexts[0];
    popup->_reward2Text = rewardTexts[1];
    popup->_reward3Text = rewardTexts[2];
    // The pill button made its own label, so the text is looked up by child name. If it is not
    // found, the reference stays empty and SetTexts skips it.
    if (Engine::Transform* linkLabel = linkButton->gameObject()->transform()->Find("Label")) {
        popup->_linkButtonText = Engine::Ref<Engine::Text>(linkLabel->gameObject()->GetComponent<Engine::Text>());
    }
    // The clips are read once, while building, so without a sound manager at that moment they stay
    // unset.
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup->popupOpen = sound->swipeClip;
        popup->popupClose = sound->swipeClip;
    }
    return root;
}

void AlmediaPopup::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::AlmediaPopUp), &AlmediaPopup::BuildContent);
}

}  // namespace Lexora::Almedia::UI
