// A developer's aid beside the action camera: the F key steps the camera's
// preset (0, 1, ... the last, then back to a random one per bullet) and
// presetname says which is chosen. Nothing draws it.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace game {

class HowTo : public engine::Component {
public:
    std::string presetname = "Random Presets";  // the preset chosen last

    void on_gui(engine::Gui& gui) override;
};

}  // namespace game
