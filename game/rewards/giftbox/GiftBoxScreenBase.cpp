/*
 * Runs the gift box screens as a state machine on stage_, driven by coroutines and button clicks.
 * OpenScreen stores the counts and calls BeginOpen, which starts the derived screen's
 * OpenSequence; that leads, directly or after a tap, to OpenBox, which shows the gifts and then
 * calls HandleButtons. A click moves the stage on, CollectGifts hands over the grant, and
 * CollectAndClose and CloseSequence fade the screen and run the waiting callbacks. Handlers check
 * stage_ before acting and change it before doing their work, which is what keeps repeated clicks
 * and late ad results from collecting twice. Gifts() is the one list of items and counts that
 * placing, showing, collecting and resetting go through.
 */
#include "game/rewards/giftbox/GiftBoxScreenBase.h"

#include "engine/core/GameObject.h"
#include "game/core/startup/SoleInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/common/RewardServices.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <utility>

namespace {

using Config = Lexora::FirebaseRemoteConfigController;

// PushBackAction and RemoveBackAction each build their own BackAction from the same object, method
// and this name; keep the two in step, or the removal no longer describes what was pushed.
constexpr const char* kCollectOperation = "OnClickCollectButton";

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr const char* kCollectTextKey = "gift_collect_button";
constexpr const char* kDoubleTextKey = "gift_collect_double_button";
using Rewards::Art::MakeGiftItem;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;
constexpr Engine::Color kBackdrop = Rewards::Art::kBackdrop;
constexpr Engine::Color kCollectGreen = Rewards::Art::kCollectGreen;
constexpr Engine::Color kDoubleGold = Rewards::Art::kDoubleGold;

}  // namespace

namespace {

Engine::Ref<Engine::Transform> MakePlace(GameObject* parent, const char* name, Vector2 position) {
    return Engine::Ref<Engine::Transform>(MakeUi(name, parent, {10, 10}, position)->transform());
}

// The button starts inactive; the screen's Update turns it on when the stage allows it.
Engine::Button* MakeButton(const char* name, GameObject* parent, Vector2 position, Engine::Color color, const char* textKey) {
    GameObject* object = MakeUi(name, parent, {460, 130}, position);
    object->AddComponent<Engine::Image>()->color = color;
    auto* button = object->AddComponent<Engine::Button>();
    LocalizedText::Bind(MakeLabel(object, {440, 110}, {0, 0}, 56), textKey);

    object->SetActive(false);
    return button;
}

void SetShopButtons(bool enabled) {
    const Manager::ScreenNeighbours& screens = Manager::Neighbours();
    Manager::CallNeighbourIfPresent(enabled ? screens.enableShopButtons : screens.disableShopButtons);
}

// Without a data controller the player counts as having completed 0 levels, which the button rules
// treat like any other number.
int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}


}  // namespace

// Fills in only what the screen wasn't given. The layout has to come first, because ItemParent
// returns the canvas that BuildLayout creates; when a canvasGroup was supplied, no canvas is built
// and the items go under this object instead.
void GiftBoxScreenBase::Awake() {
    if (!canvasGroup) BuildLayout();
    GameObject* parent = ItemParent();
    if (!CoinGiftController) CoinGiftController = MakeGiftItem<::CoinGiftController>(parent, "CoinGift");
    if (!HammerGiftController) HammerGiftController = MakeGiftItem<::HammerGiftController>(parent, "HammerGift");
    if (!BulbGiftController) BulbGiftController = MakeGiftItem<::BulbGiftController>(parent, "BulbGift");
    // The first place is in the middle, the second on the left and the third on the right. With
    // two gifts the middle stays free: the earlier gift goes right, the later one left.
    if (!firstGiftMovePosition) firstGiftMovePosition = MakePlace(parent, "FirstGiftMovePosition", {0, -40});
    if (!secondGiftMovePosition) secondGiftMovePosition = MakePlace(parent, "SecondGiftMovePosition", {-300, -40});
    if (!thirdGiftMovePosition) thirdGiftMovePosition = MakePlace(parent, "ThirdGiftMovePosition", {300, -40});
}

GameObject* GiftBoxScreenBase::ItemParent() const {
    GameObject* canvas = canvasObject_.Get();
    return canvas ? canvas : gameObject();
}

void GiftBoxScreenBase::BuildLayout() {
    const Rewards::Art::PopupCanvas made = Rewards::Art::MakePopupCanvas("GiftBoxCanvas", gameObject());
    GameObject* canvas = made.root;
    canvasObject_ = Engine::Ref<GameObject>(canvas);
    made.canvas->sortingOrder = GameConstants::GiftBoxScreenCanvasOrder;
    Engine::CanvasGroup* group = made.group;
    // Starts transparent; BeginOpen fades it in.
    group->alpha = 0;
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);

    GameObject* backdrop = MakeUi("Backdrop", canvas, {0, 0}, {0, 0});
    Rect(backdrop)->Stretch();
    backdrop->AddComponent<Engine::Image>()->color = kBackdrop;

    auto* box = MakeUi("GiftBox", canvas, {400, 400}, {0, 330})->AddComponent<Engine::Image>();
    box->sprite = "Gifts/GiftBox";
    box->preserveAspect = true;
    giftBoxImage = Engine::Ref<Engine::Image>(box);

    Engine::Button* collect = MakeButton("CollectButton", canvas, {0, -330}, kCollectGreen, kCollectTextKey);
    collect->onClick.AddListener(Engine::Action::Bind(this, &GiftBoxScreenBase::OnClickCollectButton));
    collectButton = Engine::Ref<Engine::Button>(collect);
    Engine::Button* twice = MakeButton("DoubleCollectButton", canvas, {0, -490}, kDoubleGold, kDoubleTextKey);
    twice->onClick.AddListener(Engine::Action::Bind(this, &GiftBoxScreenBase::OnClickDoubleCollectButton));
    doubleCollectButton = Engine::Ref<Engine::Button>(twice);
}

// Button visibility is derived from the stage on each update, so the click handlers only change
// the stage and never hide a button themselves. The collect button also waits for collectReady_,
// while the double button doesn't, so the double button can show first, by up to 1 s on the
// generic screen.
void GiftBoxScreenBase::Update() {
    const bool choosing = stage_ == Stage::WaitingForButton;
    if (Engine::Button* collect = collectButton.Get()) collect->gameObject()->SetActive(choosing && collectReady_);
    if (Engine::Button* twice = doubleCollectButton.Get()) twice->gameObject()->SetActive(IsDoubleButtonShown());
}

void GiftBoxScreenBase::Start() {
    // If an opening has already moved the stage on, the object must stay active for its sequence.
    if (stage_ == Stage::Hidden) gameObject()->SetActive(false);
}

// Built afresh from the current counts at each call, so a changed count takes effect at the next
// step that asks. Item pointers can be null, and callers check them. The order decides both which
// place a gift gets and the order in which items are passed to CollectTogether.
std::vector<std::pair<GiftItemController*, int>> GiftBoxScreenBase::Gifts() const {
    return {{CoinGiftController.Get(), CoinCount}, {HammerGiftController.Get(), HammerCount}, {BulbGiftController.Get(), BulbCount}};
}

// Gives each gift with a count of 1 or more its place and resets the others. Coins 50, hammers 0
// and bulbs 2 put the coin at the third place and the bulb at the second, and the hammer is reset.
void GiftBoxScreenBase::InitGifts() {
    const auto gifts = Gifts();
    std::vector<int> counts;
    for (const auto& gift : gifts) counts.push_back(gift.second);
    const auto places = Rewards::GiftBoxRules::Place(counts);
    // Indexed by the Position value, so the order must match First = 0, Second = 1, Third = 2.
    // None is -1 and is turned into a null place before the lookup.
    Engine::Transform* positions[] = {firstGiftMovePosition.Get(), secondGiftMovePosition.Get(), thirdGiftMovePosition.Get()};
    for (size_t i = 0; i < gifts.size(); ++i) {
        GiftItemController* item = gifts[i].first;
        if (!item) continue;
        Engine::Transform* place = places[i] == Rewards::GiftBoxRules::None ? nullptr : positions[places[i]];
        if (gifts[i].second < 1) {
            item->ResetGift();
            continue;
        }
        // The coin does not move: it stands at its place from the start.
        if (item->Kind() == Rewards::GiftKind::Coin && place) item->transform()->SetPosition(place->Position());
        item->Init(gifts[i].second, place);
    }
}

void GiftBoxScreenBase::ResetGifts() {
    for (const auto& gift : Gifts())
        if (gift.first) gift.first->ResetGift();
}

// Also drops the grant and the doubling record prepared for the refused opening; otherwise they
// would attach themselves to the next opening that succeeds.
bool GiftBoxScreenBase::RefuseIfOpen() {
    if (stage_ == Stage::Hidden) return false;
    Engine::Log::Warning(kAlreadyOpenLog);
    nextGrant_.reset();
    nextDoublingRecord_ = nullptr;
    return true;
}

bool GiftBoxScreenBase::BeginOpen(std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    if (RefuseIfOpen()) return false;
    // Takes over what GrantWith prepared, even when that is nothing, so no grant from an earlier
    // opening carries over. The reset that follows is needed because an optional that has been
    // moved from still counts as holding a value.
    grant_ = std::move(nextGrant_);
    nextGrant_.reset();
    doublingRecord_ = std::exchange(nextDoublingRecord_, nullptr);
    firebaseEventKey = key;
    // Callbacks collect in a list that is emptied only in CloseSequence; an empty one is left out,
    // so the loop there can call each entry without a check.
    if (onGiftGranted) OnGiftGranted.push_back(std::move(onGiftGranted));
    SetShopButtons(false);
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StartWaitingLoopMusic();
    gameObject()->SetActive(true);
    stage_ = Stage::Opening;
    collectReady_ = false;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        (void)Engine::TweenFade(group, 1, 0.25f);
    }
    StartCoroutine(OpenSequence());
    return true;
}

Engine::Routine GiftBoxScreenBase::OpenBox() {
    co_await Engine::WaitForSeconds{kShowGiftsAfterOpen};
    ShowGifts();
    // Waits only the remainder, 1.0 - 0.5 = 0.5 s, so the buttons come 1 s after the box starts to
    // open.
    co_await Engine::WaitForSeconds{kButtonsAfterOpen - kShowGiftsAfterOpen};
    HandleButtons();
}

void GiftBoxScreenBase::ShowGifts() {
    for (const auto& gift : Gifts())
        if (gift.first && gift.second >= 1) gift.first->Show();
}

// Each push is matched by a RemoveBackAction in the click handler that ends the choice; an ad that
// pays nothing leads back through HandleButtons and pushes again.
void GiftBoxScreenBase::PushBackAction() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &GiftBoxScreenBase::OnClickCollectButton, kCollectOperation),
                                 Manager::MenuType::GiftScreen);
        // The push sets aside the back-key holds taken before it: the key collects the gift.
    }
}

void GiftBoxScreenBase::RemoveBackAction() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &GiftBoxScreenBase::OnClickCollectButton, kCollectOperation), false);
}

// The plain rule: no collect delay, and a double button whenever an ad is ready. An unset
// readiness hook counts as not ready. This also runs again after an ad without a reward, so the
// double offer is decided anew each time.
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
    // A delay of 0 skips the wait altogether.
    if (delaySeconds > 0) co_await Engine::WaitForSeconds{delaySeconds};
    collectReady_ = true;
}

// Serves both the button and the back key. Only the stage is checked, not collectReady_, so the
// key works as soon as the choice begins, even while the button is still held back.
void GiftBoxScreenBase::OnClickCollectButton() {
    if (stage_ != Stage::WaitingForButton) return;
    stage_ = Stage::Collecting;
    RemoveBackAction();
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StopWaitingLoopMusic();
    CollectGifts(false);
    StartCoroutine(CollectAndClose());
}

// Moves to WaitingForAd, which shuts out both buttons until the ad reports back. A paid ad
// collects doubled; an unpaid one returns to the choice with the grant untouched.
void GiftBoxScreenBase::OnClickDoubleCollectButton() {
    if (stage_ != Stage::WaitingForButton || !buttons_.doubleOffered) return;
    stage_ = Stage::WaitingForAd;
    RemoveBackAction();
    if (SoundManager* sound = SoundManager::instance().Get()) sound->StopWaitingLoopMusic();
    // The ad may report after the screen is gone, so the callback holds a Ref and looks it up
    // instead of capturing this.
    Engine::Ref<GiftBoxScreenBase> self(this);
    auto finished = [self](bool rewarded) {
        GiftBoxScreenBase* screen = self.Get();
        // The first report moves the stage on, so a second one is ignored.
        if (!screen || screen->stage_ != Stage::WaitingForAd) return;
        if (!rewarded) {
            screen->HandleButtons();
            return;
        }
        screen->stage_ = Stage::Collecting;
        // Has to run before CollectGifts, which clears doublingRecord_. The exchange empties the
        // member first, so the record runs once.
        if (auto record = std::exchange(screen->doublingRecord_, nullptr)) record();
        screen->CollectGifts(true);
        screen->StartCoroutine(screen->CollectAndClose());
        FirebaseEventController::SendFirebaseEvent(screen->firebaseEventKey);
    };
    const auto& show = Rewards::RewardServices::Services().showRewardedAd;
    if (show) show(finished);
    else finished(false);
}

// Collects the gifts with a count of 1 or more in one grant: the opener's if there was one, else a
// fresh one made here. Grant and doubling record are both used up, so neither reaches a later
// collect.
void GiftBoxScreenBase::CollectGifts(bool doubleForRewarded) {
    std::vector<GiftItemController*> items;
    for (const auto& gift : Gifts())
        if (gift.first && gift.second >= 1) items.push_back(gift.first);
    Lexora::Grant grant = grant_ ? std::move(*grant_) : Lexora::Grant("");
    grant_.reset();
    doublingRecord_ = nullptr;
    GiftItemController::CollectTogether(grant, items, doubleForRewarded);
    // Moved only after CollectTogether has worked with it, so LastGrant shows the grant as the
    // collect left it.
    lastGrant_ = std::move(grant);
}

Engine::Routine GiftBoxScreenBase::CollectAndClose() {
    co_await Engine::WaitForSeconds{kCollectToClose};
    CloseScreen();
}

void GiftBoxScreenBase::CloseScreen() {
    // CloseScreen is public, so it may be called before CollectAndClose gets here; the second call
    // then finds the stage at Closing or Hidden and doesn't start another fade.
    if (stage_ == Stage::Closing || stage_ == Stage::Hidden) return;
    stage_ = Stage::Closing;
    StartCoroutine(CloseSequence());
}

// Fades out, then reports the close. By the time the callbacks run, the screen already counts as
// closed, so that one of them can open it again.
Engine::Routine GiftBoxScreenBase::CloseSequence() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) (void)Engine::TweenFade(group, 0, kFadeOut);
    co_await Engine::WaitForSeconds{kFadeOut};
    std::vector<std::function<void()>> granted;
    // Swapping into a local empties the member first. A callback that reopens the screen adds to
    // the new list, which waits for the next close, and doesn't disturb the loop below.
    granted.swap(OnGiftGranted);
    stage_ = Stage::Hidden;
    // Comes before the callbacks: one that reopens the screen disables the shop buttons again, and
    // that must be the last word.
    SetShopButtons(true);
    for (const auto& callback : granted) {
        // A callback that throws a standard exception is logged, and the remaining ones still run.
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
    // After the base Awake, because ItemParent needs the canvas built there.
    if (!parachuteGiftController) parachuteGiftController = MakeGiftItem<ParachuteGiftController>(ItemParent(), "ParachuteGift");
}

// Adds the parachute last. When all four counts are positive it is the fourth and gets no move
// position, but it is still initialised, shown and collected.
std::vector<std::pair<GiftItemController*, int>> GenericGiftBoxScreenManager::Gifts() const {
    auto gifts = GiftBoxScreenBase::Gifts();
    gifts.emplace_back(parachuteGiftController.Get(), ParachuteCount);
    return gifts;
}

bool GenericGiftBoxScreenManager::OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount, int parachuteCount,
                                             Engine::Rect preScreen, std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    // Checked here as well as in BeginOpen, because the counts are overwritten in between: a
    // refused call must not change the gifts of the open box. Note the argument order, bulbs
    // before hammers, while InitGiftCounts takes hammers first; all are ints, so a swap goes
    // unnoticed.
    if (RefuseIfOpen()) return false;
    GiftBoxIndex = giftBoxIndex;
    CoinCount = coinCount;
    BulbCount = bulbCount;
    HammerCount = hammerCount;
    ParachuteCount = parachuteCount;
    preScreenGiftBox = preScreen;
    return BeginOpen(std::move(onGiftGranted), key);
}

// Only sets the three counts; the parachute count stays, and places aren't worked out again until
// InitGifts runs.
void GenericGiftBoxScreenManager::InitGiftCounts(int coinCount, int hammerCount, int bulbCount) {
    CoinCount = coinCount;
    HammerCount = hammerCount;
    BulbCount = bulbCount;
}

// The waits add up to 0.95 s plus two frames before the box opens, so the gifts show after about
// 1.45 s and the buttons after about 1.95 s.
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

// Replaces the plain rule with the remote-configured one. Past the stop level with an ad ready,
// the collect button comes 1 s later; when no double button is offered, it comes without delay.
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

void GiftBoxController::ResetGiftBox() {
    jumping_ = false;
    // Kills the running tween before setting the scale; an endless jump would otherwise overwrite
    // it.
    Engine::TweenManager::Kill(transform());
    transform()->localScale = Engine::Vector3{1, 1, 1};
}

// Squashes the box to 1.06 wide and 0.94 high and back, 0.35 s each way. The loop count of -1
// never runs out, so ResetGiftBox or OpenGiftBox has to stop it.
void GiftBoxController::StartJumpingGiftBox() {
    jumping_ = true;
    (void)Engine::TweenScale(transform(), Engine::Vector3{1.06f, 0.94f, 1}, 0.35f).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(this);
}

void GiftBoxController::OpenGiftBox() {
    jumping_ = false;
    // The jump and the opening both drive the scale, so the first must end before the second
    // starts.
    Engine::TweenManager::Kill(transform());
    (void)Engine::TweenScale(transform(), Engine::Vector3{1.15f, 1.15f, 1}, 0.25f).SetEase(Engine::Ease::OutBack).SetLink(this);
}

void GenericRoundGiftBoxScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    GiftBoxScreenBase::Awake();
    // The base layout makes a single box image; this screen shows its own boxes in the same spot.
    if (Engine::Image* single = giftBoxImage.Get()) single->gameObject()->SetActive(false);
    if (!gifBoxes.empty()) return;
    // The four gifts' boxes, each in a colour of the palette.
    const Engine::Color tints[] = {{1, 1, 1, 1}, {0.78f, 0.62f, 1, 1}, {0.55f, 1, 0.65f, 1}, {1, 0.62f, 0.55f, 1}};
    // The position in the list is the index that SelectedGiftBoxIndex picks, so reordering the
    // tints changes which box an opener gets. The first is white and leaves the picture as drawn.
    for (const Engine::Color& tint : tints) {
        GameObject* object = MakeUi("RoundGiftBox", ItemParent(), {400, 400}, {0, 330});
        auto* picture = object->AddComponent<Engine::Image>();
        picture->sprite = "Gifts/GiftBox";
        picture->preserveAspect = true;
        picture->color = tint;
        auto* box = object->AddComponent<GiftBoxController>();
        box->GiftBoxImageOnePart = Engine::Ref<Engine::Image>(picture);
        object->SetActive(false);
        gifBoxes.emplace_back(box);
    }
    if (!TapToOpenButton) {
        // Over the box, drawn after it: the whole box is the target.
        GameObject* object = MakeUi("TapToOpenButton", ItemParent(), {420, 420}, {0, 330});
        // Fully transparent: the image is there to give the button an area to tap, 10 units wider
        // than the box on each side.
        object->AddComponent<Engine::Image>()->color = {1, 1, 1, 0};
        auto* tap = object->AddComponent<Engine::Button>();
        tap->onClick.AddListener(Engine::Action::Bind(this, &GenericRoundGiftBoxScreenManager::OnTapToOpen));
        object->SetActive(false);
        TapToOpenButton = Engine::Ref<Engine::Button>(tap);
    }
}

bool GenericRoundGiftBoxScreenManager::OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount,
                                                  Engine::Rect preScreen, std::function<void()> onGiftGranted, FirebaseEventKeys key) {
    if (RefuseIfOpen()) return false;
    SelectedGiftBoxIndex = giftBoxIndex;
    CoinCount = coinCount;
    BulbCount = bulbCount;
    HammerCount = hammerCount;
    preScreenGiftBox = preScreen;
    return BeginOpen(std::move(onGiftGranted), key);
}

// Shows the chosen box and stops at WaitingForTap; unlike the generic screen it doesn't go on to
// OpenBox, which OnTapToOpen starts.
Engine::Routine GenericRoundGiftBoxScreenManager::OpenSequence() {
    co_await Engine::NextFrame{};
    selectedGiftBox = {};
    for (size_t i = 0; i < gifBoxes.size(); ++i) {
        GiftBoxController* box = gifBoxes[i].Get();
        if (!box) continue;
        // An index that matches no box leaves selectedGiftBox empty; the later steps check for
        // that, and the gifts can still be opened.
        const bool selected = static_cast<int>(i) == SelectedGiftBoxIndex;
        box->gameObject()->SetActive(selected);
        if (selected) selectedGiftBox = gifBoxes[i];
    }
    InitGifts();
    // Undoes the 1.15 scale that an earlier opening left on the box.
    if (GiftBoxController* box = selectedGiftBox.Get()) box->ResetGiftBox();
    // Active from here on, but OnTapToOpen ignores taps until the stage reaches WaitingForTap,
    // about 0.85 s later.
    if (Engine::Button* tap = TapToOpenButton.Get()) tap->gameObject()->SetActive(true);
    co_await Engine::WaitForSeconds{0.1f};  // then the reset and the 0.5 s fade in
    co_await Engine::WaitForSeconds{0.25f};
    co_await Engine::WaitForSeconds{0.5f};  // the box flies in
    co_await Engine::NextFrame{};
    if (GiftBoxController* box = selectedGiftBox.Get()) box->StartJumpingGiftBox();
    stage_ = Stage::WaitingForTap;
}

void GenericRoundGiftBoxScreenManager::OnTapToOpen() {
    if (stage_ != Stage::WaitingForTap) return;
    if (Engine::Button* tap = TapToOpenButton.Get()) tap->gameObject()->SetActive(false);
    // Leaving WaitingForTap makes a second tap return early, so OpenBox runs once per opening.
    stage_ = Stage::Opening;
    if (GiftBoxController* box = selectedGiftBox.Get()) box->OpenGiftBox();
    StartCoroutine(OpenBox());
}
