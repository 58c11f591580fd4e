#pragma once
// The player's metadata document on the game server: crown points, the completed-level count
// last pushed, the avatars won in the avatar event and the crown points of each season
// (Winter, Spring, Summer, Fall).
//
// Stored form (JSON, members in this order): {"crownPoint": int, "levelIndex": int,
// "collectedAvatars": [int], "crownPoints": [int x 4]}. A crownPoints list that does not have
// exactly four entries is replaced by four zeros when read and before it is written.
//
// Members are read one by one: a member of the wrong kind (text for a number, a list with a
// non-number) takes its default alone and is logged; a whole number written with a fraction
// part of zero (250.0) reads as that number. The document keeps what it read, so a write
// sends back unchanged every member this version did not read or could not read (a bad
// member is never overwritten by its default), along with the members it holds.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace TarvoStudio::Auth {

struct UserMetadata {
    int crownPoint = 0;
    int levelIndex = 0;
    std::vector<int> collectedAvatars;
    std::vector<int> crownPoints;

    // Throws std::runtime_error only for text that is not a JSON object; bad members take
    // their defaults (logged).
    static UserMetadata FromJson(std::string_view json);
    std::string ToJson() const;
    // Four zeros unless the list has exactly four entries.
    void NormaliseCrownPoints();
    // Adds the avatars of `indexes` the list lacks, in their order; true when any was added.
    bool MergeCollectedAvatars(const std::vector<int>& indexes);

private:
    // The document as read, and the members that took a default because they were unreadable
    // (with the default they took, to tell whether the game changed them since).
    nlohmann::json read_ = nlohmann::json::object();
    struct Unreadable {
        std::string name;
        nlohmann::json defaultTaken;
    };
    std::vector<Unreadable> unreadable_;
    nlohmann::json MemberValue(const std::string& name) const;
};

}  // namespace TarvoStudio::Auth
