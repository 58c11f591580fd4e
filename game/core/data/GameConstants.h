#pragma once
// Fixed values that many features share: animation durations, drawing orders of the screen
// canvases and of the grid tiles, the names of the board's drawing layers, a few limits, the
// leaderboard names and the thresholds of the nest quest race. Fixed at compile time.

#include <cstdint>
#include <string_view>

class GameConstants {
public:
    // Durations, in seconds.
    static constexpr float PuzzleTileHighlightAnimTime = 0.2f;
    static constexpr float PuzzleTileHideAnimTime = 0.5f;
    static constexpr float PuzzleTileShowAnimTime = 0.35f;
    static constexpr float PlateHideAnimTime = 0.4f;
    static constexpr float PlateShowAnimTime = 0.3f;
    static constexpr float AnimatedLetterAnimTime = 0.4f;
    static constexpr float boosterShowAnimTime = 0.4f;
    static constexpr float TimeForHighlightLastWord = 3.0f;
    static constexpr float ShuffleLetterAnimTime = 0.3f;
    static constexpr float ExtraWordMovingAnimTime = 0.6f;
    static constexpr float LetterShowAnimTime = 0.1f;
    static constexpr float MinAnimTime = 0.001f;
    static constexpr float MenuFadeTime = 0.4f;
    static constexpr float AnimTime_100_ms = 0.1f;
    static constexpr float AnimTime_200_ms = 0.2f;
    static constexpr float AnimTime_250_ms = 0.25f;
    static constexpr float AnimTime_300_ms = 0.3f;
    static constexpr float AnimTime_350_ms = 0.35f;
    static constexpr float AnimTime_500_ms = 0.5f;
    static constexpr float AnimTime_750_ms = 0.75f;
    static constexpr float AnimTime_1000_ms = 1.0f;
    static constexpr float AnimTime_1500_ms = 1.5f;
    static constexpr float AnimTime_2000_ms = 2.0f;
    static constexpr float AnimTime_5000_ms = 5.0f;

    // Drawing orders: a higher order is drawn above a lower one.
    static constexpr int32_t PuzzleTileNormalSorting = 0;
    static constexpr int32_t PuzzleTileHammerSorting = 20;
    static constexpr int32_t PuzzleContainerIndex = 0;
    static constexpr int32_t BlackPanelHighlightIndex = 100;
    static constexpr int32_t HighlightIndex = 101;
    static constexpr int32_t TopOrder = 6;
    static constexpr int32_t ShopOrder = 55;
    static constexpr int32_t PopUpOrder = 120;
    static constexpr int32_t SectionTransitionScreenCanvasOrder = 121;
    static constexpr int32_t GiftBoxScreenCanvasOrder = 122;
    static constexpr int32_t UIMaxOrder = 3000;

    // The board's drawing layers (names of the engine's sorting layers).
    static constexpr std::string_view LAYER_BACKGROUND = "Background";
    static constexpr std::string_view LAYER_PLATE_AND_GRID = "PlateAndGrid";
    static constexpr std::string_view LAYER_FLOATINGS = "Floatings";
    static constexpr std::string_view LAYER_PLATE_COLLECTABLES = "PlateCollectables";
    static constexpr std::string_view LAYER_COLLECTABLE_LINES = "CollectableLines";

    // Limits.
    static constexpr int32_t MAX_WORD_LENGTH_SIZE = 9;
    static constexpr int32_t ExtraWordGiftWordCountIncrement = 5;
    static constexpr int32_t ExtraWordGiftMaxWordCount = 25;

    // Leaderboard ids; a regional id is the prefix, "_" and the player's region.
    static constexpr std::string_view GLOBAL_LIFETIME_LEADERBOARD_NAME = "global_lifetime_leaderboard";
    static constexpr std::string_view GLOBAL_PERIODIC_LEADERBOARD_NAME = "global_periodic_leaderboard";
    static constexpr std::string_view REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX = "regional_lifetime_leaderboard";
    static constexpr std::string_view REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX = "regional_periodic_leaderboard";

    // Nest quest race matching, and the count-down threshold in hours.
    static constexpr int32_t NestQuestMatchScoreThreshold = 5;
    static constexpr int32_t NestQuestMatchGiftThreshold = 3;
    static constexpr int32_t NestQuestMatchUserThreshold = 5;
    static constexpr int32_t ThresholdForCountDownTimeInHours = 24;

    // Home's stacking side columns (game/screens/home/SideColumn.h): the top edge of each column
    // and the gap between two buttons, in the phone canvas from the side's middle, and each
    // button's place in its column's order, top to bottom. Offers take the right column's places
    // from SideColumnRightOffers on, one per family. The left column starts under the currency
    // bar, the right one under the settings button (whose lower edge is at 790).
    static constexpr float SideColumnLeftTopY = 785;
    static constexpr float SideColumnRightTopY = 765;
    static constexpr float SideColumnSpacing = 20;
    enum SideColumnOrder : int {
        SideColumnLeftProfile = 10,
        SideColumnLeftTournament = 20,
        SideColumnLeftDailyTasks = 30,
        SideColumnLeftLiveEvents = 40,
        SideColumnLeftDailyPuzzle = 50,
        SideColumnRightWheel = 10,
        SideColumnRightRace = 20,
        SideColumnRightOfferWall = 30,
        SideColumnRightAvatarEvent = 40,
        SideColumnRightOffers = 100,
    };

    // Registers the board's drawing layers with the engine, in the order listed above (after
    // the engine's "Default"), so that every layer name above exists.
    static void RegisterSortingLayers();
};
