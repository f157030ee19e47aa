// World backends (the animator, the render settings) join the frame as systems
// the first time something asks for them, so a scene or a test needs no set-up.
#pragma once

#include <memory>

#include "engine/core/runtime.hpp"

namespace engine {

// The runtime's system of type T, added on first use.
template <class T>
T& system_of(Runtime& runtime) {
    if (T* found = runtime.find_system<T>()) return *found;
    auto owned = std::make_unique<T>();
    T& system = *owned;
    runtime.add_system(std::move(owned));
    return system;
}

}  // namespace engine
