// Contacts and triggers: after each step, which pairs of colliders touch or overlap
// now, compared with the step before; the differences go out as callbacks.
#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/bullet.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

namespace {

using Impl = PhysicsWorld::Impl;

// A pair begins touching at this separation or closer (world units); it keeps touching
// while Bullet keeps a contact point for it (up to its breaking threshold, 0.02), so a
// resting body does not flicker in and out of contact.
constexpr btScalar touch_distance = 0.005f;

bool contains(const std::vector<Impl::Pair>& pairs, const Impl::Pair& p) {
    return std::find(pairs.begin(), pairs.end(), p) != pairs.end();
}

// Calls f on every live component of the object.
template <class F>
void tell(SceneObject& object, F&& f) {
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (Component& c = *object.components()[i]; c.is_live()) f(c);
}

Contact contact_with(Collider& other, const btVector3& point, const btVector3& normal) {
    return {&other, &other.object(), other.object().tag, detail::to_glm(point), glm::normalize(detail::to_glm(normal))};
}

// Everything touching one trigger, by contact test: it needs no broad-phase pair, so a
// static trigger notices static colliders that the game moves (animals, the player).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* trigger_object;
    Collider* trigger;
    std::vector<Impl::Pair>* found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == trigger_object) return false;
        // The ground is no visitor: leaving it out also spares testing every cell under a
        // large volume.
        if (o->getUserIndex() == detail::user_terrain) return false;
        return o->getUserIndex() != detail::user_collider || Impl::live(*static_cast<const Collider*>(o->getUserPointer()));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part_a, int index_a,
                             const btCollisionObjectWrapper* b, int part_b, int index_b) override {
        if (point.getDistance() > 0) return 0;
        const bool trigger_is_a = a->getCollisionObject() == trigger_object;
        Collider* other = trigger_is_a ? Impl::collider_of(b->getCollisionObject(), part_b, index_b)
                                       : Impl::collider_of(a->getCollisionObject(), part_a, index_a);
        // An object's own colliders are no visitors of its trigger.
        if (!other || &other->object() == &trigger->object() || !Impl::live(*other)) return 0;
        const Impl::Pair pair = Impl::pair_of(trigger, other);
        if (!contains(*found, pair)) found->push_back(pair);
        return 0;
    }
};

}  // namespace

Impl::Pair Impl::pair_of(Collider* x, Collider* y) {
    return x->state_->serial < y->state_->serial ? Pair{x, y} : Pair{y, x};
}

void Impl::find_overlaps(std::vector<Pair>& now) {
    for (const ColliderSlot& slot : colliders) {
        if (slot.placement != detail::Placement::alone || !slot.trigger || !slot.live) continue;
        OverlapCallback callback;
        callback.trigger_object = &slot.state->object;
        callback.trigger = slot.collider;
        callback.found = &now;
        world.contactTest(&slot.state->object, callback);
    }
}

void Impl::find_contacts(std::vector<Pair>& now, std::vector<TouchEvent>& begun) const {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* a = collider_of(manifold->getBody0(), point.m_partId0, point.m_index0);
            Collider* b = collider_of(manifold->getBody1(), point.m_partId1, point.m_index1);
            if (!a || !b || a == b || a->is_trigger() || b->is_trigger() || !live(*a) || !live(*b)) continue;
            const Pair pair = Impl::pair_of(a, b);
            if (contains(now, pair)) continue;
            const bool was = contains(touching, pair);
            if (!was && point.getDistance() > touch_distance) continue;
            now.push_back(pair);
            if (was) continue;
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            begun.push_back({a, contact_with(*b, at, point.m_normalWorldOnB)});
            begun.push_back({b, contact_with(*a, at, -point.m_normalWorldOnB)});
        }
    }
}

void Impl::dispatch_events() {
    std::vector<Pair> touching_now;
    std::vector<TouchEvent> begun;
    find_contacts(touching_now, begun);
    std::vector<Pair> overlapping_now;
    find_overlaps(overlapping_now);

    std::vector<Pair> entered, left;
    for (const Pair& p : overlapping_now)
        if (!contains(overlaps, p)) entered.push_back(p);
    for (const Pair& p : overlaps)
        if (!contains(overlapping_now, p)) left.push_back(p);
    touching = std::move(touching_now);
    overlaps = std::move(overlapping_now);

    // Callbacks last: they may move, switch off or destroy anything. A collider destroyed
    // this frame is still in memory (its on_destroy has not run), so it can be named here.
    for (const Pair& p : left) {
        tell(p.a->object(), [&](Component& c) { c.on_trigger_exit(*p.b); });
        tell(p.b->object(), [&](Component& c) { c.on_trigger_exit(*p.a); });
    }
    for (const Pair& p : entered) {
        tell(p.a->object(), [&](Component& c) { c.on_trigger_enter(*p.b); });
        tell(p.b->object(), [&](Component& c) { c.on_trigger_enter(*p.a); });
    }
    for (const TouchEvent& e : begun)
        tell(e.receiver->object(), [&](Component& c) { c.on_contact(e.contact); });
}

void Impl::forget(Collider& collider) {
    std::vector<Pair> ended;
    std::erase_if(overlaps, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        ended.push_back(p);
        return true;
    });
    std::erase_if(touching, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    for (const Pair& p : ended) {
        tell(p.a->object(), [&](Component& c) { c.on_trigger_exit(*p.b); });
        tell(p.b->object(), [&](Component& c) { c.on_trigger_exit(*p.a); });
    }
}

}  // namespace engine
