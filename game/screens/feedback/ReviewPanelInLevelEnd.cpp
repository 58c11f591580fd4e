/*
 * Asks on the level end whether the player liked the level and plays the answer as one tween
 * sequence. A like is animated, thanked and sent from here; a dislike opens the feedback screen,
 * which later calls back through OnCloseReviewPanel with the outcome. All the answer animations
 * share sequence_, so each new one kills the one before, and Init brings every animated part back
 * to its resting state. The question appears only once the feedback screen has its reasons loaded;
 * until then showing it just asks for a load. The heart burst at the end is a separate component,
 * started by a like.
 */
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/screens/feedback/FeedbackScreenManager.h"

#include <cmath>

namespace TarvoStudio::FeedbackSystem {
namespace {

constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Color kRed{1, 0, 0, 1};
// Angles of the hand's local rotation. The like hand goes from 0 to 15, on to -20 and back to 0;
// the dislike hand makes the same move mirrored.
constexpr float kLikeTilt = 15;
constexpr float kLikeSwing = -20;
constexpr float kDislikeTilt = -15;
constexpr float kDislikeSwing = 20;
// Height of the burst; Play doubles it sideways, so the hearts spread over an ellipse reaching 300
// across and 150 up and down from the centre.
constexpr float kBurstReach = 150;

FeedbackScreenManager* Screen() { return FeedbackScreenManager::instance().Get(); }

std::string Localized(const char* key) {
    const auto* texts = Manager::LocalizationManager::instance().Get();
    // Without a localization manager the key itself is shown, so the text is not blank.
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

void ReviewPanelInLevelEnd::Start() {
    if (Engine::Button* like = likeButton.Get()) like->onClick.AddListener(Engine::Action::Bind(this, &ReviewPanelInLevelEnd::OnClickLikeButton));
    if (Engine::Button* dislike = dontLikeButton.Get())
        dislike->onClick.AddListener(Engine::Action::Bind(this, &ReviewPanelInLevelEnd::OnClickDonLikeButton));
    HideScreen();
}

// The flag alone is not enough: it stays true when a parent such as the level end is switched off,
// so the hierarchy is asked as well.
bool ReviewPanelInLevelEnd::IsShown() const { return shown_ && gameObject()->ActiveInHierarchy(); }

void ReviewPanelInLevelEnd::Play(const std::string& clip) {
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(clip);
}

void ReviewPanelInLevelEnd::FadePanel(float alpha) {
    Engine::CanvasGroup* group = panelCanvasGroup.Get();
    if (!group) return;
    // A hidden panel takes no taps: its buttons would otherwise answer unseen.
    shown_ = alpha > 0;
    // Input follows the target alpha at once and does not wait for the fade: a panel fading out
    // stops answering immediately, one fading in can be tapped from the start.
    group->blocksRaycasts = shown_;
    group->interactable = shown_;
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, alpha, GameConstants::AnimTime_250_ms).SetLink(group);
}

void ReviewPanelInLevelEnd::HideScreen() { FadePanel(0); }

void ReviewPanelInLevelEnd::ShowScreen() {
    // The reset comes first even if the panel then stays hidden, so no thanks text or turned hand
    // from the last level is left for the next showing.
    Init();
    FeedbackScreenManager* screen = Screen();
    if (screen && screen->FeedbackOptionsInitialized) {
        FadePanel(1);
    } else if (screen) {
        // Hidden at this level end while the reasons load; the next one shows it.
        screen->InitFeedbackOptions();
    }
}

// Builds the showing as a sequence for the caller to place in its own animation, where ShowScreen
// starts the fade itself.
Engine::Sequence ReviewPanelInLevelEnd::Show() {
    Engine::Ref<ReviewPanelInLevelEnd> self(this);
    Engine::Sequence show = Engine::Sequence::Create();
    // The reset is a callback, so it happens when the sequence reaches it and not when it is
    // built. The reference covers a panel destroyed in between.
    show.AppendCallback([self] {
        if (ReviewPanelInLevelEnd* panel = self.Get()) panel->Init();
    });
    FeedbackScreenManager* screen = Screen();
    if (screen && screen->FeedbackOptionsInitialized) {
        if (Engine::CanvasGroup* group = panelCanvasGroup.Get()) {
            // Set while building, not when the fade plays, so IsShown can be true before the panel
            // is visible.
            group->blocksRaycasts = group->interactable = shown_ = true;
            show.Append(Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms));
        }
    } else if (screen) {
        screen->InitFeedbackOptions();
    }
    show.SetLink(this);
    return show;
}

void ReviewPanelInLevelEnd::Init() {
    // Goes first: a sequence still running would write its own values over the ones set below.
    sequence_.Kill();
    SetButtonsEnabled(true);
    if (Engine::CanvasGroup* asking = askingPanelCanvasGroup.Get()) {
        Engine::TweenManager::Kill(asking);
        asking->alpha = 1;
    }
    if (Engine::CanvasGroup* thanks = thanksPanelCanvasGroup.Get()) {
        Engine::TweenManager::Kill(thanks);
        thanks->alpha = 0;
    }
    if (Engine::Text* text = thanksPanelText.Get()) {
        Engine::TweenManager::Kill(text);
        text->SetText("");
    }
    for (Engine::Image* hand : {likeButtonHand.Get(), dontLikeButtonHand.Get()}) {
        // Either hand may be missing in the scene; the other one is still reset.
        if (!hand) continue;
        Engine::TweenManager::Kill(hand->transform());
        hand->transform()->localRotationZ = 0;
    }
    if (Engine::Image* heart = likeButtonHeart.Get()) {
        Engine::TweenManager::Kill(heart);
        // The colour tween runs on the image and the scale tween on its transform. They are
        // separate targets, so each needs its own Kill.
        Engine::TweenManager::Kill(heart->transform());
        heart->color = kWhite;
        heart->transform()->localScale = {1, 1, 1};
    }
}

// Both buttons go off together at a tap on either, so a level gets one answer per showing; Init
// switches them on again.
void ReviewPanelInLevelEnd::SetButtonsEnabled(bool enabled) {
    if (Engine::Button* like = likeButton.Get()) like->SetInteractable(enabled);
    if (Engine::Button* dislike = dontLikeButton.Get()) dislike->SetInteractable(enabled);
}

// Adds the shared ending: the question fades out, the thanks panel fades in, the optional callback
// runs and the text is typed. A missing part only drops its own step. The text is looked up while
// building, so a language change during the animation does not alter it.
void ReviewPanelInLevelEnd::AppendThanks(Engine::Sequence& sequence, const char* key, std::function<void()> beforeTyping) {
    if (Engine::CanvasGroup* asking = askingPanelCanvasGroup.Get())
        sequence.Append(Engine::TweenFade(asking, 0, GameConstants::AnimTime_200_ms));
    if (Engine::CanvasGroup* thanks = thanksPanelCanvasGroup.Get())
        sequence.Append(Engine::TweenFade(thanks, 1, GameConstants::AnimTime_100_ms));
    if (beforeTyping) sequence.AppendCallback(std::move(beforeTyping));
    if (Engine::Text* text = thanksPanelText.Get())
        sequence.Append(Engine::TweenText(text, Localized(key), GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::Linear));
}

void ReviewPanelInLevelEnd::OnClickLikeButton() {
    Engine::Log::Info(kLikeLog);
    SetButtonsEnabled(false);
    Engine::Image* heart = likeButtonHeart.Get();
    Engine::Image* hand = likeButtonHand.Get();
    if (heart) {
        // The heart starts at scale 0 and white, so that the tweens below can let it grow and turn
        // red during the swing.
        heart->transform()->localScale = {0, 0, 0};
        heart->color = kWhite;
    }
    Engine::Ref<ReviewPanelInLevelEnd> self(this);
    // The clip names are copied because the callbacks run later; holding the strings themselves,
    // they need nothing from the panel.
    const std::string click = ClickGenericSound, movement = LikeMovementSound, typing = LikeTypingSound;
    // The answer names the level as it is at the tap: a Next pressed during the animation
    // moves the counter on before the answer goes.
    FeedbackScreenManager* screen = Screen();
    const std::string payload = screen ? screen->GetSerializeResponse(true) : std::string();
    sequence_.Kill();
    sequence_ = Engine::Sequence::Create();
    sequence_.AppendCallback([click, movement] {
        Play(click);
        Play(movement);
    });
    if (hand) {
        Engine::Transform* t = hand->transform();
        sequence_.Append(Engine::TweenLocalRotate(t, kLikeTilt, GameConstants::AnimTime_200_ms).SetEase(Engine::Ease::OutExpo));
        sequence_.Append(Engine::TweenLocalRotate(t, kLikeSwing, GameConstants::AnimTime_250_ms).SetEase(Engine::Ease::Linear));
        if (heart) {
            // Join ties these to the swing appended just before, so the heart grows during the 250
            // ms swing and is already red after 100 ms. Another Append placed in between would
            // shift both to that step.
            sequence_.Join(Engine::TweenColor(heart, kRed, GameConstants::AnimTime_100_ms));
            sequence_.Join(Engine::TweenScale(heart->transform(), 1.0f, GameConstants::AnimTime_250_ms));
        }
        sequence_.Append(Engine::TweenLocalRotate(t, 0, GameConstants::AnimTime_250_ms).SetEase(Engine::Ease::OutBack));
    }
    sequence_.AppendInterval(GameConstants::AnimTime_500_ms);
    AppendThanks(sequence_, kPositiveKey, [typing] { Play(typing); });
    // The burst and the sending come after the typed text. The panel and the screen are looked up
    // only now, since either may have gone during the animation.
    sequence_.AppendCallback([self, payload] {
        ReviewPanelInLevelEnd* panel = self.Get();
        if (!panel) return;
        if (ThanksBurst* burst = panel->thanksUIParticle.Get()) burst->Play();
        if (FeedbackScreenManager* screen = Screen()) screen->SendFeedbackWithLike(payload);
    });
    sequence_.SetLink(this);
}

void ReviewPanelInLevelEnd::OnClickDonLikeButton() {
    SetButtonsEnabled(false);
    const std::string click = ClickGenericSound, dislike = DislikeSound;
    sequence_.Kill();
    sequence_ = Engine::Sequence::Create();
    sequence_.AppendCallback([click, dislike] {
        Play(click);
        Play(dislike);
    });
    Engine::Image* hand = dontLikeButtonHand.Get();
    if (hand) {
        Engine::Transform* t = hand->transform();
        sequence_.Append(Engine::TweenLocalRotate(t, kDislikeTilt, GameConstants::AnimTime_200_ms).SetEase(Engine::Ease::OutExpo));
        sequence_.Append(Engine::TweenLocalRotate(t, kDislikeSwing, GameConstants::AnimTime_250_ms).SetEase(Engine::Ease::Linear));
    }
    // The screen opens after the swing, and the hand turns back to 0 while the screen is coming
    // up. The callback also runs when there is no hand, so a dislike still opens the screen.
    sequence_.AppendCallback([] {
        if (FeedbackScreenManager* screen = Screen()) screen->OpenScreen();
    });
    if (hand)
        sequence_.Append(Engine::TweenLocalRotate(hand->transform(), 0, GameConstants::AnimTime_250_ms).SetEase(Engine::Ease::OutBack));
    sequence_.SetLink(this);
}

void ReviewPanelInLevelEnd::OnCloseReviewPanel(bool withFeedback) {
    if (!withFeedback) {
        // Nothing was given, so the question returns; Init inside this call switches the buttons
        // on again and the player can still answer.
        ShowScreen();
        return;
    }
    // Ends the dislike animation if it is still running before the thanks take over the same
    // panels.
    sequence_.Kill();
    sequence_ = Engine::Sequence::Create();
    sequence_.AppendInterval(GameConstants::AnimTime_500_ms);
    // Passes no callback, so this text is typed without the sound a like has. Nothing is sent
    // here, because Submit has already started the request. The buttons stay off until the next
    // Init.
    AppendThanks(sequence_, kNegativeKey);
    sequence_.SetLink(this);
}

// --- the hearts ---

void ThanksBurst::Play() {
    ++plays_;
    // Spreads the hearts evenly over a full turn. With an empty list the divisor is 1, which
    // avoids a division by zero, and the loop does not run.
    const float step = 2 * 3.14159265f / static_cast<float>(hearts.empty() ? 1 : hearts.size());
    for (size_t i = 0; i < hearts.size(); ++i) {
        Engine::Image* heart = hearts[i].Get();
        // The angle depends on the index, so a missing heart leaves a gap in the ring and the
        // others keep their places.
        if (!heart) continue;
        auto* rect = static_cast<Engine::RectTransform*>(heart->transform());
        // Move and scale run on the rect, the fade on the image. Both are stopped, so a second
        // burst during the first starts cleanly from the centre.
        Engine::TweenManager::Kill(rect);
        Engine::TweenManager::Kill(heart);
        rect->SetAnchoredPosition({0, 0});
        rect->localScale = {0.4f, 0.4f, 1};
        Engine::Color c = heart->color;
        // Only alpha goes back to 1, since the last burst faded it to 0; the heart keeps its own
        // colour.
        c.a = 1;
        heart->color = c;
        // With four hearts the step is about 1.571: heart 0 flies to (300, 0), heart 1 to about
        // (0, 150), heart 2 to about (-300, 0) and heart 3 to about (0, -150). Moving, growing and
        // fading all take kSeconds, so each heart vanishes as it arrives.
        const float angle = step * static_cast<float>(i);
        (void)Engine::TweenAnchorPos(rect, {kBurstReach * 2 * std::cos(angle), kBurstReach * std::sin(angle)}, kSeconds)
            .SetEase(Engine::Ease::OutQuad)
            .SetLink(rect);
        (void)Engine::TweenScale(rect, 1.0f, kSeconds).SetLink(rect);
        (void)Engine::TweenFade(heart, 0, kSeconds).SetEase(Engine::Ease::InQuad).SetLink(heart);
    }
}

}  // namespace TarvoStudio::FeedbackSystem
