#pragma once
// The game's product catalogue: one entry per store product the game sells, in the store
// listing's order, with a map from product id to entry (the first entry of an id wins; a
// repeated id is logged). The store is asked for exactly these products, and a purchase whose
// product is in no entry is never confirmed. Every product id is "com.qorvendalix.mirelvanto."
// followed by the product's code.

#include "platform/store/StoreService.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct IAPCatalogItemInfo {
    Platform::Store::ProductDefinition productCatalogItem;
};

class IAPCatalogItems {
public:
    std::vector<IAPCatalogItemInfo> iapCatalogItemInfos;

    // Rebuilds the id map from the list.
    void OnEnable();
    const std::map<std::string, IAPCatalogItemInfo, std::less<>>& IAPCatalogItemInfoDict() const { return dict_; }
    const IAPCatalogItemInfo* Find(std::string_view productId) const;

    // The game's own catalogue: every product the purchase controller names.
    static IAPCatalogItems Default();

private:
    std::map<std::string, IAPCatalogItemInfo, std::less<>> dict_;
};

namespace Shop {

inline constexpr const char* kProductPrefix = "com.qorvendalix.mirelvanto.";
// The full store id of a product code ("480gold").
std::string ProductId(std::string_view code);
// The code of a full store id (the part after the prefix; the id itself without it).
std::string_view ProductCode(std::string_view productId);

}  // namespace Shop
