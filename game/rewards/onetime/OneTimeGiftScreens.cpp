/*
 * Opens a one-time present over the board and pays it through its gift items on closing. A
 * screen's OpenScreen binds the amounts with Init and calls BeginOpen; CloseScreen starts
 * CloseSequence, which shows the items, stores the flag, collects and hides the screen. The base
 * class runs this path, and the derived screens supply the items and the flag. open_ stays set
 * until the close has ended. The information popup stands apart, with just an open flag, a
 * back-button entry and a callback.
 */
#include "game/rewards/onetime/OneTimeGiftScreens.h"

#include "engine/core/GameObject.h"
#include "game/core/startup/SoleInstance.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/GiftRules.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <cmath>

namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using Lexora::Economy::EconomyController;

constexpr const char* kCloseOperation = "CloseScreen";
constexpr float kFadeDelay = 0.25f;
constexpr float kFadeOut = 0.25f;

template <typename T>
Engine::Ref<T> MakeItem(Engine::GameObject* parent, const char* name) {
    return Engine::Ref<T>(Engine::GameObject::Create(name, parent)->AddComponent<T>());
}


// Adding and removing both build the action here, from the same screen, method and name, so they
// describe the same back-button entry.
Manager::BackAction CloseAction(OneTimeGiftScreenBase* screen) {
    return Manager::BackAction::Bind(screen, &OneTimeGiftScreenBase::CloseScreen, kCloseOperation);
}

}  // namespace

void OneTimeGiftScreenBase::SetBoardBlocked(bool blocked) {
    const Manager::ScreenNeighbours& board = Manager::Neighbours();
    Manager::CallNeighbourIfPresent(blocked ? board.disableGridClick : board.enableGridClick);
    Manager::CallNeighbourIfPresent(blocked ? board.blockPlate : board.unblockPlate);
}

// If BeginOpen ran before Start, open_ is already true and the screen has to stay visible.
void OneTimeGiftScreenBase::Start() {
    if (!open_) gameObject()->SetActive(false);
}

void OneTimeGiftScreenBase::BeginOpen() {
    if (open_) return;
    open_ = true;
    closing_ = false;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->AddToBackButtonStack(CloseAction(this), menuType_);
    for (GiftItemController* item : Items())
        if (item) item->ResetGift();
    gameObject()->SetActive(true);
    StartCoroutine(OpenSequence());
}

Engine::Routine OneTimeGiftScreenBase::OpenSequence() {
    co_await Engine::WaitForSeconds{0.01f};
    SetBoardBlocked(true);
}

// open_ remains true while the close runs, so closing_ is what stops a second press from starting
// another CloseSequence and sending the event again.
void OneTimeGiftScreenBase::CloseScreen() {
    if (!open_ || closing_) return;
    closing_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    FirebaseEventController::SendFirebaseEvent(std::string(kGrantedEventName));
    StartCoroutine(CloseSequence());
}

Engine::Routine OneTimeGiftScreenBase::CloseSequence() {
    co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{timing_.slideOut};
    for (GiftItemController* item : Items())
        if (item) item->Show();
    co_await Engine::WaitForSeconds{timing_.showGifts};
    {
        // The batch lives until the closing brace, which puts the flag and the credits into one
        // save. Keep co_await out of this block, or the batch would stay open across frames.
        Rewards::GiftRules::Batch grant;
        MarkGranted();
        for (GiftItemController* item : Items())
            if (item) item->Collect(false);
    }
    co_await Engine::WaitForSeconds{timing_.collect + kFadeDelay + kFadeOut};
    // The flags and the board are restored before the object is deactivated, so this coroutine has
    // nothing left to do on an inactive object.
    open_ = false;
    closing_ = false;
    SetBoardBlocked(false);
    gameObject()->SetActive(false);
}

// Halves go to the even neighbour: 1.5 x 25 = 37.5 gives 38, while 2.5 x 25 = 62.5 gives 62.
int WelcomeGiftScreenManager::Amount(float multiplier, int basePrice) {
    const float product = multiplier * static_cast<float>(basePrice);
    return static_cast<int>(std::nearbyint(product));  // the default rounding mode: halves to even
}

// The level has to match exactly: with a show level of 5, an index of 4 or 6 answers no. Missing
// game data also answers no.
bool WelcomeGiftScreenManager::ShouldShow() {
    GameDataController* data = GameDataController::instance().Get();
    return data && Engine::PlayerPrefs::GetInt(WELCOME_GIFT_GRANTED_PREF_KEY, 0) == 0 &&
           data->HighestPuzzleIndex == Config::welcome_gift_screen_show_level().Value();
}

void WelcomeGiftScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    if (!coinGiftController) coinGiftController = MakeItem<CoinGiftController>(gameObject(), "CoinGift");
    if (!diamondGiftController) diamondGiftController = MakeItem<DiamondGiftController>(gameObject(), "DiamondGift");
    // The configured price is the fallback for when there is no EconomyController; otherwise one
    // of its two prices replaces it.
    int base = Config::EconomyRewardedVideoInitailPrice().Value();
    if (EconomyController* economy = EconomyController::instance().Get())
        base = economy->UseEconomy() ? economy->RewardedVideoPrice() : economy->_initialPriceForRewardedVideo;
    amount_ = Amount(welcomeGiftMultiplier, base);
    // The callback captures a bare this, so OnDestroy has to reset the token before the screen
    // goes away.
    priceSet_ = EconomyController::NewPriceSet().Subscribe([this](int hint, int rewarded) { OnNewPriceSet(hint, rewarded); });
}

void WelcomeGiftScreenManager::OnDestroy() { priceSet_.Reset(); }

// Takes effect at the next OpenScreen; a coin item that is already initialised keeps the amount
// bound to it.
void WelcomeGiftScreenManager::OnNewPriceSet(int, int rewardedVideoPrice) { amount_ = Amount(welcomeGiftMultiplier, rewardedVideoPrice); }

// The amounts have to be bound here, because an item without an Init collects 0 when the screen
// closes.
void WelcomeGiftScreenManager::OpenScreen() {
    if (coinGiftController) coinGiftController->Init(amount_);
    if (diamondGiftController) diamondGiftController->Init(Config::welcome_gift_diamond_count().Value());
    BeginOpen();
}

std::vector<GiftItemController*> WelcomeGiftScreenManager::Items() const {
    return {coinGiftController.Get(), diamondGiftController.Get()};
}

void WelcomeGiftScreenManager::MarkGranted() { Engine::PlayerPrefs::SetInt(WELCOME_GIFT_GRANTED_PREF_KEY, 1); }

bool ParachuteGiftScreenManager::DecideIfShow() { return Engine::PlayerPrefs::GetInt(PARACHUTE_GIFT_PREF_KEY, 0) == 0; }

void ParachuteGiftScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    if (!parachuteGiftController) parachuteGiftController = MakeItem<ParachuteGiftController>(gameObject(), "ParachuteGift");
}

void ParachuteGiftScreenManager::OpenScreen() {
    if (parachuteGiftController) parachuteGiftController->Init(Config::parachute_gift_count().Value());
    BeginOpen();
}

std::string ParachuteGiftScreenManager::PanelText() const {
    return Rewards::GiftRules::CountText(Rewards::GiftKind::Parachute, Config::parachute_gift_count().Value());
}

std::vector<GiftItemController*> ParachuteGiftScreenManager::Items() const { return {parachuteGiftController.Get()}; }

void ParachuteGiftScreenManager::MarkGranted() { Engine::PlayerPrefs::SetInt(PARACHUTE_GIFT_PREF_KEY, 1); }

void SequenceInfoScreenManager::Awake() { ClaimSoleInstance(s_instance, this); }

bool SequenceInfoScreenManager::PopUpShowed() { return Engine::PlayerPrefs::GetInt(SEQUENCE_INFO_SHOWED_PREF_KEY, 0) == 1; }

// The flag is written as the popup opens, not when it closes. Calling OpenScreen directly leaves
// it untouched.
void SequenceInfoScreenManager::Show(std::function<void()> onClose) {
    Engine::PlayerPrefs::SetInt(SEQUENCE_INFO_SHOWED_PREF_KEY, 1);
    OpenScreen(std::move(onClose));
}

void SequenceInfoScreenManager::OpenScreen(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    open_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &SequenceInfoScreenManager::CloseScreen, kCloseOperation),
                                 Manager::MenuType::SequenceInfoScreen);
}

// open_ is cleared before the callback runs, so a CloseScreen called from inside the callback
// returns at once instead of running it again.
void SequenceInfoScreenManager::CloseScreen() {
    if (!open_) return;
    open_ = false;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &SequenceInfoScreenManager::CloseScreen, kCloseOperation), false);
    if (onClose_) onClose_();
}
