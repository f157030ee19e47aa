#include "game/player/aim_at.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world/camera.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/player/fps_controller.hpp"

namespace game {

namespace {

// The camera sits off the rig's pivot, so turning the rig moves it a little: a few rounds of
// correction bring the line of sight onto the point well within a hundredth of a degree.
constexpr int aim_rounds = 4;

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The first collider on `root` or below it (depth first) whose object carries a `Marker` receiver.
template <class Marker>
engine::Collider* marked_collider(engine::SceneObject& root) {
    if (root.get_component<Marker>())
        if (auto* collider = root.get_component<engine::Collider>()) return collider;
    for (engine::Transform* child : root.transform().children())
        if (engine::Collider* found = marked_collider<Marker>(child->object())) return found;
    return nullptr;
}

// Yaw and pitch (degrees) of a direction given in the look's own frame: yaw turns +z toward +x,
// a positive pitch looks up.
glm::vec2 angles_of(const glm::vec3& d) {
    const glm::vec3 n = glm::normalize(d);
    return {glm::degrees(std::atan2(n.x, n.z)), glm::degrees(std::asin(std::clamp(n.y, -1.0f, 1.0f)))};
}

float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

engine::Camera* view_camera(FPSController& look) {
    if (look.FPSCamera) return look.FPSCamera.get();
    for (engine::Transform* child : look.transform().children())
        if (auto* camera = child->object().get_component_in_children<engine::Camera>()) return camera;
    return nullptr;
}

// The collider to aim at among the active objects named `name`: the first whose subtree holds
// the receiver asked for, else (for a body shot) the first collider under the first of them.
// An animal's head and body objects may share its name, so every one of them is looked under.
engine::Collider* aim_collider(const engine::Scene& scene, std::string_view name, bool head) {
    engine::SceneObject* first = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || o->name != name || !o->active_in_hierarchy()) continue;
        if (!first) first = o.get();
        if (engine::Collider* c = head ? marked_collider<Hit_Head>(*o) : marked_collider<Hit_Body>(*o)) return c;
    }
    // A body shot at something that is no animal (a board, a wall) aims at its first collider.
    return first && !head ? marked_collider<engine::Collider>(*first) : nullptr;
}

}  // namespace

std::string aim_at(engine::Runtime& runtime, std::string_view name, bool head) {
    engine::Scene& scene = runtime.scene();
    if (!scene.find(name)) return "no object named " + in_quotes(name);
    if (!scene.find_component<FPSController>()) return "no player look controller in scene " + in_quotes(scene.name());
    engine::Collider* collider = aim_collider(scene, name, head);
    if (!collider) return in_quotes(name) + " has no " + (head ? "head" : "body") + " collider";
    return aim_at_point(runtime, collider_centre(*collider));
}

std::string aim_at_point(engine::Runtime& runtime, const glm::vec3& point) {
    engine::Scene& scene = runtime.scene();
    FPSController* look = scene.find_component<FPSController>();
    if (!look) return "no player look controller in scene " + in_quotes(scene.name());
    engine::Camera* camera = view_camera(*look);
    if (!camera) return "the look controller on " + in_quotes(look->object().name) + " has no view camera";

    const engine::Transform* parent = look->transform().parent();
    const glm::quat frame = (parent ? parent->rotation() : glm::quat(1, 0, 0, 0)) * look->originalRotation;
    const glm::quat to_frame = glm::inverse(frame);
    for (int round = 0; round < aim_rounds; ++round) {
        const engine::Transform& eye = camera->transform();
        const glm::vec2 wanted = angles_of(to_frame * (point - eye.position()));
        const glm::vec2 seen = angles_of(to_frame * eye.forward());
        look->set_look(wrapped(look->rotationX + wanted.x - seen.x), look->rotationY + wanted.y - seen.y);
    }
    return {};
}

glm::vec3 collider_centre(const engine::Collider& collider) {
    return collider.object().transform().transform_point(collider.centre());
}

}  // namespace game
