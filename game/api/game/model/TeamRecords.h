/*
 * Gives the team calls their records. The create and update requests are both answered with a
 * TeamResponse, whose RoomId links the team to its chat room. Members, join requests, help
 * requests and inventory items are flat records that point to users and teams by Guid and do not
 * embed them.
 */
#pragma once
// Teams, their members and join requests, help requests and the help inventory.

#include "game/api/common/Regions.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

// Region is wrapped in std::optional, so leaving it out stays distinct from choosing the first
// region; a bare enumeration always holds some value.
struct TeamCreateRequest {
    LEXORA_ENUM(TypeEnum, PUBLIC, PRIVATE)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_RECORD(TeamCreateRequest, (Text, Name, Required), (Text, Description, Required), (Text, AvatarUrl, Required),
                  (TypeEnum, Type, Required), (int32_t, RequiredLevel, Required), (std::optional<RegionEnum>, Region, Optional))
};
// Region is a bare, Required enumeration here, unlike in the request. The nested enumerations are
// types of their own, so a value from TeamCreateRequest needs a conversion.
struct TeamResponse {
    LEXORA_ENUM(TypeEnum, PUBLIC, PRIVATE)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_RECORD(TeamResponse, (Guid, Id, Optional), (Text, Name, Required), (Text, Code, Required), (Text, Description, Required),
                  (Text, AvatarUrl, Required), (int32_t, TotalScore, Required), (int32_t, RequiredLevel, Required),
                  (int32_t, MemberCount, Required), (Guid, OwnerUserId, Required), (TypeEnum, Type, Required),
                  (RegionEnum, Region, Required), (Guid, RoomId, Required))
};
// The required level is optional here, as the service declares it: a level of 0 is never sent.
struct TeamUpdateRequest {
    // Type uses std::optional, so an unset type differs from PUBLIC, the first enumerator.
    // RequiredLevel has no such wrapper: a level of 5 can be sent, but 0 cannot be told from
    // unset. Name, avatar and region are not part of an update.
    LEXORA_ENUM(TypeEnum, PUBLIC, PRIVATE)
    LEXORA_RECORD(TeamUpdateRequest, (Text, Description, Required), (std::optional<TypeEnum>, Type, Optional),
                  (int32_t, RequiredLevel, Optional))
};

// MemberId and UserId are both Guid but separate ids, so the compiler will not notice one passed
// for the other.
struct MemberResponse {
    LEXORA_ENUM(RoleEnum, LEADER, COLEADER, MEMBER)
    LEXORA_ENUM_WIRES(RoleEnum, "LEADER", "CO_LEADER", "MEMBER")
    LEXORA_RECORD(MemberResponse, (Guid, MemberId, Required), (Guid, UserId, Required), (Text, UserName, Required),
                  (RoleEnum, Role, Required), (int32_t, UserLevel, Required))
};
struct ParticipationResponse {
    LEXORA_ENUM(StatusEnum, PENDING, APPROVED, REJECTED, BANNED, LEFT, CANCELED)
    LEXORA_RECORD(ParticipationResponse, (Guid, Id, Optional), (Guid, UserId, Required), (StatusEnum, Status, Required),
                  (DateTime, CreatedAt, Required))
};

struct HelpRequestDto {
    LEXORA_ENUM(StatusEnum, ACTIVE, COMPLETED, EXPIRED)
    LEXORA_ENUM(TypeEnum, LIFE, BOOST)
    LEXORA_RECORD(HelpRequestDto, (Guid, Id, Required), (Guid, UserId, Required), (DateTime, CreatedAt, Required),
                  (DateTime, CooldownAt, Required), (int32_t, Amount, Required), (int32_t, Received, Required),
                  (StatusEnum, Status, Required), (TypeEnum, Type, Required))
};
// TypeEnum has the same values as the one in HelpRequestDto but is a distinct type, so matching an
// item to a request needs a conversion.
struct InventoryResponse {
    LEXORA_ENUM(TypeEnum, LIFE, BOOST)
    LEXORA_ENUM(StatusEnum, AVAILABLE, USED)
    LEXORA_RECORD(InventoryResponse, (Guid, Id, Required), (DateTime, CreatedAt, Required), (Guid, UserId, Required),
                  (Guid, TeamId, Required), (Guid, GameId, Required), (TypeEnum, Type, Required), (StatusEnum, Status, Required))
};

}  // namespace Tarvo::BGameApi::Model
