/*
 * Gathers geometry that shares one state into two CPU arrays, then uploads it and draws it with a
 * single GL call. Append hands out room until the state changes or the arrays fill up; the caller
 * then has to flush and ask again. Flush draws the run once ApplyState has set up shader,
 * blending, stencil and scissor, or, in a dry run, folds state, matrix and geometry into a hash
 * without touching GL. Either way the arrays are empty afterwards. Init needs a current GL context
 * and comes before the first real drawing.
 */
#include "platform/render/RenderBatch.h"

#include <cstring>

#include <cstddef>

#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace {
// Large enough that a few thousand sprites go up in one buffer, small enough to stay in cache.
constexpr size_t kMaxVertices = 1 << 16;
}  // namespace

// The vertex array object records the attribute layout and the index buffer bound below, so Flush
// need not repeat the layout.
bool RenderBatch::Init() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv1)));
    glEnableVertexAttribArray(3);
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Starting room for 1,024 quads of 4 vertices and 6 indices; the vectors grow past it when
    // needed.
    _vertices.reserve(4096);
    _indices.reserve(6144);
    return GlCheck("making the sprite batch");
}

void RenderBatch::Shutdown() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    // With the names zeroed, a second call deletes nothing and Flush draws nothing.
    _vao = _vbo = _ibo = 0;
    _vertices.clear();
    _indices.clear();
}

// Null means nothing was added. An empty batch takes any state and size, so asking again after a
// flush succeeds. With 65,534 vertices waiting, a quad of 4 would make 65,538, past the limit of
// 65,536, and is refused. The returned pointers hold only until the next Append, since growing a
// vector may move it.
Vertex* RenderBatch::Append(const BatchState& state, size_t vertices, size_t indices, uint32_t*& indexOut,
                            uint32_t& base) {
    if (!_indices.empty() && (!(state == _state) || _vertices.size() + vertices > kMaxVertices)) {
        // The caller flushes through the renderer, which knows the projections, and asks again.
        indexOut = nullptr;
        return nullptr;
    }
    _state = state;
    base = static_cast<uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + vertices);
    _indices.resize(_indices.size() + indices);
    indexOut = _indices.data() + _indices.size() - indices;
    return _vertices.data() + base;
}

// Calls chain through `h`, and zero bytes leave it as it was. 20 bytes are taken as two words and
// four single bytes, so how data is split between calls affects the result.
uint64_t FoldHash(uint64_t h, const void* data, size_t bytes) {
    // Eight bytes at a time: the geometry of a whole screen is folded every frame.
    const auto* p = static_cast<const uint8_t*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // Multiplying carries bits only upwards; the shift brings high ones back down.
        h ^= h >> 29;
    }
    for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 0x100000001b3ull;
    return h;
}

void RenderBatch::Fold(const void* data, size_t bytes) {
    _signature = FoldHash(_signature, data, bytes);
}

void RenderBatch::Flush(const Matrix4x4& world, const Matrix4x4& screen, Texture* white) {
    if (_dry) {
        if (!_indices.empty()) {
            const BatchState& s = _state;
            // Widened to one type, the fields have no padding between them; hashing BatchState
            // whole would take in its undefined padding bytes.
            const uintptr_t ids[] = {
                reinterpret_cast<uintptr_t>(s.material), reinterpret_cast<uintptr_t>(s.texture),
                static_cast<uintptr_t>(s.space),         static_cast<uintptr_t>(s.stencil),
                static_cast<uintptr_t>(s.stencilRef),    static_cast<uintptr_t>(s.clip)};
            Fold(ids, sizeof ids);
            if (s.clip) Fold(&s.scissor, sizeof s.scissor);
            // Only the matrix this run uses counts, so a moving camera does not alter the hash of
            // a screen-space run.
            Fold(&(s.space == DrawSpace::Screen ? screen : world)[0][0], sizeof(Matrix4x4));
            Fold(_vertices.data(), _vertices.size() * sizeof(Vertex));
            Fold(_indices.data(), _indices.size() * sizeof(uint32_t));
        }
        _vertices.clear();
        _indices.clear();
        return;
    }
    // If the shader cannot be used, the geometry is dropped below and no draw call is counted.
    if (!_indices.empty() && _vao && ApplyState(_state, world, screen, white)) {
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                     _vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)),
                     _indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        // Drawn without blending for its own sake only: GL work outside the batch expects it on.
        if (_state.opaque) glEnable(GL_BLEND);
        ++_drawCalls;
    }
    _vertices.clear();
    _indices.clear();
}

// Sets blending, colour mask, stencil and scissor anew for each run, because the run before may
// have left them in another state.
bool RenderBatch::ApplyState(const BatchState& s, const Matrix4x4& world, const Matrix4x4& screen,
                             Texture* white) {
    const Material* m = s.material ? s.material : Material::Default().get();
    // A shader that does not compile draws nothing (it was logged) rather than with another's state.
    if (!m->Apply(s.texture, white)) return false;
    const Shader& shader = *m->GetShader();
    const Matrix4x4& mvp = s.space == DrawSpace::Screen ? screen : world;
    glUniformMatrix4fv(shader.MvpLocation(), 1, GL_FALSE, &mvp[0][0]);
    switch (s.opaque ? BlendMode::Opaque : shader.Blend()) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            // Expects colours already multiplied by alpha: 0.5 at half alpha over 0.8 gives 0.5 +
            // 0.8 * 0.5 = 0.9.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Max:
            glEnable(GL_BLEND);
            // GL_MAX ignores the blend factors, so none are set.
            glBlendEquation(GL_MAX);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
    const GLboolean color = shader.WritesColor() ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    if (s.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        switch (s.stencil) {
            case StencilMode::Inside:
                // GL puts the reference on the left: ref 2 passes where the stencil holds 2 or
                // more.
                glStencilFunc(GL_LEQUAL, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case StencilMode::Outside:
                glStencilFunc(GL_GREATER, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case StencilMode::Increment:
                // Nested masks count up: the first, with ref 0, raises 0 to 1; the second, with
                // ref 1, raises 1 to 2 only inside the first.
                glStencilFunc(GL_LEQUAL, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                break;
            case StencilMode::Decrement:
                // Takes one level back: the inner shape with ref 2 lowers 2 to 1, and the outer
                // mask stays.
                glStencilFunc(GL_LEQUAL, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                break;
            case StencilMode::Off:
                break;
        }
    }
    if (!s.clip) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.scissor.x, s.scissor.y, s.scissor.width, s.scissor.height);
    }
    return true;
}
