// The first scene of the build: a plain picture and the splash that moves on
// to the main menu.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_splash(engine::Scene& scene);

}  // namespace content
