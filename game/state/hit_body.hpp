// The body hit receivers share one record: the name of the object whose body was
// struck last. Every animal compares it with its own name to learn it was shot,
// so two animals with one name fall together.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace game {

class Hit_Body : public engine::Component {
public:
    // Name of the object whose body receiver was struck most recently; "" until a hit.
    static std::string name;
};

}  // namespace game
