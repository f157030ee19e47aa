// The colours of the game's interface, shared by its looks and its pictures so
// that every screen reads as one skin: dark translucent panels, a warm amber for
// the buttons that move the player on, and light text.
#pragma once

#include "engine/gui/gui.hpp"

namespace content::art::palette {

inline constexpr engine::Color ink{0.96f, 0.94f, 0.88f, 1};        // text on dark
inline constexpr engine::Color ink_muted{0.76f, 0.79f, 0.72f, 1};  // captions of figures
inline constexpr engine::Color ink_dark{0.12f, 0.08f, 0.03f, 1};   // text on amber
inline constexpr engine::Color gold{1.0f, 0.81f, 0.34f, 1};        // cash, rewards, numbers
inline constexpr engine::Color panel{0.07f, 0.09f, 0.08f, 0.84f};  // panels over the world
inline constexpr engine::Color panel_deep{0.03f, 0.04f, 0.035f, 0.92f};
inline constexpr engine::Color panel_edge{0.55f, 0.58f, 0.49f, 0.9f};
inline constexpr engine::Color accent{0.91f, 0.56f, 0.17f, 1};  // primary buttons
inline constexpr engine::Color accent_light{1.0f, 0.74f, 0.36f, 1};
inline constexpr engine::Color button{0.19f, 0.24f, 0.22f, 0.94f};  // secondary buttons
inline constexpr engine::Color danger{0.66f, 0.17f, 0.12f, 0.96f};
inline constexpr engine::Color good{0.22f, 0.45f, 0.21f, 0.96f};
inline constexpr engine::Color locked{0.15f, 0.15f, 0.15f, 0.88f};
inline constexpr engine::Color shade{0, 0, 0, 0.55f};  // dimming behind a panel
inline constexpr engine::Color black{0, 0, 0, 1};
inline constexpr engine::Color white{1, 1, 1, 1};
inline constexpr engine::Color clear{0, 0, 0, 0};

}  // namespace content::art::palette
