#pragma once
// Text forms of request parameters and the helpers that build a request's address and pick
// its content type and accepted types.

#include "game/backend/client/Configuration.h"
#include "game/backend/client/Multimap.h"
#include "game/backend/model/Model.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend::Client {

class ClientUtils {
public:
    // A path, query or header value as text: date-times in the configuration's format (the
    // global one's when none is given), flags "true"/"false", lists joined by ",",
    // enumerations by their wire strings, GUIDs in the 36-character lower-case form, numbers
    // in the invariant form, none as empty text.
    template <typename T>
    static std::string ParameterToString(const T& value, const Configuration* configuration = nullptr) {
        return Model::Kind<T>::Param(value, configuration ? std::string_view(configuration->DateTimeFormat()) : std::string_view("o"));
    }

    // The query entries of one argument: with "multi" one entry per list element; a map gives
    // one entry per map entry (named name[key] with "deepObject", else by the key); anything
    // else one entry.
    template <typename T>
    static Multimap<std::string, std::string> ParameterToMultiMap(std::string_view collectionFormat, const std::string& name, const T& value) {
        Multimap<std::string, std::string> out;
        const auto& inner = Unwrap(value);
        using Inner = std::decay_t<decltype(inner)>;
        if constexpr (IsMap<Inner>::value) {
            for (const auto& [key, item] : inner)
                out.Add(collectionFormat == "deepObject" ? name + "[" + key + "]" : key, ParameterToString(item));
        } else if constexpr (IsList<Inner>::value) {
            if (collectionFormat == "multi") {
                for (const auto& item : inner) out.Add(name, ParameterToString(item));
            } else {
                out.Add(name, ParameterToString(value));
            }
        } else {
            out.Add(name, ParameterToString(value));
        }
        return out;
    }

    static bool IsJsonMime(std::string_view mime);
    // None for an empty list, else the first JSON type, else the first entry.
    static std::optional<std::string> SelectHeaderContentType(const std::vector<std::string>& contentTypes);
    // None for an empty list, "application/json" when listed (any case), else all joined by ",".
    static std::optional<std::string> SelectHeaderAccept(const std::vector<std::string>& accepts);
    static std::string Base64Encode(std::string_view text);
    // The part of a file name after its last slash or backslash.
    static std::string SanitizeFilename(std::string_view filename);
    // RFC 3986 escaping: every byte but letters, digits and - _ . ~ as %XX.
    static std::string EscapeDataString(std::string_view text);

private:
    template <typename T>
    struct IsMap : std::false_type {};
    template <typename V>
    struct IsMap<std::map<std::string, V>> : std::true_type {};
    template <typename T>
    struct IsList : std::false_type {};
    template <typename V>
    struct IsList<std::vector<V>> : std::true_type {};

    template <typename T>
    static const T& Unwrap(const std::optional<T>& value) {
        static const T empty{};
        return value ? *value : empty;
    }
    template <typename T>
    static const T& Unwrap(const T& value) {
        return value;
    }
};

// Builds a request address: the base URL, the path with its placeholders filled (values
// escaped), then "?" and the query pairs (values escaped, names as they are) joined by "&".
class WebRequestPathBuilder {
public:
    WebRequestPathBuilder(std::string baseUrl, std::string path) : baseUrl_(std::move(baseUrl)), path_(std::move(path)) {}
    void AddPathParameters(const std::map<std::string, std::string>& parameters);
    void AddQueryParameters(const Multimap<std::string, std::string>& parameters);
    std::string GetFullUri() const;

private:
    std::string baseUrl_;
    std::string path_;
    std::string query_ = "?";
};

// The address with every query value replaced by a placeholder, for messages and logs.
std::string RedactQuery(std::string_view url);

}  // namespace Backend::Client
