/*
 * Returns a recipe that adds a styled ScreenText to the object it is run on; nothing is made
 * before that.
 */
#include "content/prefabs/death_label.hpp"

#include "content/prefabs/plain_assets.hpp"
#include "engine/core/scene_object.hpp"
#include "game/wildlife/screen_text.hpp"

namespace content {

namespace {
// Opacity 0.45 lets the scene show through behind the text.
constexpr engine::Color shade{0, 0, 0, 0.45f};
constexpr engine::Color gold{1.0f, 0.85f, 0.3f, 1};
constexpr int font_size = 26;  // pixels at a GUI scale of 1
}  // namespace

engine::Prefab death_label() {
    return [](engine::SceneObject& root) {
        root.add_component<game::ScreenText>().style = plain_style("labelobject", "", shade, gold, font_size);
    };
}

}  // namespace content
