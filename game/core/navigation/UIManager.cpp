#include "game/core/navigation/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "platform/ui/PlaceholderPanel.h"

#include <algorithm>
#include <exception>

namespace Manager {
namespace {

using Engine::GameObject;
using Engine::RectTransform;

std::string Localized(const char* key) {
    auto localization = LocalizationManager::instance();
    return localization ? localization->GetLocalizedValue(key) : std::string(LocalizationManager::kNotExist);
}

GameObject* MakeStretched(const char* name, GameObject* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    static_cast<RectTransform*>(object->transform())->Stretch();
    return object;
}

}  // namespace

void UIManager::Awake() {
    SingletonBehaviour::Awake();
    Engine::Camera* camera = Engine::Camera::main();
    float aspect = camera ? camera->aspect()
                          : static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    if (aspect <= kPhoneMaxAspect) {
        Engine::Log::Info(kPhoneLog);
    } else {
        isTablet_ = true;
        Engine::Log::Info(kTabletLog);
    }
}

void UIManager::Start() {
    Engine::Ref<UIManager> self(this);
    holdsChanged_ = InputHolds::Current()->SubscribeChanged([self](HoldTarget target, bool held) {
        if (UIManager* ui = self.Get()) ui->OnHoldChanged(target, held);
    });
    // Whatever was held before the manager started shows now.
    SetPanelActive(BlockInputPanel, IsInputBlocked());
    HideWaitingPanel();
}

void UIManager::OnDestroy() { holdsChanged_.Reset(); }

void UIManager::OnHoldChanged(HoldTarget target, bool held) {
    if (target != HoldTarget::Screen) return;
    SetPanelActive(BlockInputPanel, held);
    // The shop buttons when they exist; a scene without them (the home screen before gameplay
    // was ever built, a test) blocks the rest.
    CallNeighbourIfPresent(held ? Neighbours().disableShopButtons : Neighbours().enableShopButtons);
}

void UIManager::Update() {
    if (isBackPressDisabled_ && Engine::Time::time() > lastBackPressedAtTime_ + BackButtonDuration) {
        isBackPressDisabled_ = false;
    }
    // A screen of an SDK over the game (an ad, a store sheet) has the back key to itself.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !IsBackButtonDisabled() &&
        !Platform::PlaceholderPanel::AnyShowing())
        OnBackPressed();
    activeScreenChanged_.Publish(ActiveMenu());
}

void UIManager::OnBackPressed() {
    std::lock_guard lock(lockObject_);
    BackPress();
}

void UIManager::BackPress() {
    if (isBackPressDisabled_ || IsBackButtonDisabled()) return;
    if (backButtonNavigationStack_.empty()) {
        // Not timed: the confirmation's own entry lets the next press close it at once.
        OpenQuitConfirmation();
        return;
    }
    // A copy: the action's close removes its entry from the list while it runs.
    BackAction top = backButtonNavigationStack_.back();
    try {
        top();
    } catch (const std::exception& e) {
        // Logged here rather than by the frame loop; the press stays unhandled, so the back
        // key is not disarmed.
        Engine::Log::ErrorF(kBackActionFailedLog, top.Name(), e.what());
        return;
    }
    if (ActiveMenu() == MenuType::MainMenu) {
        // Back on the home screen: leftover actions and names go too.
        backButtonNavigationStack_.clear();
        backButtonNavigationStackString_.clear();
        activeMenuNavigationStackString_.clear();
    }
    lastBackPressedAtTime_ = Engine::Time::time();
    isBackPressDisabled_ = true;
}

void UIManager::OpenQuitConfirmation() {
    try {
        if (const auto& confirm = Neighbours().openConfirmPopUp) {
            confirm(Localized(kQuitInfoKey), Localized(kConfirmYesKey), Localized(kConfirmNoKey),
                    [] { Engine::Application::Quit(); });
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kQuitConfirmFailedLog, e.what());
    }
}

void UIManager::AddToBackButtonStack(const BackAction& action, MenuType menuType) {
    Push(action, menuType, true);
}

void UIManager::AddToBackButtonStackWithoutBackButtonDisabled(const BackAction& action, MenuType menuType) {
    Push(action, menuType, false);
}

void UIManager::Push(const BackAction& action, MenuType menuType, bool enablesBackButton) {
    std::lock_guard lock(lockObject_);
    // Kept as the game has always done it: a repeated action moves to the top of the action
    // list, while its earlier name and screen id stay where they were.
    auto found = std::find(backButtonNavigationStack_.begin(), backButtonNavigationStack_.end(), action);
    if (found != backButtonNavigationStack_.end()) backButtonNavigationStack_.erase(found);
    backButtonNavigationStack_.push_back(action);
    backButtonNavigationStackString_.push_back(action.Name());
    activeMenuNavigationStackString_.push_back(menuType);
    if (enablesBackButton && IsBackButtonDisabled()) {
        // The holds stay with their owners; the screen on top answers the back key until the
        // next removal.
        Engine::Log::Info(kEnableBackButtonLog);
        for (InputHolds::Id id : InputHolds::Current()->HolderIds(HoldTarget::BackKey)) liftedBackKeyHolds_.push_back(id);
        backButtonDisabledWhenOpening_ = true;
    }
}

void UIManager::RemoveFromBackButtonStack(const BackAction& action, bool ignoreBackButtonDisabled) {
    std::lock_guard lock(lockObject_);
    auto found = std::find(backButtonNavigationStack_.begin(), backButtonNavigationStack_.end(), action);
    if (found == backButtonNavigationStack_.end()) return;
    try {
        backButtonNavigationStack_.erase(found);
        auto name = std::find(backButtonNavigationStackString_.begin(), backButtonNavigationStackString_.end(),
                              action.Name());
        if (name != backButtonNavigationStackString_.end()) backButtonNavigationStackString_.erase(name);
        // Kept on purpose: the top screen id goes, not necessarily the one pushed with the
        // action; screens that close out of order rely on ActiveMenu following the list this way.
        if (!activeMenuNavigationStackString_.empty()) activeMenuNavigationStackString_.pop_back();
        if (!ignoreBackButtonDisabled && backButtonDisabledWhenOpening_) {
            liftedBackKeyHolds_.clear();
            backButtonDisabledWhenOpening_ = false;
            if (IsBackButtonDisabled()) Engine::Log::Info(kDisableBackButtonLog);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kRemoveErrorPrefix) + action.Name() + kRemoveErrorInfix + e.what());
    }
}

void UIManager::ClearAllNavigationStacks() {
    std::lock_guard lock(lockObject_);
    backButtonNavigationStack_.clear();
    backButtonNavigationStackString_.clear();
    activeMenuNavigationStackString_.clear();
}

MenuType UIManager::ActiveMenu() const {
    return activeMenuNavigationStackString_.empty() ? MenuType::MainMenu : activeMenuNavigationStackString_.back();
}

std::string UIManager::NavigationStateText() const {
    std::string text = kStackTextPrefix;
    for (size_t i = 0; i < activeMenuNavigationStackString_.size(); ++i) {
        if (i > 0) text += ", ";
        text += MenuTypeName(activeMenuNavigationStackString_[i]);
    }
    text += kStackTextInfix;
    text += MenuTypeName(ActiveMenu());
    return text;
}

bool UIManager::IsBackButtonDisabled() const {
    return InputHolds::Current()->IsHeldByOtherThan(HoldTarget::BackKey, liftedBackKeyHolds_);
}

void UIManager::DisableBackButton(InputHold& hold) {
    Engine::Log::Info(kDisableBackButtonLog);
    hold.Take(HoldTarget::BackKey);
}

void UIManager::EnableBackButton(InputHold& hold) {
    Engine::Log::Info(kEnableBackButtonLog);
    hold.Release(HoldTarget::BackKey);
}

namespace {
constexpr HoldTargets kInputBlock = HoldTarget::Screen | HoldTarget::Plate | HoldTarget::BackKey;
}

bool UIManager::IsInputBlocked() const { return InputHolds::Current()->IsHeld(HoldTarget::Screen); }

void UIManager::BlockInput(InputHold& hold) {
    const HoldTargets held = hold.Held();
    if (held.Has(HoldTarget::Screen)) return;
    // An owner that already kept the back key keeps it after its block ends.
    hold.blockTookBackKey = !held.Has(HoldTarget::BackKey);
    DisableBackButton(hold);
    hold.Take(kInputBlock);
}

void UIManager::UnBlockInput(InputHold& hold) {
    // Only the caller's own block goes; another's keeps the overlay, the plate and the key.
    if (hold.blockTookBackKey) EnableBackButton(hold);
    hold.blockTookBackKey = false;
    hold.Release(kInputBlock.Without(HoldTarget::BackKey));
}

void UIManager::ShowWaitingPanel() { SetPanelActive(WaitingPanel, true); }

void UIManager::HideWaitingPanel() { SetPanelActive(WaitingPanel, false); }

void UIManager::SetPanelActive(const Engine::Ref<GameObject>& panel, bool active) {
    if (GameObject* object = panel.Get()) object->SetActive(active);
}

void AddUIManager(GameObject* object) {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("MainCanvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The screens over it are laid out for a tall screen: held sideways, the canvas shows the
    // whole reference height at the scale of home's own canvases, not half as large again.
    if (Engine::Screen::Width() > Engine::Screen::Height())
        scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;

    GameObject* waiting = MakeStretched("WaitingPanel", canvasObject);
    auto* waitingCanvas = waiting->AddComponent<Engine::Canvas>();
    waitingCanvas->overrideSorting = true;
    waitingCanvas->sortingOrder = GameConstants::UIMaxOrder - 1;
    waiting->AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};
    waiting->SetActive(false);

    // Transparent, but it catches every touch while it is up.
    GameObject* block = MakeStretched("BlockInputPanel", canvasObject);
    auto* blockCanvas = block->AddComponent<Engine::Canvas>();
    blockCanvas->overrideSorting = true;
    blockCanvas->sortingOrder = GameConstants::UIMaxOrder;
    block->AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
    block->SetActive(false);

    // The manager wakes with its references set.
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* manager = object->AddComponent<UIManager>();
    manager->MainCanvas = canvasObject;
    manager->WaitingPanel = waiting;
    manager->BlockInputPanel = block;
    object->SetActive(active);
}

}  // namespace Manager
