#include "engine/physics/terrain_collider.hpp"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/world/terrain.hpp"

namespace engine {

bool TerrainCollider::build(detail::ShapeBundle& out, const glm::vec3&) {
    Terrain* terrain = object().get_component<Terrain>();
    built_from_ = terrain;
    if (!terrain) {
        log(describe() + ": no Terrain on its object; it collides with nothing");
        return false;
    }
    built_revision_ = terrain->revision();
    const int n = terrain->resolution();
    const glm::vec2 size = terrain->size();
    detail::ShapeData& data = *(out.data = std::make_unique<detail::ShapeData>());
    data.heights = terrain->heights();  // Bullet reads the samples in place
    const auto [low, high] = std::minmax_element(data.heights.begin(), data.heights.end());
    auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, data.heights.data(), *low, *high, 1, false);
    const float last = static_cast<float>(n - 1);
    field->setLocalScaling(btVector3(size.x / last, 1, size.y / last));
    field->buildAccelerator();  // lets long rays skip whole chunks of cells
    // Bullet centres the field on its bounding box: the middle of the extent and of the heights.
    out.offset = {size.x / 2, (*low + *high) / 2, size.y / 2};
    out.world_aligned = true;
    data.grid_size = n;
    data.low = *low;
    data.high = *high;
    data.cell = size / last;
    out.shape = std::move(field);
    return true;
}

bool TerrainCollider::terrain_changed() const {
    const Terrain* terrain = built_from_.get();
    return terrain && terrain->revision() != built_revision_;
}

}  // namespace engine
