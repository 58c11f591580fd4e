#pragma once
// The one place that hands out the art of cities and sections: the section pictures (six per
// city, in global section order), the city covers, the city stamps (loaded on demand), the
// level colour of the current section and the daily puzzle's monthly artworks. Pictures are
// resource paths; an empty path is "no picture" and shows as an empty image.
//
// Every look-up catches its own failure, logs it and returns its fallback: the gameplay
// background always gets a picture (the first one), the menus and books get none, the colour
// falls back to DefaultColor and the stamp to defaultStamp.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelMenuInfoHolder : public SingletonBehaviour<LevelMenuInfoHolder> {
public:
    static constexpr int kSectionsPerCity = 6;
    // The packaged text asset of the level colours, one line per global section.
    static constexpr const char* kSectionColorsAsset = "section_colors";
    // Section 0 keeps this colour whatever the asset says.
    static constexpr const char* kFirstSectionColor = "#0026E2";
    static constexpr const char* kStampErrorFormat = "SetTheme()--->{0}";
    // Where the packaged art lies; {0} and {1} are the 1-based city and section numbers.
    static constexpr const char* kSectionSpriteFormat = "LevelMenu/Sections/city_{0}_section_{1}.svg";
    static constexpr const char* kCityCoverFormat = "LevelMenu/Covers/city_{0}.svg";
    static constexpr const char* kCityStampFormat = "LevelMenu/Stamps/city_{0}.png";
    static constexpr const char* kArtworkFolder = "Artwork/";

    // The packaged art, as the main scene's data gives it (see FillPackagedArt).
    std::vector<std::string> CityCovers;
    std::vector<std::string> SectionSprites;
    // The stamp set: one picture per city, read when a stamp is asked for.
    std::vector<std::string> CityStampSprites;
    std::string defaultStamp;
    std::vector<std::string> SectionColors;
    Engine::Color DefaultColor{0.0f, 0.15f, 0.89f, 1.0f};
    bool isSectionColorsReady = false;

    // Fills covers, section pictures and stamps for the given number of cities from the
    // packaged files that exist.
    void FillPackagedArt(int cityCount);
    // Every city that has levels: the city of the game's last level, plus one.
    static int PackagedCityCount();
    // Looks up which packaged pictures exist for that many cities ahead, on any thread (the
    // start-up's warm-up thread): the next FillPackagedArt of that count in the world of that
    // serial takes the answer instead of looking the files up.
    static void ReadPackagedArtAhead(int cityCount, uint64_t worldSerial);

    // The level colour of the current section (the section of the next level).
    Engine::Color GetSectionColor() const;
    // The picture of the current section; the first picture when there is none for it.
    std::string GetSectionSprite() const;
    // The picture of a 0-based section over the whole game; the first picture when there is
    // none for it.
    std::string GetSectionSprite(int section) const;
    // 1-based city and section numbers (city 1 section 1 is the first picture); "" on a miss.
    std::string GetSectionSprite(int cityIndex, int sectionIndex) const;
    // The six pictures of a 0-based city; none on a miss.
    std::optional<std::vector<std::string>> GetSectionSprites(int cityIndex) const;
    // The cover of a 0-based city; "" on a miss.
    std::string GetCityCover(int cityIndex) const;
    // The stamp of a 0-based city, after the stamp set has loaded; defaultStamp on a miss.
    Engine::Task<std::string> GetCityStamp(int cityIndex);
    // Starts loading an artwork by name ("Artwork_{year}_{month}"); the task answers the
    // picture, or none when there is no such artwork.
    Engine::Task<std::optional<std::string>> GetArtworkAsync(std::string name) const;

    // The colour one line of "section_colors" gives: the digits before " - ", read as hex.
    static std::optional<Engine::Color> ParseSectionColorLine(std::string_view line);
    // The section colours of a "section_colors" text: split at every line feed, nothing
    // trimmed, empty pieces kept.
    static std::vector<std::string> SplitSectionColors(std::string_view text);

protected:
    void Awake() override;

private:
    Engine::Routine LoadSectionColors();
    int CurrentSection() const;
};

// The main scene's holder with the packaged art of every city that has levels.
void AddLevelMenuInfoHolder(Engine::GameObject* object);
