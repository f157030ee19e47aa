#include "content/scenes/main_menu.hpp"

#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/house_ads.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/atmosphere.hpp"
#include "content/prefabs/menu_backdrop.hpp"
#include "content/prefabs/menu_music.hpp"
#include "content/prefabs/monetization.hpp"
#include "content/prefabs/settings_panel.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/gui/screen_picture.hpp"
#include "game/menus/menu_script.hpp"
#include "game/menus/texture_buttons.hpp"
#include "game/state/loading_image.hpp"

namespace content {

namespace {

using art::gui_style;
using art::gui_texture;

constexpr glm::vec2 canvas{1024, 768};

// The texture buttons keep to the left column and the top right corner, clear of the logo
// (top middle), the free-coins button (bottom left), the sliding buttons (bottom right) and the
// exit dialogue (middle), and below the promotions' banner strip along the top (at most about
// 70 canvas units high).
constexpr float column_width = 210, button_height = 72, margin = 16, row_step = 86, banner_clearance = 80;
constexpr float right_column = canvas.x - margin - column_width;
constexpr engine::Rect row(float x, int n) {
    return {x, banner_clearance + margin + row_step * static_cast<float>(n), column_width, button_height};
}

template <class Button>
game::TextureButton& add_button(engine::SceneObject& object) {
    return object.add_component<Button>();
}

// Where a texture button stands on the design canvas, what its picture reads, and its kind;
// its object bears its class's name.
struct TextureButtonPlace {
    std::string_view object;
    std::string_view caption;
    engine::Rect canvas;
    game::TextureButton& (*add)(engine::SceneObject&);
};
constexpr std::array<TextureButtonPlace, 7> places{{
    {"PlayButton", "CHOOSE QUARRY", row(margin, 0), add_button<game::PlayButton>},
    {"CampaignButton", "CAMPAIGN", row(margin, 1), add_button<game::CampaignButton>},
    {"WeaponButton", "SHOP", row(margin, 2), add_button<game::WeaponButton>},
    {"SettingButton", "SETTINGS", row(margin, 3), add_button<game::SettingButton>},
    {"RateButton", "RATE", row(right_column, 0), add_button<game::RateButton>},
    {"MoreButton", "MORE GAMES", row(right_column, 1), add_button<game::MoreButton>},
    {"PracticeButton", "PRACTICE", row(right_column, 2), add_button<game::PracticeButton>},
}};

// Canvas units (origin top left) to screen pixels with the origin at the lower left.
void add_menu_script(engine::Scene& scene) {
    engine::SceneObject& object = scene.create("MenuScript");
    object.add_component<engine::AudioSource>();
    auto& menu = object.add_component<game::MenuScript>();
    menu.btnaudio = art::sound("click", "btnaudio");
    menu.playstyle = gui_style("playstyle");
    menu.ratestyle = gui_style("ratestyle");
    menu.morestyle = gui_style("morestyle");
    menu.freecoins = gui_style("freecoins");
    menu.yesstyle = gui_style("yesstyle");
    menu.nostyle = gui_style("nostyle");
    menu.logo = gui_texture("logo");
    menu.exitbg = gui_texture("exitbg");
}

void add_texture_buttons(engine::Scene& scene) {
    const glm::vec2 screen = scene.runtime().screen_size;
    for (const TextureButtonPlace& place : places) {
        engine::SceneObject& object = scene.create(std::string(place.object));
        object.add_component<engine::ScreenPicture>().place_on_canvas(place.canvas, canvas, screen);
        object.add_component<engine::AudioSource>();
        game::TextureButton& button = place.add(object);
        std::tie(button.normalTexture, button.hoverTexture) = art::texture_button_pictures(place.caption);
        button.btnClick = art::sound("click", "btnClick");
    }
}

// LOADING... in the middle of the screen, shown once a texture button leaves for its menu.
void add_loading_picture(engine::Scene& scene) {
    constexpr engine::Rect middle{canvas.x / 2 - 256, canvas.y / 2 - 128, 512, 256};
    engine::SceneObject& object = scene.create("LoadingImage");
    auto& picture = object.add_component<engine::ScreenPicture>();
    picture.place_on_canvas(middle, canvas, scene.runtime().screen_size);
    picture.texture = gui_texture("LoadingImage");
    picture.over_gui = true;
    object.add_component<game::LoadingImage>();
}

}  // namespace

void build_main_menu(engine::Scene& scene) {
    add_menu_backdrop(scene);
    add_menu_script(scene);
    add_texture_buttons(scene);
    add_loading_picture(scene);
    add_menu_music(scene);
    // The first scene the splash loads: the advertising component starts here and stays.
    add_monetization(scene);
    add_screenshot_key(scene);  // the splash loads this scene first; the key stays from here on
    add_settings_panel(scene);  // last, so it draws over the menu
}

void prepare_main_menu_art() {
    art::house_ad_creatives();
    art::sound("menu_theme");
    for (const TextureButtonPlace& place : places) art::texture_button_pictures(place.caption);
    for (const char* picture : {"logo", "exitbg", "LoadingImage", "settingsbg"}) gui_texture(picture);
}

}  // namespace content
