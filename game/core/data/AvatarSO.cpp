#include "game/core/data/AvatarSO.h"

#include <random>
#include <string>

namespace {

const AvatarSprite* FindByIndex(const std::vector<AvatarSprite>& list, int index) {
    for (const AvatarSprite& avatar : list) {
        if (avatar.Index == index) return &avatar;
    }
    return nullptr;
}

const AvatarSprite* RandomDefault(const std::vector<AvatarSprite>& defaults) {
    if (defaults.empty()) return nullptr;
    static std::mt19937 random(std::random_device{}());
    return &defaults[std::uniform_int_distribution<size_t>(0, defaults.size() - 1)(random)];
}

std::vector<AvatarSprite> Range(const char* folder, int first, int count) {
    std::vector<AvatarSprite> out;
    for (int i = 0; i < count; ++i) out.push_back({first + i, std::string("Sprites/Avatars/") + folder + "/" + std::to_string(first + i)});
    return out;
}

}  // namespace

const AvatarSprite* AvatarSO::GetAvatarSpriteByNakamaSavedIndex(int index) const {
    const int defaults = static_cast<int>(DefaultAvatars.size());
    const int collected = static_cast<int>(CollectedAvatars.size());
    const int club = static_cast<int>(VIPClubAvatars.size());
    if (index < defaults) return FindByIndex(DefaultAvatars, index);
    if (index < OldAvatarCount) return RandomDefault(DefaultAvatars);
    if (index < OldAvatarCount + collected) return FindByIndex(CollectedAvatars, index);
    if (index < OldAvatarCount + collected + club) return FindByIndex(VIPClubAvatars, index);
    return RandomDefault(DefaultAvatars);
}

AvatarSO& ProfileScreenManager::Avatars() {
    static AvatarSO catalogue = [] {
        AvatarSO avatars;
        avatars.DefaultAvatars = Range("Default", 0, 10);
        avatars.OldAvatarCount = 20;
        avatars.CollectedAvatars = Range("Collected", 20, 10);
        avatars.VIPClubAvatars = Range("Club", 30, 6);
        return avatars;
    }();
    return catalogue;
}
