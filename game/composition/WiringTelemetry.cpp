// The hooks of the local notifications and, in developer builds, of the developer options:
// what they reach above the telemetry module (the settings toggle, the currency bar, the play
// button, the achievements, the race's tournament server).

#include "game/composition/Wiring.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/telemetry/notifications/NotificationManager.h"

#if LEXORA_DEVELOPER
#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"
#include "game/core/data/GameDataController.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "game/api/tournament/TournamentRestControllerApi.h"
#include "game/competition/nest_quest/NestQuestRecords.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/progression/achievements/AchievementProgress.h"
#include "game/progression/achievements/AchievementService.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/telemetry/devtools/DeveloperOptions.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#endif

namespace Game {
namespace {

#if LEXORA_DEVELOPER
using Backend::Client::Guid;
using Local = NestQuest::NestQuestLocalDataController;

// Takes four values in order: id, status, range start, range end. LogMatchInfo fills it from the
// match, while JoinRaceTournament puts the player's own id and status in front of the match's
// range.
constexpr const char* kMatchLog = "Id:{}\nStatus: {}\nRange: {}-{}";
constexpr const char* kNoMatchInfo = "No match info";
// Logged before a request is made, when the locally held match id does not parse.
constexpr const char* kNoStoredMatch = "[bold red]No match info";

// Picks the start or the end of the match's dates as text. A match without a date range gives an
// empty string for both, so the log line ends in "Range: -".
std::string RangeEnd(const Tarvo::BTournamentApi::Model::Match& match, bool start) {
    if (!match.DateRange) return {};
    return (start ? match.DateRange->StartDate : match.DateRange->EndDate).ToString("o");
}

// The match under the race's tournament id, as the testers' tool always asked it.
Engine::Task<void> LogMatchInfo() {
    // WireDeveloperOptions starts this task and forgets it, so a failure has no awaiting caller to
    // reach. It is caught and logged here instead.
    try {
        auto call = TarvoApiClient::ApiUtil::TournamentApi()->MatchAsync(*Guid::Parse(Local::NEST_QUEST_EVENT_TOURNAMENT_ID));
        std::shared_ptr<RaceMatch> match = co_await call;
        if (!match) {
            Engine::Log::Info(kNoMatchInfo);
            co_return;
        }
        Engine::Log::Info(fmt::format(kMatchLog, match->Id.ToString(), Backend::Model::Kind<RaceMatch::StatusEnum>::Text(match->Status),
                                      RangeEnd(*match, true), RangeEnd(*match, false)));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

// Works on the match id held in the race's local data, not on the fixed tournament id that
// LogMatchInfo asks with, so it needs a stored match first.
Engine::Task<void> LogMatchRanks() {
    const std::optional<Guid> match = Guid::Parse(Local::GetMatchId());
    if (!match) {
        Engine::Log::Info(kNoStoredMatch);
        co_return;
    }
    try {
        auto call = TarvoApiClient::ApiUtil::TournamentApi()->RanksOfMatchAsync(*match);
        Backend::Model::List<RaceRank> ranks = co_await call;
        // The list is optional, and an absent one counts as empty, so nothing is logged for it.
        // The vector value_or returns lives until the loop ends, which keeps each rank reference
        // valid.
        for (const RaceRank& rank : ranks.value_or(std::vector<RaceRank>{})) {
            std::string name;
            // A filled display name wins, then the username. A rank without a user, or a user with
            // neither, is still logged, with the name left blank.
            if (const auto& user = rank.User) {
                name = user->Profile && user->Profile->DisplayName && !user->Profile->DisplayName->empty()
                           ? *user->Profile->DisplayName
                           : user->Username.value_or("");
            }
            Engine::Log::Info(fmt::format("{}  {}  {}", rank.VarRank, name, rank.Score));
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

// Unlike the two log tasks, this one asks the server to change something: it joins the race's
// tournament, then logs the match that came back with the player.
Engine::Task<void> JoinRaceTournament() {
    try {
        auto call = TarvoApiClient::ApiUtil::TournamentApi()->JoinTournamentAsync(*Guid::Parse(Local::NEST_QUEST_EVENT_TOURNAMENT_ID));
        std::shared_ptr<RacePlayer> player = co_await call;
        // The match needs its own check, because RangeEnd takes it by reference and the log below
        // dereferences it twice.
        if (!player || !player->Match) {
            Engine::Log::Info(kNoMatchInfo);
            co_return;
        }
        Engine::Log::Info(fmt::format(kMatchLog, player->Id.ToString(), Backend::Model::Kind<RacePlayer::StatusEnum>::Text(player->Status),
                                      RangeEnd(*player->Match, true), RangeEnd(*player->Match, false)));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

// A made-up progress record for the current level, to see it arrive at the back end.
Engine::Task<void> SendTestProgressRecord() {
    using Tarvo::BLevelApi::Model::ProgressLogRequest;
    try {
        Engine::Task<std::string> vendor = Tarvo::TarvoAdjustService::GetVendorIdAsync();
        std::string vendorId = co_await vendor;
        Engine::Task<std::string> adjust = Tarvo::TarvoAdjustService::GetAdjustIdAsync();
        std::string adjustId = co_await adjust;
        auto data = GameDataController::instance();
        // The level number is one above the highest puzzle index: index 0 gives level 1, index 41
        // gives level 42. Without a game data controller it falls back to level 1.
        const int levelNo = (data ? data->HighestPuzzleIndex : 0) + 1;
        // The network, campaign and channel are fixed test labels, and the platform is ANDROID
        // whatever device runs this. The vendor and adjust ids, the app version and the level
        // number are real. The record is shared because the log reads it again after the request.
        auto record = std::make_shared<ProgressLogRequest>(ProgressLogRequest::Create(
            levelNo, ProgressLogRequest::LevelTypeEnum::TYPE1, ProgressLogRequest::PlatformEnum::ANDROID, "test_network",
            "test_campaign", "test_channel", adjustId, vendorId, Engine::Application::version(), Backend::Model::Guid()));
        Engine::Task<Backend::Client::ApiResponse<std::string>> send =
            TarvoApiClient::ApiUtil::ProgressLogApi()->SubmitProgressWithHttpInfoAsync(record);
        // The response itself is not read, so the log line after it means that no exception was
        // thrown.
        co_await send;
        Engine::Log::Info(fmt::format("TarvoLevelApi : n:{} c:{} -- levelNo: {} ", record->Network.value_or(""),
                                      record->Campaign.value_or(""), levelNo));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("TarvoLevelApi exception : ") + e.what());
    }
}

// Fills the developer options' hooks. Those that need a screen look it up when called, not here,
// so wiring can run before the screens exist, and a missing screen makes the call do nothing.
void WireDeveloperOptions() {
    auto& options = DeveloperOptions::Services();
    options.refreshCoinCounter = [] {
        if (auto bar = ScreenManager::ButtonsScreenManager::instance()) bar->UpdateCoinTextBasedCoinCount();
    };
    options.refreshDiamondCounter = [] {
        if (auto bar = ScreenManager::ButtonsScreenManager::instance()) bar->UpdateDiamondTextBasedCoinCount();
    };
    options.refreshPlayButton = [] {
        auto home = Manager::MainScreenManager::instance();
        // A missing home screen and a missing button both end up as null here, so one test covers
        // them.
        if (Booster::PlayButton* button = home ? home->playButton.Get() : nullptr) button->Show();
    };
    options.printDisplayName = [] {
        auto profile = Tarvo::Api::Core::TarvoApi::TarvoUserProfile();
        const std::string name = profile && profile->DisplayName ? *profile->DisplayName : std::string();
        // The added "!" keeps the line visible when there is no profile or display name: it then
        // reads just "!".
        Engine::Log::Info(name + "!");
    };
    // The hook returns at once while the task runs on. Its outcome shows up in the log, as with
    // the three hooks below.
    options.sendLevelCompleteEvent = [] { Engine::Tasks::Forget(SendTestProgressRecord()); };
    options.getMatchInfo = [] { Engine::Tasks::Forget(LogMatchInfo()); };
    options.getMatchRanks = [] { Engine::Tasks::Forget(LogMatchRanks()); };
    options.joinTournament = [] { Engine::Tasks::Forget(JoinRaceTournament()); };
    options.isAchievementsAuthenticated = [] { return AchievementManager::IsAuthenticated(); };
    // The number must be the value of an AchievementType, as the cast does no range check.
    options.unlockAchievement = [](int type) { AchievementManager::Unlock(static_cast<AchievementType>(type)); };
    options.markAchievementUnlockSent = [](int type) { AchievementProgress::MarkUnlockSent(static_cast<AchievementType>(type)); };
    options.showAchievementsUI = [] { AchievementManager::ShowAchievementsUI(); };
    options.resetAchievementProgress = [] { AchievementProgress::ResetAll(); };
    // The counts carry no labels, so their order is what tells them apart: puzzle words, extra
    // words, daily puzzles, race wins.
    options.achievementProgress = [] {
        return std::vector<int>{AchievementProgress::PuzzleWords(), AchievementProgress::ExtraWords(),
                                AchievementProgress::DailyPuzzles(), AchievementProgress::RaceWins()};
    };
}
#endif

}  // namespace

void WireTelemetryNeighbours() {
    // Reads the toggle on each call, so a change in the settings counts from the next call. Until
    // the settings screen exists the answer is off, with no look at a stored value.
    NotificationManager::Services().isNotificationOn = [] {
        auto settings = ScreenManager::SettingsScreenManager::instance();
        return settings && settings->Notification;
    };
#if LEXORA_DEVELOPER
    // Needs the same guard as the function's definition, which other builds do not compile.
    WireDeveloperOptions();
#endif
}

}  // namespace Game
