// The interface's pictures, painted in code in the skin's colours: panels,
// title plates, icons, map backdrops, the touch buttons and the rifle's sights.
// Each is named for the component field it is bound to, so the draw list says
// what was drawn; each is made on first use and shared after.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/texture.hpp"

namespace content::art {

// One picture of the table.
struct TextureEntry {
    std::string name;   // the field it is bound to ("upgradeweapongtexture", "CrosshairZoom")
    std::string what;   // what it shows
    int width, height;  // pixels
};

// Every picture bound to a field of one meaning, in table order.
const std::vector<TextureEntry>& gui_texture_table();
// The picture named `name`; null (and one line on stderr) for a name the table lacks.
engine::TextureRef gui_texture(std::string_view name);

enum class TouchButton { fire, zoom };
// The two pictures of an on-screen touch button, up and pressed, named for the
// array they fill: "btn_Textures[0]" and "btn_Textures[1]".
std::array<engine::TextureRef, 2> touch_button_pictures(TouchButton button);

// A menu's texture button reading `caption`: "normalTexture" and the brighter "hoverTexture".
std::pair<engine::TextureRef, engine::TextureRef> texture_button_pictures(std::string_view caption);

// The simple level page's eight open-level pictures, "level[0]" to "level[7]", showing 1 to 8.
std::vector<engine::TextureRef> level_pictures();

// The scope overlay ("CrosshairZoom") for a screen `screen_aspect` wide per unit of
// height; the table's is for a 16:9 screen.
engine::TextureRef scope_overlay(float screen_aspect);

// A panel `width` × `height` reading `text`, named `name`: a title bound to a field that
// reads differently in different menus ("vormel").
engine::TextureRef title_plate(std::string name, std::string_view text, int width, int height);

}  // namespace content::art
