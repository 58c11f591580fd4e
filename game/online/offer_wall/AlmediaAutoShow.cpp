/*
 * Decides at a level end whether the offer-wall popup may join the level-end queue, and later
 * opens it when the queue reaches it. The two steps run at different times, so the second tests
 * the gate again before it opens anything. A show is recorded only once the popup has really
 * initialised, which keeps failed openings out of the cadence.
 */
#include "game/online/offer_wall/AlmediaAutoShow.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaService.h"

#include <exception>

namespace Lexora::Almedia {
namespace {

Engine::WorldLocal<int> s_asks;
Engine::WorldLocal<int> s_enqueued;
Engine::WorldLocal<int> s_openCount;

}  // namespace

int& AlmediaAutoShow::PopupOpenCount() { return *s_openCount; }
int AlmediaAutoShow::Asks() { return *s_asks; }
int AlmediaAutoShow::Enqueued() { return *s_enqueued; }

void AlmediaAutoShow::TryEnqueueAtLevelEnd(bool otherPopupThisLevelEnd) {
    // Counted before any test, so the difference from Enqueued() is the number of asks that were
    // turned down.
    ++*s_asks;
    if (otherPopupThisLevelEnd) return;
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (!queue) return;
    // Without a UI manager the queue's own active flag decides alone.
    const bool levelEndUp = queue->IsPopupActive || (ui && ui->ActiveMenu() == Manager::MenuType::LevelEnd);
    if (!levelEndUp || !queue->IsPopupQueueEmpty()) return;
    if (!AlmediaService::CanShowUnlinkedEntry() || !AlmediaService::AutoShowCadenceAllows()) return;
    Engine::Log::InfoF(kEnqueuedLog, AlmediaLevel::Completed());
    queue->EnqueuePopup(&AlmediaAutoShow::ShowFromLevelEndQueueAsync, LEVEL_END_QUEUE_ORDER);
    ++*s_enqueued;
}

Engine::Task<bool> AlmediaAutoShow::ShowFromLevelEndQueueAsync() {
    // Returning false is the release: the queue then shows its next entry at once.
    bool handedOff = false;
    std::string failure;
    try {
        if (!AlmediaService::CanShowUnlinkedEntry()) {
            Engine::Log::Info(kDroppedLog);
            co_return false;
        }
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        bool opened = false;
        // Must be read before OpenPopup, since the popup raises the count while it opens: 3 before
        // and 4 after means it initialised.
        const int before = PopupOpenCount();
        AlmediaService::NextImpressionSurface() = SURFACE_LEVEL_END;
        if (popups) {
            // The controller is looked up when the popup closes, so nothing happens if it is gone
            // by then.
            Engine::Action onClose = Engine::Action::Named(nullptr, "OnPopupClosed", [] {
                if (LevelEndScreenController* q = LevelEndScreenController::instance().Get()) q->OnPopupClosed();
            });
            Engine::Task<bool> open = popups->OpenPopup(Manager::MenuType::AlmediaPopUp, onClose);
            opened = co_await open;
        }
        // An opening undone after the popup initialised never closes into the queue either.
        handedOff = opened && PopupOpenCount() != before;
        if (!handedOff) {
            AlmediaService::ConsumeImpressionSurface();
            Engine::Log::Warning(kNotOpenedLog);
            co_return false;
        }
        const int level = AlmediaLevel::Completed();
        AlmediaPopupScheduler::RecordShow(AlmediaDebugClock::Now(), level);
        Engine::Log::InfoF(kRecordedLog, level);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // If recording throws after the popup opened, handedOff is still true, so the queue waits for
    // the popup's close instead of showing the next entry over it.
    if (!failure.empty()) Engine::Log::ErrorF(kFailedLog, failure);
    co_return handedOff;
}

}  // namespace Lexora::Almedia
