#include "content/prefabs/bullet.hpp"

#include <memory>

#include "content/art/art_object.hpp"
#include "content/art/effects.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics_material.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "game/ballistics/as_bullet.hpp"
#include "game/ballistics/layers.hpp"
#include "game/ballistics/shell_drop.hpp"
#include "game/ballistics/tags.hpp"

namespace content {

namespace {

using art::MeshPtr;

constexpr float bullet_mass = 0.05f;     // kilograms: one physics step of ForceShoot gives 0.4 u/s per newton
constexpr float bullet_radius = 0.05f;   // world units of its trigger sphere
constexpr float puff_scale = 1.5f;       // the art's puff, enlarged to be seen through a scope at range

// The tracer: a short bright streak along +z, so a bullet reads as a line in flight.
MeshPtr bullet_mesh() {
    return art::cached_mesh("bullet", [] {
        art::MeshBuilder b("bullet");
        b.paint({1.0f, 0.85f, 0.45f});
        b.tube(0.02f, 0.0f, 0.35f, 6, art::at({0, 0, -0.25f}));
        return b.take();
    });
}

glm::vec3 puff_color(ImpactLook look) {
    switch (look) {
        case ImpactLook::wood: return art::wood_puff;
        case ImpactLook::flesh: return art::flesh_puff;
        case ImpactLook::dust: break;
    }
    return art::dust_puff;
}

}  // namespace

engine::Prefab bullet_template() {
    return [](engine::SceneObject& bullet) {
        bullet.tag = std::string(game::tags::Bullet);
        bullet.set_layer(game::layers::shot_debris);
        art::show_mesh(bullet, bullet_mesh());
        auto& body = bullet.add_component<engine::RigidBody>();
        body.set_mass(bullet_mass);
        body.set_use_gravity(false);
        body.set_freeze_rotation(true);
        // A trigger: the bullet never bounces off what its rays have already dealt with.
        auto& sphere = bullet.add_component<engine::SphereCollider>();
        sphere.set_radius(bullet_radius);
        sphere.set_trigger(true);
        auto& flight = bullet.add_component<game::AS_Bullet>();
        flight.ParticleHit = impact_effect(ImpactLook::dust);
        flight.TargetLocked = true;
    };
}

engine::Prefab impact_effect(ImpactLook look) {
    return [look](engine::SceneObject& effect) {
        effect.set_layer(game::layers::shot_debris);
        // The art's shards fly out along their +y: turned onto the effect's forward axis.
        engine::SceneObject& puff = effect.scene().create("puff", &effect);
        puff.transform().set_local_rotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
        puff.transform().set_local_scale(glm::vec3(puff_scale));
        art::build_impact_puff(puff, puff_color(look));
    };
}

engine::Prefab spent_case_template() {
    return [](engine::SceneObject& shell) {
        shell.set_layer(game::layers::shot_debris);
        art::show_mesh(shell, art::spent_case_mesh());
        auto& body = shell.add_component<engine::RigidBody>();
        body.set_mass(spent_case_mass);
        auto& capsule = shell.add_component<engine::CapsuleCollider>();
        capsule.set_axis(engine::Axis::z);
        capsule.set_radius(art::spent_case_diameter / 2);
        capsule.set_height(art::spent_case_length);
        static const auto brass =
            std::make_shared<engine::PhysicsMaterial>(engine::PhysicsMaterial{"brass", 0.5f, 0.35f});
        capsule.set_material(brass);
        shell.add_component<engine::AudioSource>();
        auto& drop = shell.add_component<game::ShellDrop>();
        drop.Sounds = {art::sound("case1"), art::sound("case2")};
    };
}

}  // namespace content
