// Putting art into a scene: the one material every model shares (vertex
// colours lit by the sun), mesh renderers on objects, named child parts, and a
// process-wide cache so that a herd of twelve stags shares one set of meshes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/world/material.hpp"
#include "engine/world/mesh.hpp"

namespace engine {
class SceneObject;
class MeshRenderer;
}  // namespace engine

namespace content::art {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// "Standard" with a white "_Color": the vertex colours show as they are.
const std::shared_ptr<engine::Material>& vertex_color_material();

// Adds a renderer of `mesh` with the shared material to `object`.
engine::MeshRenderer& show_mesh(engine::SceneObject& object, MeshPtr mesh);

// Makes a child of `parent` named `name` at a local pose, showing `mesh` when there is one.
engine::SceneObject& add_part(engine::SceneObject& parent, std::string name, MeshPtr mesh,
                              const glm::vec3& position = glm::vec3(0.0f),
                              const glm::quat& rotation = glm::quat(1, 0, 0, 0));

// The mesh made under `key` the first time it was asked for (made now by `make` if never).
MeshPtr cached_mesh(std::string_view key, const std::function<engine::Mesh()>& make);

// Triangles drawn for `object` and everything below it.
std::size_t triangles_below(const engine::SceneObject& object);

}  // namespace content::art
