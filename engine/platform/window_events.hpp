// What the desktop tells the game about its window, as the window reports it
// and as a script or a recording names it ("focus-lost", ...).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Platform;

enum class WindowEvent { focus_lost, focus_gained, minimised, restored };

std::optional<WindowEvent> window_event_from_name(std::string_view name);
std::string_view window_event_name(WindowEvent event);
// Passes the event on to the platform's window state, which the game reads.
void apply_window_event(Platform& platform, WindowEvent event);

}  // namespace engine
