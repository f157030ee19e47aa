#include "engine/render/fingerprint.hpp"

#include "engine/world/material.hpp"

namespace engine {

namespace {

constexpr std::uint64_t fnv_prime = 0x100000001b3ull;

}  // namespace

Fingerprint& Fingerprint::add_bytes(const void* data, std::size_t size) {
    // FNV-1a, eight bytes at a time where it can: a frame's fingerprint runs over every drawn
    // object's matrix.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash_ = (hash_ ^ word) * fnv_prime;
    }
    for (; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * fnv_prime;
    // The length too, so that two values side by side cannot pass for one another.
    hash_ = (hash_ ^ size) * fnv_prime;
    return *this;
}

Fingerprint& Fingerprint::add(std::string_view text) { return add_bytes(text.data(), text.size()); }

Fingerprint& Fingerprint::add(const Material& material) {
    add(std::string_view(material.name)).add(material.shader.get());
    for (const auto& [name, value] : material.floats.entries()) add(std::string_view(name)).add(value);
    for (const auto& [name, value] : material.colors.entries()) add(std::string_view(name)).add(value);
    for (const auto& [name, value] : material.vectors.entries()) add(std::string_view(name)).add(value);
    for (const auto& [name, texture] : material.textures.entries()) add(std::string_view(name)).add(texture.get());
    return *this;
}

std::uint64_t gui_fingerprint(const std::vector<DrawCommand>& commands, std::optional<BusyStyle> busy, float seconds,
                              glm::vec2 screen) {
    Fingerprint f;
    f.add(screen).add(commands.size());
    for (const DrawCommand& c : commands) {
        f.add(c.kind).add(std::string_view(c.name)).add(std::string_view(c.text)).add(c.rect).add(c.tint);
        f.add(c.texture.get()).add(c.text_scale).add(c.look.has_value());
        if (c.look) {
            const GuiLook& look = *c.look;
            f.add(look.background).add(look.background_texture.get()).add(look.text_color).add(look.font_size);
            f.add(look.alignment).add(look.word_wrap);
        }
    }
    f.add(busy.has_value());
    if (busy) f.add(*busy).add(seconds);
    return f.value();
}

}  // namespace engine
