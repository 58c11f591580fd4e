/*
 * Converts the server's answers between JSON text and the two record types. Reading runs from
 * ParseObject through small field readers that stop at the first mismatch and pass its reason up,
 * so a caller gets a complete record or none. Writing builds a JSON value from the record and
 * dumps it as one line. The single answer's reader and writer also serve each entry of the multi
 * answer.
 */
#include "game/puzzle/dictionary/TarvoWordMeaningsProviderResponse.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace WordMeaningsJson {
namespace {

using Json = nlohmann::json;

// Returns false in every case, so a bool reader can return the call directly, while functions with
// an optional result call it and then return nullopt. A null `error` drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// A key that is absent or null leaves the field as it is.
const Json* Field(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    // Points into the caller's document, so it may be used only while that document lives
    // unchanged.
    return &*it;
}

// False means a wrong type, not a missing key: {} succeeds and keeps `out`, while {"success":1}
// fails because numbers are not converted.
bool ReadBool(const Json& object, const char* key, bool& out, std::string* error) {
    const Json* value = Field(object, key);
    if (!value) return true;
    if (!value->is_boolean()) return Fail(error, fmt::format("\"{}\" is not true or false", key));
    out = value->get<bool>();
    return true;
}

// An empty text is a value of its own: "" sets `out` to an empty string, while null leaves it as
// none.
bool ReadText(const Json& object, const char* key, std::optional<std::string>& out, std::string* error) {
    const Json* value = Field(object, key);
    if (!value) return true;
    if (!value->is_string()) return Fail(error, fmt::format("\"{}\" is not a text", key));
    out = value->get<std::string>();
    return true;
}

// Fills `out` field by field, so after a false return it may be half filled. Both callers then
// discard it.
bool ReadResponse(const Json& object, TarvoWordMeaningsProviderResponse& out, std::string* error) {
    if (!object.is_object()) return Fail(error, "an answer is not a JSON object");
    if (!ReadBool(object, kSuccessKey, out.Succes, error)) return false;
    if (!ReadText(object, kErrorKey, out.Error, error)) return false;
    // Read into a local first, because ReadText delivers UTF-8 and the record keeps the word as
    // UTF-16.
    std::optional<std::string> word;
    if (!ReadText(object, kWordKey, word, error)) return false;
    if (word) out.Word = Engine::Strings::ToUtf16(*word);
    if (const Json* list = Field(object, kDefinitionsKey)) {
        if (!list->is_array()) return Fail(error, fmt::format("\"{}\" is not a list", kDefinitionsKey));
        // Gathered aside and moved in once every entry has passed. ["a",null] gives two
        // definitions, "a" and an empty one, so positions match the server's; [] gives an empty
        // list, which differs from none.
        std::vector<std::string> definitions;
        definitions.reserve(list->size());
        for (const Json& item : *list) {
            // A null entry reads as an empty definition.
            if (item.is_null()) {
                definitions.emplace_back();
            } else if (item.is_string()) {
                definitions.push_back(item.get<std::string>());
            } else {
                return Fail(error, fmt::format("an entry of \"{}\" is not a text", kDefinitionsKey));
            }
        }
        out.Definitions = std::move(definitions);
    }
    return true;
}

// Parses without exceptions and keeps two reasons apart: text that is not JSON, and valid JSON
// such as [] whose top level is not an object.
std::optional<Json> ParseObject(std::string_view payload, std::string* error) {
    Json json = Json::parse(payload.begin(), payload.end(), nullptr, false);
    if (json.is_discarded()) {
        Fail(error, "the answer is not JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fail(error, "the answer is not a JSON object");
        return std::nullopt;
    }
    return json;
}

// Writes all four keys whatever is set. This JSON type sorts its keys, so the text runs
// definitions, error, success, word.
Json ToJsonValue(const TarvoWordMeaningsProviderResponse& r) {
    Json json = Json::object();
    json[kSuccessKey] = r.Succes;
    json[kErrorKey] = r.Error ? Json(*r.Error) : Json(nullptr);
    json[kWordKey] = r.Word ? Json(Engine::Strings::ToUtf8(*r.Word)) : Json(nullptr);
    json[kDefinitionsKey] = r.Definitions ? Json(*r.Definitions) : Json(nullptr);
    return json;
}

Json ToJsonValue(const TarvoWordMeaningsProviderResponseMulti& r) {
    Json json = Json::object();
    json[kSuccessKey] = r.Succes;
    // No list is written as null and an empty list as [], so a log shows which one the record
    // held.
    if (r.TarvoWordMeaningsProviderResponses) {
        Json results = Json::array();
        for (const auto& item : *r.TarvoWordMeaningsProviderResponses) results.push_back(ToJsonValue(item));
        json[kResultsKey] = std::move(results);
    } else {
        json[kResultsKey] = nullptr;
    }
    return json;
}

// An indent of -1 gives a single line. The replace handler puts U+FFFD in place of invalid UTF-8,
// where the default handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

// `error` is written only on failure; after a success it still holds what the caller had in it.
std::optional<TarvoWordMeaningsProviderResponse> ParseResponse(std::string_view payload, std::string* error) {
    std::optional<Json> json = ParseObject(payload, error);
    if (!json) return std::nullopt;
    TarvoWordMeaningsProviderResponse response;
    if (!ReadResponse(*json, response, error)) return std::nullopt;
    return response;
}

// One malformed entry fails the whole answer: with three results and a bad second one, the caller
// gets none and not the first.
std::optional<TarvoWordMeaningsProviderResponseMulti> ParseResponseMulti(std::string_view payload, std::string* error) {
    std::optional<Json> json = ParseObject(payload, error);
    if (!json) return std::nullopt;
    TarvoWordMeaningsProviderResponseMulti response;
    if (!ReadBool(*json, kSuccessKey, response.Succes, error)) return std::nullopt;
    if (const Json* results = Field(*json, kResultsKey)) {
        if (!results->is_array()) {
            Fail(error, fmt::format("\"{}\" is not a list", kResultsKey));
            return std::nullopt;
        }
        std::vector<TarvoWordMeaningsProviderResponse> items;
        items.reserve(results->size());
        for (const Json& item : *results) {
            TarvoWordMeaningsProviderResponse one;
            if (!ReadResponse(item, one, error)) return std::nullopt;
            items.push_back(std::move(one));
        }
        response.TarvoWordMeaningsProviderResponses = std::move(items);
    }
    return response;
}

std::string ToJson(const TarvoWordMeaningsProviderResponse& response) { return Dump(ToJsonValue(response)); }
std::string ToJson(const TarvoWordMeaningsProviderResponseMulti& response) { return Dump(ToJsonValue(response)); }
std::string ToJson(const std::optional<TarvoWordMeaningsProviderResponse>& response) {
    // The dereference picks the overload for the plain record; passing the optional itself would
    // call this function again.
    return response ? ToJson(*response) : "null";
}
std::string ToJson(const std::optional<TarvoWordMeaningsProviderResponseMulti>& response) {
    return response ? ToJson(*response) : "null";
}

}  // namespace WordMeaningsJson
