/*
 * Moves the sky tint, sunlight and fog between a bright and a dark set of values as the player
 * enters and leaves a trigger volume. The trigger handlers write fadeState and start a coroutine;
 * both coroutines share one loop, fade, which calls step once a frame. step reads the present
 * values back from the material, the light and the render settings, so a fade that takes over
 * midway carries on from where the other stopped. curIntensity is the shared measure that decides
 * when a loop ends.
 */
#include "game/atmosphere/atmo_xfade.hpp"

#include <algorithm>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world/render_settings.hpp"

namespace game {

namespace {

constexpr const char* tint = "_Tint";
constexpr std::string_view player_material = "Player";
// Where a fade's t starts: just above 0, so the first step already moves a little.
constexpr float first_t = 0.00001f;

}  // namespace

glm::vec4 AtmoXfade::Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}

float AtmoXfade::SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);
    return a + (b - a) * s;
}

void AtmoXfade::on_start() {
    const auto missing = [&](const char* field, const char* what) {
        runtime().log.write("AtmoXfade on \"" + object().name + "\": " + field + " is not set; " + what +
                            " is left out of its fades");
    };
    if (skyMat) skyMat->colors.set(tint, skyBright);
    else missing("skyMat", "the sky");
    if (engine::Light* light = dirLight.get()) light->color = lightBright;
    else missing("dirLight", "the sun");
    engine::RenderSettings& settings = engine::RenderSettings::of(runtime());
    settings.fog = useRenderFog;
    if (useRenderFog) settings.fog_color = fogBright;
    // Needed before the first fade: left at 0, the dark fade's test 0 > 0.2 would fail and its
    // loop would never take a step.
    curIntensity = maxLightIntensity;
    // Written as a negation so that a NaN fadeTime is reported too.
    if (!(fadeTime > 0))
        runtime().log.write("AtmoXfade on \"" + object().name + "\": fadeTime " + std::to_string(fadeTime) +
                            " is not above 0; its fades jump to their ends");
}

bool AtmoXfade::is_player(const engine::Collider& other) {
    return other.material() && other.material()->name == player_material;
}

void AtmoXfade::on_trigger_enter(engine::Collider& other) {
    if (!is_player(other)) return;
    // Set before the coroutine starts, because fade tests it ahead of its first step; the same
    // write makes a running bright fade stop.
    fadeState = FadeState::FadeDark;
    start(FadeDark());
}

void AtmoXfade::on_trigger_exit(engine::Collider& other) {
    if (!is_player(other)) return;
    fadeState = FadeState::FadeBright;
    start(FadeBright());
}

engine::Task AtmoXfade::FadeDark() {
    // The order is that of Targets. Dark pairs the lowest light with the highest fog density;
    // FadeBright pairs them the other way round.
    return fade(FadeState::FadeDark, {skyDark, lightDark, minLightIntensity, fogDark, maxFog});
}

engine::Task AtmoXfade::FadeBright() {
    return fade(FadeState::FadeBright, {skyBright, lightBright, maxLightIntensity, fogBright, minFog});
}

bool AtmoXfade::short_of(FadeState wanted) const {
    return wanted == FadeState::FadeDark ? curIntensity > minLightIntensity : curIntensity < maxLightIntensity;
}

// The targets are taken by value: the coroutine outlives the call that made it, so a reference to
// the caller's temporary would dangle after the first wait.
engine::Task AtmoXfade::fade(FadeState wanted, Targets to) {
    float t = first_t;
    while (fadeState == wanted && short_of(wanted)) {
        step(to, t);
        co_await engine::next_frame();
        // Scaled frame time: t stands still while paused, and a bad fadeTime ends the fade at once.
        t = fadeTime > 0 ? t + runtime().time.delta_time / fadeTime : 1.0f;
    }
}

void AtmoXfade::step(const Targets& to, float t) {
    if (skyMat) skyMat->colors.set(tint, Lerp(skyMat->colors.get(tint), to.sky, t));
    // curIntensity is read before the step changes the light, so the loop ends at a later test.
    if (engine::Light* light = dirLight.get()) {
        light->color = Lerp(light->color, to.light, t);
        curIntensity = light->intensity;
        light->intensity = SmoothStep(curIntensity, to.intensity, t);
    } else {
        curIntensity = SmoothStep(curIntensity, to.intensity, t);  // no sun: the fade still ends
    }
    if (!useRenderFog) return;
    engine::RenderSettings& settings = engine::RenderSettings::of(runtime());
    settings.fog_color = Lerp(settings.fog_color, to.fog, t);
    settings.fog_density = SmoothStep(settings.fog_density, to.fog_density, t);
}

}  // namespace game
