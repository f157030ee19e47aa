// Inside the animal builders: the numbered parts every animal rig uses, their
// names, and the two body plans (four-legged animals and birds).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/animal.hpp"
#include "content/art/art_object.hpp"
#include "content/art/rig.hpp"

namespace content::art {

enum class Joint : std::size_t {
    body, neck, head, jaw, ear_left, ear_right, tail,
    front_left_upper, front_left_lower, front_right_upper, front_right_lower,
    hind_left_upper, hind_left_lower, hind_right_upper, hind_right_lower,
    wing_left, wing_left_tip, wing_right, wing_right_tip, foot_left, foot_right,
    count
};
static_assert(static_cast<std::size_t>(Joint::count) <= max_rig_parts);

// The object name of each part ("legFrontLeftUpper").
std::string_view joint_name(Joint joint);

inline PartMotion& joint(Pose& pose, Joint j) { return pose[static_cast<std::size_t>(j)]; }
// True when the rig sets part `j` from this pose.
inline bool wants(const Pose& pose, Joint j) { return pose.wants(static_cast<std::size_t>(j)); }

// The cache key of one of a kind's meshes ("animal/stag/torso") and a seed for its speckle.
std::string mesh_key(AnimalKind kind, std::string_view part);
std::uint32_t mesh_seed(AnimalKind kind, std::string_view part);

// A box collider of `size` at `centre` on `object` (the body on the model, the head on its part).
engine::BoxCollider& add_box_collider(engine::SceneObject& object, const glm::vec3& size, const glm::vec3& centre);

// Makes the named part `j` below `parent` and binds it into `rig`.
engine::SceneObject& add_joint(Rig& rig, Joint j, engine::SceneObject& parent, MeshPtr mesh,
                               const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));

// Builders of the two body plans; each fills in everything of the model but `root`.
bool is_bird(AnimalKind kind);
void build_quadruped(AnimalKind kind, engine::SceneObject& model, AnimalModel& out);
void build_bird(AnimalKind kind, engine::SceneObject& model, AnimalModel& out);
std::vector<std::string_view> quadruped_clip_names(AnimalKind kind);
std::vector<std::string_view> bird_clip_names(AnimalKind kind);

}  // namespace content::art
