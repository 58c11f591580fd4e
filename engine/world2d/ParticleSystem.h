#pragma once
// Decorative particles: a system emits particles over its duration (a steady rate and timed
// bursts), looping or once, from a simple shape, and moves, ages, tints and sizes them every
// frame; each particle is drawn as a small quad. It is kept as state for the effects the game
// starts and stops (bursts on tiles, sparks, bird flocks) and never decides game logic.
//
// States: stopped, playing, paused. Play starts emission (after the start delay); a system
// that does not loop stops emitting at the end of its duration and stops by itself once its
// last particle has died. Stop ends emission at once; the particles alive finish their lives
// unless the stop clears them. Settings are plain fields grouped as modules (main, emission,
// shape, velocityOverLifetime, colorOverLifetime, sizeOverLifetime), read every frame.

#include "engine/world2d/Gradient.h"
#include "engine/world2d/Renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {

// A value that is either fixed or drawn uniformly between two bounds per particle.
struct MinMaxCurve {
    float min = 0;
    float max = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return min; }
    bool IsConstant() const { return min == max; }
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Circle, Box, Edge };

struct ParticleBurst {
    float time = 0;       // seconds into the duration
    MinMaxCurve count = 30;
    int cycleCount = 1;   // 0: every interval for the rest of the duration
    float repeatInterval = 0.01f;
    float probability = 1;
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        // Radians. With startRotation3D the three axes are used (a half turn about x mirrors
        // a particle vertically), otherwise only startRotation, about z.
        bool startRotation3D = false;
        MinMaxCurve startRotation = 0;
        MinMaxCurve startRotationX = 0;
        MinMaxCurve startRotationY = 0;
        MinMaxCurve startRotationZ = 0;
        Color startColor = Color::White();
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
        float radius = 1;
        float radiusThickness = 1;  // 0: from the rim only, 1: from the whole disc
        float arc = 360;            // degrees of the circle used, counter-clockwise from +x
        Vector3 position{};
        Vector3 scale{1, 1, 1};
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x = 0, y = 0, z = 0;
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startMultiplier = 1;
        float endMultiplier = 1;
    };

    struct Particle {
        Vector3 position;        // in the simulation space
        Vector3 velocity;        // units per second, in the simulation space
        Vector3 extraVelocity;   // the velocity-over-lifetime part drawn for this particle
        Vector3 rotation;        // radians about x, y, z
        float startSize = 1;
        float startLifetime = 1;
        float remainingLifetime = 1;
        Color startColor;
        // 0 at birth, 1 at death.
        float NormalizedAge() const {
            return startLifetime > 0 ? Clamp01(1 - remainingLifetime / startLifetime) : 1.f;
        }
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    std::string sprite;  // texture of each particle; empty: a plain square
    // Off when a canvas draws the particles instead (UIParticle): the world pass skips them.
    bool drawnInWorld = true;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // With children: the particle systems on this object's descendants (active ones) too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits this many particles now, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    // Playing and within the duration (always, when looping), the start delay included.
    bool isEmitting() const;
    // Playing or paused, or with particles still alive; with children, any of them.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle of the duration.
    float time() const { return time_; }
    const std::vector<Particle>& GetParticles() const { return particles_; }

    // A particle's colour and size now, with the over-lifetime modules applied.
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;
    // A particle's quad in world space, corners in the engine's order.
    std::array<Vector3, 4> ParticleCorners(const Particle& p) const;

    // Advances the simulation; called every frame by the component itself.
    void Simulate(float deltaTime);

    // While unseen (a headless run that saves no frame), particles are only born and aged: each
    // keeps its lifetime, so counts, states and stops come as when they are drawn, but nothing
    // is placed, moved, turned, sized or tinted. For the current world; off in a new one.
    static void SetUnseen(bool unseen);
    static bool IsUnseen();

    void BuildMesh(Mesh2D& out) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool HasContent() const override { return drawnInWorld && !particles_.empty(); }

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitOne();
    // A particle that only lives out its lifetime (the unseen mode).
    void EmitLifetimeOnly();
    void EmitBursts(float from, float to);
    float Random01();
    // A fixed value draws nothing.
    float Sample(const MinMaxCurve& curve) {
        return curve.IsConstant() ? curve.min : Lerp(curve.min, curve.max, Random01());
    }
    float Scale() const;
    float Duration() const;
    int FreeSlots() const;

    State state_ = State::Stopped;
    bool startedOnce_ = false;   // Start has run
    bool toldByCode_ = false;    // Play or Stop was called before Start, so no automatic play
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
};

}  // namespace Engine
