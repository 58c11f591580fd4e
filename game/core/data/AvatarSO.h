#pragma once
// The avatar catalogue: the default avatars every player may pick, the avatars won in the
// weekly avatar event (one per week of the year) and the club avatars, each with the index the
// game server keeps for the player (as decimal text in the account's avatar field) and that
// leaderboard and tournament rows carry for other players.
//
// Index scheme (D, C, V the sizes of the three lists, O = OldAvatarCount):
//   0 .. D-1          default avatars, in list order
//   D .. O-1          retired default avatars: each look-up shows a random default avatar
//   O .. O+C-1        collected avatars (position k is the avatar of week k+1)
//   O+C .. O+C+V-1    club avatars
//   beyond            a random default avatar
// The pictures are drawn by tools/avatars/make_avatars.py under assets/Avatars/.

#include <string>
#include <vector>

enum class AvatarType { Default = 0, VIPClub = 1, Collected = 2 };

struct AvatarSprite {
    int Index = 0;
    std::string Name;    // club avatars only: "VIPClubAvatars_{position}"
    std::string Sprite;  // resource path of the picture
    ::AvatarType AvatarType = ::AvatarType::Default;

    bool operator==(const AvatarSprite& o) const { return Index == o.Index && Sprite == o.Sprite && AvatarType == o.AvatarType; }
};

class AvatarSO {
public:
    static constexpr const char* kDefaultFolder = "Avatars/Default";
    static constexpr const char* kCollectedFolder = "Avatars/Collected";
    static constexpr const char* kVIPClubFolder = "Avatars/VIPClub";
    static constexpr const char* kVIPClubNameFormat = "VIPClubAvatars_{0}";
    static constexpr int kOldAvatarCount = 15;

    std::vector<AvatarSprite> DefaultAvatars;
    std::vector<AvatarSprite> CollectedAvatars;
    std::vector<AvatarSprite> VIPClubAvatars;
    int OldAvatarCount = kOldAvatarCount;

    // The avatar for an index saved on the game server, or none (null); rules in the header
    // comment. A random pick with no default avatar gives none.
    const AvatarSprite* GetAvatarSpriteByNakamaSavedIndex(int index) const;
    // The collected avatar of that index (the avatar event passes week + OldAvatarCount - 1).
    const AvatarSprite* GetCollectedAvatarSprite(int weekOfYear) const;
    // The collected avatars whose index is listed, in catalogue order, each once.
    std::vector<AvatarSprite> GetCollectedAvatarSpritesByIndex(const std::vector<int>& indexes) const;
    // The club avatar of that index; throws std::out_of_range when there is none.
    const AvatarSprite& GetVIPClubAvatarSpritesByIndex(int index) const;

    // The list builders, over the names of a folder's pictures (without extension) as the
    // folder lists them. Defaults keep that order; collected and club pictures are sorted by
    // their names read as integers (std::invalid_argument for a name that is not one). Run in
    // this order: the club indexes follow the collected count.
    void LoadDefaultAvatars(const std::vector<std::string>& names);
    void LoadCollectedAvatars(const std::vector<std::string>& names);
    void LoadVIPClubAvatars(const std::vector<std::string>& names);

    // The game's catalogue (10 default, 52 collected, 6 club avatars), built once.
    static const AvatarSO& Catalogue();
};
