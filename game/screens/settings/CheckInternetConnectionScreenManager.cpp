/*
 * Slides a card with a dimmed backdrop over the game and away again. OpenScreen and CloseScreen
 * update the state flag and counters at once, then start a coroutine that animates the group's
 * alpha and the panel's position with tweens. The board hold is taken when the slide in ends and
 * given back when the fade out ends. ShowScreen and HideScreen are a lighter pair that only fade
 * the group. The last function builds the overlay's objects and wires them to the manager.
 */
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/SlidingCard.h"
#include "game/screens/home/HomeArt.h"

namespace ScreenManager {

void CheckInternetConnectionScreenManager::Awake() {
    SingletonBehaviour::Awake();
    card_.NoteCanvas(canvasGroup.Get());
}

// Hides the overlay and parks its panel above the screen. An opening requested earlier has already
// set open_, and the early return keeps this method from hiding what that opening is about to
// show.
void CheckInternetConnectionScreenManager::Start() {
    if (open_) return;  // asked for in its first frame already
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, ParkedY()});
        group->gameObject()->SetActive(false);
    }
}

// Two screen heights up: 3840 on a screen 1920 high. The height is read at each call, so a changed
// screen size is taken into account.
float CheckInternetConnectionScreenManager::ParkedY() const { return 2.f * static_cast<float>(Engine::Screen::Height()); }

void CheckInternetConnectionScreenManager::OpenScreen() {
    ++openCount_;
    // Set before the coroutine starts, because Start and IsOpen must see the request during the
    // short wait and not only once the card is moving. The counter counts requests, so opening
    // twice in a row adds two.
    open_ = true;
    StartCoroutine(OpenRoutine());
}

Engine::Routine CheckInternetConnectionScreenManager::OpenRoutine() {
    co_await Engine::WaitForSeconds{kOpenWait};
    // The references are resolved after the wait, as the canvas may have been destroyed during it.
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    card_.Raise(GameConstants::UIMaxOrder);
    group->gameObject()->SetActive(true);
    group->blocksRaycasts = true;
    PlaySwipe();
    // A closing fade may still be running on this group, and it would pull the alpha towards 0
    // while the new one raises it to 1.
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, kFadeSeconds);
    Engine::RectTransform* panel = innerPanel.Get();
    if (!panel) co_return;
    Engine::TweenManager::Kill(panel);
    Engine::Ref<CheckInternetConnectionScreenManager> self(this);
    // The board is blocked only when the slide finishes, about 0.51 seconds after OpenScreen (0.01
    // of waiting and 0.5 of sliding). The callback holds a reference, not a bare pointer, as the
    // manager may be gone by then.
    Engine::TweenAnchorPos(panel, {0, 0}, kSlideSeconds).SetEase(Engine::Ease::OutBack).OnComplete([self] {
        if (CheckInternetConnectionScreenManager* overlay = self.Get()) Manager::SetBoardInputBlocked(overlay->boardHold_, true);
    });
}

void CheckInternetConnectionScreenManager::CloseScreen() {
    ++closeCount_;
    open_ = false;
    StartCoroutine(CloseRoutine());
}

Engine::Routine CheckInternetConnectionScreenManager::CloseRoutine() {
    PlaySwipe();
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // A missing panel skips only the slide; the fade below still runs, and with it the clean-up in
    // its callback.
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        Engine::TweenAnchorPos(panel, {0, ParkedY()}, kSlideSeconds).SetEase(Engine::Ease::InBack);
    }
    Engine::TweenManager::Kill(group);
    Engine::Ref<CheckInternetConnectionScreenManager> self(this);
    // The fade starts after 0.25 seconds and lasts 0.25, so it ends together with the 0.5-second
    // slide. The card therefore stays visible while it leaves, and is put away and the board
    // released only when both are done.
    Engine::TweenFade(group, 0, kFadeSeconds).SetDelay(kFadeSeconds).SetEase(Engine::Ease::InQuart).OnComplete([self] {
        CheckInternetConnectionScreenManager* overlay = self.Get();
        if (!overlay) return;
        overlay->card_.PutAway(overlay->canvasGroup.Get());
        Manager::SetBoardInputBlocked(overlay->boardHold_, false);
    });
}

// Changes neither open_ nor the counters, the panel's position or the board hold.
void CheckInternetConnectionScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    (void)Engine::TweenFade(group, 1, kFadeSeconds);
}

void CheckInternetConnectionScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // The callback needs only the group, so it captures a reference to that and works even if the
    // manager is destroyed before the fade ends.
    Engine::Ref<Engine::CanvasGroup> ref = canvasGroup;
    Engine::TweenFade(group, 0, kFadeSeconds).OnComplete([ref] {
        if (Engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
    });
}

void AddCheckInternetConnectionScreenManager(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("NoInternetCanvas");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 3;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    // The new canvas is active until the manager's Start switches it off; zero alpha keeps it
    // invisible until then.
    group->alpha = 0;
    // The backdrop takes every touch while the overlay is up.
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    Engine::GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 640}, {0, 0});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    Engine::GameObject* icon = Home::Anchored("Icon", panel, {0.5f, 1}, {0.5f, 1}, {220, 220}, {0, -170});
    auto* iconImage = icon->AddComponent<Engine::Image>();
    iconImage->sprite = Home::Art::NoSignal;
    iconImage->color = Home::Palette::SecondaryButton;
    Engine::GameObject* title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {720, 90}, {0, -340});
    Home::AddLabel(title, "", 60, Home::Palette::TextOnLight);
    title->AddComponent<LocalizedText>()->key = "no_internet_title";
    Engine::GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {720, 160}, {0, -480});
    Home::AddLabel(info, "", 42, Home::Palette::Muted);
    info->AddComponent<LocalizedText>()->key = "no_internet_info";

    // The manager goes on `object`, while the overlay is a separate root. Deactivating the overlay
    // therefore does not deactivate the manager, which can still start the coroutine that opens it
    // again.
    AddWired<CheckInternetConnectionScreenManager>(object, [&](CheckInternetConnectionScreenManager& manager) {
        manager.canvasGroup = group;
        manager.innerPanel = static_cast<Engine::RectTransform*>(panel->transform());
    });
}

}  // namespace ScreenManager
