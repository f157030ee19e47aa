// How a surface is drawn: a shader and the named values it reads (colours,
// vectors, floats, textures). Renderers share one material through a
// shared_ptr; one that needs its own values asks its MeshRenderer for a copy.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/texture.hpp"
#include "engine/world/shader.hpp"

namespace engine {

// Values of one kind by property name ("_Tint", "lum").
template <class T>
class MaterialProperties {
public:
    using Map = std::map<std::string, T, std::less<>>;

    // Adds or overwrites the value of that name.
    void set(std::string_view name, T value) { values_.insert_or_assign(std::string(name), std::move(value)); }
    // True when the material holds a value of that name.
    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The value, or `fallback` when the material has none of that name (reading adds nothing).
    T get(std::string_view name, T fallback = T{}) const {
        const auto it = values_.find(name);
        return it == values_.end() ? fallback : it->second;
    }
    // Sorted by name: what the renderer hands its program as uniforms.
    const Map& entries() const { return values_; }

private:
    Map values_;
};

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<const Shader> material_shader, std::string material_name = {})
        : name(std::move(material_name)), shader(std::move(material_shader)) {}

    std::string name;                      // what logs and records call it
    std::shared_ptr<const Shader> shader;  // null: the renderer draws it with "Standard"

    MaterialProperties<glm::vec4> colors;    // RGBA 0..1: "_Color", "_Tint"
    MaterialProperties<glm::vec4> vectors;
    MaterialProperties<float> floats;        // "lum", "noiseFactor", "time"
    MaterialProperties<TextureRef> textures; // "_MainTex"
};

}  // namespace engine
