#include "engine/world/render_settings.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"


namespace engine {

namespace {

// Holds the settings and puts them back to the defaults before the next scene is built.
class RenderSettingsKeeper : public System {
public:
    RenderSettings settings;
    void scene_unloading(Scene&) override { settings = RenderSettings{}; }
};

}  // namespace

float RenderSettings::fog_visibility(float distance) const {
    if (!fog) return 1.0f;
    const float thickness = fog_density * distance;
    const float visibility = std::exp(-thickness * thickness);
    return std::isfinite(visibility) ? visibility : 1.0f;
}

RenderSettings& RenderSettings::of(Runtime& runtime) { return runtime.system<RenderSettingsKeeper>().settings; }

}  // namespace engine
