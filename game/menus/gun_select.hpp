// The weapon shop: pages through the seven rifles one at a time, each with its
// turning model, name and four figures; cash earned by hunting buys a rifle,
// and any owned rifle can be equipped for the next level. A short notice says
// when the cash does not reach a price. Back returns to the main menu.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace engine {
class SceneObject;
class SettingsStore;
}  // namespace engine

namespace game {

// One page of the shop: what it shows of its rifle, as the player reads it, and its price.
struct ShopRifle {
    std::string_view name;
    std::string_view zoom, power, stability;  // display only; the capacity comes from the rifle itself
    int price;                                // cash; 0 for the rifle every player owns
};

// Page n shows rifle n, the number the "Gun" key holds.
inline constexpr std::array<ShopRifle, 7> shop_rifles{{
    {"M 24 - Bolt Action", "2 x", "65", "10 m", 0},
    {"Dragunov 2015", "4 x", "65", "15 m", 4000},
    {"Magnum - Hunter's Edition", "6 x", "70", "25 m", 6000},
    {"Scar 35 MOD", "6 x", "85", "25 m", 8000},
    {"Scout SSG 07", "8 x", "100", "20 m", 10000},
    {"Badger - Hunter's Riffle", "10 x", "105", "35 m", 12000},
    {"AR 25 - Eliminator Edition", "12 x", "130", "50 m", 15000},
}};
inline constexpr int shop_pages = static_cast<int>(shop_rifles.size());

// The four figure lines of rifle `page` (1..7), top to bottom: zoom, power, capacity (the rounds
// one bolt cycle chambers in the field, "8 Bullet") and stability.
std::array<std::string, 4> shop_figures(int page);
// " $4000": the price label of rifle `page`.
std::string shop_price_label(int page);
// True when rifle `page` is the player's: rifle 1 always, the others when their key reads 1
// (any other value, 2 or -1 too, is not owned).
bool rifle_owned(const engine::SettingsStore& store, int page);

class Gun_Select : public engine::Component {
public:
    // The captions down the left of the figures, in the order of shop_figures.
    static constexpr std::array<std::string_view, 4> figure_captions{"Zoom : ", "Power : ", "Capacity : ",
                                                                       "Stability : "};
    // Seconds of scaled time between the back button's click and the load of the main menu.
    static constexpr float back_delay = 0.4f;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;
    glm::vec3 scalegui{1};  // the GUI scale of the current pass

    // The models on display: page n shows Gun n and hides the others; Gun8 never shows.
    engine::Ref<engine::SceneObject> Gun1, Gun2, Gun3, Gun4, Gun5, Gun6, Gun7, Gun8;

    // Buttons carry their caption in their style; labels show the text given them.
    engine::GuiStyle nextbtn, previousbtn, backbtn, cashstyle, lblstyle, Descriptionstyle, DescriptionTextstyle,
        equipStyle, equipedStyle, buyStyle1, priceStyle, closestyle;
    engine::TextureRef labelBG, DescriptionBG;
    // The not-enough-cash notice, a picture that carries its own message.
    engine::TextureRef notice;

    int no = 1;         // the page shown, 1..7
    int cash = 0;       // "Earnings", read at the start of every pass
    int money = 0;      // cash left after the last rifle bought
    bool coinbox = false;  // the not-enough-cash notice is up

    // Played on this object's audio source whatever the "FX" key says.
    engine::ClipPtr weaponEquipSound, buttonSound;

    // Repairs a "Gun" never set to rifle 1, hides the notice and opens page 1.
    void on_start() override;
    void on_gui(engine::Gui& gui) override;

    // The back button's way out: a click, the wait, the small busy indicator, the main menu.
    engine::Task leave();

private:
    void draw_frame(engine::Gui& gui);       // cash, backgrounds and captions: always drawn
    void draw_navigation(engine::Gui& gui);  // previous and next
    void draw_page(engine::Gui& gui);        // name, figures, the model on show
    void draw_purchase(engine::Gui& gui);    // equip, equipped, or price and buy
    void draw_notice(engine::Gui& gui);

    void show_model(int page);
    void buy();
    void play(const engine::ClipPtr& clip);
};

}  // namespace game
