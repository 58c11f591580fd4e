/*
 * Declares a whole service through macros in three layers: the client, the Note record, and an
 * endpoint class whose operations send and return notes. An operation is a description of its
 * method, path, parameters and result type, with no hand-written body. The record tests use Note
 * on its own, without sending a request.
 */
#pragma once
// A small service declared on the client frame, as every back-end service is: its runtime
// copy, one record and one endpoint class whose operations cover the frame's parameter
// places, body kinds, result kinds and authentication modes.

#include "game/backend/client/Service.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BSampleApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}

namespace Tarvo::BSampleApi::Model {
using namespace Backend::Model::Declare;

// Declaration order matters: it sets the order of Create's arguments, of the printed text and of
// the JSON, where enumerations move to the front. Rank gives its own JSON name, "rank_value".
// Parent is a pointer because a record cannot hold itself by value.
struct Note {
    LEXORA_ENUM(KindEnum, PLAIN, CHECKLIST, SHAREDLIST)
    LEXORA_ENUM_WIRES(KindEnum, "PLAIN", "CHECK_LIST", "SHARED_LIST")
    LEXORA_RECORD(Note,
        (Guid, Id, Optional),
        (Text, Title, Required),
        (int32_t, Votes, Optional),
        (KindEnum, Kind, Required),
        (std::optional<KindEnum>, Previous, Optional),
        (DateTime, Created, Optional),
        (double, Score, Optional),
        (Decimal, Price, Optional),
        (bool, Pinned, Required),
        (int64_t, Rank, Required, "rank_value"),
        (List<Text>, Tags, Optional),
        (Map<JsonValue>, Extra, Optional),
        (Text, Token, Optional | Secret),
        (Ptr<Note>, Parent, Optional))
};
}  // namespace Tarvo::BSampleApi::Model

namespace Tarvo::BSampleApi::Api {
using namespace Backend::Client::Declare;
using namespace Backend::Model::Declare;
using Model::Note;

class NoteRestControllerApi : public Client::Endpoint<NoteRestControllerApi> {
public:
    // Each name in braces in a path has a Path parameter with the same name, as {id} and {slot} do
    // in Get, so rename both together.
    LEXORA_ENDPOINT(NoteRestControllerApi)
    LEXORA_OPERATION(Count, Op<int32_t>(kGet, "/v1/notes/count"))
    LEXORA_OPERATION(Find, Op<List<Note>>(kGet, "/v1/notes", Query<List<int32_t>>("ids"), Query<Text>("text", false),
                                          Query<std::optional<int32_t>>("limit", false), Query<bool>("open")))
    LEXORA_OPERATION(Get, Op<Ptr<Note>>(kGet, "/v1/notes/{id}/{slot}", Path<Guid>("id"), Path<Text>("slot")))
    LEXORA_OPERATION(Login, Op<Ptr<Note>>(kPost, "/v1/login", Form<Text>("user"), Form<Text>("code"))
                                .ContentTypes("application/x-www-form-urlencoded").WithAuth(Auth::None))
    LEXORA_OPERATION(Register, Op<std::string>(kPut, "/v1/register").WithAuth(Auth::GameIdOnly))
    LEXORA_OPERATION(Remove, Op<void>(kDelete, "/v1/notes/{key}", Path<Text>("key")))
    LEXORA_OPERATION(Report, Op<JsonValue>(kPost, "/v1/reports", Body<Map<JsonValue>>("report")).WithAuth(Auth::Basic))
    LEXORA_OPERATION(Save, Op<std::string>(kPost, "/v1/notes", Body<Ptr<Note>>("note")))
    LEXORA_OPERATION(Settings, Op<Map<Text>>(kGet, "/v1/settings").WithAuth(Auth::BuildKey))
    LEXORA_OPERATION(Upload, Op<void>(kPost, "/v1/notes/files", File("file"), Form<Text>("title", false))
                                 .ContentTypes("multipart/form-data", "application/octet-stream"))
};
}  // namespace Tarvo::BSampleApi::Api
