#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace engine {

namespace {

using detail::Placement;

// Bullet's own aligned allocator asks malloc for the alignment and a pointer more than each
// block needs, to align it by hand; but malloc's blocks are already aligned to 16 bytes,
// all that Bullet asks of nearly every block (a herd's tree nodes and broad-phase proxies,
// tens of thousands of them). Set before main, ahead of any Bullet allocation it must free.
void* bullet_allocate(std::size_t bytes, int alignment) {
    const auto wanted = static_cast<std::size_t>(alignment);
    if (wanted <= alignof(std::max_align_t)) return std::malloc(bytes);
    void* block = nullptr;
    return posix_memalign(&block, wanted, bytes) == 0 ? block : nullptr;
}

const bool bullet_allocator_set = [] {
    btAlignedAllocSetCustomAligned(bullet_allocate, [](void* block) { std::free(block); });
    return true;
}();

// Absolute scale for building shapes: a mirrored axis collides like the plain one, and a
// zero or broken scale must not make a degenerate shape.
glm::vec3 shape_scale(const Transform& transform) {
    glm::vec3 s = glm::abs(transform.lossy_scale());
    for (int i = 0; i < 3; ++i) s[i] = std::isfinite(s[i]) ? std::max(s[i], 1e-4f) : 1.0f;
    return s;
}

bool live_body(const RigidBody* body) { return body && body->alive() && body->enabled(); }

// Where a collider belongs: in its body while that body is switched on, else alone.
Placement wanted(const PhysicsWorld::Impl::ColliderSlot& slot) {
    // Triggers stay their own objects even on a body: they never take part in its collisions.
    return live_body(slot.body) && !slot.trigger ? Placement::in_body : Placement::alone;
}

// A switched-off or inactive collider stays in the world without any effect: rays and
// events skip it and nothing bounces off it, so that switching it back on needs no work.
int static_flags(bool trigger, bool live) {
    return btCollisionObject::CF_STATIC_OBJECT | (trigger || !live ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
}

}  // namespace

// Only bodies can be awake: a static collider sleeps from the moment it joins the world
// (place_alone), and activate() leaves static objects alone. So the bodies awake, in the order
// of the object array, are the objects the base class would refit; that order shapes the
// broad phase's moving tree.
void detail::DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    awake_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) awake_.push_back(m_nonStaticRigidBodies[i]);
    std::sort(awake_.begin(), awake_.end(),
              [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
    for (btRigidBody* body : awake_) updateSingleAabb(body);
}

// A kinematic body joins the world with its flags set (rebuild_body), so it is among the
// bodies that are not static; each one's velocity is its own, in any order.
void detail::DynamicsWorld::saveKinematicState(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) body.saveKinematicState(step);
    }
}

// Islands are made of moving bodies only: with none, and nothing that could join two, there
// are none to find, and static colliders would only be told so one by one.
void detail::DynamicsWorld::calculateSimulationIslands() {
    const bool any_moving = [&] {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
        return false;
    }();
    if (any_moving || m_constraints.size() > 0 || m_predictiveManifolds.size() > 0) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    getSimulationIslandManager()->initUnionFind(0);
}

namespace {

// Bullet keeps pools for contact manifolds and pair algorithms, each written through when
// made: its default of 4,096 of each is 3.6 MB, for a game whose few bodies touch a few
// things at a time. Past a pool's end Bullet takes them from the heap instead.
btDefaultCollisionConstructionInfo collision_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

PhysicsWorld::Impl::Impl(Runtime& owner)
    : runtime(owner),
      configuration(collision_pools()),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are moved by us (updateSingleAabb) only when their object moved, so
    // the step need not recompute every bounding box.
    world.setForceUpdateAllAabbs(false);
    // Pairs for moved objects are found once per step, not on every move: the game moves
    // hundreds of static colliders a frame, and those never pair with each other anyway.
    broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() = default;

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) { return runtime.system<PhysicsWorld>(runtime); }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; any still here must not point at it.
    for (Joint* joint : impl_->joints) {
        impl_->let_go(*joint);
        joint->world_ = nullptr;
    }
    for (auto& slot : impl_->colliders) {
        if (slot.placement == Placement::alone) impl_->world.removeCollisionObject(&slot.collider->state_->object);
        slot.collider->world_ = nullptr;
    }
    for (auto& slot : impl_->bodies) {
        if (slot.in_world) impl_->world.removeRigidBody(&slot.body->state_->body);
        slot.body->world_ = nullptr;
    }
}

glm::vec3 PhysicsWorld::gravity() const { return detail::to_glm(impl_->world.getGravity()); }

void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
    if (!detail::finite(gravity)) {
        impl_->runtime.log.write("physics: gravity is not finite; unchanged");
        return;
    }
    impl_->world.setGravity(detail::to_bt(gravity));
    // Bodies take the world's gravity when they join it; those in it already need telling.
    for (auto& slot : impl_->bodies) slot.dirty = true;
}

void PhysicsWorld::physics_step(Scene&, float step) {
    if (!(step > 0)) return;
    impl_->sync(true);
    // One step of exactly `step`: the engine already divides time into fixed steps.
    impl_->world.stepSimulation(step, 0, step);
    impl_->write_body_poses();
    impl_->sync(false);  // colliders on objects that moved with a body
    impl_->dispatch_events();
}

// Registration -----------------------------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
    SceneObject& object = collider.object();
    RigidBody* body = nullptr;
    for (RigidBody* b : object.get_components<RigidBody>())
        if (b->world_ == this) {
            body = b;
            break;
        }
    collider.state_->serial = impl_->next_serial++;
    collider.slot_ = impl_->colliders.size();
    impl_->colliders.push_back(
        {&collider, &object, collider.state_.get(), body, 0, Placement::out, true, false, collider.is_trigger()});
    impl_->colliders_dirty = true;
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&collider)) impl_->terrains.push_back(terrain);
}

void PhysicsWorld::remove(Collider& collider) {
    Impl& w = *impl_;
    w.forget(collider);
    Impl::ColliderSlot& slot = w.colliders[collider.slot_];
    w.take_out(slot);
    const std::size_t index = collider.slot_;
    w.colliders[index] = w.colliders.back();
    w.colliders[index].collider->slot_ = index;
    w.colliders.pop_back();
    std::erase(w.terrains, &collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::collider_changed(Collider& collider) {
    Impl::ColliderSlot& slot = impl_->colliders[collider.slot_];
    slot.dirty = true;
    slot.trigger = collider.is_trigger();
    impl_->colliders_dirty = true;
}

void PhysicsWorld::add(RigidBody& body) {
    body.slot_ = impl_->bodies.size();
    impl_->bodies.push_back({&body, 0, false, true, live_body(&body)});
    // The body takes over the colliders already on its object.
    for (auto& slot : impl_->colliders)
        if (slot.object == &body.object() && !slot.body) {
            slot.body = &body;
            slot.dirty = true;
            impl_->colliders_dirty = true;
        }
}

void PhysicsWorld::remove(RigidBody& body) {
    Impl& w = *impl_;
    Impl::BodySlot& slot = w.bodies[body.slot_];
    w.let_go_of(body);
    if (slot.in_world) w.world.removeRigidBody(&body.state_->body);
    detail::BodyState& state = *body.state_;
    while (state.compound.getNumChildShapes() > 0)
        state.compound.removeChildShapeByIndex(state.compound.getNumChildShapes() - 1);
    state.children.clear();
    // Its colliders become static ones; the next look at the world places them alone.
    for (auto& c : w.colliders) {
        if (c.body != &body) continue;
        c.body = nullptr;
        if (c.placement == Placement::in_body) c.placement = Placement::out;
        c.dirty = true;
        w.colliders_dirty = true;
    }
    const std::size_t index = body.slot_;
    w.bodies[index] = w.bodies.back();
    w.bodies[index].body->slot_ = index;
    w.bodies.pop_back();
    body.world_ = nullptr;
}

void PhysicsWorld::body_changed(RigidBody& body) { impl_->bodies[body.slot_].dirty = true; }

void PhysicsWorld::add(Joint& joint) { impl_->joints.push_back(&joint); }

void PhysicsWorld::remove(Joint& joint) {
    impl_->let_go(joint);
    std::erase(impl_->joints, &joint);
    joint.world_ = nullptr;
}

void PhysicsWorld::prepare(RigidBody& body) {
    if (impl_->bodies[body.slot_].dirty || !impl_->bodies[body.slot_].in_world) impl_->sync(false);
}

// Bringing the world up to date -------------------------------------------------------------

namespace {

// Sync asks for a collider's memory `first_ahead` slots before it gets there, one step of
// pointers at a time, `level_step` slots apart: by then the memory the step reads has arrived.
// Level 0 is its object's transform and its collider's state (whose address the slot holds),
// 1 the transform's parent, 2 the parent above, 3 the parent above that (a head on its neck
// on its body).
constexpr int prefetch_levels = 4;
constexpr std::size_t first_ahead = 10;
constexpr std::size_t level_step = 2;

}  // namespace

bool PhysicsWorld::Impl::live(const Collider& c) {
    return c.alive() && c.enabled() && c.object().active_in_hierarchy();
}

void PhysicsWorld::Impl::sync(bool full) {
    for (TerrainCollider* t : terrains)
        if (t->terrain_changed()) colliders[t->slot_].dirty = colliders_dirty = true;
    // A body switched on or off takes its colliders in or lets them go.
    for (BodySlot& slot : bodies) {
        if (const bool on = live_body(slot.body); on != slot.on) {
            slot.on = on;
            for (ColliderSlot& c : colliders)
                if (c.body == slot.body) c.dirty = colliders_dirty = true;
        }
    }
    // Before a query after a move this reads one word per collider (its object's revision);
    // whether it is switched on is asked only of what a ray meets, and applied in full each step
    // that follows a change of any component's liveness.
    const std::uint64_t moves = Transform::moves();
    const std::uint64_t liveness = Component::liveness_changes();
    const bool recheck_live = full && liveness != liveness_seen;
    if (full || colliders_dirty || moves != moves_seen) {
        const std::size_t count = colliders.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Each collider's object, component and state lie apart in memory: asking for those
            // of the colliders a few slots on lets their reads overlap with this one's work.
            // (In the loop itself: a function holding only prefetches counts as doing nothing,
            // and the compiler drops its calls.)
            for (int level = 0; level < prefetch_levels; ++level) {
                const std::size_t ahead = i + first_ahead - static_cast<std::size_t>(level) * level_step;
                if (ahead >= count) continue;
                const ColliderSlot& next = colliders[ahead];
                const Transform* t = &next.object->transform();
                for (int up = 0; up < level && t; ++up) t = t->parent();
                if (t) t->prefetch();
                if (level == 0) {
                    // Its state's boxes, shape head and Bullet pose (see ColliderState), the pose
                    // by both ends: aligned to 16 bytes, its 64 may straddle two lines.
                    const btTransform& pose = next.state->object.getWorldTransform();
                    __builtin_prefetch(&next.state->box_min);
                    __builtin_prefetch(&next.state->box_half_extents);
                    __builtin_prefetch(&next.state->shape);
                    __builtin_prefetch(&pose);
                    __builtin_prefetch(reinterpret_cast<const char*>(&pose + 1) - 1);
                }
            }
            ColliderSlot& slot = colliders[i];
            const bool changed = slot.dirty || slot.revision != slot.object->transform().revision();
            if (changed || (recheck_live && live(*slot.collider) != slot.live)) sync_collider(slot);
        }
        moves_seen = moves;
        colliders_dirty = false;
        if (full) liveness_seen = liveness;
    }
    // Bodies last, being few: their colliders have just said whether they belong to them.
    for (BodySlot& slot : bodies) {
        const RigidBody& b = *slot.body;
        const bool in = slot.on && b.object().active_in_hierarchy();
        if (in != slot.in_world || slot.dirty || (in && slot.revision != b.object().transform().revision()))
            sync_body(slot);
    }
    sync_joints();
}

void PhysicsWorld::Impl::sync_collider(ColliderSlot& slot) {
    const Placement want = wanted(slot);
    detail::ColliderState& state = *slot.state;
    if (slot.dirty) {
        // New parameters: the shape is made again; a refused one gets another chance.
        take_out(slot);
        state.built = false;
        state.refused = false;
        slot.dirty = false;
    }
    if (want == Placement::alone) {
        if (slot.placement == Placement::in_body) take_out(slot);
        place_alone(slot);
        return;
    }
    if (slot.placement == Placement::alone) take_out(slot);
    const bool now = live(*slot.collider);
    // The body's rebuild makes it a child (or leaves it out while it is switched off).
    if (slot.placement != Placement::in_body || now != slot.live) bodies[slot.body->slot_].dirty = true;
    slot.placement = Placement::in_body;
    slot.live = now;
    slot.revision = slot.object->transform().revision();
}

void PhysicsWorld::Impl::take_out(ColliderSlot& slot) {
    const Placement was = slot.placement;
    slot.placement = Placement::out;
    if (was == Placement::alone) {
        wake_bodies_near(*slot.state);
        world.removeCollisionObject(&slot.state->object);
    }
    // Its shape may be in the body: the body lets go of it now, before anyone can free it.
    if (was == Placement::in_body && slot.body) rebuild_body(bodies[slot.body->slot_]);
}

bool PhysicsWorld::Impl::ensure_shape(Collider& collider, const glm::vec3& scale) {
    detail::ColliderState& state = *collider.state_;
    if (state.built && state.built_scale == scale) return true;
    if (state.refused) return false;
    detail::ShapeBundle fresh;
    state.built_scale = scale;
    if (!collider.build(fresh, scale)) {
        state.refused = true;
        state.built = false;
        return false;
    }
    state.shape = std::move(fresh);
    state.built = true;
    state.box_margin = -1;
    if (state.shape.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        state.shape.shape = shared_box(std::move(state.shape.shape));
        const auto& box = static_cast<const btBoxShape&>(*state.shape.shape);
        state.box_half_extents = box.getHalfExtentsWithoutMargin();
        state.box_margin = box.getMargin();
    }
    return true;
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::shared_box(std::shared_ptr<btCollisionShape> made) {
    // A box is all in its half extents and margin, and Bullet never writes to a shape it
    // collides or casts against: boxes equal in both collide alike, bit for bit.
    const auto& box = static_cast<const btBoxShape&>(*made);
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    const std::array<btScalar, 4> key{half.x(), half.y(), half.z(), box.getMargin()};
    auto found = box_shapes.find(key);
    if (found != box_shapes.end()) {
        if (std::shared_ptr<btCollisionShape> kept = found->second.lock()) return kept;
        found->second = made;
        return made;
    }
    // A new size: boxes of sizes nothing uses any more go first, so the table stays small.
    std::erase_if(box_shapes, [](const auto& entry) { return entry.second.expired(); });
    box_shapes.emplace(key, made);
    return made;
}

namespace {

// The world pose of a collider's shape, or nothing when its object's pose is not finite.
std::optional<btTransform> shape_pose(const Transform& transform, const detail::ShapeBundle& shape) {
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (!detail::finite(position) || !std::isfinite(rotation.w) || !detail::finite(glm::vec3(rotation.x, rotation.y, rotation.z)))
        return std::nullopt;
    if (shape.world_aligned) return btTransform(btQuaternion::getIdentity(), detail::to_bt(position + shape.offset));
    const glm::quat unit = glm::normalize(rotation);
    return btTransform(detail::to_bt(unit), detail::to_bt(position + unit * shape.offset));
}

}  // namespace

void PhysicsWorld::Impl::place_alone(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    detail::ColliderState& state = *slot.state;
    const Transform& transform = slot.object->transform();
    slot.revision = transform.revision();
    const glm::vec3 scale = shape_scale(transform);
    // A new shape cannot be swapped under an object Bullet holds.
    // (Asked here first, from the state: ensure_shape would read the collider to reach it.)
    const bool shape_fits = state.built && state.built_scale == scale;
    if (slot.placement == Placement::alone && !shape_fits) take_out(slot);
    if (!shape_fits && !ensure_shape(c, scale)) {
        take_out(slot);
        return;
    }
    const std::optional<btTransform> pose = shape_pose(transform, state.shape);
    if (!pose) {
        if (!state.bad_pose_logged)
            runtime.log.write(c.describe() + ": its object's position or rotation is not finite; the collider stays where it was");
        state.bad_pose_logged = true;
        if (slot.placement == Placement::alone) return;
        take_out(slot);
        return;
    }
    btCollisionObject& object = state.object;
    const bool was_live = slot.live;
    // The collider's own line of memory is read only when its liveness may have changed since
    // the last step applied it.
    if (slot.placement != Placement::alone || Component::liveness_changes() != liveness_seen) slot.live = live(c);
    // Straight into the pose, not through setWorldTransform: that also counts a revision at the
    // far end of the object, a line of memory apart that nothing of Bullet's we use reads.
    object.getWorldTransform() = *pose;
    if (slot.placement == Placement::alone) {
        // The flags lie apart from the pose: written only when they change.
        if (slot.live != was_live) object.setCollisionFlags(static_flags(slot.trigger, slot.live));
        // Bodies asleep where it was or where it is now must notice the change.
        wake_bodies_near(state);
        refit_box(state, *pose);
        wake_bodies_near(state);
        return;
    }
    object.setCollisionFlags(static_flags(slot.trigger, slot.live));
    object.setCollisionShape(state.shape.shape.get());
    object.setUserPointer(&c);
    object.setUserIndex(c.is_terrain() ? detail::user_terrain : detail::user_collider);
    apply_material(object, c);
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, so that the step leaves its bounding box alone (we update it when it moves).
    object.forceActivationState(ISLAND_SLEEPING);
    slot.placement = Placement::alone;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    state.box_min = state.room_min = proxy->m_aabbMin;
    state.box_max = state.room_max = proxy->m_aabbMax;
    wake_bodies_near(state);
}

namespace {

// World units of room the broad phase's box keeps around a moving static collider: a walking
// animal (3 units a second, turning and nodding) refits its boxes on about one frame in fifty
// instead of every frame. Each refit moves a leaf of the tree, a walk through memory that
// costs far more in a big herd than the few more ray tests a roomier box lets through. Rays
// and contact tests still meet the shape where it is; the box only picks candidates.
constexpr btScalar box_room = 2.0f;

bool inside(const btVector3& min, const btVector3& max, const btVector3& outer_min, const btVector3& outer_max) {
    for (int i = 0; i < 3; ++i)
        if (min[i] < outer_min[i] || max[i] > outer_max[i]) return false;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::refit_box(detail::ColliderState& collider, const btTransform& pose) {
    // The box Bullet's own update would give it: the shape's, widened by the contact threshold.
    if (collider.box_margin >= 0)
        btTransformAabb(collider.box_half_extents, collider.box_margin, pose, collider.box_min, collider.box_max);
    else
        collider.shape.shape->getAabb(pose, collider.box_min, collider.box_max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    collider.box_min -= threshold;
    collider.box_max += threshold;
    if (inside(collider.box_min, collider.box_max, collider.room_min, collider.room_max)) return;
    const btVector3 room(box_room, box_room, box_room);
    collider.room_min = collider.box_min - room;
    collider.room_max = collider.box_max + room;
    broadphase.setAabb(collider.object.getBroadphaseHandle(), collider.room_min, collider.room_max, &dispatcher);
}

void PhysicsWorld::Impl::wake_bodies_near(const detail::ColliderState& collider) {
    // No body, nothing to wake: the collider's state need not even be read (a herd's thousands
    // of moving colliders in a world without bodies).
    if (bodies.empty() || !collider.object.getBroadphaseHandle()) return;
    for (BodySlot& slot : bodies) {
        btRigidBody& body = slot.body->state_->body;
        if (!slot.in_world || body.isActive() || body.isStaticOrKinematicObject()) continue;
        const btBroadphaseProxy* other = body.getBroadphaseHandle();
        if (TestAabbAgainstAabb2(collider.box_min, collider.box_max, other->m_aabbMin, other->m_aabbMax)) body.activate(true);
    }
}

void PhysicsWorld::Impl::apply_material(btCollisionObject& object, const Collider& collider) const {
    const PhysicsMaterial defaults;
    const PhysicsMaterial& m = collider.material() ? *collider.material() : defaults;
    object.setFriction(std::isfinite(m.friction) ? std::max(m.friction, 0.0f) : defaults.friction);
    object.setRestitution(std::isfinite(m.bounciness) ? std::clamp(m.bounciness, 0.0f, 1.0f) : 0.0f);
}

std::optional<btTransform> PhysicsWorld::Impl::body_pose(RigidBody& b) {
    std::optional<btTransform> pose = shape_pose(b.object().transform(), detail::ShapeBundle{});
    if (!pose && !b.state_->bad_pose_logged)
        runtime.log.write("RigidBody on \"" + b.object().name +
                          "\": its object's position or rotation is not finite; the body goes on from its last pose");
    b.state_->bad_pose_logged = b.state_->bad_pose_logged || !pose;
    return pose;
}

void PhysicsWorld::Impl::sync_body(BodySlot& slot) {
    RigidBody& b = *slot.body;
    const Transform& transform = b.object().transform();
    const bool in = slot.on && b.object().active_in_hierarchy();
    if (in != slot.in_world || slot.dirty || b.state_->built_scale != shape_scale(transform)) {
        rebuild_body(slot);
        return;
    }
    // The game moved it: a kinematic body follows (Bullet derives its velocity from the
    // move); a dynamic one is put there, keeping its velocity.
    const std::optional<btTransform> pose = body_pose(b);
    slot.revision = transform.revision();
    if (!pose) return;
    btRigidBody& body = b.state_->body;
    body.setWorldTransform(*pose);
    if (!b.is_kinematic()) {
        body.setInterpolationWorldTransform(*pose);
        body.activate(true);
    }
    world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::rebuild_body(BodySlot& slot) {
    RigidBody& b = *slot.body;
    detail::BodyState& state = *b.state_;
    btRigidBody& body = state.body;
    const Transform& transform = b.object().transform();
    if (slot.in_world) {
        let_go_of(b);  // a joint must not hold a body that is out of the world
        world.removeRigidBody(&body);
    }
    slot.in_world = false;
    slot.dirty = false;
    slot.revision = transform.revision();
    body.setCollisionShape(&state.compound);  // let go of any collider's shape first
    while (state.compound.getNumChildShapes() > 0)
        state.compound.removeChildShapeByIndex(state.compound.getNumChildShapes() - 1);
    state.children.clear();
    if (!slot.on || !b.object().active_in_hierarchy()) return;

    const glm::vec3 scale = shape_scale(transform);
    state.built_scale = scale;
    for (Collider* c : b.object().get_components<Collider>()) {
        if (c->world_ == nullptr) continue;
        ColliderSlot& child = colliders[c->slot_];
        if (child.placement != Placement::in_body || child.body != &b) continue;
        child.live = live(*c);
        if (!child.live) continue;
        if (!ensure_shape(*c, scale)) continue;
        state.compound.addChildShape(btTransform(btQuaternion::getIdentity(), detail::to_bt(c->state_->shape.offset)),
                                     c->state_->shape.shape.get());
        state.children.push_back(c);
    }
    // One convex collider at the origin goes in as it is: Bullet's continuous collision
    // works only on convex shapes, and a fast bullet or case is exactly such a body.
    if (state.children.size() == 1) {
        const detail::ShapeBundle& only = state.children.front()->state_->shape;
        if (only.shape->isConvex() && only.offset == glm::vec3(0.0f)) body.setCollisionShape(only.shape.get());
    }

    const bool kinematic = b.is_kinematic();
    state.apply_mass(b.mass(), kinematic);
    body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    body.setAngularFactor(b.freeze_rotation() ? 0 : 1);
    body.setFlags(b.use_gravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.use_gravity() ? world.getGravity() : btVector3(0, 0, 0));
    body.setDamping(0, 0.05f);  // a little spin damping so tumbling things settle
    if (!state.children.empty()) apply_material(body, *state.children.front());

    // Continuous collision for fast small bodies (a bullet would pass through a thin wall
    // in one step): sweep a sphere of half the smallest extent.
    if (!state.children.empty()) {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.25f);
    }

    if (const std::optional<btTransform> pose = body_pose(b)) {
        body.setWorldTransform(*pose);
        body.setInterpolationWorldTransform(*pose);
    }
    body.updateInertiaTensor();  // for the pose just set
    world.addRigidBody(&body);
    slot.in_world = true;
    if (kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void PhysicsWorld::Impl::write_body_poses() {
    pose_writes.clear();
    for (BodySlot& slot : bodies) {
        const RigidBody& b = *slot.body;
        if (!slot.in_world || b.is_kinematic() || !b.state_->body.isActive()) continue;
        int depth = 0;
        for (const Transform* t = b.object().transform().parent(); t; t = t->parent()) ++depth;
        pose_writes.push_back({depth, &slot});
    }
    std::stable_sort(pose_writes.begin(), pose_writes.end(),
                     [](const PoseWrite& x, const PoseWrite& y) { return x.depth < y.depth; });
    for (const PoseWrite& write : pose_writes) {
        RigidBody& b = *write.slot->body;
        btRigidBody& body = b.state_->body;
        const btTransform& pose = body.getWorldTransform();
        Transform& transform = b.object().transform();
        transform.set_position(detail::to_glm(pose.getOrigin()));
        transform.set_rotation(detail::to_glm(pose.getRotation()));
        // The step computed bounding boxes before it moved the bodies; rays after it must
        // find them where they are now.
        world.updateSingleAabb(&body);
    }
    // Only now: a body's revision also counts the moves of the bodies above it.
    for (const PoseWrite& write : pose_writes) write.slot->revision = write.slot->body->object().transform().revision();
}

// Joints ------------------------------------------------------------------------------------

namespace {

// Bullet twists a cone-twist joint about the x axis of its frames; ours twist about forward (+z).
const btQuaternion twist_about_forward(btVector3(0, 1, 0), -SIMD_HALF_PI);

float limit_radians(float degrees) { return std::isfinite(degrees) && degrees > 0 ? glm::radians(degrees) : 0.0f; }

}  // namespace

void PhysicsWorld::Impl::sync_joints() {
    for (Joint* joint : joints) {
        RigidBody* own = joint->object().get_component<RigidBody>();
        RigidBody* other = joint->connected_body.get();
        const auto in_world = [this](const RigidBody* b) {
            return b && b->world_ && live_body(b) && bodies[b->slot_].in_world;
        };
        const bool want = joint->is_live() && own != other && in_world(own) && in_world(other);
        detail::JointState& state = *joint->state_;
        const bool same = state.own == own && state.other == other;
        if (state.constraint && (!want || !same)) let_go(*joint);
        if (want && !state.constraint) take_hold(*joint, *own, *other);
    }
}

void PhysicsWorld::Impl::take_hold(Joint& joint, RigidBody& own, RigidBody& other) {
    detail::JointState& state = *joint.state_;
    btRigidBody& a = own.state_->body;
    btRigidBody& b = other.state_->body;
    // The socket sits at the joint's origin, which is where its body's frame has its origin.
    const btTransform in_a(twist_about_forward, btVector3(0, 0, 0));
    const btTransform in_b = b.getWorldTransform().inverse() * a.getWorldTransform() * in_a;
    state.constraint = std::make_unique<btConeTwistConstraint>(a, b, in_a, in_b);
    const float swing = limit_radians(joint.swing_limit);
    state.constraint->setLimit(swing, swing, limit_radians(joint.twist_limit));
    world.addConstraint(state.constraint.get(), true);  // jointed bodies pass through each other
    state.own = &own;
    state.other = &other;
    a.activate(true);
    b.activate(true);
}

void PhysicsWorld::Impl::let_go(Joint& joint) {
    detail::JointState& state = *joint.state_;
    if (!state.constraint) return;
    world.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.own = state.other = nullptr;
}

void PhysicsWorld::Impl::let_go_of(const RigidBody& body) {
    for (Joint* joint : joints)
        if (joint->state_->own == &body || joint->state_->other == &body) let_go(*joint);
}

Collider* PhysicsWorld::Impl::collider_of(const btCollisionObject* object, int part, int index) {
    if (object->getUserIndex() != detail::user_body) return static_cast<Collider*>(object->getUserPointer());
    const auto* b = static_cast<const RigidBody*>(object->getUserPointer());
    const std::vector<Collider*>& children = b->state_->children;
    if (children.size() <= 1) return children.empty() ? nullptr : children.front();
    // Bullet names a compound's child by index with part -1; a mesh child reports its own
    // triangle instead, which leaves only the guess of its first mesh child.
    if (part == -1 && index >= 0 && static_cast<std::size_t>(index) < children.size()) return children[index];
    for (Collider* c : children)
        if (dynamic_cast<MeshCollider*>(c)) return c;
    return children.front();
}

SceneObject* PhysicsWorld::Impl::object_of(const btCollisionObject* object) {
    if (object->getUserIndex() != detail::user_body)
        return &static_cast<Collider*>(object->getUserPointer())->object();
    return &static_cast<RigidBody*>(object->getUserPointer())->object();
}

}  // namespace engine
