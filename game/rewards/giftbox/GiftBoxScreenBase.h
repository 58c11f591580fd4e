#pragma once
// What the two gift box screens share: a box flies in from the spot where the feature showed
// it, opens, its gifts pop out to their places, and the player takes them with the collect
// button (or the back key), or doubled with the second button after a rewarded ad. When the
// screen has faded out it calls every onGiftGranted given since the last close, once.
//
// The gifts are granted the moment they are collected, all in one grant with the opener's id
// and flags (GrantWith); the 2 s that follow and the fade are only the show. A screen already
// open refuses another opening. The box-open timeline calls ShowGifts 0.5 s and HandleButtons
// 1 s after the box starts to open.

#include "engine/core/EngineFwd.h"
#include "engine/core/Routine.h"
#include "engine/ui/Rect.h"
#include "game/core/startup/InstanceRef.h"
#include "game/rewards/giftbox/GiftBoxRules.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <functional>
#include <optional>
#include <vector>

class GiftBoxScreenBase : public Engine::Behaviour {
public:
    static constexpr float kShowGiftsAfterOpen = 0.5f;
    static constexpr float kButtonsAfterOpen = 1.0f;
    static constexpr float kCollectToClose = 2.0f;
    static constexpr float kFadeOut = 0.2f;

    static constexpr const char* kAlreadyOpenLog = "gift box already open: a second opening is refused";

    enum class Stage { Hidden, Opening, WaitingForTap, WaitingForButton, WaitingForAd, Collecting, Closing };

    // The gift items, in collect order (coin, hammer, bulb, then parachute on the generic
    // screen); made as children when the screen gives none.
    Engine::Ref<::CoinGiftController> CoinGiftController;
    Engine::Ref<::HammerGiftController> HammerGiftController;
    Engine::Ref<::BulbGiftController> BulbGiftController;
    Engine::Ref<Engine::Transform> firstGiftMovePosition;
    Engine::Ref<Engine::Transform> secondGiftMovePosition;
    Engine::Ref<Engine::Transform> thirdGiftMovePosition;

    // The screen's look; built by the screen itself when none is given.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> giftBoxImage;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Button> doubleCollectButton;

    FirebaseEventKeys firebaseEventKey = FirebaseEventKeys::c_ad_rewarded_sectionend;
    int CoinCount = 0;
    int HammerCount = 0;
    int BulbCount = 0;
    Engine::Rect preScreenGiftBox;

    Stage stage() const { return stage_; }
    bool IsOpen() const { return stage_ != Stage::Hidden; }
    const Rewards::GiftBoxRules::Buttons& Buttons() const { return buttons_; }
    bool IsCollectButtonReady() const { return collectReady_; }
    bool IsDoubleButtonShown() const { return stage_ == Stage::WaitingForButton && buttons_.doubleOffered; }

    // The next opening's gifts are given as this grant (its id and "given" flags with them);
    // without one they are credited under no id.
    void GrantWith(Lexora::Grant grant) { nextGrant_ = std::move(grant); }
    // What the next opening's opener stores, on disk, the moment a doubling ad has paid and
    // before the doubled grant, so that a run ended between the two still owes the doubling.
    void RecordDoublingWith(std::function<void()> record) { nextDoublingRecord_ = std::move(record); }
    // What the last collect gave and how the grant went.
    const std::optional<Lexora::Grant>& LastGrant() const { return lastGrant_; }

    void ShowGifts();
    virtual void HandleButtons();
    void OnClickCollectButton();
    void OnClickDoubleCollectButton();
    virtual void CollectGifts(bool doubleForRewarded);
    void CloseScreen();
    void ResetGifts();

protected:
    void Awake() override;
    // A screen nobody opened yet hides until it is opened.
    void Start() override;
    // The buttons and the box follow the screen's stage.
    void Update() override;
    // The canvas (drawn at the gift screens' order), backdrop, box, gift places, gifts and
    // the two buttons.
    void BuildLayout();
    // The object the gift items are made under.
    Engine::GameObject* ItemParent() const;

    // Adds the callback, keeps the event key and starts the open sequence; false (nothing
    // changes) while the screen is open.
    bool BeginOpen(std::function<void()> onGiftGranted, FirebaseEventKeys key);
    // True (logged, and the refused opening's grant dropped) while the screen is open.
    bool RefuseIfOpen();
    // The gifts with their counts, in collect order.
    virtual std::vector<std::pair<GiftItemController*, int>> Gifts() const;
    void InitGifts();
    virtual Engine::Routine OpenSequence() = 0;
    // The box opens: the timeline that shows the gifts and then the buttons.
    Engine::Routine OpenBox();
    void PushBackAction();
    void RemoveBackAction();
    void ShowCollectButton(float delaySeconds);

    Stage stage_ = Stage::Hidden;
    Rewards::GiftBoxRules::Buttons buttons_;

private:
    Engine::Routine CollectAndClose();
    Engine::Routine CloseSequence();
    Engine::Routine RevealCollectButton(float delaySeconds);

    std::vector<std::function<void()>> OnGiftGranted;
    std::optional<Lexora::Grant> nextGrant_;
    std::optional<Lexora::Grant> grant_;
    std::function<void()> nextDoublingRecord_;
    std::function<void()> doublingRecord_;
    std::optional<Lexora::Grant> lastGrant_;
    bool collectReady_ = false;
    Engine::Ref<Engine::GameObject> canvasObject_;
};

// The gift box that the level end's section gift, the daily puzzle's frame gifts and the
// daily event open: coins, hammers, bulbs and parachutes, with the remote-configured button
// rules.
class GenericGiftBoxScreenManager : public GiftBoxScreenBase {
public:
    Engine::Ref<ParachuteGiftController> parachuteGiftController;
    int ParachuteCount = 0;
    int GiftBoxIndex = 0;

    static InstanceRef<GenericGiftBoxScreenManager> instance() { return InstanceRef<GenericGiftBoxScreenManager>(s_instance); }

    // False when the screen is already open.
    bool OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount, int parachuteCount,
                    Engine::Rect preScreenGiftBox, std::function<void()> onGiftGranted, FirebaseEventKeys key);
    void HandleButtons() override;
    void InitGiftCounts(int coinCount, int hammerCount, int bulbCount);

protected:
    void Awake() override;
    std::vector<std::pair<GiftItemController*, int>> Gifts() const override;
    Engine::Routine OpenSequence() override;

private:
    static inline Engine::Ref<GenericGiftBoxScreenManager> s_instance;
};

// One of the round screen's ready-made boxes: its closed look, jumping and opening.
class GiftBoxController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> GiftBoxImageOnePart;

    void ResetGiftBox();
    void StartJumpingGiftBox();
    void OpenGiftBox();
    bool IsJumping() const { return jumping_; }
    Engine::Image* GetOnePartImage() const { return GiftBoxImageOnePart.Get(); }

private:
    bool jumping_ = false;
};

// The weekly event's gift box: one of several boxes flies in, jumps until the player taps it
// open, and gives coins, hammers and bulbs; the double button only needs a ready ad.
class GenericRoundGiftBoxScreenManager : public GiftBoxScreenBase {
public:
    int SelectedGiftBoxIndex = 0;
    // One box per box index (the weekly event's four gifts); made by the screen when none.
    std::vector<Engine::Ref<GiftBoxController>> gifBoxes;
    Engine::Ref<GiftBoxController> selectedGiftBox;

    static InstanceRef<GenericRoundGiftBoxScreenManager> instance() {
        return InstanceRef<GenericRoundGiftBoxScreenManager>(s_instance);
    }

    // The player taps the jumping box open.
    Engine::Ref<Engine::Button> TapToOpenButton;

    // False when the screen is already open.
    bool OpenScreen(int giftBoxIndex, int coinCount, int bulbCount, int hammerCount, Engine::Rect preScreenGiftBox,
                    std::function<void()> onGiftGranted, FirebaseEventKeys key);
    // The tap-to-open button: hides itself and opens the selected box.
    void OnTapToOpen();

protected:
    void Awake() override;
    Engine::Routine OpenSequence() override;

private:
    static inline Engine::Ref<GenericRoundGiftBoxScreenManager> s_instance;
};
