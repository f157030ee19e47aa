#include "engine/physics/detail/static_tree_broadphase.hpp"

namespace engine::detail {

namespace {

// Bullet keeps the proxies of each stage (the resting tree's is the last) in a list
// through btDbvtProxy::links: [0] the one before, [1] the one after.
void unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
    if (proxy.links[0])
        proxy.links[0]->links[1] = proxy.links[1];
    else
        list = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}

void link(btDbvtProxy& proxy, btDbvtProxy*& list) {
    proxy.links[0] = nullptr;
    proxy.links[1] = list;
    if (list) list->links[0] = &proxy;
    list = &proxy;
}

// Levels a moved static collider's leaf climbs from where it was before it is put back in the
// resting tree. Bullet's own choice, the top, walks the whole depth of a tree of tens of
// thousands of leaves, a wait on memory at every level; a walking animal's new box lies
// beside its old one, and a few levels up hold it as well.
constexpr int refit_lookahead = 4;

}  // namespace

StaticTreeBroadphase::StaticTreeBroadphase() { m_sets[FIXED_SET].m_lkhd = refit_lookahead; }

btBroadphaseProxy* StaticTreeBroadphase::createProxy(const btVector3& min, const btVector3& max, int shape_type,
                                                     void* user, int group, int mask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(min, max, shape_type, user, group, mask, dispatcher);
    if (is_static(*proxy)) rest(*static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

void StaticTreeBroadphase::rest(btDbvtProxy& proxy) {
    unlink(proxy, m_stageRoots[proxy.stage]);
    m_sets[DYNAMIC_SET].remove(proxy.leaf);
    proxy.leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
    proxy.stage = STAGECOUNT;
    link(proxy, m_stageRoots[STAGECOUNT]);
    m_needcleanup = true;
}

void StaticTreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                                   btDispatcher* dispatcher) {
    if (!is_static(*proxy)) {
        btDbvtBroadphase::setAabb(proxy, min, max, dispatcher);
        return;
    }
    auto& resting = *static_cast<btDbvtProxy*>(proxy);
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    m_sets[FIXED_SET].update(resting.leaf, box);
    resting.m_aabbMin = min;
    resting.m_aabbMax = max;
    // Pairs with bodies it has left are dropped by the next step's clean-up.
    m_needcleanup = true;
}

}  // namespace engine::detail
