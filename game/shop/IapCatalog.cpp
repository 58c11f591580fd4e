/*
 * Builds the product list from a fixed table of codes and types, and translates between a code and
 * its full store id. Default turns each table row into an entry and then calls OnEnable, which
 * indexes the entries by id. Find searches the list itself, not the map, so only users of the map
 * depend on OnEnable having run after a change to the list.
 */
#include "game/shop/IapCatalog.h"

#include "engine/core/Log.h"

namespace {

using Platform::Store::ProductType;

struct Entry {
    const char* code;
    ProductType type;
};

// The type tells the store how a product is owned: a consumable can be bought again, a
// non-consumable is bought once and kept, a subscription runs for a period. Default keeps the
// order of these rows.
constexpr Entry kEntries[] = {
    {"480gold", ProductType::Consumable},          {"1340gold", ProductType::Consumable},
    {"2940gold", ProductType::Consumable},         {"6240gold", ProductType::Consumable},
    {"13440gold", ProductType::Consumable},        {"12gem", ProductType::Consumable},
    {"60gem", ProductType::Consumable},            {"300gem", ProductType::Consumable},
    {"40parachutes", ProductType::Consumable},     {"260parachutes", ProductType::Consumable},
    {"600parachutes", ProductType::Consumable},    {"1200parachutes", ProductType::Consumable},
    {"superbundle", ProductType::Consumable},      {"ultimatebundle", ProductType::Consumable},
    {"noads", ProductType::NonConsumable},         {"noadssale", ProductType::NonConsumable},
    {"goldenspinwheel", ProductType::Consumable},  {"superbundlesale", ProductType::Consumable},
    {"480goldsale", ProductType::Consumable},      {"13440goldsale", ProductType::Consumable},
    {"1340goldoffer1", ProductType::Consumable},   {"6240goldoffer3", ProductType::Consumable},
    {"13440goldoffer2", ProductType::Consumable},  {"superbundleoffer4", ProductType::Consumable},
    {"piggybank", ProductType::Consumable},        {"firstpurchaseoffer", ProductType::Consumable},
    {"womensday", ProductType::Consumable},        {"easterpack", ProductType::Consumable},
    {"christmas1", ProductType::Consumable},       {"christmas2", ProductType::Consumable},
    {"valentinesdayoffer", ProductType::Consumable}, {"subweekly1", ProductType::Subscription},
    {"submonthly1", ProductType::Subscription},    {"subyearly1", ProductType::Subscription},
    {"subweekly", ProductType::Subscription},      {"submonthly", ProductType::Subscription},
    {"subyearly", ProductType::Subscription},
};

}  // namespace

namespace Shop {

std::string ProductId(std::string_view code) { return std::string(kProductPrefix) + std::string(code); }

// The result is a view into productId, so it must not outlive the caller's string.
std::string_view ProductCode(std::string_view productId) {
    const std::string_view prefix(kProductPrefix);
    return productId.starts_with(prefix) ? productId.substr(prefix.size()) : productId;
}

}  // namespace Shop

// Clearing first lets a second call rebuild the same map instead of logging every id as repeated.
void IAPCatalogItems::OnEnable() {
    dict_.clear();
    for (const IAPCatalogItemInfo& info : iapCatalogItemInfos) {
        const std::string& id = info.productCatalogItem.id;
        if (dict_.contains(id)) {
            Engine::Log::Error(id);
            continue;
        }
        dict_.emplace(id, info);
    }
}

// The pointer leads into the vector, so adding or removing entries may invalidate it. For a
// repeated id it gives the first entry, the same one the map keeps; for an unknown id it gives
// null.
const IAPCatalogItemInfo* IAPCatalogItems::Find(std::string_view productId) const {
    for (const IAPCatalogItemInfo& info : iapCatalogItemInfos)
        if (info.productCatalogItem.id == productId) return &info;
    return nullptr;
}

IAPCatalogItems IAPCatalogItems::Default() {
    IAPCatalogItems catalogue;
    for (const Entry& entry : kEntries) catalogue.iapCatalogItemInfos.push_back({{Shop::ProductId(entry.code), entry.type}});
    catalogue.OnEnable();
    return catalogue;
}
