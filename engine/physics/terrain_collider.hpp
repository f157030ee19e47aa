// The collider of a terrain: a heightfield made from the Terrain component on the
// same object, matching Terrain::height exactly. Ray casts recognise it by
// is_terrain(). Changing the terrain's grid rebuilds it before the next query.
#pragma once

#include <cstdint>

#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

class Terrain;

class TerrainCollider : public Collider {
public:
    bool is_terrain() const override { return true; }

private:
    friend class PhysicsWorld;
    bool build(detail::ShapeBundle& out, const glm::vec3& scale) override;
    const char* kind() const override { return "TerrainCollider"; }
    // The terrain's grid or size changed since the shape was made from it.
    bool terrain_changed() const;

    Ref<Terrain> built_from_;
    std::uint64_t built_revision_ = 0;
};

}  // namespace engine
