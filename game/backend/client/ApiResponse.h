#pragma once
// What a call of a back-end client gives back (ApiResponse<T>: status, headers, typed data, raw
// body, reason phrase, cookies), the error it raises (ApiException), the hook that turns an
// answer into an error (ExceptionFactory, with the runtime's default) and the decoding of an
// answer's body into T.

#include "game/backend/client/Configuration.h"
#include "game/backend/client/Errors.h"
#include "game/backend/client/Multimap.h"
#include "game/backend/client/RequestOptions.h"
#include "game/backend/model/Model.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Backend::Client {

class ApiException : public std::runtime_error {
public:
    ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent = std::nullopt,
                 std::optional<Multimap<std::string, std::string>> headers = std::nullopt)
        : std::runtime_error(message), ErrorCode(errorCode), ErrorContent(std::move(errorContent)), Headers(std::move(headers)) {}

    int ErrorCode = 0;
    std::optional<std::string> ErrorContent;
    std::optional<Multimap<std::string, std::string>> Headers;
};

// The untyped view of an answer.
struct IApiResponse {
    int StatusCode = 0;
    Multimap<std::string, std::string> Headers;  // several values of one header joined by ","
    std::string ErrorText;                        // the reason phrase
    std::vector<Cookie> Cookies;
    std::string RawContent;  // the body as text
};

template <typename T>
struct ApiResponse : IApiResponse {
    T Data{};  // decoded for a status from 200 to 299, else its empty value
};

// An answer as received, before its body is decoded; it carries the settings the client
// decodes with.
struct RawResponse : IApiResponse {
    Model::SerializerSettings settings;
    std::string tempFolderPath;
};

// A stream result: the body's bytes, and the file they were written to when the answer named
// a file (Content-Disposition) that is safe to write.
struct StreamResult {
    std::string bytes;
    std::optional<std::string> filePath;
    friend bool operator==(const StreamResult&, const StreamResult&) = default;
};

// Turns (operation name, answer) into an error to raise, or none. It holds one handler as a
// rule; an endpoint refuses one that combines several.
class ExceptionFactory {
public:
    using Handler = std::function<std::exception_ptr(const std::string& methodName, const IApiResponse& response)>;

    ExceptionFactory() = default;
    ExceptionFactory(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    ExceptionFactory& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    bool IsSet() const { return !handlers_.empty(); }
    bool IsMulticast() const { return handlers_.size() > 1; }
    std::exception_ptr operator()(const std::string& methodName, const IApiResponse& response) const {
        std::exception_ptr error;
        for (const Handler& handler : handlers_) error = handler(methodName, response);
        return error;
    }

    // For a status of 400 or more: ApiException with the status, "Error calling {0}: {1}" with
    // the operation and the start of the body (a message gets logged), the whole body as error
    // content and the answer's headers.
    static ExceptionFactory Default();

private:
    std::vector<Handler> handlers_;
};

namespace detail {
void CheckEmptyBody(bool nullable);
Model::JsonValue ParseBody(const std::string& body);
StreamResult ToStream(const RawResponse& raw);
FileParameter ToFile(const RawResponse& raw);
}  // namespace detail

// The body as T: text as it came, stream and file results as bytes, anything else read as
// JSON (an empty body gives none, or ApiException 500 for a type that cannot hold none; JSON
// that does not fit T gives ApiException 500 with the reader's message).
template <typename T>
T DeserializeBody(const RawResponse& raw) {
    if constexpr (std::is_same_v<T, std::string>) {
        return raw.RawContent;
    } else if constexpr (std::is_same_v<T, StreamResult>) {
        return detail::ToStream(raw);
    } else if constexpr (std::is_same_v<T, FileParameter>) {
        return detail::ToFile(raw);
    } else {
        T value{};
        try {
            if (raw.RawContent.empty()) {
                detail::CheckEmptyBody(Model::Kind<T>::nullable);
                return value;
            }
            Model::JsonValue json = detail::ParseBody(raw.RawContent);
            if (json.IsNull()) {
                detail::CheckEmptyBody(Model::Kind<T>::nullable);
                return value;
            }
            Model::Kind<T>::Read(json, value, raw.settings);
        } catch (const Model::JsonReadError& error) {
            throw ApiException(500, error.what());
        }
        return value;
    }
}

template <typename T>
ApiResponse<T> ToApiResponse(RawResponse raw) {
    ApiResponse<T> response;
    if (raw.StatusCode >= 200 && raw.StatusCode <= 299) response.Data = DeserializeBody<T>(raw);
    static_cast<IApiResponse&>(response) = std::move(static_cast<IApiResponse&>(raw));
    return response;
}

}  // namespace Backend::Client
