#pragma once
// Lists what the four text assets of each language lack: the translation keys that English or
// the code asks for, cities and section names, section description blocks and artwork texts.

#include <ostream>
#include <string>

namespace GameData {

// True when no language lacks anything.
bool ReportMissingTexts(const std::string& assetsFolder, std::ostream& out);

}  // namespace GameData
