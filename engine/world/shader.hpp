// Shaders by name. Materials point at one; the renderer pairs each name with
// a GPU program when it starts. The names the game's materials use are known
// from the start, so scene data can look them up with no renderer at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Shader {
public:
    // The built-in names.
    static constexpr std::string_view standard = "Standard";  // lit, vertex colour times "_Color"
    static constexpr std::string_view sky_gradient = "Skybox/Gradient";
    static constexpr std::string_view night_vision = "Image Effects/Night Vision";

    // Shaders come from add(); the constructor is public for make_shared only.
    explicit Shader(std::string name) : name_(std::move(name)) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The name scene data and the renderer know it by.
    const std::string& name() const { return name_; }

    // The shader registered under exactly `name`, or null when there is none: the caller decides.
    static std::shared_ptr<const Shader> find(std::string_view name);
    // Registers `name` (process-wide) and returns its shader; a name already there returns that one.
    static std::shared_ptr<const Shader> add(std::string_view name);

private:
    std::string name_;
};

}  // namespace engine
