// The pieces of atmosphere and capture a scene builder adds: the screenshot key
// of the first menu scene and the lapping of a lake's water.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The capture key (K, F12): an object "ScreenShot" that stays through every later load. A scene
// loaded again brings a second one, which sees the first and removes itself.
void add_screenshot_key(engine::Scene& scene);

// The ambient water loop on `water` (the lake's surface), heard everywhere in the scene while
// sound effects are on.
void add_water_sound(engine::SceneObject& water);

}  // namespace content
