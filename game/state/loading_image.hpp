// The picture shown on the way out of a menu whose texture buttons ask for it.
// A button sets `loadingstart` just before it loads its scene; the picture then
// stays up until the next scene replaces it.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class LoadingImage : public engine::Component {
public:
    // Set by a texture button about to load a scene; kept across loads, cleared by each LoadingImage.
    static bool loadingstart;

    // Clears the request and hides the picture (the ScreenPicture on this object).
    void on_create() override;
    // Shows the picture once asked; never hides it again.
    void on_frame() override;

private:
    void show_picture(bool shown) const;
};

}  // namespace game
