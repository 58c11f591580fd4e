/*
 * Turns a table of language codes and factory functions into the run's provider assets. The first
 * Assets() call in a world walks the table, builds each provider, overlays its stored JSON values,
 * enables it and keeps it in the list that AssetFor searches. The JSON comes from the values
 * ReadStoredValuesAhead parsed beforehand or, when none were put there, from each file on the
 * spot. Both routes end in ApplyStored, which takes over a stored object whole or leaves the
 * provider as it was.
 */
#include "game/puzzle/supply/PuzzleWordsProviders.h"

#include "engine/core/Log.h"
#include "engine/core/MadeAhead.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldLocal.h"
#include "game/puzzle/layout/PuzzleGenerator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

// The line supply reports its pick here; for example, regular level 2500 landing on index 7 logs
// "GetRandomRegularPuzzleWordsData->FindProperIndexByLevel(2500)=7".
void EnglishPuzzleWordsProvider::OnRandomIndexFound(bool hard, int32_t puzzleNumber, int32_t index) {
    if (hard) {
        Engine::Log::InfoF(kHardIndexLog, puzzleNumber, index);
    } else {
        Engine::Log::InfoF(kRegularIndexLog, puzzleNumber, index);
    }
}

namespace PuzzleWordsProviders {
namespace {

// Gives each provider class a factory with the same signature, returning the base type, so that
// different classes fit in one table.
template <typename T>
std::unique_ptr<LanguagePuzzleWordsProvider> Make() {
    return std::make_unique<T>();
}

// Holds a function rather than a provider: each call of make yields a fresh object, so a provider
// from Create is never the one Assets() keeps.
struct Member {
    const char* code;
    std::unique_ptr<LanguagePuzzleWordsProvider> (*make)();
};

// In the order of the game's languages.
const Member kMembers[] = {
    {"en", &Make<EnglishPuzzleWordsProvider>},    {"tr", &Make<TurkishPuzzleWordsProvider>},
    {"es", &Make<SpanishPuzzleWordsProvider>},    {"de", &Make<GermanPuzzleWordsProvider>},
    {"fr", &Make<FrenchPuzzleWordsProvider>},     {"it", &Make<ItalianPuzzleWordsProvider>},
    {"pt", &Make<PortuguesePuzzleWordsProvider>}, {"ru", &Make<RussianPuzzleWordsProvider>},
    {"pl", &Make<PolishPuzzleWordsProvider>},     {"id", &Make<IndonesianPuzzleWordsProvider>},
    {"cs", &Make<CzechPuzzleWordsProvider>},      {"ro", &Make<RomanianPuzzleWordsProvider>},
    {"nl", &Make<DutchPuzzleWordsProvider>},      {"az", &Make<AzerbaijaniPuzzleWordsProvider>},
    {"hu", &Make<HungarianPuzzleWordsProvider>},  {"kk", &Make<KazakhPuzzleWordsProvider>},
    {"uk", &Make<UkrainianPuzzleWordsProvider>},  {"bg", &Make<BulgarianPuzzleWordsProvider>},
    {"el", &Make<GreekPuzzleWordsProvider>},      {"sv", &Make<SwedishPuzzleWordsProvider>},
    {"da", &Make<DanishPuzzleWordsProvider>},     {"fi", &Make<FinnishPuzzleWordsProvider>},
    {"hr", &Make<CrotianPuzzleWordsProvider>},    {"sk", &Make<SlovakPuzzleWordsProvider>},
    {"no", &Make<NorwegianPuzzleWordsProvider>},  {"sq", &Make<AlbanianPuzzleWordsProvider>},
    {"sl", &Make<SlovenianPuzzleWordsProvider>},  {"af", &Make<AfrikaansPuzzleWordsProvider>},
    {"lt", &Make<LithuanianPuzzleWordsProvider>}, {"ja", &Make<JapanesePuzzleWordsProvider>},
};

// Empty means not built yet in this world; Assets() tests exactly that.
Engine::WorldLocal<std::vector<Asset>> s_assets;

}  // namespace

std::unique_ptr<LanguagePuzzleWordsProvider> Create(std::string_view code) {
    // The match is exact and case-sensitive: "en" finds the English class, while "EN" falls
    // through to null.
    for (const Member& m : kMembers) {
        if (code == m.code) return m.make();
    }
    return nullptr;
}

const std::vector<std::string>& Codes() {
    // Built once from the table, so the returned reference stays valid and a language added to the
    // table appears here by itself.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const Member& m : kMembers) out.emplace_back(m.code);
        return out;
    }();
    return codes;
}

namespace {

// A language's stored provider asset, parsed (a malformed one reads as a discarded value);
// nothing when there is no file.
std::optional<nlohmann::json> ReadStored(std::string_view code) {
    std::optional<std::string> text = Engine::Resources::LoadText(fmt::format(kProviderAssetFormat, code));
    if (!text) return std::nullopt;
    // The false turns parse exceptions off. The discarded value is not an object, so ApplyStored
    // logs it, whereas an absent file stays silent.
    return nlohmann::json::parse(*text, nullptr, false);
}

// Every language's stored asset by code, read ahead; a language without a file has none.
using StoredValues = std::map<std::string, nlohmann::json, std::less<>>;

// The hand-over point between ReadStoredValuesAhead, which puts a map in, and Assets(), which
// takes it out.
Engine::MadeAhead<StoredValues>& StoredAhead() {
    static Engine::MadeAhead<StoredValues> ahead;
    return ahead;
}

void ApplyStored(LanguagePuzzleWordsProvider& provider, const nlohmann::json& stored) {
    const std::string path = fmt::format(kProviderAssetFormat, provider.LanguageCode());
    if (!stored.is_object()) {
        Engine::Log::ErrorF("The provider asset {} is not a JSON object; {} keeps its defaults", path, provider.name);
        return;
    }
    // Read everything first so a bad value changes nothing.
    int32_t ready = provider.ReadyRegularPuzzleCount;
    if (auto it = stored.find("ReadyRegularPuzzleCount"); it != stored.end()) {
        // The value is compared as 64 bits, so 3000000000 is refused instead of wrapping to a
        // negative count. Zero is accepted; 100.0 is refused because JSON reads it as a
        // floating-point number.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            Engine::Log::ErrorF("The provider asset {} has a bad ReadyRegularPuzzleCount; {} keeps its defaults", path,
                                provider.name);
            return;
        }
        ready = static_cast<int32_t>(it->get<int64_t>());
    }
    // Pairs each key with the provider's own field, so the same table serves both to read the
    // present values and to write the new ones.
    const std::pair<const char*, std::string*> assets[] = {
        {"DefinedRegularLevelWordAsset", &provider.DefinedRegularLevelWordAsset},
        {"RandomRegularLevelWordAsset", &provider.RandomRegularLevelWordAsset},
        {"DefinedHardLevelWordAsset", &provider.DefinedHardLevelWordAsset},
        {"RandomHardLevelWordAsset", &provider.RandomHardLevelWordAsset},
    };
    std::string paths[4];
    for (size_t i = 0; i < 4; ++i) {
        // Starting from the present value lets an absent key keep it when all four are written
        // back below.
        paths[i] = *assets[i].second;
        auto it = stored.find(assets[i].first);
        if (it == stored.end()) continue;
        if (!it->is_string()) {
            Engine::Log::ErrorF("The provider asset {} has a bad {}; {} keeps its defaults", path, assets[i].first,
                                provider.name);
            return;
        }
        paths[i] = it->get<std::string>();
    }
    // Nothing can be refused from here on, so the count and the four names change together.
    provider.ReadyRegularPuzzleCount = ready;
    for (size_t i = 0; i < 4; ++i) *assets[i].second = std::move(paths[i]);
}

}  // namespace

void ApplyStoredValues(LanguagePuzzleWordsProvider& provider) {
    if (std::optional<nlohmann::json> stored = ReadStored(provider.LanguageCode())) ApplyStored(provider, *stored);
}

void ReadStoredValuesAhead(uint64_t worldSerial) {
    StoredValues values;
    for (const Member& m : kMembers) {
        // A malformed file still gets an entry, so its error is logged when Assets() applies it.
        if (std::optional<nlohmann::json> stored = ReadStored(m.code)) values.emplace(m.code, std::move(*stored));
    }
    // The map is put even when it has no entries: that tells Assets() that no language has a file,
    // while no map at all makes it read them itself.
    StoredAhead().Put(worldSerial, "", std::move(values));
}

const std::vector<Asset>& Assets() {
    std::vector<Asset>& assets = *s_assets;
    if (assets.empty()) {
        // One generator is made per build of the list and shared by all its providers.
        auto generator = std::make_shared<PuzzleGenerator>();
        const std::optional<StoredValues> ahead = StoredAhead().Take("");
        for (const Member& m : kMembers) {
            std::shared_ptr<LanguagePuzzleWordsProvider> provider = m.make();
            provider->PuzzleGenerator = generator;
            if (!ahead) {
                // Nothing was read ahead, so each language's file is read now. With a map present,
                // a language missing from it keeps its defaults and no file is touched.
                ApplyStoredValues(*provider);
            } else if (auto it = ahead->find(provider->LanguageCode()); it != ahead->end()) {
                ApplyStored(*provider, it->second);
            }
            // Enabling comes after the stored values are applied, so the provider already holds
            // its final count and asset names.
            provider->OnEnable();
            assets.push_back({m.code, std::move(provider)});
        }
    }
    return assets;
}

std::shared_ptr<LanguagePuzzleWordsProvider> AssetFor(std::string_view code) {
    // Asking for a single language builds the providers of all of them if the list is still empty.
    for (const Asset& a : Assets()) {
        if (a.code == code) return a.provider;
    }
    return nullptr;
}

}  // namespace PuzzleWordsProviders
