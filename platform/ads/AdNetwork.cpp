/*
 * Plays ads from a script: Load draws its result and revenue from the script, waits, and puts the
 * revenue into a queue per format and unit. Show takes the oldest entry out and hands over to
 * Present, which puts a panel on screen and starts timers. The timers and the Close button both
 * end in EndShow, which clears the show's state and then tells the caller. One full-screen ad can
 * be up at a time, and the show serial keeps timers of an ended show from touching a later one.
 * Initialize must have finished before Load is called, or that load fails.
 */
#include "platform/ads/AdNetwork.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "platform/ui/PlaceholderPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace Platform::Ads {
namespace {

// The transparent comparator lets Get look up a string_view without building a string first. Each
// network sits behind a pointer, so a reference from Get stays good while the map grows.
struct Networks {
    std::map<std::string, std::unique_ptr<AdNetwork>, std::less<>> byName;
};
Engine::WorldLocal<Networks>& All() {
    static Engine::WorldLocal<Networks> networks;
    return networks;
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait;
// references could be gone by then. The delay is cut to whole milliseconds, so 0.0015 s waits 1
// ms.
Engine::Task<void> Later(double seconds, std::function<void()> action) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
    action();
}

// Shared by all worlds and read when a network is constructed, so changing it leaves existing
// networks as they are.
bool& PlayerClosesAds() {
    static bool playerCloses = false;
    return playerCloses;
}

// Runs once, from the constructor, so whatever a test writes through Script() afterwards wins over
// the environment.
void ApplyEnvironment(AdScript& script) {
    if (PlayerClosesAds()) script.closesByItself = false;
    if (const char* fill = std::getenv("LEXORA_AD_FILL"); fill && std::string_view(fill) == "0") script.fill = false;
    if (const char* length = std::getenv("LEXORA_AD_LENGTH"); length && *length) {
        char* end = nullptr;
        double seconds = std::strtod(length, &end);
        // The whole text has to be a number from 0 to 120: "2.5" is taken, while "3s" stops at the
        // s and "200" is out of range, and both leave the script's length alone.
        if (end && *end == '\0' && seconds >= 0 && seconds <= 120) script.adSeconds = seconds;
    }
}

// MakeBanner and BannerHeightPixels both work from these two figures, so a change here keeps the
// drawn bar and the computed height in step.
constexpr Engine::Vector2 kBannerReference{1080, 1920};
constexpr float kBannerMatch = 0.5f;

// Builds the bar on a canvas of its own that outlives scene changes, so it stays until HideBanner
// destroys it. It sorts one step below the placeholder panel, so a full-screen ad covers it.
Engine::GameObject* MakeBanner(const std::string& network) {
    using Engine::RectTransform;
    Engine::GameObject* root = Engine::GameObject::CreateWith<RectTransform>("BannerPlaceholder");
    Engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<Engine::Canvas>()->sortingOrder = PlaceholderPanel::kSortingOrder - 1;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kBannerReference;
    scaler->matchWidthOrHeight = kBannerMatch;
    Engine::GameObject* bar = Engine::GameObject::CreateWith<RectTransform>("Bar", root);
    auto* rect = static_cast<RectTransform*>(bar->transform());
    // Anchored to both bottom corners with no extra width, the bar spans the screen; the pivot on
    // its lower edge makes the height grow upwards.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, kBannerHeightUnits});
    auto* image = bar->AddComponent<Engine::Image>();
    image->color = {0.16f, 0.27f, 0.45f, 1};
    // Neither the bar nor its label catches touches, so taps there reach what lies beneath.
    image->raycastTarget = false;
    Engine::GameObject* label = Engine::GameObject::CreateWith<RectTransform>("Label", bar);
    auto* labelRect = static_cast<RectTransform*>(label->transform());
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Engine::Text>();
    text->richText = false;
    text->fontSize = 40;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = Engine::Color::White();
    text->raycastTarget = false;
    text->SetText("Banner ad (" + network + ")");
    return root;
}

}  // namespace

// At 1080x1920 both logs are 0 and the result is 160; at 2160x3840 both are 1, giving 320; at
// 2160x1920 they are 1 and 0, giving 160 * 2^0.5, about 226. An empty screen answers 0 because its
// logarithm has no finite value.
float BannerHeightPixels(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    // The screen-size scaler's factor: the weighted mean of the two axes' scales in log space.
    const float logWidth = std::log2(static_cast<float>(screenWidth) / kBannerReference.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / kBannerReference.y);
    return kBannerHeightUnits * std::exp2((1 - kBannerMatch) * logWidth + kBannerMatch * logHeight);
}

// These words become part of the call log lines, which Logged compares whole, so renaming one
// changes what tests have to look for.
std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appopen";
    }
    return "unknown";
}

// Creates the network on the first request for its name, which is also when the environment
// settings are applied to it.
AdNetwork& AdNetwork::Get(std::string_view networkName) {
    auto& byName = All()->byName;
    auto it = byName.find(networkName);
    if (it == byName.end()) it = byName.emplace(std::string(networkName), std::make_unique<AdNetwork>(std::string(networkName))).first;
    return *it->second;
}

void AdNetwork::SetPlayerClosesAds(bool playerCloses) { PlayerClosesAds() = playerCloses; }

AdNetwork::AdNetwork(std::string name) : name_(std::move(name)) { ApplyEnvironment(script_); }

// The two vectors grow together, so the time at an index belongs to the line at the same index.
// The line is printed first because the push moves it away.
void AdNetwork::Log(std::string line) {
    Engine::Log::Info("[AdNetwork " + name_ + "] " + line);
    callLog_.push_back(std::move(line));
    callTimes_.push_back(Engine::Time::realtimeSinceStartup());
}

// Matches a complete line, so "load banner" does not find "load banner unit1".
bool AdNetwork::Logged(std::string_view line) const {
    return std::find(callLog_.begin(), callLog_.end(), line) != callLog_.end();
}

// The join blocks the caller until the callback is done, so code after Deliver can count on its
// effects. The callback must not wait for the calling thread, which would deadlock, nor let an
// exception escape on the worker, which would end the program.
void AdNetwork::Deliver(const std::function<void()>& callback) const {
    // An empty function has to stop here, since calling it would throw.
    if (!callback) return;
    if (!script_.workerThreadCallbacks) {
        callback();
        return;
    }
    std::thread worker(callback);
    worker.join();
}

// Nothing is handed back to cancel the action with, so an action has to check for itself whether
// it still applies, as the timers in Present do.
void AdNetwork::After(double seconds, std::function<void()> action) { Engine::Tasks::Forget(Later(seconds, std::move(action))); }

void AdNetwork::Initialize(std::function<void(bool)> onInitialized) {
    Log("initialize");
    // The outcome is fixed at the call; changing the script during the delay affects the next call
    // only.
    bool succeeds = script_.initSucceeds;
    After(script_.initSeconds, [this, succeeds, onInitialized] {
        // Set before the callback runs, so the callback can start loading at once.
        initialized_ = succeeds;
        Log(succeeds ? "initialized" : "initialization failed");
        if (onInitialized) onInitialized(succeeds);
    });
}

void AdNetwork::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    Log(std::string("consent ") + (consent ? "given" : "not given"));
}

void AdNetwork::SetDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    Log(std::string("do not sell ") + (doNotSell ? "on" : "off"));
}

// Results and revenues are drawn now rather than when the answer comes, so they follow the order
// of the calls. The unit's own queue goes first, then the format's, then the fill flag: with
// {false, true} queued for a unit, its first load fails, its second succeeds and its third falls
// through to the other two.
void AdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded, bool keepOne) {
    Log("load " + std::string(FormatName(format)) + " " + unitId);
    bool result = script_.fill;
    if (auto unit = script_.unitLoadResults.find(unitId); unit != script_.unitLoadResults.end() && !unit->second.empty()) {
        result = unit->second.front();
        unit->second.pop_front();
    } else if (auto& queue = script_.loadResults[format]; !queue.empty()) {
        result = queue.front();
        queue.pop_front();
    }
    // Comes after the queues, so a load made too early fails and still uses up its queued result.
    if (!initialized_) result = false;
    double revenue = script_.revenue;
    // A queued revenue is used up by a failing load too, which keeps the queue in step with the
    // unit's loads. With {0.01} queued, the first load gets 0.01 and later ones the script's
    // general figure.
    if (auto& revenues = script_.unitRevenues[unitId]; !revenues.empty()) {
        revenue = revenues.front();
        revenues.pop_front();
    }
    ResponseInfo info{script_.fillingNetworkName};
    After(script_.loadSeconds, [this, format, unitId, result, revenue, info, onLoaded, keepOne] {
        // This makes an entry even for a failed load, so readers must check for an empty queue and
        // not just for the key.
        auto& ready = ready_[{format, unitId}];
        if (result) {
            // Clearing only on success leaves an earlier ready ad in place when a new load fails.
            if (keepOne) ready.clear();
            ready.push_back(revenue);
        }
        Log(std::string(result ? "loaded " : "failed to load ") + std::string(FormatName(format)) + " " + unitId);
        // The ad is already queued at this point, so the callback may take it straight away.
        if (onLoaded) onLoaded(result, result ? std::string() : std::string(initialized_ ? "No fill" : "SDK not initialized"), info);
    });
}

bool AdNetwork::IsLoaded(AdFormat format) const {
    return std::any_of(ready_.begin(), ready_.end(), [format](const auto& entry) { return entry.first.first == format && !entry.second.empty(); });
}

bool AdNetwork::IsLoaded(AdFormat format, const std::string& unitId) const { return ReadyCount(format, unitId) > 0; }

size_t AdNetwork::ReadyCount(AdFormat format, const std::string& unitId) const {
    auto it = ready_.find({format, unitId});
    return it == ready_.end() ? 0 : it->second.size();
}

// An ad that pays nothing also answers 0; ReadyCount tells the two cases apart.
double AdNetwork::ReadyRevenue(AdFormat format, const std::string& unitId) const {
    auto it = ready_.find({format, unitId});
    return it == ready_.end() || it->second.empty() ? 0 : it->second.front();
}

// Hands out ads in the order they were loaded. An empty optional means no ad, which differs from
// an ad with revenue 0.
std::optional<double> AdNetwork::Take(AdFormat format, const std::string& unitId) {
    auto it = ready_.find({format, unitId});
    if (it == ready_.end() || it->second.empty()) return std::nullopt;
    double revenue = it->second.front();
    it->second.pop_front();
    return revenue;
}

std::optional<double> AdNetwork::Show(AdFormat format, const std::string& unitId, std::function<void(ShowOutcome)> onEnded,
                                      std::function<void()> onEarned) {
    std::string unit = unitId;
    if (unit.empty()) {
        // The map is sorted by format and then unit id, so the pick is the lowest id in string
        // order that has an ad, not the one loaded first.
        for (const auto& [key, ads] : ready_) {
            if (key.first == format && !ads.empty()) {
                unit = key.second;
                break;
            }
        }
    }
    // The ad is used up from here on, even if Present then fails to display it.
    std::optional<double> revenue = Take(format, unit);
    if (!revenue) {
        // Present is not reached on this path, so its "show" line is written here and the log
        // reads alike for both kinds of failure.
        Log("show " + std::string(FormatName(format)) + (unit.empty() ? std::string() : " " + unit));
        Log("failed to display " + std::string(FormatName(format)));
        if (onEnded) onEnded(ShowOutcome::FailedToDisplay);
        return std::nullopt;
    }
    if (!Present(format, unit, std::move(onEnded), std::move(onEarned))) return std::nullopt;
    return revenue;
}

// Takes no ad from the ready queues, so the caller must have done that already. A scripted outcome
// is drawn from the queue even when the show is then refused.
bool AdNetwork::Present(AdFormat format, const std::string& unitId, std::function<void(ShowOutcome)> onEnded,
                        std::function<void()> onEarned) {
    Log("show " + std::string(FormatName(format)) + (unitId.empty() ? std::string() : " " + unitId));
    ShowOutcome outcome = ShowOutcome::Completed;
    if (auto& queue = script_.showResults[format]; !queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    // Refused before any member is changed, so the ad already on screen keeps its own callbacks
    // and timers.
    if (panel_ || outcome == ShowOutcome::FailedToDisplay) {
        Log("failed to display " + std::string(FormatName(format)));
        if (onEnded) onEnded(ShowOutcome::FailedToDisplay);
        return false;
    }
    onEnded_ = std::move(onEnded);
    onEarned_ = std::move(onEarned);
    pending_ = outcome;
    canClose_ = false;
    // Each timer below keeps this number and does nothing once it is out of date. If show 1 is
    // closed, EndShow raises the serial to 2 and the next show gets 3, so timers holding 1 fall
    // silent.
    unsigned serial = ++showSerial_;
    std::string body = name_ + " " + std::string(FormatName(format)) + " ad";
    panel_ = Engine::Ref<Engine::GameObject>(PlaceholderPanel::Create(
        kPanelName, "Advertisement", body, {{kCloseLabel, Engine::Action([this] { CloseCurrentAd(); })}}));
    if (Engine::GameObject* close = PlaceholderPanel::FindButton(panel_.Get(), kCloseLabel)) close->SetActive(false);
    double length = script_.adSeconds;
    // With a length of 3 s the panel goes after 1.5 s. Returning here skips the timers below, so
    // Close never appears and no reward is paid.
    if (outcome == ShowOutcome::ClosedEarly) {
        // The player closes it half way.
        After(length / 2, [this, serial] {
            if (serial == showSerial_ && panel_) EndShow(ShowOutcome::ClosedEarly);
        });
        return true;
    }
    // At full length Close appears and the reward is paid. The reward callback is emptied before
    // it is called, so it can't run a second time.
    After(length, [this, serial] {
        if (serial != showSerial_ || !panel_) return;
        canClose_ = true;
        if (Engine::GameObject* close = PlaceholderPanel::FindButton(panel_.Get(), kCloseLabel)) close->SetActive(true);
        // Watched to its end: earned now, however long the player takes to close it.
        if (auto earned = std::exchange(onEarned_, nullptr); earned && pending_ == ShowOutcome::Completed) earned();
    });
    // Read once, as the show starts. A 3 s ad that nobody closes ends after 3 + 5 = 8 s.
    if (script_.closesByItself) {
        After(length + kAutoCloseSeconds, [this, serial] {
            if (serial == showSerial_ && panel_) EndShow(pending_);
        });
    }
    return true;
}

void AdNetwork::CloseCurrentAd() {
    if (!panel_) return;
    // Until the full length has passed, a close counts as early even if the script planned a
    // completed show.
    EndShow(canClose_ ? pending_ : ShowOutcome::ClosedEarly);
}

// Needs an ad on screen, which its callers check. All state is reset before the callback runs, so
// the callback may start the next show at once; with the panel still set, Present would refuse it.
void AdNetwork::EndShow(ShowOutcome outcome) {
    Engine::GameObject::Destroy(panel_.Get());
    panel_ = {};
    ++showSerial_;
    Log(outcome == ShowOutcome::Completed ? "ad completed" : "ad closed early");
    onEarned_ = nullptr;  // closed before its end: nothing earned
    // Moved to a local and then emptied, since a moved-from function has no defined content, and
    // so that a new show started by the callback keeps the one it stores.
    auto callback = std::move(onEnded_);
    onEnded_ = nullptr;
    if (callback) callback(outcome);
}

// With no banner loaded this only logs, and a later load does not bring the bar up by itself. The
// ready ad is not taken, so the banner can be hidden and shown again without a new load.
void AdNetwork::ShowBanner() {
    Log("show banner");
    if (!banner_ && IsLoaded(AdFormat::Banner)) banner_ = Engine::Ref<Engine::GameObject>(MakeBanner(name_));
}

void AdNetwork::HideBanner() {
    Log("hide banner");
    if (banner_) Engine::GameObject::Destroy(banner_.Get());
    banner_ = {};
}

// Writes both its own line and the hide line to the log. Ready banners of every unit are dropped,
// so the next ShowBanner needs a fresh load.
void AdNetwork::DestroyBanner() {
    Log("destroy banner");
    HideBanner();
    for (auto& [key, ads] : ready_) {
        if (key.first == AdFormat::Banner) ads.clear();
    }
}

}  // namespace Platform::Ads
