#pragma once
// The timed offer families in one table: each family's parameter row (window kind, remote
// values, stored keys, products and what each grants, popup, queues, analytics, side-column
// place). The one life cycle (TimedOfferController) and the one set of views read their family
// from here, so a family is a row, not a copy of the code.

#include "game/core/navigation/MenuType.h"
#include "game/shop/ShopAmounts.h"
#include "game/shop/offers/OfferWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace Offers {

enum class FamilyId { FirstPurchase, RemoveAds, CoinPacks, Holiday, Easter, Buy1Get2Free, WomensDay, ValentinesDay };
inline constexpr int kFamilyCount = 8;

enum class WindowKind { Recurring, Date };

// One product a family sells.
struct OfferProduct {
    std::string code;  // the store product's code (after the id's prefix)
    // What it grants (the shop's tables and remote lists, read at the moment of use).
    std::function<Shop::Contents()> contents;
    // The regular product whose price a sale shows struck through ("" for none).
    std::string regularCode;
};

// A popup of the in-gameplay rotation that sells one product of its family.
struct GameplayPopup {
    Manager::MenuType type;
    std::string code;  // the product it sells
};

struct OfferFamily {
    FamilyId id;
    const char* name;  // log tag and the start of its text keys
    WindowKind kind;
    std::function<RecurringRow()> recurring;  // Recurring families
    std::function<DateRow()> date;            // Date families
    const char* endTimeKey = "";              // Recurring families: the stored end time
    // The bought flag (int 1). With boughtPerProduct it is the prefix of one key per product id,
    // cleared when a new window opens; "" when the family keeps none (the removal of ads ends it).
    const char* boughtKey = "";
    bool boughtPerProduct = false;
    std::vector<OfferProduct> products;
    Manager::MenuType popup;
    bool queueOnResume = true;  // the home queue also gets the popup when a window resumes
    bool queueInGameplay = false;
    // In place of the popup, when queueInGameplay: single-product popups, each in the rotation
    // while its product is on sale.
    std::vector<GameplayPopup> gameplayPopups;
    const char* popupEvent = "";
    const char* shopEvent = "";
    bool inShop = true;  // its products have tiles in the shop's offer section
    int columnPlace = 0;  // after GameConstants::SideColumnRightOffers
    const char* icon = "";

    // The products on sale now (the holiday offer sells the variant the remote switch picks).
    std::vector<const OfferProduct*> OnSale() const;
    const OfferProduct* Find(std::string_view productId) const;
    // The stored key of a product's bought flag.
    std::string BoughtKeyOf(std::string_view productCode) const;
    std::string TitleKey() const { return std::string(name) + "_title"; }
};

const std::vector<OfferFamily>& Families();
const OfferFamily& Family(FamilyId id);

// The holiday offer's variant: 0 off, 2 the second, any other value the first.
int HolidayVariant();

}  // namespace Offers
