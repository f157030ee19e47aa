/*
 * Drives the engine runtime by hand for tests: a scene is built first, then injected input waits
 * for the next stepped frame to act on it.
 */
#include "tests/support/world_fixture.hpp"

namespace test_support {

World::World() = default;

void World::build(const std::function<void(engine::Scene&)>& builder, const std::string& name) {
    // A name already registered keeps its first builder; a later call with another builder reloads
    // the old scene.
    if (!runtime.registry.find(name)) runtime.registry.add(name, builder);
    runtime.load_scene_now(name);
}

void World::step(int frames) {
    for (int i = 0; i < frames; ++i) runtime.frame(frame_time);
}

void World::run_for(float seconds) {
    const float end = runtime.time.unscaled_time + seconds - 1e-6f;
    while (runtime.time.unscaled_time < end) step();
}

void World::touch_down(int id, glm::vec2 top_left) { runtime.input.inject_touch_began(id, to_touch(top_left)); }
void World::touch_move(int id, glm::vec2 top_left) { runtime.input.inject_touch_moved(id, to_touch(top_left)); }
void World::touch_up(int id) { runtime.input.inject_touch_ended(id); }

void World::tap(glm::vec2 top_left) {
    touch_down(99, top_left);
    // The press gets a frame of its own before the release is injected.
    step();
    touch_up(99);
    step();
}

void World::key(engine::Key k) { runtime.input.inject_key(k); }

const engine::DrawCommand* World::drawn(std::string_view name) const {
    for (const auto& d : draw_list())
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace test_support
