#include "game/rewards/common/GiftRules.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/rewards/common/RewardServices.h"

#include <fmt/format.h>

#include <climits>

namespace Rewards {
namespace {

int s_batchDepth = 0;

int Twice(int count) { return count > INT_MAX / 2 ? INT_MAX : count < INT_MIN / 2 ? INT_MIN : count * 2; }
int PlusTwo(int count) { return count > INT_MAX - 2 ? INT_MAX : count + 2; }

const char* PendingKey(GiftKind kind) {
    switch (kind) {
        case GiftKind::Bulb: return GiftRules::kPendingBulbsKey;
        case GiftKind::Hammer: return GiftRules::kPendingHammersKey;
        case GiftKind::Parachute: return GiftRules::kPendingParachutesKey;
        default: return nullptr;
    }
}

int SaturatingSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void CreditBooster(const std::function<void(int)>& store, GiftKind kind, int amount) {
    if (!store) {
        // Never lost: the booster adds these to its free count when it installs its store.
        Engine::Log::Warning(fmt::format(fmt::runtime(GiftRules::kNoBoosterStoreLog), GiftRules::Name(kind), amount));
        const char* key = PendingKey(kind);
        Engine::PlayerPrefs::SetInt(key, SaturatingSum(Engine::PlayerPrefs::GetInt(key, 0), amount));
        return;
    }
    store(amount);
}

}  // namespace

int GiftRules::CollectedCount(GiftKind kind, int count, bool doubleForRewarded) {
    if (!doubleForRewarded) return count;
    switch (kind) {
        case GiftKind::Coin:
        case GiftKind::Parachute: return Twice(count);
        case GiftKind::Bulb:
        case GiftKind::Hammer: return PlusTwo(count);
        default: return count;
    }
}

std::string GiftRules::CountText(GiftKind kind, int count) {
    switch (kind) {
        case GiftKind::Coin:
        case GiftKind::Diamond: return std::to_string(count);
        case GiftKind::Bulb:
        case GiftKind::Hammer:
        case GiftKind::Parachute: return "x" + std::to_string(count);
        default: return {};
    }
}

void GiftRules::Credit(GiftKind kind, int amount) {
    const RewardServices& hooks = RewardServices::Services();
    switch (kind) {
        case GiftKind::Coin:
        case GiftKind::Diamond: {
            GameDataController* data = GameDataController::instance().Get();
            if (!data) {
                Engine::Log::Error(fmt::format("No counters: {} {} not credited", Name(kind), amount));
                return;
            }
            if (kind == GiftKind::Coin) data->AddAndSaveCoinCreditBoth(amount);
            else data->AddAndSaveDiamondCreditBoth(amount);
            break;
        }
        case GiftKind::Bulb: CreditBooster(hooks.addFreeBulbs, kind, amount); break;
        case GiftKind::Hammer: CreditBooster(hooks.addFreeHammers, kind, amount); break;
        case GiftKind::Parachute: CreditBooster(hooks.addFreeParachutes, kind, amount); break;
        case GiftKind::NoAds:
        case GiftKind::Star: return;
    }
    if (s_batchDepth == 0) Engine::PlayerPrefs::Save();
}

int GiftRules::TakePendingBoosters(GiftKind kind) {
    const char* key = PendingKey(kind);
    if (!key || !Engine::PlayerPrefs::HasKey(key)) return 0;
    const int pending = Engine::PlayerPrefs::GetInt(key, 0);
    Engine::PlayerPrefs::DeleteKey(key);
    return pending;
}

GiftRules::Batch::Batch() { ++s_batchDepth; }

GiftRules::Batch::~Batch() {
    if (--s_batchDepth == 0) Engine::PlayerPrefs::Save();
}

const char* GiftRules::Name(GiftKind kind) {
    switch (kind) {
        case GiftKind::Coin: return "coin";
        case GiftKind::Diamond: return "diamond";
        case GiftKind::Bulb: return "bulb";
        case GiftKind::Hammer: return "hammer";
        case GiftKind::Parachute: return "parachute";
        case GiftKind::NoAds: return "no-ads";
        case GiftKind::Star: return "star";
    }
    return "gift";
}

}  // namespace Rewards
