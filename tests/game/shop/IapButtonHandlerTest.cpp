// A purchase button shows "---" and ignores taps until the store has its products, then its
// price; a product the store does not sell keeps "---"; after a failed start it stays so.

#include "tests/game/shop/ShopTestRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/shop/IapButtonHandler.h"

namespace {

using ShopTest::ShopRig;

// Builds purchase buttons before, during and after the store's start and checks which price text
// and tap state each one settles on. MakeButton puts the button and its handler on one object,
// with the price label on a child, and returns before any frame has run. The tests then step the
// world, so that a handler takes its first look at the store at a chosen moment. The store, its
// script and the world come from ShopRig, and StartStore must finish before a price can be
// expected.
IapButtonHandler* MakeButton(const std::string& productId) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Buy");
    object->AddComponent<Engine::Button>();
    auto* handler = object->AddComponent<IapButtonHandler>();
    handler->_iapCatalogItemInfoAndroid.productCatalogItem.id = productId;
    handler->_priceText = Engine::Ref<Engine::Text>(Engine::GameObject::CreateWith<Engine::RectTransform>("Price", object)->AddComponent<Engine::Text>());
    return handler;
}

TEST_F(ShopRig, APurchaseButtonShowsItsPriceOnceTheStoreIsReady) {
    // Scripted before StartStore, because the products are fetched there; 60gem stays in the
    // catalogue and is unknown to the store alone.
    Store().Script().unknownProducts = {Shop::ProductId("60gem")};
    IapButtonHandler* early = MakeButton(Shop::ProductId("480gold"));
    IapButtonHandler* unsold = MakeButton(Shop::ProductId("60gem"));
    world->Step();
    Engine::Button* button = early->gameObject()->GetComponent<Engine::Button>();
    EXPECT_EQ(early->LocalizedPriceString(), "---");
    EXPECT_FALSE(button->Interactable());
    {
        Engine::ScopedLogCapture log;
        early->OnIAPButtonTapped();
        EXPECT_TRUE(log.Contains("In App Purchasing is not initialized! (com.qorvendalix.mirelvanto.480gold)"));
    }
    StartStore();
    world->Step();
    EXPECT_EQ(early->LocalizedPriceString(), "USD 0.99");
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(unsold->LocalizedPriceString(), "---");
    EXPECT_FALSE(unsold->gameObject()->GetComponent<Engine::Button>()->Interactable());

    IapButtonHandler* late = MakeButton(Shop::ProductId("12gem"));
    world->Step();
    EXPECT_EQ(late->LocalizedPriceString(), "USD 1.99") << "in its first frame";
    // Pressed through the Button, not the handler, so this also covers the link between them.
    button->Press();
    world->StepFor(1.5);
    EXPECT_TRUE(Logged("purchase " + Shop::ProductId("480gold")));
}

TEST_F(ShopRig, AfterAFailedStoreStartTheButtonsKeepTheirPlaceholder) {
    IapButtonHandler* button = MakeButton(Shop::ProductId("480gold"));
    StartStore();
    world->Step();
    // The first button has read its price by now, while the next one is made after the loss and
    // meets a failed store.
    Store().LoseConnection("gone");
    IapButtonHandler* late = MakeButton(Shop::ProductId("1340gold"));
    world->Step();
    EXPECT_EQ(late->LocalizedPriceString(), "---");
    EXPECT_FALSE(late->gameObject()->GetComponent<Engine::Button>()->Interactable());
    EXPECT_EQ(button->LocalizedPriceString(), "USD 0.99") << "decided once";
}

}  // namespace
