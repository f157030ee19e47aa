// The first scene of the build: the title picture over the whole screen and the
// splash that moves on to the main menu.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_splash(engine::Scene& scene);

}  // namespace content
