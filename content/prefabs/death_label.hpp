// The label a killed stag leaves above itself: gold screen text on a dark
// shade, rising for a moment, then gone. The stag sets the text ("Head
// Shoot\n$50", ...) on the copy it makes.
#pragma once

#include "engine/core/scene.hpp"

namespace content {

// The template: an object with a ScreenText drawn with the look "labelobject".
engine::Prefab death_label();

}  // namespace content
