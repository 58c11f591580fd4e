/*
 * Builds the three avatar lists from picture names and finds entries by index. Each loader
 * replaces its whole list, and the saved-index look-up works out its ranges from the current list
 * sizes, so indexes given at load time and sizes must stay in step. Look-ups return pointers or
 * references into the lists, or copies from the multi-index one; reloading a list invalidates the
 * former.
 */
#include "game/core/data/AvatarSO.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

const AvatarSprite* FindByIndex(const std::vector<AvatarSprite>& list, int index) {
    for (const AvatarSprite& avatar : list) {
        if (avatar.Index == index) return &avatar;
    }
    return nullptr;
}

const AvatarSprite* RandomDefault(const std::vector<AvatarSprite>& defaults) {
    // Must come first: with an empty list, size() - 1 would wrap to a huge upper bound.
    if (defaults.empty()) return nullptr;
    // Seeded once and shared by later picks, so asking twice for the same retired index can give
    // different pictures.
    static std::mt19937 random(std::random_device{}());
    return &defaults[std::uniform_int_distribution<size_t>(0, defaults.size() - 1)(random)];
}

std::string PathOf(const char* folder, const std::string& name) { return std::string(folder) + "/" + name + ".svg"; }

// The names read as integers, ascending; a name that is not one fails the build.
std::vector<std::pair<long long, std::string>> SortedByNumber(const std::vector<std::string>& names) {
    std::vector<std::pair<long long, std::string>> out;
    for (const std::string& name : names) {
        std::optional<long long> number = Engine::Strings::ParseLong(name);
        if (!number) throw std::invalid_argument("avatar picture name is not a number: " + name);
        out.emplace_back(*number, name);
    }
    // Numeric order puts "2" before "10", unlike text order. Names with equal numbers keep the
    // order they came in.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::vector<std::string> Numbers(int first, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(first + i));
    return out;
}

}  // namespace

const AvatarSprite* AvatarSO::GetAvatarSpriteByNakamaSavedIndex(int index) const {
    const int defaults = static_cast<int>(DefaultAvatars.size());
    const int collected = static_cast<int>(CollectedAvatars.size());
    const int club = static_cast<int>(VIPClubAvatars.size());
    // The ranges are tested in ascending order, so each needs only its upper bound. With 10, 52
    // and 6 avatars and OldAvatarCount 15: 0 to 9 default, 10 to 14 random, 15 to 66 collected, 67
    // to 72 club, 73 and up random. A negative index lands here, matches nothing and gives null.
    if (index < defaults) return FindByIndex(DefaultAvatars, index);
    if (index < OldAvatarCount) return RandomDefault(DefaultAvatars);
    if (index < OldAvatarCount + collected) return FindByIndex(CollectedAvatars, index);
    if (index < OldAvatarCount + collected + club) return FindByIndex(VIPClubAvatars, index);
    return RandomDefault(DefaultAvatars);
}

const AvatarSprite* AvatarSO::GetCollectedAvatarSprite(int weekOfYear) const { return FindByIndex(CollectedAvatars, weekOfYear); }

std::vector<AvatarSprite> AvatarSO::GetCollectedAvatarSpritesByIndex(const std::vector<int>& indexes) const {
    std::vector<AvatarSprite> out;
    // Walking the catalogue, not the request, gives the order and removes repeats: {17, 15, 15}
    // returns 15, then 17.
    for (const AvatarSprite& avatar : CollectedAvatars) {
        if (std::find(indexes.begin(), indexes.end(), avatar.Index) != indexes.end()) out.push_back(avatar);
    }
    return out;
}

const AvatarSprite& AvatarSO::GetVIPClubAvatarSpritesByIndex(int index) const {
    if (const AvatarSprite* avatar = FindByIndex(VIPClubAvatars, index)) return *avatar;
    throw std::out_of_range("no club avatar has index " + std::to_string(index));
}

// The index is the place in `names`, whatever the name says, so reordering the names changes which
// picture a saved index shows.
void AvatarSO::LoadDefaultAvatars(const std::vector<std::string>& names) {
    std::vector<AvatarSprite> list;
    for (size_t i = 0; i < names.size(); ++i)
        list.push_back({static_cast<int>(i), std::string(), PathOf(kDefaultFolder, names[i]), AvatarType::Default});
    DefaultAvatars = std::move(list);
}

void AvatarSO::LoadCollectedAvatars(const std::vector<std::string>& names) {
    std::vector<AvatarSprite> list;
    int position = 0;
    // The index follows the sorted position, not the number in the name.
    for (const auto& [number, name] : SortedByNumber(names))
        list.push_back({OldAvatarCount + position++, std::string(), PathOf(kCollectedFolder, name), AvatarType::Collected});
    // Assigned only once the list is complete: a bad name throws earlier and leaves the former
    // list in place.
    CollectedAvatars = std::move(list);
}

void AvatarSO::LoadVIPClubAvatars(const std::vector<std::string>& names) {
    std::vector<AvatarSprite> list;
    // Takes the collected count as it is now, 15 + 52 = 67 for the full catalogue. Loading a
    // different number of collected avatars afterwards would leave these indexes out of step with
    // the look-up ranges.
    const int first = OldAvatarCount + static_cast<int>(CollectedAvatars.size());
    int position = 0;
    for (const auto& [number, name] : SortedByNumber(names)) {
        // The display name uses the zero-based position, not the file's number: picture "1"
        // becomes "VIPClubAvatars_0".
        list.push_back({first + position, fmt::format(fmt::runtime(kVIPClubNameFormat), position), PathOf(kVIPClubFolder, name),
                        AvatarType::VIPClub});
        ++position;
    }
    VIPClubAvatars = std::move(list);
}

const AvatarSO& AvatarSO::Catalogue() {
    // The pictures that tools/avatars/make_avatars.py draws: defaults 0..9, weeks 1..52, club 1..6.
    static const AvatarSO catalogue = [] {
        AvatarSO avatars;
        avatars.LoadDefaultAvatars(Numbers(0, 10));
        avatars.LoadCollectedAvatars(Numbers(1, 52));
        avatars.LoadVIPClubAvatars(Numbers(1, 6));
        return avatars;
    }();
    return catalogue;
}
