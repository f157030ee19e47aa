// The broad phase of the physics world. Bullet's tree broad phase keeps two trees, one
// for what moves and one for what rests, and searches the moving tree against itself and
// against the resting one every step. The game moves thousands of static colliders (the
// animals, the player) that only rays, triggers and bodies ever look at, so here static
// colliders live in the resting tree for good, moving or not: the step pairs bodies with
// them, and never searches the static colliders against one another.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::detail {

class StaticTreeBroadphase : public btDbvtBroadphase {
public:
    StaticTreeBroadphase();
    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user,
                                   int group, int mask, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max, btDispatcher* dispatcher) override;

private:
    // A collider of its own, not a body: kinematic bodies are static to Bullet's filter too,
    // but they must keep finding the sleeping bodies they move into.
    static bool is_static(const btBroadphaseProxy& proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        return proxy.m_collisionFilterGroup == btBroadphaseProxy::StaticFilter &&
               object->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT;
    }
    // Moves a new static proxy from the moving tree, where every proxy starts, to the resting one.
    void rest(btDbvtProxy& proxy);
};

}  // namespace engine::detail
