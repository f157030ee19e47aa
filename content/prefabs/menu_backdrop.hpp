// The live landscape behind the menus: a meadow ringed by woods, with a pond,
// a few animals grazing at its middle under an evening sky, and the camera
// that slowly circles them. Kept cheap: a coarse ground and a few dozen trees.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void add_menu_backdrop(engine::Scene& scene);

}  // namespace content
