// The base of the hit receivers: a component on a collider that a bullet's ray
// can strike. The bullet calls OnHit for every valid hit on that collider; the
// receivers record it where the animals look for it (nothing is sent to the
// animal), and play their hit sounds where the bullet struck.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace game {

class AS_Bullet;

class AS_BulletHiter : public engine::Component {
public:
    // Where the last bullet struck, relative to this object's position (the action camera aims
    // there); written by the bullet.
    glm::vec3 PositionFocusOffset{0.0f};
    engine::Prefab ParticleHit;                 // impact effect of this receiver; none when unset
    engine::Ref<engine::SceneObject> RootObject;  // the animal's root; this object unless the scene sets one
    std::vector<engine::ClipPtr> Sounds;        // hit sounds, one played at random per hit

    // Seconds of scaled game time a hit sound object lives.
    static constexpr float sound_life = 3.0f;

    void on_create() override;

    // A valid hit of `bullet` on this receiver's collider; the base does nothing.
    virtual void OnHit(const engine::RayHit& hit, AS_Bullet& bullet);
    // Plays one of Sounds at the world point `point`, from an object of its own ("SoundHit").
    void AddAudio(const glm::vec3& point);
};

}  // namespace game
