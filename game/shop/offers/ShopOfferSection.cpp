/*
 * Builds the offer section below the shop's own list content and keeps its tiles in order. Add
 * creates the header, links the list and runs Layout once; after that Layout runs every late
 * frame, gathers the active child tiles, places them and stretches the list to fit. A feature
 * therefore only parents a tile here or switches it on or off.
 */
#include "game/shop/offers/ShopOfferSection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/rewards/common/RewardArt.h"

#include <vector>

namespace Shop {
namespace {

Engine::RectTransform* RectOfObject(Engine::GameObject* object) { return static_cast<Engine::RectTransform*>(object->transform()); }

}  // namespace

ShopOfferSection* ShopOfferSection::Add(Engine::GameObject* list, float listHeight) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("OfferSection", list);
    Engine::RectTransform* rect = RectOfObject(object);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({1000, 0});
    // Anchors and pivot sit at the top centre, so this hangs the section right where the list's
    // own content ends.
    rect->SetAnchoredPosition({0, -listHeight});
    Engine::Text* title = Rewards::Art::MakeLabel(object, {900, kHeaderHeight - 20}, {0, -kHeaderHeight / 2}, 64, {1.0f, 0.85f, 0.35f, 1.0f});
    LocalizedText::Bind(title, kHeaderKey);
    auto* section = object->AddComponent<ShopOfferSection>();
    section->list = Engine::Ref<Engine::RectTransform>(RectOfObject(list));
    section->header = Engine::Ref<Engine::GameObject>(title->gameObject());
    section->listHeight = listHeight;
    section->Layout();
    return section;
}

void ShopOfferSection::Layout() {
    std::vector<Engine::RectTransform*> shown;
    for (size_t c = 0; c < transform()->ChildCount(); ++c) {
        Engine::Transform* child = transform()->GetChild(c);
        Engine::GameObject* tile = child->gameObject();
        if (tile == header.Get() || !tile->ActiveSelf()) continue;
        shown.push_back(static_cast<Engine::RectTransform*>(child));
    }
    // Rounds up: 3 tiles take 2 rows, for a height of 120 + 2 * 360 = 840.
    const size_t rows = (shown.size() + 1) / 2;
    const float height = shown.empty() ? 0 : kHeaderHeight + static_cast<float>(rows) * kRowStep;
    for (size_t i = 0; i < shown.size(); ++i) {
        // False only for the last tile of an odd count, which is centred: the third of 3 gets x 0
        // and y -120 - 360 - 180 = -660.
        const bool pair = !(i + 1 == shown.size() && i % 2 == 0);
        const float x = pair ? (i % 2 == 0 ? -kColumnX : kColumnX) : 0;
        shown[i]->SetAnchors({0.5f, 1}, {0.5f, 1});
        shown[i]->SetAnchoredPosition({x, -kHeaderHeight - static_cast<float>(i / 2) * kRowStep - kRowStep / 2});
    }
    if (Engine::GameObject* title = header.Get()) title->SetActive(!shown.empty());
    // height_ starts at -1, so the first pass sets the list's height even with no tile shown.
    if (height == height_) return;
    height_ = height;
    if (Engine::RectTransform* rect = list.Get()) rect->SetSizeDelta({rect->SizeDelta().x, listHeight + height});
}

}  // namespace Shop
