// The dated offers' products are paid with their orders through the purchase controller's grant
// rows: once, with the offer's bought flag, whether or not the popup or shop entry that sold them
// is open when the store confirms.

#include "game/composition/Wiring.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/offers/dated/DatedOffers.h"

namespace Game {

void WireDatedOffers() {
    IapController::AddGrantRow(Shop::ProductId(DatedOffers::kWomensDay.productCode),
                               [](Lexora::Grant& grant, const Platform::Store::Order&) { DatedOffers::AddWomensDayGrant(grant); });
    IapController::AddGrantRow(Shop::ProductId(DatedOffers::kValentinesDay.productCode),
                               [](Lexora::Grant& grant, const Platform::Store::Order&) { DatedOffers::AddValentinesDayGrant(grant); });
}

}  // namespace Game
