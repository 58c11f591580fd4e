/*
 * Runs a particle effect from birth to quad. Update scales the frame time and passes it to
 * Simulate, which first ages, moves and removes the living particles, then walks the emission
 * window and creates new ones through EmitOne; BuildMesh later reads the same list. Play, Stop,
 * Pause and Clear fan out over Targets, while Start, OnEnable and OnDisable act on this system
 * alone. The clock, the remaining delay and the fractional emission carry belong to one run, so a
 * fresh play and a stop both reset them.
 */
#include "engine/world2d/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kMinDuration = 0.05f;  // shorter durations would loop without end in one frame
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530717958647692f;

// A counter rather than a clock, so systems seeded in the same order get the same seeds in each
// run of the program. It is shared by all worlds.
uint32_t NextAutoSeed() {
    static uint32_t next = 0x5eed0001u;
    return next++;
}

Vector3 RotateZ(Vector3 v, float radians) {
    if (radians == 0) return v;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Turns about z, then x, then y, the usual order for Euler angles of scene objects.
Vector3 RotateEuler(Vector3 v, Vector3 radians) {
    v = RotateZ(v, radians.z);
    if (radians.x != 0) {
        float c = std::cos(radians.x), s = std::sin(radians.x);
        v = {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
    }
    if (radians.y != 0) {
        float c = std::cos(radians.y), s = std::sin(radians.y);
        v = {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
    }
    return v;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Visibility {
    bool unseen = false;
};
WorldLocal<Visibility>& ParticleVisibility() {
    static WorldLocal<Visibility> visibility;
    return visibility;
}

}  // namespace

void ParticleSystem::SetUnseen(bool unseen) { ParticleVisibility()->unseen = unseen; }

bool ParticleSystem::IsUnseen() { return ParticleVisibility()->unseen; }

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (withChildren && gameObject()) {
        // This system is already in the list, so the search result must not add it twice.
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
            if (p != this) out.push_back(p);
        }
    }
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // Start sets startedOnce_ before it calls here, so its automatic play does not count as an
    // order from code.
    if (!startedOnce_) toldByCode_ = true;
    // Resuming keeps the time, delay and carry; only a play from the stopped state resets them.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    // A fixed seed is applied again on each fresh play, so the effect repeats exactly. An
    // automatic seed is taken once and its sequence runs on across later plays. This comes before
    // the delay is sampled, since that may already draw a number.
    if (!seeded_ || !useAutoRandomSeed) {
        rng_.seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed);
        seeded_ = true;
    }
    state_ = State::Playing;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.f, Sample(main.startDelay));
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (!p->startedOnce_) p->toldByCode_ = true;
        p->StopSelf(behavior == ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

void ParticleSystem::StopSelf(bool clear) {
    state_ = State::Stopped;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = 0;
    if (clear) particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed);
        seeded_ = true;
    }
    // Requests beyond the cap are dropped, not queued: with maxParticles 1000 and 990 alive,
    // Emit(50) makes 10. A negative count makes none.
    count = std::min(count, FreeSlots());
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && (main.loop || time_ < Duration());
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (state_ != State::Stopped || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        if (p != this && p->IsAlive(false)) return true;
    }
    return false;
}

float ParticleSystem::Duration() const { return main.duration >= kMinDuration ? main.duration : kMinDuration; }

int ParticleSystem::FreeSlots() const {
    return std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(rng_); }

// Particles have a single size, so an uneven scale is reduced to its larger side without sign:
// (-2, 1) gives 2.
float ParticleSystem::Scale() const {
    if (!transform()) return 1;
    Vector3 s = transform()->LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void ParticleSystem::EmitLifetimeOnly() {
    Particle p;
    p.startLifetime = std::max(0.f, Sample(main.startLifetime));
    p.remainingLifetime = p.startLifetime;
    particles_.push_back(p);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    if (IsUnseen()) {
        EmitLifetimeOnly();
        return;
    }
    Vector3 pos{}, dir{};
    if (!shape.enabled) {
        // With no shape, particles leave the origin in a random direction within the plane.
        float a = Random01() * kTwoPi;
        dir = {std::cos(a), std::sin(a), 0};
    } else {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Circle: {
                float a = Random01() * std::clamp(shape.arc, 0.f, 360.f) * kDeg2Rad;
                float inner = 1 - Clamp01(shape.radiusThickness);
                // The square root spreads particles evenly over the ring's area; a plain draw
                // would crowd them near the centre. With radiusThickness 0.5, inner is 0.5, and a
                // draw of 0.5 gives sqrt(0.625), about 0.79 of the radius.
                float r = shape.radius * std::sqrt(Lerp(inner * inner, 1.f, Random01()));
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * r;
                break;
            }
            case ParticleSystemShapeType::Box:
                // Flat 2D world: boxes and edges send their particles up their own y axis.
                pos = {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f};
                dir = {0, 1, 0};
                break;
            case ParticleSystemShapeType::Edge:
                pos = {(Random01() * 2 - 1) * shape.radius, 0, 0};
                dir = {0, 1, 0};
                break;
        }
        // Scale and offset change only where a particle is born, not its direction. A box scaled
        // (4, 2, 1) therefore covers 4 by 2 units around the shape's position.
        pos = Vector3::Scale(pos, shape.scale) + shape.position;
    }

    Particle p;
    p.velocity = dir * Sample(main.startSpeed);
    p.position = pos;
    p.startLifetime = std::max(0.f, Sample(main.startLifetime));
    p.remainingLifetime = p.startLifetime;
    p.startSize = std::max(0.f, Sample(main.startSize));
    p.startColor = main.startColor;
    if (main.startRotation3D) {
        p.rotation = {Sample(main.startRotationX), Sample(main.startRotationY), Sample(main.startRotationZ)};
    } else {
        p.rotation = {0, 0, Sample(main.startRotation)};
    }
    if (velocityOverLifetime.enabled) {
        p.extraVelocity = {Sample(velocityOverLifetime.x), Sample(velocityOverLifetime.y), Sample(velocityOverLifetime.z)};
        float turn = transform() ? transform()->RotationZ() * kDeg2Rad : 0;
        bool volWorld = velocityOverLifetime.space == ParticleSystemSimulationSpace::World;
        bool simWorld = main.simulationSpace == ParticleSystemSimulationSpace::World;
        // The drawn velocity is turned into the simulation space only when the two spaces differ.
        // With the object turned 90 degrees, a local (1, 0) becomes (0, 1) in a world simulation.
        // A world (1, 0) becomes (0, -1) in a local one, and the object's own turn brings it back
        // when drawn.
        if (volWorld != simWorld) p.extraVelocity = RotateZ(p.extraVelocity, simWorld ? turn : -turn);
    }
    // World particles take the object's placement, turn and scale once, at birth, and do not
    // follow it afterwards. Local ones get them at drawing time in ParticleCorners and
    // ParticleSize, so size is scaled in just one of the two places.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(p.position);
        p.velocity = RotateZ(p.velocity, transform()->RotationZ() * kDeg2Rad) * Scale();
        p.startSize *= Scale();
    }
    particles_.push_back(p);
}

// Fires the bursts due in the window from `from` up to but not including `to`, so a burst on the
// border of two windows fires once.
void ParticleSystem::EmitBursts(float from, float to) {
    float duration = Duration();
    for (const ParticleBurst& b : emission.bursts) {
        bool repeats = b.repeatInterval > 0 && b.cycleCount != 1;
        int k = 0;
        // Skips the cycles that are already past. With time 0, interval 0.5 and a window of 0.6 to
        // 1.2, k starts at 2, which fires at 1.0; the next, at 1.5, ends the loop.
        if (repeats && from > b.time) k = static_cast<int>(std::ceil((from - b.time) / b.repeatInterval));
        for (;; ++k) {
            if (b.cycleCount > 0 && k >= b.cycleCount) break;
            if (k > 0 && !repeats) break;
            float at = b.time + static_cast<float>(k) * (repeats ? b.repeatInterval : 0.f);
            if (at >= to || at >= duration) break;
            if (at < from) continue;
            if (b.probability < 1 && Random01() >= b.probability) continue;
            float want = Sample(b.count);
            // Capped while still a float, because converting a float too large for an int is
            // undefined.
            int n = want > 0 ? static_cast<int>(std::min(std::round(want), static_cast<float>(FreeSlots()))) : 0;
            for (int i = 0; i < n; ++i) EmitOne();
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (state_ == State::Paused || !(deltaTime > 0)) return;
    float dt = deltaTime;

    // Existing particles age and move first; the ones born this frame start fresh.
    if (IsUnseen()) {
        for (Particle& p : particles_) p.remainingLifetime -= dt;
    } else {
        float gravity = kGravity * main.gravityModifier;
        for (Particle& p : particles_) {
            p.remainingLifetime -= dt;
            // Velocity changes before position, so the step uses the new speed. With
            // gravityModifier 1 and dt 0.1, an upward speed of 5 falls to 4.019 and the particle
            // rises 0.4019. The extra velocity is untouched by gravity.
            p.velocity.y -= gravity * dt;
            p.position += (p.velocity + p.extraVelocity) * dt;
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    // A stopped system gets this far so that its remaining particles can finish their lives.
    if (state_ != State::Playing) return;
    float run = dt;
    // Time left over after the delay still emits in this step: a delay of 0.1 in a step of 0.25
    // leaves 0.15.
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, run);
        delayLeft_ -= used;
        run -= used;
    }
    float duration = Duration();
    // Walk the emission window, wrapping at the end of the duration when looping.
    for (int guard = 0; run > 0 && guard < 1000; ++guard) {
        if (!main.loop && time_ >= duration) break;
        // Each pass ends at the duration at the latest. With duration 5, time 4.9 and 0.3 to run,
        // a looping system covers 4.9 to 5 and then 0 to 0.2.
        float to = std::min(time_ + run, duration);
        float span = to - time_;
        // What is left is below the clock's resolution this far into the duration: it cannot
        // move the time, and walking on would spin to the guard every frame.
        if (!(span > 0)) break;
        if (emission.enabled) {
            float rate = Sample(emission.rateOverTime);
            // Fractions are carried between steps so slow rates still emit. At 10 per second and
            // steps of 0.016, each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
            if (rate > 0) emitCarry_ += rate * span;
            if (emitCarry_ >= 1) {
                float whole = std::floor(emitCarry_);
                emitCarry_ -= whole;
                // Whole particles that find no free slot are lost, as they have already left the
                // carry.
                int n = static_cast<int>(std::min(whole, static_cast<float>(FreeSlots())));
                for (int i = 0; i < n; ++i) EmitOne();
            }
            EmitBursts(time_, to);
        }
        run -= span;
        time_ = to;
        if (main.loop && time_ >= duration) time_ = 0;
    }
    if (!main.loop && time_ >= duration && particles_.empty()) state_ = State::Stopped;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return Multiply(p.startColor, colorOverLifetime.color.Evaluate(p.NormalizedAge()));
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    float size = p.startSize;
    if (sizeOverLifetime.enabled) {
        size *= Lerp(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, p.NormalizedAge());
    }
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) size *= Scale();
    return size;
}

std::array<Vector3, 4> ParticleSystem::ParticleCorners(const Particle& p) const {
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local && transform();
    Vector3 centre = local ? transform()->TransformPoint(p.position) : p.position;
    float turn = local ? transform()->RotationZ() * kDeg2Rad : 0;
    float h = ParticleSize(p) * 0.5f;
    std::array<Vector3, 4> corners{Vector3{-h, -h, 0}, Vector3{-h, h, 0}, Vector3{h, h, 0}, Vector3{h, -h, 0}};
    for (auto& c : corners) {
        // The particle's own rotation comes first, then the object's turn. Only x and y are kept,
        // so a tilted quad looks narrower but stays at its centre's depth.
        Vector3 r = RotateZ(RotateEuler(c, p.rotation), turn);
        c = {centre.x + r.x, centre.y + r.y, centre.z};
    }
    return corners;
}

void ParticleSystem::BuildMesh(Mesh2D& out) const {
    out.sprite = sprite;
    for (const Particle& p : particles_) out.AddQuad(ParticleCorners(p), Mesh2D::kFullUVs, ParticleColor(p));
}

void ParticleSystem::Start() {
    startedOnce_ = true;
    if (main.playOnAwake && !toldByCode_) PlaySelf();
}

void ParticleSystem::OnEnable() {
    // The first enable is left to Start, which respects an earlier Play or Stop from code. Later
    // enables replay regardless of it.
    if (startedOnce_ && main.playOnAwake) PlaySelf();
}

// Calls StopSelf rather than Stop, so children are left alone and toldByCode_ is not set.
void ParticleSystem::OnDisable() { StopSelf(true); }

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed becomes 0, which Simulate ignores, so the effect freezes.
    Simulate(dt * std::max(0.f, main.simulationSpeed));
}

}  // namespace Engine
