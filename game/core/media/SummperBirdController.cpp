/*
 * Sends a flock of particles across the view again and again from an endless coroutine. Each pass
 * clears the old birds, picks a side and a distance, places the emitter, plays it and waits.
 * Prepare sets height, size, speed and wait together, so that smaller birds also fly slower and
 * seem farther away.
 */
#include "game/core/media/SummperBirdController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/core/media/DecorationRandom.h"

#include <cmath>

namespace {
namespace Random = Media::DecorationRandom;
}

void SummperBirdController::Awake() {
    particles_ = GetComponent<Engine::ParticleSystem>();
    if (Engine::Camera* camera = Engine::Camera::main()) {
        verticalHeightSeen = 2 * camera->orthographicSize;
        verticalWidthSeen = verticalHeightSeen * camera->aspect();
    } else {
        Engine::Log::WarningF("{}: no main camera; the birds fly from the middle", Name());
    }
    // For a camera centred on x = 0 this lies outside the view: a width of 6 gives 4, with the
    // edge at 3.
    posX = verticalWidthSeen * 2 / 3;
    posZ = transform()->Position().z;
    posY = Random::Range(minY, maxY);
    if (particles_) particles_->main.startRotationY = 0;
}

void SummperBirdController::OnEnable() { StartCoroutine(FlockCycle()); }

Engine::Routine SummperBirdController::FlockCycle() {
    for (;;) {
        if (particles_) particles_->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // The side must be drawn before MakeMiddle or MakeFar, since Prepare takes the sign of the
        // speed from it.
        fromRight = Random::Value() < 0.5f;
        if (Random::Range(0, 10) < 5) {
            MakeMiddle();
        } else {
            MakeFar();
        }
        if (particles_) {
            auto& main = particles_->main;
            main.startRotation3D = true;
            main.startRotationX = fromRight ? kRightStartRotation : 0.f;
            main.startRotationZ = fromRight ? -kRightStartRotation : 0.f;
        }
        // posX still carries the sign of the last pass, so fabs comes first: -4 becomes 4 for a
        // flock from the right.
        posX = fromRight ? std::fabs(posX) : -std::fabs(posX);
        transform()->SetPosition({posX, posY, posZ});
        if (particles_) particles_->Play();
        co_await Engine::WaitForSeconds(intervalTime);
    }
}

void SummperBirdController::MakeNear() { Prepare(minY, 0, 0.1f, 0.2f, 1.5f, 2, 8, 15); }

void SummperBirdController::MakeMiddle() { Prepare(-0.5f, 1.5f, 0.03f, 0.06f, 0.75f, 1.15f, 8, 15); }

void SummperBirdController::MakeFar() { Prepare(0.75f, maxY, 0.01f, 0.02f, 0.25f, 0.35f, 15, 23); }

void SummperBirdController::Prepare(float yMin, float yMax, float sizeMin, float sizeMax, float speedMin,
                                    float speedMax, int waitMin, int waitMaxExclusive) {
    // Height and wait are drawn before the particle check, so the cycle still pauses between
    // passes on an object without particles.
    posY = Random::Range(yMin, yMax);
    intervalTime = static_cast<float>(Random::Range(waitMin, waitMaxExclusive));
    if (!particles_) return;
    particles_->main.startSize = Engine::MinMaxCurve(sizeMin, sizeMax);
    // From the right the sign is 1, and the middle flock gets an x speed between -0.75 and -1.15,
    // towards the left.
    const float sign = fromRight ? 1.f : -1.f;
    auto& velocity = particles_->velocityOverLifetime;
    velocity.enabled = true;
    velocity.z = Engine::MinMaxCurve(sign * speedMin, sign * speedMax);
    // The flock's emitter faces across the view in the scene: its z axis runs along the
    // world's -x, so the same speed carries the birds across the flat world.
    velocity.x = Engine::MinMaxCurve(-sign * speedMin, -sign * speedMax);
}
