#pragma once
// The avatar catalogue: the default avatars every player may pick, the avatars collected in
// events and the club avatars, each with the index the game server keeps for it.

#include <string>
#include <vector>

struct AvatarSprite {
    int Index = 0;
    std::string Sprite;  // resource path of the picture
};

class AvatarSO {
public:
    std::vector<AvatarSprite> DefaultAvatars;
    std::vector<AvatarSprite> CollectedAvatars;
    std::vector<AvatarSprite> VIPClubAvatars;
    int OldAvatarCount = 0;

    // The avatar for an index saved on the game server, or none (null). Indexes of retired
    // avatars and unknown ones show a random default avatar.
    const AvatarSprite* GetAvatarSpriteByNakamaSavedIndex(int index) const;
};

class ProfileScreenManager {
public:
    // The game's catalogue: 10 default avatars (indexes 0..9), indexes below 20 retired,
    // 10 collectable avatars (20..29) and 6 club avatars (30..35).
    static AvatarSO& Avatars();
};
