/*
 * Gives the in-level booster buttons their shared helpers and holds the booster services they all
 * reach through Services(). The slide helpers move a button by its anchored x alone, and
 * ShowBadges swaps its price and free-count badges. The remaining helpers read the counters,
 * coins, texts and navigation through their managers and fall back to a plain value where a
 * manager is checked for and absent.
 */
#include "game/board/boosters/BoosterButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include "engine/core/WorldLocal.h"

namespace Booster {

namespace {
Engine::WorldLocal<BoosterServices> s_services;
}  // namespace

BoosterServices& BoosterServices::Services() { return *s_services; }

// The sign is kept, so -250 becomes -500 on a tablet and the button still leaves on the same side.
float HidePositionFor(float hidePosition, bool isTablet) { return isTablet ? hidePosition * 2 : hidePosition; }

bool IsTablet() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->isTablet();
}

// Killing first keeps two slides from both writing x. The old slide stops at once, so during the
// delay the button rests wherever it had got to. A null rect gives an empty tween.
Engine::Tween SlideTo(Engine::RectTransform* rect, float x, float delay) {
    if (!rect) return {};
    Engine::TweenManager::Kill(rect);
    return Engine::TweenAnchorPosX(rect, x, GameConstants::boosterShowAnimTime).SetDelay(delay);
}

// Running tweens are not stopped here, so a slide still in flight would move the button off x
// again.
void JumpTo(Engine::RectTransform* rect, float x) {
    if (!rect) return;
    Engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({x, p.y});
}

float AnchoredX(const Engine::RectTransform* rect) { return rect ? rect->AnchoredPosition().x : 0; }

// Only the badge being shown gets a new number; the hidden one keeps its old text. Empty
// references are skipped, so buttons without badges may pass their parts.
void ShowBadges(const BoosterParts& parts, int freeCount, int cost) {
    const bool free = freeCount > 0;
    if (Engine::GameObject* c = parts.CostContainer.Get()) c->SetActive(!free);
    if (Engine::GameObject* f = parts.FreeBoosterCountContainer.Get()) f->SetActive(free);
    if (free) {
        if (Engine::Text* t = parts.FreeBoosterCountText.Get()) t->SetText(std::to_string(freeCount));
    } else if (Engine::Text* t = parts.CostText.Get()) {
        t->SetText(std::to_string(cost));
    }
}

int HighestPuzzleIndex() { return GameDataController::CompletedLevels(); }

int CoinCredit() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->CoinCredit : 0;
}

void SendBoosterEvents(const std::string& name) {
    FirebaseEventController::SendFirebaseEvent(name);
    MaxEventsManager::UseProp();
    if (auto numbered = BoosterRules::LevelEventName(name, HighestPuzzleIndex())) {
        FirebaseEventController::SendFirebaseEvent(*numbered);
    }
}

std::string Localized(const std::string& key) {
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->GetLocalizedValue(key) : key;
}

}  // namespace Booster
