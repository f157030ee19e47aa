// A texture button on the screen that sends a command to the weapon handler:
// "Fire" sends "Shoot", "Zoom" sends "Zoom". The command repeats every frame
// while a finger stays on the button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"

namespace engine {
class ScreenPicture;
}

namespace game {

class GunHanddle;

class Buttons : public engine::Component {
public:
    std::vector<engine::TextureRef> btn_Textures;       // [0] up, [1] pressed
    engine::Ref<engine::ScreenPicture> btn_GUITexture;  // the button on the screen
    std::string btn_Name;                               // "Fire" or "Zoom"
    engine::Ref<GunHanddle> action;                     // the handler on the same object, found at start

    void on_start() override;
    void on_frame() override;

private:
    void show(std::size_t which);
    // The message the handler answers for btn_Name, or "" for a name it has no command for.
    std::string_view command() const;
};

}  // namespace game
