/*
 * Runs the coin and diamond bar and relays the showing and hiding of the home and level-end
 * buttons as events. A coin or diamond gain is credited first while shownCoins_ or shownDiamonds_
 * keeps the old figure, and the text catches up when PlayCoinCounter or PlayDiamondCounter runs;
 * spending moves the shown figure at once and tweens the text down. RewardFlights reaches the bar
 * through callbacks that Awake installs for the singleton instance and OnDestroy clears. Update
 * keeps the coin button as wide as its text and moves the diamond button along with it.
 * AddButtonsScreenManager builds the objects and wires them into the component.
 */
#include "game/screens/home/ButtonsScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/board/level/AutoPlayer.h"
#include "game/competition/TournamentController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/home/HomeArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace ScreenManager {
namespace {

// The events and hooks are held at file scope, not in the component, so subscriptions and hooks do
// not go away with a bar that is destroyed.
Engine::WorldLocal<Engine::Event<>> s_mainShowed;
Engine::WorldLocal<Engine::Event<>> s_mainHided;
Engine::WorldLocal<Engine::Event<>> s_levelEndHided;
Engine::WorldLocal<Engine::Event<>> s_levelEndShowed;
Engine::WorldLocal<ButtonsScreenManager::Services> s_hooks;

// The bar's own colours, over the home screen's palette.
constexpr Engine::Color kBarPill{0.13f, 0.16f, 0.30f, 0.86f};
constexpr Engine::Color kBarGlow{1.0f, 0.85f, 0.35f, 0.55f};

// Hooks are optional. Calling an empty std::function throws, so an unset hook is skipped here and
// callers need no check of their own.
template <typename F, typename... Args>
void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

std::string Plus(int amount) { return fmt::format(fmt::runtime(ButtonsScreenManager::kPlusFormat), amount); }

// Groups the digits by the current culture, with no decimals: 12345 becomes 12,345 where the comma
// is the separator.
std::string Grouped(int value) { return Engine::CultureInfo::CurrentCulture().FormatNumber(value, "N0"); }

// Gives the centre of a rect, not its position, because a RectTransform's position is its pivot
// and that may sit on an edge. A null transform gives the origin.
Engine::Vector3 WorldPointOf(const Engine::Transform* transform) {
    if (!transform) return {};
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(transform)) {
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (10, 20) and
        // (110, 60) give (60, 40).
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    }
    return transform->Position();
}

// The point and the size come from separate references. Without a point there is no landing at
// all; without a size the icon lands at its rest size.
std::optional<RewardFlights::Landing> LandingOf(const Engine::Transform* point, const Engine::RectTransform* sizeOf) {
    if (!point) return std::nullopt;
    const Engine::Vector2 size = sizeOf ? sizeOf->SizeDelta() : MovingRewardIcon::kRestSize;
    return RewardFlights::Landing{WorldPointOf(point), size};
}

}  // namespace

ButtonsScreenManager::Services& ButtonsScreenManager::Hooks() { return *s_hooks; }

Engine::Event<>& ButtonsScreenManager::MainScreenButtonsShowed() { return s_mainShowed.Get(); }
Engine::Event<>& ButtonsScreenManager::MainScreenButtonsHided() { return s_mainHided.Get(); }
Engine::Event<>& ButtonsScreenManager::LevelEndScreenButtonsHided() { return s_levelEndHided.Get(); }
Engine::Event<>& ButtonsScreenManager::LevelEndScreenButtonsShowed() { return s_levelEndShowed.Get(); }

// --- lifecycle ---

void ButtonsScreenManager::Awake() {
    // The base class runs first because the check below relies on instance() being settled.
    SingletonBehaviour::Awake();
    if (Engine::Button* coin = coinButton.Get())
        coin->onClick.AddListener(Engine::Action::Named(this, "OpenScreenForCoin", [] { Call(Hooks().openShopForCoin); }));
    if (Engine::Button* diamond = diamondButton.Get())
        diamond->onClick.AddListener(Engine::Action::Named(this, "OpenScreenForDiamond", [] { Call(Hooks().openShopForDiamond); }));
    // A second bar loses its component at once: only the one instance serves the flights.
    if (instance().Get() != this) return;
    // From here on the work belongs to the single instance, so a duplicate bar adds no second
    // offer button and does not take over the flight callbacks.
    if (Engine::RectTransform* panel = buttonScreenTransform.Get()) Call(Hooks().spawnOfferWallButton, panel);
    InstallFlightTargets();
    // Remembered so that OnDestroy of a duplicate bar, which returned above, leaves the live bar's
    // callbacks alone.
    flightsInstalled_ = true;
}

// Setting the texts also brings shownCoins_ and shownDiamonds_ level with the store, which gives
// the first counter run its starting figure.
void ButtonsScreenManager::Start() {
    LookUpFeedbackSteps();
    SetCreditText();
    SetDiamondText();
}

void ButtonsScreenManager::OnDestroy() {
    if (flightsInstalled_) RewardFlights::Services() = {};
}

// Polls the text every frame because counters and tweens write to it directly, without passing
// through a method that could resize the button.
void ButtonsScreenManager::Update() {
    Engine::RectTransform* coin = coinButtonRectTransform.Get();
    if (!coin) return;
    if (Engine::Text* text = coinText.Get()) {
        const float width = CoinButtonWidthFor(text->GetText());
        if (coin->SizeDelta().x != width) coin->SetSizeDelta({width, coin->SizeDelta().y});
    }
    // The bar re-flows when the coin balance gains or loses a digit.
    if (coin->SizeDelta().x != CoinButtonPositionControl) {
        // The diamond button is placed from the coin button's drawn width, so this has to follow
        // the resize above. Remembering the width limits the work to frames in which it changed.
        AlignDiamondButton();
        CoinButtonPositionControl = coin->SizeDelta().x;
    }
}

// Room for at least three characters, then 32 more for each further one: "0" and "999" both give
// 214 + 96 = 310, and "12345" gives 214 + 160 = 374.
float ButtonsScreenManager::CoinButtonWidthFor(const std::string& balanceText) {
    const auto digits = static_cast<float>(std::max<size_t>(balanceText.size(), 3));
    return 214 + 32 * digits;
}

// Changes the x position only, so a vertical slide that is under way on the diamond button is not
// disturbed.
void ButtonsScreenManager::AlignDiamondButton() {
    Engine::RectTransform* coin = coinButtonRectTransform.Get();
    Engine::RectTransform* diamond = diamondButtonRectTransform.Get();
    if (!coin || !diamond) return;
    // World units are screen pixels: the coin button's width as drawn, then a gap of 15 points.
    const auto corners = coin->GetWorldCorners();
    // Taken from the world corners because SizeDelta is in canvas units, while the positions used
    // here are world units.
    const float drawnWidth = corners[2].x - corners[0].x;
    const Engine::Vector3 coinAt = coin->Position();
    Engine::Vector3 at = diamond->Position();
    // Adding the full width to the coin button's position gives its right edge because that
    // button's pivot is on its left side. At 320 dpi the gap is 15 * 2 = 30 pixels.
    at.x = coinAt.x + drawnWidth + 15 * (Engine::Screen::Dpi() / 160);
    diamond->SetPosition(at);
}

// Finds the steps by name, so the names given to AddStep when the counters are built must stay the
// same as the ones used here. The methods that set up or play a counter call this again, so they
// also work before Start has run.
void ButtonsScreenManager::LookUpFeedbackSteps() {
    if (Engine::FeedbackPlayer* coins = ShopCoinAddingFeedback.Get()) {
        tmp_CountToFeedback = coins->FindStep<Engine::CountToStep>(kCountStep);
        coinFeedbackUIParticleInactive = coins->FindStep<Engine::SetActiveStep>(kParticleInactiveStep);
        coinFeedbackTextPopUp = coins->FindStep<Engine::ScaleStep>(kTextPopUpStep);
    }
    if (Engine::FeedbackPlayer* diamonds = ShopDiamondAddingFeedback.Get())
        tmp_CountDiamondToFeedback = diamonds->FindStep<Engine::CountToStep>(kCountStep);
}

void ButtonsScreenManager::InstallFlightTargets() {
    // The callbacks capture a Ref instead of this. They can be called after the bar is gone, and
    // then give no landing, do nothing or return a default.
    Engine::Ref<ButtonsScreenManager> self(this);
    RewardFlights::Targets& targets = RewardFlights::Services();
    targets.coinButton = [self]() -> std::optional<RewardFlights::Landing> {
        ButtonsScreenManager* bar = self.Get();
        return bar ? LandingOf(bar->ShopButtonCoinImage.Get(), bar->ShopCoinImageRectTransform.Get()) : std::nullopt;
    };
    targets.diamondButton = [self]() -> std::optional<RewardFlights::Landing> {
        ButtonsScreenManager* bar = self.Get();
        return bar ? LandingOf(bar->ShopButtonDiamondImage.Get(), bar->ShopButtonDiamondImageRectTransform.Get()) : std::nullopt;
    };
    // A flight reports its arrival here, and the counter works out by itself how much there is to
    // count.
    targets.coinCounterEffect = [self] {
        if (ButtonsScreenManager* bar = self.Get()) bar->PlayCoinCounter();
    };
    targets.diamondCounterEffect = [self] {
        if (ButtonsScreenManager* bar = self.Get()) bar->PlayDiamondCounter();
    };
    targets.coinBurstStarted = [self](int amount, Engine::Vector3 from) {
        if (ButtonsScreenManager* bar = self.Get()) bar->ShowPlusText(bar->plusCoinCountText.Get(), amount, from);
    };
    targets.diamondBurstStarted = [self](int amount, Engine::Vector3 from) {
        if (ButtonsScreenManager* bar = self.Get()) bar->ShowPlusText(bar->plusDiamondCountText.Get(), amount, from);
    };
    targets.coinDelay = [self] {
        ButtonsScreenManager* bar = self.Get();
        return bar ? bar->DelayBetweenCoin : 0.1f;
    };
}

// Without a data controller the shown figure stands in for the stored one, so the counter sees no
// difference and does not run.
int ButtonsScreenManager::StoredCoins() const {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->CoinCredit : shownCoins_;
}

int ButtonsScreenManager::StoredDiamonds() const {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->DiamondCredit : shownDiamonds_;
}

// Caps the counter's length at the number of icons that can fly; with no flights present the
// constant pool size is used.
int ButtonsScreenManager::CoinPoolSize() const {
    RewardFlights* flights = RewardFlights::Current();
    return flights ? static_cast<int>(flights->movingCoins.size()) : RewardFlights::kCoinPoolSize;
}

// --- the currency bar ---

void ButtonsScreenManager::SetCreditText() {
    shownCoins_ = StoredCoins();
    if (Engine::Text* text = coinText.Get()) text->SetText(std::to_string(shownCoins_));
}

void ButtonsScreenManager::SetDiamondText() {
    shownDiamonds_ = StoredDiamonds();
    if (Engine::Text* text = diamondText.Get()) text->SetText(std::to_string(shownDiamonds_));
}

// Ends the running tweens on this rect first. Otherwise a hide that follows a show within the
// slide time would leave two tweens pulling the same y in opposite directions.
void ButtonsScreenManager::Slide(Engine::RectTransform* rect, float y) {
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    (void)Engine::TweenAnchorPosY(rect, y, kSlideSeconds);
}

// Uses only the y of the resting position; x is left alone because the layout code owns it.
void ButtonsScreenManager::ShowCoinButton() {
    coinShown_ = true;
    Slide(coinButtonRectTransform.Get(), coinButtonPosition.y);
}

void ButtonsScreenManager::ShowDiamondButton() {
    diamondShown_ = true;
    Slide(diamondButtonRectTransform.Get(), diamondButtonPosition.y);
}

void ButtonsScreenManager::ShowShopButtons() {
    ShowDiamondButton();
    ShowCoinButton();
}

void ButtonsScreenManager::HideCoinButton() {
    coinShown_ = false;
    Slide(coinButtonRectTransform.Get(), static_cast<float>(_shopButtonsHideYPosition));
}

void ButtonsScreenManager::HideDiamondButton() {
    diamondShown_ = false;
    Slide(diamondButtonRectTransform.Get(), static_cast<float>(_shopButtonsHideYPosition));
}

void ButtonsScreenManager::HideShopButtons() {
    HideCoinButton();
    HideDiamondButton();
}

void ButtonsScreenManager::EnableCoinButton() {
    if (Engine::Button* b = coinButton.Get()) b->SetInteractable(true);
}

void ButtonsScreenManager::EnableDiamondButton() {
    if (Engine::Button* b = diamondButton.Get()) b->SetInteractable(true);
}

void ButtonsScreenManager::EnableShopButtons() {
    shopButtonsEnabled_ = true;
    EnableCoinButton();
    EnableDiamondButton();
}

void ButtonsScreenManager::DisableCoinButton() {
    if (Engine::Button* b = coinButton.Get()) b->SetInteractable(false);
}

void ButtonsScreenManager::DisableDiamondButton() {
    if (Engine::Button* b = diamondButton.Get()) b->SetInteractable(false);
}

void ButtonsScreenManager::DisableShopButtons() {
    shopButtonsEnabled_ = false;
    DisableCoinButton();
    DisableDiamondButton();
}

// Lends both currency buttons to the shop while it is open and takes them back when it closes. The
// plus icons are hidden and the buttons disabled for that time, as the shop they lead to is
// already showing.
void ButtonsScreenManager::UpdateButtonsForShop(Engine::Transform* buttonTransform, bool isOpening) {
    for (const Engine::Ref<Engine::GameObject>& plus : {coinButtonPlusIcon, diamondButtonPlusIcon})
        if (Engine::GameObject* icon = plus.Get()) icon->SetActive(!isOpening);
    if (isOpening) DisableShopButtons();
    else EnableShopButtons();
    Engine::Transform* parent = isOpening ? buttonTransform : static_cast<Engine::Transform*>(buttonScreenTransform.Get());
    // With no parent to move to, the icons and the enabled state have still changed, but the
    // buttons stay where they are.
    if (!parent) return;
    // Passing true keeps the world position, so the buttons do not jump on screen when they change
    // parent.
    for (Engine::RectTransform* rect : {coinButtonRectTransform.Get(), diamondButtonRectTransform.Get()})
        if (rect) rect->SetParent(parent, true);
}

// Writes the spending to the store, reads the balance back and lets the text follow. With 500
// coins and a cost of 120 the shown figure is 380 at once, while the text counts from 500 down to
// 380.
void ButtonsScreenManager::ConsumeCoin(int coinAmount) {
    GameDataController* data = GameDataController::instance().Get();
    if (!data) return;
    const int from = data->CoinCredit;
    data->SetCoinCreditOnlyPlayerPrefs(-coinAmount);
    data->InitCoinCredit();
    // Set before the text has finished counting. A coin flight that lands meanwhile then finds the
    // shown and stored figures equal and starts no second count.
    shownCoins_ = data->CoinCredit;
    consumeCount_ = CountDown(coinAmount, kCoinsResourceType, from, shownCoins_, ShopCoinAddingFeedback.Get(), consumeCount_,
                              coinText.Get(), nullptr);
}

// Works as ConsumeCoin does, except that the text is written with grouped digits while it counts
// down.
void ButtonsScreenManager::ConsumeDiamond(int dailyPuzzleCostInDiamond) {
    GameDataController* data = GameDataController::instance().Get();
    if (!data) return;
    const int from = data->DiamondCredit;
    data->SetDiamondCreditOnlyPlayerPrefs(-dailyPuzzleCostInDiamond);
    data->InitDiamond();
    shownDiamonds_ = data->DiamondCredit;
    consumeDiamondCount_ = CountDown(dailyPuzzleCostInDiamond, kDiamondsResourceType, from, shownDiamonds_,
                                     ShopDiamondAddingFeedback.Get(), consumeDiamondCount_, diamondText.Get(), &Grouped);
}

// The spent balance is in the store (saved) before the text starts counting down.
Engine::Tween ButtonsScreenManager::CountDown(int spent, const char* resourceType, int from, int to, Engine::FeedbackPlayer* counter,
                                              Engine::Tween running, Engine::Text* text, Engine::CounterFormat format) {
    Engine::PlayerPrefs::Save();
    MaxEventsManager::VirtualResourceTransaction(-spent, resourceType);
    // Both the counter effect and an earlier count-down write to this text. They are stopped
    // first, or they would overwrite the new figures.
    if (counter) counter->StopFeedbacks();
    running.Kill();
    // The spending is saved and reported even when there is no text to animate. The returned tween
    // is kept by the caller, which passes it back in to be stopped at the next spending.
    if (!text) return {};
    return Engine::TweenCounter(text, from, to, kConsumeSeconds, std::move(format));
}

// Saves the current balance and shows it without any counting, for changes that need no animation.
void ButtonsScreenManager::UpdateCoinTextBasedCoinCount() {
    if (GameDataController* data = GameDataController::instance().Get()) data->SaveCurrentCoinCredit();
    Engine::PlayerPrefs::Save();
    SetCreditText();
}

void ButtonsScreenManager::UpdateDiamondTextBasedCoinCount() {
    if (GameDataController* data = GameDataController::instance().Get()) data->SaveCurrentDiamondCredit();
    Engine::PlayerPrefs::Save();
    SetDiamondText();
}

void ButtonsScreenManager::EnableDictionaryButton() {
    dictionaryButtonEnabled_ = true;
    Call(Hooks().setDictionaryButtonInteractable, true);
}

void ButtonsScreenManager::DisableDictionaryButton() {
    dictionaryButtonEnabled_ = false;
    Call(Hooks().setDictionaryButtonInteractable, false);
}

// --- the button layer ---

void ButtonsScreenManager::RaiseSafely(Engine::Event<>& event) {
    if (!event.HasHandlers()) return;
    try {
        event.Invoke();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kHandlerErrorLog, e.what());
    }
}

void ButtonsScreenManager::ShowMainScreenButtons(bool) {
    Engine::Log::Info(kShowMainScreenButtonsLog);
    Call(Hooks().showHomeButtons);
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    // The home buttons are shown in any case, but listeners hear of it only while the main menu is
    // the active screen. Without a UIManager the event is not raised.
    if (ui && ui->IsMainMenuActive()) RaiseSafely(MainScreenButtonsShowed());
}

void ButtonsScreenManager::HideMainScreenButtons() {
    Call(Hooks().hideHomeButtons);
    RaiseSafely(MainScreenButtonsHided());
}

// The state and the hook come before the event, so listeners find the dictionary button already
// marked as shown.
void ButtonsScreenManager::ShowLevelEndButtons() {
    dictionaryButtonShown_ = true;
    Call(Hooks().showDictionaryButton);
    RaiseSafely(LevelEndScreenButtonsShowed());
}

void ButtonsScreenManager::HideLevelEndButtons() {
    Engine::Log::Info(kHidingLevelEndButtonsLog);
    // Raised before the flag and the hook change, so listeners still see the dictionary button as
    // shown; this is the reverse of the order used when showing.
    RaiseSafely(LevelEndScreenButtonsHided());
    dictionaryButtonShown_ = false;
    Call(Hooks().hideDictionaryButton);
}

// --- reward fly-ins ---

void ButtonsScreenManager::PrepareCoinCounter(int amount) {
    LookUpFeedbackSteps();
    const float d = DelayBetweenCoin * static_cast<float>(std::min(std::max(amount, 0), CoinPoolSize()));
    if (Engine::CountToStep* count = tmp_CountToFeedback) {
        count->duration = d;
        count->startTime = kCounterStartDelay;
    }
    // The glow goes out at the moment the count ends, and the text pops up kTextPopUpDelay later.
    if (Engine::SetActiveStep* particle = coinFeedbackUIParticleInactive) particle->startTime = d + kCounterStartDelay;
    if (Engine::ScaleStep* popUp = coinFeedbackTextPopUp) popUp->startTime = d + kCounterStartDelay + kTextPopUpDelay;
}

// Prepares the counter and credits the coins, but leaves the text and shownCoins_ alone. The gap
// between shown and stored is what PlayCoinCounter later counts up.
void ButtonsScreenManager::InitShopCoinAddingFeedback(int coinCreditToAdd) {
    PrepareCoinCounter(coinCreditToAdd);
    if (Engine::CountToStep* count = tmp_CountToFeedback) {
        // Read before the credit below; read afterwards, the new coins could be counted twice.
        // From 200 with 50 added, the range is 200 to 250.
        count->countFrom = StoredCoins();
        count->countTo = count->countFrom + coinCreditToAdd;
    }
    // Granted before anything moves: an animation cut short loses nothing.
    Lexora::Grants::Credit(Lexora::Grant("").Coins(coinCreditToAdd));
    if (Engine::Text* plus = plusCoinCountText.Get()) plus->SetText(Plus(coinCreditToAdd));
    if (Engine::FeedbackPlayer* counter = ShopCoinAddingFeedback.Get()) counter->Initialization();
}

// Follows the coin version but leaves the timings alone, so the diamond counter runs for its
// built-in length whatever the amount.
void ButtonsScreenManager::InitShopDiamondAddingFeedback(int toAdd) {
    LookUpFeedbackSteps();
    if (Engine::CountToStep* count = tmp_CountDiamondToFeedback) {
        count->countFrom = StoredDiamonds();
        count->countTo = count->countFrom + toAdd;
    }
    Lexora::Grants::Credit(Lexora::Grant("").Diamonds(toAdd));
    if (Engine::Text* plus = plusDiamondCountText.Get()) plus->SetText(Plus(toAdd));
    if (Engine::FeedbackPlayer* counter = ShopDiamondAddingFeedback.Get()) counter->Initialization();
}

// Points the shared crown effect at the counter given by the caller and times it like the coin
// counter. Nothing is credited here.
void ButtonsScreenManager::InitCrownAddingFeedback(int coinCreditToAdd, const CrownPoint& crownPoint) {
    Engine::FeedbackPlayer* crowns = CrownPointAddingFeedback.Get();
    if (!crowns) return;
    auto* count = crowns->FindStep<Engine::CountToStep>(kCountStep);
    auto* inactive = crowns->FindStep<Engine::SetActiveStep>(kParticleInactiveStep);
    auto* popUp = crowns->FindStep<Engine::ScaleStep>(kTextPopUpStep);
    auto* particle = crowns->FindStep<Engine::SetActiveStep>(kParticleStep);
    const float d = DelayBetweenCoin * static_cast<float>(std::min(std::max(coinCreditToAdd, 0), CoinPoolSize()));
    Tournament::TournamentController* tournament = Tournament::TournamentController::instance().Get();
    // The range starts at this value, so it is right only while CrownPoint still holds the balance
    // from before these crowns are added.
    const int crownsNow = tournament ? tournament->CrownPoint : 0;
    if (count) {
        count->duration = d;
        count->startTime = kCounterStartDelay;
        count->countFrom = crownsNow;
        count->countTo = crownsNow + coinCreditToAdd;
        // The effect is built without targets, so they have to be set again for each flight,
        // before Initialization.
        count->target = crownPoint.countText;
    }
    if (inactive) {
        inactive->startTime = d + kCounterStartDelay;
        inactive->target = crownPoint.uiParticle;
    }
    if (particle) particle->target = crownPoint.uiParticle;
    if (popUp) {
        popUp->startTime = d + kCounterStartDelay + kTextPopUpDelay;
        if (Engine::Text* text = crownPoint.countText.Get()) popUp->target = Engine::Ref<Engine::Transform>(text->transform());
    }
    if (Engine::Text* plus = plusCoinCountText.Get()) plus->SetText(Plus(coinCreditToAdd));
    crowns->Initialization();
    if (Engine::FeedbackPlayer* coins = ShopCoinAddingFeedback.Get()) coins->Initialization();
}

// Counts from the shown to the stored balance, whatever the single gains were. With 200 shown and
// gains of 50 and 30 credited, the first arrival counts 200 to 280, and the second finds nothing
// left and returns.
void ButtonsScreenManager::PlayCoinCounter() {
    const int target = StoredCoins();
    if (target == shownCoins_) return;
    PrepareCoinCounter(target - shownCoins_);
    PlayCounter(target, shownCoins_, ShopCoinAddingFeedback.Get(), tmp_CountToFeedback, coinText.Get());
}

void ButtonsScreenManager::PlayDiamondCounter() {
    const int target = StoredDiamonds();
    if (target == shownDiamonds_) return;
    LookUpFeedbackSteps();
    PlayCounter(target, shownDiamonds_, ShopDiamondAddingFeedback.Get(), tmp_CountDiamondToFeedback, diamondText.Get());
}

// Shared by both currencies; shown is a reference to the bar's own figure and is changed here.
void ButtonsScreenManager::PlayCounter(int target, int& shown, Engine::FeedbackPlayer* counter, Engine::CountToStep* count,
                                       Engine::Text* text) {
    const int from = shown;
    // Moved to the target before the effect starts, so another arrival during the count does not
    // start it again for the same amount.
    shown = target;
    // Without a usable effect the text is set directly, so it still ends on the right figure.
    if (!counter || !count) {
        if (text) text->SetText(std::to_string(target));
        return;
    }
    count->countFrom = from;
    count->countTo = target;
    counter->PlayFeedbacks();
}

// Shows one "+n" that grows, rises and fades. The same text object serves each gain, so a new one
// cuts the previous one short.
void ButtonsScreenManager::ShowPlusText(Engine::Text* text, int amount, Engine::Vector3 at) {
    if (!text) return;
    text->SetText(Plus(amount));
    Engine::Transform* t = text->transform();
    // The scale and move tweens run on the transform and the fades on the text, so both have to be
    // cleared before the text is reset.
    Engine::TweenManager::Kill(t);
    Engine::TweenManager::Kill(text);
    // Has to come before the rise is set up, because the end height is taken from localPosition
    // after this move.
    t->SetPosition(at);
    t->localScale = {1, 1, 1};
    // Starts invisible, is fully visible after 0.25 seconds, begins to fade at 1.5 and is gone at
    // 1.85, just after the rise ends at 1.8.
    text->color.a = 0;
    (void)Engine::TweenScale(t, 2.0f, 0.25f);
    (void)Engine::TweenFade(text, 1, 0.25f);
    (void)Engine::TweenLocalMoveY(t, t->localPosition.y + 250, 1.8f).SetEase(Engine::Ease::InOutSine);
    (void)Engine::TweenFade(text, 0, 0.35f).SetDelay(1.5f);
}

// Without the flights (or with nothing to land on) the counter plays at once.
void ButtonsScreenManager::AnimateCoinsForGiftBoxGeneral(int addingCoin, Engine::Transform* spawnTransform) {
    if (addingCoin < 1) return;
    // The credit comes first, so the coins are in the balance even if the flight never finishes.
    InitShopCoinAddingFeedback(addingCoin);
    RewardFlights* flights = RewardFlights::Current();
    if (!flights) {
        PlayCoinCounter();
        return;
    }
    // From here the counter is left to the coinCounterEffect callback. Calling PlayCoinCounter
    // here as well would count the text up before the coins arrive.
    flights->FlyCoins(addingCoin, WorldPointOf(spawnTransform));
}

void ButtonsScreenManager::AnimateDiamondsForGiftBoxGeneral(int addingCoin, Engine::Transform* spawnTransform) {
    if (addingCoin < 1) return;
    Engine::Log::InfoF(kAddingDiamondsLog, addingCoin);
    InitShopDiamondAddingFeedback(addingCoin);
    RewardFlights* flights = RewardFlights::Current();
    if (!flights) {
        PlayDiamondCounter();
        return;
    }
    flights->FlyDiamonds(addingCoin, WorldPointOf(spawnTransform));
}

// Crowns land on a counter outside the bar, so the landing place and the arrival callback are
// handed over with each flight instead of coming from the installed callbacks.
void ButtonsScreenManager::AnimateCrownPoints(int addingCoin, Engine::Transform* spawnTransform, const CrownPoint& crownPoint) {
    if (addingCoin < 1) return;
    InitCrownAddingFeedback(addingCoin, crownPoint);
    const Engine::Vector3 from = WorldPointOf(spawnTransform);
    // Crowns borrow the coin bar's "+n" text, so a coin gain started at the same time would
    // replace it.
    ShowPlusText(plusCoinCountText.Get(), addingCoin, from);
    RewardFlights* flights = RewardFlights::Current();
    Engine::Transform* dot = crownPoint.dotImage.Get();
    // Copied as a Ref because the callback may run after the effect has been destroyed.
    Engine::Ref<Engine::FeedbackPlayer> counter = CrownPointAddingFeedback;
    auto play = [counter] {
        if (Engine::FeedbackPlayer* player = counter.Get()) player->PlayFeedbacks();
    };
    if (!flights || !dot) {
        play();
        return;
    }
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(dot);
    flights->FlyCrowns(addingCoin, from, {WorldPointOf(dot), rect ? rect->SizeDelta() : MovingRewardIcon::kRestSize}, play);
}

// Sends out every icon in the pool whatever the amount; only the credit and the counter depend on
// addCoin.
void ButtonsScreenManager::AnimateForExtraWordsGiftBox(int addCoin) {
    if (addCoin < 1) return;
    InitShopCoinAddingFeedback(addCoin);
    RewardFlights* flights = RewardFlights::Current();
    const std::optional<RewardFlights::Landing> landing =
        LandingOf(ShopButtonCoinImage.Get(), ShopCoinImageRectTransform.Get());
    if (!flights || !landing) {
        PlayCoinCounter();
        return;
    }
    // The whole pool, without the "+n" text.
    Engine::Ref<ButtonsScreenManager> self(this);
    // With no jar transform the icons start from the world origin.
    const Engine::Vector3 from = WorldPointOf(extraWordsGiftBoxTransform.Get());
    for (size_t i = 0; i < flights->movingCoins.size(); ++i) {
        // Each icon waits one delay longer than the one before it, and empty slots are skipped but
        // keep their place in the timing.
        if (MovingCoinController* icon = flights->movingCoins[i].Get())
            (void)icon->AnimateForBox(kExtraWordsIconDelay * static_cast<float>(i), i == 0, {from.x, from.y}, landing->position,
                                      landing->size, [self] {
                                          // Each icon carries this callback. The first call starts
                                          // the counter, and later ones return early because the
                                          // shown figure already equals the stored one.
                                          if (ButtonsScreenManager* bar = self.Get()) bar->PlayCoinCounter();
                                      });
    }
}

// --- content ---

namespace {

using Engine::GameObject;

// Plain pointers to the parts of one button, used only while the bar is being built; the manager
// keeps Refs to the parts it needs.
struct CurrencyButton {
    GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* count = nullptr;
    GameObject* plus = nullptr;
    GameObject* glow = nullptr;
};

// Builds one currency button. It starts at the width for a short balance, and Update later adjusts
// the coin button to its text.
CurrencyButton MakeCurrencyButton(const char* name, GameObject* parent, const char* iconSprite, Engine::Vector2 position) {
    CurrencyButton made;
    made.root = Home::Anchored(name, parent, {0, 1}, {0, 1}, {ButtonsScreenManager::CoinButtonWidthFor("0"), 104}, position);
    // The pivot is in the middle of the left edge, so the button grows to the right only, which
    // AlignDiamondButton relies on.
    Home::RectOf(made.root)->SetPivot({0, 0.5f});
    made.root->SetTag(Board::AutoPlayer::kPassOverTag);
    auto* pill = made.root->AddComponent<Engine::Image>();
    pill->sprite = Home::Art::Pill;
    pill->color = kBarPill;
    made.button = made.root->AddComponent<Engine::Button>();

    // The glow behind the icon, lit while the counter runs.
    made.glow = Home::Anchored("UIParticle", made.root, {0, 0.5f}, {0, 0.5f}, {150, 150}, {58, 0});
    auto* glow = made.glow->AddComponent<Engine::Image>();
    glow->sprite = Home::Art::Round;
    glow->color = kBarGlow;
    // The glow, icon and plus are decoration; with raycasts off, taps on them reach the button
    // beneath.
    glow->raycastTarget = false;
    // Starts dark, and the counter's steps switch it on and off.
    made.glow->SetActive(false);

    GameObject* icon = Home::Anchored("Icon", made.root, {0, 0.5f}, {0, 0.5f}, {112, 112}, {58, 0});
    made.icon = icon->AddComponent<Engine::Image>();
    made.icon->sprite = iconSprite;
    made.icon->raycastTarget = false;

    // The insets keep the number clear of the icon on the left and the plus on the right.
    GameObject* label = Home::Stretched("Count", made.root, {116, 0}, {-80, 0});
    made.count = Home::AddLabel(label, "0", 54, Home::Palette::TextOnDark);
    // A number that has just gained a digit must not break onto a second line before Update has
    // widened the button.
    made.count->wordWrapping = false;

    made.plus = Home::Anchored("Plus", made.root, {1, 0.5f}, {1, 0.5f}, {68, 68}, {-44, 0});
    auto* plus = made.plus->AddComponent<Engine::Image>();
    plus->sprite = Home::Art::Round;
    plus->color = Home::Palette::RowSelected;
    plus->raycastTarget = false;
    Home::AddLabel(Home::Stretched("Label", made.plus, {0, 4}, {0, 4}), "+", 54, Home::Palette::TextOnDark);
    return made;
}

// Builds the effect in playing order: glow on together with the count, glow off, then the text
// pops. The coin counter's times are replaced by PrepareCoinCounter, while the diamond counter
// keeps the ones given here.
Engine::FeedbackPlayer* MakeCounter(const CurrencyButton& button, Engine::CounterFormat format) {
    auto* player = button.root->AddComponent<Engine::FeedbackPlayer>();
    auto* lit = player->AddStep<Engine::SetActiveStep>("UIParticleActive", ButtonsScreenManager::kCounterStartDelay);
    lit->target = button.glow;
    // The step names are the keys used by LookUpFeedbackSteps; a step added under another name
    // would not be found and the counter would be skipped.
    auto* count = player->AddStep<Engine::CountToStep>(ButtonsScreenManager::kCountStep, ButtonsScreenManager::kCounterStartDelay);
    count->target = button.count;
    count->duration = 0.5f;
    count->formatter = std::move(format);
    auto* dark = player->AddStep<Engine::SetActiveStep>(ButtonsScreenManager::kParticleInactiveStep, 0.8f);
    dark->target = button.glow;
    dark->active = false;
    auto* popUp = player->AddStep<Engine::ScaleStep>(ButtonsScreenManager::kTextPopUpStep, 1.0f);
    popUp->target = Engine::Ref<Engine::Transform>(button.count->transform());
    popUp->to = {1.25f, 1.25f, 1};
    popUp->duration = 0.3f;
    popUp->loops = 2;
    return player;
}

// Built transparent and kept between uses; ShowPlusText fades it in and back out. It takes no
// raycasts, so it cannot block the buttons it passes over.
Engine::Text* MakePlusText(const char* name, GameObject* parent) {
    GameObject* object = Home::Anchored(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 90}, {0, 0});
    Engine::Text* text = Home::AddLabel(object, "+0", 52, Home::Palette::Title);
    text->raycastTarget = false;
    text->color.a = 0;
    return text;
}

}  // namespace

// Builds the canvas, both buttons and their counters first and adds the manager last, when
// everything it refers to exists.
void AddButtonsScreenManager(GameObject* object) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("ButtonsCanvas", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = ButtonsScreenManager::kCanvasOrder;
    // Scaled as the home screen is, so the bar keeps its place over it at every shape.
    Home::AddPhoneScaler(root);
    GameObject* panel = Home::Stretched("ButtonScreen", root, {0, 0}, {0, 0});

    const Engine::Vector2 coinAt{40, -100};
    CurrencyButton coin = MakeCurrencyButton("CoinButton", panel, "Gifts/Coin.svg", coinAt);
    // Placed for the smallest coin button: 40 + 310 + 20 = 370. Update moves it once the coin
    // button's width changes.
    CurrencyButton diamond = MakeCurrencyButton("DiamondButton", panel, "Gifts/Diamond.svg",
                                                {coinAt.x + ButtonsScreenManager::CoinButtonWidthFor("0") + 20, coinAt.y});
    Engine::FeedbackPlayer* coinCounter = MakeCounter(coin, nullptr);
    Engine::FeedbackPlayer* diamondCounter = MakeCounter(diamond, nullptr);

    // The crown counter's effect: its targets are the crown counter's, set for each flight.
    GameObject* crowns = GameObject::Create("CrownPointAddingFeedback", panel);
    auto* crownCounter = crowns->AddComponent<Engine::FeedbackPlayer>();
    // The three step constants and kParticleStep are what InitCrownAddingFeedback searches for,
    // and it fills in the targets left empty here.
    crownCounter->AddStep<Engine::SetActiveStep>(ButtonsScreenManager::kParticleStep, ButtonsScreenManager::kCounterStartDelay);
    crownCounter->AddStep<Engine::CountToStep>(ButtonsScreenManager::kCountStep, ButtonsScreenManager::kCounterStartDelay);
    crownCounter->AddStep<Engine::SetActiveStep>(ButtonsScreenManager::kParticleInactiveStep, 0.8f)->active = false;
    auto* crownPop = crownCounter->AddStep<Engine::ScaleStep>(ButtonsScreenManager::kTextPopUpStep, 1.0f);
    crownPop->to = {1.25f, 1.25f, 1};
    crownPop->duration = 0.3f;
    crownPop->loops = 2;

    // Where the extra-word jar stands on the board.
    GameObject* jar = Home::Anchored("ExtraWordsGiftBox", panel, {0, 0}, {0, 0}, {140, 140}, {150, 560});

    // Awake reads the two buttons and the panel transform, so these fields have to be set before
    // it runs.
    AddWired<ButtonsScreenManager>(object, [&](ButtonsScreenManager& manager) {
        manager.buttonScreenTransform = Home::RectOf(panel);
        manager.coinText = coin.count;
        manager.diamondText = diamond.count;
        manager.plusCoinCountText = MakePlusText("PlusCoinCountText", panel);
        manager.plusDiamondCountText = MakePlusText("PlusDiamondCountText", panel);
        manager.coinButton = coin.button;
        manager.diamondButton = diamond.button;
        manager.coinButtonRectTransform = Home::RectOf(coin.root);
        manager.diamondButtonRectTransform = Home::RectOf(diamond.root);
        // The resting positions are recorded here because the slides move the buttons away from
        // them and need the y to come back to.
        manager.coinButtonPosition = coinAt;
        manager.diamondButtonPosition = Home::RectOf(diamond.root)->AnchoredPosition();
        manager.coinButtonPlusIcon = coin.plus;
        manager.diamondButtonPlusIcon = diamond.plus;
        manager.ShopButtonCoinImage = Engine::Ref<Engine::Transform>(coin.icon->transform());
        manager.ShopCoinImageRectTransform = Home::RectOf(coin.icon->gameObject());
        manager.ShopButtonDiamondImage = Engine::Ref<Engine::Transform>(diamond.icon->transform());
        manager.ShopButtonDiamondImageRectTransform = Home::RectOf(diamond.icon->gameObject());
        manager.extraWordsGiftBoxTransform = Home::RectOf(jar);
        manager.ShopCoinAddingFeedback = coinCounter;
        manager.ShopDiamondAddingFeedback = diamondCounter;
        manager.CrownPointAddingFeedback = crownCounter;
    });
}

}  // namespace ScreenManager
