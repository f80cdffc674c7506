/*
 * Emits, moves and draws particles as textured quads. LateUpdate and Simulate both feed Step,
 * which ages and moves the living, removes the dead, then walks the emission cycle and calls Emit
 * for bursts and the steady rate. Emit enforces the particle limit and Spawn picks the start
 * values from the system's own generator. Render only reads the resulting list, turning each
 * particle into a quad in world space. _playing outlasts _emitting, so a finished system counts as
 * playing until its last particle dies.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {
constexpr float kGravity = 9.81f;

// A white dot with a soft rim, for systems without a sprite of their own.
const std::shared_ptr<Sprite>& DefaultParticle() {
    static const std::shared_ptr<Sprite> dot = [] {
        const int n = 64;
        Image image(n, n, 0xFFFFFF00u);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres map to -1..1 on both axes: x = 0 gives -0.984375.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full up to distance 0.75 and fades to zero at 1; halfway, at 0.875, it
                // is 128.
                image.At(x, y)[3] =
                    static_cast<uint8_t>(std::lround(255 * Mathf::Clamp01((1.f - d) / 0.25f)));
            }
        return Sprite::Create(Texture::FromImage(std::move(image), "particle dot"), static_cast<float>(n));
    }();
    return dot;
}
}  // namespace

bool FieldCodec<ParticleBurst>::Read(const Json& j, ParticleBurst& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, "expected a burst { \"time\", \"count\", \"cycles\", \"interval\" }"), false;
    out.time = static_cast<float>(j["time"].AsNumber(0));
    out.count = static_cast<int>(j["count"].AsNumber(10));
    // At least one cycle, since zero would make the loop in Step skip the burst altogether.
    out.cycles = std::max(1, static_cast<int>(j["cycles"].AsNumber(1)));
    out.interval = static_cast<float>(j["interval"].AsNumber(0.01));
    return true;
}

float ParticleSystem::Random01() {
    // Seeds on the first draw, not at construction. Each system takes one number from the shared
    // engine, so the order in which systems first draw decides their seeds.
    if (!_seeded) {
        _random.seed(static_cast<uint32_t>(Random::Engine()()));
        _seeded = true;
    }
    return std::uniform_real_distribution<float>(0.f, 1.f)(_random);
}

void ParticleSystem::Play() {
    _paused = false;
    // Already emitting means this call only lifts a pause. A system that is just waiting for its
    // last particles starts a new cycle and keeps them.
    if (_playing && _emitting) return;
    _playing = _emitting = true;
    _time = 0;
    _emitDebt = 0;
    _cycleFresh = true;
}

void ParticleSystem::Stop(bool clear) {
    // Particles left alive still age and move, because Step does not ask for _playing.
    _playing = _emitting = false;
    _paused = false;
    if (clear) _particles.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::LateUpdate() {
    Step(Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // In frame-sized steps, so that a long preview moves particles as the frames would.
    const float step = 1.f / 60.f;
    // Simulate(0.04) runs two full steps and one of about 0.0067 s. The small threshold drops
    // slivers left by rounding. A paused system does not advance here either.
    for (float left = seconds; left > 1e-6f; left -= step) Step(std::min(step, left));
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not queued: with 990 alive and a limit of 1000,
    // Emit(40) adds 10.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 pos(0.f), dir(0.f, 1.f, 0.f);
    switch (shape) {
        case ParticleShape::None:
            break;
        case ParticleShape::Circle: {
            // The square root spreads points evenly over the disc. A draw of 0.25 gives half the
            // radius, which encloses a quarter of the area; without the root they would crowd the
            // centre.
            float a = Random01() * 2 * Mathf::PI, r = radius * std::sqrt(Random01());
            dir = {std::cos(a), std::sin(a), 0.f};
            pos = dir * r;
            break;
        }
        case ParticleShape::Cone: {
            // The tilt goes up to `angle` to either side of up, so 25 covers -25 to 25 degrees.
            float a = (Random01() * 2 - 1) * angle * Mathf::Deg2Rad;
            pos = {(Random01() * 2 - 1) * radius, 0.f, 0.f};
            dir = {-std::sin(a), std::cos(a), 0.f};
            break;
        }
        case ParticleShape::Box:
            pos = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y,
                   (Random01() - 0.5f) * boxSize.z};
            break;
    }
    Particle p;
    // Each start value takes one draw, even when it is a constant. Adding, removing or reordering
    // draws changes what a seeded run produces.
    const float speed = startSpeed.Evaluate(Random01());
    if (simulationSpace == ParticleSimulationSpace::World) {
        Transform* t = GetTransform();
        // World particles take the transform once, at birth. Velocity is turned by the rotation
        // but not scaled, so startSpeed stays in world units.
        p.position = t->TransformPoint(pos);
        p.velocity = t->Rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The floor keeps the division by lifetime in Render away from zero.
    p.lifetime = std::max(startLifetime.Evaluate(Random01()), 1e-3f);
    p.size = startSize.Evaluate(Random01());
    p.rotation = startRotation.Evaluate(Random01());
    p.color = startColor.Evaluate(Random01());
    // The clamp keeps the index in range should rounding bring the product up to the size of the
    // list.
    if (!sprites.empty())
        p.sprite = std::min(static_cast<int>(Random01() * sprites.size()), int(sprites.size()) - 1);
    _particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (_paused || dt <= 0) return;
    // Velocity changes before position, so a step already moves with its new speed. Gravity acts
    // along y of the simulation space, which for a Local system turns with the object.
    const float fall = gravityModifier * kGravity * dt;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles. Newborns are added
    // after the move, so they start at age 0.
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](auto& p) { return p.age >= p.lifetime; }),
        _particles.end());
    if (!_emitting) {
        if (_playing && _particles.empty()) _playing = false;
        return;
    }
    // The minimum length makes each wrap use up time, so the loop below ends even with a duration
    // of 0.
    const float cycle = std::max(duration, 0.01f);
    float left = dt;
    // Walk the frame through the cycle, so bursts and the rate follow it across a wrap.
    while (_emitting) {
        // With a one-second cycle at 0.9 and a step of 0.3, the first pass covers 0.9 to 1 and the
        // second 0 to 0.2.
        const float from = _time, to = std::min(_time + left, cycle);
        for (const ParticleBurst& b : bursts)
            for (int c = 0; c < b.cycles; ++c) {
                const float at = b.time + c * b.interval;
                // The start of a span is excluded because the span before it included that moment;
                // otherwise a burst there would fire twice. A fresh cycle has no earlier span, so
                // it includes its start and a burst at time 0 fires. Bursts later than the cycle's
                // end never fire.
                if ((at > from || (_cycleFresh && at >= from)) && at <= to) Emit(b.count);
            }
        _cycleFresh = false;
        // Carries the fraction between steps: 10 a second at 1/60 s adds about 0.167, so a
        // particle appears roughly every sixth step. The debt is paid even when Emit hits the
        // limit, so no backlog builds up.
        _emitDebt += rateOverTime * (to - from);
        if (_emitDebt >= 1.f) {
            const int n = static_cast<int>(_emitDebt);
            _emitDebt -= n;
            Emit(n);
        }
        left -= to - from;
        _time = to;
        if (_time < cycle - 1e-6f) break;
        if (!loop) {
            _emitting = false;
            break;
        }
        _time = 0;
        _cycleFresh = true;
        // When the step ends right at the wrap, bursts at time 0 wait for the next step, which
        // still finds _cycleFresh set.
        if (left <= 1e-6f) break;
    }
}

Bounds ParticleSystem::GetBounds() const {
    if (_particles.empty()) return Renderer2D::GetBounds();
    std::vector<Vector3> points;
    const Matrix4x4& m = GetTransform()->LocalToWorld();
    // Local positions go through the object's matrix, so the bounds are in world space for both
    // kinds of system.
    for (const Particle& p : _particles)
        points.push_back(simulationSpace == ParticleSimulationSpace::World
                             ? p.position
                             : Vector3(m * Vector4(p.position, 1.f)));
    return Bounds::FromPoints(points.data(), points.size());
}

void ParticleSystem::Render() {
    if (_particles.empty()) return;
    Transform* t = GetTransform();
    const Matrix4x4& local = t->LocalToWorld();
    // The absolute value keeps particles of a mirrored object visible, as sizes of zero or less
    // are skipped below.
    const float scale = std::fabs(t->LossyScale().x);
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    DrawItem item;
    item.material = EffectiveMaterial();
    for (const Particle& p : _particles) {
        // The index was chosen at birth, so `sprites` must not shrink while particles live. An
        // empty entry falls back to `sprite`, then to the dot.
        const Sprite* s = p.sprite >= 0 && sprites[static_cast<size_t>(p.sprite)]
                              ? sprites[static_cast<size_t>(p.sprite)].get()
                              : (sprite ? sprite.get() : DefaultParticle().get());
        // Stays below 1, because Step removes a particle once its age reaches its lifetime.
        const float life = p.age / p.lifetime;
        Color c = p.color;
        if (!colorOverLifetime.keys.empty()) c = c * colorOverLifetime.Evaluate(life);
        if (c.a <= 0) continue;
        float size = p.size * scale * (sizeOverLifetime.keys.empty() ? 1.f : sizeOverLifetime.Evaluate(life));
        if (size <= 0) continue;
        const Vector3 at = world ? p.position : Vector3(local * Vector4(p.position, 1.f));
        // A particle is `size` across its longer side, turned by its rotation about z.
        const Vector2 natural = s->Size();
        // A 2x1 sprite at size 0.5 gets k = 0.25 and draws 0.5 by 0.25. The tiny minimum avoids
        // dividing by zero.
        const float k = size / std::max({natural.x, natural.y, 1e-6f});
        const float a = p.rotation * Mathf::Deg2Rad, ca = std::cos(a) * k, sa = std::sin(a) * k;
        Matrix4x4 m(1.f);
        // The columns are the turned and scaled x and y axes, then the position. The object's own
        // rotation moves local particles but does not turn their quads.
        m[0] = {ca, sa, 0.f, 0.f};
        m[1] = {-sa, ca, 0.f, 0.f};
        m[3] = {at.x, at.y, at.z, 1.f};
        item.texture = s->GetTexture().get();
        item.transform = m;
        item.rect = s->LocalRect();
        item.uv = s->UV();
        item.color = c;
        Renderer::DrawQuad(item);
    }
}

// The name "Stop" maps to StopEmitting because a member pointer to Stop would lose its default
// argument.
void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& t) {
    t.Base<Renderer2D>()
        .Field("duration", &ParticleSystem::duration)
        .Seconds(600)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Seconds(600)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Count(10000)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Range(0, 10000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sprites", &ParticleSystem::sprites)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::StopEmitting)
        .Method("StopAndClear", &ParticleSystem::StopAndClear)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Emit", &ParticleSystem::Emit);
}
