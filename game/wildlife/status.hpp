// Hit points and a ragdoll death: whatever the scene binds to ApplyDamage deals
// damage with a push, and when the hit points run out the living model gives
// way to a ragdoll copy that takes over its pose, its velocities and the push.
// The action camera is pointed at the ragdoll, which is removed 5 s later.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace engine {
class Transform;
}

namespace game {

class AS_ActionCamera;

class Status : public engine::Component {
public:
    std::vector<engine::Prefab> deadbody;     // the ragdoll variants; one is chosen at death
    std::string deadbodyRootName = "Root";    // the ragdoll part that takes the push and the camera
    std::vector<engine::ClipPtr> hitsound;    // scene data; nothing plays it
    int hp = 100;                             // hit points left
    glm::vec3 velositydamage{0.0f};           // the push of the last damage (newton-seconds)
    engine::Ref<engine::SceneObject> loadingText;  // scene data; nothing reads it
    engine::Ref<AS_ActionCamera> actioncam;   // the scene's action camera, looked up at death

    // Seconds of game time a ragdoll lies before it is removed.
    static constexpr float ragdoll_life = 5;

    // Deals `damage`; at 0 hit points or below, dies into a ragdoll chosen at random.
    void ApplyDamage(int damage, const glm::vec3& velosity);
    // The same, with the ragdoll chosen by the caller.
    void ApplyDamage(int damage, const glm::vec3& velosity, int deadIndex);
    // Replaces this object by ragdoll `index`; an index that names no ragdoll leaves it standing.
    void Dead(int index);
    // Copies the pose (and velocities) of the hierarchy under `src` onto the parts of `dst`
    // that bear the same names, level by level; the root part takes the push and the camera.
    void CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst);
    // Loads the practice range.
    void PlayGame();

private:
    void take_damage(int damage, const glm::vec3& velosity);
};

}  // namespace game
