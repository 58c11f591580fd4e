/*
 * Forwards ad calls to whichever functions are set in one WorldLocal AdServices, checking each for
 * being unset before calling it.
 */
#include "game/ads/MyAdManager.h"

#include "engine/core/WorldLocal.h"

namespace {
Engine::WorldLocal<MyAdManager::AdServices> s_services;
}

MyAdManager::AdServices& MyAdManager::Services() { return *s_services; }

void MyAdManager::ShowBanner() {
    if (const auto& show = Services().showBanner) show();
}

void MyAdManager::HideBanner() {
    if (const auto& hide = Services().hideBanner) hide();
}

bool MyAdManager::IsInterstitialAdReady() {
    const auto& ready = Services().isInterstitialAdReady;
    return ready && ready();
}

Engine::Task<bool> MyAdManager::ShowInterstitialAsync(std::function<void(bool)> onComplete) {
    bool shown = false;
    if (const auto& show = Services().showInterstitial) shown = co_await show();
    // With no showInterstitial set, nothing is awaited and the callback still hears false, so a
    // caller waiting on it can go on.
    if (onComplete) onComplete(shown);
    co_return shown;
}
