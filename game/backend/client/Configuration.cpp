/*
 * Works out the settings a back-end client runs with: base address, servers, headers, keys,
 * time-out and temporary folder. A ServiceInfo supplies the defaults, a Configuration starts from
 * them, and MergeConfigurations lays one configuration over another. Two pieces of state are
 * shared and each is guarded by its own mutex: the process-wide root override and the global
 * configuration of each service. The root override is read when a default address is computed, so
 * changing it does not alter configurations that already exist.
 */
#include "game/backend/client/Configuration.h"

#include "engine/core/Strings.h"
#include "game/backend/client/Errors.h"
#include "platform/net/NetworkSettings.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>

namespace Backend::Client {
namespace {

// Form URL encoding: letters, digits and - _ . ! * ( ) stay, a blank becomes +, every other
// byte %XX.
std::string FormUrlEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("-_.!*()").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

std::string SystemTempFolder() {
    // The error_code form does not throw when no temporary folder is found; the path is then empty
    // and /tmp is used. The ending slash matters because file names are appended directly.
    std::error_code error;
    std::string path = std::filesystem::temp_directory_path(error).string();
    if (path.empty()) path = "/tmp";
    if (path.back() != '/') path += '/';
    return path;
}

template <typename T>
std::optional<T> Either(const std::optional<T>& preferred, const std::optional<T>& fallback) {
    // Only none falls back; a preferred value that is set but empty still wins.
    return preferred ? preferred : fallback;
}

}  // namespace

namespace {

// Held in a function-local static, so it is built on first use, even when that happens during the
// start-up of another static object.
struct RootOverride {
    std::mutex mutex;
    std::string root;
};
RootOverride& Override() {
    static RootOverride instance;
    return instance;
}

}  // namespace

std::string BackendRoot() {
    {
        // The inner block releases the lock before the network settings are read.
        std::lock_guard lock(Override().mutex);
        if (!Override().root.empty()) return Override().root;
    }
    return Platform::Net::NetworkSettings::Current().backendUrl;
}

void SetBackendRoot(std::string root) {
    while (!root.empty() && root.back() == '/') root.pop_back();
    // Trimming has already happened, so an empty root, or one made only of slashes, clears the
    // override and BackendRoot returns to the network settings.
    std::lock_guard lock(Override().mutex);
    Override().root = std::move(root);
}

std::string ServiceFolder(std::string_view settingsKey) {
    std::string out;
    for (char c : settingsKey) {
        // Each ASCII capital starts a new word, with no hyphen before the first: "PlayerData"
        // gives "player-data", and a run such as "ABTest" gives "a-b-test".
        if (c >= 'A' && c <= 'Z') {
            if (!out.empty()) out += '-';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

std::string ServiceInfo::DefaultBasePath() const {
    // The service's own address comes first, then the shared root with the service's folder, then
    // the built-in address. An override of the root therefore does not affect a service that has
    // its own entry in the settings.
    std::string own = Platform::Net::NetworkSettings::Current().BackendUrl(settingsKey);
    if (!own.empty()) return own;
    std::string root = BackendRoot();
    while (!root.empty() && root.back() == '/') root.pop_back();
    // With root "R", key "PlayerData" and suffix "/v1" the result is "R/player-data/v1". An empty
    // key skips this form.
    if (!root.empty() && !settingsKey.empty()) return root + "/" + ServiceFolder(settingsKey) + pathSuffix;
    return builtInBaseUrl;
}

std::string ServiceInfo::DefaultUserAgent() const {
    return urlEncodedUserAgent ? FormUrlEncode(Configuration::UserAgentText) : std::string(Configuration::UserAgentText);
}

std::vector<ServerRecord> ServiceInfo::DefaultServers() const {
    std::vector<ServerRecord> servers{ServerRecord{DefaultBasePath()}};
    // Callers choose a server by index, so the repeat shifts the local servers: the first port is
    // at index 2 with it and at index 1 without.
    if (defaultServerTwice) servers.push_back(servers.front());
    for (int port : localServerPorts) servers.push_back(ServerRecord{fmt::format("http://localhost:{}", port)});
    return servers;
}

ReadableConfiguration ServiceInfo::GlobalInstance() const {
    std::lock_guard lock(global.mutex);
    // Built on first use with the lock held, so concurrent first callers share one instance. The
    // constructor must not call GlobalInstance for the same service, because the mutex is not
    // recursive.
    if (!global.instance) global.instance = std::make_shared<const Configuration>(*this);
    return global.instance;
}

void ServiceInfo::SetGlobalInstance(ReadableConfiguration instance) const {
    std::lock_guard lock(global.mutex);
    // Passing none makes the next GlobalInstance build a new one from the current defaults. Code
    // that already holds the old instance keeps it alive through its own pointer.
    global.instance = std::move(instance);
}

// Keeps the address of the service, not a copy, so the service must outlive the configuration.
Configuration::Configuration(const ServiceInfo& service)
    : BasePath(service.DefaultBasePath()),
      UserAgent(service.DefaultUserAgent()),
      Servers(service.DefaultServers()),
      service_(&service),
      tempFolderPath_(SystemTempFolder()) {}

Configuration::Configuration(const ServiceInfo& service, std::map<std::string, std::string> defaultHeaders,
                             std::map<std::string, std::string> apiKey, std::map<std::string, std::string> apiKeyPrefix,
                             std::optional<std::string> basePath)
    : Configuration(service) {
    // The delegated constructor has already filled in the defaults; here a missing or blank base
    // path is refused rather than replaced by the default.
    if (!basePath || Engine::Strings::IsNullOrWhiteSpace(*basePath))
        throw ArgumentException("The provided basePath is invalid.", "basePath");
    BasePath = std::move(basePath);
    // Entries are laid over those already present, and a given value wins for the same key.
    for (auto& [key, value] : defaultHeaders) DefaultHeaders[key] = value;
    for (auto& [key, value] : apiKey) ApiKey[key] = value;
    for (auto& [key, value] : apiKeyPrefix) ApiKeyPrefix[key] = value;
}

void Configuration::SetDateTimeFormat(std::optional<std::string> format) {
    // None or empty text restores the ISO 8601 format, so the stored format is not left empty.
    dateTimeFormat_ = format && !format->empty() ? *format : ISO8601_DATETIME_FORMAT;
}

void Configuration::SetTempFolderPath(std::optional<std::string> path) {
    if (!path || path->empty()) {
        tempFolderPath_ = SystemTempFolder();
        return;
    }
    // Throws if the folder cannot be made, which leaves the previous folder in use.
    std::filesystem::create_directories(*path);
    tempFolderPath_ = path->back() == '/' ? *path : *path + '/';
}

std::optional<std::string> Configuration::GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const {
    auto key = ApiKey.find(apiKeyIdentifier);
    auto prefix = ApiKeyPrefix.find(apiKeyIdentifier);
    // Prefix "Bearer" and key "abc" give "Bearer abc"; without a prefix the key is returned as it
    // stands.
    if (prefix != ApiKeyPrefix.end()) return prefix->second + " " + (key == ApiKey.end() ? std::string() : key->second);
    if (key != ApiKey.end()) return key->second;
    return std::nullopt;
}

std::string ResolveServerUrl(const std::vector<ServerRecord>& servers, int index,
                             const std::map<std::string, std::string>& inputVariables) {
    // The negative test comes before the cast, which would turn -1 into a huge number. With two
    // servers only 0 and 1 pass, and an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= servers.size())
        throw InvalidOperationException(fmt::format("Invalid index {} when selecting the server. Must be less than {}.", index, servers.size()));
    const ServerRecord& server = servers[static_cast<size_t>(index)];
    std::string url = server.url;
    // Walks the server's own variables, so an input that the server does not declare is ignored.
    for (const auto& [name, variable] : server.variables) {
        std::string value = variable.defaultValue;
        if (auto given = inputVariables.find(name); given != inputVariables.end()) {
            const auto& allowed = variable.enumValues;
            // An empty list of allowed values permits any input. Only a caller's value is checked;
            // the default is used as it is.
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), given->second) == allowed.end())
                throw InvalidOperationException(fmt::format("The variable `{}` in the server URL has invalid value #{}. Must be {}",
                                                            name, given->second, Engine::Strings::Join(allowed, ",")));
            value = given->second;
        }
        // With region set to "eu", "{region}.host" becomes "eu.host".
        url = Engine::Strings::Replace(url, "{" + name + "}", value);
    }
    return url;
}

std::string Configuration::GetServerUrl(int index, const std::map<std::string, std::string>& inputVariables) const {
    return ResolveServerUrl(Servers, index, inputVariables);
}

std::optional<std::string> Configuration::GetOperationServerUrl(const std::optional<std::string>& operation, int index,
                                                                const std::map<std::string, std::string>& inputVariables) const {
    // An operation that is absent or has no servers of its own gives none, while a bad index for a
    // known operation throws.
    if (!operation) return std::nullopt;
    auto it = OperationServers.find(*operation);
    if (it == OperationServers.end()) return std::nullopt;
    return ResolveServerUrl(it->second, index, inputVariables);
}

ReadableConfiguration Configuration::MergeConfigurations(const ServiceInfo& service, ReadableConfiguration first,
                                                         ReadableConfiguration second) {
    // With no second configuration, first is returned itself, not a copy, or the service's global
    // one if first is also none. A second without a first is refused.
    if (!second) return first ? first : service.GlobalInstance();
    if (!first) throw ArgumentNullException("first");
    // Merges into a new object, so neither input changes and other holders of them are not
    // affected.
    auto merged = std::make_shared<Configuration>(first->Service());
    merged->ApiKey = first->ApiKey;
    merged->ApiKeyPrefix = first->ApiKeyPrefix;
    merged->DefaultHeaders = first->DefaultHeaders;
    // The maps merge key by key: first {a:1, b:2} and second {b:3} give {a:1, b:3}.
    for (const auto& [key, value] : second->ApiKey) merged->ApiKey[key] = value;
    for (const auto& [key, value] : second->ApiKeyPrefix) merged->ApiKeyPrefix[key] = value;
    for (const auto& [key, value] : second->DefaultHeaders) merged->DefaultHeaders[key] = value;
    merged->BasePath = Either(second->BasePath, first->BasePath);
    // Taken from second with no fallback, as is UseDefaultCredentials, so a second configuration
    // left at its default time-out still replaces the one in first.
    merged->Timeout = second->Timeout;
    merged->Proxy = Either(second->Proxy, first->Proxy);
    merged->UserAgent = Either(second->UserAgent, first->UserAgent);
    merged->Username = Either(second->Username, first->Username);
    merged->Password = Either(second->Password, first->Password);
    merged->AccessToken = Either(second->AccessToken, first->AccessToken);
    // The folder and the date format are plain strings, so here empty text, not none, means
    // falling back to first.
    merged->tempFolderPath_ = second->tempFolderPath_.empty() ? first->tempFolderPath_ : second->tempFolderPath_;
    merged->dateTimeFormat_ = second->dateTimeFormat_.empty() ? first->dateTimeFormat_ : second->dateTimeFormat_;
    merged->ClientCertificates = Either(second->ClientCertificates, first->ClientCertificates);
    merged->UseDefaultCredentials = second->UseDefaultCredentials;
    merged->RemoteCertificateValidationCallback =
        second->RemoteCertificateValidationCallback ? second->RemoteCertificateValidationCallback : first->RemoteCertificateValidationCallback;
    return merged;
}

std::string Configuration::ToDebugReport() const {
    // Zeroed first, so the fields read as empty text if uname fails without filling them.
    utsname system{};
    uname(&system);
    return fmt::format("{} client debug report:\n    OS: {} {}\n    Runtime: C++ {}\n    Version of the API: {}\n    Client package version: {}\n",
                       service_->package, system.sysname, system.release, __cplusplus, service_->apiVersion, Version);
}

}  // namespace Backend::Client
