#pragma once
// The prize layer over the rank screen of a finished match: an egg (gold, silver or bronze)
// that opens to the coins of the player's place, or an empty egg with a text for a player who
// did not reach 5 points. It keeps the back key from the moment it shows until the collect
// button is pressed. It only shows the prize: the race controller paid it when the match's end
// and the player's rank were known; the first showing flies the coins to the bar and marks the
// prize shown, a later one (a second opening, a restart) shows it without a flight.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/InputHolds.h"

#include <string>

namespace NestQuest {

// The prize egg as a vector picture in two halves, with the beats its animations name: idle
// rocks it, opening lifts the top off with a burst of sparkles, opening idle lets the top hover
// over the open egg. Its skin is its colour: bronze, silver, or gold for any other rank.
class NestQuestGiftEgg : public Engine::Behaviour {
public:
    enum class Animation { Idle, Opening, OpeningIdle };
    static constexpr const char* openingAnimation = "EggRewards_Opening";
    static constexpr const char* idleAnimation = "EggRewards_Idle";
    static constexpr const char* openingIdleAnimation = "EggRewards_Opening_Idle";
    static constexpr const char* skinGold = "EggRewards_Gold_Egg";
    static constexpr const char* skinSilver = "EggRewards_Silver_Egg";
    static constexpr const char* skinBronze = "EggRewards_Bronze_Egg";
    static constexpr int firstDuration = 300;   // ms from the opening to the coins
    static constexpr int secondDuration = 500;  // ms from the coins to the opening idle

    Engine::Ref<Engine::RectTransform> shell;  // both halves, rocked as one
    Engine::Ref<Engine::Image> top;
    Engine::Ref<Engine::Image> bottom;
    Engine::Ref<Engine::ParticleSystem> uiParticle;
    Engine::Vector2 topRest{}, bottomRest{};  // the halves' anchored places on the closed egg

    // Back to the closed egg of the rank's skin, rocking; the burst stopped and cleared.
    void Init(int rank);
    void Play(Animation a);
    Animation Current() const { return animation_; }
    const std::string& Skin() const { return skin_; }
    static const char* SkinFor(int rank);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopBeats();
    bool played_ = false;
    Animation animation_ = Animation::Idle;
    std::string skin_ = skinGold;
};

class NestQuestGiftScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* kShownBeforeLog = "race prize of match {} was shown before; it is shown without a flight";
    static constexpr const char* kOpenSound = "UI_Swipe";     // the egg opens
    static constexpr const char* kCollectSound = "UI_Collect";  // the coins leave for the bar

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Text> collectButtonText;
    Engine::Ref<NestQuestGiftEgg> egg;
    Engine::Ref<Engine::RectTransform> eggTransform;
    Engine::Ref<Engine::GameObject> coinGift;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> noPrizeText;

    // Shows the prize of `rank` (1..3 with coins; any other rank shows the empty egg) for the
    // match; onClose runs at the collect.
    Engine::Task<void> Show(std::string matchId, int coinCount, int rank, Engine::Action onClose);
    void OnCollect();
    void ResetScreen();
    bool IsShown() const { return shown_; }
    int Rank() const { return rank_; }
    int CoinCount() const { return coins_; }
    // Whether this showing flies the stored prize to the bar at the collect (its first showing).
    bool FliesPrize() const { return fliesPrize_; }

protected:
    void Awake() override;

private:
    std::string matchId_;
    int coins_ = 0;
    int rank_ = 0;
    bool shown_ = false;
    Engine::Action onClose_;
    Manager::BackAction collectAction_;
    Manager::InputHold backKeyHold_{"race prize"};
    bool fliesPrize_ = false;
};

}  // namespace NestQuest
