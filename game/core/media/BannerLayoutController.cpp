/*
 * Fits the panels to the safe area, lifts the gameplay panel above the banner and has the board
 * measure itself again. Start runs the whole sequence once; the variant for removed ads repeats it
 * without the lift. Both log a standard exception instead of letting it out, so the steps after
 * the one that threw are skipped.
 */
#include "game/core/media/BannerLayoutController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Screen.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/SafeAreaNotAwake.h"
#include "platform/ads/AdNetwork.h"

#include <exception>

namespace {

Engine::WorldLocal<BannerLayoutController::BoardServices> s_services;

void RefreshOn(Crystal::SafeAreaNotAwake* safeArea) {
    if (safeArea) safeArea->Refresh();
}

}  // namespace

BannerLayoutController::BoardServices& BannerLayoutController::Services() { return *s_services; }

void BannerLayoutController::Start() { AdjustLayoutForBannerOnApplicationStart(); }

float BannerLayoutController::BannerBand(bool adsRemoved) {
    const int height = Engine::Screen::Height();
    // The height test also guards the division below. A 100-pixel banner on a 2000-pixel screen
    // gives 0.05.
    if (adsRemoved || height <= 0) return 0.f;
    return Platform::Ads::BannerHeightPixels(Engine::Screen::Width(), height) / static_cast<float>(height);
}

void BannerLayoutController::AdjustLayoutForBannerOnApplicationStart() {
    try {
        const float band = BannerBand(GameDataController::AdsRemoved());
        RefreshPanels();
        if (Engine::RectTransform* game = GamePanel.Get()) {
            // Added to the anchor as it stands after RefreshPanels, so the refresh has to come
            // first: a bottom anchor of 0.03 and a band of 0.05 give 0.08. The zero offset then
            // puts the panel's corner exactly on that anchor.
            game->SetAnchorMin({0, band + game->AnchorMin().y});
            game->SetOffsetMin({0, 0});
        }
        // Comes last because the grid and the plate must measure the panel after its bottom edge
        // has moved.
        RemeasureBoard();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("AdjustLayoutForBannerOnApplicationStart: {}", e.what());
    }
}

void BannerLayoutController::AdjustLayoutForBannerRemoveAds() {
    try {
        RefreshPanels();
        RemeasureBoard();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("AdjustLayoutForBannerRemoveAds: {}", e.what());
    }
}

void BannerLayoutController::RefreshPanels() {
    if (Engine::RectTransform* game = GamePanel.Get()) RefreshOn(game->GetComponent<Crystal::SafeAreaNotAwake>());
    if (Engine::RectTransform* main = MainPanel.Get()) {
        RefreshOn(main->gameObject()->GetComponentInChildren<Crystal::SafeAreaNotAwake>());
    }
    if (Engine::RectTransform* buttons = ButtonPanel.Get()) {
        RefreshOn(buttons->GetComponent<Crystal::SafeAreaNotAwake>());
    }
}

void BannerLayoutController::RemeasureBoard() {
    const BoardServices& board = Services();
    if (board.setGridLayoutDimensions) board.setGridLayoutDimensions();
    if (board.setPlateDimension) board.setPlateDimension();
}
