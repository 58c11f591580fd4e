#pragma once
// The settings of one back-end service's client: base address, access token, API keys and
// their prefixes, HTTP Basic credentials, default headers, user agent, time-out and the
// server address templates. Every service has its own copy of the runtime; the copies differ
// only in their ServiceInfo (default address, user-agent form, extra server records) and each
// keeps its own process-wide GlobalConfiguration.
//
// A read-only view of a configuration is `std::shared_ptr<const Configuration>`: endpoint
// objects keep a merged copy made when they are built (MergeConfigurations), so later changes
// to the caller's configuration never reach them.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend::Client {

class Configuration;
using ReadableConfiguration = std::shared_ptr<const Configuration>;

// One server address template; `{name}` placeholders take a variable's value.
struct ServerVariable {
    std::string defaultValue;
    std::vector<std::string> enumValues;  // allowed values; empty: any
};
struct ServerRecord {
    std::string url;
    std::string description = "No description provided";
    std::vector<std::pair<std::string, ServerVariable>> variables;
};

// The back end's root address: the one a run set (SetBackendRoot: tests, local fakes), else the
// network settings' "backendUrl" (LEXORA_BACKEND_URL); empty when neither names one.
std::string BackendRoot();
// Points every service whose address is not set on its own at another root; empty returns to
// the settings' root. Configurations made afterwards see it.
void SetBackendRoot(std::string root);
// "gameApi" -> "game-api": a service's folder under the root.
std::string ServiceFolder(std::string_view settingsKey);

// What sets one service's runtime apart from the others.
struct ServiceInfo {
    std::string package;          // "Tarvo.BGameApi", named in the debug report
    std::string settingsKey;      // names the service in settings/network.json ("backend" object)
    std::string builtInBaseUrl;   // used when the settings name neither root nor address
    std::string pathSuffix;       // after the service's folder under the root ("/ad-events")
    bool urlEncodedUserAgent = true;
    std::vector<int> localServerPorts;  // extra server records on the loopback host
    bool defaultServerTwice = false;
    std::string apiVersion = "1.0.0";

    // The service's own address (settings or LEXORA_<KEY>_URL), else its folder under the
    // back-end root ("<root>/game-api"), else the built-in one.
    std::string DefaultBasePath() const;
    std::string DefaultUserAgent() const;
    std::vector<ServerRecord> DefaultServers() const;

    // The process-wide configuration of this service (GlobalConfiguration.Instance): made with
    // the defaults on first use; replaced under a lock, read without one.
    ReadableConfiguration GlobalInstance() const;
    void SetGlobalInstance(ReadableConfiguration instance) const;

    struct GlobalSlot {
        std::mutex mutex;
        std::shared_ptr<const Configuration> instance;
    };
    mutable GlobalSlot global{};
};

class Configuration {
public:
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* ISO8601_DATETIME_FORMAT = "o";
    static constexpr std::string_view UserAgentText = "OpenAPI-Generator/1.0.0/csharp";

    // The service's defaults.
    explicit Configuration(const ServiceInfo& service);
    // The defaults, then the base path (none, empty or blank: "The provided basePath is
    // invalid.") and the three maps' entries.
    Configuration(const ServiceInfo& service, std::map<std::string, std::string> defaultHeaders,
                  std::map<std::string, std::string> apiKey, std::map<std::string, std::string> apiKeyPrefix,
                  std::optional<std::string> basePath);

    const ServiceInfo& Service() const { return *service_; }

    std::optional<std::string> BasePath;
    std::optional<std::string> AccessToken;
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> UserAgent;
    std::optional<std::string> Proxy;
    std::optional<std::vector<std::string>> ClientCertificates;  // certificate files
    std::function<bool(const std::string& host)> RemoteCertificateValidationCallback;  // kept, never applied
    bool UseDefaultCredentials = false;
    std::map<std::string, std::string> DefaultHeaders;
    std::map<std::string, std::string> ApiKey;
    std::map<std::string, std::string> ApiKeyPrefix;
    // Time limit of one request; zero or less sets none.
    std::chrono::milliseconds Timeout{100000};
    std::vector<ServerRecord> Servers;
    std::map<std::string, std::vector<ServerRecord>> OperationServers;

    const std::string& DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(std::optional<std::string> format);  // none or empty: "o"
    const std::string& TempFolderPath() const { return tempFolderPath_; }
    // None or empty: the system's temporary folder; otherwise the folder is created and ends
    // with a separator.
    void SetTempFolderPath(std::optional<std::string> path);

    void AddApiKey(const std::string& key, const std::string& value) { ApiKey[key] = value; }
    void AddApiKeyPrefix(const std::string& key, const std::string& value) { ApiKeyPrefix[key] = value; }
    // The key, or the prefix, a blank and the key when a prefix is stored (an absent key
    // counts as empty then); none when neither is stored.
    std::optional<std::string> GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const;

    std::string GetServerUrl(int index, const std::map<std::string, std::string>& inputVariables = {}) const;
    std::optional<std::string> GetOperationServerUrl(const std::optional<std::string>& operation, int index,
                                                     const std::map<std::string, std::string>& inputVariables = {}) const;

    // A new configuration: the maps of `first` with those of `second` over them, every other
    // setting from `second` where it has one (time-out and default credentials always). When
    // `second` is none, `first` itself, or the service's global instance when both are none.
    static ReadableConfiguration MergeConfigurations(const ServiceInfo& service, ReadableConfiguration first,
                                                     ReadableConfiguration second);

    std::string ToDebugReport() const;

private:
    const ServiceInfo* service_;
    std::string dateTimeFormat_ = "o";
    std::string tempFolderPath_;
};

// Resolves one server record: the index must select a record, and a given variable value must
// be one of the variable's allowed values.
std::string ResolveServerUrl(const std::vector<ServerRecord>& servers, int index,
                             const std::map<std::string, std::string>& inputVariables);

// A service's own configuration type: its constructors take the service's defaults.
template <typename Service>
class ServiceConfiguration : public Configuration {
public:
    ServiceConfiguration() : Configuration(Service::Info()) {}
    ServiceConfiguration(std::map<std::string, std::string> defaultHeaders, std::map<std::string, std::string> apiKey,
                         std::map<std::string, std::string> apiKeyPrefix,
                         std::optional<std::string> basePath = Service::Info().DefaultBasePath())
        : Configuration(Service::Info(), std::move(defaultHeaders), std::move(apiKey), std::move(apiKeyPrefix),
                        std::move(basePath)) {}

    static ReadableConfiguration MergeConfigurations(ReadableConfiguration first, ReadableConfiguration second) {
        return Configuration::MergeConfigurations(Service::Info(), std::move(first), std::move(second));
    }
};

// The process-wide configuration of a service.
template <typename Service>
struct GlobalConfiguration {
    static ReadableConfiguration Instance() { return Service::Info().GlobalInstance(); }
    static void SetInstance(ReadableConfiguration instance) { Service::Info().SetGlobalInstance(std::move(instance)); }
};

}  // namespace Backend::Client
