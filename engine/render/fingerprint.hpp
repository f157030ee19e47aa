// Fingerprints of what a frame draws: a 64-bit hash of every value a draw
// hands the GPU, so that a frame equal to the one before it can be known
// before anything is drawn. Two frames with the same fingerprint draw the
// same picture (up to a hash collision, about one in 2^64).
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/gui.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class Material;

class Fingerprint {
public:
    // Plain values by their bytes (numbers, vectors, matrices, enums, pointers).
    template <class T>
    Fingerprint& add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return add_bytes(&value, sizeof value);
    }
    Fingerprint& add(std::string_view text);
    Fingerprint& add_bytes(const void* data, std::size_t size);
    // The material's name and every value it hands its program; the same material pointer with
    // another value gives another fingerprint.
    Fingerprint& add(const Material& material);

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The GUI drawn over a frame of `screen` pixels: the draw list, and the busy indicator, whose
// dots turn with `seconds` of unscaled time while it shows.
std::uint64_t gui_fingerprint(const std::vector<DrawCommand>& commands, std::optional<BusyStyle> busy, float seconds,
                              glm::vec2 screen);

}  // namespace engine
