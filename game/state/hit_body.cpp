#include "game/state/hit_body.hpp"

namespace game {

std::string Hit_Body::name;

}  // namespace game
