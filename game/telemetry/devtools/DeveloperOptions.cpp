/*
 * Supplies the developer panel with its fields and buttons and carries out what they do. OnStartup
 * registers one shared container; the panel's callbacks reach it through weak handles built in
 * Options. A field's setter changes the game data, refreshes the matching display through a hook
 * from Services and then announces the change. Work that belongs to other systems mostly goes
 * through such hooks too, and Run turns an unset one into a warning. The code exists only in
 * developer builds.
 */
#include "game/telemetry/devtools/DeveloperOptions.h"

#if LEXORA_DEVELOPER

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/UIManager.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "platform/devpanel/DebugTools.h"

#include <fmt/format.h>

#include <algorithm>

using Platform::DevPanel::Option;
using Platform::DevPanel::OptionKind;

namespace {

constexpr const char* kCurrency = "Currency";
constexpr const char* kLevel = "Level";
constexpr const char* kAdjust = "Adjust";
constexpr const char* kRemoteConfig = "Remote Config";
constexpr const char* kAds = "Ads";
constexpr const char* kUiManager = "UI Manager";
constexpr const char* kNestQuest = "Nest Quest";
constexpr const char* kAchievements = "Achievements";
// The limits apply to what is typed, not to what is shown: a balance of 12000 is still displayed
// as 12000.
constexpr int kCurrencyMaximum = 9999;
constexpr int kLevelMaximum = 2430;

void Info(const std::string& line) { Engine::Log::Info(DeveloperOptions::kLogPrefix + line); }

// Text that is not a number reads as 0 and is then clamped by the field, so "abc" gives 0 coins
// but level 1.
int IntOf(const std::string& text) { return Engine::Strings::ParseInt(Engine::Strings::Trim(text)).value_or(0); }

// Adapts a pair of int functions to the panel, which exchanges text.
Option Field(const char* category, const char* name, int minimum, int maximum, std::function<int()> read,
             std::function<void(int)> write) {
    Option option;
    option.category = category;
    option.name = name;
    option.kind = OptionKind::Int;
    option.minimum = minimum;
    option.maximum = maximum;
    option.read = [read] { return std::to_string(read()); };
    // The setter never sees a value outside the range: for a field from 0 to 9999, "99999" arrives
    // as 9999 and "-5" as 0.
    option.write = [write, minimum, maximum](const std::string& text) { write(std::clamp(IntOf(text), minimum, maximum)); };
    return option;
}

Option Button(const char* category, std::string name, std::function<void()> press) {
    Option option;
    option.category = category;
    option.name = std::move(name);
    option.kind = OptionKind::Button;
    option.press = std::move(press);
    return option;
}

}  // namespace

void DeveloperOptions::OnStartup() {
    // A repeated call stops here, so the panel does not get the same options twice.
    if (*s_current) return;
    // The container must be owned by a shared pointer, because Options calls weak_from_this, which
    // gives an empty handle otherwise.
    auto container = std::make_shared<DeveloperOptions>();
    *s_current = container;
    Platform::DevPanel::OptionsPanel::Instance().AddOptionContainer(container);
    Platform::DevPanel::OptionsPanelOpener::Ensure();
}

// Two events carry the same news, so a listener on either one is told; both have to be raised
// together.
void DeveloperOptions::OnPropertyChanged(const std::string& name) {
    propertyChanged_.Invoke(this, name);
    interfacePropertyChanged_.Invoke(this, name);
}

void DeveloperOptions::OnValueChanged(const std::string& name, const std::string& newValue) {
    // Logged before the listeners run, so the line comes ahead of anything they log.
    Info(fmt::format(kValueChangedLog, name, newValue));
    OnPropertyChanged(name);
}

void DeveloperOptions::Run(const std::function<void()>& hook, const char* option) {
    // Calling an empty std::function throws, so the test here is what lets a hook stay unset. The
    // option text only serves the warning.
    if (hook) hook();
    else Engine::Log::Warning(kLogPrefix + fmt::format(kUnavailableLog, option));
}

std::vector<Option> DeveloperOptions::Options() {
    // Each option reaches the container through a weak handle: the panel may outlive it.
    std::weak_ptr<DeveloperOptions> weak = weak_from_this();
    // Turns a member function into a button callback. The locked pointer keeps the container alive
    // until the call ends; once the container is gone, a press does nothing.
    const auto on = [weak](void (DeveloperOptions::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock()) (self.get()->*method)();
        };
    };
    // The same for a field's getter, which must return something: 0 when the container is gone.
    const auto get = [weak](int (DeveloperOptions::*read)() const) {
        return [weak, read] {
            auto self = weak.lock();
            return self ? (self.get()->*read)() : 0;
        };
    };
    // The same for a field's setter; the value arrives already clamped by Field.
    const auto set = [weak](void (DeveloperOptions::*write)(int)) {
        return [weak, write](int value) {
            if (auto self = weak.lock()) (self.get()->*write)(value);
        };
    };
    std::vector<Option> options;
    options.push_back(Field(kCurrency, "Coin", 0, kCurrencyMaximum, get(&DeveloperOptions::Coin), set(&DeveloperOptions::SetCoin)));
    options.push_back(
        Field(kCurrency, "Diamond", 0, kCurrencyMaximum, get(&DeveloperOptions::Diamond), set(&DeveloperOptions::SetDiamond)));
    // The minimum is 1 because SetLevel saves the value minus one, which keeps the saved counter
    // from going below 0.
    options.push_back(Field(kLevel, "Level", 1, kLevelMaximum, get(&DeveloperOptions::Level), set(&DeveloperOptions::SetLevel)));
    options.push_back(Button(kLevel, "IncreaseGameLevelBy", on(&DeveloperOptions::IncreaseGameLevelBy)));
    options.push_back(Button(kLevel, "DecreaseGameLevelBy50", on(&DeveloperOptions::DecreaseGameLevelBy50)));
    options.push_back(Button(kAdjust, "PrintAdjustNetworkAndId", on(&DeveloperOptions::PrintAdjustNetworkAndId)));
    options.push_back(Button(kAdjust, "PrintFirebaseUserProperty", on(&DeveloperOptions::PrintFirebaseUserProperty)));
    options.push_back(
        Button(kAdjust, "SendLevelCompleteEventToTarvoServer", on(&DeveloperOptions::SendLevelCompleteEventToTarvoServer)));
    options.push_back(Button(kRemoteConfig, "LogAllRemoteConfigParameters", on(&DeveloperOptions::LogAllRemoteConfigParameters)));
    options.push_back(Button(kAds, "ShowMediationDebugger", on(&DeveloperOptions::ShowMediationDebugger)));
    options.push_back(Button(kAds, "SetCreativeDebuggerEnabled", on(&DeveloperOptions::SetCreativeDebuggerEnabled)));
    options.push_back(Button(kAds, "ShowInterstitial", on(&DeveloperOptions::ShowInterstitial)));
    options.push_back(Button(kUiManager, "CopyUIManagerStack", on(&DeveloperOptions::CopyUIManagerStack)));
    options.push_back(Button(kNestQuest, "PrintDisplayName", on(&DeveloperOptions::PrintDisplayName)));
    options.push_back(Button(kNestQuest, "GetMatchInfo", on(&DeveloperOptions::GetMatchInfo)));
    options.push_back(Button(kNestQuest, "GetMatchRanks", on(&DeveloperOptions::GetMatchRanks)));
    options.push_back(Button(kNestQuest, "JoinTournament", on(&DeveloperOptions::JoinTournament)));
    options.push_back(Button(kNestQuest, "SubmitScore", on(&DeveloperOptions::SubmitScore)));
    const auto& unlocks = AchievementButtons();
    // The position in the list is also the achievement's type number. Each callback captures its
    // own copy of it, since the loop variable is gone by the time a button is pressed.
    for (size_t type = 0; type < unlocks.size(); ++type) {
        options.push_back(Button(kAchievements, unlocks[type].first, [weak, type] {
            if (auto self = weak.lock()) self->UnlockForTest(static_cast<int>(type));
        }));
    }
    options.push_back(Button(kAchievements, "CompleteAllAchievements", on(&DeveloperOptions::CompleteAllAchievements)));
    options.push_back(Button(kAchievements, "ShowAchievementsUI", on(&DeveloperOptions::ShowAchievementsUI)));
    options.push_back(Button(kAchievements, "ResetAchievementProgress", on(&DeveloperOptions::ResetAchievementProgress)));
    options.push_back(Button(kAchievements, "LogAchievementProgress", on(&DeveloperOptions::LogAchievementProgress)));
    return options;
}

int DeveloperOptions::Coin() const {
    auto data = GameDataController::instance();
    // With no game data loaded the field shows 0 instead of failing.
    return data ? data->CoinCredit : 0;
}

// The entered value plus 100, as testers have always had it.
void DeveloperOptions::SetCoin(int value) {
    // The clamp came before the bonus, so entering 9999 stores 10099. The field then reads back
    // the stored amount, while the log line below shows the entered one.
    if (auto data = GameDataController::instance()) data->CoinCredit = value + kCoinWriteBonus;
    Run(Services().refreshCoinCounter, "the coin counter");
    OnValueChanged("Coin", std::to_string(value));
}

int DeveloperOptions::Diamond() const {
    auto data = GameDataController::instance();
    return data ? data->DiamondCredit : 0;
}

void DeveloperOptions::SetDiamond(int value) {
    // Unlike coins, diamonds are stored exactly as entered.
    if (auto data = GameDataController::instance()) data->DiamondCredit = value;
    Run(Services().refreshDiamondCounter, "the diamond counter");
    OnValueChanged("Diamond", std::to_string(value));
}

// The game counts completed levels and the panel shows the one being played, so 0 completed reads
// as level 1. SetLevel undoes the same offset.
int DeveloperOptions::Level() const { return GameDataController::CompletedLevels() + 1; }

void DeveloperOptions::SetLevel(int value) {
    // Remembered for the step buttons, which count from this number and not from the game's
    // progress. After SetLevel(120) the saved counter is 119, and the next increase goes to level
    // 170 with counter 169.
    _level = value;
    SaveLevel(value - 1);
    OnValueChanged("Level", std::to_string(value));
}

// The panel's level number starts at 0 each run, so the first step of a run lands on level 50
// whatever the progress, unless Level was written first.
void DeveloperOptions::IncreaseGameLevelBy() {
    _level += kLevelStep;
    SaveLevel(_level - 1);
    OnPropertyChanged("Level");
}

// Only the panel's number moves; the game's counter follows at the next increase.
void DeveloperOptions::DecreaseGameLevelBy50() {
    // The strict comparison keeps the number above zero: 120 goes to 70, then to 20, and stays
    // there; 50 also stays 50.
    if (_level > kLevelStep) _level -= kLevelStep;
}

// Takes the zero-based counter, not the level number, so callers subtract one first.
void DeveloperOptions::SaveLevel(int counter) {
    if (auto data = GameDataController::instance()) {
        // Set before the save, which is given no value of its own.
        data->HighestPuzzleIndex = counter;
        data->SaveHighestPuzzleIndexOnlyPlayerPrefs();
    }
    // Runs even without game data, so a press always ends in a refresh or a warning.
    Run(Services().refreshPlayButton, "the play button");
}

void DeveloperOptions::PrintAdjustNetworkAndId() {
    using Tarvo::TarvoAdjustService;
    Engine::Log::Info(fmt::format(kAdjustLog, TarvoAdjustService::NetworkInfo(), TarvoAdjustService::AdjustAdId()));
}

void DeveloperOptions::PrintFirebaseUserProperty() {
    Engine::Log::Info(fmt::format(kUserPropertyLog, Lexora::FirebaseRemoteConfigController::IsUserPropertySet().Value()));
}

void DeveloperOptions::SendLevelCompleteEventToTarvoServer() {
    Run(Services().sendLevelCompleteEvent, "SendLevelCompleteEventToTarvoServer");
}

void DeveloperOptions::LogAllRemoteConfigParameters() {
    auto screens = LayoutScreenManager::instance();
    if (!screens) {
        Engine::Log::Warning(kLogPrefix + fmt::format(kUnavailableLog, "the layout screens"));
        return;
    }
    // A button callback cannot await, so the task of opening the screen is handed to Forget and
    // the press returns at once.
    Engine::Tasks::Forget(screens->OpenScreen(Manager::MenuType::RCInfoScreen));
}

void DeveloperOptions::ShowMediationDebugger() { Platform::DevPanel::MediationDebugger::Show(); }

void DeveloperOptions::SetCreativeDebuggerEnabled() { Platform::DevPanel::MediationDebugger::SetCreativeDebuggerEnabled(true); }

void DeveloperOptions::ShowInterstitial() { MyAdManager::ShowInterstitial({}); }

// Building the text is kept apart from copying it, so it can be had without touching the
// clipboard.
std::string DeveloperOptions::UIManagerStackText() {
    auto ui = Manager::UIManager::instance();
    std::vector<std::string> ids;
    // What the text shows without a UI manager: an empty list and the main menu as active.
    Manager::MenuType active = Manager::MenuType::MainMenu;
    if (ui) {
        // The stack is written as menu numbers while the active menu is written by name: open
        // menus 2 and 5 give "2, 5".
        for (Manager::MenuType type : ui->activeMenuNavigationStackString()) ids.push_back(std::to_string(static_cast<int>(type)));
        active = ui->ActiveMenu();
    }
    return fmt::format(kClipboardFormat, Engine::Strings::Join(ids, ", "), Manager::MenuTypeName(active));
}

void DeveloperOptions::CopyUIManagerStack() { Platform::DevPanel::Clipboard::SetText(UIManagerStackText()); }

void DeveloperOptions::PrintDisplayName() { Run(Services().printDisplayName, "PrintDisplayName"); }
void DeveloperOptions::GetMatchInfo() { Run(Services().getMatchInfo, "GetMatchInfo"); }
void DeveloperOptions::GetMatchRanks() { Run(Services().getMatchRanks, "GetMatchRanks"); }
void DeveloperOptions::JoinTournament() { Run(Services().joinTournament, "JoinTournament"); }

// The first text of a pair names the button, the second names the achievement in log lines. The
// order matters as much as the texts: the index is the type number passed to the hooks, so moving
// a row would make its button unlock another achievement. The list is built on the first call and
// kept, so the returned reference stays valid.
const std::vector<std::pair<std::string, std::string>>& DeveloperOptions::AchievementButtons() {
    static const std::vector<std::pair<std::string, std::string>> buttons = {
        {"CompleteFirstStep", "FirstStep"},
        {"CompleteWarmUp", "WarmUp"},
        {"CompleteWordHunter", "WordHunter"},
        {"CompleteLocalTraveler", "LocalTraveler"},
        {"CompleteMasterRacer", "MasterRacer"},
        {"CompleteMasterOfTheLeaderboard", "MasterOfTheLeaderboard"},
        {"CompleteDailyAdventurer", "DailyAdventurer"},
        {"CompleteWordGuru", "WordGuru"},
        {"CompleteGreatPhilologist", "GreatPhilologist"},
        {"CompleteMasterTraveler", "MasterTraveler"},
    };
    return buttons;
}

void DeveloperOptions::UnlockForTest(int type) {
    const auto& buttons = AchievementButtons();
    // An index outside the list is ignored without a log line. The negative test comes first
    // because the cast would turn -1 into a huge number.
    if (type < 0 || static_cast<size_t>(type) >= buttons.size()) return;
    const std::string& name = buttons[static_cast<size_t>(type)].second;
    const Neighbours& hooks = Services();
    // An unset sign-in hook counts as not signed in, so nothing is sent and nothing is marked.
    if (!hooks.isAchievementsAuthenticated || !hooks.isAchievementsAuthenticated()) {
        Engine::Log::Warning(kLogPrefix + fmt::format(kNotSignedInLog, name));
        return;
    }
    // Both hooks get the same type number, the unlock first and the mark after it; each may be
    // unset on its own and is then skipped.
    if (hooks.unlockAchievement) hooks.unlockAchievement(type);
    if (hooks.markAchievementUnlockSent) hooks.markAchievementUnlockSent(type);
    Info(fmt::format(kAchievementSentLog, name));
}

void DeveloperOptions::CompleteAllAchievements() {
    // Each step checks the sign-in for itself, so pressing this while signed out logs one warning
    // per achievement.
    for (size_t type = 0; type < AchievementButtons().size(); ++type) UnlockForTest(static_cast<int>(type));
}

void DeveloperOptions::ShowAchievementsUI() { Run(Services().showAchievementsUI, "ShowAchievementsUI"); }

void DeveloperOptions::ResetAchievementProgress() {
    // Tested here and not left to Run, because the line about the finished reset must appear only
    // when the hook was really called. Passing Run an empty hook just prints the usual warning.
    if (!Services().resetAchievementProgress) {
        Run({}, "ResetAchievementProgress");
        return;
    }
    Services().resetAchievementProgress();
    Info(kAchievementsResetLog);
}

void DeveloperOptions::LogAchievementProgress() {
    const Neighbours& hooks = Services();
    std::vector<int> counts = hooks.achievementProgress ? hooks.achievementProgress() : std::vector<int>{};
    // Brings the list to exactly four entries, so the indexes below are in range whatever the hook
    // returned: {3, 7} becomes {3, 7, 0, 0}, no hook gives four zeros, and a longer list is cut.
    counts.resize(4, 0);
    // The first test guards the second: calling an unset hook would throw.
    const bool signedIn = hooks.isAchievementsAuthenticated && hooks.isAchievementsAuthenticated();
    auto data = GameDataController::instance();
    // Asks for the level kept in the preferences, not the HighestPuzzleIndex field that SaveLevel
    // sets in memory.
    const int level = data ? data->GetHighestPuzzleIndexFromPlayerPrefs() : 0;
    Info(fmt::format(kAchievementLineFormat, signedIn, counts[0], counts[1], counts[2], counts[3], level));
}

#endif  // LEXORA_DEVELOPER
