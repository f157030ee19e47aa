// The settings panel: one row per entry of the settings table (a switch, or a
// percentage with - and +), over a dimmed screen, closed by BACK or the back
// key. The main menu's settings button and the pause panel open it; while it
// is open, the menu and the pause panel beneath it stand back. Every change is
// written to the store at once, and the game follows it from the next frame.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"
#include "engine/gui/gui.hpp"

namespace engine {
class Scene;
}

namespace game {

struct SettingRow;

class SettingsPanel : public engine::Component {
public:
    // The design canvas, stretched to the screen in every pass.
    float originalWidth = 1024;
    float originalHeight = 768;

    engine::ClipPtr btnaudio;  // the click, on this object's audio source, while "FX" is 1
    engine::TextureRef settingsbg;  // the dimming, the panel and its title
    // Row captions, the switches (their text is ON or OFF), the percentage's - and + and its
    // figure, and the way back.
    engine::GuiStyle settingcaption, settingswitch, settingminus, settingplus, settingvalue, settingback;

    bool shown = false;

    // The panel of the scene, if it has one.
    static SettingsPanel* of(engine::Scene& scene);
    static bool is_open(engine::Scene& scene);
    // True while the panel of `scene` is open, and in the frame it closed: the back key that
    // closed it must not also act on what lies beneath.
    static bool holds_back_key(engine::Scene& scene);

    void open() { shown = true; }
    void close();

    // The back key closes the panel.
    void on_frame() override;
    void on_gui(engine::Gui& gui) override;

private:
    void draw_row(engine::Gui& gui, const SettingRow& row, float top);
    void click();

    std::int64_t closed_frame_ = -1;
};

}  // namespace game
