/*
 * Checks how sorting layers are named, numbered and used to order renderers. A layer has a fixed
 * id and a separate value, its position in the list last given to SetLayers; renderers are drawn
 * by value, so moving a layer changes the drawing but not the ids. The layer list is static state,
 * so the fixture resets it after a test. The last test places renderers in a world and reads back
 * the draw order.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/world2d/Renderer.h"
#include "engine/world2d/SortingLayer.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Default is second on purpose: its value is then 1 while its id stays 0, so a mix-up of the two
// shows.
const std::vector<std::string> kBoardLayers{"Background", "Default", "PlateAndGrid", "Floatings", "PlateCollectables",
                                            "CollectableLines"};

class SortingLayerTest : public ::testing::Test {
protected:
    void TearDown() override { SortingLayer::Reset(); }
    World world;
};

TEST_F(SortingLayerTest, RegisteredOrderGivesLayerValues) {
    SortingLayer::SetLayers(kBoardLayers);
    for (size_t i = 0; i < kBoardLayers.size(); ++i) {
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(kBoardLayers[i]), static_cast<int>(i)) << kBoardLayers[i];
        int id = SortingLayer::NameToID(kBoardLayers[i]);
        EXPECT_EQ(SortingLayer::IDToName(id), kBoardLayers[i]);
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(id), static_cast<int>(i));
    }
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), SortingLayer::GetLayerValueFromName("Default"));
}

TEST_F(SortingLayerTest, DefaultIsAddedFirstAndDuplicatesDropped) {
    ScopedLogCapture log;
    // The repeated "Back" and the empty name are dropped and the absent Default is put in front,
    // which makes three layers out of four names.
    SortingLayer::SetLayers({"Back", "Front", "Back", ""});
    auto layers = SortingLayer::layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "Default");
    EXPECT_EQ(layers[1].name, "Back");
    EXPECT_EQ(layers[2].name, "Front");
    EXPECT_TRUE(log.Contains("dropped", LogLevel::Warning));
}

TEST_F(SortingLayerTest, IdsSurviveReorderingAndUnknownNamesDrawOnDefault) {
    SortingLayer::SetLayers({"A", "B"});
    int a = SortingLayer::NameToID("A"), b = SortingLayer::NameToID("B");
    // The new order gives B value 0, Default 1 and A 2, while both ids stay as they were handed
    // out under the first list.
    SortingLayer::SetLayers({"B", "Default", "A"});
    EXPECT_EQ(SortingLayer::NameToID("A"), a);
    EXPECT_EQ(SortingLayer::NameToID("B"), b);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(a), 2);

    ScopedLogCapture log;
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 1) << "counts as Default";
    // Asking twice for the same unknown name must leave a single log entry, since a renderer may
    // look its layer up again and again.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 1);
    EXPECT_EQ(log.Sink().Entries().size(), 1u) << "warned once";
    EXPECT_EQ(SortingLayer::GetLayerValueFromName(""), 1);
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_FALSE(SortingLayer::IsValid(9999));
}

TEST_F(SortingLayerTest, RenderersDrawByLayerThenOrderThenDepthThenHierarchy) {
    SortingLayer::SetLayers(kBoardLayers);
    struct Placed {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // The rows are out of draw order, so creating the objects in sequence cannot pass by luck.
    // "back" has order 100 and still comes first, because the layer is compared before the order.
    // In the Default layer, "far" at z 5 is drawn before z 0 and "near" at -1 last; the two equal
    // rows keep their creation order.
    const Placed placed[] = {
        {"floating", "Floatings", 0, 0},   {"grid-high", "PlateAndGrid", 20, 0}, {"grid-low", "PlateAndGrid", 0, 0},
        {"back", "Background", 100, 0},    {"near", "Default", 0, -1},           {"far", "Default", 0, 5},
        {"same-1", "Default", 0, 0},       {"same-2", "Default", 0, 0},
    };
    for (const auto& s : placed) {
        auto* go = GameObject::Create(s.name);
        go->transform()->localPosition = {0, 0, s.z};
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = "Sprites/Any";
        r->size = Vector2{1, 1};
        r->sortingLayerName = s.layer;
        r->sortingOrder = s.order;
    }
    // An inactive object must be missing from the collected list, although its renderer has a
    // sprite.
    auto hidden = GameObject::Create("hidden");
    hidden->AddComponent<SpriteRenderer>()->sprite = "Sprites/Any";
    hidden->SetActive(false);

    std::vector<std::string> names;
    for (Renderer* r : Renderer::CollectInDrawOrder()) names.push_back(r->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"back", "far", "same-1", "same-2", "near", "grid-low", "grid-high",
                                               "floating"}));
}

}  // namespace
