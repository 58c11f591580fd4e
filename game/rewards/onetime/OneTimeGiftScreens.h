#pragma once
// The two one-time presents: the welcome gift (coins and diamonds, early in the game) and the
// parachute gift (parachute boosters). Both open over the board, block the grid and the plate
// while open, and grant their present when the player collects it (the collect button or the
// back key: the present cannot be refused). A present's "shown" flag is stored together with
// the present, in one save, when it is granted: a quit before that offers it again, a quit
// after it never grants it twice.
//
// Close: the panel slides out, the gifts appear, are collected, and the screen fades out;
// welcome 0.4 + 0.75 + 0.5 s, parachute 0.5 + 1.5 + 1.5 s, then the 0.5 s fade.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/InstanceRef.h"
#include "game/rewards/items/GiftItemController.h"

#include <functional>
#include <string>
#include <vector>

class OneTimeGiftScreenBase : public Engine::Behaviour {
public:
    static constexpr const char* kGrantedEventName = "c_welcome_gift_granted";

    bool IsOpen() const { return open_; }
    bool IsClosing() const { return closing_; }

    // Takes the gifts and closes; the collect button and the back key.
    void CloseScreen();

protected:
    struct Timing {
        float slideOut;
        float showGifts;
        float collect;
    };
    OneTimeGiftScreenBase(Manager::MenuType menuType, Timing timing) : menuType_(menuType), timing_(timing) {}

    void Start() override;
    void BeginOpen();
    // The items in collect order.
    virtual std::vector<GiftItemController*> Items() const = 0;
    // Stores the present's flag (inside the grant's save).
    virtual void MarkGranted() = 0;

private:
    Engine::Routine OpenSequence();
    Engine::Routine CloseSequence();
    void SetBoardBlocked(bool blocked);

    Manager::MenuType menuType_;
    Timing timing_;
    bool open_ = false;
    bool closing_ = false;
};

class WelcomeGiftScreenManager : public OneTimeGiftScreenBase {
public:
    // The board's flag: 1 once the welcome gift was granted.
    static constexpr const char* WELCOME_GIFT_GRANTED_PREF_KEY = "WelcomeGiftGrantedPrefKey";

    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<DiamondGiftController> diamondGiftController;
    float welcomeGiftMultiplier = 2.0f;

    WelcomeGiftScreenManager() : OneTimeGiftScreenBase(Manager::MenuType::WelcomeGiftScreen, {0.4f, 0.75f, 0.5f}) {}
    static InstanceRef<WelcomeGiftScreenManager> instance() { return InstanceRef<WelcomeGiftScreenManager>(s_instance); }

    // The coins: the multiplier times the rewarded-video price, rounded half to even.
    int WelcomeGiftAmount() const { return amount_; }
    static int Amount(float multiplier, int basePrice);
    // The board's decision: not granted yet and the completed-level count at the show level.
    static bool ShouldShow();
    void OpenScreen();
    void OnNewPriceSet(int hintPrice, int rewardedVideoPrice);

protected:
    void Awake() override;
    void OnDestroy() override;
    std::vector<GiftItemController*> Items() const override;
    void MarkGranted() override;

private:
    static inline Engine::Ref<WelcomeGiftScreenManager> s_instance;
    int amount_ = 0;
    Engine::EventToken priceSet_;
};

class ParachuteGiftScreenManager : public OneTimeGiftScreenBase {
public:
    static constexpr const char* PARACHUTE_GIFT_PREF_KEY = "ParachuteGiftScreenShowedBefore1234";

    Engine::Ref<ParachuteGiftController> parachuteGiftController;

    ParachuteGiftScreenManager() : OneTimeGiftScreenBase(Manager::MenuType::ParachuteGiftScreen, {0.5f, 1.5f, 1.5f}) {}
    static InstanceRef<ParachuteGiftScreenManager> instance() { return InstanceRef<ParachuteGiftScreenManager>(s_instance); }

    // Not granted before.
    static bool DecideIfShow();
    void OpenScreen();
    // "x{0}" of the remote parachute count, shown on the panel.
    std::string PanelText() const;

protected:
    void Awake() override;
    std::vector<GiftItemController*> Items() const override;
    void MarkGranted() override;

private:
    static inline Engine::Ref<ParachuteGiftScreenManager> s_instance;
};

// A one-time information popup whose decision always answers no: nothing opens it in play.
class SequenceInfoScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* SEQUENCE_INFO_SHOWED_PREF_KEY = "SequenceInfoPanelShowedPrefKeyslkdjf2223433442";

    static InstanceRef<SequenceInfoScreenManager> instance() { return InstanceRef<SequenceInfoScreenManager>(s_instance); }

    static bool Decide() { return false; }
    static bool PopUpShowed();
    // Records that it was shown, then opens.
    void Show(std::function<void()> onClose);
    void OpenScreen(std::function<void()> onClose);
    void CloseScreen();
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<SequenceInfoScreenManager> s_instance;
    std::function<void()> onClose_;
    bool open_ = false;
};
