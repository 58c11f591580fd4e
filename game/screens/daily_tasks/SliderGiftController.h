#pragma once
// The gift at the end of a sub-task row's slider: shows the coins the step being worked on
// pays, reveals a bubble with its contents when tapped, and opens when the row completes the
// step. The coins go through the row's coin item: the opening gives them with the step's
// grant (credited and stored at once) and then plays the item's collect, which only shows the
// coins flying to the currency bar.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"

#include <string>

class CoinGiftController;

// A gift bundle: the daily-task rows fill only the coins; the level-end gift slider the rest.
struct SliderGiftInfo {
    SliderGiftInfo() = default;
    SliderGiftInfo(int coinCount, int bulbCount, int hammerCount, int parachuteCount)
        : CoinCount(coinCount), BulbCount(bulbCount), HammerCount(hammerCount), ParachuteCount(parachuteCount) {}
    int CoinCount = 0;
    int BulbCount = 0;
    int HammerCount = 0;
    int ParachuteCount = 0;
};

namespace DailyTask {

class SliderGiftController : public Engine::Behaviour {
public:
    static constexpr int kDefaultCoins = 10;
    static constexpr float kOpenSeconds = 0.9f;

    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Image> CoinCountBGImage;
    Engine::Ref<Engine::CanvasGroup> CoinCountCanvasGroup;
    Engine::Ref<Engine::Button> giftButton;
    Engine::Ref<Engine::Image> giftIcon;
    Engine::Ref<CoinGiftController> coinGiftController;
    SliderGiftInfo giftInfo{kDefaultCoins, 0, 0, 0};

    // The bubble's text of a bundle: one line per item above 0, coins first.
    static std::string ContentsText(const SliderGiftInfo& gift);

    // Shows a bundle (none: 10 coins) and binds its coins to the coin item.
    void Init(const SliderGiftInfo* gift);
    void Init(const SliderGiftInfo& gift) { Init(&gift); }
    void ResetUI();
    // Shows the bubble for a while; a tap while it shows lands on a disabled button.
    void OnClickGiftButton();
    // Opens the gift: gives `grant` with the bound coins in it, then plays the opening; ends
    // when the opening has played. The grant's result is what Give answered.
    Engine::Task<Lexora::GrantResult> GrantGiftAsync(Lexora::Grant grant);

protected:
    void Start() override;

private:
    static Engine::Task<void> ShowBubble(Engine::Ref<SliderGiftController> self);
};

}  // namespace DailyTask
