/*
 * Hangs meshes on scene objects and keeps them for reuse. add_part creates the child, places it
 * and passes its mesh to show_mesh, which adds the renderer with the shared material.
 */
#include "content/art/art_object.hpp"

#include <map>

#include "engine/core/scene.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "engine/world/shader.hpp"

namespace content::art {

const std::shared_ptr<engine::Material>& vertex_color_material() {
    // Built on the first call and shared afterwards, so changing its colour tints every model
    // using it.
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::standard), "Art");
        m->colors.set("_Color", glm::vec4(1.0f));
        return m;
    }();
    return material;
}

engine::MeshRenderer& show_mesh(engine::SceneObject& object, MeshPtr mesh) {
    auto& renderer = object.add_component<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.set_shared_material(vertex_color_material());
    return renderer;
}

engine::SceneObject& add_part(engine::SceneObject& parent, std::string name, MeshPtr mesh, const glm::vec3& position,
                              const glm::quat& rotation) {
    engine::SceneObject& part = parent.scene().create(std::move(name), &parent);
    part.transform().set_local_position(position);
    part.transform().set_local_rotation(rotation);
    // A null mesh leaves a bare pivot with no renderer.
    if (mesh) show_mesh(part, std::move(mesh));
    return part;
}

MeshPtr cached_mesh(std::string_view key, const std::function<engine::Mesh()>& make) {
    static std::map<std::string, MeshPtr, std::less<>> meshes;
    // Only the key decides a hit, and `make` is then ignored, so whatever alters the shape belongs
    // in the key: a bird's left and right wings have separate keys, its feet share one.
    if (const auto it = meshes.find(key); it != meshes.end()) return it->second;
    auto mesh = std::make_shared<const engine::Mesh>(make());
    meshes.emplace(std::string(key), mesh);
    return mesh;
}

std::size_t triangles_below(const engine::SceneObject& object) {
    std::size_t count = 0;
    // Counts per renderer, so a mesh shared by two feet counts twice.
    for (const engine::MeshRenderer* r : object.get_components<engine::MeshRenderer>())
        if (r->mesh) count += r->mesh->triangle_count();
    for (const engine::Transform* child : object.transform().children()) count += triangles_below(child->object());
    return count;
}

}  // namespace content::art
