#pragma once
// The running offers' tiles in the shop's offer section: one per product a family sells, with
// the family's name, what the product holds, its clock ("Ends in: 1h 59m", the hand ticking
// with the countdown) and its purchase button. A tile
// shows while its offer runs and its product is on sale and not bought (checked every frame, so
// a purchase, an ended window or a change of the holiday variant shows at once); the section
// stacks the ones shown. A purchase in the shop is granted with its order and the shop's success
// panel shows it.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/offers/OfferFamily.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Offers {

class OfferShopTiles : public Engine::Behaviour {
public:
    struct Tile {
        FamilyId family;
        std::string code;
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Text> timeText;
        Engine::Ref<Engine::Transform> minuteHand;
    };
    std::vector<Tile> tiles;

    // Whether the tile of `code` in `family` is on sale now.
    static bool OnSale(FamilyId family, const std::string& code);
    // Shows the tiles that are on sale, hides the others.
    void Refresh();
    const Tile* TileOf(const std::string& productId) const;

    // Adds the tiles to the shop's offer section (`section`'s object): every family's are made
    // when the shop first opens.
    static OfferShopTiles* AddTo(Engine::GameObject* section);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    // Writes a family's time left on its tiles; a tick also turns their clocks' hands.
    void ShowTime(FamilyId id, const std::string& remaining, bool tick);

    // Makes every family's tiles.
    void Build();

    std::vector<Engine::EventToken> tokens_;
    uint64_t addedFrame_ = 0;
    bool built_ = false;
};

}  // namespace Offers
