#include "engine/render/programs.hpp"

#include <array>

#include "engine/world/shader.hpp"

namespace engine {

namespace {

// Lighting is worked out per vertex: the models are flat-shaded and low-poly, so it looks the
// same, and on a software rasteriser every instruction per pixel counts. Fog stays per pixel
// (the distance is interpolated as a vector) so that large triangles fog right. The fog is
// exp(-(density * distance)^2), worked out from the squared length with no square root. The
// density stays a fragment-stage uniform: read in the vertex stage, it made Mesa's software
// driver leak memory that the leak checker reports at exit.
constexpr std::string_view mesh_vertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec4 _Color;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 v_lit;
out vec2 v_uv;
out vec3 v_from_eye;
void main() {
    vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
    vec3 normal = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    float diffuse = max(dot(normal, -u_light_direction), 0.0);
    vec4 base = a_color * _Color;
    v_lit = vec4(base.rgb * (u_ambient + u_light_color * diffuse), base.a);
    v_uv = a_uv;
    v_from_eye = world.xyz - u_camera_position;
    gl_Position = u_view_projection * world;
}
)";

constexpr std::string_view standard_fragment = R"(in vec4 v_lit;
in vec2 v_uv;
in vec3 v_from_eye;
uniform sampler2D _MainTex;
uniform vec3 u_fog_color;
uniform float u_fog_density;
out vec4 out_color;
void main() {
#ifdef TEXTURED
    vec4 c = v_lit * texture(_MainTex, v_uv);
#else
    vec4 c = v_lit;  // filtering a texture costs much on a software rasteriser
#endif
    float falloff = 1.442695 * u_fog_density * u_fog_density;  // log2(e) * density^2
    out_color = vec4(mix(u_fog_color, c.rgb, exp2(-falloff * dot(v_from_eye, v_from_eye))), c.a);
}
)";

// One triangle that covers the screen; v_uv runs 0..1 over it.
constexpr std::string_view screen_vertex = R"(out vec2 v_uv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The sky is a dome of directions round the eye, drawn at the far plane (depth clamped) behind
// whatever the camera drew: its colours are worked out per vertex and blended across, which
// leaves each pixel almost nothing to do. The gradient follows the square root of the height
// above the horizon, so the horizon colour keeps to a band near it; a soft glow surrounds the
// direction the sun's light comes from.
constexpr std::string_view sky_vertex = R"(layout(location = 0) in vec3 a_position;
uniform mat4 u_view_projection;
uniform vec4 _Tint;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform vec3 u_to_sun;
uniform vec4 _SunColor;
out vec3 v_color;
void main() {
    vec3 look = a_position;
    vec3 sky = look.y >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, sqrt(look.y))
                             : mix(_HorizonColor.rgb, _BottomColor.rgb, sqrt(-look.y));
    float glow = max(dot(look, u_to_sun), 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    v_color = (sky + 0.25 * glow * _SunColor.rgb) * _Tint.rgb;
    vec4 clip = u_view_projection * vec4(look, 0.0);
    gl_Position = clip.xyww;
}
)";

constexpr std::string_view sky_fragment = R"(in vec3 v_color;
out vec4 out_color;
void main() { out_color = vec4(v_color, 1.0); }
)";

// The sun's disc: a small square facing the eye where the light comes from, round and soft
// in the fragment stage, added over the sky.
constexpr std::string_view sun_vertex = R"(uniform mat4 u_view_projection;
uniform vec3 u_to_sun;
uniform float u_sun_radius;
out vec2 v_corner;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4 ? 1.0 : -1.0,
                       gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5 ? 1.0 : -1.0);
    vec3 side = normalize(cross(abs(u_to_sun.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0), u_to_sun));
    vec3 up = cross(u_to_sun, side);
    vec3 look = u_to_sun + u_sun_radius * (corner.x * side + corner.y * up);
    v_corner = corner;
    vec4 clip = u_view_projection * vec4(look, 0.0);
    gl_Position = clip.xyww;
}
)";

constexpr std::string_view sun_fragment = R"(in vec2 v_corner;
uniform vec4 _Tint;
uniform vec4 _SunColor;
out vec4 out_color;
void main() {
    float disc = 1.0 - smoothstep(0.7, 1.0, length(v_corner));
    out_color = vec4(_SunColor.rgb * _Tint.rgb, disc);
}
)";

constexpr std::string_view night_vision_fragment = R"(in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec2 u_resolution;
uniform float lum;
uniform float noiseFactor;
uniform float time;
out vec4 out_color;
float grain(vec2 pixel) {
    return fract(sin(dot(pixel, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    float light = dot(c, vec3(0.30, 0.59, 0.11)) * lum;
    vec2 pixel = floor(v_uv * u_resolution);
    light += (grain(pixel + floor(fract(time * 0.37) * 4096.0)) - 0.5) * noiseFactor;
    float scan = 0.93 + 0.07 * sin(pixel.y * 3.14159);
    float r = length((v_uv - 0.5) * vec2(u_resolution.x / max(u_resolution.y, 1.0), 1.0));
    float vignette = 1.0 - smoothstep(0.3, 0.8, r);
    light = clamp(light, 0.0, 1.2) * scan * vignette;
    out_color = vec4(vec3(0.15, 1.0, 0.2) * light + vec3(0.0, 0.05, 0.0) * vignette, 1.0);
}
)";

constexpr std::string_view copy_fragment = R"(in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 out_color;
void main() { out_color = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
)";

// GUI quads in screen pixels, origin top left.
constexpr std::string_view gui_vertex = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_box;
layout(location = 4) in vec4 a_border_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_box;
flat out vec4 v_border_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_box = a_box;
    v_border_color = a_border_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Built twice, so that no pixel pays for the other's work: GUI_PICTURE, a picture times the
// colour (text too: the glyph atlas reads as white with its coverage as alpha); GUI_BOX, a
// rounded, bordered box (v_uv is pixels from the box centre; v_box its half size, corner
// radius and border width).
constexpr std::string_view gui_fragment = R"(in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_box;
flat in vec4 v_border_color;
uniform sampler2D u_texture;
out vec4 out_color;
void main() {
#if defined(GUI_PICTURE)
    out_color = texture(u_texture, v_uv) * v_color;
#else
    vec2 q = abs(v_uv) - (v_box.xy - vec2(v_box.z));
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_box.z;
    float cover = clamp(0.5 - outside, 0.0, 1.0);
    float fill = clamp(0.5 - (outside + v_box.w), 0.0, 1.0);
    vec4 c = mix(v_border_color, v_color, fill);
    out_color = vec4(c.rgb, c.a * cover);
#endif
}
)";

constexpr std::array standard_defaults = {UniformDefault{"_Color", 4, glm::vec4(1.0f)}};
constexpr std::array sky_defaults = {
    UniformDefault{"_Tint", 4, glm::vec4(1.0f)},
    UniformDefault{"_TopColor", 4, glm::vec4(0.28f, 0.48f, 0.84f, 1.0f)},
    UniformDefault{"_HorizonColor", 4, glm::vec4(0.78f, 0.86f, 0.94f, 1.0f)},
    UniformDefault{"_BottomColor", 4, glm::vec4(0.42f, 0.44f, 0.40f, 1.0f)},
    UniformDefault{"_SunColor", 4, glm::vec4(0, 0, 0, 1)},
};
constexpr std::array night_vision_defaults = {
    UniformDefault{"lum", 1, glm::vec4(1.0f)},
    UniformDefault{"noiseFactor", 1, glm::vec4(0.0f)},
    UniformDefault{"time", 1, glm::vec4(0.0f)},
};

const std::array<ProgramSource, program_count> sources = {{
    {ProgramId::standard, Shader::standard, "", mesh_vertex, standard_fragment, standard_defaults},
    {ProgramId::standard_textured, Shader::standard, "#define TEXTURED\n", mesh_vertex, standard_fragment,
     standard_defaults},
    {ProgramId::sky, Shader::sky_gradient, "", sky_vertex, sky_fragment, sky_defaults},
    {ProgramId::sun, "", "", sun_vertex, sun_fragment, sky_defaults},
    {ProgramId::night_vision, Shader::night_vision, "", screen_vertex, night_vision_fragment, night_vision_defaults},
    {ProgramId::copy, "", "", screen_vertex, copy_fragment, {}},
    {ProgramId::gui_picture, "", "#define GUI_PICTURE\n", gui_vertex, gui_fragment, {}},
    {ProgramId::gui_box, "", "#define GUI_BOX\n", gui_vertex, gui_fragment, {}},
}};

}  // namespace

std::span<const ProgramSource> program_sources() { return sources; }

}  // namespace engine
