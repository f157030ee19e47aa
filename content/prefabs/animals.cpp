/*
 * Turns a prefab value and a place into a finished animal. add_animal picks a table row, creates
 * and poses the object, builds the model on it, adds the audio source and hit components, then
 * passes everything to the row's behaviour function through Built. The walkers' function also
 * creates a separate route object and leaves it in Built to be returned; the idle ones leave it
 * null. The hit components must exist before the behaviour runs, because the stags' set-up looks
 * them up.
 */
#include "content/prefabs/animals.hpp"

#include <string_view>

#include "content/art/animal.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/death_label.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/wildlife/stationary_animals.hpp"
#include "game/wildlife/waypoint_animals.hpp"

namespace content {

namespace {

using art::AnimalKind;
using engine::Ref;
using engine::SceneObject;

// What a behaviour's set-up gets to work with.
struct Built {
    // The scene and place are borrowed for the length of one add_animal call.
    engine::Scene& scene;
    const AnimalPlace& place;
    art::AnimalModel model;     // the animal object is model.model
    engine::ClipPtr cry;        // its death sound
    // Filled by walker() before it adds its first point.
    SceneObject* route = nullptr;
};

// Parents the point to b.route, so the route has to be created first.
SceneObject& add_point(Built& b, std::string name, const glm::vec3& at) {
    SceneObject& point = b.scene.create(std::move(name), b.route);
    point.transform().set_position(at);
    return point;
}

// Units within which the lion claws: a little beyond the 3 at which it stops running, so it
// claws as it arrives.
constexpr float lion_claw_reach = 4;

// The walkers: their route object with the four waypoints and the alarm route's points.
template <class Walker>
void walker(Built& b) {
    auto& w = b.model.model->add_component<Walker>();
    // The kind's first_leg, route and stag fields decide which of the steps below apply to this
    // walker.
    const game::WalkerKind& kind = Walker::walker;
    b.route = &b.scene.create(b.place.name + "Route");
    b.route->transform().set_position(b.place.position);

    w.myTransform = b.model.model;
    w.player = b.place.player;
    w.deathsound = b.cry;
    static constexpr std::array<std::string_view, 4> waypoint_names{"starttarget", "target2", "target3", "target4"};
    std::array<Ref<SceneObject>*, 4> waypoints{&w.starttarget, &w.target2, &w.target3, &w.target4};
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // Only the first name varies: a kind without a first leg gets "target1" in place of
        // "starttarget", yet the point is still stored in w.starttarget.
        const std::string_view name = i == 0 && !kind.first_leg ? "target1" : waypoint_names[i];
        *waypoints[i] = add_point(b, std::string(name), b.place.waypoints[i]);
    }
    std::array<Ref<SceneObject>*, 5> attack{&w.attackpoint1, &w.attackpoint2, &w.attackpoint3, &w.attackpoint4,
                                           &w.attackpoint5};
    std::array<Ref<SceneObject>*, 3> run{&w.runpoint1, &w.runpoint2, &w.runpoint3};
    // The kind sets how many points are wanted, which must fit the array it uses: three run points
    // or five attack points.
    const auto count = static_cast<std::size_t>(kind.route.points);
    // A short alarm_points list ends the loop early and leaves the later references untouched,
    // while surplus points are ignored: with a count of 2 and five points given, only the first
    // two are made.
    for (std::size_t i = 0; i < count && i < b.place.alarm_points.size(); ++i) {
        const std::string prefix = kind.route.run_points ? "runpoint" : "attackpoint";
        *(kind.route.run_points ? run[i] : attack[i]) =
            add_point(b, prefix + std::to_string(i + 1), b.place.alarm_points[i]);
    }
    if (kind.stag) {
        // Both lookups rely on add_animal having already put Hit_Body on the animal and Hit_Head
        // on its head part.
        w.bodyhit = b.model.model->get_component<game::Hit_Body>();
        w.headhit = b.model.head->get_component<game::Hit_Head>();
        w.labelobject = death_label();
    }
}

void lion(Built& b) {
    walker<game::LionController>(b);
    // walker() returns nothing, so the controller it added is fetched back to set its reach.
    b.model.model->get_component<game::LionController>()->attackdistance = lion_claw_reach;
}

// The idle set-ups create no route, so the place's waypoints and alarm points go unused.
void wolf_idle(Built& b) {
    auto& wolf = b.model.model->add_component<game::Wolf_Idle>();
    wolf.myTransform = b.model.model;
    wolf.player = b.place.player;
    wolf.deathsound = b.cry;
}

void rabbit_idle(Built& b) {
    auto& rabbit = b.model.model->add_component<game::Rabbit_Idle>();
    rabbit.Myself = b.model.model;
    rabbit.player = b.place.player;
    rabbit.deathsound = b.cry;
}

void boar_idle(Built& b) {
    auto& boar = b.model.model->add_component<game::BoarController_Idle>();
    boar.player = b.place.player;
    boar.deathsound = b.cry;
}

// Rows must stay in the order of AnimalPrefab, since add_animal uses the enum value as the index:
// stag_headshoot is 6 and picks the seventh row, StagHeadShoot_Controller. A new prefab needs its
// row at the matching position.
struct PrefabRow {
    AnimalKind kind;
    bool stag_head;  // the head part takes the animal's name
    void (*behaviour)(Built&);
};

// By AnimalPrefab.
constexpr std::array<PrefabRow, 13> prefabs{{
    {AnimalKind::lion, false, lion},
    {AnimalKind::wolf, false, walker<game::Wolf_Controller>},
    {AnimalKind::wolf, false, walker<game::Wolf_Controller_New>},
    {AnimalKind::stag, true, walker<game::Stag_Controller>},
    {AnimalKind::stag, true, walker<game::Stag_Controller_Snow>},
    {AnimalKind::stag, true, walker<game::StagController_Walking>},
    {AnimalKind::stag, true, walker<game::StagHeadShoot_Controller>},
    {AnimalKind::bear, false, walker<game::Bear_Controller_Snow>},
    {AnimalKind::boar, false, walker<game::BoarController_Walk>},
    {AnimalKind::rabbit, false, walker<game::Rabbit_ControllerNew>},
    {AnimalKind::wolf, false, wolf_idle},
    {AnimalKind::rabbit, false, rabbit_idle},
    {AnimalKind::boar, false, boar_idle},
}};

}  // namespace

PlacedAnimal add_animal(engine::Scene& scene, AnimalPrefab prefab, const AnimalPlace& place) {
    const PrefabRow& row = prefabs[static_cast<std::size_t>(prefab)];
    SceneObject& animal = scene.create(place.name);
    animal.transform().set_position(place.position);
    animal.transform().set_euler_angles({0, place.yaw, 0});
    // The cry is looked up by kind, so a stag asks for "death_stag", and the clip is renamed
    // "deathsound" after the field it will be assigned to.
    Built b{scene, place, art::build_animal_on(row.kind, animal),
            art::sound("death_" + std::string(art::animal_name(row.kind)), "deathsound")};

    animal.add_component<engine::AudioSource>();
    auto& body = animal.add_component<game::Hit_Body>();
    // Body and head both point back to the same animal, so a hit on either part leads to one root.
    body.RootObject = animal;
    auto& head = b.model.head->add_component<game::Hit_Head>();
    head.RootObject = animal;
    if (row.stag_head) b.model.head->name = place.name;

    // Has to come last: it reads the hit components added above and sets b.route, which the return
    // value then copies.
    row.behaviour(b);
    return {&animal, b.route};
}

}  // namespace content
