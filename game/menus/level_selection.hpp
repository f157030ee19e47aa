// The level menus of the six quarries, on their six panels of the level
// selection scene. `LevelsChoice` shows the panel of the quarry chosen last and
// clears every quarry level flag; the panel's menu shows the cash and eight
// level buttons, level 1 and each level up to the quarry's progress counter
// open. Pressing an open level hands it to its level scene through the flags
// and the mission state. The six menus are one `QuarryLevelMenu` that differs
// only by quarry; what each level hands over is the table in level_menus.hpp.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"
#include "game/state/progress_keys.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class LevelsChoice : public engine::Component {
public:
    // One panel per quarry, each carrying that quarry's level menu.
    engine::Ref<engine::SceneObject> staglevel, rabbitlevel, wolflevel, boarlevel, eaglelevel, ducklevel;

    // Shows only the panel of "SelectedAnimal" (a value outside the six quarries leaves the panels
    // as the scene made them) and writes 0 to all 48 quarry level flags.
    void on_create() override;
};

class QuarryLevelMenu : public engine::Component {
public:
    // Seconds of scaled time between the back button's click and the load.
    static constexpr float back_click_wait = 1.0f;
    // Size of a level button, canvas units.
    static constexpr float level_button_side = 112;

    explicit QuarryLevelMenu(Quarry quarry) : quarry_(quarry) {}

    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;
    glm::vec3 scale{1.0f};  // of the latest pass

    engine::ClipPtr btnaudio;  // the back button's click, only while "FX" is 1
    engine::TextureRef map1, labelBG, vormel, cashbg, cashtexture;
    engine::GuiStyle coinstyle;
    // The open button of each level; its look shows the level's number.
    engine::GuiStyle levelstyle1, levelstyle2, levelstyle3, levelstyle4, levelstyle5, levelstyle6, levelstyle7,
        levelstyle8;
    engine::GuiStyle lockedstyle, menustyle;

    int completedlevels = 0;  // the quarry's progress counter, read at creation

    // Reads the progress counter, and repairs a "Gun" of 0 to the first rifle so that no level
    // is entered without one.
    void on_create() override;
    void on_gui(engine::Gui& gui) override;

    // The back button's way out when "FX" is 1: the click, a wait, the quarry selection.
    engine::Task waitformenusound();

    // Level n (1..8) is open: level 1 always, the others once the progress counter reaches them.
    bool is_open(int level) const;

private:
    // Where level n's button stands on the canvas.
    engine::Rect level_button(int level) const;
    void draw_cash(engine::Gui& gui);
    void draw_level_buttons(engine::Gui& gui);
    // Hands level n over to its scene: the flags, the mission, the busy indicator, the load.
    void open_level(int level);
    void back();
    const engine::GuiStyle& open_style(int level) const;

    Quarry quarry_;
};

// The six menus, one per quarry, as the level selection scene's panels carry them.
template <Quarry Q>
class LevelSelectionOf final : public QuarryLevelMenu {
public:
    LevelSelectionOf() : QuarryLevelMenu(Q) {}
};
using StagLevelSelection = LevelSelectionOf<Quarry::stag>;
using RabbitLevelSelection = LevelSelectionOf<Quarry::rabbit>;
using WolfLevelSelection = LevelSelectionOf<Quarry::wolf>;
using BoarLevelSelection = LevelSelectionOf<Quarry::boar>;
using EagleLevelSelection = LevelSelectionOf<Quarry::eagle>;
using DuckLevelSelection = LevelSelectionOf<Quarry::duck>;

}  // namespace game
