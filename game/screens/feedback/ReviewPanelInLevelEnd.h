#pragma once
// The small panel on the level-end screen that asks whether the player liked the level: a like
// button (a hand with a heart) and a dislike button (a hand). A like plays its little dance,
// thanks the player and sends the like; a dislike opens the feedback screen, after which the
// panel thanks the player (an answer was sent) or asks again (the screen was cancelled). The
// level end hides it as it opens and shows it once its buttons are up; it shows only once the
// reasons have been loaded from the game server.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace TarvoStudio::FeedbackSystem {

class ThanksBurst;

class ReviewPanelInLevelEnd : public Engine::Behaviour {
public:
    static constexpr const char* kPositiveKey = "feedback_popup_response_positive";
    static constexpr const char* kNegativeKey = "feedback_popup_response_negative";
    static constexpr const char* kLikeLog = "OnClickLikeButton.....";

    Engine::Ref<Engine::CanvasGroup> panelCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> askingPanelCanvasGroup;
    Engine::Ref<Engine::Button> likeButton;
    Engine::Ref<Engine::Image> likeButtonHeart;
    Engine::Ref<Engine::Image> likeButtonHand;
    Engine::Ref<Engine::Button> dontLikeButton;
    Engine::Ref<Engine::Image> dontLikeButtonHand;
    Engine::Ref<Engine::CanvasGroup> thanksPanelCanvasGroup;
    Engine::Ref<Engine::Text> thanksPanelText;
    Engine::Ref<ThanksBurst> thanksUIParticle;
    // Clip names under "Sounds/".
    std::string ClickGenericSound = "UI_Generic_Click";
    std::string LikeMovementSound = "UI_Swipe";
    std::string LikeTypingSound = "UI_Collect";
    std::string DislikeSound = "UI_Swipe";

    void ShowScreen();
    void HideScreen();
    void OnCloseReviewPanel(bool withFeedback);
    void Init();
    Engine::Sequence Show();
    void OnClickLikeButton();
    void OnClickDonLikeButton();

    // Whether the panel is up (faded in, taking taps, on a level-end screen that is open).
    bool IsShown() const;

protected:
    void Start() override;

private:
    void FadePanel(float alpha);
    void SetButtonsEnabled(bool enabled);
    void AppendThanks(Engine::Sequence& sequence, const char* key, std::function<void()> beforeTyping = {});
    static void Play(const std::string& clip);

    bool shown_ = false;
    Engine::Sequence sequence_;
};

// The burst of little hearts round the thanks line.
class ThanksBurst : public Engine::Behaviour {
public:
    static constexpr int kHearts = 8;
    static constexpr float kSeconds = 0.7f;
    std::vector<Engine::Ref<Engine::Image>> hearts;

    void Play();
    int Plays() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace TarvoStudio::FeedbackSystem
