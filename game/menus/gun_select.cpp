/*
 * Runs the shop as an immediate-mode GUI: on_gui rebuilds the screen in every pass from the page
 * number, the notice flag and the settings store, and acts on a button as soon as it reports a
 * press. draw_frame must come first, because it reads the cash that buy compares with the price.
 * Navigation precedes the page and purchase parts, so a page change shows in the same pass.
 * Ownership, cash and the equipped rifle live in the store.
 */
#include "game/menus/gun_select.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/player/shots_per_bolt.hpp"
#include "game/state/progress_keys.hpp"
#include "game/state/scene_flow.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

// Pages count from 1 and the table from 0, so page 2 reads entry 1, the 4000 rifle. The index is
// unchecked: page must be 1 to 7.
const ShopRifle& rifle_of(int page) { return shop_rifles[static_cast<std::size_t>(page - 1)]; }

}  // namespace

// Element k must match figure_captions[k], since draw_page and draw_frame put row k at the same
// height: capacity, k = 2, sits at 384 - 20 + 80 = 444.
std::array<std::string, 4> shop_figures(int page) {
    const ShopRifle& rifle = rifle_of(page);
    const std::string capacity = std::to_string(shots_per_bolt(page).value()) + " Bullet";
    return {std::string(rifle.zoom), std::string(rifle.power), capacity, std::string(rifle.stability)};
}

std::string shop_price_label(int page) { return " $" + std::to_string(rifle_of(page).price); }

bool rifle_owned(const engine::SettingsStore& store, int page) {
    // A rifle with no ownership key counts as owned, and that test comes first so the store is not
    // asked for an empty key.
    const std::string_view key = owned_rifle_key(page);
    return key.empty() || store.get(key) == 1;
}

void Gun_Select::on_start() {
    engine::SettingsStore& store = runtime().store();
    if (store.get(keys::Gun) == 0) store.set(keys::Gun, 1);
    coinbox = false;
    no = 1;
}

void Gun_Select::on_gui(engine::Gui& gui) {
    const engine::CanvasScope canvas(gui, originalWidth, originalHeight);
    scalegui = canvas.scale();
    draw_frame(gui);
    // While the notice is up the pass ends here, so the page, buy and back buttons are neither
    // drawn nor pressable.
    if (coinbox) {
        draw_notice(gui);
        return;
    }
    draw_navigation(gui);
    draw_page(gui);
    draw_purchase(gui);
    const float H = originalHeight;
    if (gui.button({10, H - 80, 200, 65}, backbtn)) start(leave());
}

void Gun_Select::draw_frame(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    cash = runtime().store().get(keys::Earnings);
    gui.label({W - 140, 140, 158, 36}, std::to_string(cash), cashstyle);
    gui.draw_texture({W / 2 - 250, H / 2 - 150, 500, 90}, labelBG);
    gui.draw_texture({W / 2 - 410, H / 2 - 30, 230, 200}, DescriptionBG);
    for (std::size_t k = 0; k < figure_captions.size(); ++k)
        gui.label({W / 2 - 400, H / 2 - 20 + 40.0f * static_cast<float>(k), 100, 50}, figure_captions[k],
                  Descriptionstyle);
}

void Gun_Select::draw_navigation(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    // Leaving out the button at either end keeps the page within 1..7, which rifle_of relies on.
    if (no != 1 && gui.button({25, H / 2, 53, 71}, previousbtn)) {
        play(buttonSound);
        --no;
    }
    // Asked after the previous button, so a press that just left page 7 brings the next one back.
    if (no != shop_pages && gui.button({W - 80, H / 2, 53, 71}, nextbtn)) {
        play(buttonSound);
        ++no;
    }
}

void Gun_Select::draw_page(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gui.label({W / 2 - 75, H / 2 - 138, 150, 100}, rifle_of(no).name, lblstyle);
    const std::array<std::string, 4> figures = shop_figures(no);
    for (std::size_t k = 0; k < figures.size(); ++k)
        gui.label({W / 2 - 290, H / 2 - 20 + 40.0f * static_cast<float>(k), 100, 50}, figures[k],
                  DescriptionTextstyle);
    show_model(no);
}

void Gun_Select::draw_purchase(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    engine::SettingsStore& store = runtime().store();
    if (rifle_owned(store, no)) {
        const engine::Rect place{W / 2 - 100, H - 150, 192, 68};
        if (store.get(keys::Gun) == no) {
            gui.button(place, equipedStyle);  // inert: this rifle is already in the player's hands
        } else if (gui.button(place, equipStyle)) {
            store.set(keys::Gun, no);
            play(weaponEquipSound);
        }
        // An owned rifle ends here, so buy cannot charge for it again.
        return;
    }
    gui.label({W / 2 - 100, H - 155, 192, 68}, shop_price_label(no), priceStyle);
    if (gui.button({W - 280, H - 80, 192, 68}, buyStyle1)) {
        play(buttonSound);
        buy();
    }
}

void Gun_Select::buy() {
    const int price = rifle_of(no).price;
    // Cash equal to the price is enough: 4000 buys the 4000 rifle and leaves 0. With less, nothing
    // is written and the notice takes over from the next pass.
    if (cash < price) {
        coinbox = true;
        return;
    }
    // The cash field keeps the old amount until draw_frame reads the store again in the next pass.
    money = cash - price;
    // Cash and ownership in one save: a crash between two writes would take the cash and leave
    // the rifle in the shop. Buying never equips.
    runtime().store().set_together({{keys::Earnings, money}, {owned_rifle_key(no), 1}});
}

void Gun_Select::draw_notice(engine::Gui& gui) {
    const float W = originalWidth, H = originalHeight;
    gui.draw_texture({W / 2 - 275, H / 2 - 162, 550, 324}, notice);
    if (gui.button({W / 2 + 230, H / 2 - 190, 80, 80}, closestyle)) {
        play(buttonSound);
        coinbox = false;
    }
}

void Gun_Select::show_model(int page) {
    const std::array<engine::Ref<engine::SceneObject>*, 8> models{&Gun1, &Gun2, &Gun3, &Gun4,
                                                                  &Gun5, &Gun6, &Gun7, &Gun8};
    // Slot i belongs to page i + 1, so page 3 switches on only slot 2, Gun3; an unset reference is
    // skipped.
    for (std::size_t i = 0; i < models.size(); ++i)
        if (engine::SceneObject* model = models[i]->get()) model->set_active(static_cast<int>(i) + 1 == page);
}

engine::Task Gun_Select::leave() {
    play(buttonSound);
    co_await engine::seconds(back_delay);
    load_with_busy_indicator(runtime(), scenes::Newmenu, engine::BusyStyle::small);
}

void Gun_Select::play(const engine::ClipPtr& clip) {
    if (!clip) return;
    if (auto* source = object().get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

}  // namespace game
