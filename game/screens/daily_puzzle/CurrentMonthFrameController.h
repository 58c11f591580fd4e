#pragma once
// The running month's frame that closes the profile's artwork list: the month's artwork under
// its 35 covers, the covers of solved days and of the extra pieces lifted (all of them once the
// month's artwork is collected), the month's name with its year, and a button that goes to the
// daily puzzle screen.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/system/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DailyPuzzle {

class CurrentMonthFrameController : public Engine::Behaviour {
public:
    static constexpr const char* kOpenLog = "daily puzzle ekrani ac";
    static constexpr const char* kPlayEvent = "c_profile_play_dailypuzzle_from_artwork";
    static constexpr float kOpenDelaySeconds = 0.1f;

    // The profile screen around the frame; an unset hook is skipped.
    struct Hooks {
        // ProfileScreenManager.CloseScreenForDailyPuzzle, and BackToMainProfileScreen off the back stack.
        std::function<void()> closeProfileForDailyPuzzle;
    };
    static Hooks& Services();

    std::vector<Engine::Ref<Engine::GameObject>> puzzlePieces;
    Engine::Ref<Engine::Button> playDailyButton;
    Engine::Ref<Engine::Text> monthText;
    Engine::Ref<Engine::Image> artBgImage;

    // Lays the frame out for the network clock's month; `isFullSolved` when its artwork is
    // already collected.
    Engine::Task<void> Init(bool isFullSolved);
    void ReleaseSprite();
    static std::vector<int> GetRandomPuzzlePieces(Engine::DateTime dateTime);
    void OnClickPlayDailyButton();

    const std::optional<std::string>& SpriteHandle() const { return sprite_; }

protected:
    void Awake() override;

private:
    std::optional<std::string> sprite_;
};

// Makes the frame (artwork, covers, month, play button) under `parent`.
CurrentMonthFrameController* CreateCurrentMonthFrame(Engine::GameObject* parent);

}  // namespace DailyPuzzle
