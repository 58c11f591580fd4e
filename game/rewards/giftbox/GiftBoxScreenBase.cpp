#include "game/rewards/giftbox/GiftBoxScreenBase.h"

#include "engine/core/GameObject.h"
#include "game/core/startup/SoleInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/RewardServices.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

namespace {

using Config = Lexora::FirebaseRemoteConfigController;

constexpr const char* kCollectOperation = "OnClickCollectButton";

template <typename T>
Engine::Ref<T> MakeItem(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    return Engine::Ref<T>(object->AddComponent<T>());
}

Engine::Ref<Engine::Transform> MakePlace(Engine::GameObject* parent, const char* name, float x) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->transform()->localPosition = Engine::Vector3{x, 0, 0};
    return Engine::Ref<Engine::Transform>(object->transform());
}

void SetShopButtons(bool enabled) {
    const Manager::ScreenNeighbours& screens = Manager::Neighbours();
    Manager::CallNeighbourIfPresent(enabled ? screens.enableShopButtons : screens.disableShopButtons);
}

int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}


}  // namespace

void GiftBoxScreenBase::Awake() {
    Engine::GameObject* object = gameObject();
    if (!CoinGiftController) CoinGiftController = MakeItem<::CoinGiftController>(object, "CoinGift");
    if (!HammerGiftController) HammerGiftController = MakeItem<::HammerGiftController>(object, "HammerGift");
    if (!BulbGiftController) BulbGiftController = MakeItem<::BulbGiftController>(object, "BulbGift");
    if (!firstGiftMovePosition) firstGiftMovePosition = MakePlace(object, "FirstGiftMovePosition", 0);
    if (!secondGiftMovePosition) secondGiftMovePosition = MakePlace(object, "SecondGiftMovePosition", -220);
    if (!thirdGiftMovePosition) thirdGiftMovePosition = MakePlace(object, "ThirdGiftMovePosition", 220);
}

void GiftBoxScreenBase::Start() {
    if (stage_ == Stage::Hidden) gameObject()->SetActive(false);
}

std::vector<std::pair<GiftItemController*, int>> GiftBoxScreenBase::Gifts() const {
    return {{CoinGiftController.Get(), CoinCount}, {HammerGiftController.Get(), HammerCount}, {BulbGiftController.Get(), BulbCount}};
}

void GiftBoxScreenBase::InitGifts() {
    const auto gifts = Gifts();
    std::vector<int> counts;
    for (const auto& gift : gifts) counts.push_back(gift.second);
    const auto places = Rewards::GiftBoxRules::Place(counts);
    Engine::Transform* positions[] = {firstGiftMovePosition.Get(), secondGiftMovePosition.Get(), thirdGiftMovePosition.Get()};
    for (size_t i = 0; i < gifts.size(); ++i) {
        GiftItemController* item = gifts[i].first;
        if (!item) continue;
        if (gifts[i].second >= 1) item->Init(gifts[i].second, places[i] == Rewards::GiftBoxRules::None ? nullptr : positions[places[i]]);
        else item->ResetGift();
    }
}

void GiftBoxScreenBase::ResetGifts() {
    for (const auto& gift : Gifts())
        if (gift.first) gift.first->ResetGift();
}

void GiftBoxScreenBase::BeginOpen(std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    firebaseEventKey = key;
    if (onGiftGranted) OnGiftGranted.push_back(std::move(onGiftGranted));
    SetShopButtons(false);
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StartWaitingLoopMusic();
    gameObject()->SetActive(true);
    stage_ = Stage::Opening;
    collectReady_ = false;
    StartCoroutine(OpenSequence());
}

Engine::Routine GiftBoxScreenBase::OpenBox() {
    co_await Engine::WaitForSeconds{kShowGiftsAfterOpen};
    ShowGifts();
    co_await Engine::WaitForSeconds{kButtonsAfterOpen - kShowGiftsAfterOpen};
    HandleButtons();
}

void GiftBoxScreenBase::ShowGifts() {
    for (const auto& gift : Gifts())
        if (gift.first && gift.second >= 1) gift.first->Show();
}

void GiftBoxScreenBase::PushBackAction() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &GiftBoxScreenBase::OnClickCollectButton, kCollectOperation),
                                 Manager::MenuType::GiftScreen);
        ui->EnableBackButton();
    }
}

void GiftBoxScreenBase::RemoveBackAction() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &GiftBoxScreenBase::OnClickCollectButton, kCollectOperation), false);
}

void GiftBoxScreenBase::HandleButtons() {
    PushBackAction();
    const auto& ready = Rewards::RewardServices::Services().isRewardedAdReady;
    buttons_ = {};
    buttons_.doubleOffered = ready && ready();
    stage_ = Stage::WaitingForButton;
    ShowCollectButton(0);
}

void GiftBoxScreenBase::ShowCollectButton(float delaySeconds) {
    collectReady_ = false;
    StartCoroutine(RevealCollectButton(delaySeconds));
}

Engine::Routine GiftBoxScreenBase::RevealCollectButton(float delaySeconds) {
    if (delaySeconds > 0) co_await Engine::WaitForSeconds{delaySeconds};
    collectReady_ = true;
}

void GiftBoxScreenBase::OnClickCollectButton() {
    if (stage_ != Stage::WaitingForButton) return;
    stage_ = Stage::Collecting;
    RemoveBackAction();
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StopWaitingLoopMusic();
    CollectGifts(false);
    StartCoroutine(CollectAndClose());
}

void GiftBoxScreenBase::OnClickDoubleCollectButton() {
    if (stage_ != Stage::WaitingForButton || !buttons_.doubleOffered) return;
    stage_ = Stage::WaitingForAd;
    RemoveBackAction();
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StopWaitingLoopMusic();
    Engine::Ref<GiftBoxScreenBase> self(this);
    auto finished = [self](bool rewarded) {
        GiftBoxScreenBase* screen = self.Get();
        if (!screen || screen->stage_ != Stage::WaitingForAd) return;
        if (!rewarded) {
            screen->HandleButtons();
            return;
        }
        screen->stage_ = Stage::Collecting;
        screen->CollectGifts(true);
        screen->StartCoroutine(screen->CollectAndClose());
        FirebaseEventController::SendFirebaseEvent(screen->firebaseEventKey);
    };
    const auto& show = Rewards::RewardServices::Services().showRewardedAd;
    if (show) show(finished);
    else finished(false);
}

void GiftBoxScreenBase::CollectGifts(bool doubleForRewarded) {
    for (const auto& gift : Gifts())
        if (gift.first && gift.second >= 1) gift.first->Collect(doubleForRewarded);
}

Engine::Routine GiftBoxScreenBase::CollectAndClose() {
    co_await Engine::WaitForSeconds{kCollectToClose};
    CloseScreen();
}

void GiftBoxScreenBase::CloseScreen() {
    if (stage_ == Stage::Closing || stage_ == Stage::Hidden) return;
    stage_ = Stage::Closing;
    StartCoroutine(CloseSequence());
}

Engine::Routine GiftBoxScreenBase::CloseSequence() {
    co_await Engine::WaitForSeconds{kFadeOut};
    std::vector<std::function<void()>> granted;
    granted.swap(OnGiftGranted);
    stage_ = Stage::Hidden;
    SetShopButtons(true);
    for (const auto& callback : granted) {
        try {
            callback();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("onGiftGranted: ") + e.what());
        }
    }
    // A callback may have opened the screen again (the weekly event's next gift).
    if (stage_ == Stage::Hidden) gameObject()->SetActive(false);
}

void GenericGiftBoxScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    GiftBoxScreenBase::Awake();
    if (!parachuteGiftController) parachuteGiftController = MakeItem<ParachuteGiftController>(gameObject(), "ParachuteGift");
}

std::vector<std::pair<GiftItemController*, int>> GenericGiftBoxScreenManager::Gifts() const {
    auto gifts = GiftBoxScreenBase::Gifts();
    gifts.emplace_back(parachuteGiftController.Get(), ParachuteCount);
    return gifts;
}

void GenericGiftBoxScreenManager::OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount, int parachuteCount,
                                             Engine::Rect preScreen, std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    GiftBoxIndex = giftBoxIndex;
    CoinCount = coinCount;
    BulbCount = bulbCount;
    HammerCount = hammerCount;
    ParachuteCount = parachuteCount;
    preScreenGiftBox = preScreen;
    BeginOpen(std::move(onGiftGranted), key);
}

void GenericGiftBoxScreenManager::InitGiftCounts(int coinCount, int hammerCount, int bulbCount) {
    CoinCount = coinCount;
    HammerCount = hammerCount;
    BulbCount = bulbCount;
}

Engine::Routine GenericGiftBoxScreenManager::OpenSequence() {
    co_await Engine::NextFrame{};
    InitGifts();
    co_await Engine::WaitForSeconds{0.1f};  // then the box's reset look
    co_await Engine::WaitForSeconds{0.1f};  // then the fade in
    co_await Engine::WaitForSeconds{0.25f};
    co_await Engine::WaitForSeconds{0.5f};  // the box flies in
    co_await Engine::NextFrame{};
    co_await OpenBox();
}

void GenericGiftBoxScreenManager::HandleButtons() {
    PushBackAction();
    const auto& ready = Rewards::RewardServices::Services().isRewardedAdReady;
    buttons_ = Rewards::GiftBoxRules::DecideButtons(
        CompletedLevels(), Config::level_end_gift_options_stop_level().Value(),
        Config::level_end_gift_delay_enabled().Value(), Config::level_end_gift_color_enabled().Value(), ready && ready(),
        Config::GetLevelEndGift2xOptionDisabledLevels());
    stage_ = Stage::WaitingForButton;
    ShowCollectButton(buttons_.collectDelaySeconds);
}

void GenericRoundGiftBoxScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    GiftBoxScreenBase::Awake();
}

void GenericRoundGiftBoxScreenManager::OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount,
                                                  Engine::Rect preScreen, std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    SelectedGiftBoxIndex = giftBoxIndex;
    CoinCount = coinCount;
    BulbCount = bulbCount;
    HammerCount = hammerCount;
    preScreenGiftBox = preScreen;
    BeginOpen(std::move(onGiftGranted), key);
}

Engine::Routine GenericRoundGiftBoxScreenManager::OpenSequence() {
    co_await Engine::NextFrame{};
    InitGifts();
    co_await Engine::WaitForSeconds{0.1f};  // then the reset and the 0.5 s fade in
    co_await Engine::WaitForSeconds{0.25f};
    co_await Engine::WaitForSeconds{0.5f};  // the box flies in
    co_await Engine::NextFrame{};
    stage_ = Stage::WaitingForTap;
}

void GenericRoundGiftBoxScreenManager::OnTapToOpen() {
    if (stage_ != Stage::WaitingForTap) return;
    stage_ = Stage::Opening;
    StartCoroutine(OpenBox());
}
