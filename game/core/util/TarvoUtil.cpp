#include "game/core/util/TarvoUtil.h"

#include "game/core/startup/BuildSettings.h"

namespace Tarvo::Common {
namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string TarvoUtil::GetShortenedAndCleanedGameName() {
    return ShortenAndCleanGameName(Game::BuildSettings::Current().productName);
}

std::string TarvoUtil::ShortenAndCleanGameName(std::string_view productName) {
    std::string cleaned;
    for (char c : productName) {
        if (c != ' ') cleaned += c;
    }
    // Counted in UTF-16 units, as the name's length is; a character outside the basic plane
    // counts two.
    size_t units = 0, cut = 0;
    for (size_t i = 0; i < cleaned.size();) {
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(cleaned[i])), cleaned.size() - i);
        units += n == 4 ? 2 : 1;
        i += n;
        if (units <= 5) cut = i;
    }
    if (units >= 6) cleaned.resize(cut);
    return cleaned;
}

}  // namespace Tarvo::Common
