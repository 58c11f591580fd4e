/*
 * Runs the daily puzzle calendar: one page for a month, a grid of day pieces over its artwork, a
 * day panel, and a slider with four gifts. InitScroll builds the pages from stored state, and the
 * select methods set the current day and redraw from the page's layout. That selection stays in
 * place while the day's puzzle is played, because RecordSolvedDay stores the result under it.
 * PuzzleEndRoutine later plays the result back as an animation over data that is already saved.
 * The function at the end builds the objects and fills in the references.
 */
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>

namespace ScreenManager {

using namespace DailyPuzzle;
using States = FrameDailyPuzzlePiecesStateManager;

namespace {

constexpr Engine::Color kNotSolvedPiece{0.36f, 0.33f, 0.62f, 1.0f};
constexpr Engine::Color kDisabledPiece{0.55f, 0.55f, 0.62f, 1.0f};
constexpr Engine::Color kSelectedPiece{0.98f, 0.62f, 0.18f, 1.0f};
// An open piece (a solved day, an extra piece) keeps a faint pane over the artwork, so the day
// grid reads as even rows of windows rather than tiles gone missing.
constexpr Engine::Color kOpenPiece{1, 1, 1, 0.14f};
// The gifts' contents, in threshold order: gift box look, coins, bulbs, hammers.
constexpr std::array<std::array<int, 4>, 4> kGiftContents = {{{0, 50, 0, 0}, {0, 100, 1, 0}, {1, 150, 1, 1}, {2, 300, 2, 2}}};

// Gives an empty string when there is no localization manager, so labels go blank rather than the
// call failing.
std::string Text(const char* key) {
    auto texts = Manager::LocalizationManager::instance();
    return texts ? texts->GetLocalizedValue(key) : std::string();
}

// The open adds this action to the back stack and the close removes it. Both build it here so that
// the two bindings agree.
Manager::BackAction CloseAction(DailyPuzzleScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &DailyPuzzleScreenManager::CloseScreen, "CloseScreen");
}

}  // namespace

// Shared by all callers and made on first use. The code here tests a hook before calling it, so
// the screen also works with some of them unset.
DailyPuzzleScreenManager::Hooks& DailyPuzzleScreenManager::Services() {
    static Hooks hooks;
    return hooks;
}

void DailyPuzzleScreenManager::Awake() {
    SingletonBehaviour<DailyPuzzleScreenManager>::Awake();
    // Month and day names follow the language.
    Engine::Ref<DailyPuzzleScreenManager> self(this);
    // The callback holds a reference instead of `this`, so a late language change finds null once
    // the screen is gone. Before the first InitScroll there are no pages, and nothing is drawn.
    languageChanged_ = Manager::LocalizationManager::LanguageChanged().Subscribe([self](const std::string&) {
        DailyPuzzleScreenManager* screen = self.Get();
        if (screen && !screen->pages.empty()) screen->DrawPage();
    });
}

// An open may come before Start runs. Hiding the canvas then would undo it, hence the early
// return.
void DailyPuzzleScreenManager::Start() {
    if (open_) return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

Engine::DateTime DailyPuzzleScreenManager::Today() const { return States::Today(); }

// Watches for the date changing while the calendar is in view. The interactable test also keeps it
// still during fades out and while a gift box covers the screen, when open_ is still true.
void DailyPuzzleScreenManager::Update() {
    // Only over a shown calendar: under a running daily puzzle the selection is the day played.
    if (!open_ || endRunning_ || collectShown_ || !builtFor_) return;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || !group->gameObject()->ActiveInHierarchy() || !group->interactable) return;
    if (Today().Date() != *builtFor_) InitScroll();
}

// DateTime::MinValue stands for "no day chosen" and is turned into an empty optional, so callers
// need not know the marker.
std::optional<Engine::DateTime> DailyPuzzleScreenManager::SelectedDate() const {
    if (CurrentpuzzlePieceController.DateTime == Engine::DateTime::MinValue()) return std::nullopt;
    return CurrentpuzzlePieceController.DateTime;
}

// The pointer goes into the pages vector, so it goes stale when InitScroll clears and refills it.
// Code that waits in a coroutine asks for it again afterwards.
FrameController* DailyPuzzleScreenManager::SelectedFrame() {
    if (selectedPage < 0 || selectedPage >= static_cast<int>(pages.size())) return nullptr;
    return &pages[static_cast<size_t>(selectedPage)];
}

// Today costs nothing whatever is stored. Another day is free once it has been marked so, which
// OnClickPlayButton does after payment.
bool DailyPuzzleScreenManager::IsFree(const PieceDay& day) const {
    return day.DateTime.Date() == Today().Date() || States::IsFree(day);
}

// Reads the month's stored days again and derives the total and the piece layout from them. It has
// to run after a day is stored, or the page goes on showing the old state.
void DailyPuzzleScreenManager::LayOut(FrameController& frame) {
    frame.MonthlyCollectedPuzzleStates = States::GetState(frame.MonthDateTime);
    frame.TotalPuzzlePieces = PageTotal(frame.MonthlyCollectedPuzzleStates);
    frame.layout = LayOutMonth(frame.MonthDateTime, frame.MonthlyCollectedPuzzleStates, Today());
    // A page laid out again keeps the piece chosen the first time.
    if (frame.selectedPiece < 0) frame.selectedPiece = frame.layout.selected;
}

// Builds the pages on the first call and refreshes them on later ones. Pages are kept within the
// same day, so the chosen month and piece survive closing and reopening the calendar.
void DailyPuzzleScreenManager::InitScroll() {
    const Engine::DateTime today = Today().Date();
    if (builtFor_ && *builtFor_ != today) {
        // Yesterday's selection would offer a paid past day; a new month needs its page.
        pages.clear();
        selectedPage = -1;
        CurrentpuzzlePieceController = {};
    }
    // Set before the pages are drawn; Update compares this date with today's to tell when a
    // rebuild is due.
    builtFor_ = today;
    if (pages.empty()) {
        for (Engine::DateTime month : MonthPages(minYear, minMonth, today)) {
            FrameController frame;
            frame.MonthDateTime = month;
            pages.push_back(std::move(frame));
        }
    }
    for (FrameController& frame : pages) LayOut(frame);
    // With no page chosen yet, the last one in the list is opened.
    SelectPage(selectedPage < 0 ? static_cast<int>(pages.size()) - 1 : selectedPage);
}

void DailyPuzzleScreenManager::SelectPage(int page) {
    if (pages.empty()) return;
    // The clamp lets the arrows pass selectedPage plus or minus one without a check: on page 0 a
    // step of -1 stays on page 0.
    selectedPage = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    FrameController& frame = pages[static_cast<size_t>(selectedPage)];
    if (frame.selectedPiece >= 0) {
        size_t i = static_cast<size_t>(frame.selectedPiece);
        // The current day follows the page. Changing month therefore also changes what the play
        // button starts and where a result would be stored.
        CurrentpuzzlePieceController = {frame.layout.dates[i], frame.layout.collected[i]};
    }
    DrawPage();
}

// A piece is its index in the grid, counted row by row, and the same index serves the layout's
// dates, collected counts and states. An index outside the grid is ignored.
void DailyPuzzleScreenManager::SelectPiece(int piece) {
    FrameController* frame = SelectedFrame();
    if (!frame || piece < 0 || piece >= kPuzzlePieceCount) return;
    frame->selectedPiece = piece;
    CurrentpuzzlePieceController = {frame->layout.dates[static_cast<size_t>(piece)], frame->layout.collected[static_cast<size_t>(piece)]};
    DrawPage();
}

// Redraws the selected page from its layout and stored total. It does not read the days again, so
// LayOut must come first when they have changed.
void DailyPuzzleScreenManager::DrawPage() {
    FrameController* frame = SelectedFrame();
    if (!frame) return;
    auto texts = Manager::LocalizationManager::instance();
    const Engine::CultureInfo& culture = texts ? texts->GetCultureInfo() : Engine::CultureInfo::Get("en-US");
    if (auto* text = monthText.Get()) text->SetText(MonthTitle(frame->MonthDateTime, culture));
    if (auto* button = previousButton.Get()) button->SetInteractable(selectedPage > 0);
    if (auto* button = nextButton.Get()) button->SetInteractable(selectedPage + 1 < static_cast<int>(pages.size()));
    std::string artwork = ArtworkSpriteName(frame->MonthDateTime.Year(), frame->MonthDateTime.Month());
    // The name of the last requested picture is remembered, so selecting a day or changing the
    // language does not load the same artwork again.
    if (artwork != artworkShown_) {
        artworkShown_ = artwork;
        if (auto art = LevelMenuInfoHolder::instance()) {
            Engine::Task<std::optional<std::string>> load = art->GetArtworkAsync(artwork);
            Engine::Ref<Engine::Image> image = artworkImage;
            // The task and the image are passed as parameters, not captured. Parameters live in
            // the coroutine's own frame, while the captures of this temporary lambda would be gone
            // once it resumes after the wait.
            Engine::Tasks::Forget([](Engine::Task<std::optional<std::string>> task, Engine::Ref<Engine::Image> target) -> Engine::Task<void> {
                std::optional<std::string> sprite = co_await task;
                if (sprite && !sprite->empty()) {
                    if (Engine::Image* shown = target.Get()) shown->sprite = *sprite;
                }
            }(std::move(load), image));
        }
    }
    for (int i = 0; i < kPuzzlePieceCount; ++i) {
        size_t k = static_cast<size_t>(i);
        Engine::Image* image = pieceImages[k].Get();
        Engine::Text* day = pieceTexts[k].Get();
        FramePuzzlePieceState state = frame->layout.states[k];
        bool selected = i == frame->selectedPiece;
        // Starts from the open look and replaces it for covered pieces. A selected covered piece
        // takes the highlight colour; a selected open one gets a stronger pane, 0.35 against 0.14,
        // so the artwork still shows through.
        Engine::Color color = kOpenPiece;
        if (state == FramePuzzlePieceState::NotSolved) color = selected ? kSelectedPiece : kNotSolvedPiece;
        if (state == FramePuzzlePieceState::Disabled) color = selected ? kSelectedPiece : kDisabledPiece;
        if ((state == FramePuzzlePieceState::Solved || state == FramePuzzlePieceState::RandomSolved) && selected) color = {1, 1, 1, 0.35f};
        if (image) image->color = color;
        if (day) {
            // Open pieces lose their number, leaving the picture clear. The string is set to empty
            // rather than skipped, because the same text objects serve every month.
            bool covered = state == FramePuzzlePieceState::NotSolved || state == FramePuzzlePieceState::Disabled;
            day->SetText(covered ? std::to_string(frame->layout.dates[k].Day()) : std::string());
        }
    }
    // The badge: the selected day's number, weekday and month.
    if (frame->selectedPiece >= 0) {
        Engine::DateTime date = frame->layout.dates[static_cast<size_t>(frame->selectedPiece)];
        // An extra piece belongs to the month and not to a solved day, so the badge shows a plus
        // sign and no weekday for it.
        bool extra = frame->layout.states[static_cast<size_t>(frame->selectedPiece)] == FramePuzzlePieceState::RandomSolved;
        if (auto* text = badgeDay.Get()) text->SetText(extra ? "+" : std::to_string(date.Day()));
        if (auto* text = badgeWeekday.Get()) text->SetText(extra ? "" : ShortDayName(date, culture));
        if (auto* text = badgeMonth.Get()) text->SetText(ShortMonthName(frame->MonthDateTime, culture));
    }
    DrawPanel();
    DrawSlider(frame->TotalPuzzlePieces);
    DrawGifts(false);
}

// Both strings start empty and both are written at the end. Moving from a playable day to a solved
// one thus clears the old label as well as setting the new text.
void DailyPuzzleScreenManager::DrawPanel() {
    FrameController* frame = SelectedFrame();
    if (!frame || frame->selectedPiece < 0) return;
    FramePuzzlePieceState state = frame->layout.states[static_cast<size_t>(frame->selectedPiece)];
    DayPanel panel = DayPanelFor(state, IsFree(CurrentpuzzlePieceController));
    std::string text;
    std::string label;
    switch (panel) {
        case DayPanel::PlayToday: label = Text(kPlayKey); break;
        case DayPanel::PlayPast:
            label = Text(kPlayKey) + "  " + fmt::format(fmt::runtime(kPastCostFormat), kPastDayCostInDiamonds);
            break;
        case DayPanel::Completed:
            // The translated text is itself the format string, filled with the number of pieces
            // collected that day.
            text = fmt::format(fmt::runtime(Text(kCompletedKey)), CurrentpuzzlePieceController.collectedPuzzlePieces);
            break;
        case DayPanel::Future: text = Text(kFutureKey); break;
        case DayPanel::Extra: text = Text(kExtraKey); break;
    }
    if (auto* t = panelText.Get()) t->SetText(text);
    if (auto* t = playLabel.Get()) t->SetText(label);
    if (auto* button = playButton.Get()) button->gameObject()->SetActive(panel == DayPanel::PlayToday || panel == DayPanel::PlayPast);
}

// Takes the total as an argument instead of reading the page, so that PuzzleEndRoutine can show
// the count from before the puzzle while the page already holds the new one.
void DailyPuzzleScreenManager::DrawSlider(int total) {
    for (size_t i = 0; i < sliderFills.size(); ++i) {
        if (auto* fill = sliderFills[i].Get()) fill->fillAmount = SegmentFill(total, kSliderBounds[i], kSliderBounds[i + 1]);
    }
    if (auto* text = totalText.Get()) {
        text->SetText(std::to_string(total));
        // The count rides along the bar: each segment is a quarter of it.
        auto* rect = static_cast<Engine::RectTransform*>(text->transform());
        // The ratio is measured from the left end and the position from the middle, hence the 0.5.
        // A ratio of 0.5 puts the number at the centre, and 0.75 puts it a quarter of the width to
        // the right. The height is kept.
        rect->SetAnchoredPosition({(TextWidthRatio(total) - 0.5f) * sliderWidth, rect->AnchoredPosition().y});
    }
}

// Gift numbers run from 0 to 3 here but are stored from 1 to 4, which is the reason for the added
// one. A stored claim counts only when the page's total has reached the gift's threshold; below it
// the claim is not even looked up.
SliderGiftBoxState DailyPuzzleScreenManager::GiftStateOf(int giftNumber) const {
    if (selectedPage < 0 || selectedPage >= static_cast<int>(pages.size())) return SliderGiftBoxState::NotReached;
    const FrameController& frame = pages[static_cast<size_t>(selectedPage)];
    int year = frame.MonthDateTime.Year();
    int month = frame.MonthDateTime.Month();
    bool claimed = frame.TotalPuzzlePieces >= kGiftCounts[static_cast<size_t>(giftNumber)] &&
                   FrameGiftStateManager::IsClaimed(year, month, giftNumber + 1);
    return GiftState(frame.TotalPuzzlePieces, kGiftCounts[static_cast<size_t>(giftNumber)], claimed);
}

void DailyPuzzleScreenManager::DrawGifts(bool bounce) {
    for (int i = 0; i < 4; ++i) {
        SliderGiftBoxState state = GiftStateOf(i);
        Engine::Button* button = giftButtons[static_cast<size_t>(i)].Get();
        if (!button) continue;
        // The rocking loops without end and this method runs on every redraw. Without the kill and
        // the reset, loops would pile up on one box and a claimed or unreached box could be left
        // tilted.
        Engine::TweenManager::Kill(button->transform());
        button->transform()->localRotationZ = 0;
        button->SetInteractable(state == SliderGiftBoxState::ReadyToClaim);
        button->gameObject()->SetActive(state != SliderGiftBoxState::Claimed);
        if (auto* tick = giftTicks[static_cast<size_t>(i)].Get()) tick->gameObject()->SetActive(state == SliderGiftBoxState::Claimed);
        if (state == SliderGiftBoxState::ReadyToClaim) {
            // A ready box rocks until it is tapped.
            (void)Engine::TweenLocalRotate(button->transform(), 12, 0.25f).SetLoops(-1, Engine::LoopType::Yoyo).SetDelay(bounce ? 0 : 1);
        }
    }
}

void DailyPuzzleScreenManager::OnClickGift(int giftNumber) {
    // The state is worked out again at the tap rather than taken from the button, so a gift
    // already claimed is not opened from an outdated drawing.
    if (GiftStateOf(giftNumber) != SliderGiftBoxState::ReadyToClaim) return;
    FrameController* frame = SelectedFrame();
    auto giftBox = GenericGiftBoxScreenManager::instance();
    if (!frame || !giftBox) return;
    int year = frame->MonthDateTime.Year();
    int month = frame->MonthDateTime.Month();
    const auto& contents = kGiftContents[static_cast<size_t>(giftNumber)];
    Engine::Ref<DailyPuzzleScreenManager> self(this);
    // Hidden only after the checks above have passed; otherwise the player would be left with
    // neither the calendar nor a gift box. The callback passed to OpenScreen brings the calendar
    // back.
    HideScreen();
    // The claim is stored in the gift's own grant, at the collect.
    Lexora::Grant grant(Lexora::Grants::Id(kFrameGiftGrant, year, month, giftNumber + 1));
    grant.Also([year, month, giftNumber] { FrameGiftStateManager::SetClaimed(year, month, giftNumber + 1, true); });
    giftBox->GrantWith(std::move(grant));
    giftBox->OpenScreen(contents[0], contents[1], contents[2], contents[3], 0, Engine::Rect{},
                        [self] {
                            // The gifts are drawn again once the fade in has finished. The inner
                            // callback takes its own copy of the reference, since the screen may
                            // be gone by then.
                            if (auto* screen = self.Get()) screen->ShowScreen([self] {
                                if (auto* s = self.Get()) s->DrawGifts(false);
                            });
                        },
                        FirebaseEventKeys::c_ad_rewarded_dailypuzzle_gift);
}

// Starts a free day directly. A past day that is not free is paid for first, or leads to the shop
// when the diamonds do not suffice.
void DailyPuzzleScreenManager::OnClickPlayButton() {
    // A copy, so the day that is paid for and marked free is the one that was selected at the tap.
    PieceDay day = CurrentpuzzlePieceController;
    if (IsFree(day)) {
        CloseScreenAndPlayDailyPuzzle();
        FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_play_dailypuzzle);
        return;
    }
    auto data = GameDataController::instance();
    // A missing data controller counts as no diamonds.
    int diamonds = data ? data->DiamondCredit : 0;
    if (DecidePlay(false, diamonds) == PlayAction::OpenShop) {
        if (Services().openShop) Services().openShop();
        return;
    }
    if (Services().consumeDiamond) {
        Services().consumeDiamond(kPastDayCostInDiamonds);
    } else if (data) {
        data->AddAndSaveDiamondCreditBoth(-kPastDayCostInDiamonds);
    }
    // The day is marked free and saved before the puzzle starts. If the player leaves and comes
    // back, IsFree holds for it and the cost is not taken again.
    States::MakeFree(day);
    Engine::PlayerPrefs::Save();
    CloseScreenAndPlayDailyPuzzle();
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_play_dailypuzzle_with_gem);
    // The day has just become free, so the panel is redrawn without the price.
    DrawPanel();
}

// Sets open_ before the coroutine starts, so a second tap during the opening delay returns at the
// top and adds nothing to the back stack.
void DailyPuzzleScreenManager::OpenScreenFromMainButton() {
    if (open_) return;
    if (auto ui = Manager::UIManager::instance()) ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::DailyPuzzleScreen);
    if (Services().hideHome) Services().hideHome();
    // The calendar's own top bar holds the back button and the month: the currency bar slides
    // away over it and comes back when the calendar closes.
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    open_ = true;
    StartCoroutine(OpenRoutine());
}

Engine::Routine DailyPuzzleScreenManager::OpenRoutine() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // The canvas is active during the waits below, but the fade in and the switch to taking input
    // come after the page has been laid out.
    group->gameObject()->SetActive(true);
    co_await Engine::WaitForSeconds{0.01f};
    InitScroll();
    co_await Engine::WaitForSeconds{0.2f};
    // The canvas is fetched again and open_ checked again, because the screen may have been closed
    // or destroyed during the waits. Fading in then would bring back a calendar the player has
    // left.
    group = canvasGroup.Get();
    if (!group || !open_) co_return;
    if (auto* canvas = group->gameObject()->GetComponent<Engine::Canvas>()) canvas->sortingOrder = GameConstants::TopOrder;
    group->interactable = group->blocksRaycasts = true;
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
}

// Brings the calendar back after a gift or a puzzle without touching the back stack. `onShown`
// runs when the fade ends, and not at all when there is no canvas.
void DailyPuzzleScreenManager::ShowScreen(std::function<void()> onShown) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    open_ = true;
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    group->gameObject()->SetActive(true);
    group->interactable = group->blocksRaycasts = true;
    // A hide still in progress would go on pulling the alpha to 0 and then switch the object off,
    // so it is stopped before the new fade starts.
    Engine::TweenManager::Kill(group);
    auto tween = Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    if (onShown) tween.OnComplete(std::move(onShown));
}

// Input stops at once, while the object is switched off after the fade. open_ is left alone
// because the gift box and the puzzle also hide the calendar for a time; CloseScreen is what
// clears it.
void DailyPuzzleScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->interactable = group->blocksRaycasts = false;
    Engine::TweenManager::Kill(group);
    Engine::Ref<Engine::CanvasGroup> ref(group);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_500_ms).OnComplete([ref] {
        if (auto* g = ref.Get()) g->gameObject()->SetActive(false);
    });
}

// The full close: it leaves the back stack, clears open_ and restores the shop bar, then leaves
// the fade to the coroutine.
void DailyPuzzleScreenManager::CloseScreen() {
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    open_ = false;
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);

    StartCoroutine(CloseRoutine());
}

Engine::Routine DailyPuzzleScreenManager::CloseRoutine() {
    // Waits a frame before asking which menu is active, so that the answer reflects the back stack
    // after this close. Home is shown when the main menu is active, or when there is no UI manager
    // to ask.
    co_await Engine::NextFrame{};
    auto ui = Manager::UIManager::instance();
    if ((!ui || ui->ActiveMenu() == Manager::MenuType::MainMenu) && Services().showHome) Services().showHome();
    HideScreen();
}

void DailyPuzzleScreenManager::CloseScreenAndPlayDailyPuzzle() {
    // Starts from the count stored with the puzzle, so pieces it already holds are included.
    // AddCollectedPuzzlePiece adds to this number during play.
    collectedPuzzlePieces = PuzzleStateManager::GetCollectedPuzzlePieces();
    HideScreen();
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);  // the board's own bar

    if (Services().startDailyPuzzle) Services().startDailyPuzzle();
}

// Stores the selected day and gives its coins. The first call for a puzzle records the whole
// count; later ones add just the new pieces. The optional totalBeforeSolvedDay_ tells the two
// apart: it is empty until the first record and is cleared by PuzzleEndRoutine.
void DailyPuzzleScreenManager::RecordSolvedDay() {
    if (pages.empty()) InitScroll();
    FrameController* frame = SelectedFrame();
    if (!frame) return;
    const int collected = collectedPuzzlePieces;
    // The last word's pieces fly off after the completion: they are added to the stored day.
    const bool topUp = totalBeforeSolvedDay_.has_value();
    // Nothing has been added since the last record, so there is nothing to store or pay.
    if (topUp && collected <= recordedPieces_) return;
    const int totalBefore = topUp ? *totalBeforeSolvedDay_ : frame->TotalPuzzlePieces;
    // If the month had 10 pieces and the day was recorded with 5, a sixth piece gives totalBefore
    // 10 and already 5. The split below then starts at 15 with one new piece, and the first five
    // are not paid twice.
    const int already = topUp ? recordedPieces_ : 0;
    CurrentpuzzlePieceController.collectedPuzzlePieces = collected;
    const PieceDay day = CurrentpuzzlePieceController;
    const Engine::DateTime date = day.DateTime;
    // Packs the date into one number, year first: 7 March 2024 becomes 20240307.
    const int dateKey = date.Year() * 10000 + date.Month() * 100 + date.Day();
    // A top-up adds the count to its id, which sets it apart from the day's first grant and from
    // top-ups at other counts.
    Lexora::Grant grant(topUp ? Lexora::Grants::Id(kSolvedDayGrant, dateKey, collected) : Lexora::Grants::Id(kSolvedDayGrant, dateKey));
    // Coins are paid for the pieces that no longer fit in the frame. With two places left and five
    // new pieces, two go to the slider and three are paid at kCoinsPerPiece.
    grant.Coins(SplitFlights(totalBefore + already, collected - already).toCoins * kCoinsPerPiece);
    grant.Also([day] { States::SetState(day); });
    Lexora::Grants::Give(grant);
    frame->MonthlyCollectedPuzzleStates = States::GetState(date);
    // Keeps the month's total from before the puzzle. A top-up needs it for its split, and the end
    // animation needs it as its starting point.
    totalBeforeSolvedDay_ = totalBefore;
    recordedPieces_ = collected;
}

// Before the day is recorded this just counts. Afterwards the new piece is stored straight away as
// a top-up.
void DailyPuzzleScreenManager::AddCollectedPuzzlePiece() {
    ++collectedPuzzlePieces;
    // Between the completion and its end being shown (a level end of several seconds) a quit
    // would otherwise lose the piece: the day is solved then, and is not played again.
    if (totalBeforeSolvedDay_) RecordSolvedDay();
}

void DailyPuzzleScreenManager::OpenScreenFromGameplayPuzzleEnd() {
    if (CurrentpuzzlePieceController.DateTime.Date() == Today().Date() && Services().setHomeDailySolved) {
        Services().setHomeDailySolved();
    }
    // Set before the coroutine starts, so that Update cannot rebuild the pages and drop the
    // selection if midnight passes during the animation.
    endRunning_ = true;
    StartCoroutine(PuzzleEndRoutine());
}

// Holds input for its whole length, since the steps are timed and rely on the page staying
// selected. Everything that earns coins is stored before the first wait.
Engine::Routine DailyPuzzleScreenManager::PuzzleEndRoutine() {
    auto ui = Manager::UIManager::instance();
    if (ui) ui->BlockInput(endHold_);
    if (pages.empty()) InitScroll();
    FrameController* frame = SelectedFrame();
    int collected = collectedPuzzlePieces;
    if (frame) {
        // The day and its coins were stored at the completion (with the last word's pieces
        // added now); this only shows them.
        RecordSolvedDay();
        int totalBefore = totalBeforeSolvedDay_.value_or(frame->TotalPuzzlePieces);
        // Cleared here so that the next puzzle begins with a first record and not a top-up of this
        // one.
        totalBeforeSolvedDay_.reset();
        if (auto* text = piecesText.Get()) text->SetText(std::to_string(collected));
        if (Engine::GameObject* button = piecesButton.Get()) button->SetActive(true);
        ShowScreen();
        co_await Engine::WaitForSeconds{0.5f};
        // The day's piece opens on the artwork.
        frame = SelectedFrame();
        for (FrameController& page : pages) LayOut(page);
        frame = SelectedFrame();
        DrawPage();
        // DrawPage has just drawn the slider with the new total. This puts it back to the old one,
        // which gives the pieces something to fill.
        DrawSlider(totalBefore);
        co_await Engine::WaitForSeconds{1.0f};
        // The pieces fly into the slider; past the full frame each one turns into coins.
        PieceFlights flights = SplitFlights(totalBefore, collected);
        // One image is reused for all the flights. A flight takes 0.3 seconds and the wait is
        // 0.35, so it has landed before it is sent back to the start. With three pieces the count
        // on the button reads 2, 1, 0.
        for (int i = 0; i < collected; ++i) {
            if (auto* text = piecesText.Get()) text->SetText(std::to_string(collected - 1 - i));
            if (Engine::Image* piece = flyingPiece.Get()) {
                auto* rect = static_cast<Engine::RectTransform*>(piece->transform());
                piece->gameObject()->SetActive(true);
                rect->SetAnchoredPosition({0, 0});
                (void)Engine::TweenAnchorPos(rect, {i < flights.toSlider ? 0.0f : 420.0f, i < flights.toSlider ? -330.0f : 820.0f}, 0.3f)
                    .SetEase(Engine::Ease::InOutSine);
            }
            co_await Engine::WaitForSeconds{0.35f};
        }
        if (Engine::Image* piece = flyingPiece.Get()) piece->gameObject()->SetActive(false);
        co_await Engine::WaitForSeconds{0.5f};
        if (Engine::GameObject* button = piecesButton.Get()) button->SetActive(false);
        // The slider fills segment by segment while the count rises.
        int target = totalBefore + collected;
        for (size_t s = 0; s < sliderFills.size(); ++s) {
            Engine::Image* fill = sliderFills[s].Get();
            float to = SegmentFill(target, kSliderBounds[s], kSliderBounds[s + 1]);
            // Segments already at their level are skipped without a wait. Going from 15 to 25
            // pieces fills the first segment and then part of the second, one second for each, and
            // the last two cost no time.
            if (!fill || fill->fillAmount == to) continue;
            (void)Engine::TweenFillAmount(fill, to, 1.0f);
            co_await Engine::WaitForSeconds{1.0f};
        }
        // Pieces beyond a full frame became coins, so the number shown stops at kMaxPuzzlePieces.
        DrawSlider(std::min(target, kMaxPuzzlePieces));
        DrawGifts(true);
        co_await Engine::WaitForSeconds{0.5f};
        // A month whose every day is solved records its artwork, once.
        frame = SelectedFrame();
        if (frame && IsMonthComplete(frame->MonthlyCollectedPuzzleStates)) {
            std::string name = ArtworkStateManager::ArtworkName(CurrentpuzzlePieceController.DateTime.Year(),
                                                                CurrentpuzzlePieceController.DateTime.Month());
            const auto& collectedArtworks = ArtworkStateManager::GetArtworkState();
            // Replaying or topping up a day in a month that is already recorded finds the name
            // here, so the event and the panel are not repeated.
            if (std::find(collectedArtworks.begin(), collectedArtworks.end(), name) == collectedArtworks.end()) {
                FirebaseEventController::SendFirebaseEvent(kMonthCompleteEvent);
                ArtworkStateManager::SetArtworkState(name);
                Engine::PlayerPrefs::Save();
                co_await Engine::WaitForSeconds{0.5f};
                ShowAndAnimateCollectedArtwork();
                // The panel unblocks input when it closes.
                endRunning_ = false;
                co_return;
            }
        }
    }
    // The end never leaves input blocked.
    ui = Manager::UIManager::instance();
    // Releases the hold taken at the start. The ReleaseAll below also empties it when the UI
    // manager is no longer there.
    if (ui) ui->UnBlockInput(endHold_);
    endHold_.ReleaseAll();
    endRunning_ = false;
}

// Announces the daily puzzle once, when the player's highest puzzle is exactly the configured
// level. Returns true when the notice has been scheduled, which is before it appears.
bool DailyPuzzleScreenManager::DecideAndShowGameplayNotification() {
    auto data = GameDataController::instance();
    int showLevel = Lexora::FirebaseRemoteConfigController::daily_puzzle_show_level().Value();
    if (!data || data->HighestPuzzleIndex != showLevel || Engine::PlayerPrefs::GetInt(GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 0) != 0) {
        return false;
    }
    auto show = Services().showFeatureNotice;
    // Tested before the flag is written, so a missing hook does not use up the one showing.
    if (!show) return false;
    Engine::PlayerPrefs::SetInt(GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 1);
    std::string first = Text(kNoticeText1Key);
    std::string second = Text(kNoticeText2Key);
    (void)Engine::Tween::DelayedCall(kNoticeDelaySeconds, [show, first, second] { show("DailyPuzzle/calendar.svg", first, second); })
        .SetLink(this);
    return true;
}

void DailyPuzzleScreenManager::ShowAndAnimateCollectedArtwork() {
    FrameController* frame = SelectedFrame();
    Engine::CanvasGroup* panel = collectPanel.Get();
    if (!frame || !panel) return;
    std::string name = ArtworkSpriteName(frame->MonthDateTime.Year(), frame->MonthDateTime.Month());
    if (auto* image = collectArtwork.Get()) {
        // Reuses the picture the page already shows, so the panel needs no load of its own.
        if (auto* art = artworkImage.Get()) image->sprite = art->sprite;
    }
    auto texts = Manager::LocalizationManager::instance();
    // The texts are kept under the full-year name; the picture's name is the older key.
    std::string info = texts ? texts->GetArtworkInfo(ArtworkStateManager::ArtworkName(frame->MonthDateTime.Year(), frame->MonthDateTime.Month())) : "";
    // Tried under the picture's name when the first lookup reports that the text does not exist.
    if (texts && info == Manager::LocalizationManager::kNotExist) info = texts->GetArtworkInfo(name);
    if (auto* text = collectInfoText.Get()) text->SetText(info);
    LocalizedText::Bind(collectCongText.Get(), "cong");
    // While this is set, Update leaves the pages alone, so the month behind the panel stays the
    // completed one. CloseCollectPanel clears it.
    collectShown_ = true;
    panel->gameObject()->SetActive(true);
    panel->alpha = 0;
    panel->interactable = panel->blocksRaycasts = true;
    if (Engine::Button* button = collectButton.Get()) {
        // The button grows from nothing after a second, which gives the artwork time to be seen
        // first. Depth stays at 1.
        button->transform()->localScale = {0, 0, 1};
        (void)Engine::TweenScale(button->transform(), 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetDelay(1.0f);
    }
    (void)Engine::TweenFade(panel, 1, 0.3f).SetDelay(0.2f);
}

void DailyPuzzleScreenManager::CloseCollectPanel() {
    Engine::CanvasGroup* panel = collectPanel.Get();
    // The flag is cleared on the first tap, so further taps while the panel fades do nothing.
    if (!panel || !collectShown_) return;
    collectShown_ = false;
    Engine::Ref<Engine::CanvasGroup> ref(panel);
    (void)Engine::TweenFade(panel, 0, 0.3f).SetDelay(0.2f).OnComplete([ref] {
        if (auto* p = ref.Get()) p->gameObject()->SetActive(false);
    });
    // Input comes back at once rather than after the fade. This is the hold PuzzleEndRoutine took
    // and left in place for the panel.
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(endHold_);
    endHold_.ReleaseAll();
}

}  // namespace ScreenManager

// --- content ---

void AddDailyPuzzleScreenManager(Engine::GameObject* object) {
    using namespace DailyPuzzle;
    namespace P = LevelMenuArt::Palette;
    namespace A = LevelMenuArt::Art;
    using LevelMenuArt::MakeRect;
    Engine::CanvasGroup* group = LevelMenuArt::MakeScreenCanvas("DailyPuzzleCanvas", 3);
    Engine::GameObject* root = group->gameObject();
    // The page is a column laid out for the full height: it scales with the screen's height,
    // so a wide tablet shows all of it with room at the sides.
    root->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 1;
    MakeRect("Backdrop", root, {0, 0}, {1, 1})->gameObject()->AddComponent<Engine::Image>()->color = P::Backdrop;
    // Text shrinks to fit its box, down to half the given size, which leaves room for longer
    // translations.
    auto label = [](Engine::RectTransform* rect, float size, Engine::Color color) {
        auto* text = rect->gameObject()->AddComponent<Engine::Text>();
        text->fontSize = size;
        text->color = color;
        text->alignment = Engine::TextAlignment::MiddleCenter;
        text->autoSize = true;
        text->fontSizeMax = size;
        text->fontSizeMin = size * 0.5f;
        return text;
    };
    auto image = [](Engine::RectTransform* rect, const char* sprite, Engine::Color color) {
        auto* picture = rect->gameObject()->AddComponent<Engine::Image>();
        // A string cannot be assigned from a null pointer, so a missing name becomes an empty one.
        // Such images are plain areas of colour, or get their picture later.
        picture->sprite = sprite ? sprite : "";
        picture->color = color;
        return picture;
    };
    Engine::GameObject* objectForManager = object;
    bool active = objectForManager->ActiveSelf();
    // A component wakes as it is added to an active object. Switching the object off first delays
    // Awake until every reference below is set.
    objectForManager->SetActive(false);
    auto* screen = objectForManager->AddComponent<ScreenManager::DailyPuzzleScreenManager>();
    screen->canvasGroup = group;
    // The buttons sit under the canvas and the manager on another object, so either may go first.
    // The listeners hold this reference and check it at the tap.
    Engine::Ref<ScreenManager::DailyPuzzleScreenManager> ref(screen);

    // The top bar: back, the month, and the month arrows.
    Engine::RectTransform* bar = MakeRect("TopBar", root, {0, 1}, {1, 1}, {0, -200}, {0, 0});
    image(bar, nullptr, P::Secondary);
    screen->monthText = label(MakeRect("Month", bar->gameObject(), {0, 0}, {1, 1}, {300, 0}, {-300, 0}), 72, P::Title);
    Engine::RectTransform* back = MakeRect("BackButton", bar->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, -60}, {160, 60});
    image(back, A::Round, P::Action);
    image(MakeRect("Arrow", back->gameObject(), {0, 0}, {1, 1}, {28, 28}, {-32, -28}), A::Arrow, P::LightText);
    back->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->CloseScreen();
    });
    // Builds either month arrow from the same sprite, turned by 180 degrees for the next month.
    // The lambda borrows the surrounding variables, but the listener it leaves behind copies what
    // it needs.
    auto arrow = [&](const char* name, float x, float rotation, int step) {
        Engine::RectTransform* rect = MakeRect(name, root, {0.5f, 1}, {0.5f, 1}, {x - 60, -340}, {x + 60, -220});
        image(rect, A::Round, P::Secondary);
        Engine::RectTransform* icon = MakeRect("Arrow", rect->gameObject(), {0, 0}, {1, 1}, {28, 28}, {-28, -28});
        image(icon, A::Arrow, P::LightText);
        icon->localRotationZ = rotation;
        auto* button = rect->gameObject()->AddComponent<Engine::Button>();
        button->onClick.AddListener([ref, step] {
            // The page is read at the tap, so the step applies to the month then shown. SelectPage
            // handles a step past either end.
            if (auto* s = ref.Get()) s->SelectPage(s->selectedPage + step);
        });
        return button;
    };
    screen->previousButton = arrow("PreviousMonth", -440, 0, -1);
    screen->nextButton = arrow("NextMonth", 440, 180, 1);

    // The frame: the artwork under 7 x 5 pieces.
    Engine::RectTransform* frame = MakeRect("Frame", root, {0.5f, 1}, {0.5f, 1}, {-490, -1080}, {490, -360});
    image(frame, A::Panel, P::PaperEdge);
    // Inset so that the picture's square corners stay inside the frame's rounded ones.
    Engine::RectTransform* art = MakeRect("Artwork", frame->gameObject(), {0, 0}, {1, 1}, {30, 30}, {-30, -30});
    screen->artworkImage = image(art, nullptr, {1, 1, 1, 1});
    for (int i = 0; i < kPuzzlePieceCount; ++i) {
        // Pieces run row by row from the top left, in the order of the layout arrays. Piece 10 is
        // column 3 of row 1 and spans 3/7 to 4/7 across and 0.6 to 0.8 up the artwork.
        int column = i % 7, row = i / 7;
        Engine::RectTransform* piece = MakeRect("Piece", art->gameObject(), {column / 7.0f, 1 - (row + 1) / 5.0f},
                                                {(column + 1) / 7.0f, 1 - row / 5.0f}, {3, 3}, {-3, -3});
        screen->pieceImages[static_cast<size_t>(i)] = image(piece, A::Panel, {1, 1, 1, 1});
        screen->pieceTexts[static_cast<size_t>(i)] = label(MakeRect("DayOfMonth", piece->gameObject(), {0, 0}, {1, 1}), 44, P::LightText);
        piece->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([ref, i] {
            // The index is copied into the listener, since the loop variable is gone by the time
            // of a tap.
            if (auto* s = ref.Get()) s->SelectPiece(i);
        });
    }

    // The day panel: the badge, what the day offers, the play button.
    Engine::RectTransform* panel = MakeRect("DayPanel", root, {0.5f, 1}, {0.5f, 1}, {-490, -1340}, {490, -1110});
    image(panel, A::Panel, P::Card);
    Engine::RectTransform* badge = MakeRect("DayBadge", panel->gameObject(), {0, 0.5f}, {0, 0.5f}, {30, -95}, {210, 95});
    image(badge, A::Panel, P::Action);
    screen->badge = badge;
    screen->badgeMonth = label(MakeRect("Month", badge->gameObject(), {0, 1}, {1, 1}, {0, -56}, {0, -8}), 36, P::LightText);
    screen->badgeDay = label(MakeRect("Day", badge->gameObject(), {0, 0}, {1, 1}, {0, 40}, {0, -50}), 72, P::LightText);
    screen->badgeWeekday = label(MakeRect("Weekday", badge->gameObject(), {0, 0}, {1, 0}, {0, 8}, {0, 52}), 32, P::LightText);
    screen->panelText = label(MakeRect("Info", panel->gameObject(), {0, 0}, {1, 1}, {240, 20}, {-30, -20}), 46, P::BlueText);
    // Anchored to the panel's right edge, over part of the info text's area. DrawPanel fills one
    // and empties the other, so the two are not seen together.
    Engine::RectTransform* play = MakeRect("PlayButton", panel->gameObject(), {1, 0.5f}, {1, 0.5f}, {-560, -70}, {-40, 70});
    image(play, A::Pill, P::Action);
    screen->playButton = play->gameObject()->AddComponent<Engine::Button>();
    screen->playButton->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->OnClickPlayButton();
    });
    screen->playLabel = label(MakeRect("Label", play->gameObject(), {0, 0}, {1, 1}, {20, 0}, {-20, 0}), 56, P::LightText);

    // The slider: four segments (0-20, 20-40, 40-80, 80-160) and a gift at the end of each.
    Engine::RectTransform* slider = MakeRect("Slider", root, {0.5f, 1}, {0.5f, 1}, {-440, -1520}, {440, -1470});
    image(slider, A::Pill, P::LockShade);
    // The same index ties together a segment, its gift, its tick and its threshold. Gift and tick
    // sit at the segment's right end: for s = 1 that is 2/4, the middle of the bar.
    for (int s = 0; s < 4; ++s) {
        Engine::RectTransform* segment = MakeRect("Segment", slider->gameObject(), {s / 4.0f, 0}, {(s + 1) / 4.0f, 1}, {4, 6}, {-4, -6});
        auto* fill = image(MakeRect("FillArea", segment->gameObject(), {0, 0}, {1, 1}), A::Pill, P::Action);
        // fillAmount has an effect only on an image of the filled type, and both DrawSlider and
        // the end animation work through it.
        fill->type = Engine::Image::Type::Filled;
        fill->fillMethod = Engine::Image::FillMethod::Horizontal;
        screen->sliderFills[static_cast<size_t>(s)] = fill;
        Engine::RectTransform* gift = MakeRect("Gift", slider->gameObject(), {(s + 1) / 4.0f, 0.5f}, {(s + 1) / 4.0f, 0.5f}, {-60, -10}, {60, 110});
        image(gift, "Gifts/GiftBox.svg", {1, 1, 1, 1});
        auto* giftButton = gift->gameObject()->AddComponent<Engine::Button>();
        giftButton->onClick.AddListener([ref, s] {
            if (auto* m = ref.Get()) m->OnClickGift(s);
        });
        screen->giftButtons[static_cast<size_t>(s)] = giftButton;
        Engine::RectTransform* tick = MakeRect("Tick", slider->gameObject(), {(s + 1) / 4.0f, 0.5f}, {(s + 1) / 4.0f, 0.5f}, {-40, 10}, {40, 90});
        screen->giftTicks[static_cast<size_t>(s)] = image(tick, "DailyPuzzle/tick.svg", P::Action);
        // Hidden until DrawGifts finds the gift claimed, when the tick takes the place of the box.
        tick->gameObject()->SetActive(false);
        label(MakeRect("Count", slider->gameObject(), {(s + 1) / 4.0f, 0}, {(s + 1) / 4.0f, 0}, {-60, -70}, {60, -10}), 36, P::LightText)
            ->SetText(std::to_string(kGiftCounts[static_cast<size_t>(s)]));
    }
    screen->totalText = label(MakeRect("Total", root, {0.5f, 1}, {0.5f, 1}, {-100, -1680}, {100, -1600}), 56, P::Title);

    // The pieces button (the count of the puzzle just played) and the piece that flies.
    Engine::RectTransform* pieces = MakeRect("PiecesButton", root, {0.5f, 1}, {0.5f, 1}, {-90, -1860}, {90, -1700});
    image(pieces, A::Round, P::Secondary);
    screen->piecesText = label(MakeRect("Count", pieces->gameObject(), {0, 0}, {1, 1}), 56, P::LightText);
    // A child of the pieces button, centred on it, so position 0, 0 at the start of a flight is
    // the button itself.
    Engine::RectTransform* flying = MakeRect("FlyingPiece", pieces->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, -40}, {40, 40});
    screen->flyingPiece = image(flying, A::Panel, P::Action);
    flying->gameObject()->SetActive(false);
    screen->piecesButton = pieces->gameObject();
    pieces->gameObject()->SetActive(false);

    // The collect panel of a completed month, over everything else on the screen.
    Engine::RectTransform* collect = MakeRect("ArtworkCollectPanel", root, {0, 0}, {1, 1});
    image(collect, nullptr, {P::Backdrop.r, P::Backdrop.g, P::Backdrop.b, 0.95f});
    screen->collectPanel = collect->gameObject()->AddComponent<Engine::CanvasGroup>();
    screen->collectCongText = label(MakeRect("Cong", collect->gameObject(), {0.5f, 1}, {0.5f, 1}, {-480, -460}, {480, -320}), 96, P::Title);
    Engine::RectTransform* framed = MakeRect("Frame", collect->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-450, -220}, {450, 430});
    image(framed, A::Panel, P::PaperEdge);
    screen->collectArtwork = image(MakeRect("Artwork", framed->gameObject(), {0, 0}, {1, 1}, {24, 24}, {-24, -24}), nullptr, {1, 1, 1, 1});
    screen->collectInfoText = label(MakeRect("Info", collect->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-480, -480}, {480, -260}), 52, P::LightText);
    screen->collectInfoText->wordWrapping = true;
    Engine::RectTransform* collectButton = MakeRect("CollectButton", collect->gameObject(), {0.5f, 0}, {0.5f, 0}, {-280, 260}, {280, 420});
    image(collectButton, A::Pill, P::Action);
    LocalizedText::Bind(label(MakeRect("Label", collectButton->gameObject(), {0, 0}, {1, 1}), 64, P::LightText), "gift_collect_button");

    screen->collectButton = collectButton->gameObject()->AddComponent<Engine::Button>();
    screen->collectButton->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->CloseCollectPanel();
    });
    collect->gameObject()->SetActive(false);

    // The canvas stays off until OpenRoutine or ShowScreen turns it on.
    group->gameObject()->SetActive(false);
    // Restores the state the object came with. If it was active, the manager wakes now, with its
    // references in place; if not, it stays asleep until someone activates it.
    objectForManager->SetActive(active);
}
