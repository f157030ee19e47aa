// The game's GUI skin: every style a component binds, by the name of its field,
// in one consistent look (dark translucent panels, warm amber for the buttons
// that move the player on, light text). A button whose picture would carry its
// text carries it as the style's caption instead ("startstyle" reads START).
// Font sizes are pixels at a GUI scale of 1, on the 1024 by 768 canvas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.hpp"

namespace content::art {

// One style of the skin, as a reader would look it up.
struct StyleEntry {
    std::string name;     // the field it is bound to
    std::string caption;  // the word the look carries, "" for a style that shows given text
};

// Every style of the skin, in table order.
const std::vector<StyleEntry>& gui_style_table();
// The style named `name`. A name the table lacks gets a plain, readable button look under
// that name, and one line on stderr.
engine::GuiStyle gui_style(std::string_view name);

}  // namespace content::art
