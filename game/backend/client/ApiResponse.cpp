/*
 * Turns a received answer into a stream or file result, into parsed JSON, or into an error.
 * DeserializeBody<T> picks the detail function by the result type, and ToApiResponse calls it only
 * for a status from 200 to 299. The stream and file results share one search of the headers for a
 * file name, but only the stream result writes to disk.
 */
#include "game/backend/client/ApiResponse.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Strings.h"
#include "game/backend/client/ClientUtils.h"

#include <fmt/format.h>

#include <fstream>
#include <regex>

namespace Backend::Client {
namespace {

// The file name an answer's Content-Disposition names, as a safe base name; none when the
// header is absent or names nothing usable ("", ".", "..").
std::optional<std::string> DispositionFileName(const IApiResponse& response) {
    static const std::regex pattern(R"(Content-Disposition=.*filename=['"]?([^'"\s]+)['"]?$)", std::regex::icase);
    for (const auto& [name, values] : response.Headers) {
        // Name and values are folded into one text for the pattern, so `attachment;
        // filename="a.txt"` yields a.txt. The name must end the text.
        std::string text = name + "=" + Engine::Strings::Join(values, ",");
        std::smatch match;
        if (!std::regex_search(text, match, pattern)) continue;
        std::string file = ClientUtils::SanitizeFilename(match[1].str());
        if (file.empty() || file == "." || file == "..") return std::nullopt;
        return file;
    }
    return std::nullopt;
}

}  // namespace

ExceptionFactory ExceptionFactory::Default() {
    return ExceptionFactory([](const std::string& methodName, const IApiResponse& response) -> std::exception_ptr {
        if (response.StatusCode < 400) return nullptr;
        return std::make_exception_ptr(ApiException(response.StatusCode, fmt::format("Error calling {}: {}", methodName, Engine::Excerpt(response.RawContent)),
                                                    response.RawContent, response.Headers));
    });
}

namespace detail {

void CheckEmptyBody(bool nullable) {
    if (!nullable) throw ApiException(500, "The answer has no JSON value for a result that cannot be empty.");
}

Model::JsonValue ParseBody(const std::string& body) {
    try {
        return Model::JsonValue::Parse(body);
    } catch (const JsonParseError& error) {
        // Rethrown as ApiException so callers handle one error type for an unreadable body.
        throw ApiException(500, error.what());
    }
}

StreamResult ToStream(const RawResponse& raw) {
    StreamResult result{raw.RawContent, std::nullopt};
    if (std::optional<std::string> name = DispositionFileName(raw)) {
        // The name is appended directly, so tempFolderPath must already end in a slash.
        std::string path = raw.tempFolderPath + *name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(raw.RawContent.data(), static_cast<std::streamsize>(raw.RawContent.size()));
        // If the file cannot be opened, filePath stays none and the caller still gets the bytes.
        if (out) result.filePath = path;
    }
    return result;
}

FileParameter ToFile(const RawResponse& raw) {
    std::optional<std::string> name = DispositionFileName(raw);
    return name ? FileParameter(*name, raw.RawContent) : FileParameter(raw.RawContent);
}

}  // namespace detail
}  // namespace Backend::Client
