/*
 * Decides whether a finished level asks for a rating, builds the popup in code and runs its star
 * choice and the hand-off to the store. IsLevelAskRateLevel combines the saved opt-out, the remote
 * level list and the current level index. On opening, InitMenu first lets PrepareReviewObjectAsync
 * ask for a review flow; the IsReviewReadyToLunch flag set there later decides in GoToStore
 * between the in-app flow and the store page. Both review requests go through AwaitOperation,
 * which bounds the wait.
 */
#include "game/screens/level_end/RatePopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/HomeArt.h"
#include "platform/review/ReviewService.h"

#include <algorithm>

namespace ScreenManager {
namespace {

using Engine::GameObject;

// The row is laid out around index 2, so another count also needs another offset in BuildContent.
constexpr int kStars = 5;

// Waits for a review operation frame by frame, at most the time limit; false for an error or
// no answer in time.
Engine::Task<bool> AwaitOperation(std::shared_ptr<Platform::ReviewService::Operation> operation) {
    // A wait begun at 12.0 s gives up on the first frame at or after 17.0 s. IsDone is tested
    // before the clock, so an answer that arrives on that last frame still counts. The operation
    // must not be null; holding the pointer by value keeps it alive across the frames.
    const double limit = Engine::Time::realtimeSinceStartup() + RatePopUp::kReviewTimeLimit;
    while (!operation->IsDone()) {
        if (Engine::Time::realtimeSinceStartup() >= limit) {
            Engine::Log::Warning(RatePopUp::kReviewTimeoutLog);
            co_return false;
        }
        co_await Engine::Tasks::NextFrame();
    }
    co_return !operation->HasError();
}

}  // namespace

// Carries no data. The header only declares it, and make_shared below needs the full definition.
struct RatePopUp::ReviewInfo {};

// Plain check without any global state: the list may be unsorted or hold duplicates, and an empty
// list never asks.
bool RatePopUp::IsRateLevel(const std::vector<int>& levels, int completedLevelIndex, bool dontAskAgain) {
    if (dontAskAgain) return false;
    return std::find(levels.begin(), levels.end(), completedLevelIndex) != levels.end();
}

bool RatePopUp::IsLevelAskRateLevel() {
    const bool dontAskAgain = Engine::PlayerPrefs::GetInt(RATE_SCREEN_DONT_ASK_AGAIN_PREF_KEY, 0) != 0;
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    Engine::Log::InfoF("RatePopUp Bi daha soralim mi{} {}", dontAskAgain ? "True" : "False",
                       ui ? Manager::MenuTypeName(ui->ActiveMenu()) : "MainMenu");
    // Leaves before the remote list is read, which is why the final call can pass false for the
    // opt-out.
    if (dontAskAgain) return false;
    const std::vector<int>& levels = Lexora::FirebaseRemoteConfigController::GetRatePopupLevels();
    GameDataController* data = GameDataController::instance().Get();
    // Without game data the level counts as 0, which still asks if the list contains 0.
    const int level = data ? data->HighestPuzzleIndex : 0;
    std::string joined;
    // For levels 5 and 12 at level 12 the line logged reads "RatePopUp 5,12 = 12".
    for (int l : levels) joined += (joined.empty() ? "" : ",") + std::to_string(l);
    Engine::Log::InfoF("RatePopUp {} = {}", joined, level);
    return IsRateLevel(levels, level, false);
}

void RatePopUp::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* send = sendButton.Get())
        send->onClick.AddListener(Engine::Action::Named(this, "OnClickSendButton", [this] { OnClickSendButton(); }));
    for (size_t i = 0; i < rateButtons.size(); ++i)
        if (Engine::Button* star = rateButtons[i].Get()) {
            // Ratings count from 1 while the buttons count from 0. An empty slot is skipped but
            // keeps its number, so the stars after it still report the right rating.
            const int rate = static_cast<int>(i) + 1;
            star->onClick.AddListener(Engine::Action::Named(this, "OnClickStarButton" + std::to_string(rate),
                                                            [this, rate] { OnClickStarButton(rate); }));
        }
}

// The stars are reset only after the review request has ended, which can take up to the time
// limit. The popup may be destroyed during that wait, hence the check on self before any member is
// touched.
Engine::Task<void> RatePopUp::InitMenu() {
    Engine::Ref<RatePopUp> self(this);
    co_await PrepareReviewObjectAsync();
    if (!self) co_return;
    for (const auto& image : rateButtonImages)
        if (Engine::Image* star = image.Get()) star->sprite = disableStar;
    // The rating of an earlier opening is kept, but a star must be chosen again.
    if (Engine::Button* send = sendButton.Get()) send->SetInteractable(false);
}

Engine::Task<void> RatePopUp::PrepareReviewObjectAsync() {
    Engine::Ref<RatePopUp> self(this);
    const bool prepared = co_await AwaitOperation(Platform::ReviewService::Instance().RequestReviewFlow());
    // An error or a timeout leaves the flag as it was; if it was never set, GoToStore opens the
    // store page instead.
    if (!self || !prepared) co_return;
    _playReviewInfo = std::make_shared<ReviewInfo>();
    IsReviewReadyToLunch = true;
}

void RatePopUp::OnClickStarButton(int rate) {
    Rate = rate;
    // With a rating of 3, indexes 0 to 2 give 1 to 3 and light up, while 3 and 4 give 4 and 5 and
    // go dark. Choosing a lower rating therefore also clears stars lit before.
    for (size_t i = 0; i < rateButtonImages.size(); ++i)
        if (Engine::Image* star = rateButtonImages[i].Get()) star->sprite = Rate < static_cast<int>(i) + 1 ? disableStar : enableStar;
    if (Engine::Button* send = sendButton.Get()) send->SetInteractable(true);
}

void RatePopUp::OnClickSendButton() {
    // Four or five stars. The opt-out is stored at once, whatever becomes of the review flow, and
    // neither task is awaited, so the popup closes while the flow may still be running.
    if (Rate > 3) {
        Engine::Tasks::Forget(GoToStore());
        Engine::PlayerPrefs::SetInt(RATE_SCREEN_DONT_ASK_AGAIN_PREF_KEY, 1);
    }
    Engine::Tasks::Forget(CloseScreen());
}

Engine::Task<void> RatePopUp::GoToStore() {
    if (IsReviewReadyToLunch) {
        // No member is used after this wait, because the popup may be gone by the time it returns.
        co_await launchFlowOperationRoutineAsync();
        co_return;
    }
    Engine::Application::OpenURL(kStoreUrl);
}

Engine::Task<void> RatePopUp::launchFlowOperationRoutineAsync() {
    Engine::Ref<RatePopUp> self(this);
    // The outcome is the store's business; only the wait is bounded.
    (void)co_await AwaitOperation(Platform::ReviewService::Instance().LaunchReviewFlow());
    if (self) _playReviewInfo.reset();
}

// --- content ---

GameObject* RatePopUp::BuildContent(GameObject* parent) {
    GameObject* root =
        GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::RatePopUp), parent, false);
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;

    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 700}, {0, 0});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    GameObject* title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {760, 110}, {0, -90});
    Home::AddLabel(title, "", 58, Home::Palette::TextOnLight);
    title->AddComponent<LocalizedText>()->key = "rate_title";
    GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 120}, {0, -200});
    Home::AddLabel(info, "", 40, Home::Palette::Muted);
    info->AddComponent<LocalizedText>()->key = "rate_info";

    std::vector<Engine::Ref<Engine::Button>> stars;
    std::vector<Engine::Ref<Engine::Image>> starImages;
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Offsets run from -300 to 300 in steps of 150; stars 130 wide leave gaps of 20.
        GameObject* star = Home::Anchored(name.c_str(), panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130},
                                          {(i - 2) * 150.f, -10});
        auto* image = star->AddComponent<Engine::Image>();
        image->sprite = Home::Art::StarOff;
        starImages.emplace_back(image);
        stars.emplace_back(star->AddComponent<Engine::Button>());
    }
    Engine::Button* sendButton = Home::AddPillButton("SendButton", panel, {0.5f, 0}, {480, 130}, {0, 120},
                                                     Home::Palette::PrimaryButton, "rate_send", 54);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    // The references are filled in after the component is added, but Awake attaches its listeners
    // through sendButton and rateButtons. Awake must therefore not run before these assignments,
    // or the buttons would do nothing.
    auto* popup = root->AddComponent<RatePopUp>();
    popup->menuType = Manager::MenuType::RatePopUp;
    popup->innerPanel = Home::RectOf(panel);
    popup->closeButton = closeButton;
    popup->sendButton = sendButton;
    popup->enableStar = Home::Art::StarOn;
    popup->disableStar = Home::Art::StarOff;
    popup->rateButtons = stars;
    popup->rateButtonImages = starImages;
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup->popupOpen = sound->swipeClip;
        popup->popupClose = sound->swipeClip;
    }
    return root;
}

void RatePopUp::RegisterContent() {
    // Uses the same MenuTypeName string that BuildContent gives its root object.
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::RatePopUp), &RatePopUp::BuildContent);
}

}  // namespace ScreenManager
