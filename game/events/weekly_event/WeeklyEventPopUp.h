#pragma once
// The weekly event's pop-up: it explains the event, shows its countdown or lock and, while the
// event runs or an earlier week is being closed, the gift bar of four segments. Each opening
// grows the bar from the total seen at the last close to the current total and hands out every
// gift reached, one after another, through the round gift box screen; each gift is granted at
// its collect with its claim in the same grant, so a quit or a close in the middle loses
// nothing and gives nothing twice. A gift reached but not yet handed out (the pop-up closed in
// the middle) is handed out at the next opening. Closing stores the total seen and raises
// PopUpClosed, which the controller follows (in Played it closes the earlier week).
//
// Claiming the fourth gift while the event runs starts the four gifts over within the week,
// carrying the remainder: that restart is written in the fourth gift's grant.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"
#include "game/events/common/LiveEventPopUpBase.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace WeeklyEvent {

class WeeklyEventPopUp : public LiveEvents::LiveEventPopUpBase {
public:
    static constexpr const char* kGrantKind = "weekly_event_gift";
    static constexpr const char* kInitSliderLog = "InitSliderArea {0}";
    static constexpr const char* kHasGiftLog = "hasgift : {0}";
    static constexpr const char* kThemeLog = "WeeklyEvent PopUp OnThemeSet {0}";
    static constexpr int kGiftWaitMs = 1000;

    // The four gifts' contents, in threshold order (the pop-up's content gives them to its boxes).
    struct Contents {
        int coins, bulbs, hammers;
    };
    static constexpr std::array<Contents, 4> kGiftContents{{{50, 0, 0}, {100, 1, 0}, {150, 1, 1}, {300, 2, 2}}};

    Engine::Ref<PartialSliderManager> partialSliderManager;
    Engine::Ref<PartialGiftManager> partialGiftManager;
    // Restyled by the theme.
    Engine::Ref<Engine::Image> PopUpBGImage;
    Engine::Ref<Engine::Image> collectableImage;
    Engine::Ref<Engine::Image> collectableBgImage;
    std::optional<WeeklyEventThemeSO> ThemeSo;

    static Engine::Event<>& PopUpClosed();

    Engine::Task<void> InitMenu() override;
    void InitPlayButton();
    void InitInfoTexts();
    void InitSliderArea();
    void InitPlayedTexts(bool hasGift);
    void OnStateChanged(LiveEvents::LiveEventState state);
    void OnTimeCounting(const std::string& remainingTime);
    void OnThemeSet(const WeeklyEventThemeSO& themeSo);
    // Every "<sprite>" of a text becomes the theme's collectable.
    std::string WithCollectableSprite(std::string text) const;
    static int CalculateCoinCount(int coinCount);
    // The grant of gift `giftIndex` as it is handed out now: its contents, its claim, and for
    // the fourth gift of a running week the restart of the four gifts.
    static Lexora::Grant GiftGrant(int giftIndex, bool restartsCycle);

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Task<void> AnimateSlider() override;
    Engine::Task<void> AfterClose() override;

private:
    static Engine::Task<void> HandOut(Engine::Ref<WeeklyEventPopUp> self, std::vector<int> giftsToClaim, int opening);

    Engine::EventToken stateToken_;
    Engine::EventToken timeToken_;
    Engine::EventToken themeToken_;
    // Set by the fourth gift's restart: the close keeps the stored count-when-opened at 0.
    bool restarted_ = false;
};

}  // namespace WeeklyEvent
