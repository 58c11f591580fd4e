/*
 * Runs the gift overlay as a cycle: hidden start state, timed reveal, tap, payout, and back to the
 * start state. Init makes the parts invisible and takes no input, AnimateGiftGainedAsync brings
 * them in one after another, and the tap handler grants, fades out and ends in Init again. Both
 * coroutines suspend between steps, so each one checks a Ref to the screen after its waits, before
 * it touches the screen again. The two flags shown_ and granting_ decide whether a tap counts.
 */
#include "game/screens/daily_tasks/DailyTaskGiftScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/screens/daily_tasks/DailyTaskViewServices.h"

namespace DailyTask {

// The id is built from the gift's kind, the day and the task's guid, so a repeat for the same day
// and task carries the same id. When the parachute service is not set, the grant holds the flag
// alone.
Lexora::Grant DailyTaskGiftScreen::GiftGrant(const std::string& day, const DailyMainTaskConfigSO& mainTask, int minutes) {
    Lexora::Grant grant(Lexora::Grants::Id(kGiftGrant, day, mainTask.guid));
    grant.Flag(mainTask.isGiftGrantedKey(), 1);
    if (const auto& add = DailyTaskViewServices::Services().addFreeParachuteTime) add(grant, minutes);
    return grant;
}

void DailyTaskGiftScreen::Start() {
    if (Engine::Button* button = tapToContinueButton.Get()) {
        button->onClick.RemoveAllListeners();
        Engine::Ref<DailyTaskGiftScreen> self(this);
        // The listener captures a Ref, not a bare pointer, so a tap that arrives after the screen
        // is destroyed finds null and does nothing.
        button->onClick.AddListener(Engine::Action::Named(this, "OnTapToContinueButtonClicked", [self] {
            if (DailyTaskGiftScreen* screen = self.Get()) Engine::Tasks::Forget(screen->OnTapToContinueButtonClicked());
        }));
    }
}

// Needs the parts' references set beforehand, since a null one is skipped and would stay visible.
// It also releases the back-key hold, so a showing that has begun must end here for the key to
// work again.
void DailyTaskGiftScreen::Init() {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (Engine::Button* button = tapToContinueButton.Get()) {
        button->transform()->localScale = {0, 0, 0};
        button->gameObject()->SetActive(false);
    }
    if (Engine::Text* text = infoText.Get()) text->color.a = 0;
    if (Engine::Image* picture = celebration.Get()) picture->transform()->localScale = {0, 0, 0};
    gameObject()->SetActive(false);
    shown_ = false;
    granting_ = false;
    if (auto* ui = Manager::UIManager::instance().Get()) ui->EnableBackButton(backKeyHold_);
    else backKeyHold_.ReleaseAll();
}

Engine::Task<void> DailyTaskGiftScreen::AnimateGiftGainedAsync() {
    Engine::Ref<DailyTaskGiftScreen> self(this);
    shown_ = true;
    gameObject()->SetActive(true);
    if (auto* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(backKeyHold_);
    else backKeyHold_.Take(Manager::HoldTarget::BackKey);
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 1, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
    if (!self) co_return;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // The pop and the turning rays are started without waiting and play during the two-second
    // delay below. The rays loop without end, so awaiting them would keep the continue button from
    // ever appearing. The whole reveal lasts 0.2 + 2 + 0.5 + 0.75 + 0.2 = 3.65 seconds.
    if (Engine::Image* picture = celebration.Get())
        Engine::TweenScale(picture->transform(), 1.0f, 0.6f).SetEase(Engine::Ease::OutBack).SetLink(picture);
    if (Engine::Image* rays = celebrationRays.Get())
        Engine::TweenLocalRotate(rays->transform(), -360.0f, 8.0f).SetLoops(-1).SetLink(rays);
    co_await Engine::Tasks::Delay(2000);
    if (!self) co_return;
    if (Engine::Text* text = infoText.Get()) {
        Engine::Tween fade = Engine::TweenFade(text, 1, 0.5f).SetLink(text);
        co_await Engine::AwaitCompletion(fade);
    }
    co_await Engine::Tasks::Delay(750);
    if (!self) co_return;
    if (Engine::Button* button = tapToContinueButton.Get()) {
        button->gameObject()->SetActive(true);
        Engine::Tween grow = Engine::TweenScale(button->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack).SetLink(button);
        co_await Engine::AwaitCompletion(grow);
    }
}

Engine::Task<void> DailyTaskGiftScreen::OnTapToContinueButtonClicked() {
    Engine::Ref<DailyTaskGiftScreen> self(this);
    // A second tap while the overlay fades out gives nothing more.
    if (granting_ || !shown_) co_return;
    // Set before the first suspension, so it already holds during the delay and the fade; Init
    // clears it for the next showing. The grant is also made before any wait, so leaving the
    // screen in mid-fade cannot lose it.
    granting_ = true;
    if (mainTask) {
        const int minutes = Lexora::FirebaseRemoteConfigController::daily_task_free_parachute_duration_in_minute().Value();
        Lexora::Grants::Give(GiftGrant(TaskDayId(), *mainTask, minutes));
        if (const auto& refresh = DailyTaskViewServices::Services().refreshFreeParachuteGift) refresh();
    }
    co_await Engine::Tasks::Delay(100);
    if (!self) co_return;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 0, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
    if (!self) co_return;
    Init();
}

}  // namespace DailyTask
