#pragma once
// The button layer above the home screen and the level end: the currency bar (the coin and
// diamond buttons, each showing its balance and opening the shop), the level end's dictionary
// button, the home buttons' show and hide, and the counters' side of every reward: a credit is
// stored at once, then the icons fly to the bar and the counter runs up to the new balance when
// the first icon lands. It also raises the four class-wide events through which the home and
// level-end event and offer buttons learn when to slide in and out.
//
// Built by AddButtonsScreenManager with its own canvas; a bare component (tests) works without
// any of the pictures, keeping the buttons' state and raising the events.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>

namespace ScreenManager {

// A tournament crown counter that crown icons fly to: its dot picture (the landing point), its
// number and the particle object its counter effect switches.
struct CrownPoint {
    Engine::Ref<Engine::Transform> dotImage;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::GameObject> uiParticle;
};

class ButtonsScreenManager : public SingletonBehaviour<ButtonsScreenManager> {
public:
    static constexpr const char* kHidingLevelEndButtonsLog = "hiding LevelEndScreenButtons";
    static constexpr const char* kHandlerErrorLog = "ShowMainScreenButtons()-->{}";
    static constexpr const char* kShowMainScreenButtonsLog = "ShowMainScreenButtons()-->";
    // Kept as the game has always logged it.
    static constexpr const char* kAddingDiamondsLog = "{} kadar diamond ekleyecegiz";
    static constexpr const char* kPlusFormat = "+{}";
    static constexpr const char* kCoinsResourceType = "COINS";
    static constexpr const char* kDiamondsResourceType = "GEMS";
    // Labels of the counters' feedback steps.
    static constexpr const char* kCountStep = "CoinIncreaseText";
    static constexpr const char* kParticleInactiveStep = "UIParticleInactive";
    static constexpr const char* kTextPopUpStep = "TextPopUp";
    static constexpr const char* kParticleStep = "Particle";

    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kConsumeSeconds = 0.5f;
    static constexpr float kCounterStartDelay = 0.3f;
    static constexpr float kTextPopUpDelay = 0.2f;
    static constexpr float kExtraWordsIconDelay = 0.1f;
    // Below the popups (120) and the gift screens, above the home screen, the board and the shop.
    static constexpr int kCanvasOrder = 100;

    // What the bar reaches in features above or beside it; each is installed by its owner and
    // skipped while unset.
    struct Services {
        // ShopScreenManager.OpenScreenForCoin / OpenScreenForDiamond.
        std::function<void()> openShopForCoin;
        std::function<void()> openShopForDiamond;
        // ProfileButton, LeaderboardButton and SpinButtonMainScreen: Show / Hide.
        std::function<void()> showHomeButtons;
        std::function<void()> hideHomeButtons;
        // DictionaryButton: Show / Hide, and its clicks on or off.
        std::function<void()> showDictionaryButton;
        std::function<void()> hideDictionaryButton;
        std::function<void(bool)> setDictionaryButtonInteractable;
        // The offer wall's home button, made in the bar's panel when the bar is created.
        std::function<void(Engine::RectTransform*)> spawnOfferWallButton;
    };
    static Services& Hooks();

    // Class-wide: the home event and offer buttons slide in, or out.
    static Engine::Event<>& MainScreenButtonsShowed();
    static Engine::Event<>& MainScreenButtonsHided();
    // Class-wide: the level-end event buttons slide in, or out.
    static Engine::Event<>& LevelEndScreenButtonsHided();
    static Engine::Event<>& LevelEndScreenButtonsShowed();

    // --- the bar, as built (all optional) ---
    Engine::Ref<Engine::RectTransform> buttonScreenTransform;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::Text> diamondText;
    Engine::Ref<Engine::Text> plusCoinCountText;
    Engine::Ref<Engine::Text> plusDiamondCountText;
    Engine::Ref<Engine::Button> coinButton;
    Engine::Ref<Engine::Button> diamondButton;
    Engine::Ref<Engine::RectTransform> coinButtonRectTransform;
    Engine::Ref<Engine::RectTransform> diamondButtonRectTransform;
    // Shown anchored positions; only y is used.
    Engine::Vector2 coinButtonPosition{40, -100};
    Engine::Vector2 diamondButtonPosition{0, -100};
    Engine::Ref<Engine::GameObject> coinButtonPlusIcon;
    Engine::Ref<Engine::GameObject> diamondButtonPlusIcon;
    // Where flying coins and diamonds land, and the size they take there (the bonus tiles'
    // coins land here too).
    Engine::Ref<Engine::Transform> ShopButtonCoinImage;
    Engine::Ref<Engine::RectTransform> ShopCoinImageRectTransform;
    Engine::Ref<Engine::Transform> ShopButtonDiamondImage;
    Engine::Ref<Engine::RectTransform> ShopButtonDiamondImageRectTransform;
    // Start point of the extra-word jar's gift coins.
    Engine::Ref<Engine::RectTransform> extraWordsGiftBoxTransform;
    Engine::Ref<Engine::FeedbackPlayer> ShopCoinAddingFeedback;
    Engine::Ref<Engine::FeedbackPlayer> ShopDiamondAddingFeedback;
    Engine::Ref<Engine::FeedbackPlayer> CrownPointAddingFeedback;
    // The counters' steps, looked up by label.
    Engine::CountToStep* tmp_CountToFeedback = nullptr;
    Engine::SetActiveStep* coinFeedbackUIParticleInactive = nullptr;
    Engine::ScaleStep* coinFeedbackTextPopUp = nullptr;
    Engine::CountToStep* tmp_CountDiamondToFeedback = nullptr;
    // The coin button's width last seen: the diamond button follows it.
    float CoinButtonPositionControl = 0;
    // Seconds between two flying coins, and per coin of the count-up.
    float DelayBetweenCoin = 0.1f;
    int _shopButtonsHideYPosition = 400;

    // --- the currency bar ---
    void SetCreditText();
    void SetDiamondText();
    void ShowCoinButton();
    void ShowDiamondButton();
    // Diamond, then coin.
    void ShowShopButtons();
    void HideCoinButton();
    void HideDiamondButton();
    // Coin, then diamond.
    void HideShopButtons();
    // The buttons stay visible; only their clicks go.
    void EnableCoinButton();
    void EnableDiamondButton();
    void EnableShopButtons();
    void DisableCoinButton();
    void DisableDiamondButton();
    void DisableShopButtons();
    // While the shop is open the two buttons stand on it, under `buttonTransform`.
    void UpdateButtonsForShop(Engine::Transform* buttonTransform, bool isOpening);
    // Spends from the stored balance first, then counts the text down over 0.5 s.
    void ConsumeCoin(int coinAmount);
    void ConsumeDiamond(int dailyPuzzleCostInDiamond);
    // Stores the in-memory balance and rewrites its text.
    void UpdateCoinTextBasedCoinCount();
    void UpdateDiamondTextBasedCoinCount();
    void EnableDictionaryButton();
    void DisableDictionaryButton();

    // --- the button layer ---
    // Shows the home buttons; raises MainScreenButtonsShowed only while the home screen is the
    // active screen. The argument is not used.
    void ShowMainScreenButtons(bool fromAppStart = false);
    void HideMainScreenButtons();
    // Shows the dictionary button, then raises LevelEndScreenButtonsShowed.
    void ShowLevelEndButtons();
    // Raises LevelEndScreenButtonsHided, then hides the dictionary button.
    void HideLevelEndButtons();

    // --- reward fly-ins: each credits first, then flies the icons ---
    void AnimateCoinsForGiftBoxGeneral(int addingCoin, Engine::Transform* spawnTransform);
    void AnimateDiamondsForGiftBoxGeneral(int addingCoin, Engine::Transform* spawnTransform);
    // Flies crown icons to the crown counter; the crown points are the tournament's, so this
    // credits nothing.
    void AnimateCrownPoints(int addingCoin, Engine::Transform* spawnTransform, const CrownPoint& crownPoint);
    void AnimateForExtraWordsGiftBox(int addCoin);
    // Prepare the counter and credit at once (crowns: prepare only).
    void InitShopCoinAddingFeedback(int coinCreditToAdd);
    void InitShopDiamondAddingFeedback(int toAdd);
    void InitCrownAddingFeedback(int coinCreditToAdd, const CrownPoint& crownPoint);

    // The counters' effect, played when the first flying icon lands: counts from what the
    // text shows to the stored balance (a credit made by a gift item, too).
    void PlayCoinCounter();
    void PlayDiamondCounter();

    // Read by the navigation and tests.
    bool AreShopButtonsEnabled() const { return shopButtonsEnabled_; }
    bool AreShopButtonsShown() const { return coinShown_ && diamondShown_; }
    bool IsCoinButtonShown() const { return coinShown_; }
    bool IsDiamondButtonShown() const { return diamondShown_; }
    bool IsDictionaryButtonShown() const { return dictionaryButtonShown_; }
    bool IsDictionaryButtonEnabled() const { return dictionaryButtonEnabled_; }
    // The balance the coin and diamond texts show, or will show once their count ends.
    int ShownCoins() const { return shownCoins_; }
    int ShownDiamonds() const { return shownDiamonds_; }

    // The coin button's width for a balance text: it grows with the digits.
    static float CoinButtonWidthFor(const std::string& balanceText);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void RaiseSafely(Engine::Event<>& event);
    void LookUpFeedbackSteps();
    void InstallFlightTargets();
    void Slide(Engine::RectTransform* rect, float y);
    void AlignDiamondButton();
    void ShowPlusText(Engine::Text* text, int amount, Engine::Vector3 at);
    // Prepares the coin counter's timing for a count of `amount`.
    void PrepareCoinCounter(int amount);
    int CoinPoolSize() const;
    static void PlayCounter(int target, int& shown, Engine::FeedbackPlayer* counter, Engine::CountToStep* count, Engine::Text* text);
    static Engine::Tween CountDown(int spent, const char* resourceType, int from, int to, Engine::FeedbackPlayer* counter,
                                   Engine::Tween running, Engine::Text* text, std::function<std::string(int)> format);
    int StoredCoins() const;
    int StoredDiamonds() const;

    bool flightsInstalled_ = false;
    bool shopButtonsEnabled_ = true;
    bool coinShown_ = true;
    bool diamondShown_ = true;
    bool dictionaryButtonShown_ = false;
    bool dictionaryButtonEnabled_ = true;
    int shownCoins_ = 0;
    int shownDiamonds_ = 0;
    Engine::Tween consumeCount_;
    Engine::Tween consumeDiamondCount_;
};

// Builds the bar on `object`: its canvas, the two buttons with their pictures, counters and
// "+n" texts.
void AddButtonsScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
