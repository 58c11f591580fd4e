#pragma once
// The daily puzzle screen: the month pages from the first month to the current one, each the
// month's artwork under its 35 pieces (one per day, the rest extra), the day panel of the
// selected piece with its play button, and the slider of the month's pieces with its four
// gifts. It starts the selected day's puzzle and, when the puzzle ends, stores the day's
// pieces, flies them into the slider (or into coins once the month's 160 are full), opens the
// gifts that were reached and records the month's artwork when every day is solved.
//
// One page view shows the selected month; the months themselves are FrameController
// records, laid out when the screen opens and again after every puzzle. A day that begins
// since they were built (reopened the next day, or the clock passing midnight while the screen
// shows) builds them again up to the new day's month, on the new day's piece.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DailyPuzzle {

// One month page.
struct FrameController {
    Engine::DateTime MonthDateTime;
    std::vector<int> MonthlyCollectedPuzzleStates;
    int TotalPuzzlePieces = 0;
    MonthLayout layout;
    int selectedPiece = -1;
};

}  // namespace DailyPuzzle

namespace ScreenManager {

class DailyPuzzleScreenManager : public SingletonBehaviour<DailyPuzzleScreenManager> {
public:
    static constexpr const char* GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY = "DailyPuzzleGameplayNotiShowvmkjdsdshhjksdjkdsfhjf";
    static constexpr const char* kMonthCompleteEvent = "c_dailypuzzle_monthcomplete";
    static constexpr const char* kCompletedKey = "daily_puzzle_completed";
    static constexpr const char* kFutureKey = "daily_puzzle_future";
    static constexpr const char* kExtraKey = "daily_puzzle_extra";
    static constexpr const char* kPlayKey = "play";
    static constexpr const char* kPastCostFormat = "x{0}";

    // The other screens, the board and the currency bar it reaches; an unset hook is skipped.
    struct Hooks {
        std::function<void()> hideHome;                 // MainScreenManager.HideScreen
        std::function<void()> showHome;                 // MainScreenManager.ShowScreen
        std::function<void()> startDailyPuzzle;         // GameManager.OpenGamePlayAndStartDailyPuzzleGame
        std::function<void()> openShop;                 // ShopScreenManager.OpenScreen
        std::function<void(int)> consumeDiamond;        // ButtonsScreenManager.ConsumeDiamond
        std::function<void()> setHomeDailySolved;       // MainScreenManager.SetDailyPuzzleCalenderAsSolved
        // GameplayFeatureUnlockController.InitAndShowNotification(icon, text1, text2)
        std::function<void(const std::string&, const std::string&, const std::string&)> showFeatureNotice;
    };
    static Hooks& Services();

    int minYear = 2022;
    int minMonth = 1;
    // The pieces collected in the daily puzzle being played.
    int collectedPuzzlePieces = 0;
    std::vector<DailyPuzzle::FrameController> pages;
    int selectedPage = -1;
    // The selected day's piece: its date and the pieces it holds.
    DailyPuzzle::PieceDay CurrentpuzzlePieceController;

    // Set by the content.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Text> monthText, panelText, playLabel, totalText, piecesText;
    Engine::Ref<Engine::Image> artworkImage, flyingPiece;
    Engine::Ref<Engine::Button> playButton, previousButton, nextButton;
    std::array<Engine::Ref<Engine::Image>, DailyPuzzle::kPuzzlePieceCount> pieceImages;
    std::array<Engine::Ref<Engine::Text>, DailyPuzzle::kPuzzlePieceCount> pieceTexts;
    std::array<Engine::Ref<Engine::Image>, 4> sliderFills;
    std::array<Engine::Ref<Engine::Button>, 4> giftButtons;
    std::array<Engine::Ref<Engine::Image>, 4> giftTicks;
    Engine::Ref<Engine::RectTransform> badge;
    // The count of the puzzle just played; shown only while its pieces fly.
    Engine::Ref<Engine::GameObject> piecesButton;
    // The artwork collect panel of a completed month.
    Engine::Ref<Engine::CanvasGroup> collectPanel;
    Engine::Ref<Engine::Image> collectArtwork;
    Engine::Ref<Engine::Text> collectCongText, collectInfoText;
    Engine::Ref<Engine::Button> collectButton;
    // The width the count text moves along (the bar's).
    float sliderWidth = 880;
    Engine::Ref<Engine::Text> badgeDay, badgeWeekday, badgeMonth;

    void OpenScreenFromMainButton();
    void OpenScreenFromGameplayPuzzleEnd();
    // At the daily puzzle's completion, inside its transaction: stores the solved day and
    // grants the coins of its pieces past the full frame (once per day); the end that follows
    // only shows them.
    void RecordSolvedDay();
    static constexpr const char* kSolvedDayGrant = "daily_puzzle_day";
    static constexpr const char* kFrameGiftGrant = "daily_frame_gift";
    void ShowScreen(std::function<void()> onShown = {});
    void HideScreen();
    void CloseScreen();
    void CloseScreenAndPlayDailyPuzzle();
    static constexpr const char* kNoticeText1Key = "daily_puzzle_gameplay_noti_text1";
    static constexpr const char* kNoticeText2Key = "gameplay_noti_check_from_main_menu";
    static constexpr float kNoticeDelaySeconds = 3;
    // The one-time notice on the board when the daily puzzle opens (at the level the remote
    // parameter names); true when it is shown. Without a notice display nothing is used up.
    bool DecideAndShowGameplayNotification();
    // The board's daily-piece tiles add one each as they fly off. A piece of the last word flies
    // off after the completion stored the day: it is added to the stored day at once.
    void AddCollectedPuzzlePiece();
    // Builds the month pages or lays them out again; on a day other than the one they were
    // built for, builds them afresh (a new month gets its page) and selects today's piece.
    void InitScroll();
    void SelectPage(int page);
    void SelectPiece(int piece);
    void OnClickPlayButton();
    void OnClickGift(int giftNumber);
    // The selected day, for the level set-up; none while no day is selected.
    std::optional<Engine::DateTime> SelectedDate() const;

    DailyPuzzle::FrameController* SelectedFrame();
    bool IsOpen() const { return open_; }
    bool IsPuzzleEndRunning() const { return endRunning_; }
    bool IsCollectPanelShown() const { return collectShown_; }
    // The collect panel of the selected month: its artwork, its text and the button.
    void ShowAndAnimateCollectedArtwork();
    void CloseCollectPanel();

protected:
    void Awake() override;
    void Start() override;
    // While the screen shows (and no puzzle end runs over it), a new day rebuilds the pages.
    void Update() override;

private:
    // Input while the solved day and its pieces are shown.
    Manager::InputHold endHold_{"daily puzzle screen end"};
    void LayOut(DailyPuzzle::FrameController& frame);
    void DrawPage();
    void DrawPanel();
    void DrawSlider(int total);
    void DrawGifts(bool bounce);
    DailyPuzzle::SliderGiftBoxState GiftStateOf(int giftNumber) const;
    bool IsFree(const DailyPuzzle::PieceDay& day) const;
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine PuzzleEndRoutine();
    Engine::DateTime Today() const;

    bool open_ = false;
    bool endRunning_ = false;
    // The day the pages were built for.
    std::optional<Engine::DateTime> builtFor_;
    // The frame's piece count before the solved day was stored (RecordSolvedDay), for its end.
    std::optional<int> totalBeforeSolvedDay_;
    int recordedPieces_ = 0;
    bool collectShown_ = false;
    Engine::EventToken languageChanged_;
    std::string artworkShown_;
};

}  // namespace ScreenManager

// Makes the daily puzzle screen (hidden) and its manager on `object`.
void AddDailyPuzzleScreenManager(Engine::GameObject* object);
