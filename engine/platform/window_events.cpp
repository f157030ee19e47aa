/*
 * Translates window events to and from their script names through one table, and turns each event
 * into a call on the platform's focus or minimised setter.
 */
#include "engine/platform/window_events.hpp"

#include <array>
#include <utility>

#include "engine/platform/platform.hpp"

namespace engine {

namespace {

// The count must match the rows: a spare element would be zero-filled and pair "" with focus_lost.
constexpr std::array<std::pair<WindowEvent, std::string_view>, 4> names{{
    {WindowEvent::focus_lost, "focus-lost"},
    {WindowEvent::focus_gained, "focus-gained"},
    {WindowEvent::minimised, "minimised"},
    {WindowEvent::restored, "restored"},
}};

}  // namespace

std::optional<WindowEvent> window_event_from_name(std::string_view name) {
    for (const auto& [event, word] : names)
        if (word == name) return event;
    return std::nullopt;
}

std::string_view window_event_name(WindowEvent event) {
    for (const auto& [e, word] : names)
        if (e == event) return word;
    return "";
}

void apply_window_event(Platform& platform, WindowEvent event) {
    switch (event) {
        case WindowEvent::focus_lost: platform.set_window_focused(false); break;
        case WindowEvent::focus_gained: platform.set_window_focused(true); break;
        case WindowEvent::minimised: platform.set_window_minimised(true); break;
        // Restoring clears only the minimised state; focus comes back through its own focus_gained
        // event.
        case WindowEvent::restored: platform.set_window_minimised(false); break;
    }
}

}  // namespace engine
