// The first scene of the build: the title picture over the whole screen and the
// splash that moves on to the main menu.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_splash(engine::Scene& scene);
// Paints the splash's picture into the shared picture cache, where build_splash finds it.
// Safe on any thread: the window run has it painted while the window opens, which takes
// about as long, so the first frame comes sooner.
void paint_splash_picture();

}  // namespace content
