#pragma once
// The four interface-text assets of a language, from its hand-written source
// tools/gamedata/texts/CODE.txt ("key=>text" lines). Plain keys are translations; "city.N",
// "section.N", "description.N" and "artwork.M" entries are the travel book's cities, the
// sections' names and descriptions, and the monthly artworks' texts, laid out into the formats
// the game reads:
//   translations            the plain keys in source order, then any key the asset already had
//                           that the source lacks (texts added by hand are never dropped)
//   city_and_section_names  line N: city N and its six sections
//   section_descriptions    per city: its name (a heading the game skips) and six descriptions
//   artwork_infos           "Artwork_{year}_{month}" for every month of kArtworkYears: the
//                           picture's title, the year and the month's name, one line each

#include <string>

namespace GameData {

inline constexpr int kArtworkFirstYear = 2024;
inline constexpr int kArtworkLastYear = 2032;

// Builds the assets of one language; throws with the reason when its source is incomplete.
void BuildTexts(const std::string& code, const std::string& toolFolder, const std::string& assetsFolder);

}  // namespace GameData
