/*
 * Prices hints and rewarded videos by applying one price step per section reached, and tells
 * listeners when the prices were recomputed. Init reads the player's progress and the remote
 * settings and prices the current section; a completed section runs UpdatePrices, which prices the
 * next one, and then raises NewPriceSet. The grown prices are computed even with the economy off,
 * since the accessors choose between them and the fixed prices at the moment of reading.
 */
#include "game/core/data/EconomyController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/startup/SoleInstance.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Lexora::Economy {
namespace {

using Lexora::FirebaseRemoteConfigController;

// One price step, in 32-bit floats as the prices were tuned with.
float Step(float price, float rate) {
    // At rate 1.05 a price of 105 becomes 110.25, rounds up to 111, leaves remainder 1 and ends at
    // 115.
    float p = std::ceil(rate * price);
    const float r = std::fmod(p, 5.0f);
    // An infinite p has a NaN remainder, so the test fails and p stays infinite for the caller to
    // catch.
    if (r > 0) p = p + (5 - r);
    return p;
}

// The number of steps for section s: 1 below 1, the maximum above it. (A maximum below 1
// therefore gives at most that maximum, possibly no step at all.)
int StepsFor(int section, int maxSection) {
    if (section < 1) return 1;
    if (section > maxSection) return maxSection;
    return section;
}

std::string RateText(float rate) { return FirebaseRemoteConfigManager::CultureNumberText(rate, true); }

Engine::WorldLocal<EconomyController::LevelEndServices> s_services;

Engine::Event<>* SectionCompleted() {
    const auto& completed = EconomyController::Services().sectionCompleted;
    return completed ? completed() : nullptr;
}

}  // namespace

void EconomyController::Awake() {
    ClaimSoleInstance(s_instance, this);  // a duplicate removes its own object, and still prices
    // GameDataController must have loaded its level index by now, because pricing reads it.
    Init();
}

EconomyController::LevelEndServices& EconomyController::Services() { return *s_services; }

void EconomyController::OnEnable() {
    if (Engine::Event<>* completed = SectionCompleted()) {
        completed->Add(Engine::Action::Bind(this, &EconomyController::OnSectionCompleted));
    }
}

void EconomyController::OnDisable() {
    if (Engine::Event<>* completed = SectionCompleted()) {
        // Binds the same object and method as OnEnable, so that the removal matches that handler.
        completed->Remove(Engine::Action::Bind(this, &EconomyController::OnSectionCompleted));
    }
}

bool EconomyController::IsNewUser() {
    if (GameDataController::instance()->HighestPuzzleIndex == 0) {
        // Stored because the level index leaves 0 with the first completed level, while the player
        // must go on counting as new.
        Engine::PlayerPrefs::SetInt(NEW_USER_PLAYER_PREF_KEY, 1);
        return true;
    }
    return Engine::PlayerPrefs::GetInt(NEW_USER_PLAYER_PREF_KEY, 0) != 0;
}

// IsNewUser stands first in the condition below, so its flag is stored even while the remote
// switch is off.
void EconomyController::Init() {
    // The remote switch is read only for a new player.
    useEconomy_ = IsNewUser() && FirebaseRemoteConfigController::EconomySystemEnabled();
    _initialPriceForHint = FirebaseRemoteConfigController::EconomyHintInitailPrice();
    _initialPriceForRewardedVideo = FirebaseRemoteConfigController::EconomyRewardedVideoInitailPrice();
    _increaseRateForHint = FirebaseRemoteConfigController::EconomyHintIncreaseRate();
    _increaseRateForRewardedVideo = FirebaseRemoteConfigController::EconomyRewardedVideoIncreaseRate();
    _baseRewardedVideoPrice = FirebaseRemoteConfigController::rewarded_video_coin_gift_count();
    BaseHintPrice = 100;
    const int section = GameDataController::instance()->getBGSectionIndex();
    // Comes last because the calculation uses the initial prices and rates assigned above. Section
    // 0 takes one step like section 1, so an initial price of 100 at rate 1.05 already starts at
    // 105.
    SetPricesForSteps(StepsFor(section, FirebaseRemoteConfigController::EconomyMaxSectionIndex()));
}

void EconomyController::UpdatePrices() {
    const int section = GameDataController::instance()->getBGSectionIndex();
    // At level index 7, the last of section 1, this asks for section 2; a later Init at index 8
    // finds section 2 as well, so a restart keeps the price.
    SetPricesForSteps(StepsFor(section + 1, FirebaseRemoteConfigController::EconomyMaxSectionIndex()));
}

void EconomyController::SetPricesForSteps(int steps) {
    _hintPrice = CalculatePriceBySectionAndIncreaseRate(_initialPriceForHint, steps, _increaseRateForHint);
    _rewardedVideoPrice =
        CalculatePriceBySectionAndIncreaseRate(_initialPriceForRewardedVideo, steps, _increaseRateForRewardedVideo);
}

void EconomyController::RaiseNewPriceSet() const {
    // Sends what the accessors return, so listeners get the fixed prices while the economy is off.
    if (NewPriceSet().HasHandlers()) NewPriceSet().Invoke(HintPrice(), RewardedVideoPrice());
}

void EconomyController::OnSectionCompleted() {
    UpdatePrices();
    Engine::Log::InfoF(kHintPriceLog, _hintPrice);
    Engine::Log::InfoF(kRewardedVideoPriceLog, RewardedVideoPrice());
    RaiseNewPriceSet();
}

// Takes the section as a plain step count, without the limits of StepsFor and whether or not the
// economy is on: section 0 gives the initial price.
int EconomyController::GetHintPrice(int sectionIndex) const {
    return CalculatePriceBySectionAndIncreaseRate(_initialPriceForHint, sectionIndex, _increaseRateForHint);
}

int EconomyController::GetRewardedVideoPrice(int sectionIndex) const {
    return CalculatePriceBySectionAndIncreaseRate(_initialPriceForRewardedVideo, sectionIndex,
                                                  _increaseRateForRewardedVideo);
}

int EconomyController::CalculatePriceBySectionAndIncreaseRate(int initialPrice, int sectionIndex, float increaseRate) {
    float price = static_cast<float>(initialPrice);
    for (int i = 0; i < sectionIndex; ++i) {
        const float next = Step(price, increaseRate);
        // Once the price no longer changes (or is no longer a number) further steps change nothing.
        if (next == price || !std::isfinite(next)) {
            price = next;
            break;
        }
        price = next;
    }
    constexpr float kIntLimit = 2147483648.0f;  // 2^31, the first float beyond the int range
    // Converting NaN or an out-of-range float to int is undefined, so these tests precede the
    // cast. NaN goes first because it would fail both comparisons below.
    if (std::isnan(price)) return initialPrice;
    if (price >= kIntLimit) return std::numeric_limits<int>::max();
    if (price < -kIntLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

void EconomyController::TestPriceCalculation(int sectionIndex) const {
    const int hint = GetHintPrice(sectionIndex);
    const int rewarded = GetRewardedVideoPrice(sectionIndex);
    std::string message = fmt::format("Section {} Prices:", sectionIndex);
    message += fmt::format("\nHint Price: {} (Base: {}, Rate: {})", hint, _initialPriceForHint, RateText(_increaseRateForHint));
    message += fmt::format("\nRewarded Video: {} (Base: {}, Rate: {})", rewarded, _initialPriceForRewardedVideo,
                           RateText(_increaseRateForRewardedVideo));
    Engine::Log::Info(message);
}

void EconomyController::TestAllSectionPrices() const {
    const int maxSection = FirebaseRemoteConfigController::EconomyMaxSectionIndex();
    Engine::Log::InfoF("Testing prices for sections 1-{}:", maxSection);
    // The 64-bit counter can step past a maximum of INT_MAX and end the loop, where an int would
    // overflow.
    for (int64_t section = 1; section <= maxSection; ++section) TestPriceCalculation(static_cast<int>(section));
}

void EconomyController::ToggleEconomySystem() {
    // Flipped before the event is raised, so listeners receive the prices of the new mode.
    useEconomy_ = !useEconomy_;
    Engine::Log::Info(std::string("Economy System: ") + (useEconomy_ ? "Enabled" : "Disabled"));
    UpdatePrices();
    RaiseNewPriceSet();
}

void EconomyController::UpdateIncreaseRates() {
    _increaseRateForHint = testIncreaseRate;
    _increaseRateForRewardedVideo = testIncreaseRate;
    UpdatePrices();
    RaiseNewPriceSet();
    Engine::Log::InfoF("Updated increase rates to {}", Engine::CultureInfo::CurrentCulture().FormatNumber(testIncreaseRate, "F2"));
}

std::string EconomyController::CurrentPrices() const {
    return fmt::format("Hint: {}, Rewarded: {}", HintPrice(), RewardedVideoPrice());
}

std::string EconomyController::BaseValues() const {
    // These are the fixed prices, whereas "Base" in TestPriceCalculation is the initial price the
    // steps start from.
    return fmt::format("Base Hint: {}, Base Rewarded: {}", BaseHintPrice, _baseRewardedVideoPrice);
}

}  // namespace Lexora::Economy
