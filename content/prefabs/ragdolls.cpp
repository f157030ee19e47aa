#include "content/prefabs/ragdolls.hpp"

#include <array>
#include <string_view>

#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "game/ballistics/layers.hpp"

namespace content {

namespace {

// The parts that become bodies, each with its share of the animal's mass and how far its joint
// swings and twists (degrees). The torso first: every other part hangs from a part above it.
struct Limb {
    std::string_view part;
    float mass_share;
    float swing, twist;
};
constexpr std::array<Limb, 11> limbs{{
    {"body", 0.55f, 0, 0},
    {"neck", 0.06f, 35, 15},
    {"head", 0.05f, 40, 20},
    {"legFrontLeftUpper", 0.04f, 55, 10},
    {"legFrontRightUpper", 0.04f, 55, 10},
    {"legHindLeftUpper", 0.05f, 55, 10},
    {"legHindRightUpper", 0.05f, 55, 10},
    {"legFrontLeftLower", 0.03f, 60, 5},
    {"legFrontRightLower", 0.03f, 60, 5},
    {"legHindLeftLower", 0.03f, 60, 5},
    {"legHindRightLower", 0.03f, 60, 5},
}};

// Kilograms of a stag-sized animal; other kinds scale by the volume of their torso.
constexpr float stag_mass = 120;
constexpr float stag_torso_volume = 0.35f;  // cubic metres of the stag's torso box
constexpr float min_mass = 2;

engine::SceneObject* find_part(engine::SceneObject& model, std::string_view name) {
    engine::Transform* t = model.transform().find_descendant(name);
    return t ? &t->object() : nullptr;
}

void put_on_debris_layer(engine::SceneObject& object) {
    object.set_layer(game::layers::shot_debris);
    for (engine::Transform* child : object.transform().children()) put_on_debris_layer(child->object());
}

// A box collider over the part's mesh; its volume in cubic metres, or 0 without a mesh.
float fit_box(engine::SceneObject& part) {
    const engine::MeshRenderer* look = part.get_component<engine::MeshRenderer>();
    if (!look || !look->mesh) return 0;
    const engine::Bounds box = look->mesh->bounds();
    if (box.empty) return 0;
    auto& shape = part.add_component<engine::BoxCollider>();
    const glm::vec3 size = glm::max(box.max - box.min, glm::vec3(0.05f));
    shape.set_size(size);
    shape.set_centre((box.min + box.max) * 0.5f);
    return size.x * size.y * size.z;
}

void make_ragdoll(art::AnimalKind kind, engine::SceneObject& root) {
    const art::AnimalModel animal = art::build_animal(kind, root);
    // The clips and the shot colliders belong to the living animal.
    animal.animation->set_enabled(false);
    animal.body_collider->set_enabled(false);
    animal.head_collider->set_enabled(false);

    engine::SceneObject& torso = *animal.body;
    const float mass = std::max(stag_mass * fit_box(torso) / stag_torso_volume, min_mass);
    for (const Limb& limb : limbs) {
        engine::SceneObject* part = limb.part == limbs[0].part ? &torso : find_part(torso, limb.part);
        if (!part) continue;
        if (part != &torso) fit_box(*part);
        part->add_component<engine::RigidBody>().set_mass(std::max(mass * limb.mass_share, 0.1f));
        if (part == &torso) continue;
        auto& joint = part->add_component<engine::Joint>();
        joint.connected_body = part->transform().parent()->object().get_component<engine::RigidBody>();
        joint.swing_limit = limb.swing;
        joint.twist_limit = limb.twist;
    }
    put_on_debris_layer(root);
}

}  // namespace

engine::Prefab ragdoll_template(art::AnimalKind kind) {
    return [kind](engine::SceneObject& root) { make_ragdoll(kind, root); };
}

}  // namespace content
