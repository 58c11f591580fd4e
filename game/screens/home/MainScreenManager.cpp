/*
 * Runs the home screen: picks what the player sees at launch, fades home in and out around other
 * screens, and keeps its daily-puzzle calendar and tutorials. Showing first refreshes the contents
 * and the seasonal background through InitMenu, then activates and fades the canvas. The flag
 * shown_ ties showing and hiding together: it changes before a fade starts, and the end of a
 * hiding fade checks it, so a late callback cannot switch off a screen that has been shown again.
 * Button slides and the puzzle and wheel features go through replaceable hooks, some with a
 * fallback here.
 */
#include "game/screens/home/MainScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/level/GameManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/routines/WaitAndDoUtil.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/home/PlayButton.h"

#include <exception>

namespace Manager {
namespace {

using Engine::GameObject;
using Lexora::FirebaseRemoteConfigController;

// Without game data the count is 0, which DecideStart treats as a new player.
int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}

void UnBlockInput(Manager::InputHold& hold) {
    if (UIManager* ui = UIManager::instance().Get()) ui->UnBlockInput(hold);
}

// Without a localization manager the key itself is returned, so a caller still has text to show.
std::string Localized(const std::string& key) {
    LocalizationManager* texts = LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

}  // namespace

MainScreenManager::Services& MainScreenManager::Hooks() {
    // One set shared by all callers, created on first use. A slot may be empty, so it is tested
    // before it is called.
    static Services services;
    return services;
}

MainScreenManager::StartRoute MainScreenManager::DecideStart(bool languageSet, int completedLevels) {
    // The language comes before progress: a player with 40 levels but no language still gets the
    // language screen. With a language set, 0 levels lead to the first level and 1 or more to
    // home.
    if (!languageSet) return StartRoute::LanguageSelection;
    return completedLevels < 1 ? StartRoute::FirstLevel : StartRoute::HomeScreen;
}

bool MainScreenManager::QueueWheelAtStart(bool remoteAllows, bool connected, bool canSpin) {
    return remoteAllows && connected && canSpin;
}

void MainScreenManager::Awake() {
    SingletonBehaviour::Awake();
    if (!canvasGroup) {
        Engine::CanvasGroup* own = GetComponent<Engine::CanvasGroup>();
        canvasGroup = own ? own : gameObject()->AddComponent<Engine::CanvasGroup>();
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        canvas_ = group->gameObject()->GetComponent<Engine::Canvas>();
        // Read before the start raises the order to TopOrder; the first-level route and
        // CloseScreen_CR put this value back.
        if (Engine::Canvas* c = canvas_.Get()) canvasSortingOrder_ = c->sortingOrder;
        // Home stays transparent until the start has chosen a route, so it does not flash up
        // before the language screen or the first level.
        group->alpha = 0;
    }
    // Done this early because the first-level route switches off backgroundObject without going
    // through InitMenu.
    ApplyTheme();
    if (GameObject* sparkle = dailyPuzzleButtonParticleImage.Get()) sparkle->SetActive(false);
    // The hook is looked up at the click, so one installed after Awake still works.
    if (Engine::Button* daily = dailyPuzzleButton.Get())
        daily->onClick.AddListener(Engine::Action::Named(this, "OpenScreenFromMainButton", [] {
            if (const auto& open = Hooks().openDailyPuzzleScreen) open();
        }));
    // Until the locale is ready the title is faded out; the handler subscribed in OnEnable brings
    // it in later.
    if (Engine::Graphic* title = GameTitle.Get())
        (void)Engine::TweenFade(title, LanguageDetectController::IsLocaleReady() ? 1.f : 0.f, 0.1f);
}

void MainScreenManager::OnEnable() {
    Engine::Ref<MainScreenManager> self(this);
    localeToken_ = LanguageDetectController::LocaleIsReady().Subscribe([self] {
        if (MainScreenManager* home = self.Get())
            if (Engine::Graphic* title = home->GameTitle.Get()) (void)Engine::TweenFade(title, 1, GameConstants::AnimTime_250_ms);
    });
}

void MainScreenManager::OnDisable() { localeToken_ = {}; }

void MainScreenManager::Start() {
    // Only the full home screen runs the start; a bare manager (tests) only waits.
    if (playButton) Engine::Tasks::Forget(StartFlow());
}

// An error anywhere in the start is logged and the input block released, so the player is
// never left on a screen that does not answer.
Engine::Task<void> MainScreenManager::StartFlow() {
    // The waits below can outlast this object, so the code after them and the close callback test
    // this reference before using home.
    Engine::Ref<MainScreenManager> self(this);
    const bool languageSet = LanguageDetectController::IsLanguageSet();
    Engine::Log::InfoF(kLangSetLog, languageSet ? "True" : "False");
    try {
        if (languageSet) {
            co_await ShowScreenAtApplicationStart();
            co_return;
        }
        LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
        if (!layouts) throw std::runtime_error("no layout screen manager");
        // Closing the language screen resumes the start. The callback launches a separate task,
        // which the try block here does not cover.
        Engine::Action onClose = Engine::Action::Named(this, "ShowScreenAtApplicationStart", [self] {
            if (MainScreenManager* home = self.Get()) Engine::Tasks::Forget(home->ShowScreenAtApplicationStart());
        });
        // When the screen opens, the start goes on from onClose; continuing here as well would run
        // it twice.
        const bool opened = co_await layouts->OpenScreen(MenuType::SelectLanguageScreen, onClose);
        // Without the language screen the player still gets into the game.
        if (!opened && self) co_await self->ShowScreenAtApplicationStart();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kStartErrorLog, e.what());
        UnBlockInput(inputHold_);
    }
}

Engine::Task<void> MainScreenManager::ShowScreenAtApplicationStart() {
    // Has its own handler because the language screen's callback runs this as a forgotten task,
    // with no caller to receive an exception.
    try {
        co_await ShowScreenAtApplicationStartBody();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kStartErrorLog, e.what());
        UnBlockInput(inputHold_);
    }
}

Engine::Task<void> MainScreenManager::ShowScreenAtApplicationStartBody() {
    Engine::Ref<MainScreenManager> self(this);
    // The language question is settled by the time this runs, hence the fixed true: the outcome is
    // either the first level or home.
    if (DecideStart(true, CompletedLevels()) == StartRoute::FirstLevel) {
        if (GameObject* background = backgroundObject.Get()) background->SetActive(false);
        // Home is fully put away, with background off, order restored and flags set, before the
        // game screen opens.
        SetCanvasOrder(canvasSortingOrder_);
        SetActive(false);
        shown_ = false;
        startDone_ = true;
        if (GameManager* game = GameManager::instance().Get()) game->OpenGamePlayAndStartGame();
        co_return;
    }
    // Comes before the background is activated, because it may replace backgroundObject with
    // another season's object.
    InitMenu();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    SetCanvasOrder(GameConstants::TopOrder);
    SetActive(true);
    if (GameObject* background = backgroundObject.Get()) background->SetActive(true);
    shown_ = true;

    Util::InternetConnectionChecker* checker = Util::InternetConnectionChecker::instance().Get();
    // Outside a level the test passes whether or not the probe has answered yet.
    const bool connected = !checker || checker->HasInternetConnectionForGameplay();
    // Without the hook the answer is no, so no wheel is queued.
    const bool canSpin = Hooks().canSpin && Hooks().canSpin();
    // Queued before the wait below, so that the queue is not found empty afterwards and the wheel
    // comes ahead of the home buttons.
    if (QueueWheelAtStart(FirebaseRemoteConfigController::spin_wheel_open_on_game_start().Value(), connected, canSpin)) {
        if (Hooks().enqueueSpinWheel) Hooks().enqueueSpinWheel();
        else EnqueueSpinWheel();
    }

    // Popups that are queued during this wait still count in the emptiness test after it. The
    // delay runs on real time, not game time.
    co_await Engine::Tasks::Delay(kPopupWaitMs, Engine::DelayType::Realtime);
    // Home may have been destroyed during the wait; its members must not be touched then.
    if (!self) co_return;
    MainScreenController* queue = MainScreenController::instance().Get();
    startDone_ = true;
    // With nothing to pop up, the buttons come in and input is released at once. Otherwise the
    // popup queue runs first and this method slides in no buttons.
    if (!queue || queue->IsPopupQueueEmpty()) {
        if (Engine::RectTransform* score = scoreContainer.Get()) score->localScale = {1, 1, 1};
        ShowMainScreenButtons(true);
        ShowOtherButtons();
        UnBlockInput(inputHold_);
        co_return;
    }
    co_await queue->ShowPopUpsAsync();
}

// The daily wheel on the home popup queue; a wheel that cannot open lets the queue go on.
void MainScreenManager::EnqueueSpinWheel() {
    MainScreenController* queue = MainScreenController::instance().Get();
    if (!queue) return;
    // The function looks up the layout manager when the queue runs it, not now. Its result tells
    // the queue whether the wheel opened, and false covers a missing manager too.
    queue->EnqueuePopup(
        []() -> Engine::Task<bool> {
            LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
            if (!layouts) return Engine::Tasks::FromResult(false);
            // The queue learns through this callback that the wheel was closed.
            Engine::Action onClose = Engine::Action::Named(layouts, "OnPopupClosed", [] {
                if (MainScreenController* q = MainScreenController::instance().Get()) q->OnPopupClosed();
            });
            return layouts->OpenScreen(MenuType::SpinWheelScreen, onClose);
        },
        MenuType::SpinWheelScreen);
}

void MainScreenManager::SetCanvasOrder(int order) {
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = order;
}

void MainScreenManager::SetActive(bool active) {
    // When the group sits on this manager's own object, as it does after the fallback in Awake,
    // deactivating it would switch off the manager itself. Visibility then rests on the group's
    // alpha and input flags.
    if (Engine::CanvasGroup* group = canvasGroup.Get(); group && group->gameObject() != gameObject())
        group->gameObject()->SetActive(active);
}

void MainScreenManager::InitMenu() {
    // Repeated on each refresh, so a season that changed while the game was running shows up at
    // the next return to home.
    ApplyTheme();
    if (Engine::Text* text = scoreText.Get()) {
        GameDataController* data = GameDataController::instance().Get();
        text->SetText(std::to_string(data ? data->Score : 0));
    }
    if (Booster::PlayButton* play = playButton.Get()) play->SetPlayButton();
    // Shrunk to nothing until ShowDailyPuzzleButton grows it back; below the required level it
    // stays that way.
    if (Engine::Button* daily = dailyPuzzleButton.Get()) daily->transform()->localScale = {0, 0, 1};
    if (Engine::RectTransform* score = scoreContainer.Get()) score->localScale = {1, 1, 1};
    SetDailyPuzzleCalender();
    if (ScreenManager::ButtonsScreenManager* buttons = ScreenManager::ButtonsScreenManager::instance().Get())
        buttons->ShowShopButtons();
}

void MainScreenManager::ShowOtherButtons() {
    if (Booster::PlayButton* play = playButton.Get()) play->Show();
    ShowDailyPuzzleButton(false);
}

void MainScreenManager::ShowMainScreenButtons(bool fromAppStart) {
    // Through the button layer, which slides these buttons back (SlideHomeButtons) and tells
    // the event and offer buttons.
    if (const auto& show = Hooks().showMainScreenButtons) {
        show(fromAppStart);
        return;
    }
    SlideHomeButtons(true);
}

void MainScreenManager::HideMainScreenButtons() {
    if (const auto& hide = Hooks().hideMainScreenButtons) {
        hide();
        return;
    }
    SlideHomeButtons(false);
}

void MainScreenManager::SlideHomeButtons(bool shown) {
    if (!shown) {
        if (Booster::ProfileButton* profile = profileButton.Get()) profile->Hide();
        if (Booster::LeaderboardButton* leaderboard = leaderboardButton.Get()) leaderboard->Hide();
        if (Booster::SpinButtonMainScreen* spin = spinButtonMainScreen.Get()) spin->Hide();
        if (DailyRewarded::MainScreenRewardedButton* rewarded = mainScreenRewardedButton.Get()) rewarded->Hide();
        return;
    }
    if (Booster::ProfileButton* profile = profileButton.Get()) profile->Show();
    if (Booster::LeaderboardButton* leaderboard = leaderboardButton.Get()) leaderboard->Show();
    if (Booster::SpinButtonMainScreen* spin = spinButtonMainScreen.Get()) spin->Show();
    UIManager* ui = UIManager::instance().Get();
    // The rewarded button returns only while the main menu is active, unlike the three above it.
    // Without a UI manager the menu counts as active.
    if (ui && !ui->IsMainMenuActive()) return;
    if (DailyRewarded::MainScreenRewardedButton* rewarded = mainScreenRewardedButton.Get()) rewarded->Show();
}

Engine::Tween MainScreenManager::FadeCanvas(float alpha, float duration) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Callers get an empty tween when there is no group to fade.
    if (!group) return {};
    // A new fade replaces one still running.
    Engine::TweenManager::Kill(group);
    return Engine::TweenFade(group, alpha, duration);
}

void MainScreenManager::ShowBackground(float fadeSeconds) {
    // Activated before the fade, which runs from the picture's present alpha; a picture that is
    // already opaque shows no change.
    if (GameObject* background = backgroundObject.Get()) background->SetActive(true);
    if (Engine::Image* picture = backgroundsSpriteRenderer.Get()) {
        Engine::TweenManager::Kill(picture);
        (void)Engine::TweenFade(picture, 1, fadeSeconds);
    }
}

void MainScreenManager::HideScreen() {
    ++hideCount_;
    // Set before the fade begins, so its completion can tell whether home was shown again in the
    // meantime.
    shown_ = false;
    HideMainScreenButtons();
    Engine::Ref<MainScreenManager> self(this);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Input is cut at once, so a tap during the fade does not reach a button. The background
        // object stays active here, while CloseScreen_CR switches it off.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    FadeCanvas(0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        MainScreenManager* home = self.Get();
        // A show during the fade sets shown_ again, and deactivating now would blank the new
        // screen.
        if (!home || home->shown_) return;
        home->SetActive(false);
    });
}

// First half of both ways of showing home. The caller must run FinishShowing when the returned
// fade ends, since input and the buttons come back there.
Engine::Tween MainScreenManager::BeginShowing(float backgroundSeconds) {
    Engine::Log::Info(kShowingScreenLog);
    ++showCount_;
    shown_ = true;
    MyAdManager::HideBanner();
    // Must precede ShowBackground, which uses the object and picture this call refreshes.
    InitMenu();
    SetActive(true);
    ShowBackground(backgroundSeconds);
    return FadeCanvas(1, GameConstants::AnimTime_250_ms);
}

void MainScreenManager::FinishShowing() {
    // Reached after the canvas fade, so the buttons slide in over a visible screen and take no
    // taps before that.
    ShowOtherButtons();
    ShowMainScreenButtons(false);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    SetActive(true);
}

void MainScreenManager::ShowScreen() {
    Engine::Ref<MainScreenManager> self(this);
    // The background fades for AnimTime_500_ms and the canvas for AnimTime_250_ms, so the buttons
    // arrive while the picture is still fading in.
    BeginShowing(GameConstants::AnimTime_500_ms).OnComplete([self] {
        if (MainScreenManager* home = self.Get()) home->FinishShowing();
    });
}

Engine::Task<void> MainScreenManager::ShowScreenAsync() {
    Engine::Ref<MainScreenManager> self(this);
    Engine::Tween fade = BeginShowing(GameConstants::AnimTime_250_ms);
    // Does the work of ShowScreen for callers that need to wait: the task ends after
    // FinishShowing. Here the background and canvas fades have equal length.
    co_await Engine::AwaitCompletion(fade);
    if (!self) co_return;
    FinishShowing();
}

void MainScreenManager::OpenScreen() {
    if (UIManager* ui = UIManager::instance().Get()) ui->ClearAllNavigationStacks();
    // The contents are refreshed at once, but the canvas is activated a frame later, in
    // OpenRoutine.
    InitMenu();
    StartCoroutine(OpenRoutine());
    MyAdManager::HideBanner();
}

Engine::Routine MainScreenManager::OpenRoutine() {
    co_await Engine::NextFrame{};
    // One below the order used at launch.
    SetCanvasOrder(GameConstants::TopOrder - 1);
    SetActive(true);
    shown_ = true;
    // Unlike FinishShowing, this enables input before the fade has run, and the buttons start
    // moving along with it.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Made transparent first, so the background fades in from nothing even if it was left opaque.
    if (Engine::Image* picture = backgroundsSpriteRenderer.Get()) picture->color = {1, 1, 1, 0};
    ShowBackground(GameConstants::AnimTime_500_ms);
    (void)FadeCanvas(1, GameConstants::AnimTime_500_ms);
    ShowMainScreenButtons(false);
    ShowOtherButtons();
    co_await Engine::WaitForSeconds{1};
}

void MainScreenManager::CloseScreen() { StartCoroutine(CloseScreen_CR()); }

Engine::Routine MainScreenManager::CloseScreen_CR() {
    // The buttons start leaving a frame before the canvas begins to fade.
    HideMainScreenButtons();
    co_await Engine::NextFrame{};
    shown_ = false;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    Engine::Ref<MainScreenManager> self(this);
    FadeCanvas(0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        MainScreenManager* home = self.Get();
        if (!home || home->shown_) return;
        // A full close also takes the background away and returns the canvas to the order saved in
        // Awake.
        if (GameObject* background = home->backgroundObject.Get()) background->SetActive(false);
        home->SetCanvasOrder(home->canvasSortingOrder_);
        home->SetActive(false);
    });
}

// --- the daily-puzzle button and its tutorial ---

void MainScreenManager::ShowDailyPuzzleButton(bool) {
    Engine::Button* daily = dailyPuzzleButton.Get();
    if (!daily) return;
    const int level = CompletedLevels();
    const int showLevel = FirebaseRemoteConfigController::daily_puzzle_show_level().Value();
    // Below the remotely set level the button keeps the zero scale from InitMenu.
    if (level < showLevel) return;
    // The tutorial runs once, and after the leaderboard's. Until that one has been shown, the
    // button simply grows in and the daily tutorial is left for a later showing.
    if (Engine::PlayerPrefs::GetInt(DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY, 0) == 0 &&
        Booster::LeaderboardButton::LeaderboardTutorialShowed()) {
        RunDailyPuzzleTutorial();
        return;
    }
    (void)Engine::TweenScale(daily->transform(), 1.f, GameConstants::AnimTime_300_ms);
}

void MainScreenManager::RunDailyPuzzleTutorial() {
    // Blocks taps during the one-second wait; the callback below releases the same hold.
    if (UIManager* ui = UIManager::instance().Get()) ui->BlockInput(inputHold_);
    // Stored before the wait: a screen that covers the home screen meanwhile loses it for good.
    Engine::PlayerPrefs::SetInt(DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::Ref<MainScreenManager> self(this);
    // Run on the shared coroutine manager, not on this object. The button starts growing
    // AnimTime_500_ms after the one-second wait, and the sparkle and tutorial follow once it has
    // reached full size.
    WaitAndDoUtil::WaitAndDo(Tarvo::Utilities::CoroutineManager::Instance(), 1.0f, [self] {
        MainScreenManager* home = self.Get();
        UIManager* ui = UIManager::instance().Get();
        // Another screen may have covered home during the wait; the tutorial is then skipped.
        if (home && ui && ui->ActiveMenu() == MenuType::MainMenu) {
            if (const auto& backdrop = Booster::HomeServices().activateTutorialPanel) backdrop();
            if (Engine::Button* daily = home->dailyPuzzleButton.Get()) {
                Engine::TweenScale(daily->transform(), 1.f, GameConstants::AnimTime_300_ms)
                    .SetDelay(GameConstants::AnimTime_500_ms)
                    .OnComplete([self] {
                        MainScreenManager* h = self.Get();
                        // Home is looked up again because the delay and the growth leave time for
                        // it to be destroyed.
                        if (!h) return;
                        if (GameObject* sparkle = h->dailyPuzzleButtonParticleImage.Get()) sparkle->SetActive(true);
                        if (const auto& tutorial = Booster::HomeServices().openTutorialForButtonForceClick)
                            tutorial(h->dailyPuzzleButton.Get(), Localized("daily_puzzle_tutorial"));
                    });
            }
        }
        // Outside the menu test, so the block also ends when the tutorial was skipped.
        if (home) UnBlockInput(home->inputHold_);
    });
}

void MainScreenManager::DecideAndShowProfileButtonTutorial() {
    if (Engine::PlayerPrefs::GetInt(PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 0) != 0) return;
    // Returning before the preference is stored lets a later call try again once the level is
    // reached.
    if (CompletedLevels() < FirebaseRemoteConfigController::nakama_support_start_level().Value()) return;
    Engine::PlayerPrefs::SetInt(PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 1);
    Booster::ProfileButton* profile = profileButton.Get();
    if (const auto& tutorial = Booster::HomeServices().openTutorialForButton; tutorial && profile)
        tutorial(profile->button.Get(), Localized("avatar_tutorial_info"), 0);
}

// --- the calendar ---

GameObject* MainScreenManager::CalendarPart(const char* path) const {
    // The path is relative to the daily button. A missing button or part gives null, which callers
    // test for.
    Engine::Button* daily = dailyPuzzleButton.Get();
    Engine::Transform* part = daily ? daily->transform()->Find(path) : nullptr;
    return part ? part->gameObject() : nullptr;
}

void MainScreenManager::SetDailyPuzzleCalender() {
    if (!dailyPuzzleButton) return;
    StartCoroutine(CalendarRoutine());
    InitTimeCounter();
}

Engine::Routine MainScreenManager::CalendarRoutine() {
    // The day is not known before the clock has a date.
    auto now = [] {
        // Reads the clock afresh on each call, so the loop below notices when the date arrives.
        // MinValue stands for a clock without a date yet.
        NtpDateTime* clock = NtpDateTime::instance().Get();
        return clock ? clock->Now() : Engine::DateTime::Now();
    };
    while (now() == Engine::DateTime::MinValue()) co_await Engine::NextFrame{};
    // Declared outside the try block so that the handler can hide it; it is still null when the
    // lookup itself failed.
    GameObject* calendar = nullptr;
    try {
        calendar = CalendarPart("Calendar");
        if (!calendar) throw std::runtime_error("the daily-puzzle button has no Calendar");
        const Engine::DateTime today = now();
        LocalizationManager* texts = LocalizationManager::instance().Get();
        // The number is the fallback: March reads 3 without a localization manager and MAR with an
        // English culture.
        std::string month = std::to_string(today.Month());
        if (texts) {
            const Engine::CultureInfo& culture = texts->GetCultureInfo();
            month = culture.ToUpper(culture.AbbreviatedMonthName(today.Month()));
        }
        GameObject* monthLabel = CalendarPart("Calendar/MonthNameShort");
        GameObject* dayLabel = CalendarPart("Calendar/DayOfMonth");
        GameObject* warning = CalendarPart("Calendar/Warning");
        const auto& solved = Hooks().isTodaysDailyPuzzleSolved;
        // Without the hook the puzzle counts as unsolved.
        isTodayDailyPuzzleSolved = solved && solved(today);
        if (isTodayDailyPuzzleSolved) {
            SetDailyPuzzleCalenderAsSolved();
        } else {
            if (GameObject* watch = CalendarPart("Calendar/Watch")) {
                Engine::TweenManager::Kill(watch->transform());
                watch->SetActive(false);
            }
            if (warning) {
                warning->SetActive(true);
                warning->transform()->localScale = {1, 1, 1};
                // The calendar is refreshed on each showing of home, so the former endless pulse
                // must end before a new one starts on the same scale.
                warningSequence_.Kill();
                Engine::Sequence pulse = Engine::Sequence::Create();
                // One cycle lasts 3.2 seconds: 1 of rest, four swings of 0.3 (up, down, up, down,
                // ending at normal size), and 1 more of rest. The loop count of -1 repeats it
                // endlessly.
                pulse.AppendInterval(1)
                    .Append(Engine::TweenScale(warning->transform(), 1.2f, 0.3f).SetLoops(4, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutSine))
                    .AppendInterval(1)
                    .SetLoops(-1);
                warningSequence_ = pulse;
            }
        }
        if (monthLabel)
            if (auto* text = monthLabel->GetComponent<Engine::Text>()) text->SetText(month);
        if (dayLabel)
            if (auto* text = dayLabel->GetComponent<Engine::Text>()) text->SetText(std::to_string(today.Day()));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        // After a failure the calendar is hidden rather than left with a partly filled date; the
        // button itself remains.
        if (calendar) calendar->SetActive(false);
    }
    co_await Engine::NextFrame{};
}

void MainScreenManager::SetDailyPuzzleCalenderAsSolved() {
    // Set here as well as in CalendarRoutine, so a direct call after solving keeps the flag in
    // step with the picture.
    isTodayDailyPuzzleSolved = true;
    GameObject* watch = CalendarPart("Calendar/Watch");
    if (watch) watch->SetActive(true);
    if (GameObject* hand = CalendarPart("Calendar/Watch/MinuteHand")) {
        timeCounterSequence_.Kill();
        Engine::Sequence turn = Engine::Sequence::Create();
        // A quarter turn every 2.3 seconds: 1 of rest, 0.3 of turning, 1 of rest. Incremental
        // looping adds each turn to the last, so the hand goes on to -180 and -270 instead of
        // jumping back.
        turn.AppendInterval(1)
            .Append(Engine::TweenLocalRotate(hand->transform(), -90, 0.3f).SetEase(Engine::Ease::OutBack))
            .AppendInterval(1)
            .SetLoops(-1, Engine::LoopType::Incremental);
        timeCounterSequence_ = turn;
    }
    // The pulse must end as well as the icon being hidden, or it would go on scaling an inactive
    // object.
    warningSequence_.Kill();
    if (GameObject* warning = CalendarPart("Calendar/Warning")) {
        Engine::TweenManager::Kill(warning->transform());
        warning->SetActive(false);
    }
}

void MainScreenManager::InitTimeCounter() {
    timeCounterSequence_.Kill();
    if (GameObject* hand = CalendarPart("Calendar/Watch/MinuteHand")) {
        // Tweens are stopped before the angle is cleared, or one still running would turn the hand
        // away from zero again.
        Engine::TweenManager::Kill(hand->transform());
        hand->transform()->localRotationZ = 0;
    }
}

// --- the season ---

void MainScreenManager::ApplyTheme() {
    MainMenuThemeController* theme = themeController.Get();
    // Without a theme controller, the background references keep whatever they were assigned.
    if (!theme) return;
    theme->ApplyTheme();
    RefreshBackgroundReferences();
}

// Kept apart from ApplyTheme so that PreviewDate can hand over a previewed season; ApplyTheme
// would put today's season back first.
void MainScreenManager::RefreshBackgroundReferences() {
    MainMenuThemeController* theme = themeController.Get();
    if (!theme || !theme->CurrentTheme()) return;
    backgroundObject = theme->CurrentTheme();
    // A theme without an Image still becomes the background object, but the former picture
    // reference stays and the error is logged.
    if (Engine::Image* picture = theme->CurrentSpriteRenderer()) backgroundsSpriteRenderer = picture;
    else Engine::Log::ErrorF(kNoRendererLog, SeasonName(theme->CurrentSeason()));
}

}  // namespace Manager
