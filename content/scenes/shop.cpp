#include <string>

#include "content/art/art_object.hpp"
#include "content/art/gui_skin.hpp"
#include "content/art/gui_textures.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/rifle.hpp"
#include "content/art/sky.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/menu_music.hpp"
#include "content/scenes/economy_menus.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/light.hpp"
#include "engine/world/render_settings.hpp"
#include "game/menus/gun_select.hpp"
#include "game/player/weapon_rotation.hpp"

namespace content {

namespace {

using art::gui_style;
using art::gui_texture;

// Where the rifle on show turns: right of the figures, below the name (metres).
constexpr glm::vec3 turntable_position{0.26f, -0.1f, 0};
// A rifle's origin is at its trigger; its middle lies this far along the barrel (metres).
constexpr float rifle_middle = 0.15f;
// The stand's top sits below the rifles, clear of the longest bipod (metres).
constexpr float stand_top = -0.4f, stand_radius = 0.42f, stand_height = 0.05f;
constexpr glm::vec3 camera_position{0, 0.22f, -2.8f}, camera_target{0, 0.0f, 0};
constexpr float camera_field_of_view = 40;  // degrees

// Gun1..Gun7 are the seven rifles, each turning about its own middle; Gun8 is an empty stand-in
// that never shows.
void add_models(engine::Scene& scene, game::Gun_Select& shop) {
    const std::array<engine::Ref<engine::SceneObject>*, 8> fields{&shop.Gun1, &shop.Gun2, &shop.Gun3, &shop.Gun4,
                                                                  &shop.Gun5, &shop.Gun6, &shop.Gun7, &shop.Gun8};
    for (int n = 1; n <= static_cast<int>(fields.size()); ++n) {
        engine::SceneObject& turntable = scene.create("Gun" + std::to_string(n));
        turntable.transform().set_position(turntable_position);
        // Broadside to the camera at the start, barrel to the right.
        turntable.transform().set_euler_angles({0, 90, 0});
        *fields[static_cast<std::size_t>(n - 1)] = turntable;
        if (n > art::rifle_count) continue;
        turntable.add_component<game::Weapon_Rotation>();
        engine::SceneObject& model = scene.create("Gun" + std::to_string(n) + " model", &turntable);
        model.transform().set_local_position({0, 0, -rifle_middle});
        art::build_rifle(n, model);
    }
}

// A round display stand of dark wood under the rifle on show.
void add_stand(engine::Scene& scene) {
    engine::SceneObject& stand = scene.create("Stand");
    stand.transform().set_position({turntable_position.x, stand_top, turntable_position.z});
    art::MeshBuilder wood("stand", 7);
    wood.paint({0.30f, 0.20f, 0.12f});
    wood.tube(stand_radius, stand_radius, stand_height, 32, art::at({0, 0, 0}, {90, 0, 0}));
    wood.paint({0.18f, 0.12f, 0.08f});
    wood.tube(stand_radius * 1.08f, stand_radius * 1.08f, stand_height, 32, art::at({0, -stand_height, 0}, {90, 0, 0}));
    art::show_mesh(stand, wood.share());
}

void set_looks(game::Gun_Select& shop) {
    shop.nextbtn = gui_style("nextbtn");
    shop.previousbtn = gui_style("previousbtn");
    shop.backbtn = gui_style("backbtn");
    shop.cashstyle = gui_style("cashstyle");
    shop.lblstyle = gui_style("lblstyle");
    shop.Descriptionstyle = gui_style("Descriptionstyle");
    shop.DescriptionTextstyle = gui_style("DescriptionTextstyle");
    shop.equipStyle = gui_style("equipStyle");
    shop.equipedStyle = gui_style("equipedStyle");
    shop.buyStyle1 = gui_style("buyStyle1");
    shop.priceStyle = gui_style("priceStyle");
    shop.closestyle = gui_style("closestyle");
    shop.labelBG = gui_texture("labelBG");
    shop.DescriptionBG = gui_texture("DescriptionBG");
    shop.notice = gui_texture("notice");
}

}  // namespace

void build_shop(engine::Scene& scene) {
    engine::SceneObject& sun = scene.create("Directional Light");
    auto& light = sun.add_component<engine::Light>();
    apply_sky(art::day_sky(), engine::RenderSettings::of(scene.runtime()), &light);
    sun.transform().set_euler_angles({35, 30, 0});

    engine::SceneObject& camera = scene.create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().set_position(camera_position);
    camera.transform().look_at(camera_target);
    camera.add_component<engine::Camera>().field_of_view = camera_field_of_view;
    camera.add_component<engine::AudioListener>();

    engine::SceneObject& shop_object = scene.create("Gun_Select");
    shop_object.add_component<engine::AudioSource>();
    auto& shop = shop_object.add_component<game::Gun_Select>();
    set_looks(shop);
    shop.weaponEquipSound = art::sound("boltEnd", "weaponEquipSound");
    shop.buttonSound = art::sound("click", "buttonSound");
    add_models(scene, shop);
    add_stand(scene);
    add_menu_music(scene);
}

}  // namespace content
