/*
 * Keeps the state of the streak and plays its screen. At start the stored gift end date decides
 * between Gift and DeActive. A level end in the Active state raises sequenceIndex and opens the
 * screen, which is first set to the previous step and then animated to the current one. Before the
 * last step the screen closes by itself; on the last one it stays up for the claim button. Input
 * is blocked under hold_ from the opening, and the hold is let go when the closing fade has ended.
 */
#include "game/screens/tutorial/SequenceFiveScreenController.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/home/HomeArt.h"

using Engine::PlayerPrefs;

namespace {

// Without a localization manager the key itself becomes the text, so a label is never left without
// one.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get())
        if (sound->swipeClip) Engine::AudioEngine::Instance().PlayOneShot(sound->swipeClip);
}

void PlayFx(const char* name) {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(name);
}

std::string StepText(int step, int total) { return std::to_string(step) + "/" + std::to_string(total); }

// The bar's fill and the plane's place after `steps` steps.
float PlaneX(int steps, int total) { return -300.f + 600.f * static_cast<float>(steps) / static_cast<float>(total); }

}  // namespace

std::string SequenceFiveScreenController::SequenceSliderText() const { return StepText(sequenceIndex, totalStepCount); }

// --- stored dates ---

std::string SequenceFiveScreenController::WriteDate(const Engine::DateTime& date) { return date.ToString("o"); }

Engine::DateTime SequenceFiveScreenController::ReadDate(std::string_view text) {
    if (text.empty()) return Engine::DateTime::MinValue();
    // ISO 8601 first; the culture forms of older builds are the tolerant parse's fallbacks.
    std::optional<Engine::DateTime> parsed = Engine::DateTime::TryParse(text);
    return parsed ? *parsed : Engine::DateTime::MinValue();
}

Engine::DateTime SequenceFiveScreenController::GetSequenceGiftEndDate() {
    return ReadDate(PlayerPrefs::GetString(DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY));
}

// This date is what the state checks and the countdown read, so it has to be stored before either
// can see a gift period.
void SequenceFiveScreenController::SetSequenceGiftEndDate(const Engine::DateTime& date) {
    PlayerPrefs::SetString(DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY, WriteDate(date));
}

Engine::DateTime SequenceFiveScreenController::GetSequenceDeactiveDurationStartDate() {
    return ReadDate(PlayerPrefs::GetString(DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY));
}

// Overwrites any earlier start date. It is written at an application start without a running gift,
// and HandleSequenceActive deletes the key when the last step is reached.
void SequenceFiveScreenController::SetSequenceDeactiveDurationStartDate() {
    const std::string now = WriteDate(Now());
    PlayerPrefs::SetString(DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY, now);
    Engine::Log::InfoF("saving  start date:{}", now);
}

// All comparisons with stored dates go through this clock, so that the gift check and the
// countdown agree. The engine's own clock is used only when there is no NtpDateTime instance.
Engine::DateTime SequenceFiveScreenController::Now() {
    NtpDateTime* clock = NtpDateTime::instance().Get();
    return clock ? clock->Now() : Engine::DateTime::Now();
}

// --- states ---

void SequenceFiveScreenController::Awake() {
    SingletonBehaviour::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The canvas is expected on the same object as the group. Its sorting order is remembered
        // because OpenRoutine raises it and CloseRoutine has to put it back.
        canvas_ = group->gameObject()->GetComponent<Engine::Canvas>();
        if (Engine::Canvas* c = canvas_.Get()) canvasSortingOrder_ = c->sortingOrder;
    }
}

void SequenceFiveScreenController::Start() { StartCoroutine(FirstFrame()); }

// Hides the screen first and settles the state one frame later; until then State keeps its initial
// value, DeActive.
Engine::Routine SequenceFiveScreenController::FirstFrame() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        // The controller's own object is left active even if it carries the group, since this
        // coroutine is still running on it.
        if (group->gameObject() != gameObject()) group->gameObject()->SetActive(false);
    }
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, kHiddenPanelY});
    if (Engine::Button* claim = claimButton.Get())
        claim->onClick.AddListener(Engine::Action::Named(this, "OnClickClaimButton", [this] { OnClickClaimButton(); }));
    co_await Engine::NextFrame{};
    SetSequenceStateOnApplicationStart();
}

// Progress within a streak is not stored, so each application start begins at step 0; only the
// gift's end date carries over. The end is exclusive: at exactly that moment the gift counts as
// over.
void SequenceFiveScreenController::SetSequenceStateOnApplicationStart() {
    sequenceIndex = 0;
    const Engine::DateTime end = GetSequenceGiftEndDate();
    const Engine::DateTime now = Now();
    if (end != Engine::DateTime::MinValue() && now < end) {
        State = SequenceFiveState::Gift;
        StartTimer();
        return;
    }
    SetSequenceDeactiveDurationStartDate();
    State = SequenceFiveState::DeActive;
}

// The gift check comes first, so a level finished during a gift period neither adds a step nor
// opens the screen. Otherwise only Active counts the level; a Gift state whose end has passed
// falls back to DeActive.
void SequenceFiveScreenController::CheckSequenceOnLevelEnd() {
    const Engine::DateTime end = GetSequenceGiftEndDate();
    if (end != Engine::DateTime::MinValue() && Now() < end) {
        State = SequenceFiveState::Gift;
        return;
    }
    if (State == SequenceFiveState::Active) {
        HandleSequenceActive();
        return;
    }
    State = SequenceFiveState::DeActive;
}

void SequenceFiveScreenController::HandleSequenceActive() {
    // Raised before the screen opens, since Prepare and OpenRoutine take sequenceIndex as the step
    // just reached. With five steps, the fifth level makes it 5 and removes the stored start date.
    ++sequenceIndex;
    if (sequenceIndex == totalStepCount && PlayerPrefs::HasKey(DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY))
        PlayerPrefs::DeleteKey(DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY);
    OpenScreen();
}

// Only one countdown runs at a time: a running one is stopped first, and the new one takes its
// length afresh from the stored end date, which also corrects any drift.
void SequenceFiveScreenController::StartTimer() {
    if (timerRunning_) StopCoroutine(timer_);
    // Set before the routine starts: with an end date already past the loop is skipped, and the
    // routine's own reset to false must be the last write.
    timerRunning_ = true;
    timer_ = StartCoroutine(GiftTimer((GetSequenceGiftEndDate() - Now()).TotalSeconds()));
}

// Counts in steps of one real second, so a scaled or stopped game time does not stretch the gift.
// A rest of 2.5 takes three waits (1.5, 0.5, -0.5) before the streak goes back to DeActive and
// step 0.
Engine::Routine SequenceFiveScreenController::GiftTimer(double remaining) {
    while (remaining > 0) {
        co_await Engine::WaitForSecondsRealtime{1};
        remaining -= 1;
        if (isPopUpActive)
            if (Engine::Text* text = popUpTimerText.Get())
                text->SetText(Util::Helpers::ToReadableString(Engine::TimeSpan::FromSeconds(remaining)));
    }
    State = SequenceFiveState::DeActive;
    sequenceIndex = 0;
    timerRunning_ = false;
}

// The countdown does not run in the background. On return it starts again from the stored end
// date, so the time away is taken off, and a gift that ended meanwhile is closed at once.
void SequenceFiveScreenController::OnApplicationPause(bool paused) {
    if (paused) {
        if (timerRunning_) StopCoroutine(timer_);
        timerRunning_ = false;
        return;
    }
    if (State == SequenceFiveState::Gift) StartTimer();
}

// --- the screen ---

void SequenceFiveScreenController::Prepare() {
    if (Engine::Text* info = infoText.Get()) {
        std::string text = sequenceIndex == totalStepCount ? Localized("cong") : Localized("streak_info");
        // The placeholder takes the number of steps still to go: after step 2 of 5 it becomes 3.
        // Only its first occurrence is replaced, and a text without it is shown as it is.
        if (const size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(totalStepCount - sequenceIndex));
        info->SetText(text);
    }
    // The screen opens on the step before, so that the player sees the last one being made. For
    // sequenceIndex 3 of 5 that is the text "2/5", a fill of 0.4 and the plane at x -300 + 240 =
    // -60, y 30. Needs sequenceIndex of at least 1 and totalStepCount above 0.
    const int before = sequenceIndex - 1;
    if (Engine::RectTransform* p = plane.Get()) p->SetAnchoredPosition({PlaneX(before, totalStepCount), before * 15.f});
    if (Engine::Text* step = sliderStepText.Get()) step->SetText(StepText(before, totalStepCount));
    if (Engine::Image* fill = sliderFiller.Get()) fill->fillAmount = static_cast<float>(before) / static_cast<float>(totalStepCount);
    if (Engine::Button* claim = claimButton.Get()) claim->gameObject()->SetActive(sequenceIndex == totalStepCount);
    if (Engine::GameObject* gift = parachute.Get()) gift->SetActive(false);
}

void SequenceFiveScreenController::OpenScreen() {
    // Blocked before anything is shown, so no tap or back key can cut into the animation.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->BlockInput(hold_);
    Prepare();
    StartCoroutine(OpenRoutine());
}

Engine::Routine SequenceFiveScreenController::OpenRoutine() {
    co_await Engine::WaitForSeconds{0.01f};
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // The object was switched off while hidden; it has to be active again before its fade and the
    // panel's slide can be seen.
    group->gameObject()->SetActive(true);
    PlaySwipe();
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    if (Engine::RectTransform* panel = innerPanel.Get())
        Engine::TweenAnchorPos(panel, {0, 0}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutBack);
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_500_ms};
    // The step: the bar fills one step while the plane moves to its next stop.
    PlayFx("SFX_UI_Seri5_Bar_Fill");
    if (Engine::Image* fill = sliderFiller.Get()) (void)Engine::TweenFillAmount(fill, SequenceSliderValue(), 1);
    if (Engine::RectTransform* p = plane.Get())
        Engine::TweenAnchorPos(p, {PlaneX(sequenceIndex, totalStepCount), sequenceIndex * 15.f}, 1).SetEase(Engine::Ease::Linear);
    // As long as the fill and the plane's flight, so the number changes when both arrive.
    co_await Engine::WaitForSeconds{1};
    PlayFx("SFX_UI_Seri5_Bar_Fill_Number");
    if (Engine::Text* step = sliderStepText.Get()) step->SetText(SequenceSliderText());
    // An earlier step has nothing to tap: the screen closes by itself, with input still blocked
    // until the fade in CloseRoutine is over.
    if (sequenceIndex < totalStepCount) {
        co_await Engine::WaitForSeconds{0.2f};
        CloseScreen();
        co_return;
    }
    // The fifth step: the parachute brings the gift, and the player claims it.
    if (Engine::GameObject* gift = parachute.Get()) gift->SetActive(true);
    PlayFx("SFX_UI_Seri5_Plane_Appear");
    co_await Engine::WaitForSeconds{2};
    // The claim button takes touches now; the back key waits for the claim.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->UnBlockInput(hold_);
        ui->DisableBackButton(hold_);
    }
}

void SequenceFiveScreenController::OnClickClaimButton() {
    if (Engine::Button* claim = claimButton.Get()) claim->SetInteractable(false);
    if (SoundManager* sound = SoundManager::instance().Get())
        if (sound->collectClip) Engine::AudioEngine::Instance().PlayOneShot(sound->collectClip);
    // The claim only starts the gift period; what the gift is belongs to the feature that
    // starts a streak.
    InitGiftState();
    CloseScreen();
}

void SequenceFiveScreenController::CloseScreen() {
    PlaySwipe();
    StartCoroutine(CloseRoutine());
}

// The fade waits one AnimTime_250_ms and lasts another, so it ends about when the panel's
// AnimTime_500_ms slide does and the panel is seen leaving.
Engine::Routine SequenceFiveScreenController::CloseRoutine() {
    co_await Engine::NextFrame{};
    if (Engine::RectTransform* panel = innerPanel.Get())
        Engine::TweenAnchorPos(panel, {0, kHiddenPanelY}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::InBack);
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // The fade can outlive the controller, so its end goes through a checked reference instead of
    // `this`.
    Engine::Ref<SequenceFiveScreenController> self(this);
    Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms)
        .SetDelay(GameConstants::AnimTime_250_ms)
        .SetEase(Engine::Ease::InQuart)
        .OnComplete([self] {
            SequenceFiveScreenController* streak = self.Get();
            if (!streak) return;
            if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->UnBlockInput(streak->hold_);
            // After the last step the hold also covers the back button, for which this class makes
            // no other release call.
            streak->hold_.ReleaseAll();
            if (Engine::Canvas* c = streak->canvas_.Get()) c->sortingOrder = streak->canvasSortingOrder_;
            if (Engine::CanvasGroup* g = streak->canvasGroup.Get()) g->gameObject()->SetActive(false);
        });
}

// --- content ---

void AddSequenceFiveScreenController(Engine::GameObject* object) {
    using Engine::GameObject;
    // The screen gets a root of its own, apart from `object`, so hiding it leaves the controller
    // active to run its coroutines and timer.
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("SequenceFiveCanvas");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 4;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 620}, {0, SequenceFiveScreenController::kHiddenPanelY});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    Engine::Text* info = Home::AddLabel(Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 140}, {0, -110}), "", 44,
                                        Home::Palette::TextOnLight);
    GameObject* bar = Home::Anchored("Slider", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 44}, {0, -20});
    bar->AddComponent<Engine::Image>()->color = Home::Palette::Muted;
    GameObject* fillObject = Home::Stretched("Fill", bar, {0, 0}, {0, 0});
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->color = Home::Palette::RowSelected;
    // fillAmount has an effect only on a Filled image; with the horizontal method it uncovers the
    // bar along its width.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // The bar is 640 wide and the plane is anchored to its middle, so its way from -300 to 300
    // stops 20 short of each end. Prepare sets the height for the step.
    GameObject* planeObject = Home::Anchored("Plane", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {-300, 60});
    planeObject->AddComponent<Engine::Image>()->sprite = Home::Art::Plane;
    Engine::Text* step = Home::AddLabel(Home::Anchored("Steps", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 70}, {0, -90}), "0/5",
                                        44, Home::Palette::TextOnLight);
    GameObject* gift = Home::Anchored("Parachute", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 160}, {0, 150});
    gift->AddComponent<Engine::Image>()->sprite = "Gifts/Parachute.svg";
    GameObject* claim = Home::Anchored("ClaimButton", panel, {0.5f, 0}, {0.5f, 0}, {420, 120}, {0, 90});
    auto* claimImage = claim->AddComponent<Engine::Image>();
    claimImage->sprite = Home::Art::Pill;
    claimImage->color = Home::Palette::PrimaryButton;
    auto* claimButton = claim->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", claim, {0, 0}, {0, 0}), Localized("tap_to_collect"), 44, Home::Palette::TextOnDark);

    // The references are handed over in the wiring callback because the controller's own Awake and
    // first frame already read them.
    ScreenManager::AddWired<SequenceFiveScreenController>(object, [&](SequenceFiveScreenController& controller) {
        controller.canvasGroup = group;
        controller.innerPanel = Home::RectOf(panel);
        controller.infoText = info;
        controller.sliderStepText = step;
        controller.sliderFiller = fill;
        controller.plane = Home::RectOf(planeObject);
        controller.claimButton = claimButton;
        controller.parachute = gift;
    });
}
