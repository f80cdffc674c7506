/*
 * Builds GL programs from shader source and keeps track of their uniforms. The constructor reads
 * names, types and sampler units from the text alone; Use compiles on first need, and again when
 * the GL context the program was made in is gone, and Compile then fills in the locations.
 * Locations are therefore meaningful only after a successful Use.
 */
#include "platform/render/Shader.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/GL.h"
#include "platform/render/GlState.h"

namespace {
// Looks only at lines whose first word is "uniform" and drops a precision qualifier: `uniform
// mediump vec4 _Color;` gives name _Color, type vec4. Names already in `out` are skipped, so a
// uniform declared in both stages is listed once.
void ParseUniforms(const std::string& source, std::vector<Shader::Uniform>& out) {
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, type, name;
        if (!(words >> keyword) || keyword != "uniform") continue;
        if (!(words >> type)) continue;
        if (type == "lowp" || type == "mediump" || type == "highp")
            if (!(words >> type)) continue;
        if (!(words >> name)) continue;
        if (auto semi = name.find_first_of(";["); semi != std::string::npos) name.resize(semi);
        bool known = false;
        for (auto& u : out) known |= u.name == name;
        if (!known && !name.empty()) out.push_back({name, type});
    }
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogSink::Error("shader '" + shaderName + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       " stage does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Shader::Shader(std::string name, std::string vertex, std::string fragment, BlendMode blend, bool writesColor)
    : _name(std::move(name)),
      _vertex(std::move(vertex)),
      _fragment(std::move(fragment)),
      _blend(blend),
      _writesColor(writesColor) {
    ParseUniforms(_vertex, _uniforms);
    ParseUniforms(_fragment, _uniforms);
    // Sampler units are fixed by declaration order, with _MainTex always on unit 0.
    int unit = 1;
    // Other types keep unit -1, which is how Compile tells samplers apart. With _MainTex and
    // _MaskTex declared, they get units 0 and 1.
    for (auto& u : _uniforms)
        if (u.type == "sampler2D") u.unit = u.name == "_MainTex" ? 0 : unit++;
}

Shader::~Shader() {
    // A program number from another context generation may name a different object by now, so it
    // is not deleted.
    if (_program && GlState::Owns(_generation)) glDeleteProgram(_program);
}

bool Shader::Declares(const std::string& uniform) const {
    for (auto& u : _uniforms)
        if (u.name == uniform) return true;
    return false;
}

bool Shader::Use() {
    // A failure is final, which keeps the error from being logged on each draw. A missing context
    // does not set _failed, so a later call can still succeed.
    if (_failed || !GlContextAlive()) return false;
    if (!_program || !GlState::Owns(_generation)) {
        if (!Compile()) {
            _failed = true;
            return false;
        }
    }
    glUseProgram(_program);
    return true;
}

bool Shader::Compile() {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, _vertex, _name);
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, _fragment, _name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        LogSink::Error("shader '" + _name + "' does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    _generation = GlContextGeneration();
    // glUniform1i writes to the current program, so it must be bound before the units are set.
    glUseProgram(p);
    _mvp = glGetUniformLocation(p, "u_MVP");
    for (auto& u : _uniforms) {
        // The location is -1 for a uniform the linker removed, and GL silently ignores writes to
        // -1.
        u.location = glGetUniformLocation(p, u.name.c_str());
        if (u.unit >= 0) {
            glUniform1i(u.location, u.unit);
            u.texelSize = glGetUniformLocation(p, (u.name + "_TexelSize").c_str());
        }
    }
    return GlCheck(("linking shader " + _name).c_str());
}
