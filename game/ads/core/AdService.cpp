#include "game/ads/core/AdService.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Tarvo::Ads::Core {
namespace {

struct ServiceState {
    int initCount = 0;
    Engine::Event<> rewardedAdLoaded;
};
Engine::WorldLocal<ServiceState>& State() {
    static Engine::WorldLocal<ServiceState> state;
    return state;
}

}  // namespace

void AdService::InitAdManager() {
    ++State()->initCount;
    Engine::Log::Info(kInitLog);
}

int AdService::InitCount() { return State()->initCount; }
bool AdService::HasAdManager() { return false; }
bool AdService::IsBannerViewVisible() { return false; }
bool AdService::ShouldDisplayBannerView() { return false; }
bool AdService::IsInterstitialAdReady() { return false; }
bool AdService::IsRewardedAdReady() { return false; }
void AdService::ShowBanner() {}
void AdService::HideBanner() {}
void AdService::DestroyBanner() {}

void AdService::ShowInterstitial(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
}

Engine::Task<bool> AdService::ShowInterstitialAsync(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
    co_return false;
}

void AdService::ShowRewardedAd(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
}

Engine::Task<bool> AdService::ShowRewardedAdAsync(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
    co_return false;
}

Engine::Event<>& AdService::RewardedAdLoaded() { return State()->rewardedAdLoaded; }

}  // namespace Tarvo::Ads::Core
