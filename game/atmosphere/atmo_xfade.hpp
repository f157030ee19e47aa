// The gloom of a dense wood: while the player stands inside its trigger volume
// the sky, the sun and the fog fade towards their dark values, and towards the
// bright ones again once he leaves. Each fade is a continuation with its own
// progress t, which grows by frame time / fadeTime; every frame it moves each
// value the share t of its remaining way, so the change starts slowly and
// speeds up. A fade whose state the other one has taken over stops at its next
// test. While the game is paused t stands still, but the values keep moving by
// that share each frame, so a fade goes on during a pause.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/world/light.hpp"
#include "engine/world/material.hpp"

namespace game {

class AtmoXfade : public engine::Component {
public:
    enum class FadeState { FadeDark = 0, FadeBright = 1 };

    static constexpr glm::vec4 mid_grey{0.5f, 0.5f, 0.5f, 1};
    static constexpr glm::vec4 black{0, 0, 0, 1};

    std::shared_ptr<engine::Material> skyMat;  // its colour "_Tint" is faded
    glm::vec4 skyBright = mid_grey, skyDark = black;
    engine::Ref<engine::Light> dirLight;  // the sun
    glm::vec4 lightBright = mid_grey, lightDark = black;
    float minLightIntensity = 0.2f, maxLightIntensity = 0.85f;  // inside, outside
    float curIntensity = 0;  // the light's intensity seen at the last fade step
    bool useRenderFog = true;
    glm::vec4 fogBright = mid_grey, fogDark = black;
    float minFog = 0.004f, maxFog = 0.02f;  // fog density per metre outside, inside
    FadeState fadeState = FadeState::FadeBright;
    float fadeTime = 80;  // seconds of game time a fade takes at most

    // Colours component by component, alpha too, with t clamped to 0..1.
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
    // a + (b - a) * s with s = t² (3 - 2t), t clamped to 0..1: slow at both ends.
    static float SmoothStep(float a, float b, float t);

    // Sets the bright sky tint, light colour and fog colour (the scene gives intensity and density).
    void on_start() override;
    // A collider whose shared physics material is named "Player" starts the dark fade on entering
    // and the bright one on leaving; other colliders are ignored.
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    engine::Task FadeDark();
    engine::Task FadeBright();

private:
    // The values one fade heads for.
    struct Targets {
        glm::vec4 sky, light;
        float intensity;
        glm::vec4 fog;
        float fog_density;
    };
    // The one loop of both fades: runs while `fadeState` is `wanted` and the intensity has not
    // yet reached its end.
    engine::Task fade(FadeState wanted, Targets to);
    bool short_of(FadeState wanted) const;
    void step(const Targets& to, float t);
    static bool is_player(const engine::Collider& other);
};

}  // namespace game
