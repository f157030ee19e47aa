/*
 * Builds chasing animals and birds from a table with one row per ChaserPrefab. add_chaser makes
 * the object, its model, its audio source and, for hunted rows, its hit receivers, then calls the
 * row's behaviour function, which adds the movement component and binds its targets. A Built
 * carries what those functions need. Birds that fly waypoints of their own also get a route
 * object, which add_chaser looks up by name for its result. The two functions at the end lay out
 * the tagged points of a scene.
 */
#include "content/prefabs/chasers_and_birds.hpp"

#include <string>
#include <string_view>

#include "content/art/animal.hpp"
#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/wildlife/birds.hpp"
#include "game/wildlife/chasers.hpp"
#include "game/wildlife/unhunted_birds.hpp"

namespace content {

namespace {

using art::AnimalKind;
using engine::Ref;
using engine::SceneObject;

// Mostly references to add_chaser's own locals and arguments, so it is valid only during that
// call; a behaviour function copies out what its component needs.
struct Built {
    engine::Scene& scene;
    const AnimalPlace& place;
    SceneObject& animal;  // also the model: these behaviours move their own object
    engine::ClipPtr cry;
};

// The position is set in world terms after parenting, so the points land where the caller says
// even under a route object that is not at the origin.
SceneObject& add_point(engine::Scene& scene, SceneObject* parent, std::string name, const glm::vec3& at) {
    SceneObject& point = scene.create(std::move(name), parent);
    point.transform().set_position(at);
    return point;
}

// The place's waypoints under "<name>Route", the first `count` of them.
std::array<SceneObject*, 4> route(Built& b, std::size_t count) {
    // Made without a parent rather than under the animal: otherwise the waypoints would move along
    // with the bird that is flying towards them.
    SceneObject& r = b.scene.create(b.place.name + "Route");
    r.transform().set_position(b.place.position);
    // Entries past `count` stay null: with a count of 3, points[3] is null and must not be used.
    // `count` may be at most 4, the size of this array.
    std::array<SceneObject*, 4> points{};
    for (std::size_t i = 0; i < count; ++i)
        points[i] = &add_point(b.scene, &r, "point" + std::to_string(i + 1), b.place.waypoints[i]);
    return points;
}

// One template serves the path chasers of both bears, the rabbit, the duck and the eagle; the type
// must have at least Myself and myplayer.
template <class Chaser>
void chaser(Built& b) {
    auto& c = b.animal.add_component<Chaser>();
    c.Myself = b.animal;
    c.myplayer = b.place.player;
    // Checked at compile time: a type without the field compiles with the assignment left out. The
    // price is that renaming the field in a component drops the binding without an error.
    if constexpr (requires { c.deathsound; }) c.deathsound = b.cry;
    if constexpr (requires { c.myobject; }) c.myobject = b.animal;
}

// For the two birds whose fields share these names; the first waypoint is the start target, the
// other three follow in the order of the place.
template <class Bird>
void waypoint_bird(Built& b) {
    auto& bird = b.animal.add_component<Bird>();
    const auto points = route(b, 4);
    bird.myTransform = b.animal;
    bird.myobject = b.animal;
    bird.starttarget = points[0];
    bird.target2 = points[1];
    bird.target3 = points[2];
    bird.target4 = points[3];
}

void duck_fly(Built& b) {
    auto& duck = b.animal.add_component<game::DuckFly>();
    const auto points = route(b, 4);
    duck.one = points[0];
    duck.two = points[1];
    duck.three = points[2];
    duck.four = points[3];
}

void menu_duck(Built& b) {
    auto& duck = b.animal.add_component<game::MenuDuck>();
    const auto points = route(b, 3);
    duck.point1 = points[0];
    duck.point2 = points[1];
    duck.point3 = points[2];
}

void menu_eagle(Built& b) {
    auto& eagle = b.animal.add_component<game::MenuEagle>();
    const auto points = route(b, 3);
    eagle.point1 = points[0];
    eagle.point2 = points[1];
    eagle.point3 = points[2];
}

// The hit receivers are a matter of the row, not of the behaviour function, so one kind of animal
// can be hunted in one row and not in another, as the duck is.
struct PrefabRow {
    AnimalKind kind;
    void (*behaviour)(Built&);
    bool hunted = true;  // carries the hit receivers; a shot at the others is a miss
};

// By ChaserPrefab.
constexpr std::array<PrefabRow, 10> prefabs{{
    {AnimalKind::bear, chaser<game::BearEnemy>},
    {AnimalKind::bear, chaser<game::BearEnemy1>},
    {AnimalKind::rabbit, chaser<game::Rabbit_Controller>},
    {AnimalKind::duck, waypoint_bird<game::Duck_ControllerNew>},
    {AnimalKind::eagle, waypoint_bird<game::Eagle_controllerNew>},
    {AnimalKind::duck, chaser<game::Duck_Controller>},
    {AnimalKind::eagle, chaser<game::Eagle_Controller>},
    {AnimalKind::duck, duck_fly, false},
    {AnimalKind::duck, menu_duck, false},
    {AnimalKind::eagle, menu_eagle, false},
}};

}  // namespace

PlacedAnimal add_chaser(engine::Scene& scene, ChaserPrefab prefab, const AnimalPlace& place) {
    // The enum value is the index and is not checked, so the table must keep the enum's order:
    // duck_fly is 7 and picks the eighth row, the first that is not hunted. A new enumerator needs
    // its row at the same place.
    const PrefabRow& row = prefabs[static_cast<std::size_t>(prefab)];
    SceneObject& animal = scene.create(place.name);
    animal.transform().set_position(place.position);
    animal.transform().set_euler_angles({0, place.yaw, 0});
    const art::AnimalModel model = art::build_animal_on(row.kind, animal);
    // Chosen by kind, so both bear prefabs share one cry. Of the behaviour functions only chaser()
    // uses it.
    Built b{scene, place, animal, art::sound("death_" + std::string(art::animal_name(row.kind)), "deathsound")};

    animal.add_component<engine::AudioSource>();
    if (row.hunted) {
        auto& body = animal.add_component<game::Hit_Body>();
        body.RootObject = animal;
        // The receiver sits on the model's head object but names the animal as its root, so head
        // and body hits lead to the same animal.
        auto& head = model.head->add_component<game::Hit_Head>();
        head.RootObject = animal;
    }

    row.behaviour(b);
    // Found by the name route() gave it, one more reason for names to be unique in a scene. The
    // rows that use chaser() create no such object.
    return {&animal, scene.find(place.name + "Route")};
}

engine::SceneObject& add_path_points(engine::Scene& scene, const std::array<glm::vec3, 3>& points) {
    SceneObject& holder = scene.create("PathPoints");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string tag = "target" + std::to_string(i + 1);
        // The tag doubles as the object's name: index 0 gives "target1".
        add_point(scene, &holder, tag, points[i]).tag = tag;
    }
    return holder;
}

engine::SceneObject& add_attack_points(engine::Scene& scene, const std::array<glm::vec3, 4>& points) {
    // There is no "Attack4": the fourth point passed in becomes "Attack5".
    static constexpr std::array<std::string_view, 4> tags{"Attack1", "Attack2", "Attack3", "Attack5"};
    SceneObject& holder = scene.create("AttackPoints");
    for (std::size_t i = 0; i < points.size(); ++i)
        add_point(scene, &holder, std::string(tags[i]), points[i]).tag = std::string(tags[i]);
    return holder;
}

}  // namespace content
