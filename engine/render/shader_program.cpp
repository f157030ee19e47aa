/*
 * Builds GL programs from GLSL text and sets their uniforms by name. Building compiles both
 * stages, links them, then records the location and type of each active uniform in a table. The
 * setters find their location in that table and make no GL call when the name or type does not
 * match. They write to whichever program is current, so use() must come before them.
 */
#include "engine/render/shader_program.hpp"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The compiler's or linker's log, without its trailing line break.
template <class GetLength, class GetLog>
std::string info_log(GLuint object, GetLength get_length, GetLog get_log) {
    // GL counts the terminating zero in this length and reports 0 when there is no log. The buffer
    // therefore holds at least one zero byte, and reading it as a C string ends inside it.
    GLint length = 0;
    get_length(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    get_log(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
    return log;
}

// Returns the shader, which the caller must delete, or 0 with the compiler's log in `error`.
// `error` is left alone on success.
GLuint compile(GLenum stage, std::string_view defines, std::string_view source, std::string& error) {
    const GLuint shader = gl::CreateShader(stage);
    // GLSL wants the version directive ahead of all other code, so it goes first and the defines
    // follow it.
    constexpr std::string_view version = "#version 330 core\n";
    const char* texts[] = {version.data(), defines.data(), source.data()};
    // The lengths are passed because a string_view need not end in a zero byte.
    const GLint lengths[] = {static_cast<GLint>(version.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(source.size())};
    gl::ShaderSource(shader, 3, texts, lengths);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = info_log(shader, gl::GetShaderiv, gl::GetShaderInfoLog);
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(std::string_view name, std::string_view defines,
                                                    std::string_view vertex_source, std::string_view fragment_source,
                                                    std::string& error) {
    std::string why;
    const GLuint vertex = compile(GL_VERTEX_SHADER, defines, vertex_source, why);
    // The fragment stage is tried only after the vertex stage compiled, so `why` holds the log of
    // the first failure.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, defines, fragment_source, why) : 0;
    if (!vertex || !fragment) {
        if (vertex) gl::DeleteShader(vertex);
        error = "program \"" + std::string(name) + "\" does not compile: " + why;
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> program(new ShaderProgram());
    program->name_ = std::string(name);
    program->id_ = gl::CreateProgram();
    gl::AttachShader(program->id_, vertex);
    gl::AttachShader(program->id_, fragment);
    gl::LinkProgram(program->id_);
    // GL only marks an attached shader for deletion. Both live on until the program is deleted, so
    // no handles need to be kept for them.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program->id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program \"" + std::string(name) + "\" does not link: " +
                info_log(program->id_, gl::GetProgramiv, gl::GetProgramInfoLog);
        // Leaving here destroys `program`, whose destructor deletes the GL program that failed to
        // link.
        return nullptr;
    }
    GLint count = 0;
    gl::GetProgramiv(program->id_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniform_name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveUniform(program->id_, static_cast<GLuint>(i), sizeof uniform_name, &length, &size, &type,
                             uniform_name);
        const std::string key(uniform_name, static_cast<std::size_t>(length));
        // The index `i` is not the location, so GL is asked for that by name. Uniforms inside a
        // uniform block get location -1, which the setters skip. GL lists an array under the name
        // of its first element, such as "name[0]", and that is its key here.
        program->uniforms_.emplace(key, Uniform{gl::GetUniformLocation(program->id_, key.c_str()), type});
    }
    return program;
}

ShaderProgram::~ShaderProgram() {
    if (id_) gl::DeleteProgram(id_);
}

const ShaderProgram::Uniform* ShaderProgram::uniform(std::string_view name) const {
    const auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

// Returns -1 for a missing name as well as for a type mismatch. Types must match exactly: an int
// does not reach a bool or sampler uniform, and a vec3 does not reach a vec4.
GLint ShaderProgram::location_of(std::string_view name, GLenum type) const {
    const Uniform* u = uniform(name);
    return u && u->type == type ? u->location : -1;
}

void ShaderProgram::set(std::string_view name, int value) const {
    if (const GLint at = location_of(name, GL_INT); at >= 0) gl::Uniform1i(at, value);
}
void ShaderProgram::set(std::string_view name, float value) const {
    if (const GLint at = location_of(name, GL_FLOAT); at >= 0) gl::Uniform1f(at, value);
}
void ShaderProgram::set(std::string_view name, const glm::vec2& value) const {
    if (const GLint at = location_of(name, GL_FLOAT_VEC2); at >= 0) gl::Uniform2f(at, value.x, value.y);
}
void ShaderProgram::set(std::string_view name, const glm::vec3& value) const {
    if (const GLint at = location_of(name, GL_FLOAT_VEC3); at >= 0) gl::Uniform3f(at, value.x, value.y, value.z);
}
void ShaderProgram::set(std::string_view name, const glm::vec4& value) const {
    if (const GLint at = location_of(name, GL_FLOAT_VEC4); at >= 0)
        gl::Uniform4f(at, value.x, value.y, value.z, value.w);
}
void ShaderProgram::set(std::string_view name, const glm::mat4& value) const {
    // GLM stores matrices column by column as GL expects, so no transpose is asked for.
    if (const GLint at = location_of(name, GL_FLOAT_MAT4); at >= 0)
        gl::UniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
// A sampler takes the number of a texture unit, not a texture's id. It has its own setter because
// GL reports its type as GL_SAMPLER_2D, which the int overload would skip.
void ShaderProgram::set_sampler(std::string_view name, int texture_unit) const {
    if (const GLint at = location_of(name, GL_SAMPLER_2D); at >= 0) gl::Uniform1i(at, texture_unit);
}

}  // namespace engine
