/*
 * Keeps the level menu's picture names and section colours and answers lookups by city or section,
 * logging an error and giving a fallback or empty result when an index is out of range. The
 * pictures are filled in by AddLevelMenuInfoHolder, from a search made ahead when there is one;
 * the colours come from a text asset that Awake's coroutine reads a frame later. Sections of all
 * cities lie in one flat list, kSectionsPerCity to a city. Mind the base of each index: picture
 * names count cities and sections from 1, the lists from 0.
 */
#include "game/progression/level_menu/LevelMenuInfoHolder.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MadeAhead.h"
#include "engine/core/Resources.h"
#include "engine/ui/text/RichText.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// A format with a single placeholder simply ignores `b`, so city and section names can share this
// helper.
std::string Formatted(const char* format, int a, int b = 0) { return fmt::format(fmt::runtime(format), a, b); }

}  // namespace

void LevelMenuInfoHolder::Awake() {
    SingletonBehaviour<LevelMenuInfoHolder>::Awake();
    // Only the holder registered as the singleton goes on to load the colours.
    if (instance().Get() != this) return;
    StartCoroutine(LoadSectionColors());
}

Engine::Routine LevelMenuInfoHolder::LoadSectionColors() {
    co_await Engine::NextFrame{};
    std::optional<std::string> text = Engine::Resources::LoadText(kSectionColorsAsset);
    if (!text) {
        Engine::Log::Error(fmt::format("The text asset \"{}\" could not be read", kSectionColorsAsset));
        // SectionColors is left as it was on failure; the flag tells that no colours were loaded.
        isSectionColorsReady = false;
        co_return;
    }
    SectionColors = SplitSectionColors(*text);
    isSectionColorsReady = true;
}

namespace {

struct PackagedArt {
    std::vector<std::string> covers, sections, stamps;
};

// Sections are added city by city, so section s of city c, both from 1, lands at kSectionsPerCity
// * (c - 1) + (s - 1). The lookups below depend on this order.
PackagedArt FindPackagedArt(int cityCount) {
    PackagedArt art;
    for (int city = 1; city <= cityCount; ++city) {
        art.covers.push_back(Formatted(LevelMenuInfoHolder::kCityCoverFormat, city));
        art.stamps.push_back(Formatted(LevelMenuInfoHolder::kCityStampFormat, city));
        for (int section = 1; section <= LevelMenuInfoHolder::kSectionsPerCity; ++section)
            art.sections.push_back(Formatted(LevelMenuInfoHolder::kSectionSpriteFormat, city, section));
    }
    // Art that is not packaged is left empty; the covers and sections sit in two folders, so
    // they are looked up together rather than one file at a time.
    for (std::vector<std::string>* list : {&art.covers, &art.sections}) {
        std::vector<std::string> located = Engine::Resources::LocateEach(*list);
        for (size_t i = 0; i < list->size(); ++i) {
            // The name is blanked, not erased, because erasing would shift each later picture to
            // the wrong city or section. Stamps are not checked here; GetCityStamp does that when
            // asked.
            if (located[i].empty()) (*list)[i].clear();
        }
    }
    return art;
}

// One shared slot, created on first use, through which ReadPackagedArtAhead passes its result to
// FillPackagedArt.
Engine::MadeAhead<PackagedArt>& ArtAhead() {
    static Engine::MadeAhead<PackagedArt> ahead;
    return ahead;
}

}  // namespace

// Levels count from 0, so the last is the count less one, and its section tells how many cities
// are needed. If a city had 10 sections, a last section of 34 would give 34 / 10 + 1 = 4 cities.
int LevelMenuInfoHolder::PackagedCityCount() {
    const int lastLevel = PuzzleMetaData::kDefaultAllPuzzleCount - 1;
    return GameDataController::getBGSectionIndex(lastLevel) / kSectionsPerCity + 1;
}

// The city count serves as the key, so the result is of use only if FillPackagedArt is later
// called with the same count.
void LevelMenuInfoHolder::ReadPackagedArtAhead(int cityCount, uint64_t worldSerial) {
    ArtAhead().Put(worldSerial, std::to_string(cityCount), FindPackagedArt(cityCount));
}

void LevelMenuInfoHolder::FillPackagedArt(int cityCount) {
    // Without a matching result from ahead, the same search runs here on the spot.
    std::optional<PackagedArt> ahead = ArtAhead().Take(std::to_string(cityCount));
    PackagedArt art = ahead ? std::move(*ahead) : FindPackagedArt(cityCount);
    CityCovers = std::move(art.covers);
    SectionSprites = std::move(art.sections);
    CityStampSprites = std::move(art.stamps);
    // A default stamp that is already set is kept; otherwise the first city's stamp name is used.
    if (defaultStamp.empty()) defaultStamp = Formatted(kCityStampFormat, 1);
}

// A line's position is its section number, so empty lines are kept: "a\n\nb" gives three entries.
// Text ending in a line break gives a last empty entry, and empty text gives one.
std::vector<std::string> LevelMenuInfoHolder::SplitSectionColors(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<Engine::Color> LevelMenuInfoHolder::ParseSectionColorLine(std::string_view line) {
    // What follows " - " is a note and is cut off: "FFAA00 - Harbour" is parsed as "#FFAA00".
    // Without the separator, find returns npos and substr takes the whole line.
    size_t cut = line.find(" - ");
    std::string hex = "#" + std::string(line.substr(0, cut));
    return Engine::RichText::ParseColor(hex);
}

int LevelMenuInfoHolder::CurrentSection() const {
    auto data = GameDataController::instance();
    // With no game data controller, callers get section 0.
    return data ? data->getBGSectionIndex() : 0;
}

Engine::Color LevelMenuInfoHolder::GetSectionColor() const {
    try {
        int section = CurrentSection();
        // Section 0 takes its colour from the constant, not from the asset's first line, so it
        // works before the colours have loaded. The constant must parse, as the result is
        // dereferenced unchecked.
        if (section == 0) return *Engine::RichText::ParseColor(kFirstSectionColor);
        if (section < 0 || section >= static_cast<int>(SectionColors.size())) {
            // Caught just below, so callers get DefaultColor and the log gets the message. A line
            // that exists but does not parse also gives DefaultColor, without a log entry.
            throw std::out_of_range(fmt::format("section {} has no colour line ({} lines)", section, SectionColors.size()));
        }
        if (auto color = ParseSectionColorLine(SectionColors[section])) return *color;
        return DefaultColor;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return DefaultColor;
    }
}

std::string LevelMenuInfoHolder::GetSectionSprite() const { return GetSectionSprite(CurrentSection()); }

std::string LevelMenuInfoHolder::GetSectionSprite(int section) const {
    // An entry in range may still be an empty string, when its picture is not packaged.
    if (section >= 0 && section < static_cast<int>(SectionSprites.size())) return SectionSprites[section];
    Engine::Log::Error(fmt::format("GetSectionSprite: section {} has no picture ({} pictures)", section, SectionSprites.size()));
    return SectionSprites.empty() ? std::string() : SectionSprites[0];
}

std::string LevelMenuInfoHolder::GetSectionSprite(int cityIndex, int sectionIndex) const {
    // Both indexes count from 1 here. With 10 sections to a city, city 2 and section 3 give 20 + 3
    // - 11 = 12, the third entry of the second city's block.
    int entry = kSectionsPerCity * cityIndex + sectionIndex - (kSectionsPerCity + 1);
    if (entry >= 0 && entry < static_cast<int>(SectionSprites.size())) return SectionSprites[entry];
    Engine::Log::Error(fmt::format("GetSectionSprite({}, {}): entry {} is out of range", cityIndex, sectionIndex, entry));
    return {};
}

// Here cityIndex counts from 0, unlike in the two-index GetSectionSprite. The answer is a full
// block of kSectionsPerCity names or none, though single names may be empty.
std::optional<std::vector<std::string>> LevelMenuInfoHolder::GetSectionSprites(int cityIndex) const {
    int first = kSectionsPerCity * cityIndex;
    if (cityIndex < 0 || first + kSectionsPerCity > static_cast<int>(SectionSprites.size())) {
        Engine::Log::Error(fmt::format("GetSectionSprites({}): the city has no section pictures", cityIndex));
        return std::nullopt;
    }
    return std::vector<std::string>(SectionSprites.begin() + first, SectionSprites.begin() + first + kSectionsPerCity);
}

std::string LevelMenuInfoHolder::GetCityCover(int cityIndex) const {
    if (cityIndex >= 0 && cityIndex < static_cast<int>(CityCovers.size())) return CityCovers[cityIndex];
    Engine::Log::Error(fmt::format("GetCityCover({}): the city has no cover", cityIndex));
    return {};
}

Engine::Task<std::string> LevelMenuInfoHolder::GetCityStamp(int cityIndex) {
    // The stamp set loads like downloaded content: its answer comes in a later frame.
    std::vector<std::string> stamps = CityStampSprites;
    // Copied before the wait, like the stamps, so that what runs in the later frame does not read
    // the holder's lists, which may have changed or gone by then.
    std::string fallback = defaultStamp;
    co_await Engine::Tasks::NextFrame();
    // The stamp names were never checked for a file, so an index in range is not enough; a stamp
    // without a file falls back to the default.
    if (cityIndex >= 0 && cityIndex < static_cast<int>(stamps.size()) && !Engine::Resources::Locate(stamps[cityIndex]).empty()) {
        co_return stamps[cityIndex];
    }
    Engine::Log::Error(fmt::format(fmt::runtime(kStampErrorFormat), fmt::format("no stamp for city {}", cityIndex)));
    co_return fallback;
}

// `name` is taken by value so that the coroutine owns it across the wait, even if the caller's
// string is gone by then.
Engine::Task<std::optional<std::string>> LevelMenuInfoHolder::GetArtworkAsync(std::string name) const {
    co_await Engine::Tasks::NextFrame();
    std::string path = kArtworkFolder + name;
    std::string file = Engine::Resources::Locate(path, {".png", ".svg"});
    if (file.empty()) {
        Engine::Log::Error(fmt::format("GetArtworkAsync: no artwork \"{}\"", name));
        co_return std::nullopt;
    }
    // The located file only decides the extension; the caller receives the resource path, not the
    // file that Locate found.
    co_return file.ends_with(".svg") ? path + ".svg" : path + ".png";
}

// FillPackagedArt sets only pictures and the coroutine started by Awake sets only colours, so
// neither has to wait for the other.
void AddLevelMenuInfoHolder(Engine::GameObject* object) {
    object->AddComponent<LevelMenuInfoHolder>()->FillPackagedArt(LevelMenuInfoHolder::PackagedCityCount());
}
