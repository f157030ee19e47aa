// "TestRange": a flat field with the level base and nothing to hunt, where tests
// and scripts drive the whole road of a level.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_test_range(engine::Scene& scene);

}  // namespace content
