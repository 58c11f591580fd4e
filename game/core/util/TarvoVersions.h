#pragma once
// The version of the maker's module set and the module-info records of its modules.

#include <array>
#include <string>

namespace Tarvo::Core::Versioning {

// A module's name, version and the base path of its API (empty when it has none).
class IVersionedModule {
public:
    virtual ~IVersionedModule() = default;
    virtual std::string ModuleName() const = 0;
    virtual std::string ModuleVersion() const = 0;
    virtual std::string ApiBasePath() const = 0;
};

class TarvoVersions {
public:
    static constexpr const char* SdkVersion = "25.11.0";
    // The store flow, the back-end services and the attribution module, in this order.
    static const std::array<const IVersionedModule*, 3>& Modules();
};

// The store flow.
class PurchaseModuleInfo final : public IVersionedModule {
public:
    std::string ModuleName() const override { return "Purchase"; }
    std::string ModuleVersion() const override { return "25.11.0"; }
    std::string ApiBasePath() const override { return ""; }
};

// The back-end services.
class ApiModuleInfo final : public IVersionedModule {
public:
    std::string ModuleName() const override { return "Api"; }
    std::string ModuleVersion() const override { return "25.11.0"; }
    std::string ApiBasePath() const override { return ""; }
};

// The attribution module.
class AdjustModuleInfo final : public IVersionedModule {
public:
    std::string ModuleName() const override { return "Adjust"; }
    std::string ModuleVersion() const override { return "25.11.0"; }
    std::string ApiBasePath() const override { return ""; }
};

}  // namespace Tarvo::Core::Versioning
