// translations-import SHEET.csv FOLDER: writes FOLDER/<code>/translations.txt for every language
// column of the exported translation sheet. Exit 0 when every column with a header was written,
// 1 when the sheet could not be read or a column was refused or not written, 2 for bad arguments.

#include "tools/translations/GoogleSheetsLoader.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: translations-import SHEET.csv FOLDER\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "translations-import: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto report = Translations::GoogleSheetsLoader::Import(
        text.str(), argv[2], [](bool isError, const std::string& line) { (isError ? std::cerr : std::cout) << line << "\n"; });
    return report.Ok() ? 0 : 1;
}
