#pragma once
// The errors the back-end client runtime raises besides ApiException (in ApiResponse.h): argument
// errors naming their parameter, the invalid-operation error, the transport failure and the
// time-out.

#include "engine/async/CancellationToken.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Backend::Client {

// An argument that is not acceptable; `ParamName` names it.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A missing argument; the message is the parameter's name (a record's required member names
// itself with a whole sentence, "tag is a required property for UserTag and cannot be null").
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName) : ArgumentException(paramName, paramName) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

// The HTTP client could not make the exchange (no connection, name not resolved, TLS).
class HttpRequestException : public std::runtime_error {
public:
    explicit HttpRequestException(const std::string& message) : std::runtime_error(message) {}
};

// The configured time-out passed: a cancellation whose message names the method and the
// address (query values hidden), with the transport's own text as the inner error.
class RequestTimeoutException : public Engine::OperationCanceledException {
public:
    RequestTimeoutException(const std::string& message, std::string innerMessage)
        : Engine::OperationCanceledException(message), innerMessage_(std::move(innerMessage)) {}
    const std::string& InnerMessage() const { return innerMessage_; }

private:
    std::string innerMessage_;
};

}  // namespace Backend::Client
