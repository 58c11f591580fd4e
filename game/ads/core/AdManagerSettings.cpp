/*
 * Reads the ad unit ids and switches from a bundled JSON text and hands them out trimmed. Shipped
 * loads and parses once; Parse answers with either complete settings or an error text, never a
 * half-filled record. The raw optional fields stay as written, and the accessors do the cleaning,
 * so an absent id and a blank one look the same to callers.
 */
#include "game/ads/core/AdManagerSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Tarvo::Ads::Core {
namespace {

constexpr const char* kResource = "settings/ads.json";

// Blank text gives an empty string. For "  ab " the first kept index is 2 and the last 3, so the
// length is 3 - 2 + 1 = 2.
std::string Trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    return std::string(text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1));
}

}  // namespace

// An absent text becomes an empty one, so callers need just one empty() test.
std::string AdManagerSettings::Trimmed(const std::optional<std::string>& text) { return text ? Trim(*text) : std::string(); }

// Null and blank entries are dropped; order and duplicates are kept. An absent list gives an empty
// one.
std::vector<std::string> AdManagerSettings::NormalizeList(const std::optional<std::vector<std::optional<std::string>>>& list) {
    std::vector<std::string> out;
    if (!list) return out;
    for (const auto& entry : *list) {
        std::string trimmed = Trimmed(entry);
        if (!trimmed.empty()) out.push_back(std::move(trimmed));
    }
    return out;
}

// The switch alone is not enough: the app id and both B ad units must be non-blank too, so a
// partly filled setup counts as off.
bool AdManagerSettings::IsNeftaActive() const {
    return _isNeftaActive4Android && !Trimmed(_neftaAndroidAppId).empty() && !Trimmed(_maxAndroidInterstitialAdUnitIdB).empty() &&
           !Trimmed(_maxAndroidRewardedAdUnitIdB).empty();
}

// Needs the high, medium and main units together; one blank id turns the whole waterfall off.
bool AdManagerSettings::IsWaterfall3Active() const {
    return _isWaterfall3Active && !MaxInterstitialAdHighUnitId().empty() && !MaxInterstitialAdMediumUnitId().empty() &&
           !MaxInterstitialAdMainUnitId().empty();
}

// Test mode wins over the configured id, here and in the AdMob accessors below, so a test id is
// returned even where no real one is set.
std::string AdManagerSettings::AdMobPreloadBannerAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobBannerAdTestID : Trimmed(_adMobAndroidMainBannerAdUnitId);
}
std::string AdManagerSettings::AdMobBackfillBannerAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobBannerAdTestID : Trimmed(_adMobAndroidBackfillBannerAdUnitId);
}
std::string AdManagerSettings::AdMobPreloadInterstitialAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobInterstitialAdTestID : Trimmed(_adMobAndroidMainInterstitialAdUnitId);
}
std::string AdManagerSettings::AdMobBackfillInterstitialAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobInterstitialAdTestID : Trimmed(_adMobAndroidBackfillInterstitialAdUnitId);
}
std::string AdManagerSettings::AdMobPreloadRewardedAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobRewardedAdTestID : Trimmed(_adMobAndroidMainRewardedAdUnitId);
}
std::string AdManagerSettings::AdMobAppOpenAdUnitId() const {
    return _isAdMobTestModeActive ? AdMobAppOpenAdTestID : Trimmed(_adMobAndroidAppOpenAdUnitId);
}

// Returns a reference, so the list has to outlive the call: the test list is static, and the real
// one is cached in this object on first use. The cache is not rebuilt, so a change to the raw list
// after that first call would not show. Test mode is asked first and leaves the cache alone.
const std::vector<std::string>& AdManagerSettings::AdMobBackfillRewardedAdUnitIds() const {
    if (_isAdMobTestModeActive) {
        static const std::vector<std::string> sample{AdMobRewardedAdTestID};
        return sample;
    }
    if (!_cachedBackfillRewardedIds) _cachedBackfillRewardedIds = NormalizeList(_adMobAndroidBackfillRewardedAdUnitIds);
    return *_cachedBackfillRewardedIds;
}

// A missing key keeps the field's default and an unknown key is ignored, but one value of the
// wrong type discards the whole document. The thrown message becomes the error text.
AdManagerSettings::ParseResult AdManagerSettings::Parse(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    AdManagerSettings s;
    try {
        // An explicit null is not a string, so it throws here; leaving the key out is the way to
        // say that an id is unset.
        auto text = [&doc](const char* key, std::optional<std::string>& field) {
            if (!doc.contains(key)) return;
            if (!doc[key].is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
            field = doc[key].get<std::string>();
        };
        auto flag = [&doc](const char* key, bool& field) {
            if (!doc.contains(key)) return;
            if (!doc[key].is_boolean()) throw std::invalid_argument(std::string(key) + " is not true or false");
            field = doc[key].get<bool>();
        };
        if (doc.contains("androidMediation")) {
            // A value that is not text becomes empty, matches neither name and ends in the same
            // error as a misspelt one.
            std::string mediation = doc["androidMediation"].is_string() ? doc["androidMediation"].get<std::string>() : "";
            if (mediation == "AdmobMediation") s._androidMediation = MediationType::AdmobMediation;
            else if (mediation == "MaxAndAdmob") s._androidMediation = MediationType::MaxAndAdmob;
            else throw std::invalid_argument("androidMediation is neither MaxAndAdmob nor AdmobMediation");
        }
        text("maxAndroidBannerAdUnitId", s._maxAndroidBannerAdUnitId);
        text("maxAndroidInterstitialAdUnitId", s._maxAndroidInterstitialAdUnitId);
        text("maxAndroidRewardedAdUnitId", s._maxAndroidRewardedAdUnitId);
        flag("isAdMobTestModeActive", s._isAdMobTestModeActive);
        text("adMobAndroidMainBannerAdUnitId", s._adMobAndroidMainBannerAdUnitId);
        text("adMobAndroidMainInterstitialAdUnitId", s._adMobAndroidMainInterstitialAdUnitId);
        text("adMobAndroidMainRewardedAdUnitId", s._adMobAndroidMainRewardedAdUnitId);
        text("adMobAndroidBackfillBannerAdUnitId", s._adMobAndroidBackfillBannerAdUnitId);
        text("adMobAndroidBackfillInterstitialAdUnitId", s._adMobAndroidBackfillInterstitialAdUnitId);
        text("adMobAndroidAppOpenAdUnitId", s._adMobAndroidAppOpenAdUnitId);
        if (doc.contains("adMobAndroidBackfillRewardedAdUnitIds")) {
            const auto& list = doc["adMobAndroidBackfillRewardedAdUnitIds"];
            if (!list.is_array()) throw std::invalid_argument("adMobAndroidBackfillRewardedAdUnitIds is not a list");
            std::vector<std::optional<std::string>> ids;
            for (const auto& id : list) {
                // Null is accepted inside this list, unlike for the single ids, and kept as an
                // empty entry that NormalizeList later drops.
                if (id.is_string()) ids.emplace_back(id.get<std::string>());
                else if (id.is_null()) ids.emplace_back(std::nullopt);
                else throw std::invalid_argument("a backfill rewarded id is not a text");
            }
            s._adMobAndroidBackfillRewardedAdUnitIds = std::move(ids);
        }
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
    return {s, {}};
}

const AdManagerSettings& AdManagerSettings::Shipped() {
    // The static is filled on the first call and shared for the rest of the run. A missing or
    // malformed resource is logged and gives default settings, so callers get a usable object
    // either way and the load is not tried again.
    static const AdManagerSettings settings = [] {
        std::optional<std::string> text = Engine::Resources::LoadText(kResource);
        if (!text) {
            Engine::Log::ErrorF("Ad settings '{}' not found; no ad units are set", kResource);
            return AdManagerSettings{};
        }
        ParseResult parsed = Parse(*text);
        if (!parsed.settings) Engine::Log::ErrorF("Ad settings '{}' are malformed: {}", kResource, parsed.error);
        return parsed.settings.value_or(AdManagerSettings{});
    }();
    return settings;
}

}  // namespace Tarvo::Ads::Core
