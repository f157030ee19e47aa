#include "game/wildlife/quarry.hpp"

#include "engine/core/scene_object.hpp"
#include "game/wildlife/animal_rules.hpp"
#include "game/wildlife/birds.hpp"
#include "game/wildlife/chasers.hpp"

namespace game {

namespace {

// Hit birds fall before they lie still and take the dead tag: they are down from the hit on.
bool falling(const engine::SceneObject& o) {
    if (const auto* bird = o.get_component<WaypointBird>()) return bird->death;
    if (const auto* bird = o.get_component<PathBird>()) return bird->death;
    return false;
}

}  // namespace

bool is_living_quarry(const engine::SceneObject& part) {
    for (const engine::Transform* t = &part.transform(); t; t = t->parent()) {
        const engine::SceneObject& o = t->object();
        if (o.tag == dead_tag || falling(o) || o.get_component<BearEnemy>())
            return false;
    }
    return true;
}

}  // namespace game
