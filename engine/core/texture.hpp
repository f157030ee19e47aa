// An RGBA image made in code: GUI pictures, scope overlays, material maps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    std::string name;  // what the draw list and scripts call it ("upgradeweapongtexture")
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace engine
