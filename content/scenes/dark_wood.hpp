// A dense dark wood grown about one shooting position of a hunting ground: a
// thicket of tall conifers behind the stand, and over it a trigger volume with
// the atmosphere fade, so that while the player stands there the sky, the sun
// and the fog close in, and they open up again at the other stands.
#pragma once

namespace game {
class AtmoXfade;
}

namespace content {

struct LevelSite;
struct Stand;

// Plants the wood behind `stand` (seeded by `seed`) and covers the stand with its trigger. The
// bright values are the scene's sky, sun and fog as they stand when it is called; the dark ones
// are a shaded share of them.
game::AtmoXfade& add_dark_wood(const LevelSite& site, const Stand& stand, unsigned seed);

}  // namespace content
