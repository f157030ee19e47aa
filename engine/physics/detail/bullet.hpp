// Bullet behind the physics components: conversions and the state each collider,
// body and the world keep. Private to engine/physics/*.cpp; no public header
// includes it, so game code never sees a Bullet type.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/static_tree_broadphase.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

class Runtime;
class TerrainCollider;

namespace detail {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What a mesh or heightfield shape reads in place (Bullet copies neither mesh nor
// heightfield data).
struct ShapeData {
    std::unique_ptr<btCollisionShape> inner;  // a shape the bundle's shape wraps (the unscaled mesh)
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    // A heightfield's grid, for casting rays on it without Bullet: `heights` holds
    // grid_size² samples above the corner, cells of `cell` world units.
    int grid_size = 0;
    glm::vec2 cell{0.0f};
    float low = 0, high = 0;  // smallest and largest sample
};

// A Bullet shape with everything it reads. What placing a moved collider reads comes first.
struct ShapeBundle {
    glm::vec3 offset{0.0f};      // shape origin in the object's frame, scale applied
    bool world_aligned = false;  // placed at position + offset, ignoring the object's rotation
    // The one that goes into the world. Equal boxes are one shape for all their colliders
    // (a herd's animals of one kind would otherwise hold thousands of copies of each box).
    std::shared_ptr<btCollisionShape> shape;
    // Only meshes and heightfields have any: a herd's boxes and capsules carry just the pointer.
    std::unique_ptr<ShapeData> data;
};

// What btCollisionObject::getUserIndex says the user pointer is.
enum UserKind : int { user_collider = 1, user_terrain = 2, user_body = 3 };

// Where a collider is in the world.
enum class Placement : std::uint8_t {
    out,     // not in the world: not placed yet, its shape was refused or its pose never finite
    alone,   // its own static collision object, following the transform
    in_body  // part of its rigid body's shape (a compound child, or the whole shape)
};

struct ColliderState {
    // What the sync of a collider whose object moved reads and writes lies together: its boxes,
    // what its shape's box is made from, the head of the shape bundle, then the Bullet object,
    // whose pose comes first in it. A herd's thousands of colliders move every frame, and each
    // line apart is one more wait on memory for each of them.
    //
    // While alone: its bounding box as Bullet would keep it (with the contact threshold once it
    // has moved), and the roomier box the broad phase holds around it, refitted only when the
    // first leaves it.
    btVector3 box_min{0, 0, 0}, box_max{0, 0, 0};
    btVector3 room_min{0, 0, 0}, room_max{0, 0, 0};
    // A box shape's half extents and margin, its box computed as Bullet computes it without
    // reading the shape; a negative margin for any other shape, which is asked for its box.
    btVector3 box_half_extents{0, 0, 0};
    btScalar box_margin = -1;
    glm::vec3 built_scale{1.0f};
    bool built = false;              // `shape` matches the current parameters and scale
    bool refused = false;            // the last build failed; retried when parameters change
    bool bad_pose_logged = false;
    ShapeBundle shape;
    btCollisionObject object;        // used while alone
    std::uint64_t serial = 0;        // order of joining the world: a stable order for events
};

struct BodyState {
    BodyState();
    // Mass and inertia from the body's shape as it is now; a kinematic body's mass is infinite.
    void apply_mass(float mass, bool kinematic);
    btCompoundShape compound;
    btRigidBody body;
    std::vector<Collider*> children;  // child i of the compound is children[i]; all live
    glm::vec3 built_scale{1.0f};
    bool bad_pose_logged = false;
};

// Bullet's world, with the passes of its step that go over every collision object narrowed to
// the bodies: the static colliders, thousands of them in a herd, have nothing to do there. The
// bodies are still taken in the order of the object array, as Bullet takes them.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar step) override;
    void calculateSimulationIslands() override;

private:
    std::vector<btRigidBody*> awake_;  // updateAabbs' list, kept for its memory
};

struct JointState {
    std::unique_ptr<btConeTwistConstraint> constraint;  // while it holds
    RigidBody* own = nullptr;    // the two bodies it holds, while it holds
    RigidBody* other = nullptr;
};

}  // namespace detail

// The hot tables are scanned before every query, so they hold only what that scan reads.
struct PhysicsWorld::Impl {
    struct ColliderSlot {
        Collider* collider;
        SceneObject* object;
        detail::ColliderState* state;  // the collider's
        RigidBody* body;          // a body on the same object, live or not
        std::uint64_t revision;   // the transform revision the world pose was taken from
        detail::Placement placement;
        bool dirty;               // parameters changed since the last build
        bool live;                // switched on, on an active object, when last applied
        bool trigger;             // the collider's, as of its last change
    };
    struct BodySlot {
        RigidBody* body;
        std::uint64_t revision;
        bool in_world;
        bool dirty;               // settings or colliders changed
        bool on;                  // alive and switched on, when last looked at
    };
    // Two colliders that overlap (a trigger with anything) or touch (solid ones), the one
    // that joined the world first as `a`, so that callbacks go out in the same order on
    // every run. A collider leaves every pair in its on_destroy, while its memory lasts.
    struct Pair {
        Collider* a;
        Collider* b;
        bool operator==(const Pair&) const = default;
    };
    static Pair pair_of(Collider* x, Collider* y);

    explicit Impl(Runtime& runtime);
    ~Impl();

    // Bringing the world up to date (physics_world.cpp); `full` also applies every
    // collider's on/off state, which queries otherwise ask only of what they meet.
    void sync(bool full);
    static bool live(const Collider& collider);
    void sync_collider(ColliderSlot& slot);
    void sync_body(BodySlot& slot);
    void place_alone(ColliderSlot& slot);
    void take_out(ColliderSlot& slot);
    bool ensure_shape(Collider& collider, const glm::vec3& scale);
    // The shape of the same box some collider already uses instead of `made`, if there is one.
    std::shared_ptr<btCollisionShape> shared_box(std::shared_ptr<btCollisionShape> made);
    void rebuild_body(BodySlot& slot);
    // The body's pose from its transform; nothing (after one log line) when not finite.
    std::optional<btTransform> body_pose(RigidBody& body);
    void write_body_poses();
    // Joints take hold when both their bodies are in the world and let go when one leaves.
    void sync_joints();
    void take_hold(Joint& joint, RigidBody& own, RigidBody& other);
    void let_go(Joint& joint);
    void let_go_of(const RigidBody& body);  // every joint holding it
    void apply_material(btCollisionObject& object, const Collider& collider) const;
    // Sleeping bodies do not notice static colliders moving or going: wake those whose box
    // touches the collider's (ColliderState::box_min, box_max).
    void wake_bodies_near(const detail::ColliderState& collider);
    // Moves an alone collider's box in the broad phase after its object moved to `pose`.
    void refit_box(detail::ColliderState& collider, const btTransform& pose);

    // Contacts and triggers (physics_events.cpp).
    struct TouchEvent {
        Collider* receiver;  // its object's components hear it
        Contact contact;
    };
    void find_contacts(std::vector<Pair>& now, std::vector<TouchEvent>& begun) const;
    void find_overlaps(std::vector<Pair>& now);
    void dispatch_events();
    void forget(Collider& collider);  // ends its overlaps (exits go out) and its contacts

    // A ray on a terrain collider's own grid (ray_cast.cpp): Bullet's rays skip terrain.
    std::optional<RayHit> terrain_hit(TerrainCollider& terrain, const glm::vec3& origin, const glm::vec3& direction,
                                      float from, float to, std::uint32_t mask);

    // What Bullet hit: the collider behind a collision object and a shape part/index.
    static Collider* collider_of(const btCollisionObject* object, int part, int index);
    static SceneObject* object_of(const btCollisionObject* object);

    Runtime& runtime;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    detail::StaticTreeBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld world;

    std::vector<ColliderSlot> colliders;
    std::vector<BodySlot> bodies;
    std::vector<TerrainCollider*> terrains;  // their terrain's heights may change
    std::vector<Joint*> joints;
    // Bodies posed after a step, parents before children: a part written after the part it
    // hangs from would be moved off its own pose by that write.
    struct PoseWrite {
        int depth;
        BodySlot* slot;
    };
    std::vector<PoseWrite> pose_writes;
    // The box shapes colliders share, by their half extents (margin taken off) and margin.
    std::map<std::array<btScalar, 4>, std::weak_ptr<btCollisionShape>> box_shapes;
    std::vector<Pair> overlaps;              // trigger pairs overlapping after the last step
    std::vector<Pair> touching;              // solid pairs touching after the last step
    std::uint64_t next_serial = 1;
    bool bad_ray_logged = false;
    // What the last look at every collider saw: Transform::moves() then, and whether a
    // collider has been marked dirty since. While both stand, a query can skip the look.
    std::uint64_t moves_seen = 0;
    bool colliders_dirty = true;
    // Component::liveness_changes() when a step last applied every collider's liveness.
    std::uint64_t liveness_seen = ~std::uint64_t{0};
};

}  // namespace engine
