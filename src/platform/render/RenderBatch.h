#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"
#include "platform/render/RectInt.h"

// Renderer-internal: the vertex and index buffers of the one sprite batch, and the state a run
// of geometry shares. Consecutive geometry with equal state goes to the GPU in one draw call.
enum class StencilMode : uint8_t {
    Off,
    Inside,     // stencil >= ref
    Outside,    // stencil < ref
    Increment,  // where stencil >= ref (ref 0: everywhere)
    Decrement,
};

struct BatchState {
    const Material* material = nullptr;
    Texture* texture = nullptr;
    DrawSpace space = DrawSpace::World;
    StencilMode stencil = StencilMode::Off;
    int stencilRef = 0;
    bool clip = false;
    RectInt scissor;      // target pixels, while clip is on
    bool opaque = false;  // opaque art at full alpha through the default material: no blending
    bool operator==(const BatchState&) const = default;
};

// Folds `bytes` into the running hash `h`: how frame signatures and the items' looks are made.
uint64_t FoldHash(uint64_t h, const void* data, size_t bytes);

class RenderBatch {
public:
    bool Init();
    void Shutdown();

    // Room for `vertices` vertices and `indices` indices under `state`; flushes first when the
    // state differs or the buffers would overflow. Indices written are relative to `base`.
    Vertex* Append(const BatchState& state, size_t vertices, size_t indices, uint32_t*& indexOut,
                   uint32_t& base);
    bool Empty() const { return _indices.empty(); }
    // Draws what is batched with the given projections of world and screen items.
    void Flush(const Matrix4x4& world, const Matrix4x4& screen, Texture* white);
    uint64_t DrawCalls() const { return _drawCalls; }

    // A dry run draws nothing: every flush folds its state, projections and geometry into
    // Signature() instead, so that two frames that would draw the same can be told apart cheaply.
    void SetDryRun(bool dry) { _dry = dry; }
    bool DryRun() const { return _dry; }
    void Fold(const void* data, size_t bytes);
    uint64_t Signature() const { return _signature; }
    void ResetSignature() { _signature = 0xcbf29ce484222325ull; }

private:
    bool ApplyState(const BatchState& s, const Matrix4x4& world, const Matrix4x4& screen, Texture* white);
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    BatchState _state;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    uint64_t _drawCalls = 0;
    bool _dry = false;
    uint64_t _signature = 0xcbf29ce484222325ull;
};
