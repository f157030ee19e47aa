/*
 * Keeps one process-wide table of shaders by name: find only reads it, while add puts in a missing
 * name, and both hand out the same object for the same name.
 */
#include "engine/world/shader.hpp"

#include <map>

namespace engine {

namespace {

using Registry = std::map<std::string, std::shared_ptr<const Shader>, std::less<>>;

Registry& registry() {
    // Built on the first call, so even a lookup made during static initialisation finds the
    // built-in names.
    static Registry shaders = [] {
        Registry built_in;
        for (std::string_view name : {Shader::standard, Shader::sky_gradient, Shader::night_vision})
            built_in.emplace(std::string(name), std::make_shared<const Shader>(std::string(name)));
        return built_in;
    }();
    return shaders;
}

}  // namespace

std::shared_ptr<const Shader> Shader::find(std::string_view name) {
    const Registry& shaders = registry();
    const auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

std::shared_ptr<const Shader> Shader::add(std::string_view name) {
    Registry& shaders = registry();
    if (const auto it = shaders.find(name); it != shaders.end()) return it->second;
    auto shader = std::make_shared<const Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

}  // namespace engine
