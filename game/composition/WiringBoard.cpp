// The board's hooks: the level driver's way to home and to the level end, the automated
// player's answers to home and to the tutorials over a level, and the board's extras (the jar's
// gift, the bonus coins, the event and tournament collectables, the dictionary button).

#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/overlays/HowToPlayController.h"
#include "game/competition/TournamentController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/common/RewardServices.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/PlayButton.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Manager::MainScreenManager;
using ScreenManager::ButtonsScreenManager;
using ScreenManager::LevelEndScreenManager;

// The week's theme as far as the board's tiles show it.
Board::WeeklyEventTheme BoardTheme(const WeeklyEvent::WeeklyEventThemeSO& theme) {
    return {theme.CollectableSprite, theme.spriteFontAssetIndex, theme.LeftWingSprite, theme.RightWingSprite, theme.BodySprite};
}

}  // namespace

void WireBoard() {
    // The home screen: the level driver leaves it for gameplay and comes back to it.
    auto& game = Manager::GameManager::Hooks();
    game.openMainScreen = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->OpenScreen();
    };
    game.closeMainScreen = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
    };
    game.enablePlayButton = [](bool enabled) {
        MainScreenManager* home = MainScreenManager::instance().Get();
        if (Booster::PlayButton* play = home ? home->playButton.Get() : nullptr) play->EnableButton(enabled);
    };
    // The automated player answers the home screen with its play button, whatever is drawn over it.
    Board::AutoPlayer::PreferredButton() = []() -> Engine::Button* {
        MainScreenManager* home = MainScreenManager::instance().Get();
        Manager::UIManager* ui = Manager::UIManager::instance().Get();
        if (!home || !ui || !ui->IsMainMenuActive() || !home->IsShown()) return nullptr;
        Booster::PlayButton* play = home->playButton.Get();
        return play ? play->playButton.Get() : nullptr;
    };
    // An info tutorial over a level (the weekly event's, the bonus word's) leaves the plate in
    // view; the automated player answers it with the tutorial's own button.
    Board::AutoPlayer::CoverAnswer() = []() -> Engine::Button* {
        ScreenManager::TutorialScreenManager* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        return tutorial && tutorial->IsOpen() ? tutorial->closeButton.Get() : nullptr;
    };
    Manager::GameManager::Hooks().disableShopButtons = [] {
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->DisableShopButtons();
    };
    // The level end hands over to the level-end screen, whose Next starts the following level.
    Manager::GameManager::Hooks().openLevelEndScreen = []() -> Engine::Task<void> {
        if (LevelEndScreenManager* screen = LevelEndScreenManager::instance().Get()) return screen->OpenScreenAsync();
        return Engine::Tasks::CompletedTask();
    };
    // The level timer follows the level's broadcasts through its own hooks (WiringConsent.cpp);
    // a second subscription here would count every level twice.
}

// The jar's gift, the bonus coins, the event collectables and the tournament's collectables.
void WireBoardExtras() {
    auto& extras = Board::ExtrasServices::Services();
    // A daily piece revealed on the board counts towards the day's pieces of the daily puzzle.
    extras.addPuzzlePiece = [] {
        if (auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get()) daily->AddCollectedPuzzlePiece();
    };
    // The currency bar credits the gift at once and flies its coins from the bar's jar spot.
    extras.animateForExtraWordsGiftBox = [](int coins, Engine::Vector3 from) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) {
            bar->AnimateForExtraWordsGiftBox(coins);
            return;
        }
        Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, coins);
        if (const auto& fly = Rewards::RewardServices::Services().flyCoins) fly(coins, from);
    };
    // A bonus coin lands where the reward icons land: the currency bar's coin button.
    extras.coinIcon = []() -> std::optional<std::pair<Engine::Vector3, Engine::Vector2>> {
        const auto& button = RewardFlights::Services().coinButton;
        std::optional<RewardFlights::Landing> landing = button ? button() : std::nullopt;
        if (!landing) return std::nullopt;
        return std::pair{landing->position, landing->size};
    };
    // The tutorials on the overlay; without it an info tutorial counts as seen and closed.
    extras.openTutorialForButton = [](Engine::RectTransform* button, std::string text, float delay) {
        if (auto* overlay = ScreenManager::TutorialScreenManager::instance().Get()) {
            overlay->OpenTutorialForButton(button, std::move(text), delay);
        }
    };
    extras.openTutorialForDictionary = [](std::string text, float delay) {
        if (auto* overlay = ScreenManager::TutorialScreenManager::instance().Get()) {
            overlay->OpenTutorialForDictionary(std::move(text), delay);
        }
    };
    extras.openTutorialForOnlyInfo = [](std::string text, std::function<void()> opened, std::function<void()> closed,
                                        bool dim, float yPos) {
        auto* overlay = ScreenManager::TutorialScreenManager::instance().Get();
        if (!overlay) {
            if (closed) closed();
            return;
        }
        overlay->OpenTutorialForOnlyInfo(std::move(text), std::move(opened), std::move(closed), dim, yPos);
    };
    extras.disableOtherElements = [] {
        if (HowToPlayController* howTo = HowToPlayController::instance().Get()) howTo->DisableOtherElements();
    };
    extras.enableOtherElements = [] {
        if (HowToPlayController* howTo = HowToPlayController::instance().Get()) howTo->EnableOtherElements();
    };
    extras.weeklyEventActive = [] {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        return weekly && weekly->Active();
    };
    extras.weeklyCollectedInLevel = [] {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        return weekly ? weekly->CollectableCountForInLevel : 0;
    };
    extras.setWeeklyCollectedInLevel = [](int count) {
        if (auto weekly = WeeklyEvent::WeeklyEventController::instance()) weekly->CollectableCountForInLevel = count;
    };
    extras.weeklyTheme = []() -> std::optional<Board::WeeklyEventTheme> {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        if (!weekly || !weekly->activeThemeSo) return std::nullopt;
        return BoardTheme(*weekly->activeThemeSo);
    };
    extras.subscribeWeeklyThemeSet = [](std::function<void(const Board::WeeklyEventTheme&)> handler) {
        return WeeklyEvent::WeeklyEventController::ThemeSet().Subscribe(
            [handler = std::move(handler)](const WeeklyEvent::WeeklyEventThemeSO& theme) { handler(BoardTheme(theme)); });
    };
    extras.tournamentActiveInLevel = [] {
        auto tournament = Tournament::TournamentController::instance();
        return tournament && tournament->IsTournamentActiveInLevel();
    };
    extras.tournamentCollectedInLevel = [] {
        auto tournament = Tournament::TournamentController::instance();
        return tournament ? tournament->collectableCountForInLevel : 0;
    };
    extras.setTournamentCollectedInLevel = [](int count) {
        if (auto tournament = Tournament::TournamentController::instance()) tournament->collectableCountForInLevel = count;
    };
    extras.tournamentTutorialText = [] {
        auto texts = Manager::LocalizationManager::instance();
        return texts ? texts->GetLocalizedValue("tournament_tutorial_in_game") : std::string();
    };
    extras.openWelcomeGift = [] {
        if (auto welcome = WelcomeGiftScreenManager::instance()) welcome->OpenScreen();
    };
    // The dictionary button comes and goes with the level end's buttons.
    static Engine::WorldLocal<std::vector<Engine::EventToken>> dictionaryTokens;
    dictionaryTokens->clear();
    dictionaryTokens->push_back(ButtonsScreenManager::LevelEndScreenButtonsShowed().Subscribe([] {
        if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) dictionary->Show();
    }));
    dictionaryTokens->push_back(ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe([] {
        if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) dictionary->Hide();
    }));
}

}  // namespace Game
