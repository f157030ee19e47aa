#include "content/scenes/practice_range.hpp"

#include <array>
#include <string>

#include "content/art/animal.hpp"
#include "content/art/art_object.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/bullet.hpp"
#include "content/prefabs/level_base.hpp"
#include "content/prefabs/ragdolls.hpp"
#include "content/scenes/level_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/terrain.hpp"
#include "game/ballistics/bullet_hit.hpp"
#include "game/level/gui_controller.hpp"
#include "game/wildlife/damage_on_hit.hpp"
#include "game/wildlife/dummy_target.hpp"
#include "game/wildlife/knock_on_hit.hpp"
#include "game/wildlife/practice_return.hpp"
#include "game/wildlife/status.hpp"

namespace content {

namespace {

using art::MeshPtr;

// A target that a hit knocks over: its look, its size (metres) and weight (kilograms): light
// enough for the slowest rifle's push to topple it.
struct Knockable {
    const char* mesh;
    glm::vec3 size;
    float mass;
    ImpactLook puff;
    const char* sound;
};
constexpr Knockable steel_plate{"practice_plate", {0.6f, 0.6f, 0.08f}, 3, ImpactLook::dust, "impact_rock"};
constexpr Knockable wooden_dummy{"practice_dummy", {0.5f, 1.7f, 0.14f}, 4, ImpactLook::wood, "impact_wood"};

// Where the targets stand: metres across (+x) and along the range (+z) from the stand.
struct Place {
    const char* name;
    glm::vec2 at;
};
constexpr std::array<Place, 4> plates{{{"Plate1", {-5, 22}}, {"Plate2", {-1.5f, 28}}, {"Plate3", {2.5f, 34}}, {"Plate4", {6, 40}}}};
constexpr std::array<Place, 3> dummies{{{"Dummy1", {-9, 32}}, {"Dummy2", {9, 38}}, {"Dummy3", {0, 48}}}};
constexpr std::array<Place, 3> deer{{{"Deer1", {-12, 58}}, {"Deer2", {3, 68}}, {"Deer3", {14, 62}}}};
constexpr float backstop_distance = 100;  // metres: an earth bank stops every shot behind the targets

constexpr glm::vec3 sill{1.4f, 0.3f, 0.8f};  // the block each target stands on, metres
constexpr float site_side = 500;
constexpr int site_samples = 129;
constexpr glm::vec3 stand_deck{3, 0.4f, 2.5f};  // the stand's floor, metres

art::GroundRecipe practice_ground() {
    art::GroundRecipe recipe;
    recipe.ground = art::Ground::grassland;
    recipe.seed = 17;
    recipe.relief = 14;
    recipe.hill_size = 200;
    recipe.flats = {{practice_stand + glm::vec2(0, 60), 90}};
    return recipe;
}

MeshPtr knockable_mesh(const Knockable& k) {
    return art::cached_mesh(k.mesh, [&k] {
        art::MeshBuilder b(k.mesh);
        if (&k == &steel_plate) {
            b.paint({0.32f, 0.34f, 0.36f});
            b.box(k.size);
            b.paint({0.9f, 0.85f, 0.2f});  // the painted bull on the face toward the stand
            b.box({0.22f, 0.22f, 0.01f}, art::at({0, 0, -k.size.z / 2 - 0.005f}));
        } else {
            b.paint({0.62f, 0.45f, 0.26f});
            b.box({k.size.x, k.size.y * 0.72f, k.size.z}, art::at({0, -k.size.y * 0.14f, 0}));
            b.ellipsoid({k.size.x * 0.4f, k.size.y * 0.13f, k.size.z * 0.9f}, 8, 5,
                        art::at({0, k.size.y * 0.36f, 0}));
        }
        return b.take();
    });
}

MeshPtr sill_mesh() {
    return art::cached_mesh("practice_sill", [] {
        art::MeshBuilder b("practice_sill");
        b.paint({0.55f, 0.53f, 0.5f});
        b.box(sill);
        return b.take();
    });
}

MeshPtr deck_mesh() {
    return art::cached_mesh("practice_stand", [] {
        art::MeshBuilder b("practice_stand");
        b.paint({0.5f, 0.36f, 0.22f});
        b.box(stand_deck);
        b.paint({0.42f, 0.3f, 0.18f});  // the rest rail in front
        b.box({stand_deck.x, 0.08f, 0.12f}, art::at({0, 0.9f, stand_deck.z / 2}));
        for (float x : {-1.4f, 1.4f}) b.box({0.1f, 0.9f, 0.1f}, art::at({x, 0.45f, stand_deck.z / 2}));
        return b.take();
    });
}

MeshPtr bank_mesh() {
    return art::cached_mesh("practice_backstop", [] {
        art::MeshBuilder b("practice_backstop");
        b.paint({0.42f, 0.33f, 0.22f});
        b.box({80, 8, 6});
        return b.take();
    });
}

// A target standing on its sill at `at`, facing the stand, that stands up again after a knock.
// (A sill, not the ground: a box rests still on a box, where on the ground's grid it creeps.)
void add_knockable(const LevelSite& site, const Knockable& k, const Place& p) {
    engine::Scene& scene = *site.scene;
    engine::SceneObject& block = scene.create(std::string(p.name) + "Sill");
    block.transform().set_position(site.on_ground(p.at.x, p.at.y, sill.y / 2));
    art::show_mesh(block, sill_mesh());
    block.add_component<engine::BoxCollider>().set_size(sill);
    engine::SceneObject& target = scene.create(p.name);
    target.transform().set_position(site.on_ground(p.at.x, p.at.y, sill.y + k.size.y / 2));
    art::show_mesh(target, knockable_mesh(k));
    target.add_component<engine::BoxCollider>().set_size(k.size);
    target.add_component<engine::RigidBody>().set_mass(k.mass);
    auto& answer = target.add_component<game::KnockOnHit>();
    answer.ParticleHit = impact_effect(k.puff);
    answer.Sounds = {art::sound(k.sound)};
    scene.create(std::string(p.name) + "Reset").add_component<game::DummyTarget>().Target = target;
}

// A life-size stag that takes a shot as damage and falls as a ragdoll, built on `root`.
void make_deer(engine::SceneObject& root) {
    const art::AnimalModel stag = art::build_animal(art::AnimalKind::stag, root);
    for (engine::SceneObject* collider : {stag.model, stag.head}) {
        auto& answer = collider->add_component<game::DamageOnHit>();
        answer.RootObject = root;
        answer.ParticleHit = impact_effect(ImpactLook::flesh);
        answer.Sounds = {art::sound("impact_flesh")};
    }
    auto& status = root.add_component<game::Status>();
    status.deadbody = {ragdoll_template(art::AnimalKind::stag)};
    status.deadbodyRootName = ragdoll_root_part;
}

// A stag broadside to the stand, which comes back a while after its ragdoll is gone.
void add_deer(const LevelSite& site, const Place& p) {
    engine::Scene& scene = *site.scene;
    const glm::quat broadside = engine::euler_to_quat({0, p.at.x < 0 ? 100.0f : -100.0f, 0});
    engine::SceneObject& stag = scene.spawn(make_deer, p.name, site.on_ground(p.at.x, p.at.y), broadside);
    auto& comeback = scene.create(std::string(p.name) + "Return").add_component<game::PracticeReturn>();
    comeback.Template = make_deer;
    comeback.Current = stag;
}

void add_stand(const LevelSite& site) {
    engine::SceneObject& deck = site.scene->create("Stand");
    deck.transform().set_position(site.on_ground(practice_stand.x, practice_stand.y, stand_deck.y / 2));
    art::show_mesh(deck, deck_mesh());
    deck.add_component<engine::BoxCollider>().set_size(stand_deck);
}

void add_backstop(const LevelSite& site) {
    engine::SceneObject& bank = site.scene->create("Backstop");
    bank.transform().set_position(site.on_ground(practice_stand.x, practice_stand.y + backstop_distance, 3));
    art::show_mesh(bank, bank_mesh());
    bank.add_component<engine::BoxCollider>().set_size({80, 8, 6});
    bank.add_component<game::BulletHit>();
}

}  // namespace

void build_practice_range(engine::Scene& scene) {
    const LevelSite site = build_open_site(scene, {.ground = practice_ground(),
                                                   .side = site_side,
                                                   .samples = site_samples,
                                                   .player_spot = practice_stand,
                                                   .detail_radius = 140});
    // The rig stands on the deck.
    site.player->transform().set_position(site.on_ground(practice_stand.x, practice_stand.y, stand_deck.y + rig_height));
    add_practice_base(scene);
    game::GUI_Controller::hint = "Practice: knock down the plates and the dummies, drop the stags.";
    add_stand(site);
    for (const Place& p : plates) add_knockable(site, steel_plate, p);
    for (const Place& p : dummies) add_knockable(site, wooden_dummy, p);
    for (const Place& p : deer) add_deer(site, p);
    add_backstop(site);
    scatter_scenery(site, {.kind = art::Scenery::broadleaf, .count = 40, .centre = practice_stand, .inner = 150,
                           .outer = 240, .seed = 5});
}

}  // namespace content
