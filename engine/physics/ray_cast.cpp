// Ray casts against the world, after bringing it up to date with the scene.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/physics/detail/terrain_ray.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace engine {

namespace {

using Impl = PhysicsWorld::Impl;

// A ray clipped to the part that can meet anything, as distances from its origin.
struct Span {
    float from, to;
};

// Clips [0, length] of origin + t * direction (unit) to the box around every object, so
// that a ray "without limit" stays a short, precise one for Bullet.
std::optional<Span> clip(const glm::vec3& origin, const glm::vec3& direction, float length, const btVector3& lo,
                         const btVector3& hi) {
    Span s{0, length};
    for (int i = 0; i < 3; ++i) {
        const float a = lo[i] - 1.0f, b = hi[i] + 1.0f;  // a unit of slack for the edges
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < a || origin[i] > b) return std::nullopt;
            continue;
        }
        float t0 = (a - origin[i]) / direction[i], t1 = (b - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        s.from = std::max(s.from, t0);
        s.to = std::min(s.to, t1);
        if (s.from > s.to) return std::nullopt;
    }
    return s;
}

// Shared by both casts: the layer test, skipping what is switched off, and turning
// Bullet's result into a RayHit. Terrain is left to Impl::terrain_hit.
struct LayerFilteredRay : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    glm::vec3 origin, direction;
    Span span;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == detail::user_terrain) return false;
        if (!((mask >> Impl::object_of(o)->layer()) & 1u)) return false;
        return o->getUserIndex() != detail::user_collider || Impl::live(*static_cast<const Collider*>(o->getUserPointer()));
    }

    // The hit, or nothing when it is on a body's collider that is switched off.
    std::optional<RayHit> to_hit(const btCollisionWorld::LocalRayResult& r, bool normal_in_world) const {
        RayHit hit;
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hit.collider = Impl::collider_of(r.m_collisionObject, part, index);
        if (!hit.collider || !Impl::live(*hit.collider)) return std::nullopt;
        hit.distance = span.from + r.m_hitFraction * (span.to - span.from);
        hit.point = origin + direction * hit.distance;
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = glm::normalize(detail::to_glm(n));
        hit.object = Impl::object_of(r.m_collisionObject);
        hit.transform = &hit.object->transform();
        if (r.m_collisionObject->getUserIndex() == detail::user_body)
            hit.body = static_cast<RigidBody*>(r.m_collisionObject->getUserPointer());
        return hit;
    }
};

struct NearestRay : LayerFilteredRay {
    std::optional<RayHit> hit;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        std::optional<RayHit> found = to_hit(r, normal_in_world);
        if (!found) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;  // later candidates must be nearer
        m_collisionObject = r.m_collisionObject;
        hit = found;
        return r.m_hitFraction;
    }
};

// One hit per collider: a mesh can be met several times, and its nearest point is kept.
void keep_nearest_per_collider(std::vector<RayHit>& hits, const RayHit& hit) {
    const auto same = std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.collider == hit.collider; });
    if (same == hits.end())
        hits.push_back(hit);
    else if (hit.distance < same->distance)
        *same = hit;
}

struct AllRay : LayerFilteredRay {
    std::vector<RayHit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        if (std::optional<RayHit> found = to_hit(r, normal_in_world)) {
            m_collisionObject = r.m_collisionObject;
            keep_nearest_per_collider(hits, *found);
        }
        return m_closestHitFraction;  // unchanged: every hit along the ray is wanted
    }
};

// Prepares `ray` for a cast; false when nothing can be hit.
bool aim(Impl& w, LayerFilteredRay& ray, const glm::vec3& origin, const glm::vec3& direction, float length,
         std::uint32_t mask) {
    const float norm = glm::length(direction);
    if (!detail::finite(origin) || !detail::finite(direction) || std::isnan(length) || !(norm > 1e-12f)) {
        if (!w.bad_ray_logged)
            w.runtime.log.write("physics: ray cast with a non-finite origin, direction or length, or a zero "
                                "direction; it hits nothing (later ones are not reported)");
        w.bad_ray_logged = true;
        return false;
    }
    if (!(length > 0)) return false;
    w.sync(false);
    btVector3 lo, hi;
    w.broadphase.getBroadphaseAabb(lo, hi);
    ray.mask = mask;
    ray.origin = origin;
    ray.direction = direction / norm;
    const std::optional<Span> span = clip(origin, ray.direction, length, lo, hi);
    if (!span) return false;
    ray.span = *span;
    ray.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    ray.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    return true;
}

void cast(Impl& w, LayerFilteredRay& ray) {
    if (!(ray.span.to > ray.span.from)) return;
    const btVector3 from = detail::to_bt(ray.origin + ray.direction * ray.span.from);
    const btVector3 to = detail::to_bt(ray.origin + ray.direction * ray.span.to);
    w.world.rayTest(from, to, ray);
}

}  // namespace

std::optional<RayHit> Impl::terrain_hit(TerrainCollider& terrain, const glm::vec3& origin, const glm::vec3& direction,
                                        float from, float to, std::uint32_t mask) {
    const ColliderSlot& slot = colliders[terrain.slot_];
    if (slot.placement != detail::Placement::alone || !live(terrain) || !((mask >> slot.object->layer()) & 1u))
        return std::nullopt;
    const detail::ShapeBundle& shape = terrain.state_->shape;
    const glm::vec3 centre = detail::to_glm(terrain.state_->object.getWorldTransform().getOrigin());
    const detail::ShapeData& field = *shape.data;
    const detail::TerrainGrid grid{field.heights.data(), field.grid_size, field.cell, centre - shape.offset,
                                   field.low, field.high};
    const std::optional<detail::TerrainRayHit> met = detail::cast_terrain(grid, origin, direction, from, to);
    if (!met) return std::nullopt;
    RayHit hit;
    hit.distance = met->distance;
    hit.point = origin + direction * met->distance;
    hit.normal = met->normal;
    hit.collider = &terrain;
    hit.object = slot.object;
    hit.transform = &slot.object->transform();
    return hit;
}

std::vector<RayHit> PhysicsWorld::raycast_all(const glm::vec3& origin, const glm::vec3& direction, float length,
                                              std::uint32_t layer_mask) {
    AllRay ray;
    if (!aim(*impl_, ray, origin, direction, length, layer_mask)) return {};
    cast(*impl_, ray);
    for (TerrainCollider* terrain : impl_->terrains)
        if (auto hit = impl_->terrain_hit(*terrain, ray.origin, ray.direction, ray.span.from, ray.span.to, layer_mask))
            ray.hits.push_back(*hit);
    return std::move(ray.hits);
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                            std::uint32_t layer_mask) {
    NearestRay ray;
    if (!aim(*impl_, ray, origin, direction, length, layer_mask)) return std::nullopt;
    // The ground first: a long ray that meets it need not look beyond.
    std::optional<RayHit> ground;
    for (TerrainCollider* terrain : impl_->terrains) {
        auto hit = impl_->terrain_hit(*terrain, ray.origin, ray.direction, ray.span.from, ray.span.to, layer_mask);
        if (hit && (!ground || hit->distance < ground->distance)) ground = hit;
    }
    if (ground) ray.span.to = std::min(ray.span.to, ground->distance + 1e-3f);
    cast(*impl_, ray);
    if (ray.hit && (!ground || ray.hit->distance < ground->distance)) return ray.hit;
    return ground;
}

std::optional<RayHit> PhysicsWorld::raycast_down(const glm::vec3& origin) {
    return raycast(origin, {0, -1, 0}, std::numeric_limits<float>::infinity(), default_raycast_layers);
}

}  // namespace engine
