/*
 * Gives the chat calls their request and answer records. Message embeds its Room, whereas
 * MessageDto names no room at all, so code that handles the list form must keep the room id
 * itself.
 */
#pragma once
// Chat rooms and messages. A message and a room each come in two forms: the list forms
// (MessageDto, RoomDto) and the forms a send answers (Message with its Room).

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

struct SendMessageRequest {
    LEXORA_RECORD(SendMessageRequest, (Text, Content, Required))
};
// SenderId is Optional while Type and Content are Required, so a reader must cope with a message
// that names no sender.
struct MessageDto {
    LEXORA_ENUM(TypeEnum, TEXT, SYSTEM, ACTION, ADMINACTION)
    LEXORA_ENUM_WIRES(TypeEnum, "TEXT", "SYSTEM", "ACTION", "ADMIN_ACTION")
    LEXORA_RECORD(MessageDto, (Guid, Id, Required), (Guid, SenderId, Optional), (TypeEnum, Type, Required), (Text, Content, Required),
                  (DateTime, CreatedAt, Required), (Map<JsonValue>, Data, Optional))
};
struct Room {
    LEXORA_ENUM(TypeEnum, PRIVATE, GROUP)
    LEXORA_RECORD(Room, (Guid, Id, Optional), (DateTime, CreatedAt, Required), (Guid, TenantId, Required), (TypeEnum, Type, Required),
                  (Text, Name, Required), (Text, PhotoUrl, Required))
};
// The type is written Model::Room because the record also has a member called Room, which would
// hide the bare type name inside the struct.
struct Message {
    LEXORA_ENUM(TypeEnum, TEXT, SYSTEM, ACTION, ADMINACTION)
    LEXORA_ENUM_WIRES(TypeEnum, "TEXT", "SYSTEM", "ACTION", "ADMIN_ACTION")
    LEXORA_RECORD(Message, (Guid, Id, Optional), (DateTime, CreatedAt, Required), (Ptr<Model::Room>, Room, Required),
                  (Guid, SenderId, Optional), (Text, Content, Required), (TypeEnum, Type, Required), (Map<JsonValue>, Data, Optional))
};
// Has no TenantId, and its Id is Required where Room has it Optional. The nested TypeEnum is a
// separate type from Room::TypeEnum.
struct RoomDto {
    LEXORA_ENUM(TypeEnum, PRIVATE, GROUP)
    LEXORA_RECORD(RoomDto, (Guid, Id, Required), (Text, Name, Required), (Text, PhotoUrl, Required), (TypeEnum, Type, Required),
                  (DateTime, CreatedAt, Required))
};
struct RoomMemberDto {
    LEXORA_ENUM(RoleEnum, ADMIN, MEMBER)
    LEXORA_RECORD(RoomMemberDto, (Guid, UserId, Required), (RoleEnum, Role, Required), (DateTime, JoinedAt, Required))
};

}  // namespace Tarvo::BGameApi::Model
