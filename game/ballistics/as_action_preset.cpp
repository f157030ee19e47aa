#include "game/ballistics/as_action_preset.hpp"

#include "engine/core/scene.hpp"
#include "game/ballistics/as_action_camera.hpp"

namespace game {

void AS_ActionPreset::Initialize() { ActionCam = AS_ActionCamera::find(scene()); }

void AS_ActionPreset::Shoot(engine::SceneObject&) {}
void AS_ActionPreset::FirstDetected(engine::SceneObject&, engine::SceneObject&, AS_BulletHiter&) {}
void AS_ActionPreset::TargetDetected(engine::SceneObject&, engine::SceneObject&, AS_BulletHiter&) {}
void AS_ActionPreset::TargetHited(engine::SceneObject&, engine::SceneObject&, AS_BulletHiter&) {}
void AS_ActionPreset::OnBulletDestroy() {}

}  // namespace game
