// The set-up components of the level scenes. Each reads the level selection
// flags when its scene starts and turns the scene into the chosen level: which
// animal objects are active, the lighting of day or night, and in some scenes
// where the player stands. The night scenes also offer the night-vision
// button in their GUI pass while the mission runs.
//
// Every field that names scene content is bound by the scene under the same
// name: the object bound to `Duck10` is called "Duck10". Which flag turns on
// which objects is each component's table in level_setup.cpp; which flags a
// scene reads at all comes from the shared table of game/state/level_scenes.
// A scene played as a campaign level (game/state/road.hpp) is left to the
// campaign set-up (campaign_setup.hpp): these then change nothing.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/gui/gui.hpp"
#include "engine/world/material.hpp"
#include "game/atmosphere/night_vision.hpp"

namespace engine {
class Scene;
}

namespace game {

// What the night scenes share: the canvas, the two night-vision effects and their button.
class NightLevelSetup : public engine::Component {
public:
    float originalWidth = 1024, originalHeight = 768;  // design canvas of the GUI pass
    bool nightmode = false;                            // the player has switched night vision on
    engine::Ref<NightVision> nightvision, nightvision1;
    engine::GuiStyle nightstyle;  // the night-vision button
    engine::GuiStyle textstyle;   // its prompt "equip nightvision goggles"

    // The button toggles both effects; drawn while the mission runs and the level is a night one.
    void on_gui(engine::Gui& gui) override;

    // Reads, once the set-up has run, whether this level offers the control and how tall its
    // button is: the flags stay as they are for the level's life, so GUI passes need not ask.
    void read_night_vision_flags();

protected:
    // Whether this level offers the control, whether it prompts while night vision is off, and
    // whether its button is drawn taller.
    virtual bool offers_night_vision() const = 0;
    virtual bool prompts() const { return true; }
    virtual bool wants_tall_button() const { return false; }
    // The component's class name, for log lines.
    virtual std::string_view setup_name() const = 0;

private:
    // Switches both effects on or off with `nightmode`.
    void toggle_night_vision();
    bool offered_ = false;      // this level offers the night-vision control
    bool tall_button_ = false;
};

// "Level1", the night forest: wolf levels 3, 4, 6, 8 and boar levels 3, 5, 6, 7.
class LevelController : public NightLevelSetup {
public:
    std::shared_ptr<engine::Material> skyboxnight;
    engine::Ref<engine::SceneObject> mainlight;
    engine::Ref<engine::SceneObject> wolfnight1, wolfnight2, wolfnight3, wolfnight4, wolfnight5, wolfnight6,
        wolfnight7;
    engine::Ref<engine::SceneObject> boar1, boar2, boar3, boar4, boar5, boar6;
    engine::Ref<engine::SceneObject> rocks;

    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);

protected:
    bool offers_night_vision() const override;
    bool wants_tall_button() const override;  // boar level 6
    std::string_view setup_name() const override;
};

// "Level2", the night meadow: rabbit levels 3, 5, 8 and eagle levels 5, 6, 8.
class Level_2_Controller : public NightLevelSetup {
public:
    std::shared_ptr<engine::Material> skyboxnight;
    engine::Ref<engine::SceneObject> mainlight;
    engine::Ref<engine::SceneObject> Rabbit1, Rabbit2, Rabbit3, Rabbit4, Rabbit5, Rabbit6, Rabbit7, Rabbit8;
    engine::Ref<engine::SceneObject> Eagle1, Eagle2, Eagle3, Eagle4, Eagle5, Eagle6, Eagle7, Eagle8, Eagle9, Eagle10;

    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);

protected:
    bool offers_night_vision() const override;
    std::string_view setup_name() const override;
};

// "Level3", the lake: duck levels 1 to 8 and stag levels 2, 5, 8, by day or night per level.
class DuckLevelController : public NightLevelSetup {
public:
    std::shared_ptr<engine::Material> skyboxday, skyboxnight;
    engine::Ref<engine::SceneObject> mainlight;
    engine::Ref<engine::SceneObject> Duck1, Duck2, Duck3, Duck4, Duck5, Duck6, Duck7, Duck8, Duck9, Duck10, Duck11,
        Duck12;
    engine::Ref<engine::SceneObject> Stag1, Stag2, Stag3, Stag4, Stag5, Stag6, Stag7;
    engine::Ref<engine::SceneObject> DuckTree, StagTree;  // the two sets of trees

    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);

protected:
    bool offers_night_vision() const override;
    std::string_view setup_name() const override;
};

// "Level6", the snowfield: stag levels 1, 6 and wolf levels 5, 7. It leaves the lighting alone
// and moves the player to the level's shooting position.
class Level_Controller_Snow : public NightLevelSetup {
public:
    engine::Ref<engine::SceneObject> stagcampoint, WolfCamPoint;
    engine::Ref<engine::SceneObject> playerTransform;
    engine::Ref<engine::SceneObject> Stag1, Stag2, Stag3, Stag4;
    engine::Ref<engine::SceneObject> Wolf1, Wolf2, Wolf3, Wolf4, Wolf5, Wolf6;

    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);

protected:
    bool offers_night_vision() const override { return true; }
    bool prompts() const override { return false; }
    std::string_view setup_name() const override;
};

// "Level4", the daylight hills: wolf levels 1, 2, boar levels 1, 2, 4, 8, eagle levels 1 to 4
// and 7, each group from its own shooting position.
class WolfInstantiate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> wolf1, wolf2, wolf3;
    engine::Ref<engine::SceneObject> boar1, boar2, boar3, boar4, boar5, boar6, boar7, boar8;
    engine::Ref<engine::SceneObject> eagle1, eagle2, eagle3, eagle4, eagle5, eagle6, eagle7, eagle8, eagle9, eagle10,
        eagle11, eagle12;
    engine::Ref<engine::SceneObject> wolfcampoint, BoarCamPoint1, eagle1campoint, eagle1campoint2;
    engine::Ref<engine::SceneObject> player;

    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);
};

// "Level5", the daylight valley: stag levels 3, 4, 7 and rabbit levels 1, 2, 4, 6, 7.
class StagInstantiate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Stag1, Stag2, Stag3, Stag4, Stag5, Stag6, Stag7, Stag8, Stag9, Stag10;
    engine::Ref<engine::SceneObject> Rabbit0, Rabbit1, Rabbit2, Rabbit3, Rabbit4, Rabbit5, Rabbit6, Rabbit7, Rabbit8,
        Rabbit9, Rabbit10;
    engine::Ref<engine::SceneObject> campoint1, campoint2, Rabbitcampoint, Rabbitcampoint2;
    engine::Ref<engine::SceneObject> player;

    // Time scale 1, a log line with "Staglevel1", then every level whose flag reads 1.
    void on_start() override;
    // Binds every object field to the scene's object of the same name, active or not; a field
    // whose object the scene lacks stays unset (and is reported when the set-up runs).
    void bind_named_objects(const engine::Scene& scene);
};

}  // namespace game
