#pragma once
// The endpoint frame of the back-end clients. An endpoint class is one server controller; it
// declares its operations and gets from each declaration the four entry points, the request
// set-up and the authentication headers:
//
//   class WalletRestControllerApi : public Backend::Client::Endpoint<WalletRestControllerApi, GameApi> {
//   public:
//       LEXORA_ENDPOINT(WalletRestControllerApi)
//       LEXORA_OPERATION(DeleteValue, Op<void>(kDelete, "/v1/wallet/{key}", Path<Text>("key")))
//       LEXORA_OPERATION(Get, Op<Ptr<Wallet>>(kGet, "/v1/wallet"))
//   };
//
// An operation is (result, method, path template, parameters with their place and whether
// they are required, content types, accepted types, authentication). LEXORA_OPERATION(Name,
// ...) gives Name(args...) (the result's data), NameWithHttpInfo(args...) (the whole
// ApiResponse), NameAsync(args..., token) and NameWithHttpInfoAsync(args..., token) (tasks of
// the same; every failure, the missing-argument 400 included, fails the task). Arguments are
// converted to the declared parameter types in order; omitted trailing ones are none.
//
// The request set-up, in order: required reference arguments (text, record, list, map) that
// are none give ApiException 400 "Missing required parameter 'x' when calling Class->Op" and
// nothing is sent; "Content-Type" from the content types (JSON when there is a body), "Accept"
// from the accepted types; path and query values through ClientUtils (a query argument that
// is none is left out); the body; then the authentication headers:
//   - GameIdAndBearer: "X-GAME-ID" from GetApiKeyWithPrefix when not empty, and
//     "Authorization: Bearer <token>" when the access token is not empty;
//   - GameIdOnly: "X-GAME-ID" alone; BuildKey: "X-BUILD-KEY" alone;
//   - Basic: "Authorization: Basic base64(user:password)" when either is set, else nothing;
//   - None.
// After the send, the exception factory turns an error answer into the error raised.
//
// Constructors (all seven; "merged" is MergeConfigurations(global instance, second)):
//   ()                        as (basePath) with none
//   (basePath)                merged with a fresh configuration holding basePath; own client
//   (configuration)           merged with configuration; own client        ["configuration"]
//   (client, handler)         as (client, basePath, handler) with none
//   (client, basePath, handler)  merged as (basePath); a client over the caller's ["client"]
//   (client, configuration, handler)  merged with configuration   ["configuration", "client"]
//   (syncClient, asyncClient, configuration)  kept as given, no own client
//                                          ["client", "asyncClient", "configuration"]

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/Tasks.h"
#include "game/backend/client/AccessTokenSource.h"
#include "game/backend/client/ApiClient.h"
#include "game/backend/client/ClientUtils.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Backend::Client {

enum class Auth { Service, GameIdAndBearer, GameIdOnly, BuildKey, Basic, None };
enum class In { Path, Query, Body, File, Form, Header };

template <typename T>
struct Param {
    using Type = T;
    std::string_view name;  // the argument's name, in the missing-argument message
    In in;
    bool required;
    std::string_view wire = {};  // the name on the wire when it differs

    constexpr std::string_view WireName() const { return wire.empty() ? name : wire; }
};

// A path placeholder's value (always required); `placeholder` when it differs from the name.
template <typename T>
constexpr Param<T> Path(std::string_view name, std::string_view placeholder = {}) {
    return {name, In::Path, true, placeholder};
}
template <typename T>
constexpr Param<T> Query(std::string_view name, bool required = true) {
    return {name, In::Query, required};
}
// A query value whose wire name differs from the argument's ("grantType" sent as "grant_type").
template <typename T>
constexpr Param<T> QueryAs(std::string_view name, std::string_view wire, bool required = true) {
    return {name, In::Query, required, wire};
}
template <typename T>
constexpr Param<T> Body(std::string_view name, bool required = true) {
    return {name, In::Body, required};
}
// A file of a multipart body; its type is std::optional<FileParameter>.
constexpr Param<std::optional<FileParameter>> File(std::string_view name, bool required = true) {
    return {name, In::File, required};
}
template <typename T>
constexpr Param<T> Form(std::string_view name, bool required = true) {
    return {name, In::Form, required};
}
template <typename T>
constexpr Param<T> Header(std::string_view name, bool required = true) {
    return {name, In::Header, required};
}

// One operation's declaration.
template <typename Result, typename... Params>
struct Operation {
    using ResultType = Result;
    // What the WithHttpInfo forms answer: an operation without a result reads any JSON value.
    using DataType = std::conditional_t<std::is_void_v<Result>, Model::JsonValue, Result>;
    using Values = std::tuple<typename Params::Type...>;

    std::string_view name;
    HttpMethod method;
    std::string_view path;
    std::tuple<Params...> params;
    Auth auth = Auth::Service;
    std::array<std::string_view, 2> contentTypes{};  // empty: JSON when there is a body
    std::array<std::string_view, 2> accepts{"application/json", {}};

    constexpr Operation Named(std::string_view operationName) const {
        Operation copy = *this;
        copy.name = operationName;
        return copy;
    }
    constexpr Operation WithAuth(Auth mode) const {
        Operation copy = *this;
        copy.auth = mode;
        return copy;
    }
    constexpr Operation ContentTypes(std::string_view first, std::string_view second = {}) const {
        Operation copy = *this;
        copy.contentTypes = {first, second};
        return copy;
    }
    constexpr Operation Accepts(std::string_view first, std::string_view second = {}) const {
        Operation copy = *this;
        copy.accepts = {first, second};
        return copy;
    }
};

template <typename Result, typename... Params>
constexpr Operation<Result, Params...> Op(HttpMethod method, std::string_view path, Params... params) {
    return Operation<Result, Params...>{{}, method, path, std::tuple<Params...>{params...}};
}

namespace detail {

template <typename T>
bool IsNone(const T& value) {
    if constexpr (std::is_same_v<T, std::optional<FileParameter>>) {
        return !value.has_value();
    } else {
        return Model::Kind<T>::IsNone(value);
    }
}

template <typename T>
constexpr bool IsReference() {
    if constexpr (std::is_same_v<T, std::optional<FileParameter>>) {
        return true;
    } else {
        return Model::Kind<T>::reference;
    }
}

template <typename T>
Engine::Task<T> UnwrapData(Engine::Task<ApiResponse<T>> response) {
    ApiResponse<T> answer = co_await response;
    co_return std::move(answer.Data);
}

inline Engine::Task<void> DropData(Engine::Task<ApiResponse<Model::JsonValue>> response) {
    co_await response;
}

// The last step of every form: the factory (refused when it combines several handlers) turns
// an error answer into the error raised.
template <typename T>
ApiResponse<T> CheckAnswer(ApiResponse<T> response, const ExceptionFactory& factory, const std::string& operation) {
    if (factory.IsMulticast()) throw InvalidOperationException("Multicast delegate for ExceptionFactory is unsupported.");
    if (factory.IsSet()) {
        if (std::exception_ptr error = factory(operation, response)) std::rethrow_exception(error);
    }
    return response;
}

inline void SetBearer(RequestOptions& options, const std::string& token) {
    options.HeaderParameters.Set("Authorization", {"Bearer " + token});
}

// One call with the account's bearer token: the source's fresh token first, and after a 401
// one retry with the token the source renewed.
template <typename T>
Engine::Task<ApiResponse<T>> SendWithLiveToken(std::shared_ptr<IAsynchronousClient> client, std::shared_ptr<AccessTokenSource> source,
                                               HttpMethod method, std::string path, RequestOptions options,
                                               ReadableConfiguration configuration, std::string configured,
                                               Engine::CancellationToken token) {
    Engine::Task<std::string> fresh = source->Fresh(configured);
    std::string sent = co_await fresh;
    if (sent.empty()) sent = configured;
    SetBearer(options, sent);
    Engine::Task<ApiResponse<T>> first = client->template SendAsync<T>(method, path, options, configuration, token);
    ApiResponse<T> answer = co_await first;
    if (answer.StatusCode != 401) co_return answer;
    Engine::Task<std::string> renewed = source->AfterRefusal(sent);
    std::string again = co_await renewed;
    if (again.empty() || again == sent) co_return answer;
    SetBearer(options, again);
    Engine::Task<ApiResponse<T>> retry = client->template SendAsync<T>(method, path, options, configuration, token);
    co_return co_await retry;
}

template <typename T>
Engine::Task<ApiResponse<T>> CheckAnswerAsync(Engine::Task<ApiResponse<T>> pending, ExceptionFactory factory, std::string operation) {
    ApiResponse<T> response = co_await pending;
    co_return CheckAnswer(std::move(response), factory, operation);
}

}  // namespace detail

// The frame every endpoint class derives from. `Service` provides Info() (its ServiceInfo)
// and DefaultAuth (the authentication of its operations unless one says otherwise).
template <typename Derived, typename Service>
class Endpoint {
public:
    using Configuration = ServiceConfiguration<Service>;
    using HttpClientPtr = std::shared_ptr<Platform::Net::IHttpClient>;
    using HandlerPtr = std::shared_ptr<HttpClientHandler>;

    Endpoint() : Endpoint(std::optional<std::string>()) {}
    explicit Endpoint(std::optional<std::string> basePath) { Own(WithBasePath(std::move(basePath))); }
    explicit Endpoint(std::shared_ptr<const Client::Configuration> configuration) {
        if (!configuration) throw ArgumentNullException("configuration");
        Own(std::move(configuration));
    }
    explicit Endpoint(HttpClientPtr client, HandlerPtr handler = nullptr) : Endpoint(std::move(client), std::optional<std::string>(), std::move(handler)) {}
    Endpoint(HttpClientPtr client, std::optional<std::string> basePath, HandlerPtr handler = nullptr) {
        if (!client) throw ArgumentNullException("client");
        Over(std::move(client), WithBasePath(std::move(basePath)), std::move(handler));
    }
    Endpoint(HttpClientPtr client, std::shared_ptr<const Client::Configuration> configuration, HandlerPtr handler = nullptr) {
        if (!configuration) throw ArgumentNullException("configuration");
        if (!client) throw ArgumentNullException("client");
        Over(std::move(client), std::move(configuration), std::move(handler));
    }
    Endpoint(std::shared_ptr<ISynchronousClient> client, std::shared_ptr<IAsynchronousClient> asyncClient,
             ReadableConfiguration configuration) {
        if (!client) throw ArgumentNullException("client");
        if (!asyncClient) throw ArgumentNullException("asyncClient");
        if (!configuration) throw ArgumentNullException("configuration");
        client_ = std::move(client);
        asynchronousClient_ = std::move(asyncClient);
        configuration_ = std::move(configuration);
        exceptionFactory_ = ExceptionFactory::Default();
    }

    // Releases the client this object made; nothing for one built over given clients.
    void Dispose() {
        if (apiClient_) apiClient_->Dispose();
    }

    const std::string& GetBasePath() const {
        static const std::string none;
        return configuration_->BasePath ? *configuration_->BasePath : none;
    }
    const ReadableConfiguration& GetConfiguration() const { return configuration_; }
    void SetConfiguration(ReadableConfiguration configuration) { configuration_ = std::move(configuration); }
    const std::shared_ptr<ApiClient>& GetApiClient() const { return apiClient_; }
    void SetApiClient(std::shared_ptr<ApiClient> client) { apiClient_ = std::move(client); }
    const std::shared_ptr<ISynchronousClient>& Client() const { return client_; }
    void SetClient(std::shared_ptr<ISynchronousClient> client) { client_ = std::move(client); }
    const std::shared_ptr<IAsynchronousClient>& AsynchronousClient() const { return asynchronousClient_; }
    void SetAsynchronousClient(std::shared_ptr<IAsynchronousClient> client) { asynchronousClient_ = std::move(client); }
    // None when none is set; a factory that combines several handlers is refused.
    const ExceptionFactory& GetExceptionFactory() const {
        if (exceptionFactory_.IsMulticast()) throw InvalidOperationException("Multicast delegate for ExceptionFactory is unsupported.");
        return exceptionFactory_;
    }
    void SetExceptionFactory(ExceptionFactory factory) { exceptionFactory_ = std::move(factory); }

protected:
    template <typename OpT, typename... A>
    auto CallWithHttpInfo(const OpT& op, A&&... args) const {
        using T = typename OpT::DataType;
        RequestOptions options = Prepare(op, ToValues<OpT>(std::forward<A>(args)...));
        ApiResponse<T> response = ToApiResponse<T>(client_->Send(op.method, std::string(op.path), options, configuration_));
        return detail::CheckAnswer(std::move(response), exceptionFactory_, std::string(op.name));
    }

    template <typename OpT, typename... A>
    auto Call(const OpT& op, A&&... args) const {
        if constexpr (std::is_void_v<typename OpT::ResultType>) {
            CallWithHttpInfo(op, std::forward<A>(args)...);
        } else {
            return CallWithHttpInfo(op, std::forward<A>(args)...).Data;
        }
    }

    // Arguments, then optionally a cancellation token.
    template <typename OpT, typename... A>
    auto CallWithHttpInfoAsync(const OpT& op, A&&... args) const {
        using T = typename OpT::DataType;
        if constexpr (EndsWithToken<A...>()) {
            auto all = std::forward_as_tuple(std::forward<A>(args)...);
            Engine::CancellationToken token = std::get<sizeof...(A) - 1>(all);
            return [&]<size_t... I>(std::index_sequence<I...>) {
                return SendAsync<T>(op, token, std::get<I>(std::move(all))...);
            }(std::make_index_sequence<sizeof...(A) - 1>{});
        } else {
            return SendAsync<T>(op, Engine::CancellationToken{}, std::forward<A>(args)...);
        }
    }

    template <typename OpT, typename... A>
    auto CallAsync(const OpT& op, A&&... args) const {
        if constexpr (std::is_void_v<typename OpT::ResultType>) {
            return detail::DropData(CallWithHttpInfoAsync(op, std::forward<A>(args)...));
        } else {
            return detail::UnwrapData(CallWithHttpInfoAsync(op, std::forward<A>(args)...));
        }
    }

private:
    template <typename... A>
    static constexpr bool EndsWithToken() {
        if constexpr (sizeof...(A) == 0) {
            return false;
        } else {
            return std::is_same_v<std::decay_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>, Engine::CancellationToken>;
        }
    }

    template <typename T, typename OpT, typename... A>
    Engine::Task<ApiResponse<T>> SendAsync(const OpT& op, Engine::CancellationToken token, A&&... args) const {
        RequestOptions options;
        try {
            options = Prepare(op, ToValues<OpT>(std::forward<A>(args)...));
        } catch (...) {
            return Engine::Tasks::FromException<ApiResponse<T>>(std::current_exception());
        }
        const Auth auth = op.auth == Auth::Service ? Service::DefaultAuth : op.auth;
        std::shared_ptr<AccessTokenSource> source = CurrentAccessTokenSource();
        const std::string configured = configuration_->AccessToken.value_or("");
        // Only a call that carries the account's token goes through the source; one made
        // without a token (registration, the token grant) is sent as it stands.
        if (source && (auth == Auth::GameIdAndBearer || auth == Auth::Service) && !configured.empty()) {
            Engine::Task<ApiResponse<T>> live = detail::SendWithLiveToken<T>(asynchronousClient_, std::move(source), op.method,
                                                                            std::string(op.path), std::move(options), configuration_,
                                                                            configured, std::move(token));
            return detail::CheckAnswerAsync(std::move(live), exceptionFactory_, std::string(op.name));
        }
        Engine::Task<ApiResponse<T>> pending =
            asynchronousClient_->template SendAsync<T>(op.method, std::string(op.path), options, configuration_, std::move(token));
        return detail::CheckAnswerAsync(std::move(pending), exceptionFactory_, std::string(op.name));
    }

    template <typename OpT, typename... A>
    static typename OpT::Values ToValues(A&&... args) {
        using Values = typename OpT::Values;
        static_assert(sizeof...(A) <= std::tuple_size_v<Values>, "more arguments than the operation's parameters");
        Values values{};
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((std::get<I>(values) = std::forward<A>(args)), ...);
        }(std::index_sequence_for<A...>{});
        return values;
    }

    template <typename OpT>
    RequestOptions Prepare(const OpT& op, const typename OpT::Values& values) const {
        RequestOptions options;
        auto each = [&](auto&& visit) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                (visit(std::get<I>(op.params), std::get<I>(values)), ...);
            }(std::make_index_sequence<std::tuple_size_v<typename OpT::Values>>{});
        };
        bool hasBody = false;
        each([&](const auto& param, const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if (param.required && detail::IsReference<T>() && detail::IsNone(value))
                throw ApiException(400, fmt::format("Missing required parameter '{}' when calling {}->{}", param.name, Derived::ClassName, op.name));
            hasBody = hasBody || param.in == In::Body;
        });

        std::vector<std::string> contentTypes;
        for (std::string_view type : op.contentTypes) {
            if (!type.empty()) contentTypes.emplace_back(type);
        }
        if (contentTypes.empty() && hasBody) contentTypes.emplace_back("application/json");
        if (auto type = ClientUtils::SelectHeaderContentType(contentTypes)) options.HeaderParameters.Add("Content-Type", *type);
        std::vector<std::string> accepts;
        for (std::string_view type : op.accepts) {
            if (!type.empty()) accepts.emplace_back(type);
        }
        if (auto accept = ClientUtils::SelectHeaderAccept(accepts)) options.HeaderParameters.Add("Accept", *accept);

        each([&](const auto& param, const auto& value) {
            using T = std::decay_t<decltype(value)>;
            std::string name(param.WireName());
            if (detail::IsNone(value) && param.in != In::Path) return;
            if constexpr (std::is_same_v<T, std::optional<FileParameter>>) {
                options.FileParameters.Add(name, *value);
            } else {
                switch (param.in) {
                    case In::Path: options.PathParameters[name] = ClientUtils::ParameterToString(value); break;
                    case In::Query: options.QueryParameters.Add(ClientUtils::ParameterToMultiMap("", name, value)); break;
                    case In::Body: options.SetData(value); break;
                    case In::Form: options.FormParameters[name] = ClientUtils::ParameterToString(value); break;
                    case In::Header: options.HeaderParameters.Add(name, ClientUtils::ParameterToString(value)); break;
                    case In::File: break;
                }
            }
        });
        AddCredentials(op.auth == Auth::Service ? Service::DefaultAuth : op.auth, options);
        return options;
    }

    void AddCredentials(Auth auth, RequestOptions& options) const {
        const Client::Configuration& config = *configuration_;
        auto addKey = [&](const std::string& header) {
            std::optional<std::string> key = config.GetApiKeyWithPrefix(header);
            if (key && !key->empty()) options.HeaderParameters.Add(header, *key);
        };
        switch (auth) {
            case Auth::Service:
            case Auth::GameIdAndBearer:
                addKey("X-GAME-ID");
                if (config.AccessToken && !config.AccessToken->empty() && !options.HeaderParameters.ContainsKey("Authorization"))
                    options.HeaderParameters.Add("Authorization", "Bearer " + *config.AccessToken);
                break;
            case Auth::GameIdOnly: addKey("X-GAME-ID"); break;
            case Auth::BuildKey: addKey("X-BUILD-KEY"); break;
            case Auth::Basic:
                if ((config.Username && !config.Username->empty()) || (config.Password && !config.Password->empty()))
                    options.HeaderParameters.Add("Authorization", "Basic " + ClientUtils::Base64Encode(config.Username.value_or("") + ":" +
                                                                                                   config.Password.value_or("")));
                break;
            case Auth::None: break;
        }
    }

    static ReadableConfiguration WithBasePath(std::optional<std::string> basePath) {
        auto second = std::make_shared<Configuration>();
        second->BasePath = std::move(basePath);
        return second;
    }
    void Own(ReadableConfiguration second) {
        configuration_ = Configuration::MergeConfigurations(Service::Info().GlobalInstance(), std::move(second));
        apiClient_ = std::make_shared<ApiClient>(Service::Info(), configuration_->BasePath);
        client_ = apiClient_;
        asynchronousClient_ = apiClient_;
        exceptionFactory_ = ExceptionFactory::Default();
    }
    void Over(HttpClientPtr client, ReadableConfiguration second, HandlerPtr handler) {
        configuration_ = Configuration::MergeConfigurations(Service::Info().GlobalInstance(), std::move(second));
        apiClient_ = std::make_shared<ApiClient>(Service::Info(), std::move(client), configuration_->BasePath, std::move(handler));
        client_ = apiClient_;
        asynchronousClient_ = apiClient_;
        exceptionFactory_ = ExceptionFactory::Default();
    }

    ExceptionFactory exceptionFactory_;
    std::shared_ptr<ApiClient> apiClient_;
    std::shared_ptr<IAsynchronousClient> asynchronousClient_;
    std::shared_ptr<ISynchronousClient> client_;
    ReadableConfiguration configuration_;
};

// What endpoint declarations use, for a `using namespace` in a service's API namespace.
namespace Declare {
using Backend::Client::Auth;
using Backend::Client::Body;
using Backend::Client::File;
using Backend::Client::FileParameter;
using Backend::Client::Form;
using Backend::Client::Header;
using Backend::Client::Op;
using Backend::Client::Path;
using Backend::Client::Query;
using Backend::Client::QueryAs;
inline constexpr HttpMethod kGet = HttpMethod::Get;
inline constexpr HttpMethod kPost = HttpMethod::Post;
inline constexpr HttpMethod kPut = HttpMethod::Put;
inline constexpr HttpMethod kDelete = HttpMethod::Delete;
inline constexpr HttpMethod kPatch = HttpMethod::Patch;
}  // namespace Declare

}  // namespace Backend::Client

// Names the endpoint class for its missing-argument messages and takes the seven constructors.
#define LEXORA_ENDPOINT(Name)                             \
    using Endpoint::Endpoint;                             \
    static constexpr std::string_view ClassName = #Name;

// Declares one operation and its four entry points (see the header comment).
#define LEXORA_OPERATION(Name, ...)                                                                                      \
    static constexpr auto Name##Operation = (__VA_ARGS__).Named(#Name);                                                  \
    template <typename... A>                                                                                             \
    auto Name(A&&... args) const {                                                                                       \
        return this->Call(Name##Operation, std::forward<A>(args)...);                                                    \
    }                                                                                                                    \
    template <typename... A>                                                                                             \
    auto Name##WithHttpInfo(A&&... args) const {                                                                         \
        return this->CallWithHttpInfo(Name##Operation, std::forward<A>(args)...);                                        \
    }                                                                                                                    \
    template <typename... A>                                                                                             \
    auto Name##Async(A&&... args) const {                                                                                \
        return this->CallAsync(Name##Operation, std::forward<A>(args)...);                                               \
    }                                                                                                                    \
    template <typename... A>                                                                                             \
    auto Name##WithHttpInfoAsync(A&&... args) const {                                                                    \
        return this->CallWithHttpInfoAsync(Name##Operation, std::forward<A>(args)...);                                   \
    }
