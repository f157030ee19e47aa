// One linked GL program and its active uniforms by name, with their GL types,
// so a material value of the wrong kind is noticed instead of setting nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/gl.hpp"

namespace engine {

class ShaderProgram {
public:
    struct Uniform {
        GLint location;
        GLenum type;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
    };

    // Compiles and links the two stages as GLSL 3.30 core, `defines` put before each. Null, with
    // `error` naming the program and quoting the compiler, when either fails.
    static std::unique_ptr<ShaderProgram> build(std::string_view name, std::string_view defines,
                                                std::string_view vertex_source, std::string_view fragment_source,
                                                std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    const std::string& name() const { return name_; }
    void use() const { gl::UseProgram(id_); }
    // The active uniform of that name, or null (unused uniforms are optimised away).
    const Uniform* uniform(std::string_view name) const;

    // Set on the program in use; a name the program lacks, or of another type, is skipped.
    void set(std::string_view name, int value) const;
    void set(std::string_view name, float value) const;
    void set(std::string_view name, const glm::vec2& value) const;
    void set(std::string_view name, const glm::vec3& value) const;
    void set(std::string_view name, const glm::vec4& value) const;
    void set(std::string_view name, const glm::mat4& value) const;
    void set_sampler(std::string_view name, int texture_unit) const;

private:
    ShaderProgram() = default;
    GLint location_of(std::string_view name, GLenum type) const;

    std::string name_;
    GLuint id_ = 0;
    std::map<std::string, Uniform, std::less<>> uniforms_;
};

}  // namespace engine
