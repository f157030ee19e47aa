// The simple level page: eight level pictures on two pages of four, open up to
// the highest level reached ("LastLevel"), a next-page button, a home button
// to the main menu, and the back key to quit.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace game {

class levelselect : public engine::Component {
public:
    static constexpr int levels_per_page = 4;
    static constexpr int page_count = 2;

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;

    engine::TextureRef bg;
    // Pictures of the open level buttons, levels 1 to 8 (at least eight entries).
    std::vector<engine::TextureRef> level;
    engine::TextureRef locked;
    engine::GuiStyle SelectLevelStyle, homestyle, NextButton;

    int levels = 1;  // open levels, from "LastLevel"
    int no = 1;      // the page shown, from 1; pages past the last show no level buttons

    void on_create() override;
    // The back key quits the program.
    void on_frame() override;
    void on_gui(engine::Gui& gui) override;

    // The scene that level button i (0..7) opens: the i-th level scene of the build.
    static std::string_view level_scene(int i);

private:
    void draw_page(engine::Gui& gui);
    engine::TextureRef picture(int i) const;
};

}  // namespace game
