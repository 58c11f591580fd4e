/*
 * Holds each timed offer as a row of data and answers which products a row sells and under which
 * key a purchase is stored. The table is made once, on the first call of Families, but its remote
 * values sit behind functions stored in the rows, so they are read anew whenever one of those is
 * called. Family finds a row by its position, which ties the order of the table to the order of
 * FamilyId. The products handed out by OnSale and Find are pointers into the table itself, and
 * callers may compare them by address.
 */
#include "game/shop/offers/OfferFamily.h"

#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/ShopScreenManager.h"

#include <stdexcept>

namespace Offers {
namespace {

using Lexora::FirebaseRemoteConfigController;
using Manager::MenuType;
using Shop::ShopAmounts;

Shop::Contents HolidayContents(int variant) {
    return ShopAmounts::HolidayBundle(FirebaseRemoteConfigController::HolidayOfferGiftAmounts().Value(), variant);
}

// The rows must be pushed in the order of FamilyId, since Family uses the id as an index: a row
// put elsewhere would be returned for the wrong id with no error. A new family also needs
// kFamilyCount raised, or loops over the ids miss it. The popup field has no default of its own,
// so a row that does not set it is left with the zero value of MenuType.
std::vector<OfferFamily> MakeFamilies() {
    std::vector<OfferFamily> families;

    OfferFamily first{FamilyId::FirstPurchase, "first_purchase_offer", WindowKind::Recurring, {}, {}};
    // The values go by position: whether the offer is enabled, the first level, the hours between
    // windows, then the hours a window lasts. Interval and duration are easy to swap, and
    // DecideRecurring and NewEnd would then work with the wrong one.
    first.recurring = [] {
        return RecurringRow{true, FirebaseRemoteConfigController::FirstPurchaseOfferStartLevel().Value(),
                            FirebaseRemoteConfigController::FirstPurchaseOfferIntervalInHours().Value(),
                            FirebaseRemoteConfigController::FirstPurchaseOfferDurationInHours().Value()};
    };
    // Stored keys must keep their exact spelling, odd endings included. Under another key, an end
    // time or a purchase that a player already has saved would no longer be found.
    first.endTimeKey = "FIRSTPURCHASEOFFER_activation_time_SDDD2";
    first.boughtKey = "lexora.firstpurchaseoffer.purchased";
    first.products = {{"firstpurchaseoffer", [] { return ShopAmounts::Bundle(4); }, ""}};
    first.popup = MenuType::FirstPurchaseOfferPopUp;
    first.popupEvent = "c_purchase_fpo_popup";
    first.shopEvent = "c_purchase_fpo_shop";
    first.columnPlace = 0;
    first.icon = "Offers/first_purchase.svg";
    families.push_back(first);

    OfferFamily ads{FamilyId::RemoveAds, "remove_ads_offer", WindowKind::Recurring, {}, {}};
    ads.recurring = [] {
        // A player whose ads are already removed gets a disabled row, which DecideRecurring
        // answers with Hidden. That takes the place of a bought flag, so this family sets no
        // boughtKey.
        const bool enabled = !FirebaseRemoteConfigController::DisableAllRemoveAddsPurchases().Value() && !ShopScreenManager::IsAdsRemoved();
        return RecurringRow{enabled, FirebaseRemoteConfigController::remove_ads_offer_start_level().Value(),
                            FirebaseRemoteConfigController::RemoveAdsOfferIntervalInHours().Value(),
                            FirebaseRemoteConfigController::remove_ads_offer_duration_in_hours().Value()};
    };
    ads.endTimeKey = "NOADSOFFER_activation_time_sdskj232";
    ads.products = {{"noadssale", [] { return ShopAmounts::NoAds(); }, "noads"}};
    ads.popup = MenuType::RemoveAdsOfferPopUp;
    ads.columnPlace = 1;
    ads.icon = "Gifts/NoAds";
    families.push_back(ads);

    OfferFamily packs{FamilyId::CoinPacks, "coin_packs_offer", WindowKind::Recurring, {}, {}};
    packs.recurring = [] {
        return RecurringRow{true, FirebaseRemoteConfigController::coin_packs_offer_start_level().Value(),
                            FirebaseRemoteConfigController::coin_packs_offer_min_duration_from_last_offer_in_hours().Value(),
                            FirebaseRemoteConfigController::coin_packs_offer_duration_in_hours().Value()};
    };
    packs.endTimeKey = "COINSPACKOFFER_activation_time_sdskj2339398482";
    // Only a prefix here, because of boughtPerProduct below: each of the three packs gets its own
    // flag, and buying one leaves the other two for sale.
    packs.boughtKey = "OFFER_purchased_key_sdssskj23sdfsf2";
    packs.boughtPerProduct = true;
    packs.products = {{"480goldsale", [] { return ShopAmounts::CoinPack(1); }, "480gold"},
                      {"superbundlesale", [] { return ShopAmounts::Bundle(1); }, "superbundle"},
                      {"13440goldsale", [] { return ShopAmounts::CoinPack(5); }, "13440gold"}};
    packs.popup = MenuType::CoinPacksOfferPopUp;
    packs.queueOnResume = false;
    packs.popupEvent = "c_purchase_coinpacks_popup";
    packs.shopEvent = "c_purchase_coinpacks_shop";
    packs.columnPlace = 2;
    packs.icon = "Gifts/Coin";
    families.push_back(packs);

    OfferFamily holiday{FamilyId::Holiday, "holiday_offer", WindowKind::Recurring, {}, {}};
    holiday.recurring = [] {
        // The variant is both the switch and the choice of product: 0 disables the row, 2 sells
        // the second product, and any other number, even -1, enables it with the first.
        return RecurringRow{HolidayVariant() != 0, FirebaseRemoteConfigController::HolidayOfferStartLevel().Value(),
                            FirebaseRemoteConfigController::HolidayOfferIntervalInHours().Value(),
                            FirebaseRemoteConfigController::HolidayOfferDurationInHours().Value()};
    };
    holiday.endTimeKey = "holiday_offer_activation_time_sfsdlkfjslf45";
    // One flag serves both variants, as boughtPerProduct stays false: a purchase of "christmas1"
    // also counts as bought when the remote switch moves to "christmas2".
    holiday.boughtKey = "holiday_offer_purchased_sdf4358";
    // Each variant's product grants its own list of the one holiday text, with the shop's one
    // fallback (bundles 5 and 6 read the same) when the text has no such list.
    holiday.products = {{"christmas1", [] { return HolidayContents(1); }, ""}, {"christmas2", [] { return HolidayContents(2); }, ""}};
    holiday.popup = MenuType::HolidayOfferPopUp;
    holiday.popupEvent = "c_purchase_holiday_popup";
    holiday.shopEvent = "c_purchase_holiday_shop";
    holiday.columnPlace = 3;
    holiday.icon = "Offers/holiday.svg";
    families.push_back(holiday);

    OfferFamily easter{FamilyId::Easter, "easter_day_offer", WindowKind::Date, {}, {}};
    // A dated row carries a start date as text and a length in days in place of the two hour
    // counts. The window is worked out from these every time, so there is no end time to store and
    // endTimeKey stays empty.
    easter.date = [] {
        return DateRow{FirebaseRemoteConfigController::EasterDayOfferEnabled().Value(),
                       FirebaseRemoteConfigController::EasterDayOfferStartLevel().Value(),
                       FirebaseRemoteConfigController::EasterDayOfferStartDate().Value(),
                       FirebaseRemoteConfigController::EasterDayOfferDurationInDays().Value()};
    };
    easter.boughtKey = "lexora.easterdayoffer.purchased";
    // The remote text is read inside the function, so a changed list takes effect at the next call
    // without the table being made again.
    easter.products = {{"easterpack", [] { return ShopAmounts::ReadList(FirebaseRemoteConfigController::EasterDayOfferGiftAmounts().Value()); }, ""}};
    easter.popup = MenuType::EasterDayOfferPopUp;
    easter.queueInGameplay = true;
    easter.popupEvent = "c_purchase_edo_popup";
    easter.shopEvent = "c_purchase_edo_shop";
    easter.columnPlace = 4;
    easter.icon = "Offers/easter.svg";
    families.push_back(easter);

    OfferFamily b1g2{FamilyId::Buy1Get2Free, "buy_1_get_2_free_offer", WindowKind::Recurring, {}, {}};
    b1g2.recurring = [] {
        return RecurringRow{true, FirebaseRemoteConfigController::buy_1_get_2_free_offer_start_level().Value(),
                            FirebaseRemoteConfigController::buy_1_get_2_free_offer_min_duration_from_last_offer_in_hours().Value(),
                            FirebaseRemoteConfigController::buy_1_get_2_free_offer_duration_in_hours().Value()};
    };
    b1g2.endTimeKey = "BUY_1_GET_2_FREE_OFFER_activation_time_DKFsfsaljfksfks";
    b1g2.boughtKey = "buy1get2freeofferpurchased_key_sdsssksdfasfj23sdasdfasffsf2";
    b1g2.boughtPerProduct = true;
    b1g2.products = {{"superbundleoffer4", [] { return ShopAmounts::Bundle(3); }, ""},
                     {"1340goldoffer1", [] { return ShopAmounts::CoinPack(7); }, ""},
                     {"6240goldoffer3", [] { return ShopAmounts::CoinPack(8); }, ""},
                     {"13440goldoffer2", [] { return ShopAmounts::CoinPack(9); }, ""}};
    b1g2.popup = MenuType::Buy1Get2FreeOfferAllPopup;
    b1g2.queueOnResume = false;
    b1g2.queueInGameplay = true;
    // The codes must repeat those in products exactly, since the text is the only link between a
    // popup and what it sells. Two of the four products have such a popup; the other two are sold
    // through the family's main popup and the shop.
    b1g2.gameplayPopups = {{MenuType::Buy1Get2FreeOfferSuperBundlePopup, "superbundleoffer4"}, {MenuType::Buy1Get2FreeOfferPack1Popup, "1340goldoffer1"}};
    b1g2.popupEvent = "c_purchase_buy1get2free_popup";
    b1g2.shopEvent = "c_purchase_buy1get2free_shop";
    b1g2.columnPlace = 5;
    b1g2.icon = "Offers/gift.svg";
    families.push_back(b1g2);

    // The two one-time dated offers: bought once ever (the flag is never cleared).
    OfferFamily womens{FamilyId::WomensDay, "womens_day_offer", WindowKind::Date, {}, {}};
    womens.date = [] {
        return DateRow{FirebaseRemoteConfigController::WomensDayOfferEnabled().Value(),
                       FirebaseRemoteConfigController::WomensDayOfferStartLevel().Value(),
                       FirebaseRemoteConfigController::WomensDayOfferStartDate().Value(),
                       FirebaseRemoteConfigController::WomensDayOfferDurationInDays().Value()};
    };
    womens.boughtKey = "lexora.womensdayoffer.purchased";
    womens.products = {{"womensday", [] { return ShopAmounts::Bundle(7); }, ""}};
    womens.popup = MenuType::WomensDayOfferPopUp;
    womens.queueInGameplay = true;
    womens.popupEvent = "c_purchase_wdo_popup";
    womens.shopEvent = "c_purchase_wdo_shop";
    // Places 6 to 9 are not taken by any row of this table.
    womens.columnPlace = 10;
    womens.icon = "Offers/womens_day.svg";
    families.push_back(womens);

    // Twice "valentines_day_coin_count" coins; sold from home only (no shop tile, not in the
    // in-gameplay rotation) and with no analytics of its own.
    OfferFamily valentines{FamilyId::ValentinesDay, "valentines_day_offer", WindowKind::Date, {}, {}};
    valentines.date = [] {
        return DateRow{FirebaseRemoteConfigController::valentines_day_offer_enabled().Value(),
                       FirebaseRemoteConfigController::ValentinesDayOfferStartLevel().Value(),
                       FirebaseRemoteConfigController::valentines_day_offer_start_date().Value(),
                       FirebaseRemoteConfigController::ValentinesDayDurationInDays().Value()};
    };
    valentines.boughtKey = "lexora.valentinesday.purchased";
    valentines.products = {{"valentinesdayoffer", [] { return ShopAmounts::CoinPack(10); }, ""}};
    valentines.popup = MenuType::ValentinesDayOfferPopUp;
    valentines.inShop = false;
    valentines.columnPlace = 11;
    valentines.icon = "Offers/valentines_day.svg";
    families.push_back(valentines);
    return families;
}

}  // namespace

int HolidayVariant() { return FirebaseRemoteConfigController::HolidayOfferEnabled().Value(); }

// Tells which products the family offers at the moment, without asking whether its window is open
// or the product is already bought; OfferShopTiles::OnSale checks those itself. The pointers lead
// into this object's own products, so they last as long as it does: call this on the row from
// Families, not on a temporary copy.
std::vector<const OfferProduct*> OfferFamily::OnSale() const {
    std::vector<const OfferProduct*> sale;
    if (id == FamilyId::Holiday) {
        // Variant 0 still gives the first product, so a result here does not mean that the holiday
        // offer is running.
        sale.push_back(&products[HolidayVariant() == 2 ? 1 : 0]);
        return sale;
    }
    for (const OfferProduct& product : products) sale.push_back(&product);
    return sale;
}

// Expects the full store id, not the short code: each code is expanded by Shop::ProductId before
// the comparison. An id that belongs to another family gives null, which callers must check.
const OfferProduct* OfferFamily::Find(std::string_view productId) const {
    for (const OfferProduct& product : products)
        if (Shop::ProductId(product.code) == productId) return &product;
    return nullptr;
}

// Without boughtPerProduct the code is ignored and all products share one key. With it,
// "480goldsale" gives the family's prefix followed by the full id of that product. The removal of
// ads has no flag, and its result is an empty string.
std::string OfferFamily::BoughtKeyOf(std::string_view productCode) const {
    if (!boughtPerProduct) return boughtKey;
    return std::string(boughtKey) + Shop::ProductId(productCode);
}

// The static local is filled on the first call and is const from then on, so references to rows
// and pointers to their products stay valid for the rest of the run.
const std::vector<OfferFamily>& Families() {
    static const std::vector<OfferFamily> families = MakeFamilies();
    return families;
}

// An id past the end of the table makes at() throw std::out_of_range instead of reading beyond it.
// A row in the wrong place is not noticed.
const OfferFamily& Family(FamilyId id) { return Families().at(static_cast<size_t>(id)); }

}  // namespace Offers
