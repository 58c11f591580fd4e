// The back end's record reader: any bytes are a JSON value or a JsonParseError; a value writes
// out as text that reads back to the same text; and the records the game reads from answers
// and files take a value or refuse it with JsonReadError.

#include "game/api/auth_server/Model.h"
#include "game/api/level/Model.h"
#include "game/api/tournament/Model.h"
#include "game/backend/client/JsonValue.h"
#include "game/backend/model/Model.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

namespace {

using Backend::Client::JsonParseError;
using Backend::Client::JsonValue;
using Backend::Model::JsonReadError;

template <typename R>
void Read(const JsonValue& value) {
    for (auto nulls : {Backend::Model::NullValues::Include, Backend::Model::NullValues::Ignore}) {
        try {
            R record;
            Backend::Model::ReadRecord(value, record, Backend::Model::SerializerSettings{nulls});
        } catch (const JsonReadError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JsonValue value;
    try {
        value = JsonValue::Parse(Fuzz::Text(data, size));
    } catch (const JsonParseError&) {
        return 0;
    }
    const std::string compact = value.Dump();
    Fuzz::Check(JsonValue::Parse(compact).Dump() == compact, "a value reads back as written");
    Fuzz::Check(JsonValue::Parse(value.Dump(true)).Dump() == compact, "the indented form reads back the same");
    Read<Tarvo::BAuthServer::Model::TokenResponse>(value);
    Read<Tarvo::BAuthServer::Model::User>(value);
    Read<Tarvo::BAuthServer::Model::UserResponse>(value);
    Read<Tarvo::BLevelApi::Model::ProgressLogRequest>(value);
    Read<Tarvo::BTournamentApi::Model::Tournament>(value);
    Read<Tarvo::BTournamentApi::Model::Match>(value);
    return 0;
}
