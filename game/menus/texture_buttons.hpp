// The menu's texture buttons: screen pictures that brighten while the pointer
// is over them and, when tapped, click (only while "soundfx" reads 1) and then
// do their one thing: open a menu, the settings panel or a store page. While
// the settings panel is open they stand back. Each class is the same
// button with its own action.
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"

namespace game {

class TextureButton : public engine::Component {
public:
    engine::TextureRef normalTexture;  // while the pointer is elsewhere
    engine::TextureRef hoverTexture;   // while the pointer is over the button
    engine::ClipPtr btnClick;          // on this object's audio source

    // Shows the normal picture (on the ScreenPicture of this object).
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_exit() override;
    // The click, then the button's action.
    void on_pointer_tap() override;

protected:
    virtual void after_click() = 0;
    // Asks for the loading picture, then loads `scene` at the end of the frame.
    void load_with_loading_picture(std::string_view scene);

private:
    void show(const engine::TextureRef& texture);
};

// Opens the quarry selection. Being the way into the game, it also switches the sound
// effects on where they were never set, and sets the time scale to 1, when created.
class PlayButton : public TextureButton {
public:
    void on_create() override;

protected:
    void after_click() override;
};

// Opens the weapon shop.
class WeaponButton : public TextureButton {
protected:
    void after_click() override;
};

// Opens the campaign map.
class CampaignButton : public TextureButton {
protected:
    void after_click() override;
};

// Opens the practice range.
class PracticeButton : public TextureButton {
protected:
    void after_click() override;
};

// Opens the rate page.
class RateButton : public TextureButton {
protected:
    void after_click() override;
};

// Opens the maker's page with the other games.
class MoreButton : public TextureButton {
protected:
    void after_click() override;
};

// Opens the settings panel of the main menu.
class SettingButton : public TextureButton {
protected:
    void after_click() override;
};

}  // namespace game
