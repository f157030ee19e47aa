// The GPU programs the renderer builds at start: their GLSL, the shader name
// materials know each by, and the values a uniform takes when a material
// leaves it out.
//
// Material properties each program reads (uniforms of the same name):
//   "Standard": "_Color" (RGBA, default white) times the vertex colour, times "_MainTex"
//     (default white); lit by the scene's first light and ambient, fogged.
//   "Skybox/Gradient": "_TopColor" (straight up), "_HorizonColor", "_BottomColor" (straight
//     down), a sun where the vector "_SunDirection" (the way its light travels) comes from,
//     in "_SunColor" (default black: no sun), all times "_Tint" (RGBA, default white).
//   "Image Effects/Night Vision": "lum" (brightness gain, default 1), "noiseFactor" (grain
//     strength 0..1, default 0), "time" (seconds; moves the grain); the picture is "_MainTex".
#pragma once

#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// "Standard" comes in two builds: with "_MainTex" and, for materials without one, without.
// The GUI has one for pictures and text, one for boxes.
enum class ProgramId { standard, standard_textured, sky, sun, night_vision, copy, gui_picture, gui_box };
inline constexpr int program_count = 8;

struct UniformDefault {
    std::string_view name;
    int components;  // 1: a float, 4: an RGBA colour or a vector
    glm::vec4 value;
};

struct ProgramSource {
    ProgramId id;
    std::string_view shader_name;  // what Shader::find knows it by; "" for the renderer's own
    std::string_view defines;      // lines put before both stages' source, after the version
    std::string_view vertex;       // GLSL 3.30 core, without its #version line
    std::string_view fragment;
    std::span<const UniformDefault> defaults;
};

// Every program, in ProgramId order.
std::span<const ProgramSource> program_sources();

// Vertex attribute slots shared by the mesh programs and the mesh uploads.
namespace attribute {
inline constexpr unsigned position = 0, normal = 1, color = 2, uv = 3;
inline constexpr unsigned model = 4;          // four columns: 4..7
inline constexpr unsigned normal_matrix = 8;  // three columns: 8..10
}  // namespace attribute

}  // namespace engine
