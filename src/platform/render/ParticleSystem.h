#pragma once
#include <memory>
#include <random>
#include <vector>

#include "platform/render/ParticleCurves.h"
#include "platform/render/Renderer2D.h"

class Sprite;

enum class ParticleShape { None, Circle, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
ENUM_NAMES(ParticleShape, {"None", ParticleShape::None}, {"Circle", ParticleShape::Circle},
           {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box})
ENUM_NAMES(ParticleSimulationSpace, {"Local", ParticleSimulationSpace::Local},
           {"World", ParticleSimulationSpace::World})

// `count` particles at `time` seconds into each cycle, `cycles` times, `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};
template <>
struct FieldCodec<ParticleBurst> {
    static bool Read(const Json& j, ParticleBurst& out, LoadContext& ctx);
};

// Sparkles, confetti, bubbles and splashes. A cycle lasts `duration` seconds (repeating when
// `loop`); while playing it emits `rateOverTime` particles a second plus its bursts, from its
// shape (a circle emitting outwards, a cone of `angle` degrees about the object's up axis over a
// base `radius` wide, or a box emitting up). Each particle lives startLifetime seconds, starts
// at startSpeed units/s with startSize (units across), startRotation (degrees) and startColor,
// falls with gravityModifier x 9.81 units/s², and is tinted and sized over its life by
// colorOverLifetime and sizeOverLifetime. Particles of a World system stay where they were
// emitted when the object moves; those of a Local system move with it. Particles are drawn with
// `sprite` (or one of `sprites`, picked at random), else a soft round dot. The simulation runs
// in LateUpdate on game time, with its own generator seeded from the engine's, so a run with a
// --seed repeats.
//
//   { "type": "ParticleSystem", "loop": false, "duration": 1, "rateOverTime": 0,
//     "bursts": [{ "time": 0, "count": 40 }], "startSpeed": [2, 5], "startLifetime": [0.8, 1.4],
//     "startSize": [0.1, 0.25], "startColor": ["#FF5A5F", "#FFD23F"], "gravityModifier": 0.5,
//     "shape": "Circle", "radius": 0.2, "colorOverLifetime": ["#FFFFFF", "#FFFFFF00"] }
class ParticleSystem : public Renderer2D {
public:
    // Main.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.f};
    MinMaxFloat startSpeed{5.f};
    MinMaxFloat startSize{0.2f};
    MinMaxFloat startRotation{0.f};
    MinMaxColor startColor;
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    Vector3 boxSize{1.f, 1.f, 0.f};
    // Over lifetime (empty: unchanged).
    ColorGradient colorOverLifetime;
    FloatCurve sizeOverLifetime;
    // Look.
    std::shared_ptr<Sprite> sprite;
    std::vector<std::shared_ptr<Sprite>> sprites;

    struct Particle {
        Vector3 position, velocity;  // world or local units, by simulationSpace
        float age = 0, lifetime = 1;
        float size = 0.2f, rotation = 0;
        Color color;
        int sprite = -1;  // index into sprites, or -1 for `sprite`
    };

    // Starts a fresh cycle (nothing when already playing).
    void Play();
    // Stops emitting; the particles alive finish their lives unless `clear`.
    void Stop(bool clear = false);
    void StopEmitting() { Stop(false); }
    void StopAndClear() { Stop(true); }
    void Clear() { _particles.clear(); }
    void Pause() { _paused = true; }
    // Emits at once, playing or not.
    void Emit(int count);
    // Advances by `seconds` now (tests and previews; the frame does it itself in LateUpdate).
    void Simulate(float seconds);

    // Playing: emitting, or waiting for the particles of a finished cycle to die.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _emitting && !_paused; }
    bool IsPaused() const { return _paused; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float CycleTime() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    Bounds GetBounds() const override;
    void Render() override;

    static void Reflect(ClassBuilder<ParticleSystem>& t);

private:
    void Step(float dt);
    void Spawn();
    float Random01();

    std::vector<Particle> _particles;
    bool _playing = false, _emitting = false, _paused = false;
    bool _cycleFresh = true;  // bursts at time 0 of the cycle are still due
    float _time = 0;
    float _emitDebt = 0;
    bool _seeded = false;
    std::mt19937 _random;
};
