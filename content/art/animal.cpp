/*
 * Turns an animal kind into a built model by handing the scene object to the bird or the
 * four-legged builder, and holds the helpers for making parts. Control comes back here as
 * build_bird works: it adds its parts through add_joint, its colliders through add_box_collider,
 * and takes cache keys and speckle seeds from mesh_key and mesh_seed. Names come from two tables
 * indexed by enum value, so each table must keep its enum's order.
 */
#include "content/art/animal.hpp"

#include <array>

#include "content/art/animal_parts.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"

namespace content::art {

namespace {

// The array size rejects a surplus name at compile time, but a missing one only leaves an empty
// name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Joint::count)> joint_names = {
    "body", "neck", "head", "jaw", "earLeft", "earRight", "tail",
    "legFrontLeftUpper", "legFrontLeftLower", "legFrontRightUpper", "legFrontRightLower",
    "legHindLeftUpper", "legHindLeftLower", "legHindRightUpper", "legHindRightLower",
    "wingLeft", "wingLeftTip", "wingRight", "wingRightTip", "footLeft", "footRight"};

}  // namespace

std::string_view joint_name(Joint joint) { return joint_names[static_cast<std::size_t>(joint)]; }

std::string mesh_key(AnimalKind kind, std::string_view part) {
    return "animal/" + std::string(animal_name(kind)) + "/" + std::string(part);
}

std::uint32_t mesh_seed(AnimalKind kind, std::string_view part) {
    // FNV-1a of the key: the same speckle on every machine and standard library.
    std::uint32_t h = 2166136261u;
    // The cast stops a negative char from being sign-extended before the xor; the unsigned product
    // wraps modulo 2^32.
    for (char c : mesh_key(kind, part)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

engine::BoxCollider& add_box_collider(engine::SceneObject& object, const glm::vec3& size, const glm::vec3& centre) {
    auto& box = object.add_component<engine::BoxCollider>();
    box.set_size(size);
    box.set_centre(centre);
    return box;
}

engine::SceneObject& add_joint(Rig& rig, Joint j, engine::SceneObject& parent, MeshPtr mesh,
                               const glm::vec3& position, const glm::quat& rotation) {
    engine::SceneObject& part = add_part(parent, std::string(joint_name(j)), std::move(mesh), position, rotation);
    // The rig slot is the joint's enum value, the same index joint() uses on a Pose.
    rig.bind(static_cast<std::size_t>(j), part);
    return part;
}

std::string_view animal_name(AnimalKind kind) {
    static constexpr std::array<std::string_view, 8> names = {"stag", "rabbit", "wolf", "boar",
                                                              "eagle", "duck", "bear", "lion"};
    return names[static_cast<std::size_t>(kind)];
}

bool is_bird(AnimalKind kind) { return kind == AnimalKind::duck || kind == AnimalKind::eagle; }

std::vector<std::string_view> animal_clip_names(AnimalKind kind) {
    return is_bird(kind) ? bird_clip_names(kind) : quadruped_clip_names(kind);
}

AnimalModel build_animal_on(AnimalKind kind, engine::SceneObject& model) {
    AnimalModel out;
    // The body-plan builders leave root unset, so it starts as the model; build_animal then
    // replaces it with the parent object.
    out.root = out.model = &model;
    if (is_bird(kind))
        build_bird(kind, model, out);
    else
        build_quadruped(kind, model, out);
    return out;
}

AnimalModel build_animal(AnimalKind kind, engine::SceneObject& root) {
    engine::SceneObject& model = root.scene().create(std::string(animal_name(kind)), &root);
    AnimalModel out = build_animal_on(kind, model);
    out.root = &root;
    return out;
}

}  // namespace content::art
