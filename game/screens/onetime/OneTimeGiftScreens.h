#pragma once
// The two one-time presents: the welcome gift (coins and diamonds, early in the game) and the
// parachute gift (parachute boosters). Both open over the board, block the grid and the plate
// while open, and grant their present when the player collects it (the collect button or the
// back key: the present cannot be refused). A present's "shown" flag is stored together with
// the present, in one save, when it is granted: a quit before that offers it again, a quit
// after it never grants it twice.
//
// Open: the panel slides down from above the screen while the screen fades in. Close: the
// panel slides back up, the gifts appear, are collected, and the screen fades out; welcome
// 0.4 + 0.75 + 0.5 s, parachute 0.5 + 1.5 + 1.5 s, then the 0.5 s fade.
//
// Each screen builds its own look (canvas, panel, counts, collect button) when it is created
// without one.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/InstanceRef.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/items/GiftItemController.h"

#include <functional>
#include <string>
#include <vector>

// The look shared by the one-time screens: a canvas over the board with a fading group, the
// panel that slides, and the area where the gifts appear once the panel has gone.
struct OneTimeScreenLook {
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::GameObject> giftGrantPanel;
    int canvasSortingOrder = 0;

    // Builds the canvas, the panel with its title and a button, and the empty gift area.
    static OneTimeScreenLook Build(Engine::GameObject* owner, const char* titleKey, const char* buttonKey);
    // Puts the panel above the screen and the group at opacity 0.
    void Hide() const;
    // The slide in and fade in; the slide out; the fade out (ending in `done`).
    void SlideIn() const;
    void SlideOut() const;
    void FadeOut(std::function<void()> done) const;
    void SetOrder(int order) const;
};

class OneTimeGiftScreenBase : public Engine::Behaviour {
public:
    static constexpr const char* kGrantedEventName = "c_welcome_gift_granted";

    bool IsOpen() const { return open_; }
    bool IsClosing() const { return closing_; }
    const OneTimeScreenLook& Look() const { return look_; }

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
    // Builds the look (unless one was given) with the screen's title.
    void BuildLook(const char* titleKey);
    // Opens; `onClosed` runs once the screen has faded out after its present was granted.
    void BeginOpen(std::function<void()> onClosed = {});
    // The items in collect order.
    virtual std::vector<GiftItemController*> Items() const = 0;
    // The present's "given" flag: the int 1 under this key, written in the present's grant.
    virtual const char* GrantedFlagKey() const = 0;

private:
    Engine::Routine OpenSequence();
    Engine::Routine CloseSequence();
    void SetBoardBlocked(bool blocked);
    // The board while the screen is up.
    Manager::InputHold boardHold_{"one-time gift screen"};

    Manager::MenuType menuType_;
    Timing timing_;
    std::function<void()> onClosed_;
    bool open_ = false;
    bool closing_ = false;

protected:
    OneTimeScreenLook look_;
};

class WelcomeGiftScreenManager : public OneTimeGiftScreenBase {
public:
    // The board's flag: 1 once the welcome gift was granted.
    static constexpr const char* WELCOME_GIFT_GRANTED_PREF_KEY = "WelcomeGiftGrantedPrefKey";

    static constexpr const char* kTitleKey = "welcome_gift_title";

    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<DiamondGiftController> diamondGiftController;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> diamondCountText;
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
    const char* GrantedFlagKey() const override;

private:
    void ShowAmounts();

    static inline Engine::Ref<WelcomeGiftScreenManager> s_instance;
    int amount_ = 0;
    Engine::EventToken priceSet_;
};

class ParachuteGiftScreenManager : public OneTimeGiftScreenBase {
public:
    static constexpr const char* PARACHUTE_GIFT_PREF_KEY = "ParachuteGiftScreenShowedBefore1234";

    static constexpr const char* kTitleKey = "parachute_gift_title";

    Engine::Ref<ParachuteGiftController> parachuteGiftController;
    Engine::Ref<Engine::Text> parachuteCountText;

    ParachuteGiftScreenManager() : OneTimeGiftScreenBase(Manager::MenuType::ParachuteGiftScreen, {0.5f, 1.5f, 1.5f}) {}
    static InstanceRef<ParachuteGiftScreenManager> instance() { return InstanceRef<ParachuteGiftScreenManager>(s_instance); }

    // Not granted before.
    static bool DecideIfShow();
    // `onClosed` runs once the screen has gone (the level-end queue shows its next popup then).
    void OpenScreen(std::function<void()> onClosed = {});
    // "x{0}" of the remote parachute count, shown on the panel.
    std::string PanelText() const;

protected:
    void Awake() override;
    std::vector<GiftItemController*> Items() const override;
    const char* GrantedFlagKey() const override;

private:
    static inline Engine::Ref<ParachuteGiftScreenManager> s_instance;
};

// A one-time information popup whose decision always answers no: nothing opens it in play.
class SequenceInfoScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* SEQUENCE_INFO_SHOWED_PREF_KEY = "SequenceInfoPanelShowedPrefKeyslkdjf2223433442";
    static constexpr const char* kInfoTextKey = "sequence_info_text";

    static InstanceRef<SequenceInfoScreenManager> instance() { return InstanceRef<SequenceInfoScreenManager>(s_instance); }

    static bool Decide() { return false; }
    static bool PopUpShowed();
    // Records that it was shown, then opens.
    void Show(std::function<void()> onClose);
    void OpenScreen(std::function<void()> onClose);
    void CloseScreen();
    bool IsOpen() const { return open_; }

    const OneTimeScreenLook& Look() const { return look_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenSequence();
    Engine::Routine CloseSequence();

    static inline Engine::Ref<SequenceInfoScreenManager> s_instance;
    std::function<void()> onClose_;
    bool open_ = false;
    OneTimeScreenLook look_;
};
