/*
 * Runs one feedback screen from opening to closing and keeps the reasons it offers. OpenScreen
 * starts a coroutine that raises the canvas, resets the content, slides the card in and then
 * blocks the board. Submit, cancel and the back action all end in Close, whose own coroutine
 * undoes those steps and reports to the level-end review panel. The flag open_ joins the two
 * halves: it is set and cleared at once, before any animation, so repeated taps fall through.
 * Loading the reasons runs beside this as a detached task, started by a connection, a language
 * change or the review panel.
 */
#include "game/screens/feedback/FeedbackScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/feedback/FeedbackRpc.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/feedback/FeedbackPanels.h"
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

namespace TarvoStudio::FeedbackSystem {
namespace {

constexpr float kOpenDelay = 0.01f;
constexpr const char* kSwipeClip = "UI_Swipe";

// OpenScreen and Close both build the action here, so the one taken off the back stack is bound to
// the same object, method and name as the one put on.
Manager::BackAction CancelAction(FeedbackScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &FeedbackScreenManager::OnCancelButton, FeedbackScreenManager::kOnCancelButtonName);
}

std::string LanguageCode() {
    const auto* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->language : std::string(Manager::LocalizationManager::kDefaultLanguage);
}

void PlaySwipe() {
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kSwipeClip);
}

ScreenManager::ButtonsScreenManager* Buttons() { return ScreenManager::ButtonsScreenManager::instance().Get(); }

// Null when there is no level end or it has no group; OpenScreen then covers nothing and the close
// has nothing to give back.
Engine::CanvasGroup* LevelEndGroup() {
    ScreenManager::LevelEndScreenManager* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
    return levelEnd ? levelEnd->_canvasGroup.Get() : nullptr;
}

}  // namespace

void FeedbackScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // Keeps the canvas order of the closed state. It has to be read before the first opening
    // raises the canvas, because CloseRoutine puts this value back.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void FeedbackScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        if (Engine::RectTransform* card = innerPanel.Get()) card->SetAnchoredPosition({0, OffscreenY()});
        // The group is switched off only when it sits on another object. On the manager's own
        // object that would switch off the manager too, along with the coroutine started below.
        if (group->gameObject() != gameObject()) group->gameObject()->SetActive(false);
    }
    StartCoroutine(WireOneFrameLater());
}

Engine::Routine FeedbackScreenManager::WireOneFrameLater() {
    // The buttons get their listeners one frame after Start, so a click before that reaches none
    // of the handlers bound here.
    co_await Engine::NextFrame{};
    if (Engine::Button* close = closeButton.Get()) close->onClick.AddListener(Engine::Action::Bind(this, &FeedbackScreenManager::OnCancelButton));
    if (Engine::Button* cancel = cancelButton.Get())
        cancel->onClick.AddListener(Engine::Action::Bind(this, &FeedbackScreenManager::OnCancelButton));
    if (Engine::Button* submit = submitButton.Get()) {
        // Submit first loses whatever was attached to it before, unlike close and cancel, which
        // only gain a listener. One tap therefore calls OnClickSubmitButton once.
        submit->onClick.RemoveAllListeners();
        submit->onClick.AddListener(Engine::Action::Bind(this, &FeedbackScreenManager::OnClickSubmitButton));
    }
    // Every connection loads the options until one load has succeeded.
    if (auto nakama = Auth::NakamaManager::instance()) {
        // The callback holds a reference that it looks up at each call, not a bare this, so a
        // connection made after the manager is gone does nothing.
        Self self(this);
        connectionToken_ = nakama->OnConnectionSuccess.Subscribe([self] {
            if (FeedbackScreenManager* screen = self.Get()) screen->InitFeedbackOptions();
        });
    }
}

void FeedbackScreenManager::OnEnable() {
    Self self(this);
    languageToken_ = Manager::LocalizationManager::LanguageChanged().Subscribe([self](const std::string&) {
        if (FeedbackScreenManager* screen = self.Get()) screen->ResetFeedbackOptions();
    });
}

// Replaces the token taken in OnEnable with an empty one, so language changes are followed only
// between enable and disable. The connection token is left alone here.
void FeedbackScreenManager::OnDisable() { languageToken_ = {}; }

// --- the options ---

void FeedbackScreenManager::InitFeedbackOptions() { Load(true); }

void FeedbackScreenManager::ResetFeedbackOptions() { Load(false); }

// With true, a held option table ends the call before anything is sent; with false, the server is
// asked in every case, since a new language needs new texts.
void FeedbackScreenManager::Load(bool onlyWithoutTable) {
    if (onlyWithoutTable && feedbackOptions.HasOptionTable()) return;
    Engine::Tasks::Forget(LoadBody(Self(this), onlyWithoutTable));
}

Engine::Task<void> FeedbackScreenManager::LoadBody(Self self, bool onlyWithoutTable) {
    (void)onlyWithoutTable;
    // Counted before the request goes out, so a load that later fails or returns nothing is
    // counted as well.
    ++self->loads_;
    Engine::Task<std::string> ask = FeedbackRpc::GetFeedbackAskingOptions(LanguageCode());
    std::string text = co_await ask;
    // The manager may have been destroyed during the wait, so it is looked up again and only this
    // pointer is used from here on. An empty answer leaves the held options and the flag as they
    // were.
    FeedbackScreenManager* screen = self.Get();
    if (!screen || text.empty()) co_return;
    try {
        // Parsing goes into a local first. If it throws, the options held before stay in place and
        // the flag is not set, so a failed reload does not take away a working list.
        FeedbackOptionsParent parent = ParseFeedbackOptionsParent(text);
        screen->feedbackOptions = std::move(parent.feedback_options);
        screen->FeedbackOptionsInitialized = true;
        Engine::Log::InfoF(kInitializedLog, screen->feedbackOptions.Options->size());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kInitErrorLog) + e.what());
    }
}

// --- the answers ---

std::string FeedbackScreenManager::GetSerializeResponse(bool withLike) const {
    const GameDataController* data = GameDataController::instance().Get();
    // The stored index counts from zero and the payload's level from one: index 0 gives level 1,
    // index 41 gives level 42. Without game data the level is 1.
    const int level = (data ? data->HighestPuzzleIndex : 0) + 1;
    FeedbackMap feedback = LikeFeedback();
    if (!withLike) {
        const FeedbackOptionsPanelController* list = feedbackOptionsPanelController.Get();
        const FeedbackOptionManager* rows = list ? list->feedbackOptionManager.Get() : nullptr;
        // A dislike takes its content from the check rows. If the panel or its rows are missing, a
        // dislike with no reasons is built, so the payload still says dislike.
        feedback = rows ? rows->GetFeedbackDictionaryWithDontLike() : DislikeFeedback({});
    }
    return FeedbackResponseJson(level, LanguageCode(), feedback);
}

void FeedbackScreenManager::SendFeedbackWithLike() { SendFeedbackWithLike(GetSerializeResponse(true)); }

void FeedbackScreenManager::SendFeedbackWithLike(std::string payload) {
    try {
        // The request runs on without being awaited, so the line logged next carries the
        // "(sending)" text in place of a server result.
        Engine::Tasks::Forget(FeedbackRpc::SendFeedbackResponse(std::move(payload)));
        Engine::Log::InfoF(kSuccessLog, kRunningSend);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorLog) + e.what());
    }
}

// --- opening ---

float FeedbackScreenManager::OffscreenY() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    const auto* root = group ? dynamic_cast<const Engine::RectTransform*>(group->transform()) : nullptr;
    const float height = root ? root->rect().height : 0;
    // One full height moves the card out of view. If the group has no rect or its height is still
    // 0, 1920 * 2 = 3840 stands in, so the card does not start at its resting place.
    return height > 0 ? height : 1920.0f * 2;
}

void FeedbackScreenManager::OpenScreen() {
    // A second call while open would add another back action and start a second opening, so it
    // ends here.
    if (open_) return;
    open_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->AddToBackButtonStack(CancelAction(this), Manager::MenuType::FeedbackPanel);
    if (ScreenManager::ButtonsScreenManager* b = Buttons()) b->HideLevelEndButtons();
    // The level end stays in sight under the dim, but its buttons (Next, the review panel's)
    // wait for the screen to close.
    if (Engine::CanvasGroup* below = LevelEndGroup(); below && below->interactable) {
        // Only a group that was interactable is switched off and remembered. One that was already
        // off stays out of coveredLevelEnd_, so closing does not switch on something this screen
        // never switched off.
        below->interactable = false;
        coveredLevelEnd_ = Engine::Ref<Engine::CanvasGroup>(below);
    }
    // The handle is kept so that Close can stop an opening that is still under way.
    openRoutine_ = StartCoroutine(OpenRoutine());
}

Engine::Routine FeedbackScreenManager::OpenRoutine() {
    co_await Engine::WaitForSeconds{kOpenDelay};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    Engine::CanvasGroup* group = canvasGroup.Get();
    // The object becomes active before its content is reset and its tweens start, because Start
    // and every close leave it inactive when it is separate from the manager.
    if (group) group->gameObject()->SetActive(true);
    InitMenu();
    PlaySwipe();
    if (group) {
        // A fade from an earlier close may still be running on this group; two fades would pull
        // alpha in opposite directions.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(group);
    }
    Engine::Tween slide;
    if (Engine::RectTransform* card = innerPanel.Get()) {
        Engine::TweenManager::Kill(card);
        // Each slide starts from the same place, whatever position a cut-off animation left the
        // card in.
        card->SetAnchoredPosition({0, OffscreenY()});
        slide = Engine::TweenAnchorPos(card, {0, 0}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutBack).SetLink(card);
    }
    co_await Engine::WaitForTween(slide);
    // The board is blocked only once the card has arrived. If the screen was closed during the
    // slide, taking the holds now would come after the close and could leave the board blocked.
    if (!open_) co_return;
    if (GridSystem* grid = GridSystem::instance().Get()) grid->DisableClick(boardHold_);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(boardHold_);
}

void FeedbackScreenManager::InitMenu() {
    EnableSubmitButton(false);
    // Emptied before the lookup, so an opening without a current puzzle shows no words instead of
    // those of the previous level.
    puzzleWords.clear();
    if (const PuzzleMetaData* holder = PuzzleMetaData::instance().Get(); holder && holder->currentPuzzle) {
        for (const PuzzleWord& word : holder->currentPuzzle->puzzleWords) puzzleWords.push_back(Engine::Strings::ToUtf8(word.word));
    }
    if (FeedbackOptionsPanelController* list = feedbackOptionsPanelController.Get()) list->Init();
    // Both detail panels are hidden without animation, so a panel left over from the last opening
    // is not seen sliding away while the card comes in.
    if (SelectWordsPanelController* words = selectWordsPanelController.Get()) words->HideNoAnim();
    if (WriteTextPanelController* text = writeTextPanelController.Get()) text->HideNoAnim();
}

void FeedbackScreenManager::EnableSubmitButton(bool enabled) {
    if (Engine::Button* submit = submitButton.Get()) submit->SetInteractable(enabled);
}

// Fades the group in and nothing more: open_, the back stack, the board holds and the card's
// position stay as they are. Use OpenScreen for a real opening.
void FeedbackScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(group);
}

void FeedbackScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    // The object is switched off only when the fade has ended, and through a reference, because
    // the group may be gone by then.
    Engine::Ref<Engine::CanvasGroup> ref(group);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).SetLink(group).OnComplete([ref] {
        if (Engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
    });
}

// --- closing ---

void FeedbackScreenManager::OnClickSubmitButton() {
    if (!open_) return;
    EnableSubmitButton(false);
    // The payload is read from the rows before the screen closes, and the log gets the form made
    // by LoggableFeedback, not the payload itself.
    std::string payload = GetSerializeResponse(false);
    Engine::Log::Info(std::string(kObjectToSendLog) + LoggableFeedback(payload));
    try {
        Engine::Tasks::Forget(FeedbackRpc::SendFeedbackResponse(std::move(payload)));
        Engine::Log::InfoF(kResultLog, kRunningSend);
        CloseScreen();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorLog) + e.what());
    }
}

// Tells the review panel whether the rows were really used: true leads to the thanks text, false
// brings the like/dislike question back.
void FeedbackScreenManager::CloseScreen() {
    const FeedbackOptionsPanelController* list = feedbackOptionsPanelController.Get();
    const FeedbackOptionManager* rows = list ? list->feedbackOptionManager.Get() : nullptr;
    Close(rows && rows->GetFeedbackUsed());
}

void FeedbackScreenManager::OnCancelButton() { Close(false); }

void FeedbackScreenManager::Close(bool withFeedback) {
    // A second close (a tap during the closing slide) changes nothing.
    if (!open_) return;
    open_ = false;
    // Stops the opening at whatever step it has reached, so it cannot raise the canvas, reset the
    // content or block the board behind the closing animation.
    if (openRoutine_) StopCoroutine(openRoutine_);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        // Detail panels still on the stack go with the screen.
        if (SelectWordsPanelController* words = selectWordsPanelController.Get(); words && words->IsShown()) words->HideNoAnim();
        if (WriteTextPanelController* text = writeTextPanelController.Get(); text && text->IsShown()) text->HideNoAnim();
        // The screen's own back action goes last, after the detail panels that were opened on top
        // of it.
        ui->RemoveFromBackButtonStack(CancelAction(this), false);
    }
    PlaySwipe();
    StartCoroutine(CloseRoutine(withFeedback));
}

Engine::Routine FeedbackScreenManager::CloseRoutine(bool withFeedback) {
    co_await Engine::NextFrame{};
    if (ScreenManager::ButtonsScreenManager* b = Buttons()) b->ShowLevelEndButtons();
    if (Engine::RectTransform* card = innerPanel.Get()) {
        Engine::TweenManager::Kill(card);
        (void)Engine::TweenAnchorPos(card, {0, OffscreenY()}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::InBack).SetLink(card);
    }
    Engine::Tween fade;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        // The fade waits 250 ms and then takes 250 ms, so it ends together with the 500 ms slide
        // of the card. Waiting for the fade alone therefore covers both.
        fade = Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms)
                   .SetDelay(GameConstants::AnimTime_250_ms)
                   .SetEase(Engine::Ease::InQuart)
                   .SetLink(group);
    }
    co_await Engine::WaitForTween(fade);
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get(); group && group->gameObject() != gameObject()) group->gameObject()->SetActive(false);
    // Runs for each close, even one that came before the opening had blocked anything. ReleaseAll
    // then leaves boardHold_ empty for the next opening.
    if (GridSystem* grid = GridSystem::instance().Get()) grid->EnableClick(boardHold_);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(boardHold_);
    boardHold_.ReleaseAll();
    if (Engine::CanvasGroup* below = coveredLevelEnd_.Get()) below->interactable = true;
    // Forgotten after use, so a later close that covered nothing does not switch this group on
    // again.
    coveredLevelEnd_ = {};
    // Comes last, when the level end takes input again, so the buttons of a returning question can
    // be tapped at once.
    if (ReviewPanelInLevelEnd* review = reviewPanelInLevelEnd.Get()) review->OnCloseReviewPanel(withFeedback);
}

}  // namespace TarvoStudio::FeedbackSystem
