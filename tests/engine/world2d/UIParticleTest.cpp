/*
 * Checks that a particle system drawn through a UIParticle on the same object moves from the
 * world's draw pass to the canvas's. The test plays one burst, steps the world and inspects the
 * mesh while the particles live and again after they die. Two helpers search the collected draw
 * lists by pointer.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/Renderer.h"
#include "engine/world2d/UIParticle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace Engine;

bool InWorldPass(const Renderer* r) {
    const auto all = Renderer::CollectInDrawOrder();
    return std::find(all.begin(), all.end(), r) != all.end();
}

// Graphics are grouped into batches, so the search goes through the batches instead of one flat
// list.
bool InCanvasPass(const Graphic* g) {
    for (const CanvasBatch& batch : Canvas::CollectInDrawOrder())
        if (std::find(batch.graphics.begin(), batch.graphics.end(), g) != batch.graphics.end()) return true;
    return false;
}

// A burst on a canvas draws there, faded by the canvas group, sized by the canvas's scale, and
// no longer in the world pass; the same system without the graphic draws in the world.
TEST(UIParticleTest, ABurstOnACanvasDrawsWithTheCanvasAndNotInTheWorld) {
    World world;
    auto* canvasObject = GameObject::CreateWith<RectTransform>("canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->scaleFactor = 2;
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* go = GameObject::CreateWith<RectTransform>("burst", canvasObject);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 10;
    ps->main.startLifetime = 1;
    ps->main.startColor = {1, 0.5f, 0, 1};
    // With no steady rate, the burst of six at time 0 is the sole source of particles. Zero speed
    // and zero radius keep them at the object's centre, which makes the mesh positions
    // predictable.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 6}};
    ps->shape.radius = 0;
    ps->sprite = "Fx/Spark";
    auto* drawn = go->AddComponent<UIParticle>();
    Canvas::ForceUpdateCanvases();

    ps->Play();
    // At 0.1 s of a 1 s lifetime, the six particles are still alive.
    world.Step(0.1);
    ASSERT_EQ(ps->particleCount(), 6);
    EXPECT_FALSE(InWorldPass(ps));
    EXPECT_TRUE(InCanvasPass(drawn));
    EXPECT_FALSE(drawn->raycastTarget);

    UIMesh mesh = drawn->GetMesh();
    EXPECT_EQ(mesh.sprite, "Fx/Spark");
    // Six particles with four vertices each.
    ASSERT_EQ(mesh.vertices.size(), 24u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f) << "the canvas group fades the burst";
    // Green is 0.5 from the start colour, not from the group: the fade touches alpha and leaves
    // the colour channels alone.
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.g, 0.5f);
    const float side = mesh.vertices[2].position.x - mesh.vertices[0].position.x;
    EXPECT_FLOAT_EQ(side, 20) << "10 canvas units at a canvas scale of 2";
    const Vector3 centre = go->transform()->Position();
    // Vertices 0 and 2 are opposite corners, so their midpoint is the particle's centre, which
    // must match the object's position.
    EXPECT_FLOAT_EQ((mesh.vertices[0].position.x + mesh.vertices[2].position.x) / 2, centre.x);

    // The clock reaches about 1.3 s, past the 1 s lifetime, and with looping off no second burst
    // follows.
    world.StepFor(1.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(drawn->GetMesh().Empty()) << "nothing is left on the screen once the burst is over";

    auto* worldObject = GameObject::Create("world burst");
    auto* inWorld = worldObject->AddComponent<ParticleSystem>();
    inWorld->main.playOnAwake = false;
    // Emit creates particles without Play. With no UIParticle on this object, its system stays in
    // the world pass.
    inWorld->Emit(3);
    EXPECT_TRUE(InWorldPass(inWorld));
}

}  // namespace
