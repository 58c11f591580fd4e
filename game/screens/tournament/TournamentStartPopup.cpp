/*
 * Derives a button label from the tournament's status and keeps it current while the popup is up,
 * closing the popup when the status turns to DontShow. BuildContent creates the objects and wires
 * the fields while the root is off, so Awake and OnEnable find them set. OnEnable subscribes to
 * the controller's events and OnDisable drops them again. InitMenu fills the texts and puts
 * crowns, text and button into their starting pose; once OpenScreen has succeeded, AnimateAll
 * plays from that pose, with nobody waiting for it.
 */
#include "game/screens/tournament/TournamentStartPopup.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <random>

namespace Tournament {

// Depends on its arguments alone. An empty result is not an empty label: InitMenu then leaves the
// label untouched.
std::optional<std::string> TournamentStartPopup::ButtonTextFor(TournamentStatus status, const std::string& remainingTime,
                                                                const std::string& levelWord, int startLevel,
                                                                const std::string& startWord) {
    switch (status) {
        case TournamentStatus::None: {
            // Searching backwards from position 0 tests only for a prefix. A time that begins with
            // the marker and has at least 15 characters loses the marker; a shorter one, or one
            // without it, is shown whole after the lock.
            const std::string marker = TournamentController::kLongFormat;
            // The long form shows the start's date and time of day.
            if (remainingTime.rfind(marker, 0) == 0 && remainingTime.size() >= 15)
                return kLockSprite + remainingTime.substr(marker.size());
            return kLockSprite + remainingTime;
        }
        // The level is shown one higher than configured: a startLevel of 9 with the word "Level"
        // reads "Level 10" after the lock.
        case TournamentStatus::Locked: return std::string(kLockSprite) + levelWord + " " + std::to_string(startLevel + 1);
        case TournamentStatus::New: return startWord;
        default: return std::nullopt;
    }
}

// The listener is added here and not in OnEnable, which runs at each activation and would stack up
// one more listener every time.
void TournamentStartPopup::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* play = playButton.Get())
        play->onClick.AddListener(Engine::Action::Named(this, "CloseScreen", [this] { Engine::Tasks::Forget(CloseScreen()); }));
}

void TournamentStartPopup::OnEnable() {
    statusToken_ = TournamentController::StatusChanged().Subscribe([this](TournamentStatus status) {
        if (status == TournamentStatus::DontShow && IsShown()) Engine::Tasks::Forget(CloseScreen());
    });
    auto controller = TournamentController::instance();
    // The countdown matters only while the status is None, the one case whose label holds a
    // running time. This is checked once per activation.
    if (controller && controller->TournamentInfo.TournamentStatus == TournamentStatus::None) {
        countdownToken_ = TournamentController::CountdownUpdate().Subscribe([this](const std::string& text) {
            auto c = TournamentController::instance();
            // The status may have moved on since subscribing. Without this second look a late tick
            // would write the lock and a time over the label.
            if (!c || c->TournamentInfo.TournamentStatus != TournamentStatus::None) return;
            if (Engine::Text* label = playButtonText.Get()) label->SetText(kLockSprite + text);
        });
    }
}

// Both handlers capture this, so they must not outlive the active popup. The countdown token may
// be empty here, if the status was not None.
void TournamentStartPopup::OnDisable() {
    statusToken_.Reset();
    countdownToken_.Reset();
}

// Without a controller the title and button keep their text, but the pose is still reset, so the
// animation can play either way.
Engine::Task<void> TournamentStartPopup::InitMenu() {
    auto controller = TournamentController::instance();
    if (controller) {
        if (Engine::Text* title = titleText.Get()) title->SetText(controller->GetTournamentTitle());
        const int startLevel = Lexora::FirebaseRemoteConfigController::tournament_event_start_level().Value();
        if (auto text = ButtonTextFor(controller->TournamentInfo.TournamentStatus, controller->GetRemainingTime(),
                                      Texts::Localized("level"), startLevel, Texts::Localized("start_button")))
            if (Engine::Text* label = playButtonText.Get()) label->SetText(*text);
    }
    if (Engine::Text* info = infoText.Get()) info->SetText(Texts::Localized("tournament_compass_info"));
    for (size_t i = 0; i < crowns.size(); ++i) {
        if (Engine::Image* crown = crowns[i].Get()) {
            // The floating tween of an earlier opening never ends by itself. It has to be stopped
            // first, or it would overwrite the position set below.
            Engine::TweenManager::Kill(crown->transform());
            crown->transform()->localScale = {0.5f, 0.5f, 1};
            crown->color.a = 0;
            Engine::RectTransform* rect = static_cast<Engine::RectTransform*>(crown->transform());
            // The height is set outright, because the float may have stopped anywhere; x is kept.
            // The middle crown sits 40 above the others, the same gap as 130 against 90 in
            // BuildContent.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, i == 1 ? 40.0f : 0.0f});
        }
    }
    if (Engine::Text* info = infoText.Get()) info->color.a = 0;
    if (Engine::Button* play = playButton.Get()) {
        play->transform()->localScale = {0.5f, 0.5f, 1};
        play->SetInteractable(true);
    }
    co_return;
}

Engine::Task<bool> TournamentStartPopup::OpenScreen(Engine::Action onClose) {
    // The popup may be destroyed while the base opens it, so a reference is taken beforehand and
    // tested after the wait, before any member is used.
    Engine::Ref<TournamentStartPopup> self(this);
    Engine::Task<bool> open = PopupScreenBase::OpenScreen(std::move(onClose));
    const bool opened = co_await open;
    if (opened && self) self->StartCoroutine(self->AnimateAll());
    co_return opened;
}

Engine::Routine TournamentStartPopup::AnimateAll() {
    co_await Engine::WaitForSeconds{0.5f};
    // By index: left at once, right after 0.15 s, middle last after 0.25 s. The fades use twice
    // the delay, so the middle crown begins to fade in at 0.5 s.
    const float delays[3] = {0.0f, 0.25f, 0.15f};
    for (size_t i = 0; i < crowns.size(); ++i) {
        if (Engine::Image* crown = crowns[i].Get()) {
            Engine::TweenScale(crown->transform(), 1.0f, 0.35f).SetDelay(delays[i]).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
            Engine::TweenFade(crown, 1, 1.0f).SetDelay(delays[i] * 2).SetLink(gameObject());
        }
    }
    // Long enough for the scaling, whose last part ends after 0.25 + 0.35 = 0.6 s. The fades may
    // still run; they change only the alpha and don't disturb the float.
    co_await Engine::WaitForSeconds{1.0f};
    static std::mt19937 random(std::random_device{}());
    for (size_t i = 0; i < crowns.size(); ++i) {
        if (Engine::Image* crown = crowns[i].Get()) {
            const bool middle = i == 1;
            // Both bounds are included and the lower must come first, hence -30 before -21. The
            // middle crown rises from 40 to between 60 and 69 while the outer ones sink from 0 to
            // between -21 and -30.
            const int lift = std::uniform_int_distribution<int>(middle ? 20 : -30, middle ? 29 : -21)(random);
            auto* rect = static_cast<Engine::RectTransform*>(crown->transform());
            // Swings back and forth without end; only the link to the game object or the Kill in
            // InitMenu stops it.
            Engine::TweenAnchorPosY(rect, rect->AnchoredPosition().y + static_cast<float>(lift), 1.25f)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetLink(gameObject());
        }
    }
    co_await Engine::WaitForSeconds{0.25f};
    if (Engine::Text* info = infoText.Get()) Engine::TweenFade(info, 1, 0.5f).SetLink(gameObject());
    co_await Engine::WaitForSeconds{0.15f};
    if (Engine::Button* play = playButton.Get()) Engine::TweenScale(play->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
}

Engine::GameObject* TournamentStartPopup::BuildContent(Engine::GameObject* parent) {
    using Engine::GameObject;
    GameObject* root =
        GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::TournamentStartPopUp), parent, false);
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 980}, {0, 0});
    Home::FitInside(panel);
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    Engine::Text* title = Home::AddLabel(Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {760, 110}, {0, -90}), "", 62,
                                         Home::Palette::TextOnLight);
    GameObject* glow = Home::Anchored("Shining", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 300}, {0, 140});
    auto* glowImage = glow->AddComponent<Engine::Image>();
    glowImage->sprite = Home::Art::Round;
    glowImage->color = {1.0f, 0.85f, 0.35f, 0.35f};
    glowImage->raycastTarget = false;
    std::array<Engine::Ref<Engine::Image>, 3> crowns;
    // Index 1 is the middle crown, higher and larger. InitMenu and AnimateAll rely on that index
    // too, so the order must stay.
    const Engine::Vector2 at[3] = {{-220, 90}, {0, 130}, {220, 90}};
    const Engine::Vector2 size[3] = {{170, 125}, {230, 170}, {170, 125}};
    for (int i = 0; i < 3; ++i) {
        GameObject* crown = Home::Anchored("Crown", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, size[i], at[i]);
        auto* image = crown->AddComponent<Engine::Image>();
        image->sprite = Home::Art::Crown;
        image->color = i == 1 ? Home::Palette::Title : Home::Palette::Warning;
        image->raycastTarget = false;
        crowns[static_cast<size_t>(i)] = image;
    }
    Engine::Text* info = Home::AddLabel(Home::Anchored("Info", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {740, 180}, {0, -140}), "", 42,
                                        Home::Palette::Muted);
    // The button's text follows the status, so it carries no translation key of its own.
    GameObject* playObject = Home::Anchored("PlayButton", panel, {0.5f, 0}, {0.5f, 0}, {560, 130}, {0, 120});
    auto* playImage = playObject->AddComponent<Engine::Image>();
    playImage->sprite = Home::Art::Pill;
    playImage->color = Home::Palette::PrimaryButton;
    auto* play = playObject->AddComponent<Engine::Button>();
    Engine::Text* playText = Home::AddLabel(Home::Stretched("Label", playObject, {0, 0}, {0, 0}), "", 50, Home::Palette::TextOnDark);
    Engine::Button* close = Home::AddCloseButton(panel);
    const bool active = root->ActiveSelf();
    // Off while the fields are filled: Awake needs playButton to attach its listener, and runs as
    // soon as a component joins an active object.
    root->SetActive(false);
    auto* popup = root->AddComponent<TournamentStartPopup>();
    popup->menuType = Manager::MenuType::TournamentStartPopUp;
    popup->innerPanel = Home::RectOf(panel);
    popup->closeButton = close;
    popup->playButton = play;
    popup->playButtonText = playText;
    popup->titleText = title;
    popup->infoText = info;
    popup->crowns = crowns;
    // Without a sound manager the two clips simply stay unset.
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup->popupOpen = sound->swipeClip;
        popup->popupClose = sound->swipeClip;
    }
    root->SetActive(active);
    return root;
}

}  // namespace Tournament
