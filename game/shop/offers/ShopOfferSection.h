#pragma once
// The shop's section of running offers, at the end of its scrolled list (so the packs keep the
// places the shop opens at): features put their tiles in it (as children of its object), and it
// stacks the tiles that are shown two to a row under its header every frame and lengthens the
// list by its height, so a hidden tile (an offer not running, a product bought) leaves no gap
// and with none shown the section takes no room.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

namespace Shop {

class ShopOfferSection : public Engine::Behaviour {
public:
    static constexpr float kRowStep = 360;
    static constexpr float kHeaderHeight = 120;
    static constexpr float kColumnX = 250;
    static constexpr const char* kHeaderKey = "shop_offers";

    Engine::Ref<Engine::RectTransform> list;    // the shop's scrolled content
    Engine::Ref<Engine::GameObject> header;     // the section's title
    float listHeight = 0;                       // the list's height without the section

    // The section's height now (0 with no tile shown).
    float Height() const { return height_; }
    void Layout();

    // Builds the section at the end of `list` (whose height without it is `listHeight`).
    static ShopOfferSection* Add(Engine::GameObject* list, float listHeight);

protected:
    void LateUpdate() override { Layout(); }

private:
    float height_ = -1;
};

}  // namespace Shop
