// The seven rifles of the shop, in its order: from a plain wooden hunting rifle
// to a heavy long-range one. Each is a hierarchy of named parts with the four
// clips of the firing cycle ("Idle", "Shoot", "Bolt", "Reload"), a muzzle point
// and the case ejection point.
//
// Layout (barrel along +z, origin at the trigger, bore 2 cm above it; metres):
//   root                Animation (the rifle's own component goes here too)
//     weapon            the kick of the recoil moves everything below
//       stock, receiver, scope, magazine, bipod (some rifles)
//       barrel / muzzle       the muzzle point sits at the end of the barrel, +z out
//       bolt                  turns up and slides back on the bore axis
//       ShellSpawn            the ejection port; its +x (right) is the ejection direction
#pragma once

namespace engine {
class Animation;
class SceneObject;
}  // namespace engine

namespace content::art {

inline constexpr int rifle_count = 7;

struct RifleModel {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* weapon = nullptr;
    engine::SceneObject* stock = nullptr;
    engine::SceneObject* barrel = nullptr;
    engine::SceneObject* scope = nullptr;
    engine::SceneObject* bolt = nullptr;
    engine::SceneObject* magazine = nullptr;
    engine::SceneObject* muzzle = nullptr;
    engine::SceneObject* shell_spawn = nullptr;
    engine::Animation* animation = nullptr;
};

// Builds rifle `number` (1 to rifle_count, the shop's order) on `root`; a number out of range
// is logged and builds the nearest one.
RifleModel build_rifle(int number, engine::SceneObject& root);

}  // namespace content::art
