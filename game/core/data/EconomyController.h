#pragma once
// The two prices much of the game spends or pays by: the coin price of a hint (what the lamp
// and hammer boosters cost) and the coin reward of a rewarded video (also the unit of many
// coin rewards). With the economy system off both are fixed; with it on both grow with the
// section the player has reached, one price step per section. The growing prices are for new
// players only: whoever had no completed level when the economy first asked stays a new
// player for good (a stored flag), everyone else keeps the fixed prices.
//
// One manager of the main scene, created after GameDataController (it reads the completed
// levels when created). It recomputes the prices when the level end reports a completed
// section (LevelEndScreenManager::OnSectionCompleted, reached through Services() and followed
// while the controller is active) and announces them with NewPriceSet.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLocal.h"
#include "game/core/startup/InstanceRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Lexora::Economy {

class EconomyController : public Engine::Behaviour {
public:
    static constexpr const char* NEW_USER_PLAYER_PREF_KEY = "NewUserPlayerPrefKeyForEconomy";
    static constexpr const char* kHintPriceLog = "Hint Price: {}";
    static constexpr const char* kRewardedVideoPriceLog = "Rewarded Video Price: {}";

    // The registered instance (a second controller removes its own object).
    static InstanceRef<EconomyController> instance() { return InstanceRef<EconomyController>(s_instance); }
    // Raised with (hint price, rewarded-video price) after the prices were recomputed.
    static Engine::Event<int, int>& NewPriceSet() { return *s_newPriceSet; }

    // The level end's section-completed event, installed with the main scene; unset, the
    // prices stay those of the start.
    struct LevelEndServices {
        std::function<Engine::Event<>*()> sectionCompleted;
    };
    static LevelEndServices& Services();

    // "Increase Rates"
    float _increaseRateForHint = 1.05f;
    float _increaseRateForRewardedVideo = 1.02f;
    // "Initial Prices"
    int32_t _initialPriceForHint = 100;
    int32_t _initialPriceForRewardedVideo = 100;
    // "Fixed Prices (Economy Disabled)"
    int32_t _baseRewardedVideoPrice = 25;
    int32_t BaseHintPrice = 100;
    // "Current Prices"
    int32_t _hintPrice = 0;
    int32_t _rewardedVideoPrice = 0;
    // The rate UpdateIncreaseRates puts into both increase rates (1.01 to 1.5).
    float testIncreaseRate = 1.05f;

    int HintPrice() const { return useEconomy_ ? _hintPrice : BaseHintPrice; }
    int RewardedVideoPrice() const { return useEconomy_ ? _rewardedVideoPrice : _baseRewardedVideoPrice; }
    bool UseEconomy() const { return useEconomy_; }
    void SetUseEconomy(bool useEconomy) { useEconomy_ = useEconomy; }

    // True for a player who had no completed level when first asked. Asking with 0 completed
    // levels stores the flag; otherwise the stored flag answers (false when none).
    static bool IsNewUser();

    // Decides UseEconomy, reads the remote prices and rates and prices the current section.
    void Init();
    // Prices the section after the one that holds the in-memory level index (run while the
    // level end shows, that is the section of the next level to play).
    void UpdatePrices();
    // The level end's section-completed handler: UpdatePrices, log, NewPriceSet.
    void OnSectionCompleted();

    // Prices after `sectionIndex` steps from the initial price with the current rate.
    int GetHintPrice(int sectionIndex) const;
    int GetRewardedVideoPrice(int sectionIndex) const;
    // The price after `sectionIndex` steps: each multiplies by the rate in 32-bit floats,
    // rounds up to a whole number and then up to a multiple of 5. 0 or fewer steps give
    // `initialPrice`; a price beyond the int range stops at its edge.
    static int CalculatePriceBySectionAndIncreaseRate(int initialPrice, int sectionIndex, float increaseRate);

    // Developer operations, for inspection and tuning at run time.
    void TestPriceCalculation(int sectionIndex) const;
    void TestAllSectionPrices() const;
    void ToggleEconomySystem();
    void UpdateIncreaseRates();
    std::string CurrentPrices() const;
    std::string BaseValues() const;


protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPricesForSteps(int steps);
    void RaiseNewPriceSet() const;

    bool useEconomy_ = false;

    static inline Engine::Ref<EconomyController> s_instance;
    static inline Engine::WorldLocal<Engine::Event<int, int>> s_newPriceSet;
};

}  // namespace Lexora::Economy
